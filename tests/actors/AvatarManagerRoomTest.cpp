// The room's side of the avatar manager: the build queue of networked bodies (two at a time, a
// destroyed or started entry frees its place), the room check of "ac", the player's avatar
// switch requests and the "as" replies of the player and of others.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Network.h"
#include "core/LoadingManager.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/avatar/AvatarCreateMessage.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "support/client/NetHarness.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;

// Gives each test a player with server id 42 in a level of type WORLD. The tests change that level
// in place and call the manager's handlers directly, without a message bus.
class AvatarManagerRoomTest : public ::testing::Test {
 protected:
  AvatarManagerRoomTest() : net_(true, 0.1) {
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    manager_ = GameObject::Create("AvatarManager")->AddComponent<AvatarManager>();
    manager_->InitInternal();
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me_);
    RoomManager::currentLevelDef = std::make_shared<LevelDef>();
    RoomManager::currentLevelDef->levelType = ELevelType::WORLD;
  }
  // The room, the level and the user are static and would outlive the test, so they are put back
  // to having no level, room -1 and no player.
  ~AvatarManagerRoomTest() override {
    RoomManager::currentLevelDef = nullptr;
    RealServerManager::RoomId = -1;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    AvatarManager::ResetStatics();
  }
  // The def id is what a level's list of admitted avatars is compared with; the inventory id is
  // what a switch request sends.
  std::shared_ptr<AvatarInfo> Avatar(const std::shared_ptr<UserInfo>& owner, int32_t invId, const std::string& defId) {
    auto record = std::make_shared<AvatarInfo>(invId);
    record->setUserInfo(owner);
    record->setDefID(defId);
    return record;
  }
  // Asks in the order given. Asking is more than a query: it also keeps a waiting actor's entry
  // fresh, so whom a test leaves out matters.
  static std::vector<bool> Allowed(const std::vector<ActorBase*>& actors) {
    std::vector<bool> out;
    for (ActorBase* a : actors) out.push_back(AvatarManager::AllowBuildNetworkedAvatar(a));
    return out;
  }

  TestSupport::NetHarness net_;
  AvatarManager* manager_ = nullptr;
  std::shared_ptr<UserInfo> me_;
};

TEST_F(AvatarManagerRoomTest, TwoBodiesBuildAtOnceAndAGoneOrStartedEntryFreesItsPlace) {
  std::vector<ActorBase*> actors;
  for (int i = 0; i < 7; ++i) {
    actors.push_back(GameObject::Create("a" + std::to_string(i))->AddComponent<Avatar_Network>());
    AvatarManager::AddBuildNetworkedAvatar(actors.back());
  }
  // a0 and a1 take the two places. a2 and then a0 are destroyed next, which leaves a1, a3, a4, a5
  // and a6; a3 moves up beside a1.
  EXPECT_EQ(Allowed(actors), (std::vector<bool>{true, true, false, false, false, false, false}));
  // The second waiting one is destroyed while queued: its place goes to the next.
  Engine::Object::DestroyImmediate(actors[2]->gameObject());
  actors.erase(actors.begin() + 2);
  Engine::Object::DestroyImmediate(actors[0]->gameObject());
  actors.erase(actors.begin());
  EXPECT_EQ(Allowed(actors), (std::vector<bool>{true, true, false, false, false}));
  // Both started building: the waiting ones keep their entries fresh, the started ones age out.
  std::vector<ActorBase*> waiting(actors.begin() + 2, actors.end());
  // Only a4, a5 and a6 keep asking. A frame is 0.1 s, so after 49 frames the entries of a1 and a3
  // are 4.9 s old and still hold both places.
  for (int frame = 0; frame < 49; ++frame) {
    net_.t().Frames(1);
    Allowed(waiting);
    manager_->MUpdate();
  }
  EXPECT_EQ(Allowed(waiting), (std::vector<bool>{false, false, false})) << "4.9 s after the start";
  // Two more frames make 5.1 s. The old entries are dropped in between, and a4 and a5 take the
  // places while a6 waits on.
  for (int frame = 0; frame < 2; ++frame) {
    net_.t().Frames(1);
    Allowed(waiting);
    manager_->MUpdate();
  }
  EXPECT_EQ(Allowed(waiting), (std::vector<bool>{true, true, false})) << "5.1 s after the start";
  // This is a1, whose entry has aged out. It is allowed although a4 and a5 fill both places, since
  // the limit applies only to queued actors.
  EXPECT_TRUE(AvatarManager::AllowBuildNetworkedAvatar(actors[0])) << "an actor without an entry may build";
}

TEST_F(AvatarManagerRoomTest, ACreateForAnotherRoomIsLoggedAndDropped) {
  // The template is registered, so the room check, 9 against 4, is what stops the avatar and not a
  // missing template.
  AvatarManager::SetActorTemplate("22088", GameObject::Create("22088"));
  RealServerManager::RoomId = 4;
  AvatarCreateMessage create;
  create.IssRoomID = 9;
  create.AvatarInfo = Avatar(UserInfo::Create("bob", UserNameStatus::Unknown, 7), 70, "101");
  manager_->OnAvatarCreate(create);
  EXPECT_EQ(net_.t().log().Count(
                "OnAvatarCreate: got avatar create for user in different room than me. roomID=9 currPrimaryRoomId=4"),
            1u);
  EXPECT_TRUE(AvatarManager::Avatars().empty());
  EXPECT_EQ(AvatarManager::GetBySfsUserId(7), nullptr);
}

TEST_F(AvatarManagerRoomTest, SwitchRequestsGoOutOnlyForAnAdmittedOtherAvatarOutsideMiniGames) {
  auto current = Avatar(me_, 10, "101");
  auto other = Avatar(me_, 11, "102");
  me_->CurrentAvInfo = current;
  struct Case {
    const char* name;
    std::shared_ptr<AvatarInfo> record;
    ELevelType level;
    std::vector<std::string> admitted;  // empty: every avatar
    std::vector<std::string> sent;      // "as" parameters, or none
  };
  // The record, the level type or the admitted list changes from row to row. In "not admitted" the
  // record has def 102 while the level lets in only 101.
  const Case cases[] = {
      {"another avatar", other, ELevelType::WORLD, {}, {"11"}},
      {"the current one", current, ELevelType::WORLD, {}, {}},
      {"not admitted", other, ELevelType::WORLD, {"101"}, {}},
      {"mini-game level", other, ELevelType::MINIGAME, {}, {}},
      {"no record", nullptr, ELevelType::WORLD, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomManager::currentLevelDef->levelType = c.level;
    // Having no list at all is what admits every avatar, so an empty entry in the table resets the
    // field instead of storing an empty list.
    if (c.admitted.empty()) RoomManager::currentLevelDef->allowedAvatars.reset();
    else RoomManager::currentLevelDef->allowedAvatars = c.admitted;
    net_.Sent().clear();
    AvatarManager::AvatarSwitch(c.record);
    // Stays empty when nothing was sent, which is what the refused rows expect; the one accepted
    // row sends inventory id 11.
    std::vector<std::string> sent;
    for (const SentRequest& r : net_.Sent()) {
      EXPECT_EQ(r.command, "as");
      sent = r.parameters;
    }
    EXPECT_EQ(sent, c.sent);
  }
}

TEST_F(AvatarManagerRoomTest, OnlyThePlayersOwnSuccessfulSwitchChangesTheAccount) {
  auto current = Avatar(me_, 10, "101");
  auto next = Avatar(me_, 11, "102");
  me_->CurrentAvInfo = current;
  auto bob = UserInfo::Create("bob", UserNameStatus::Unknown, 7);
  // A success, but tagged "7" while the player is 42, so the account must keep its record.
  AvatarSwitchMessage others(true, "7", Avatar(bob, 70, "103"));
  manager_->OnAvatarSwitch(others);
  EXPECT_EQ(me_->CurrentAvInfo, current);
  // Now the tag is right and the flag is false. Only the last message has both right, so only that
  // one may replace record 10 with 11.
  AvatarSwitchMessage failed(false, "42", next);
  manager_->OnAvatarSwitch(failed);
  EXPECT_EQ(me_->CurrentAvInfo, current);
  AvatarSwitchMessage mine(true, "42", next);
  manager_->OnAvatarSwitch(mine);
  EXPECT_EQ(me_->CurrentAvInfo, next);
}

}  // namespace
