// Editing a den while decorating: the behaviour plug-ins a data object sets up on an item, the
// ground-and-wall rule of the movement, clearing the whole den, pet placements and portals among
// the pending changes, and the selection sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/MessageManager.h"
#include "core/routines/WaitController.h"
#include "data/defs/DenDefs.h"
#include "data/defs/GlobalDef.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/behaviours/DenAccessoryBehaviour.h"
#include "dens/behaviours/DenAccessoryBehaviourPlugins.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"
#include "support/client/OwnDenFixture.h"
#include "ui/input/TouchManager.h"
#include "util/CoreTransformExtensions.h"
#include "util/GetLayer.h"
#include "world/PlayerCamera.h"

namespace {

using Engine::GameObject;

// Exercises den decorating on real scene objects, from the behaviours attached to an item up to
// dragging it with a finger. The plug-in tests set up several items from one shared data object
// and check that each component keeps its own item. The den tests work on DenItemManager, whose
// placed items and pending changes are static: placing or clearing feeds these lists, and sending
// or resetting empties the pending one. The drag fixture builds on the spawn fixture and its
// camera, adding touch input, a table, a wall and a height limit. Static state changed outside a
// fixture's base is put back in its destructor.
class CountingBehaviour final : public DenAccessoryBehaviour {
  KVRT_TYPE(CountingBehaviour, DenAccessoryBehaviour, "CountingBehaviour")
};

// The flag fixes the answer of UseInUI per type. Both kinds add the same component, so a plain
// count shows which records were taken.
template <bool Previews>
class CountingRecord final : public DenAccessoryBehaviourDataFor<CountingBehaviour> {
 public:
  bool UseInUI() const override { return Previews; }
};

// Every call makes a new record, so comparing the shared pointers tells which item a behaviour
// belongs to, even though the def id is the same.
std::shared_ptr<DenAccessoryInfo> Record(int32_t invId) {
  auto def = std::make_shared<DenAccessoryDef>();
  def->defID = "1101";
  def->defName = "Floor_Chair";
  auto record = std::make_shared<DenAccessoryInfo>(def, "1", "2", "3", "4");
  record->invId = invId;
  return record;
}

std::vector<CountingBehaviour*> Behaviours(GameObject* object) { return object->GetComponents<CountingBehaviour>(); }

// Data objects are shared assets, so the same records are set up on many items. What belongs to
// one item must therefore live in the component and not in the record.
TEST(DenBehaviourPluginsTest, EachSetUpAddsItsOwnComponentWithItsOwnCopies) {
  TestRuntime t;
  auto* shared = Engine::Asset::Make<CountingRecord<true>>();
  auto* hidden = Engine::Asset::Make<CountingRecord<false>>();
  auto* data = Engine::Asset::Make<DenAccessoryDataObject>();
  // One record twice and a second kind once: three components on a placed item, but two on a shop
  // preview, where the record that refuses the UI is skipped.
  data->behaviourData = {shared, shared, hidden};
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  const auto one = Record(1), two = Record(2);

  DenAccessoryBehaviours::SetupOn(data, first, one, false, false, false);
  // This second set-up overwrites the item held by the shared records. The first object's
  // components are checked after it for that reason.
  DenAccessoryBehaviours::SetupOn(data, second, two, false, false, false);
  ASSERT_EQ(Behaviours(first).size(), 3u) << "a record listed twice adds two components";
  ASSERT_EQ(Behaviours(second).size(), 3u);
  for (CountingBehaviour* b : Behaviours(first)) EXPECT_EQ(b->info, one) << "the first item keeps its own record";
  for (CountingBehaviour* b : Behaviours(second)) EXPECT_EQ(b->info, two);
  EXPECT_EQ(shared->Info(), two) << "the shared record describes only the latest set-up";

  GameObject* preview = GameObject::Create("shop preview");
  DenAccessoryBehaviours::SetupOn(data, preview, one, true, true, true);
  ASSERT_EQ(Behaviours(preview).size(), 2u) << "a preview takes only the records wanted on previews";
  for (CountingBehaviour* b : Behaviours(preview)) {
    EXPECT_TRUE(b->isUI);
    EXPECT_TRUE(b->isInShop);
  }
  GameObject* popup = GameObject::Create("item received");
  // Only the first of the three flags is set here, and UseInUI no longer filters: the record that
  // says no is added too.
  DenAccessoryBehaviours::SetupOn(data, popup, one, true, false, false);
  EXPECT_EQ(Behaviours(popup).size(), 3u) << "the item-received popup sets up every record";

  GameObject* bare = GameObject::Create("no data");
  // Neither missing data nor data without records adds a component, and neither logs an error.
  DenAccessoryBehaviours::SetupOn(nullptr, bare, one, false, false, false);
  auto* empty = Engine::Asset::Make<DenAccessoryDataObject>();
  DenAccessoryBehaviours::SetupOn(empty, bare, one, false, false, false);
  EXPECT_TRUE(Behaviours(bare).empty());
  // The cut word matches both "Error" and "error".
  EXPECT_EQ(t.log().Count("rror"), 0u) << t.log().Dump();
}

// A behaviour of the common form: it waits until its item has a part named "touch" (the model
// arrives later) and then finishes its set-up with its own item record.
class WaitingBehaviour final : public DenAccessoryBehaviour {
  KVRT_TYPE(WaitingBehaviour, DenAccessoryBehaviour, "WaitingBehaviour")

 public:
  void Setup(DenAccessoryBehaviourData& record, std::shared_ptr<DenAccessoryInfo> item, bool inUI,
             bool inShop) override {
    // The base call comes first, since it stores the item in info. The parameter is moved from
    // here, so the later step has to read info.
    DenAccessoryBehaviour::Setup(record, std::move(item), inUI, inShop);
    // The wait can outlast the object. The lambdas hold a Ref that turns false on destruction,
    // where a plain `this` would dangle.
    Engine::Ref<WaitingBehaviour> self(this);
    // The condition also holds once the behaviour is gone, which ends a wait that could never be
    // met. The action then checks again before it writes.
    OV::Waiters::WaitController::DoAfter(
        [self] { return !self || CoreTransformExtensions::FindChildByName(self->transform(), "touch"); },
        [self] {
          if (self) self->finishedWith = self->info;
        });
  }
  // Stays null until the wait is over, so a test can tell a behaviour that still waits from one
  // that finished with the wrong item.
  std::shared_ptr<DenAccessoryInfo> finishedWith;
};

class WaitingRecord final : public DenAccessoryBehaviourDataFor<WaitingBehaviour> {
 public:
  bool UseInUI() const override { return true; }
};

// The second set-up happens while the first behaviour is still waiting. Reading the item from the
// shared record at the end of the wait would give the first behaviour the second item.
TEST(DenBehaviourPluginsTest, AWaitingBehaviourFinishesWithItsOwnItemAfterAnotherItemsSetUp) {
  TestRuntime t;
  auto* record = Engine::Asset::Make<WaitingRecord>();
  auto* data = Engine::Asset::Make<DenAccessoryDataObject>();
  data->behaviourData = {record};
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  const auto one = Record(1), two = Record(2);
  DenAccessoryBehaviours::SetupOn(data, first, one, false, false, false);
  t.Frames(2);
  DenAccessoryBehaviours::SetupOn(data, second, two, false, false, false);
  EXPECT_EQ(record->Info(), two) << "the shared record holds the latest set-up";

  // Only the first item gets its part, so the two waits end at different times.
  GameObject::Create("touch")->transform()->SetParent(first->transform(), false);
  t.Frames(2);
  auto* waitingFirst = first->GetComponent<WaitingBehaviour>();
  auto* waitingSecond = second->GetComponent<WaitingBehaviour>();
  ASSERT_NE(waitingFirst, nullptr);
  ASSERT_NE(waitingSecond, nullptr);
  EXPECT_EQ(waitingFirst->finishedWith, one) << "the first item's behaviour works on the first item";
  EXPECT_EQ(waitingSecond->finishedWith, nullptr) << "the second still waits for its model";
  // The name differs in case and is longer than "touch", yet the wait ends: the search accepts
  // both.
  GameObject::Create("Touch_Box")->transform()->SetParent(second->transform(), false);
  t.Frames(2);
  EXPECT_EQ(waitingSecond->finishedWith, two);
  EXPECT_EQ(waitingFirst->finishedWith, one);
}

// Records are looked up by their type name, so every listed name must be registered. Both
// spellings, Behaviour and Behavior, occur, and a lookup needs the exact one.
TEST(DenBehaviourPluginsTest, EveryPluginRecordIsFoundByName) {
  const auto& names = DenAccessoryBehaviourPlugins::Names();
  EXPECT_EQ(names.size(), 29u);
  for (const std::string_view name : {"DenAccessoryBehaviourData_PhantomPortal", "DenAccessoryBehaviorData_Teleporter",
                                      "DenAccessoryBehaviourData_TappableTimeline_SuperDisco"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  for (const std::string_view name : names) EXPECT_NE(Engine::TypeRegistry::Find(name), nullptr) << name;
  for (const char* behaviour : {"DenAccessoryBehaviour_Spin", "DenAccessoryBehavior_ScrapNotes"})
    EXPECT_NE(Engine::TypeRegistry::Find(behaviour), nullptr) << behaviour;
}

TEST(DenMovementRuleTest, GroundAndWallAreMoreThan50DegreesApart) {
  struct Case {
    Engine::Vector3 up, normal;
    bool between;
  };
  // The angle between the item's up axis and the surface normal decides. For unit vectors the dot
  // product is its cosine: 0.8 is about 37 degrees and stays below 50, 0.6 is about 53 and counts
  // as a change of surface. A zero vector has no angle and never counts.
  const Case cases[] = {
      {{0, 1, 0}, {0, 1, 0}, false},        // floor to floor
      {{0, 1, 0}, {1, 0, 0}, true},         // floor to a wall
      {{0, 1, 0}, {0.6f, 0.8f, 0}, false},  // about 37 degrees: a slope
      {{0, 1, 0}, {0.8f, 0.6f, 0}, true},   // about 53 degrees
      {{0, 0, 0}, {1, 0, 0}, false},        // no up axis
      {{0, 1, 0}, {0, 0, 0}, false},        // no normal
  };
  for (const Case& c : cases)
    EXPECT_EQ(DenItemManager::MovingBetweenGroundAndWall(c.up, c.normal), c.between)
        << c.normal.x << " " << c.normal.y << " " << c.normal.z;
  // For a unit normal a height of 0.5 means a tilt of 60 degrees, and the border itself still
  // counts as ground.
  EXPECT_TRUE(DenItemManager::IsOnGround({0, 0.5f, 0.866f}));
  EXPECT_FALSE(DenItemManager::IsOnGround({0, 0.49f, 0.87f}));
}

class DenEditingTest : public TestSupport::OwnDenFixture {
 protected:
  // The watcher is static and may hold a lambda that refers to a test's locals, so it is dropped
  // after each test.
  ~DenEditingTest() override { CoreAudioManager::playWatcher = nullptr; }
  // Puts one more item into the den through the den state entry point, as a list of placed items
  // does. The manager owns the item. The returned pointer is good until the den is cleared.
  DenItem* Place(int32_t invId, float x) {
    DenItemState::Placement where;
    where.position = {x, 0, 0};
    DenItemManager::OnDenState({std::make_shared<DenItemState>(Record(invId), true, where)});
    return DenItemManager::denItems().back().get();
  }
};

// Clearing with true is an edit by the player: each item and both surfaces go into the pending
// changes as an id followed by "0". Clearing with false removes the items without recording
// anything.
TEST_F(DenEditingTest, ClearingTheDenRecordsEveryItemAndSurfaceAsPutAway) {
  Place(10, 0);
  Place(11, 1);
  DenItemManager::currentWallpaper = Record(20);
  DenItemManager::currentFlooring = Record(21);
  DenItemManager::ClearAllDenItems(true);
  EXPECT_TRUE(DenItemManager::denItems().empty());
  EXPECT_FALSE(DenItemManager::IsPlaced(10));
  EXPECT_EQ(DenItemManager::currentWallpaper, nullptr);
  EXPECT_EQ(DenItemManager::currentFlooring, nullptr);
  // Items last to first, then the flooring, then the wallpaper.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"11", "0", "10", "0", "21", "0", "20", "0"}));

  Place(12, 2);
  // Empties the pending list left by the first clear, so that what the second clear adds can be
  // seen by itself.
  DenItemManager::SendDenStateChange();
  DenItemManager::ClearAllDenItems(false);
  EXPECT_TRUE(DenItemManager::denItems().empty());
  EXPECT_TRUE(DenItemManager::changedStates().empty()) << "a den switch records nothing";
}

// Unlike other edits, a portal change does not wait among the pending ones. The two fields are
// filled first so that their clearing shows.
TEST_F(DenEditingTest, APortalWithoutABuddyIsClearedAndSentAtOnce) {
  DenItem* portal = Place(30, 0);
  portal->denAccessoryInfo->portalDbUserId = 77;
  portal->denAccessoryInfo->portalUsername = "friend";
  DenItemManager::SetPortal(portal, std::nullopt, "");
  EXPECT_TRUE(DenItemManager::changedStates().empty()) << "sent at once";
  EXPECT_EQ(portal->denAccessoryInfo->portalDbUserId, 0);
  EXPECT_EQ(portal->denAccessoryInfo->portalUsername, "");
}

TEST_F(DenEditingTest, OnlyANewSelectionWhileDecoratingPlaysItsSound) {
  std::vector<std::string> played;
  // The watcher gets one line for each sound played, with the name of the source's object.
  CoreAudioManager::playWatcher = [&](const std::string& line) { played.push_back(line); };
  manager_->itemPlacedSound = GameObject::Create("placed")->AddComponent<CoreAudioSource>();
  manager_->itemRemovedSound = GameObject::Create("removed")->AddComponent<CoreAudioSource>();
  DenItem* item = Place(40, 0);
  DenItemManager::TouchDenItem(item);
  EXPECT_TRUE(played.empty()) << "not decorating";
  // Drops the selection made outside decorating. Otherwise the next touch would meet an item that
  // is already selected and stay silent.
  DenItemManager::ResetDenItem();
  played.clear();
  // The manager is created only now, so the touch above ran with no den being customized.
  auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  den->isCustomizing = true;
  DenItemManager::TouchDenItem(item);
  // The item is already selected, so this touch adds no second "placed" line. The reset after it
  // accounts for "removed".
  DenItemManager::TouchDenItem(item);
  DenItemManager::ResetDenItem();
  EXPECT_EQ(played, (std::vector<std::string>{"PlayUISound placed", "PlayUISound removed"}));
  den->isCustomizing = false;
  den->DeinitInternal();
}

}  // namespace

// Putting an item out under a camera looking straight down at the origin from 10 units up: the
// spawn ray, its fallbacks and the placement box around the selected item.
class DenSpawnRoadTest : public TestSupport::OwnDenFixture {
 protected:
  // These numbers belong to the layers that DenLayers sets up for the base fixture, and they must
  // agree with them.
  static constexpr int kDenLayer = 15;
  static constexpr int kItemLayer = 16;

  DenSpawnRoadTest() : OwnDenFixture(DenLayers()) {
    // Layer lookups are cached, so values from another set of layers have to go before the den
    // looks its own up. The destructor clears them again for the tests that follow.
    GetLayer::ResetCache();
    SetRoomLimit(30);
    GameObject* lens = GameObject::Create("Camera");
    camera_ = lens->AddComponent<Engine::Camera>();
    // The camera looks along -y. Its up direction cannot be the usual +y, which is parallel to the
    // view, so world +z becomes the top of the screen.
    lens->transform()->SetPositionAndRotation({0, 10, 0}, Engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>()->cachedCamera = camera_;
  }
  ~DenSpawnRoadTest() override { GetLayer::ResetCache(); }

  // A floor box on the den's layer whose top lies at y 0.
  static void Floor(Engine::Vector3 centre, Engine::Vector3 size) {
    GameObject* floor = GameObject::Create("floor");
    floor->SetLayer(kDenLayer);
    // Only x and z of the centre are used. The box hangs half its height below zero, so a floor 1
    // high sits at y -0.5 with its top at 0.
    floor->transform()->SetPosition({centre.x, -size.y * 0.5f, centre.z});
    floor->AddComponent<Engine::BoxCollider>()->SetSize(size);
  }
  // A placed table 2 by 2 at the origin, `height` high, others may stand on.
  static void Table(float height, bool trigger) {
    auto def = std::make_shared<DenAccessoryDef>();
    def->defName = "Floor_Table";
    def->canStackOn = true;
    GameObject* table = GameObject::Create("table");
    table->AddComponent<DenItem>()->denAccDef = def;
    GameObject* collision = GameObject::Create("collision");
    // The collider sits on a child with the item layer while the DenItem is on the parent, so a
    // hit has to be traced upwards to find the item.
    collision->transform()->SetParent(table->transform(), false);
    collision->SetLayer(kItemLayer);
    auto* box = collision->AddComponent<Engine::BoxCollider>();
    // Half the height up, so the box stands on the floor: a height of 1.5 puts its centre at 0.75
    // and its top at 1.5.
    box->SetCenter({0, height * 0.5f, 0});
    box->SetSize({2, height, 2});
    box->SetIsTrigger(trigger);
  }
  std::shared_ptr<DenAccessoryInfo> Putting(int32_t invId, bool canStack) {
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = "1104";
    def->defName = "Floor_Stool";
    def->canStack = canStack;
    auto record = std::make_shared<DenAccessoryInfo>(def, "1", "2", "3", "4");
    record->invId = invId;
    // The record also joins the player's own accessories, as an item that can be put out comes
    // from there.
    me_->AddDenAccessory(record);
    return record;
  }

  Engine::Camera* camera_ = nullptr;
};

// The ray passes the table and the floor below it. The table stops it only when the record can
// stack and the table's box is solid. The ground height is the floor's in all three cases.
TEST_F(DenSpawnRoadTest, TheSpawnRayStopsOnAStackOnItemOnlyForAStackableRecord) {
  Floor({0, 0, 0}, {40, 1, 40});
  struct Case {
    const char* name;
    bool canStack, trigger;
    float y;
  };
  const Case cases[] = {{"stackable on the table", true, false, 1.5f},
                        {"not stackable: through to the floor", false, false, 0.f},
                        {"stackable over a trigger: the floor", true, true, 0.f}};
  for (const Case& c : cases) {
    Table(1.5f, c.trigger);
    Engine::RaycastHit hit;
    EXPECT_TRUE(DenItemManager::DenItemRayAll(*Putting(1, c.canStack), hit, {1, 1})) << c.name;
    EXPECT_NEAR(hit.point.y, c.y, 1e-4f) << c.name;
    EXPECT_NEAR(DenItemManager::groundHeight().y, 0.f, 1e-4f) << c.name << ": the floor's point is kept";
    // Removed at once and not at the end of a frame: the loop runs no frames, and an old table
    // would still stand in the next ray's way.
    Engine::Object::DestroyImmediate(GameObject::Find("table"));
  }
}

// Checks the first fallback, the wider cast, which finds a place without going near the avatar.
// The later items on the same floor patch show how the def's scale reaches the transform.
TEST_F(DenSpawnRoadTest, PuttingOutFallsBackToWiderCastsThenToUnderTheAvatar) {
  // A floor patch from x 8 to 12: the ray down the middle misses it, a sphere of radius 10 meets
  // its near edge.
  Floor({10, 0, 0}, {4, 1, 4});
  DenItem* item = DenItemManager::External_SpawnDenItemInWorld(Putting(1, false), false);
  ASSERT_NE(item, nullptr) << t_.log().Dump();
  // The sphere meets the patch at its near edge: centre 10 less half its width of 4 gives x 8.
  EXPECT_NEAR(item->Position().x, 8.f, 1e-3f);
  EXPECT_NEAR(item->Position().y, 0.f, 1e-3f);
  EXPECT_EQ(item->EulerRotation().y, 180.f);
  EXPECT_EQ(t_.log().Count("No valid position for spawning"), 0u) << t_.log().Dump();
  EXPECT_EQ(item->transform()->localScale(), (Engine::Vector3{1, 1, 1}));

  auto large = Putting(2, false);
  std::static_pointer_cast<DenAccessoryDef>(large->def)->scale = 1.5f;
  DenItem* scaled = DenItemManager::External_SpawnDenItemInWorld(large, false);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->transform()->localScale(), (Engine::Vector3{1.5f, 1.5f, 1.5f})) << "the def's own scale";
  auto unread = Putting(3, false);
  // A scale of 0 would make the item vanish, so it is read as not given and becomes 1.
  std::static_pointer_cast<DenAccessoryDef>(unread->def)->scale = 0;
  DenItem* unscaled = DenItemManager::External_SpawnDenItemInWorld(unread, false);
  ASSERT_NE(unscaled, nullptr);
  EXPECT_EQ(unscaled->transform()->localScale(), (Engine::Vector3{1, 1, 1})) << "a chart row without a scale";
}

// There is no floor in this den. The wide casts fail with the first message, the try near the
// player fails with the second, and the call returns null without touching the placed items or the
// pending changes.
TEST_F(DenSpawnRoadTest, NothingUnderTheCameraOrTheAvatarPutsNothingOut) {
  EXPECT_EQ(DenItemManager::External_SpawnDenItemInWorld(Putting(1, false), false), nullptr);
  EXPECT_EQ(t_.log().Count("No valid position for spawning - attempting to spawn near player : Floor_Stool"), 1u)
      << t_.log().Dump();
  EXPECT_EQ(t_.log().Count("Invalid position for spawning: Floor_Stool"), 1u);
  EXPECT_TRUE(DenItemManager::denItems().empty());
  EXPECT_TRUE(DenItemManager::changedStates().empty());
}

// Dragging placed items while decorating, one finger on the screen over a point of the den: a
// table 1.5 high at the origin that others may stand on, the floor around it, a wall whose face
// looks towards -x at x 6, and a stacking height limit ("29595") of 2.
class DenDragTest : public DenSpawnRoadTest {
 protected:
  DenDragTest() {
    // The touch state is shared between tests, so it is cleared before this fixture's manager
    // takes over.
    TouchManager::ResetShared();
    touch_ = GameObject::Create("TouchManager")->AddComponent<TouchManager>();
    touch_->Init();
    touch_->InitInternal();
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den_->InitInternal();
    // The den counts as being decorated for the whole test. The destructor takes this back before
    // the manager is shut down.
    den_->isCustomizing = true;
    auto stackLimit = std::make_shared<GlobalDef>();
    stackLimit->defID = "29595";
    stackLimit->floatValue = 2;
    GlobalChartData::instance()->CacheDef(stackLimit);
    Floor({0, 0, 0}, {40, 1, 40});
    GameObject* wall = GameObject::Create("wall");
    wall->SetLayer(kDenLayer);
    // 2 wide around x 7, so its near face is at x 6. It spans y -1 to 11 and so meets the floor
    // without a gap.
    wall->transform()->SetPosition({7, 5, 0});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({2, 12, 40});
    Table(1.5f, false);
  }
  ~DenDragTest() override {
    // The finger goes up first, while the touch manager still exists. The managers are then shut
    // down in the reverse order of their start.
    Engine::Input::EndTouch(0);
    TouchManager::SetIsTouching(false);
    den_->isCustomizing = false;
    den_->DeinitInternal();
    touch_->DeinitInternal();
    TouchManager::ResetShared();
  }
  // One finger down over the world point.
  void FingerOver(Engine::Vector3 world) {
    // Goes from the world point to the pixel the camera shows it at, so the drag's ray through
    // that pixel leads back to the same point.
    const Engine::Vector3 screen = camera_->WorldToScreenPoint(world);
    TouchManager::SetIsTouching(true);
    Engine::Input::BeginTouch(0, {screen.x, screen.y});
    // The new touch is taken up by a frame before the manager's update is called by hand to read
    // it.
    t_.Frames(1);
    touch_->MUpdate();
    // A fatal check in a helper only leaves the helper, so the test itself goes on after a failure
    // here.
    ASSERT_EQ(touch_->FingerCount(), 1);
  }
  // A model with a trigger box of 1, as the item's own.
  static GameObject* Model() {
    GameObject* model = GameObject::Create("model");
    GameObject* box = GameObject::Create("box_collider");
    box->transform()->SetParent(model->transform(), false);
    box->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    return model;
  }
  // An item standing at `at`, a pet or of a def that may or may not stack.
  DenItem* Dragged(bool canStack, bool pet, Engine::Vector3 at) {
    DenItemState::Placement where;
    where.position = at;
    DenItem* item = nullptr;
    if (pet) {
      auto record = std::make_shared<PetInfo>();
      record->invId = 5;
      item = DenItem::CreatePet(record, where);
    } else {
      item = DenItem::Create(nullptr, Putting(6, canStack), where);
      item->denAccDef = item->denAccessoryInfo->def;
    }
    // The transform is moved as well as the placement, so the drag starts from `at` in both.
    item->transform()->SetPosition(at);
    Model()->transform()->SetParent(item->transform(), false);
    item->SetModelForTesting(item->transform()->GetChild(0)->gameObject(), nullptr);
    return item;
  }

  static void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  }

  TouchManager* touch_ = nullptr;
  DenManager* den_ = nullptr;
};

// The finger is always over the origin, where the table top lies at 1.5 and the floor at 0. The
// starting corner (-5, -5) is away from both table and wall, so a refused move is plain in x and
// z.
TEST_F(DenDragTest, StackingAndTheHeightLimitDecideWhereADraggedItemGoes) {
  struct Case {
    const char* name;
    bool canStack, pet;
    float fromY;
    float toY;
    bool valid;
  };
  // The limit of 2 is measured from the ground hit to the item's height at the start of the drag.
  // A start at 2 is still allowed and the item lands on the table, while 2.5 is over it, so the
  // item keeps its place and is marked as not valid.
  const Case cases[] = {
      {"a stackable item onto the table", true, false, 0, 1.5f, true},
      {"a non-stackable item through the table to the floor", false, false, 0, 0, true},
      {"a pet onto the table without canStack", false, true, 0, 1.5f, true},
      {"at the height limit it still moves", true, false, 2, 1.5f, true},
      {"higher than the limit above the ground hit it stays", true, false, 2.5f, 2.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DenItem* item = Dragged(c.canStack, c.pet, {-5, c.fromY, -5});
    FingerOver({0, 0, 0});
    item->TouchDrag(nullptr);
    EXPECT_EQ(item->validPlacement, c.valid);
    EXPECT_NEAR(item->Position().y, c.toY, 1e-3f);
    EXPECT_NEAR(item->Position().x, c.valid ? 0.f : -5.f, 1e-3f);
    EXPECT_NEAR(item->Position().z, c.valid ? 0.f : -5.f, 1e-3f);
    // Lifts the finger so that the next case again counts exactly one, then removes the item so
    // that it cannot stand in the next ray.
    Engine::Input::EndTouch(0);
    Engine::Object::DestroyImmediate(item->gameObject());
  }
}

// The item stands on the floor as the server's last list placed it, is dragged onto the wall,
// and the reset puts it back: same object, its floor place and wall rotation, nothing pending.
TEST_F(DenDragTest, AResetAfterAMoveOntoAWallPutsTheItemBackOnTheFloor) {
  DenItemState::Placement where;
  where.position = {3, 0, 0};
  DenItemManager::OnDenState({std::make_shared<DenItemState>(Putting(7, false), true, where)});
  ASSERT_EQ(DenItemManager::denItems().size(), 1u);
  DenItem* item = DenItemManager::denItems()[0].get();
  // Lets the item run its own start before the test hands it a model.
  t_.Frames(3);
  Model()->transform()->SetParent(item->transform(), false);
  // The last child is the model attached just above. Counting from the end works even if the item
  // already has other children.
  item->SetModelForTesting(item->transform()->GetChild(item->transform()->childCount() - 1)->gameObject(), nullptr);
  // Positioning is run again now that a model exists. The test needs the loaded values that the
  // next line checks for.
  item->SetupPositioning(where);
  ASSERT_TRUE(item->valuesLoaded()) << t_.log().Dump();

  FingerOver({7, 0, 0});
  item->TouchDrag(nullptr);
  ASSERT_TRUE(item->validPlacement);
  // The ray from the camera at (0, 10, 0) towards (7, 0, 0) enters the wall at x 6. It has then
  // gone 6/7 of the way, so its height is 10 - 60/7, about 1.429.
  EXPECT_NEAR(item->Position().x, 6.f, 1e-3f) << "on the wall's face";
  EXPECT_NEAR(item->Position().y, 1.429f, 1e-3f);
  EXPECT_NEAR(item->placement.wallRotation.x, 270.f, 1e-2f) << "pitched off the wall";
  // The move itself is one pending change, which the reset has to take back along with the
  // position.
  ASSERT_EQ(DenItemManager::changedStates().size(), 1u);

  DenItemManager::ResetDenChanges();
  ASSERT_EQ(DenItemManager::denItems().size(), 1u);
  EXPECT_EQ(DenItemManager::denItems()[0].get(), item) << "the same item, not a new one";
  ExpectNear(item->Position(), {3, 0, 0});
  // Both the item's stored position and its transform are checked, since the item could be right
  // in one and still stand on the wall in the other.
  ExpectNear(item->transform()->position(), {3, 0, 0});
  ExpectNear(item->placement.wallRotation, {0, 0, 0});
  ExpectNear(item->transform()->rotation().eulerAngles(), {0, 0, 0});
  EXPECT_TRUE(DenItemManager::changedStates().empty());
}
