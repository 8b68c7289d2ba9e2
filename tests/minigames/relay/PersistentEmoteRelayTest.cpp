// The persistent emote of a toy machine between two players on the scripted relay server: back in
// a world room the client's avatar sends the pending cotton candy as a room chat emote, which the
// second player hears from the client's user; the second player's own cotton candy, relayed to
// the client, becomes the persistent emote of that player's avatar, which its overlay shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "actors/MoverRig.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "model/ActorInfo.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "minigames/relay/RelayMatch.h"
#include "world/RoomManager.h"

namespace {

using Fields = std::vector<std::string>;

class PersistentEmoteRelayTest : public RelayMatch<ActorTests::MoverRig> {
 protected:
  PersistentEmoteRelayTest()
      : RelayMatch(ScriptedRelayServer::Game::Checkers, false, TestSupport::NetHarness::Server::Live) {
    emotes_ = Engine::GameObject::Create("AvatarEmoteChartData")->AddComponent<AvatarEmoteChartData>();
    emotes_->SetInstance();
    auto candy = std::make_shared<AvatarEmoteDef>();
    candy->defID = "37896";
    candy->isPersistent = true;
    candy->duration = 60;
    emotes_->CacheDef(candy);
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    local_ = MakeLocal(true);
    local_->userInfo = UserInfo::Me::User();
  }
  ~PersistentEmoteRelayTest() override {
    UserInfo::Me::PendingPersistentEmoteDefId.clear();
    UserInfo::Me::PendingPersistentEmoteData.clear();
  }
  bool PeerHeard(const Fields& message) {
    return Until([&] {
      for (const Fields& f : peer_.received())
        if (f == message) return true;
      return false;
    });
  }

  AvatarEmoteChartData* emotes_ = nullptr;
  Avatar_Local* local_ = nullptr;
};

TEST_F(PersistentEmoteRelayTest, TheCottonCandyGoesToTheOtherPlayerAndComesBackOnTheirAvatar) {
  BothLogIn();
  net_.server().RoomJoined(5, "Velmora.Meadow");
  Avatar_Network* bob = MakeRemote(8, {3, 0, 3});

  // The machine left the cotton candy pending; the world room sends it half a second later.
  UserInfo::Me::PendingPersistentEmoteDefId = "37896";
  UserInfo::Me::PendingPersistentEmoteData = "34087297";
  RoomManager::StartPendingPersistentEmote(ELevelType::WORLD);
  ASSERT_TRUE(PeerHeard({"uc", "-1", "7", "37896|34087297", "2"}));
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteDefId.empty());

  // The other player's own cotton candy, as its client sends it to the room.
  peer_.SendRaw("<msg t='sys'><body action='pubMsg' r='5'><txt><![CDATA[37896|34087297%2]]></txt></body></msg>");
  ASSERT_TRUE(Until([&] { return bob->info()->persistentEmote != nullptr; }));
  EXPECT_EQ(bob->info()->persistentEmote->defID, "37896");
  EXPECT_EQ(bob->info()->persistentEmoteData, "34087297");
}

}  // namespace
