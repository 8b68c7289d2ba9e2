// The ways into a room besides LoadLevel as the server receives them: den, epic den, hideout,
// previous room, random room, treasure hunts and parties, each behind the run lobby's leave and
// under the join watchdog; the teleport to the current level; a refused mini-game join.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/PartyChartData.h"
#include "data/defs/LevelDef.h"
#include "data/features/SocialEventDefs.h"
#include "engine/GameObject.h"
#include "minigames/framework/LobbyManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/minigame/LobbyMessages.h"
#include "net/requests/DenJoinRequestedMessage.h"
#include "support/client/NetHarness.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;
using Strings = std::vector<std::string>;

// Drives the static RoomManager entry points and reads back the requests they send. Den joins are
// also recorded from the message bus, because the room name announced there can differ from the
// request's parameter.
class RoomManagerWaysTest : public ::testing::Test {
 protected:
  RoomManagerWaysTest() : net_(true, 0.1) {
    // The room state is static and would carry over from an earlier test, so it is cleared before
    // the manager is created and again in the destructor.
    RoomManager::ResetStatics();
    loading_ = GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    loading_->Init();
    GCR::instance();
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
    rooms_->Init();
    CoreMessageManager::AddListener<DenJoinRequestedMessage>(
        NetworkEventID::OnDenJoinRequest, [this](DenJoinRequestedMessage& m) { denJoins_.push_back(m.DenRoomName); });
  }
  ~RoomManagerWaysTest() override {
    // The lobby info is static as well. Left set, it would make the next test's joins wait for a
    // lobby leave instead of going out at once.
    LobbyManager::MyLobbyInfo.reset();
    // Managers are taken down in the reverse order of their creation.
    rooms_->DeinitInternal();
    loading_->DeinitInternal();
    RoomManager::ResetStatics();
  }
  // "<command> <parameters...>" of the requests sent so far, then forgotten.
  Strings Take() {
    // Command dj with parameters denkit, 1, 0, -1 becomes "dj denkit 1 0 -1". Clearing the record
    // means each call reports just what was sent since the previous call, so an empty result
    // proves that nothing went out in between.
    Strings out;
    for (const SentRequest& r : net_.Sent()) {
      std::string line = r.command;
      for (const std::string& p : r.parameters) line += " " + p;
      out.push_back(line);
    }
    net_.Sent().clear();
    return out;
  }
  // Puts the leave reply straight on the message bus, so a test decides when the leave is answered
  // and whether it succeeded.
  static void LobbyLeft(bool success) {
    LobbyLeaveMessage left;
    left.Success = success;
    CoreMessageManager::SendMessage(NetworkEventID::OnLobbyLeave, left);
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  RoomManager* rooms_ = nullptr;
  Strings denJoins_;
};

// The id "kit" becomes the room "denkit" in the request for a den. For an epic den the request
// carries the bare id, and the announced room is "epicDenkit". The other ways announce no den join
// at all.
TEST_F(RoomManagerWaysTest, EachJoinGoesOutWithItsWatchdog) {
  struct Case {
    const char* name;
    void (*join)();
    Strings sent;
    Strings denJoins;
  };
  const Case cases[] = {
      {"den", [] { RoomManager::LoadDenLevel("kit", true); }, {"dj denkit 1 0 -1"}, {"denkit"}},
      {"den by portal", [] { RoomManager::LoadDenLevelViaPortal("kit", false); }, {"dj denkit 0 0 -1"}, {"denkit"}},
      {"epic den", [] { RoomManager::LoadEpicDenLevel("kit"); }, {"dhj kit"}, {"epicDenkit"}},
      {"hideout", [] { RoomManager::LoadHideoutLevel(); }, {"hj"}, {}},
      {"previous room", [] { RoomManager::LoadPreviousLevel(); }, {"rjp"}, {}},
      {"random room", [] { RoomManager::LoadRandomTopLevel(); }, {"rjtl"}, {}},
      {"treasure hunts", [] { RoomManager::LoadTreasureHunts(); }, {"mj 20979 0 0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The watchdog is stopped first, so finding it running afterwards can be credited to this
    // case's join and not to the one before.
    rooms_->StopTimeoutForServerResponseOnLevelLoad();
    denJoins_.clear();
    c.join();
    EXPECT_EQ(Take(), c.sent);
    EXPECT_EQ(denJoins_, c.denJoins);
    EXPECT_TRUE(rooms_->WatchdogRunning());
  }
}

// While lobby info is set, a join first sends "ll" and is held back until the leave is answered.
TEST_F(RoomManagerWaysTest, InARunLobbyTheJoinWaitsForAConfirmedLeave) {
  LobbyManager::MyLobbyInfo = std::make_shared<LobbyInfo>();
  RoomManager::LoadDenLevel("kit", true);
  EXPECT_EQ(Take(), Strings{"ll"});
  LobbyLeft(false);
  EXPECT_EQ(net_.t().log().Count("Failed OnLobbyLeave"), 1u);
  EXPECT_TRUE(Take().empty()) << "no join after a failed leave";
  // A failed leave keeps the lobby info. The second half relies on that: without it the next join
  // would skip the leave and go out directly.
  ASSERT_NE(LobbyManager::MyLobbyInfo, nullptr);

  RoomManager::LoadDenLevel("kit", true);
  EXPECT_EQ(Take(), Strings{"ll"});
  LobbyLeft(true);
  EXPECT_EQ(Take(), Strings{"dj denkit 1 0 -1"});
  EXPECT_EQ(LobbyManager::MyLobbyInfo, nullptr);
  // A repeated success must find no join still pending, otherwise the den would be requested
  // twice.
  LobbyLeft(true);
  EXPECT_TRUE(Take().empty()) << "one join per leave";
}

// The join is held until the loading UI reports that it is open. The charts are filled by hand
// with party 700, which names its level 600 through levelRef.
TEST_F(RoomManagerWaysTest, APartyJoinGoesOutOnceTheScreenIsUp) {
  auto* levels = GameObject::Create("LevelChartData")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto level = std::make_shared<LevelDef>();
  level->defID = "600";
  level->levelType = ELevelType::PARTY;
  levels->CacheDef(level);
  auto* parties = GameObject::Create("PartyChartData")->AddComponent<PartyChartData>();
  parties->SetInstance();
  auto party = std::make_shared<PartyDef>();
  party->defID = "700";
  party->levelRef = "600";
  parties->CacheDef(party);
  // The flag is appended only when set: false sends "sj 700" and true sends "sj 700 1".
  struct Case {
    bool ignore;
    Strings sent;
  } cases[] = {{false, {"sj 700"}}, {true, {"sj 700 1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ignore);
    RoomManager::LoadPartyLevel("700", c.ignore);
    EXPECT_TRUE(Take().empty()) << "the loading screen is not up yet";
    // The message is sent twice on purpose; the single expected request shows that the first one
    // uses up the pending join.
    CoreMessageManager::SendMessage("OnLoadingUIOpened");
    CoreMessageManager::SendMessage("OnLoadingUIOpened");
    EXPECT_EQ(Take(), c.sent);
  }
  // Party 701 was never cached, so even an opened loading screen leads to no request.
  RoomManager::LoadPartyLevel("701", false);
  CoreMessageManager::SendMessage("OnLoadingUIOpened");
  EXPECT_TRUE(Take().empty()) << "no party def";
}

// The third argument turns on the comparison with the current level. With it, a teleport to 1446
// from 1446 records no load; without it the same level is loaded again and the teleport is
// recorded.
TEST_F(RoomManagerWaysTest, ATeleportToTheCurrentLevelWithTheCheckDoesNothing) {
  RoomManager::currentLevelID = "1446";
  RoomManager::TeleportToLevel("1446", false, true);
  EXPECT_TRUE(RoomManager::LevelLoads().empty());
  RoomManager::TeleportToLevel("1446", true, false);
  EXPECT_EQ(RoomManager::LevelLoads(), Strings{"1446"});
  EXPECT_EQ(RoomManager::Teleports(), Strings{"1446 1"});
}

// The reply is sent as alternating keys and values. A successful one leaves the watchdog running,
// and a refusal stops it.
TEST_F(RoomManagerWaysTest, ARefusedMiniGameJoinStopsTheWatchdog) {
  RoomManager::LoadRandomTopLevel();
  ASSERT_TRUE(rooms_->WatchdogRunning());
  CoreMessageManager::SendMessageOld(NetworkEventID::OnMinigameJoin, {"success", true, "message", std::string()});
  EXPECT_TRUE(rooms_->WatchdogRunning());
  CoreMessageManager::SendMessageOld(NetworkEventID::OnMinigameJoin,
                                     {"success", false, "message", std::string("The game is full")});
  EXPECT_FALSE(rooms_->WatchdogRunning());
}

}  // namespace
