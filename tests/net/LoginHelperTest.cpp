// What follows a log-in: the automatic log-in with a saved token, the expired token cleared in
// both stores, the reset behind the progress screen, the avatar list that ends or goes on with
// the flow, the tutorial, and the first room (world, den, named room, level) with its fallback.
#include "net/connection/LoginHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreLocalSaveManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/LevelChartData.h"
#include "engine/GameObject.h"
#include "model/UserInfoMe.h"
#include "net/LoginStatus.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/replies/AvatarListMessage.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/room/RoomJoinFailedMessage.h"
#include "net/requests/RoomXtHandler.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/client/NetHarness.h"
#include "ui/account/TutorialManager.h"
#include "ui/account/UI_Window_Account_Login.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "world/RoomManager.h"

namespace {

using Strings = std::vector<std::string>;

// Starts each test with empty records of windows, level loads, den loads and tutorials. The tests
// read these records to see where the log-in flow led, since most of what it touches is static.
class LoginHelperTest : public ::testing::Test {
 protected:
  LoginHelperTest() {
    AccountListManager::ResetForTesting();
    RoomXtHandler::Init();
    UI_Window_Account_Login::Opened().clear();
    TutorialManager::ResetForTests();
    UserInfo::Me::HasSentAnalyticsThisSession = false;
    UserInfo::Me::PendingFlags = 0;
    RoomManager::LevelLoads().clear();
    RoomManager::DenLoads().clear();
    auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
    levels->SetInstance();
    auto level = std::make_shared<LevelDef>();
    // The only level in the chart. A remembered room "a.b" finds it by its name "a/b", while "c.d"
    // finds nothing and leads to the fallback.
    level->defID = "900";
    level->defName = "a/b";
    level->levelType = ELevelType::WORLD;
    levels->CacheDef(level);
    // The shard becomes the suffix of a joined level room: "a.b" is requested as "a.b#4".
    UserInfo::Me::Shard = 4;
  }
  ~LoginHelperTest() override {
    NetworkManager::AutoLoginRoomName.clear();
    NetworkManager::AutoLoginBuddyName.clear();
    NetworkManager::AutoLogin = true;
    // LoginHelper's handlers are static functions that stay on the bus until their event arrives.
    // A test that ends earlier would leave them to react to the next test's messages.
    CoreMessageManager::RemoveListener<IMessage>(NetworkEventID::OnJoinRoomFailed, &LoginHelper::OnJoinRoomFailed);
    CoreMessageManager::RemoveListener<AvatarListMessage>(NetworkEventID::OnAvatarList, &LoginHelper::OnAvatarList);
    CoreMessageManager::RemoveListener<Message>(EventID::OnLogin, &LoginHelper::OnLoginResponse);
    RoomXtHandler::ClearPendingJoin();
    RoomManager::LevelLoads().clear();
    RoomManager::DenLoads().clear();
    AccountListManager::ResetForTesting();
    UserInfo::Me::Shard = 0;
  }
  // Returns the parameters of the sent requests with this command, in the order they were sent; an
  // empty result means that none went out.
  std::vector<Strings> Requests(const std::string& command) {
    std::vector<Strings> out;
    for (const SentRequest& r : net_.Sent())
      if (r.command == command) out.push_back(r.parameters);
    return out;
  }
  // What LoginHelper::LoginWithToken registers, then the log-in's answer.
  void PostLogin(LoginStatus status) {
    // The bus applies the removals queued during a delivery at its next send.
    CoreMessageManager::SendMessage("LoginHelperTest.Flush");
    // Registered after the flush, so that a removal still queued from an earlier answer is not
    // applied to this new registration.
    CoreMessageManager::AddListener<Message>(EventID::OnLogin, &LoginHelper::OnLoginResponse);
    CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", status});
  }
  // The handlers run inside the send, which is why the tests can check the outcome without letting
  // a frame pass.
  static void PostAvatarList(bool mine) {
    AvatarListMessage list;
    list.IsMine = mine;
    CoreMessageManager::SendMessage(NetworkEventID::OnAvatarList, list);
  }

  TestSupport::NetHarness net_;
};

TEST_F(LoginHelperTest, TheRememberedRoomDecidesTheFirstRoom) {
  // No room loads level 1446. "denalice#2" loses the "den" and everything from '#', which leaves
  // alice's den; "denbob" has no '#', so the cut is logged but the den still loads. "a.b" is found
  // as a level and joined on the own shard, while "x#3" already names its shard and is joined as
  // it stands. "c.d" matches no level and loads 1470. With a buddy to follow, nothing is loaded or
  // joined and the room name is kept.
  struct Case {
    const char* room;
    const char* buddy;
    Strings levels, dens;
    std::vector<Strings> joins;
    const char* logged;
  } cases[] = {
      {"", "", {"1446"}, {}, {}, nullptr},
      {"denalice#2", "", {}, {"alice 1"}, {}, nullptr},
      {"denbob", "", {}, {"bob 1"}, {}, "# is index: -1. This is not valid in removing from string: bob"},
      {"a.b", "", {}, {}, {{"a.b#4", "0"}}, nullptr},
      {"x#3", "", {}, {}, {{"x#3", "1"}}, nullptr},
      {"c.d", "", {"1470"}, {}, {}, "No level def named c/d for the room to rejoin"},
      {"x#3", "ann", {}, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " / " + c.buddy);
    // The load records, the pending join and the sent requests add up across calls, so each row
    // clears them to see only its own.
    RoomManager::LevelLoads().clear();
    RoomManager::DenLoads().clear();
    RoomXtHandler::ClearPendingJoin();
    net_.Sent().clear();
    NetworkManager::AutoLoginRoomName = c.room;
    NetworkManager::AutoLoginBuddyName = c.buddy;
    LoginHelper::Complete();
    EXPECT_EQ(RoomManager::LevelLoads(), c.levels);
    EXPECT_EQ(RoomManager::DenLoads(), c.dens);
    EXPECT_EQ(Requests("rj"), c.joins);
    EXPECT_EQ(NetworkManager::AutoLoginRoomName, *c.buddy ? c.room : "") << "taken unless a buddy is followed";
    if (c.logged) {
      EXPECT_EQ(net_.t().log().Count(c.logged), 1u);
    }
    EXPECT_EQ(Requests("asi").size(), 1u) << "the analytics ids go in every case";
    // A row that joins a room leaves the failure handler registered, as no answer comes here. The
    // analytics flag is cleared as well, because the ids go out once per session and each row
    // expects them.
    CoreMessageManager::RemoveListener<IMessage>(NetworkEventID::OnJoinRoomFailed, &LoginHelper::OnJoinRoomFailed);
    UserInfo::Me::HasSentAnalyticsThisSession = false;
  }
}

// The first failure loads 1470, the same level as for an unknown room name, and uses up the
// handler; the second finds nobody listening.
TEST_F(LoginHelperTest, AFailedJoinOfTheRememberedRoomLoadsTheMainMenuOnce) {
  NetworkManager::AutoLoginRoomName = "x#3";
  LoginHelper::Complete();
  RoomJoinFailedMessage failed;
  CoreMessageManager::SendMessage(NetworkEventID::OnJoinRoomFailed, failed);
  CoreMessageManager::SendMessage(NetworkEventID::OnJoinRoomFailed, failed);
  EXPECT_EQ(RoomManager::LevelLoads(), (Strings{"1470"}));
}

TEST_F(LoginHelperTest, TheAvatarListOfAnotherPlayerFirstEndsTheFlow) {
  PostLogin(LoginStatus::Success);
  // The order is the point: the first list ends the wait whoever it belongs to, so the player's
  // own list after it starts neither the tutorial nor a room.
  PostAvatarList(false);
  PostAvatarList(true);
  EXPECT_EQ(TutorialManager::Loads(), 0);
  EXPECT_TRUE(RoomManager::LevelLoads().empty());
  EXPECT_TRUE(Requests("rj").empty());
}

TEST_F(LoginHelperTest, TheOwnAvatarListLoadsTheTutorialOrTheWorld) {
  PostLogin(LoginStatus::Success);
  PostAvatarList(true);
  EXPECT_EQ(TutorialManager::Loads(), 1) << "a player who has not done the tutorial";
  EXPECT_TRUE(RoomManager::LevelLoads().empty());

  // PendingFlags is a bit mask and the enum gives the bit's position, hence the shift.
  UserInfo::Me::PendingFlags = 1u << static_cast<uint32_t>(AccountPendingFlag::TutorialCompleted);
  // The first round used up both one-shot handlers, so the log-in has to be posted again before a
  // second list has an effect.
  PostLogin(LoginStatus::Success);
  PostAvatarList(true);
  // Still the one load of the first round: with the tutorial done, the flow goes to the default
  // level 1446, as no room is remembered.
  EXPECT_EQ(TutorialManager::Loads(), 1);
  EXPECT_EQ(RoomManager::LevelLoads(), (Strings{"1446"}));
  UserInfo::Me::PendingFlags = 0;
}

TEST_F(LoginHelperTest, FailuresOpenTheLogInWindowOrResetBehindTheProgressScreen) {
  PostLogin(LoginStatus::Error_Banned);
  EXPECT_EQ(UI_Window_Account_Login::Opened(), (Strings{"error " + std::to_string(static_cast<int>(LoginStatus::Error_Banned))}));
  // Sent directly and not through PostLogin, which would register the handler again; the unchanged
  // count shows that the handler had removed itself.
  CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", LoginStatus::Error_Banned});
  EXPECT_EQ(UI_Window_Account_Login::Opened().size(), 1u) << "one-shot";

  // From here a progress screen is shown, and the three statuses below lead to a reset. The window
  // count, still 1 after the loop, shows that none of them opened the log-in window.
  UI_ProgressScreen* screen = Engine::GameObject::Instantiate(*UI_ProgressScreen::BuildTemplate(3, 3));
  net_.t().Frames(1);
  screen->Show();
  struct Case {
    LoginStatus status;
    const char* resetLine;
  } cases[] = {
      {LoginStatus::Error_ServerMaintenance, "Reset: SERVER_MAINTENANCE"},
      {LoginStatus::Error_TokenExpired, "Reset: TOKEN_EXPIRED"},
      {LoginStatus::Error_Connection, "Reset: TOKEN_EXPIRED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    // Two rows expect the same TOKEN_EXPIRED line, so the count is taken relative to the one
    // before: the last row moves it from 1 to 2. The line with the status number differs per row
    // and can be compared with 1.
    const size_t before = net_.t().log().Count(c.resetLine);
    PostLogin(c.status);
    EXPECT_EQ(net_.t().log().Count("Resetting with status=" + std::to_string(static_cast<int>(c.status))), 1u);
    EXPECT_EQ(net_.t().log().Count(c.resetLine), before + 1);
  }
  EXPECT_EQ(UI_Window_Account_Login::Opened().size(), 1u);
  // The test created the screen itself and removes it at once, without waiting for another frame.
  Engine::Object::DestroyImmediate(screen->gameObject());
}

TEST_F(LoginHelperTest, ASuccessSavesTheAccountAndAFastPassPlayerGetsTheCreateWindow) {
  // The account is saved under this static name, so it has to be set before the log-in's answer is
  // posted.
  NetworkManager::UserName = "ann";
  UserInfo::Me::PendingFlags = 1u << static_cast<uint32_t>(AccountPendingFlag::NeedsFastPass);
  PostLogin(LoginStatus::Success);
  // The answer was handled within PostLogin, so the static flags can be cleared before the checks.
  UserInfo::Me::PendingFlags = 0;
  EXPECT_EQ(UI_Window_Account_Login::Opened(), (Strings{"create"}));
  ASSERT_NE(AccountListManager::GetAccountByUsername("ann"), nullptr);
}

TEST_F(LoginHelperTest, AnExpiredTokenOfTheAutomaticLogInIsClearedInBothStores) {
  FaultHttpServer server;
  // The server answers the log-in with 401 and error code 100, which must reach the flow as
  // Error_TokenExpired.
  server.Script(FaultHttpServer::Reply::Status(401, R"({"error_code":100})"));
  KVRTServerEnvironment environment;
  environment.authenticatorURL = server.Url("/auth/");
  environment.playerSessionDataURL = server.Url("/psd/");
  environment.webAPIURL = server.Url("/api/");
  net_.network().SetConfig(environment);
  NetworkManager::SetAndSaveLoginInfo("ann", "tok");
  // The token now lies in two places, in the account list through the call above and under
  // "savedToken" in the local save. Clearing just one would leave the expired token to be found
  // again.
  CoreLocalSaveManager::instance().SetString("savedToken", "tok", false);
  ASSERT_EQ(AccountListManager::GetAccountByUsername("ann")->Token, "tok");

  LoginHelper::LoginWithToken("ann", "tok");
  // Already off when the call returns, before an answer has come. The fixture's destructor turns
  // it on again for the next test.
  EXPECT_FALSE(NetworkManager::AutoLogin);
  // The answer comes over a real local connection and takes an unknown number of frames, so the
  // test runs frames until the window opens.
  ASSERT_TRUE(RunFramesUntil(net_.t(), [] { return !UI_Window_Account_Login::Opened().empty(); }));
  EXPECT_EQ(UI_Window_Account_Login::Opened(),
            (Strings{"error " + std::to_string(static_cast<int>(LoginStatus::Error_TokenExpired))}));
  EXPECT_EQ(NetworkManager::GetSavedToken(), "");
  // The account itself stays in the list; only its token is emptied.
  ASSERT_NE(AccountListManager::GetAccountByUsername("ann"), nullptr);
  EXPECT_EQ(AccountListManager::GetAccountByUsername("ann")->Token, "");
}

}  // namespace
