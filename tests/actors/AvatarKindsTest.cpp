// The bus listeners of the player avatars: each hears only the replies tagged with its owner's
// server id (the clothing inventory untagged), handles switches, flight and data as the avatar
// kinds share them, and stops hearing them once destroyed. The dino check of a level, and the
// local avatar made to show the pet selected for an expedition.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ActorMesh.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "content/cache/CacheManager.h"
#include "data/defs/AvatarDef.h"
#include "economy/ExpeditionManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "net/replies/NetworkEventID.h"
#include "support/TestRuntime.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/hud/UI_HUD.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;

// Counts the accessory passes the bus asks of a local avatar.
class AccessoryPassProbe : public Avatar_Local {
  KVRT_TYPE(AccessoryPassProbe, Avatar_Local, "Tests.AccessoryPassProbe")

 public:
  // Does not call the base method, so a pass only raises the count and needs no clothing or mesh
  // to work on.
  void UpdateAccessoriesFromInfo() override { ++accessoryPasses; }
  int accessoryPasses = 0;
};

// Named after the id under which SetUp registers it; Remote's avatars are created from this
// template.
GameObject* RemoteTemplate() {
  GameObject* go = GameObject::Create("22088");
  go->AddComponent<Avatar_Network>()->parentGroup = ActorParentGroup::Avatar;
  go->AddComponent<ActorMesh>();
  return go;
}

// Ties the record to its user but does not make it the current one, so a test can tell whether a
// switch reply did that.
std::shared_ptr<AvatarInfo> RecordOf(const std::shared_ptr<UserInfo>& user, int32_t invId, const std::string& name) {
  auto record = std::make_shared<AvatarInfo>(invId);
  record->setUserInfo(user);
  record->SetLocalizedName(name);
  return record;
}

// The tag is written into the message itself and is the owner's server id as text: user 12 is
// reached with "12".
void SendFlight(const std::string& tag, bool flying) {
  AvatarFlightMessage message;
  message.SfsUserId = tag;
  message.IsFlying = flying;
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarFlight, message);
}

// A refused switch can carry a record too, which lets a test show that the success flag, not the
// record, decides.
void SendSwitch(bool success, const std::string& tag, std::shared_ptr<AvatarInfo> record) {
  AvatarSwitchMessage message(success, tag, std::move(record));
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarSwitch, message);
}

class AvatarKindsTest : public ::testing::Test {
 protected:
  // Static state is emptied before anything new is made. The bus is started before the avatar
  // manager and before any avatar, because their listeners are kept on it.
  void SetUp() override {
    CoreMessageManager::FastPlayModeReset();
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    bus_ = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus_->InitInternal();
    bus_->Init();
    GameObject::Create("AvatarManager")->AddComponent<AvatarManager>()->InitInternal();
    AvatarManager::SetActorTemplate("22088", RemoteTemplate());
  }
  // The bus is shut down first and destroyed at once, not at the end of a frame, so it is gone
  // before the static tables are emptied and the next test makes its own.
  void TearDown() override {
    bus_->DeinitInternal();
    Engine::Object::DestroyImmediate(bus_->gameObject());
    CoreMessageManager::FastPlayModeReset();
    AvatarManager::ResetStatics();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // Takes the manager's own path for another player's avatar, so the listeners are set up as in a
  // room. The server id becomes the tag the avatar hears; every record made here has inventory id
  // 7.
  static ActorBase* Remote(const std::string& name, int32_t serverId) {
    auto user = UserInfo::Create(name, UserNameStatus::Unknown, serverId);
    return AvatarManager::CreateNetworked(RecordOf(user, 7, name), {}, Engine::Quaternion::identity());
  }
  TestRuntime t_;
  MessageManager* bus_ = nullptr;
};

TEST_F(AvatarKindsTest, RemoteAvatarsHearOnlyTheirOwnersRepliesUntilDestroyed) {
  ActorBase* zed = Remote("zed", 12);
  ActorBase* lou = Remote("lou", 13);
  ASSERT_NE(zed, nullptr);
  ASSERT_NE(lou, nullptr);
  // Both avatars are on the same bus, so lou staying on the ground shows that the tag picks the
  // listener.
  SendFlight("12", true);
  EXPECT_TRUE(zed->isFlying());
  EXPECT_FALSE(lou->isFlying());

  // A refused switch changes nothing; an accepted one makes the record the user's current one
  // and names the object after it.
  auto newLook = RecordOf(zed->userInfo, 8, "Zed the Fox");
  // Sends the same record and tag twice, with only the success flag changed, so the flag alone
  // explains the different outcome.
  SendSwitch(false, "12", newLook);
  EXPECT_NE(zed->userInfo->CurrentAvInfo, newLook);
  SendSwitch(true, "12", newLook);
  EXPECT_EQ(zed->userInfo->CurrentAvInfo, newLook);
  EXPECT_EQ(zed->userInfo->CurrentAvatar.get(), zed);
  EXPECT_EQ(zed->gameObject()->name(), "Zed the Fox");
  EXPECT_NE(lou->userInfo->CurrentAvInfo, newLook);

  // Destroyed immediately, so its listeners must already be gone when the next line sends to tag
  // "12". The send to "13" then shows that the bus still serves the remaining avatar.
  Engine::Object::DestroyImmediate(zed->gameObject());
  SendFlight("12", false);  // heard by nobody: no crash on the destroyed avatar
  SendFlight("13", true);
  EXPECT_TRUE(lou->isFlying());
}

TEST_F(AvatarKindsTest, AvatarDataRefreshesTheTreasureHuntCountForAnyRecord) {
  auto* hud = GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
  // The count is read from this object, so it has to be the HUD that the avatars reach through the
  // instance.
  ASSERT_EQ(UI_HUD::instance(), hud);
  ActorBase* zed = Remote("zed", 12);
  ASSERT_NE(zed, nullptr);
  // 7 is the inventory id of zed's own record and 99 is a different one. Both replies must count,
  // which makes 2.
  for (int32_t invId : {7, 99}) {
    AvatarDataMessage data;
    data.IssUserIdString = "12";
    data.AvInfo = RecordOf(zed->userInfo, invId, "Zed");
    CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarData, data);
  }
  // No avatar listens under "13", so this reply adds nothing and the count stays at 2.
  AvatarDataMessage elsewhere;
  elsewhere.IssUserIdString = "13";
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarData, elsewhere);
  EXPECT_EQ(hud->treasureHuntCountUpdates, 2) << "once per reply heard, whatever its record";
}

TEST_F(AvatarKindsTest, LocalAvatarListensUnderItsServerIdOnceTheUserRecordExists) {
  GameObject* go = GameObject::Create("(Avatar_Local) Me");
  auto* local = go->AddComponent<AccessoryPassProbe>();
  go->AddComponent<ActorMesh>();
  // userInfo is still null, so there is no server id to listen under. The start must cope with
  // that, and the switch sent next must not rename the object.
  local->MStart();  // no user record yet: no listeners
  SendSwitch(true, "30", RecordOf(UserInfo::Create("other", UserNameStatus::Unknown, 31), 3, "Elsewhere"));
  EXPECT_NE(go->name(), "Elsewhere");

  auto me = UserInfo::Create("me", UserNameStatus::Unknown, 30);
  UserInfo::Me::SetUser(me);
  // The user has to be set before the second start, since that is when the id 30 is cached and the
  // listeners are added under it.
  local->userInfo = me;
  local->MStart();
  EXPECT_EQ(local->cachedSfsUserId(), 30);
  EXPECT_EQ(Avatar_Local::instance(), local);
  // The clothing inventory reply is the local player's and carries no tag.
  ClothingInventoryMessage inventory(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"ii", "-1", "0"}));
  // Sent without a tag, unlike the switches below, so the probe's count rises whatever the server
  // id is.
  CoreMessageManager::SendMessage(NetworkEventID::OnClothingInventory, inventory);
  EXPECT_EQ(local->accessoryPasses, 1);
  auto mine = RecordOf(me, 4, "Mine");
  // The record belongs to this player but the tag is another's. Nothing may change, which shows
  // that the tag and not the record's owner decides.
  SendSwitch(true, "31", mine);
  EXPECT_NE(me->CurrentAvInfo, mine);
  SendSwitch(true, "30", mine);
  EXPECT_EQ(me->CurrentAvInfo, mine);
  EXPECT_EQ(go->name(), "Mine");

  // Called by hand, so the object still exists afterwards. The count staying at 1 therefore comes
  // from the removed listener, not from a missing object.
  local->MOnDestroy();
  CoreMessageManager::SendMessage(NetworkEventID::OnClothingInventory, inventory);
  EXPECT_EQ(local->accessoryPasses, 1);
}

TEST_F(AvatarKindsTest, TheLocalAvatarOfTheExpeditionTemplateShowsTheSelectedPet) {
  auto me = UserInfo::Create("me", UserNameStatus::Unknown, 30);
  UserInfo::Me::SetUser(me);
  me->CurrentAvInfo = RecordOf(me, 4, "Mine");
  // Both templates are built alike, so only the id can explain why one avatar shows the pet and
  // the other the player's current record.
  for (const char* id : {"22086", "48330"}) {
    GameObject* go = GameObject::Create(id);
    go->AddComponent<Avatar_Local>();
    go->AddComponent<ActorMesh>();
    AvatarManager::SetActorTemplate(id, go);
  }
  auto pet = std::make_shared<PetInfo>(9);
  ExpeditionManager::SelectedPet = pet;
  EXPECT_EQ(AvatarManager::CreateLocal({}, Engine::Quaternion::identity(), "48330")->info(), pet);
  EXPECT_EQ(AvatarManager::CreateLocal({}, Engine::Quaternion::identity(), "22086")->info(), me->CurrentAvInfo);
  // With no pet selected even the expedition template falls back to the current record. Clearing
  // the static also keeps the pet out of later tests.
  ExpeditionManager::SelectedPet = nullptr;
  EXPECT_EQ(AvatarManager::CreateLocal({}, Engine::Quaternion::identity(), "48330")->info(), me->CurrentAvInfo);
}

// The dino check on a level: a built local avatar that is no dino, standing or flying in the
// world, is sent to the fallback level after the check time; a dino, a level without the
// requirement, a frozen mover or an open avatar viewer keep it where it is.
TEST_F(AvatarKindsTest, DinoCheckSendsOnlyAPlayerWhoIsNoDinoOut) {
  CacheManager::ResetStatics();
  auto* cache = GameObject::Create("CacheManager")->AddComponent<CacheManager>();
  cache->InitInternal();
  cache->Init();
  struct Case {
    const char* name;
    bool dino, required;
    ActorMoverState state;
    bool viewerOn;
    std::vector<std::string> loads;
  };
  // Each later row changes a single condition of the first one, so a wrong result points at that
  // condition. An empty list means the player must stay.
  const Case cases[] = {
      {"no dino in the world", false, true, ActorMoverState::MoveInWorld, false, {"90700"}},
      {"no dino in flight", false, true, ActorMoverState::Flight, false, {"90700"}},
      {"a dino", true, true, ActorMoverState::MoveInWorld, false, {}},
      {"no requirement", false, false, ActorMoverState::MoveInWorld, false, {}},
      {"frozen", false, true, ActorMoverState::Frozen, false, {}},
      {"viewer open", false, true, ActorMoverState::MoveInWorld, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is static and grows over the cases; it is emptied so that each case compares only
    // its own loads.
    RoomManager::LevelLoads().clear();
    auto def = std::make_shared<AvatarDef>();
    def->defID = "101";
    def->bundleID = "wolf";
    def->isDino_ = c.dino;
    auto me = UserInfo::Create("me", UserNameStatus::Unknown, 30);
    UserInfo::Me::SetUser(me);
    me->CurrentAvInfo = RecordOf(me, 4, "Mine");
    me->CurrentAvInfo->def = def;
    GameObject* model = GameObject::Create("WolfModel");
    model->AddComponent<Engine::Animator>();
    // The key is the def's bundleID followed by the quality, "wolf" and "High", so the build below
    // finds its model in the cache and needs no download.
    cache->SetInstanceWithHash(CacheGroup::ActorMesh, "wolfHigh", model, false);

    GameObject* avatarObject = GameObject::Create("(Avatar_Local) Mine");
    auto* local = avatarObject->AddComponent<Avatar_Local>();
    local->SetQualities(AssetQualityLevel::High);
    ActorMesh* body = avatarObject->AddComponent<ActorMesh>();
    body->SetAvatarDef(def);
    Avatar_Local::SetInstance(local);
    local->Mover()->SetState(c.state);
    // The handle is kept so the test can later show that the build ended. Without that, a case
    // with no load could simply be one whose avatar was never ready.
    const Engine::Coroutine build = body->StartBuild(AssetQualityLevel::High, AssetQualityLevel::High);
    GameObject* viewerObject = GameObject::Create("UI_AvatarViewer");
    viewerObject->SetActive(false);  // the test decides whether it is the instance
    auto* viewer = viewerObject->AddComponent<UI_AvatarViewer>();
    // The viewer is on in every case; only being the instance makes it count, and that is what the
    // row decides.
    viewer->isOn = true;
    if (c.viewerOn) UI_AvatarViewer::SetInstance(viewer);

    auto* check = GameObject::Create("AvatarCheck")->AddComponent<AvatarCheck>();
    // The fields are set before MStart, which begins the check with them.
    check->_requireDino = c.required;
    check->failedCheckToLevel = "90700";
    check->_checkTimer = 1;
    check->MStart();
    // The check time is 1 s and 30 frames are half of it, so a frame is 1/60 s. The next 150
    // frames bring the total to 3 s, well past the check.
    t_.Frames(30);  // half the check time
    EXPECT_TRUE(RoomManager::LevelLoads().empty());
    t_.Frames(150);
    EXPECT_TRUE(build.IsFinished());
    EXPECT_EQ(RoomManager::LevelLoads(), c.loads);
    t_.Frames(120);  // a check that fired has ended: no second load
    EXPECT_EQ(RoomManager::LevelLoads(), c.loads);
    // The instance is cleared before its object is destroyed, so no static pointer to it remains.
    // The check and the avatar go at once as well, or they would still be running in the next
    // case.
    UI_AvatarViewer::SetInstance(nullptr);
    Engine::Object::DestroyImmediate(viewerObject);
    Engine::Object::DestroyImmediate(check->gameObject());
    Engine::Object::DestroyImmediate(avatarObject);
  }
  // TearDown does not touch these two, so the test empties them itself.
  RoomManager::LevelLoads().clear();
  CacheManager::ResetStatics();
}

}  // namespace
