// The persistent emote a toy machine leaves pending: a world-type level makes the local avatar
// send it as a chat emote 0.5 s later and clears it; other levels leave it waiting. Another
// player's avatar takes the relayed emote into its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/MoverRig.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/LevelDef.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/ActorInfo.h"
#include "model/AvatarInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/ChatMessages.h"
#include "world/RoomManager.h"

namespace {

using namespace ActorTests;

// Adds a chart of two known emotes and a logged-in local avatar to the rig. The pending emote
// lives in static strings of UserInfo::Me, so tests set it there and read the outcome from the
// harness's chat list.
class PendingPersistentEmoteTest : public MoverRig {
 protected:
  PendingPersistentEmoteTest() {
    emotes_ = GameObject::Create("AvatarEmoteChartData")->AddComponent<AvatarEmoteChartData>();
    emotes_->SetInstance();
    // Only these two ids are known to the chart; the tests use 99999 as an id that it cannot find.
    for (const char* id : {"37896", "21810"}) {
      auto drink = std::make_shared<AvatarEmoteDef>();
      drink->defID = id;
      drink->isPersistent = true;
      drink->duration = 60;
      emotes_->CacheDef(drink);
    }
    UserInfo::Me::SetUser(UserInfo::Create("robin", UserNameStatus::Moderated, 1));
    local_ = MakeLocal(true);
    local_->userInfo = UserInfo::Me::User();
    // Drops whatever the setup may have sent, so that TakeChat reports the test's own messages.
    net_.real().messages.clear();
  }
  // The strings are static and would reach the next test. The level-kind test ends on a level that
  // leaves its emote waiting, so there is something to clear.
  ~PendingPersistentEmoteTest() override {
    UserInfo::Me::PendingPersistentEmoteDefId.clear();
    UserInfo::Me::PendingPersistentEmoteData.clear();
  }
  // Returns the texts without their rooms and empties the list, so each call covers the time since
  // the previous one.
  std::vector<std::string> TakeChat() {
    std::vector<std::string> out;
    for (const auto& [text, room] : net_.real().messages) out.push_back(text);
    net_.real().messages.clear();
    return out;
  }
  void Pending(const std::string& def, const std::string& data) {
    UserInfo::Me::PendingPersistentEmoteDefId = def;
    UserInfo::Me::PendingPersistentEmoteData = data;
  }

  AvatarEmoteChartData* emotes_ = nullptr;
  Avatar_Local* local_ = nullptr;
};

TEST_F(PendingPersistentEmoteTest, AWorldLevelSendsThePendingEmoteHalfASecondLaterAndClearsIt) {
  Pending("37896", "34087297");
  RoomManager::StartPendingPersistentEmote(ELevelType::WORLD);
  // 24 frames, then 12 more, make 0.4 s and 0.6 s. The send is due at frame 30, so both checks
  // stand six frames away from it and do not depend on the exact frame.
  net_.t().Frames(static_cast<int>(0.4f / kFrame));
  EXPECT_TRUE(TakeChat().empty());
  net_.t().Frames(static_cast<int>(0.2f / kFrame));
  // The id and the data are joined by "|", and the text sent ends in "%2".
  EXPECT_EQ(TakeChat(), (std::vector<std::string>{"37896|34087297%2"}));
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteDefId.empty());
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteData.empty());
}

TEST_F(PendingPersistentEmoteTest, OnlyWorldKindsOfLevelPlayIt) {
  struct Case {
    ELevelType type;
    bool sends;
  } cases[] = {{ELevelType::DEN, true},        {ELevelType::TUTORIAL, true}, {ELevelType::PARTY, true},
               {ELevelType::MINIGAME, false},  {ELevelType::LOBBY, false},   {ELevelType::FACTION, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Set again for each case, since a sending level clears the emote and the others leave it in
    // place.
    Pending("21810", "2");
    RoomManager::StartPendingPersistentEmote(c.type);
    // 36 frames go past the half-second delay, so an empty list means that nothing is sent, not
    // that the send is still to come.
    net_.t().Frames(static_cast<int>(0.6f / kFrame));
    EXPECT_EQ(TakeChat(), c.sends ? std::vector<std::string>{"21810|2%2"} : std::vector<std::string>{});
    EXPECT_EQ(UserInfo::Me::PendingPersistentEmoteDefId.empty(), c.sends);
  }
}

TEST_F(PendingPersistentEmoteTest, AnUnknownEmoteIsDroppedWithoutASend) {
  Pending("99999", "1");
  RoomManager::StartPendingPersistentEmote(ELevelType::WORLD);
  net_.t().Frames(static_cast<int>(0.6f / kFrame));
  EXPECT_TRUE(TakeChat().empty());
  // Here the id is cleared although nothing was sent, unlike on a lobby or minigame level, where
  // it stays for later.
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteDefId.empty());
}

TEST_F(PendingPersistentEmoteTest, AnotherPlayersRelayedEmoteBecomesTheirAvatarsPersistentEmote) {
  Avatar_Network* remote = MakeRemote(11, {0, 0, 0});
  // Posts the message straight to the message manager, without the network. The avatar reacts
  // inside the call, so the checks need no frames in between.
  auto relay = [](int32_t speaker, const std::string& text) {
    ChatMessage chat(std::make_shared<XtMessage::Fields>(XtMessage::Fields{"uc", "1", std::to_string(speaker), text, "2"}));
    CoreMessageManager::SendTaggedMessage(NetworkEventID::AvatarEmote, ChatEmoteMessage(chat));
  };
  relay(11, "37896|34087297");
  // Fatal on failure, because the next line dereferences the emote.
  ASSERT_NE(remote->info()->persistentEmote, nullptr);
  EXPECT_EQ(remote->info()->persistentEmote->defID, "37896");
  EXPECT_EQ(remote->info()->persistentEmoteData, "34087297");
  // 21810 is in the chart, so only the speaker's id can be the reason that the record stays as it
  // was.
  relay(12, "21810|3");
  EXPECT_EQ(remote->info()->persistentEmoteData, "34087297") << "another speaker's emote is not this avatar's";
  relay(11, "99999|1");
  EXPECT_EQ(remote->info()->persistentEmote->defID, "37896") << "an unknown emote changes nothing";
  // A text without "|" that takes the persistent emote away and leaves the pointer null.
  relay(11, "-2");
  EXPECT_EQ(remote->info()->persistentEmote, nullptr);
}

}  // namespace
