// Actor creation from templates: the networked avatar's template by server id and room game,
// the repeated create, the group tree after Clear, the visibility layers, the look-up by user
// name; and the controller's room check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "content/cache/CacheManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "net/connection/RealServerManager.h"
#include "support/TestRuntime.h"
#include "actors/AvatarManager.h"

namespace {

using Engine::GameObject;

// A networked avatar template as the actor bundles hold it: controller, body and group.
GameObject* NetworkTemplate(const std::string& name) {
  // The result is a live object in the scene, so it can serve both as a template for
  // SetActorTemplate and, as the accessory test does, directly as an actor.
  GameObject* go = GameObject::Create(name);
  auto* actor = go->AddComponent<Avatar_Network>();
  // Set on the template, so an actor made from it is expected under AvatarManager::AvatarGroup().
  actor->parentGroup = ActorParentGroup::Avatar;
  go->AddComponent<ActorMesh>();
  return go;
}

class AvatarManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Statics outlive a single test in the same process, so they are reset here as well as in
    // TearDown; a test then starts the same way whichever ran before it.
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    manager_ = GameObject::Create("AvatarManager")->AddComponent<AvatarManager>();
    manager_->InitInternal();
    // Each template is named after its own id. The id comes back in brackets at the front of the
    // created actor's name, which is how TemplateOf tells which template was used.
    for (const char* id : {"22088", "27979", "48331", "76524"}) AvatarManager::SetActorTemplate(id, NetworkTemplate(id));
    // CreateNetworked is expected to stamp this number on the actor as roomIDAtCreation; the room
    // check test later moves to room 41 to make the two differ.
    RealServerManager::RoomId = 40;
  }
  void TearDown() override {
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    RealServerManager::RoomId = -1;
  }
  // Registers the user and uses one text as both user name and localized name, so object names and
  // log lines can be predicted, such as "(22088) zed". The record is not set as the user's
  // CurrentAvInfo; the look-up by user name depends on that gap.
  static std::shared_ptr<AvatarInfo> Record(const std::string& user, int32_t serverId) {
    auto record = std::make_shared<AvatarInfo>(7);
    record->setUserInfo(UserInfo::Create(user, UserNameStatus::Unknown, serverId));
    record->SetLocalizedName(user);
    return record;
  }
  // Reads the template id out of an actor name of the form "(id) user". For "(22088) zed" the
  // closing bracket is at index 6, so substr(1, 5) gives "22088". A name without that form would
  // give a meaningless piece of text.
  static std::string TemplateOf(ActorBase* actor) {
    const std::string& name = actor->gameObject()->name();
    return name.substr(1, name.find(')') - 1);
  }
  size_t Logged(const std::string& text) { return t_.log().Count(text); }

  // Names the two layers that ToggleNetworkedAvatars moves avatars between. They go in with the
  // runtime's options, so NameToLayer can resolve them once the runtime is up.
  static Engine::RuntimeOptions Layers() {
    Engine::RuntimeOptions options;
    options.settings["layer.8"] = "Player";
    options.settings["layer.9"] = "CameraBackground";
    return options;
  }
  // As a member it is built before SetUp and destroyed after TearDown, so the engine is there
  // while objects are created and while the statics are reset. One frame stands for 1/60 of a
  // second.
  TestRuntime t_{1.0 / 60.0, Layers()};
  AvatarManager* manager_ = nullptr;
};

TEST_F(AvatarManagerTest, NetworkedTemplateFollowsServerIdAndRoomGame) {
  struct Case {
    const char* name;
    int32_t serverId;
    AvatarManager::RoomGame game;
    const char* templateId;
  };
  // The row with server id -3 also has the maze run going, yet expects 27979 and not 48331: a
  // negative id decides the template before the room game is looked at. The last two rows share
  // one template for two games.
  const Case cases[] = {
      {"plain room", 5, AvatarManager::RoomGame::None, "22088"},
      {"negative server id", -3, AvatarManager::RoomGame::MazeRun, "27979"},
      {"maze run", 6, AvatarManager::RoomGame::MazeRun, "48331"},
      {"ice cavern", 7, AvatarManager::RoomGame::IceCavern, "76524"},
      {"co-op tower defense", 8, AvatarManager::RoomGame::CoopTowerDefense, "76524"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AvatarManager::RoomGame game = c.game;
    // The hook is static and stays set after the loop turn ends, so the lambda holds its own copy
    // of the game and no reference to a local.
    AvatarManager::runningRoomGame = [game] { return game; };
    // The rows differ in user name and server id, because a repeated create for a known user would
    // hand back the earlier avatar with its old template.
    ActorBase* actor = AvatarManager::CreateNetworked(Record(std::string("user") + c.name, c.serverId), {1, 0, 2},
                                                      Engine::Quaternion::identity());
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(TemplateOf(actor), c.templateId);
    EXPECT_EQ(actor->roomIDAtCreation, 40);
    EXPECT_EQ(actor->transform()->parent(), AvatarManager::AvatarGroup());
  }
}

TEST_F(AvatarManagerTest, SecondCreateForAUserReturnsAndAnnouncesTheExistingAvatar) {
  std::vector<ActorBase*> announced;
  auto listener = [&](const Message& m) { announced.push_back(m.GetParam<ActorBase*>("avatar")); };
  CoreMessageManager::AddListener("AvatarCreated", MessageCallback<Message>(listener));
  auto record = Record("zed", 12);
  ActorBase* first = AvatarManager::CreateNetworked(record, {}, Engine::Quaternion::identity());
  // The same record again: the manager logs the server id, 12, builds no second object and returns
  // the first pointer.
  ActorBase* second = AvatarManager::CreateNetworked(record, {}, Engine::Quaternion::identity());
  EXPECT_EQ(first, second);
  EXPECT_EQ(Logged("Attempted to create networked avatar for 12 but it already exists!"), 1u);
  EXPECT_EQ(first->gameObject()->name(), "(22088) zed");
  EXPECT_EQ(AvatarManager::GetBySfsUserId(12), first);
}

TEST_F(AvatarManagerTest, MissingTemplateLogsAndCreatesNothing) {
  // Takes away the templates that SetUp registered. Server id 3 with no room game set still
  // resolves to 22088, which is why that id appears in the message; the text is matched letter for
  // letter.
  AvatarManager::ClearBundleTemplates();
  EXPECT_EQ(AvatarManager::CreateNetworked(Record("ann", 3), {}, Engine::Quaternion::identity()), nullptr);
  EXPECT_EQ(Logged("Unabled to create Actor with ID: 22088"), 1u);
}

TEST_F(AvatarManagerTest, ClearMakesANewTreeOnNextUse) {
  Engine::Transform* before = AvatarManager::AvatarGroup();
  Engine::Transform* root = AvatarManager::ActorGroup();
  ASSERT_EQ(before->parent(), root);
  std::vector<std::string> order;
  // The comparison covers the order of the groups as well as their names, so adding, removing or
  // moving a group under the root has to be followed here.
  for (int i = 0; i < root->childCount(); ++i) order.push_back(root->GetChild(i)->name());
  EXPECT_EQ(order, (std::vector<std::string>{"LocalPlayer", "NetworkedAvatars", "Pets", "MiniGame", "NPCs"}));
  // A Ref turns false once its object is destroyed, which a raw pointer cannot show. After Clear,
  // before and root must not be dereferenced.
  Engine::Ref<Engine::Transform> old(before);
  AvatarManager::Clear();
  EXPECT_FALSE(old);
  // Asking for the group is enough to get a new tree, root included; no second InitInternal is
  // needed.
  Engine::Transform* after = AvatarManager::AvatarGroup();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->name(), "NetworkedAvatars");
  EXPECT_EQ(after->parent()->name(), "Actors");
}

TEST_F(AvatarManagerTest, ToggleNetworkedAvatarsMovesThemBetweenLayers) {
  const int player = Engine::LayerMask::NameToLayer("Player");
  const int background = Engine::LayerMask::NameToLayer("CameraBackground");
  ASSERT_GE(player, 0);
  ASSERT_GE(background, 0);
  // Two avatars show that the toggle reaches more than the first one it finds.
  ActorBase* a = AvatarManager::CreateNetworked(Record("a", 1), {}, Engine::Quaternion::identity());
  ActorBase* b = AvatarManager::CreateNetworked(Record("b", 2), {}, Engine::Quaternion::identity());
  AvatarManager::ToggleNetworkedAvatars(false);
  EXPECT_EQ(a->gameObject()->layer(), background);
  EXPECT_EQ(b->gameObject()->layer(), background);
  AvatarManager::ToggleNetworkedAvatars(true);
  EXPECT_EQ(a->gameObject()->layer(), player);
  EXPECT_EQ(b->gameObject()->layer(), player);
}

TEST_F(AvatarManagerTest, GetByUserNameNeedsACurrentAvatarRecord) {
  auto record = Record("lou", 9);
  ActorBase* actor = AvatarManager::CreateNetworked(record, {}, Engine::Quaternion::identity());
  // The actor already exists here, but the look-up goes through the user's current record and not
  // through the actors' names.
  EXPECT_EQ(AvatarManager::GetByUserName("lou"), nullptr) << "the user has no current avatar record";
  UserInfo::GetByUserName("lou")->CurrentAvInfo = record;
  EXPECT_EQ(AvatarManager::GetByUserName("lou"), actor);
  EXPECT_EQ(AvatarManager::GetByUserName("nobody"), nullptr);
}

TEST_F(AvatarManagerTest, ActorOfAnotherRoomDestroysItselfOnItsFirstBuiltFrame) {
  ActorBase* roomActor = AvatarManager::CreateNetworked(Record("ro", 4), {}, Engine::Quaternion::identity());
  GameObject* scene = GameObject::Create("(Statue) Placed");
  // Added straight to an object and not through the manager, so it was never stamped with room 40.
  // It stands for actors that the room check must leave alone.
  ActorBase* placed = scene->AddComponent<ActorBase>();
  Engine::Ref<ActorBase> kept(roomActor);
  // The room changes under the networked actor, which still carries 40 from its creation.
  RealServerManager::RoomId = 41;
  placed->MUpdate();
  roomActor->MUpdate();
  EXPECT_EQ(Logged("Cleaning up actor that doesn't belong in this room: (22088) ro"), 0u) << "its body is not built";
  // The actor puts off the room check while it has an unbuilt body. Removing the mesh component
  // and clearing the pointer to it ends that wait, and the pointer must go too or it would refer
  // to a removed component.
  roomActor->Mesh()->gameObject()->RemoveComponent(roomActor->Mesh());
  roomActor->mesh = nullptr;
  roomActor->MUpdate();
  // The destruction has a frame to take effect before kept is read.
  t_.Frames(1);
  EXPECT_EQ(Logged("Cleaning up actor that doesn't belong in this room: (22088) ro"), 1u);
  EXPECT_FALSE(kept);
  EXPECT_EQ(Logged("Cleaning up actor that doesn't belong in this room: (Statue) Placed"), 0u);
}

}  // namespace

namespace {

TEST_F(AvatarManagerTest, QueuedAccessoryRefreshesWaitForTheNetworkedBuilds) {
  // Builds an actor without CreateNetworked, so both can share server id 3. The accessory flag
  // starts false, and a refresh then shows as its change to true.
  auto remote = [](const char* name) {
    GameObject* go = NetworkTemplate(name);
    auto* actor = go->GetComponent<ActorBase>();
    actor->setInfo(Record(name, 3));
    go->GetComponent<ActorMesh>()->finishedBuildingAccessories = false;
    return actor;
  };
  manager_->MStart();  // starts the two refresh routines (no core loads here to start it)
  ActorBase* waiting = remote("Ada");
  ActorBase* building = remote("Bo");
  // As long as one body is listed as building, the queue of accessory refreshes is held back, even
  // for other avatars.
  AvatarManager::AddBuildNetworkedAvatar(building);
  AvatarManager::QueueAccessoryInfoUpdateWithAvatarObject(waiting->gameObject());
  // Queued twice on purpose: a duplicate entry must not upset the refresh checked below.
  AvatarManager::QueueAccessoryInfoUpdateWithAvatarObject(waiting->gameObject());
  t_.Frames(5);
  EXPECT_FALSE(waiting->Mesh()->finishedBuildingAccessories) << "a networked body is building";
  AvatarManager::RemoveBuildNetworkedAvatar(building);
  t_.Frames(5);
  EXPECT_TRUE(waiting->Mesh()->finishedBuildingAccessories);
  EXPECT_FALSE(building->Mesh()->finishedBuildingAccessories) << "never queued";
}

}  // namespace
