// Conveyor sorting on a live core and a recording game-server connection: waves and their gems
// (round half to even, heart bonus, prize bits in "36600"), the third miss ending the game, the
// judging of items by receptacles on real physics triggers, the belts' easing, the hearts, scrim,
// shake and vibration of a miss, the quit question, the effects by emitter name, and the pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/charts/MiniGameBalanceChartData.h"
#include "data/features/MiniGameDefs.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vibration.h"
#include "engine/WidgetKit.h"
#include "minigames/conveyor/ConveyorBelt.h"
#include "minigames/conveyor/SortingGameManager.h"
#include "minigames/conveyor/SortingInputManager.h"
#include "minigames/conveyor/SortingItem.h"
#include "minigames/conveyor/SortingItemSpawner.h"
#include "minigames/conveyor/SortingReceptacle.h"
#include "minigames/conveyor/SortingUIActions.h"
#include "minigames/conveyor/SortingUIManager.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "minigames/framework/MinigamePhysicsInteractor.h"
#include "minigames/framework/SceneObjectPoolManager.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/MinigameXtHandler.h"
#include "ui/framework/WindowTestHost.h"
#include "util/scene/ObjectShaker.h"

namespace MiniGames::Sorting {
namespace {

using Lines = std::vector<std::string>;
using Wave = SortingGameManager::WaveInfo;

// A null parent leaves the object at the root of the scene, outside the game's tree.
Engine::GameObject* SortingChild(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

Wave SortingWave(int32_t goal, bool reward = false, int32_t bit = 0) {
  Wave w;
  w.matchGoal = goal;
  w.givesReward = reward;
  w.rewardBit = bit;
  return w;
}

// Holds one game on a recorded connection. Most tests drive it through Matches and Misses, which
// call the game's handlers directly; only the last test lets physics decide.
class SortingGameTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    net_.Start();
    MinigameXtHandler::Init();
    // The prize bits live in the user variable "36600", so just this lookup gets a def; any other
    // id or kind stays unknown. ResetHooks in TearDown removes the hook again.
    ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (kind != InventoryType::UserVar || id != "36600") return nullptr;
      auto def = std::make_shared<BaseDef>();
      def->defID = std::string(id);
      return def;
    };
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated));
    balance_ = Engine::GameObject::Create("balance")->AddComponent<MiniGameBalanceChartData>();
    balance_->SetInstance();
    // Vibrations are counted for the whole process, while a test below compares with absolute
    // numbers.
    Engine::Vibration::Cancel();
  }
  void TearDown() override {
    Engine::Time::SetTimeScale(1);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    MinigameXtHandler::Init();
    net_.Stop();
    ItemDefs::ResetHooks();
  }
  // Sets both values because the rules read different ones: gems per item come from the Float of
  // "28801", the bonus per heart from the Int of "28802".
  void Balance(const std::string& id, int32_t integer, float real) {
    auto def = std::make_shared<MiniGameBalanceDef>();
    def->defID = id;
    def->Int = integer;
    def->Float = real;
    balance_->CacheDef(def);
  }
  // A game with `waves`, a camera, a pool manager and (unless told not to) a UI manager with three
  // hearts whose break tweens are groups 500..502; between waves it waits 0.5 s.
  SortingGameManager* MakeGame(std::vector<Wave> waves, bool withUi = true) {
    Engine::GameObject* root = Engine::GameObject::Create("Sorting");
    // Inactive until the wiring is complete, so nothing starts with missing references.
    root->SetActive(false);
    game_ = root->AddComponent<SortingGameManager>();
    game_->miniGameID = "36590";
    game_->waves = std::move(waves);
    game_->timeBetweenWaves = 0.5f;
    game_->gameCamera = SortingChild("Camera", root)->AddComponent<Engine::Camera>();
    game_->poolManager = SortingChild("Pools", root)->AddComponent<SceneObjectPoolManager>();
    game_->inputManager = SortingChild("Interactor", root)->AddComponent<MinigamePhysicsInteractor>();
    if (withUi) {
      ui_ = SortingChild("UI", root)->AddComponent<SortingUIManager>();
      ui_->doVibrate = true;
      ui_->matchCountText = SortingChild("Matches", root)->AddComponent<Engine::UILabel>();
      ui_->waveCountText = SortingChild("Wave", root)->AddComponent<Engine::UILabel>();
      for (int i = 0; i < 3; ++i) {
        Engine::GameObject* heart = SortingChild("Heart" + std::to_string(i), root);
        auto* tween = heart->AddComponent<Engine::UITweenScale>();
        tween->tweenGroup = 500 + i;
        tween->duration = 0.2f;
        // A heart's tween must stay off until a miss starts it; otherwise the enabled check in the
        // miss test would prove nothing.
        tween->SetEnabled(false);
        ui_->hearts.emplace_back(heart);
      }
      Engine::GameObject* results = SortingChild("Results", root);
      results->SetActive(false);
      // NextWave finds this button by its name.
      SortingChild("btn_NextWave", results)->AddComponent<Engine::UIButton>();
      ui_->waveResultsScreen = results;
      game_->uiManager = ui_;
    }
    root->SetActive(true);
    // The order matters: both start-up steps come before StartGame. BeginGame is left to the test,
    // so that defs and labels can be prepared first.
    game_->MAwake();
    game_->MStart();
    game_->StartGame();
    return game_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      if (game_) game_->MUpdate();
    }
  }
  // The handlers get an empty item, so counting is tested without any object in the scene. Calls
  // beyond the goal are passed on too; ignoring them is the game's job.
  void Matches(int n) {
    for (int i = 0; i < n; ++i) game_->OnSortingMatch({});
  }
  void Misses(int n) {
    for (int i = 0; i < n; ++i) game_->OnSortingMismatch({});
  }
  // Through the results screen's button, then the 1 s lead-in.
  void NextWave() {
    // Call this right after the goal is reached. An ASSERT here leaves only this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    Frames(10);  // the belts stop and the items vanish (0.5 s)
    ASSERT_TRUE(ui_->waitingForWavePopup());
    ui_->waveResultsScreen->transform()->Find("btn_NextWave")->gameObject()->GetComponent<Engine::UIButton>()->Click();
    Frames(20);
    ASSERT_FALSE(game_->betweenWaves());
  }
  std::vector<Lines> Sent(const std::string& command) const {
    // Filters by command and drops the trailing signature; the order of sending is kept.
    std::vector<Lines> found;
    for (const SentRequest& r : net_.real->requests)
      if (r.command == command) found.emplace_back(r.parameters.begin(), r.parameters.end() - 1);
    return found;
  }

  uitest::RecordingNetwork net_;
  MiniGameBalanceChartData* balance_ = nullptr;
  SortingGameManager* game_ = nullptr;
  SortingUIManager* ui_ = nullptr;
};

TEST_F(SortingGameTest, WaveGemsRoundHalfToEvenAndAddTheHeartBonus) {
  struct Case {
    float perItem;
    int32_t perHeart;
    int32_t matches;
    int32_t hearts;
    int32_t gems;
  };
  const Case cases[] = {
      {0.5f, 0, 5, 0, 2},   // 2.5 → 2
      {0.5f, 0, 7, 0, 4},   // 3.5 → 4
      {0.5f, 0, 3, 0, 2},   // 1.5 → 2
      {1.25f, 0, 2, 0, 2},  // 2.5 → 2
      {0.4f, 0, 4, 0, 2},   // 1.6 → 2
      {1.0f, 5, 12, 2, 22},
  };
  Balance("28801", 0, 0);
  Balance("28802", 0, 0);
  // The chart hands out the cached def itself, so changing these values changes what the next
  // calculation reads, with no new def for each case.
  const auto perItem = MiniGameBalanceChartData::GetDefWithDefID("28801", false);
  const auto perHeart = MiniGameBalanceChartData::GetDefWithDefID("28802", false);
  ASSERT_NE(perItem, nullptr);
  ASSERT_NE(perHeart, nullptr);
  for (const Case& c : cases) {
    perItem->Float = c.perItem;
    perHeart->Int = c.perHeart;
    EXPECT_EQ(SortingGameManager::GemsForMatches(c.matches) + SortingGameManager::HeartBonus(c.hearts), c.gems)
        << c.perItem << " x " << c.matches;
  }
}

// A wave ends on the match that reaches its goal. One miss of three leaves two hearts, so the
// first wave pays 2 x 1 + 2 x 5 = 12 gems, and its reward bit 3 goes out as {"36600", "3", "1"}.
TEST_F(SortingGameTest, AFinishedWavePaysItsMatchesAndHeartsAndSetsItsPrizeBitEveryTime) {
  Balance("28801", 0, 1.0f);
  Balance("28802", 5, 0);
  MakeGame({SortingWave(2, true, 3), SortingWave(3)});
  game_->BeginGame();
  EXPECT_EQ(ui_->matchCountText->text, "0/2");
  Misses(1);
  Matches(2);
  EXPECT_TRUE(game_->betweenWaves());
  Misses(1);  // between waves: ignored
  EXPECT_EQ(game_->sortingMismatches(), 1);
  ASSERT_NO_FATAL_FAILURE(NextWave());
  EXPECT_EQ(game_->overallGemsAwarded(), 2 + 2 * 5) << "2 matches and 2 hearts left";
  EXPECT_EQ(Sent("zs"), (std::vector<Lines>{{"36600", "3", "1"}}));
  EXPECT_EQ(game_->waveMatchGoal(), 3);
  EXPECT_EQ(game_->sortingMismatches(), 0) << "the hearts come back";
  EXPECT_EQ(ui_->waveCountText->text, "2");

  // Past the list the last wave repeats with its goal raised by 10 and no prize.
  Matches(3);
  // The list has two waves, so the third repeats the goal of 3 plus 10, and the one after adds 10
  // again: 13, then 23. The "zs" count stays at 1, as these repeats give no prize.
  ASSERT_NO_FATAL_FAILURE(NextWave());
  EXPECT_EQ(game_->waveMatchGoal(), 13);
  Matches(13);
  ASSERT_NO_FATAL_FAILURE(NextWave());
  EXPECT_EQ(game_->waveMatchGoal(), 23);
  EXPECT_EQ(Sent("zs").size(), 1u);

  // A new game finishing the first wave again sets its bit again.
  game_->BeginGame();
  Matches(2);
  ASSERT_NO_FATAL_FAILURE(NextWave());
  EXPECT_EQ(Sent("zs"), (std::vector<Lines>{{"36600", "3", "1"}, {"36600", "3", "1"}}));
}

// Three hearts allow two misses. The third stops the game at once, so the match that would
// complete the goal no longer counts and the wave pays only its two matches at 1 gem each.
TEST_F(SortingGameTest, TheThirdMissEndsTheGameOneMatchShortAndPaysOnlyThatWavesMatches) {
  Balance("28801", 0, 1.0f);
  Balance("28802", 5, 0);
  MakeGame({SortingWave(3, true, 1)});
  game_->BeginGame();
  Matches(2);
  Misses(3);
  EXPECT_FALSE(game_->gameStarted());
  Matches(1);  // the goal would be reached: too late
  EXPECT_EQ(game_->sortingMatches(), 2);
  // The payment comes with the closing sequence and not with the miss, so it needs some frames.
  Frames(12);
  EXPECT_EQ(game_->overallGemsAwarded(), 2) << "no heart bonus";
  EXPECT_TRUE(Sent("zs").empty()) << "no prize";
  EXPECT_FALSE(ui_->waitingForWavePopup());
}

// The missing "28802" counts as 0 per heart: although all three hearts are left, the wave pays
// only 0.5 x 2 = 1. The miss comes after the goal and must not cost a heart either.
TEST_F(SortingGameTest, AMissingHeartBonusDefPaysNoBonusAndAMissAfterTheGoalIsIgnored) {
  Balance("28801", 0, 0.5f);
  MakeGame({SortingWave(2), SortingWave(2)});
  game_->BeginGame();
  Matches(2);
  game_->OnSortingMismatch({});
  EXPECT_EQ(game_->sortingMismatches(), 0);
  ASSERT_NO_FATAL_FAILURE(NextWave());
  EXPECT_EQ(game_->overallGemsAwarded(), 1) << "0.5 x 2, and no bonus without \"28802\"";
}

TEST_F(SortingGameTest, TheMatchLabelCountsTowardsTheGoal) {
  MakeGame({SortingWave(12)});
  game_->BeginGame();
  Matches(4);
  EXPECT_EQ(ui_->matchCountText->text, "4/12");
}

// Miss n breaks the heart at index n - 1, so the second miss starts the tween of hearts[1]. Each
// of the two misses vibrates once, hence the count of 2.
TEST_F(SortingGameTest, TheSecondMissBreaksHeartOneShakesTheCameraAndVibrates) {
  MakeGame({SortingWave(5)});
  game_->BeginGame();
  Misses(2);
  auto tween = [&](int i) { return ui_->hearts[static_cast<size_t>(i)]->GetComponent<Engine::UITweenScale>(); };
  EXPECT_TRUE(tween(1)->enabled());
  EXPECT_EQ(tween(1)->direction, Engine::UITweener::Direction::Forward);
  // MakeGame puts no ObjectShaker on the camera, so the game has to supply one itself.
  ObjectShaker* shaker = game_->gameCamera->gameObject()->GetComponent<ObjectShaker>();
  ASSERT_NE(shaker, nullptr);
  EXPECT_FLOAT_EQ(shaker->duration, 0.33f);
  EXPECT_FLOAT_EQ(shaker->intensityRot, 0.1f);
  EXPECT_EQ(Engine::Vibration::Count(), 2);
  // The timer stands at its full fade time, as no frame has run since the miss.
  EXPECT_FLOAT_EQ(ui_->missScrimFadeTimer(), ui_->missScrimFadeTime);

  // A miss count past the hearts gives no feedback at all.
  ui_->doVibrate = true;
  // Only three hearts exist, so a count of 4 has no heart to break and must not index past the
  // list.
  ui_->SetMissCount(4);
  EXPECT_EQ(Engine::Vibration::Count(), 2);
  ui_->doVibrate = false;
  // A count of 3 does have a heart, so here only the switch can hold the vibration back.
  ui_->SetMissCount(3);
  EXPECT_EQ(Engine::Vibration::Count(), 2) << "doVibrate off";
}

// Pausing first and then finding nobody to ask would leave the game stuck, so without a popup
// manager the request is only logged. With one, the game pauses and input goes off until an answer
// comes.
TEST_F(SortingGameTest, TheQuitQuestionPausesAndItsAnswersUnpause) {
  MakeGame({SortingWave(5)});
  game_->BeginGame();
  ui_->BtnClicked_TryClose();
  EXPECT_FALSE(game_->IsPaused()) << "no popup manager to answer: not paused";
  EXPECT_EQ(t.log().Count("#Sorting# No popup manager in the scene for the quit question"), 1u);
  SortingChild("Popups", nullptr)->AddComponent<MiniGamePopupUIManager>();
  ui_->BtnClicked_TryClose();
  EXPECT_TRUE(game_->IsPaused());
  EXPECT_FALSE(game_->inputManager->enabled());
  auto* actions = SortingChild("Actions", nullptr)->AddComponent<SortingUIActions>();
  // Answering through the actions component must undo all of it: the pause flag, the input and the
  // time scale.
  actions->ButtonRed(MiniGamePopupType::AlertChoice);
  EXPECT_FALSE(game_->IsPaused());
  EXPECT_TRUE(game_->inputManager->enabled());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

// UnPause turns input on without looking at the wave state. The counters therefore need their own
// guard: between waves the totals stay at 1 match and 0 misses, whatever the input lets through.
TEST_F(SortingGameTest, UnpausingBetweenWavesEnablesInputButIgnoresMatchesAndMisses) {
  MakeGame({SortingWave(1), SortingWave(4)});
  game_->BeginGame();
  Matches(1);
  EXPECT_FALSE(game_->inputManager->enabled());
  game_->Pause();
  game_->UnPause();
  EXPECT_TRUE(game_->inputManager->enabled());
  Matches(1);
  Misses(1);
  EXPECT_EQ(game_->sortingMatches(), 1);
  EXPECT_EQ(game_->sortingMismatches(), 0);
}

TEST_F(SortingGameTest, BeltsEaseByAtMostSixUnitsPerSecondEachSecond) {
  auto* belt = SortingChild("Belt", nullptr)->AddComponent<ConveyorBelt>();
  struct Step {
    float target;
    float dt;
    float speed;
  };
  const Step steps[] = {{3, 0.1f, 0.6f}, {3, 0.1f, 1.2f}, {3, 0.25f, 2.7f}, {3, 0.1f, 3.0f}, {0, 0.2f, 1.8f},
                        {-1, 0.5f, -1.0f}};
  for (const Step& s : steps) {
    belt->conveyorSpeed = s.target;
    belt->Step(s.dt);
    EXPECT_NEAR(belt->actualSpeed(), s.speed, 1e-5f) << s.target;
  }
}

// The name alone selects the burst: "Smoke Large" gives 20 particles at once, "Chunks" gives 8
// after a delay, and "Sparkles" gets none.
TEST_F(SortingGameTest, EffectsEmitByTheirEmittersName) {
  auto* receptacle = SortingChild("Bin", nullptr)->AddComponent<SortingReceptacle>();
  Engine::GameObject* fx = SortingChild("Fx", receptacle->gameObject());
  auto* smoke = SortingChild("Smoke Large", fx)->AddComponent<Engine::ParticleSystem>();
  auto* other = SortingChild("Sparkles", fx)->AddComponent<Engine::ParticleSystem>();
  auto* chunks = SortingChild("Chunks", fx)->AddComponent<Engine::ParticleSystem>();
  receptacle->fxGood = fx;
  // Must follow the assignment of fxGood and the creation of the emitters, since it collects what
  // is there at that moment.
  receptacle->CacheEffects();
  receptacle->EmitEffect(receptacle->cachedGoodFx());
  EXPECT_EQ(smoke->particleCount(), 20);
  EXPECT_EQ(other->particleCount(), 0);
  EXPECT_EQ(chunks->particleCount(), 0) << "8 after 0.03 s";
  t.Frames(2);
  EXPECT_EQ(chunks->particleCount(), 8);
}

// Real trigger shapes: an item of kind A held inside the B bin costs nothing until it is released
// there; released, it is a miss and returns to its pool. Dropped into the A bin it is a match.
TEST_F(SortingGameTest, AGoodItemReleasedInTheWrongReceptacleCostsAHeartOnRelease) {
  // The goal of 5 is far enough away that the single match at the end does not finish the wave and
  // block further counting.
  MakeGame({SortingWave(5)});
  game_->BeginGame();
  Engine::GameObject* itemTemplate = Engine::GameObject::CreateTemplate("ItemA");
  auto* body = itemTemplate->AddComponent<Engine::Rigidbody>();
  // Keeps the item where it is spawned, so its position alone decides which bin it touches.
  body->SetUseGravity(false);
  itemTemplate->AddComponent<Engine::BoxCollider>();
  itemTemplate->AddComponent<SortingItem>()->sortingType = SortingItemType::A;
  // The pool is addressed by the template's name, which is why Spawn asks for "ItemA".
  game_->poolManager->CreatePool(itemTemplate, 2, true);
  auto bin = [&](const std::string& name, SortingItemType type, float x) {
    Engine::GameObject* go = SortingChild(name, nullptr);
    go->transform()->SetPosition({x, 0, -4});
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Each bin reaches one unit to either side of its centre, so with centres at x 0 and 10 an
    // item can lie in only one of them.
    box->SetSize({2, 2, 2});
    go->AddComponent<SortingReceptacle>()->receivingType = type;
  };
  bin("BinB", SortingItemType::B, 0);
  bin("BinA", SortingItemType::A, 10);
  auto* input = SortingChild("Input", nullptr)->AddComponent<SortingInputManager>();

  Engine::GameObject* grabbed = game_->poolManager->Spawn("ItemA", {0, 0, -4}, {});
  ASSERT_NE(grabbed, nullptr);
  // Must come before the first frames: an item that is not held is judged as soon as it enters a
  // bin, as the last part of this test shows.
  grabbed->GetComponent<SortingItem>()->OnPickedUp();
  // The physics needs to run for the trigger to report the item; only then does it know the
  // receptacle it is in.
  Frames(3);
  EXPECT_EQ(grabbed->GetComponent<SortingItem>()->inSortingReceptacles().size(), 1u);
  EXPECT_EQ(game_->sortingMismatches(), 0) << "held inside B: nothing yet";
  // The release is what makes the item look at the bins it lies in, so the miss is counted inside
  // this call, without another frame.
  input->OnMiniGameObjectReleased(grabbed);
  EXPECT_EQ(game_->sortingMismatches(), 1);
  EXPECT_FALSE(grabbed->activeSelf()) << "back in its pool";

  game_->poolManager->Spawn("ItemA", {10, 0, -4}, {});
  Frames(3);
  EXPECT_EQ(game_->sortingMatches(), 1) << "into its own bin, held or not";
}

}  // namespace
}  // namespace MiniGames::Sorting
