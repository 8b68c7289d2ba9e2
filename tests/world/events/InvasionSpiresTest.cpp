// The invasion spires: a spire by its node's progress (full up to half, damaged above, broken at
// 1, under attack), the level liberated only with every spire broken (scenery on, the invasion
// look forbidden, no music warping, no near-player control), the two owner-level levels, the
// final spire's height, eye and rising effect by the final nodes, and the controller off without
// its calendar; the scene music warped once it plays, from the first quarter second on, while the
// level is not liberated.
#include <gtest/gtest.h>

#include <memory>

#include "core/audio/AudioCoreFixture.h"
#include "core/audio/CoreSceneMusic.h"
#include "core/routines/WaitController.h"
#include "data/charts/CalendarChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "world/PhantomInvasionManager.h"
#include "world/RoomManager.h"
#include "world/audio/AudioWarper.h"
#include "world/events/GLOAM2025_LvD.h"
#include "world/events/GLOAM2025_Spire.h"
#include "world/fx/PhantomInvasionPostProcessController.h"
#include "world/level/InvasionPostProcessDistanceCheck.h"

namespace {

using Engine::GameObject;
using Nodes = PhantomInvasionManager::Nodes;

// The default owner is the id that the fixtures give the current level; the owner-level test
// passes other owners to separate nodes that count from nodes that do not.
InvasionGraphNode Node(int32_t id, float progress, bool underAttack = false, const char* owner = "1000") {
  InvasionGraphNode node;
  node.id = id;
  node.currentProgress = progress;
  node.isUnderAttack = underAttack;
  node.owningLevelId = owner;
  return node;
}

class InvasionSpiresTest : public ::testing::Test {
 protected:
  // The invasion manager is a singleton, so it is reset before each test to clear nodes and the
  // request count. The controller is built without Start being called: most tests feed
  // OnInvasionData by hand, and only the calendar test goes through Start.
  InvasionSpiresTest() {
    OV::Waiters::WaitController::Init();
    PhantomInvasionManager::Instance().Reset();
    calendars_ = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    auto level = std::make_shared<LevelDef>();
    level->defID = "1000";
    RoomManager::currentLevelDef = level;
    controller_ = GameObject::Create("Spires")->AddComponent<GLOAM2025_LvD>();
    liberatedScenery_ = GameObject::Create("liberated");
    liberatedScenery_->SetActive(false);
    controller_->onIfLiberated = {liberatedScenery_};
    check_ = GameObject::Create("near")->AddComponent<InvasionPostProcessDistanceCheck>();
    controller_->effectDistanceChecks = {check_};
  }
  // The current level, the manager and the effect permission are static and outlive the fixture,
  // so they are put back here; otherwise one test's level or permission would leak into the next.
  ~InvasionSpiresTest() override {
    RoomManager::currentLevelDef = nullptr;
    PhantomInvasionManager::Instance().Reset();
    PhantomInvasionPostProcessController::SetEffectAllowed(false);
  }
  // Builds a spire in its untouched look: full and eye on, the other parts off, so that each later
  // switch is visible. The parts are children of the root without keeping their world position,
  // which makes the local height of the full spire the one that the final-spire test reads.
  GLOAM2025_Spire* Spire(int32_t id) {
    GameObject* root = GameObject::Create("Spire");
    auto* spire = root->AddComponent<GLOAM2025_Spire>();
    spire->id = id;
    auto part = [root](const char* name, bool on) {
      GameObject* p = GameObject::Create(name);
      p->transform()->SetParent(root->transform(), false);
      p->SetActive(on);
      return p;
    };
    spire->fullSpire = part("full", true);
    spire->damagedSpire = part("damaged", false);
    spire->brokenSpire = part("broken", false);
    spire->eye = part("eye", true);
    spire->finalSpireRisingEffect = part("rising", false);
    spire->underAttackEffect = part("attack", false);
    return spire;
  }
  // Caches a calendar entry that holds on every day, so the result does not hang on the date. It
  // must be cached before Start, which otherwise switches the controller off.
  void EventRunning() {
    auto calendar = std::make_shared<CalendarDef>();
    calendar->defID = "96766";
    calendar->dateType = CalendarDefEDate::EVERYDAY;
    calendars_->CacheDef(calendar);
  }
  // Reads the part's own switch, whatever the state of its parents.
  static bool On(const Engine::Ref<GameObject>& part) { return part->activeSelf(); }

  TestRuntime t_{0.05};
  CalendarChartData* calendars_ = nullptr;
  GLOAM2025_LvD* controller_ = nullptr;
  GameObject* liberatedScenery_ = nullptr;
  InvasionPostProcessDistanceCheck* check_ = nullptr;
};

TEST_F(InvasionSpiresTest, ASpireCracksAboveHalfAndBreaksAtOne) {
  struct Case {
    float progress;
    bool full, damaged, broken;
  };
  // Exactly 0.5 is still full, so the damage starts strictly above half, and a negative progress
  // such as -1 also counts as full.
  const Case cases[] = {{0.4f, true, false, false}, {0.5f, true, false, false}, {0.6f, false, true, false},
                        {1.0f, false, false, true}, {-1.0f, true, false, false}};
  for (const Case& c : cases) {
    // Each case gets a fresh spire and replaces the list, so no part is left switched by the case
    // before. With one spire in the list, liberated and broken must agree.
    GLOAM2025_Spire* spire = Spire(1);
    controller_->spires = {spire};
    controller_->OnInvasionData({{1, Node(1, c.progress)}});
    EXPECT_EQ(On(spire->fullSpire), c.full) << c.progress;
    EXPECT_EQ(On(spire->damagedSpire), c.damaged) << c.progress;
    EXPECT_EQ(On(spire->brokenSpire), c.broken) << c.progress;
    EXPECT_EQ(controller_->Liberated(), c.broken) << c.progress;
  }
  GLOAM2025_Spire* attacked = Spire(2);
  // Spire 9 has no node in the data and must keep its starting look. The level stays occupied
  // because spire 2 stands at 0.75, so the music warps and the near-player check keeps its
  // control.
  GLOAM2025_Spire* unknown = Spire(9);
  controller_->spires = {attacked, unknown};
  controller_->OnInvasionData({{2, Node(2, 0.75f, true)}});
  EXPECT_TRUE(On(attacked->damagedSpire));
  EXPECT_TRUE(On(attacked->underAttackEffect));
  EXPECT_TRUE(On(unknown->fullSpire)) << "no node: skipped";
  EXPECT_TRUE(controller_->WarpingMusic());
  EXPECT_TRUE(check_->canControlEffect);
}

TEST_F(InvasionSpiresTest, EverySpireBrokenLiberatesTheLevel) {
  // The permission is granted first, so the false read below can only come from the liberation
  // taking it away.
  PhantomInvasionPostProcessController::SetEffectAllowed(true);
  controller_->spires = {Spire(1), Spire(2)};
  // Progress may exceed 1: the second spire at 1.2 is broken like the first at 1.
  controller_->OnInvasionData({{1, Node(1, 1)}, {2, Node(2, 1.2f)}});
  EXPECT_TRUE(controller_->Liberated());
  EXPECT_TRUE(liberatedScenery_->activeSelf());
  EXPECT_FALSE(PhantomInvasionPostProcessController::EffectAllowed());
  EXPECT_FALSE(controller_->WarpingMusic());
  EXPECT_FALSE(check_->canControlEffect);
}

TEST_F(InvasionSpiresTest, TheOwnerLevelsReadTheirOwnersNodesAndNoSpires) {
  // On these two levels the result comes from the nodes of a paired owner id, not from the spires.
  // In the first data, node 1 at 0.7 belongs to "2000" and is ignored, which leaves node 2,
  // complete, to liberate the level.
  for (auto [level, owner] : {std::pair{"17317", "1434"}, std::pair{"84276", "1454"}}) {
    // The id is changed on the level object already in use, after the controller was made, so the
    // controller has to read it when the data arrives.
    RoomManager::currentLevelDef->defID = level;
    GLOAM2025_Spire* spire = Spire(1);
    controller_->spires = {spire};
    controller_->OnInvasionData({{1, Node(1, 0.7f, false, "2000")}, {2, Node(2, 1, false, owner)}});
    EXPECT_TRUE(controller_->Liberated()) << level << ": the other level's node does not count";
    EXPECT_TRUE(On(spire->fullSpire)) << level << ": spires are not evaluated";
    // Node 3 has the right owner and stands at 0.2, so one unfinished node among the owner's is
    // enough to undo the liberation.
    controller_->OnInvasionData({{2, Node(2, 1, false, owner)}, {3, Node(3, 0.2f, false, owner)}});
    EXPECT_FALSE(controller_->Liberated()) << level;
  }
}

TEST_F(InvasionSpiresTest, TheFinalSpireRisesWithTheFinalNodes) {
  struct Case {
    std::vector<int32_t> complete;
    float height;
    bool eye, rising;
  };
  // Each finished final node lifts the spire 1.75 from its low point at -7: two give -7 + 3.5 =
  // -3.5, four give 0. Nodes 17, 18, 19 and 21 count; the last row shows that 20 does not, as it
  // leaves the height at -1.75. The eye opens from two nodes on, and the rising effect runs only
  // between the two ends.
  const Case cases[] = {{{}, -7, false, false},
                        {{17}, -5.25f, false, true},
                        {{17, 19}, -3.5f, true, true},
                        {{17, 18, 19}, -1.75f, true, true},
                        {{17, 18, 19, 21}, 0, true, false},
                        {{17, 18, 19, 20}, -1.75f, true, true}};
  for (const Case& c : cases) {
    GLOAM2025_Spire* last = Spire(99);
    controller_->finalSpire = last;
    Nodes nodes;
    // All five nodes are present at 0.3 first, then the finished ones are overwritten with 1, so
    // an unfinished node is tested as present but incomplete, not as absent.
    for (int32_t id : {17, 18, 19, 20, 21}) nodes[id] = Node(id, 0.3f);
    for (int32_t id : c.complete) nodes[id] = Node(id, 1);
    controller_->OnInvasionData(nodes);
    EXPECT_FLOAT_EQ(last->fullSpire->transform()->localPosition().y, c.height) << c.complete.size();
    EXPECT_EQ(On(last->eye), c.eye) << c.complete.size();
    EXPECT_EQ(On(last->finalSpireRisingEffect), c.rising) << c.complete.size();
  }
}

TEST_F(InvasionSpiresTest, WithoutItsCalendarTheControllerSwitchesOffAndAsksNothing) {
  // Start is called by hand while the chart holds no calendar. The controller must switch its
  // object off before sending any request, which the untouched count shows.
  controller_->Start();
  EXPECT_FALSE(controller_->gameObject()->activeSelf());
  EXPECT_EQ(PhantomInvasionManager::Instance().statusRequests, 0);

  // The first Start left the object inactive, so it is switched on again, and the calendar is
  // cached, before the second Start.
  controller_->gameObject()->SetActive(true);
  EventRunning();
  GLOAM2025_Spire* spire = Spire(4);
  controller_->spires = {spire};
  controller_->Start();
  EXPECT_TRUE(PhantomInvasionPostProcessController::EffectAllowed());
  EXPECT_EQ(PhantomInvasionManager::Instance().statusRequests, 1);
  // Nothing calls OnInvasionData here: the nodes reach the controller through the manager, as the
  // answer to the request that Start made.
  PhantomInvasionManager::Instance().SetNodes({{4, Node(4, 1)}});
  EXPECT_TRUE(On(spire->brokenSpire)) << "the answer is applied";
}

// --- the music warping ---

class SpireMusicTest : public audiotest::AudioCoreFixture {
 protected:
  void SetUp() override {
    AudioCoreFixture::SetUp();
    AddClip("Audio/Music/Scene", 4);
    OV::Waiters::WaitController::Init();
    auto level = std::make_shared<LevelDef>();
    level->defID = "1000";
    RoomManager::currentLevelDef = level;
  }
  void TearDown() override {
    RoomManager::currentLevelDef = nullptr;
    PhantomInvasionPostProcessController::SetEffectAllowed(false);
  }
  // A controller with one spire of node 1 at the given progress, given its data.
  void InvasionAt(float progress) {
    // The controller gets its data directly, without Start, so no calendar is needed. The spire
    // has no parts assigned; only its progress matters for the music. Each call adds another
    // controller to the scene.
    auto* controller = GameObject::Create("Spires")->AddComponent<GLOAM2025_LvD>();
    GameObject* root = GameObject::Create("Spire");
    auto* spire = root->AddComponent<GLOAM2025_Spire>();
    spire->id = 1;
    controller->spires = {spire};
    controller->OnInvasionData({{1, Node(1, progress)}});
  }
  static size_t Warpers() { return Engine::FindObjectsOfType<AudioWarper>().size(); }
};

TEST_F(SpireMusicTest, AnOccupiedLevelWarpsTheSceneMusicOnceAfterItsFirstQuarterSecond) {
  StartCore();
  Settle(20);
  MakeSceneMusic("Audio/Music/Scene");
  InvasionAt(0.3f);
  Settle(45);
  // The music already has its source at this point, so the zero below is due to the wait before
  // the first look and not to missing music.
  ASSERT_NE(CoreSceneMusic::Instance()->GetAudioSource(), nullptr) << "the music plays";
  EXPECT_EQ(Warpers(), 0u) << "the first look comes after 0.25 s";
  Settle(10);
  ASSERT_EQ(Warpers(), 1u);
  // The warper has to sit on the object of the scene music's own source.
  EXPECT_EQ(Engine::FindObjectsOfType<AudioWarper>()[0]->gameObject(),
            CoreSceneMusic::Instance()->GetAudioSource()->gameObject());
  Settle(200);
  EXPECT_EQ(Warpers(), 1u) << "the routine ended with its warper";
}

TEST_F(SpireMusicTest, ALiberatedLevelOrOneWithoutSceneMusicWarpsNothing) {
  StartCore();
  Settle(20);
  // The invasion comes before the music on purpose: this controller's routine finds no scene music
  // and ends, so the music made afterwards gets no warper from it either.
  InvasionAt(0.3f);
  Settle(120);
  EXPECT_EQ(Warpers(), 0u) << "no scene music: the routine ends";
  MakeSceneMusic("Audio/Music/Scene");
  // Now the music exists but the second controller's only spire is broken, so the liberation alone
  // accounts for the zero.
  InvasionAt(1);
  Settle(200);
  EXPECT_EQ(Warpers(), 0u) << "liberated";
}

}  // namespace
