// The log-in window on a live window manager and network manager (offline-only, so a log-in that
// goes out reaches the recording fake server as a connect): its views, the local refusals, the
// popup of every failed status, the maintenance re-check and the road after a success; and the
// typed name and password on loopback web and game servers.
#include "ui/account/UI_Window_Account_Login.h"

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalSettingsManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/WidgetKitInput.h"
#include "model/UserInfoMe.h"
#include "net/connection/AccountListManager.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/AvatarListMessage.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RenameRequiredMessage.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"
#include "ui/account/TutorialManager.h"
#include "ui/account/UI_Window_Account_Register.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/framework/UI_Reset.h"
#include "ui/framework/WindowTestHost.h"
#include "util/core/CoreSharedUtils.h"

namespace {

using namespace uitest;
using LoginWindow = UI_Window_Account_Login;

// Returns the new object so that callers can add a component to it or use it as the parent of the
// next one.
Engine::GameObject* LoginChild(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* c = Engine::GameObject::Create(name);
  c->transform()->SetParent(parent->transform(), false);
  return c;
}
Engine::UIButton* LoginButton(const std::string& name, Engine::GameObject* parent) {
  return LoginChild(name, parent)->AddComponent<Engine::UIButton>();
}

// The window's views as the sample template lays them out.
void MakeLoginTemplate(LoginWindow* w) {
  Engine::GameObject* root = w->gameObject();
  // The logged-in and logged-out groups hang below this one, so hiding it hides both. The loading
  // group, the first-play panel and the skip button are its siblings and switch independently of
  // it.
  Engine::GameObject* notLoading = LoginChild("groupNotLoading", root);
  w->groupNotLoading = notLoading;
  w->groupLoading = LoginChild("groupLoading", root);
  w->WaitLabel = LoginChild("WaitLabel", w->groupLoading.get())->AddComponent<Engine::UILabel>();
  w->groupLoggedIn = LoginChild("groupLoggedIn", notLoading);
  w->labelLoggedInAs = LoginChild("labelLoggedInAs", w->groupLoggedIn.get())->AddComponent<Engine::UILabel>();
  w->buttonPlay = LoginButton("btn_PlayNow", w->groupLoggedIn.get());
  w->labelPlay = LoginChild("Label", w->buttonPlay->gameObject())->AddComponent<Engine::UILabel>();
  w->groupLoggedOut = LoginChild("groupLoggedOut", notLoading);
  w->UserNameInput = LoginChild("UserName", w->groupLoggedOut.get())->AddComponent<Engine::UIInput>();
  w->PasswordInput = LoginChild("Password", w->groupLoggedOut.get())->AddComponent<Engine::UIInput>();
  w->buttonLogin = LoginButton("btn_LogIn", w->groupLoggedOut.get());
  LoginButton("btn_CloseLogin", w->groupLoggedOut.get());
  w->groupFirstPlay = LoginChild("groupFirstPlay", root);
  LoginButton("btn_FirstPlay_StartNew", w->groupFirstPlay.get());
  LoginButton("btn_FirstPlay_LogIn", w->groupFirstPlay.get());
  w->firstPlayBackBtn = LoginButton("btn_FirstPlayBack", w->groupFirstPlay.get())->gameObject();
  // No field of the window holds this button. The skip test finds it by its name, so the two must
  // stay the same.
  LoginButton("btn_Skip", root);
}

class LoginWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    // These are statics that outlive a fixture. They are cleared before the window and the
    // managers exist, so that accounts, renames or flags of an earlier test can't change what the
    // first opening shows.
    AccountListManager::ResetForTesting();
    LoginWindow::ResetForTests();
    TutorialManager::ResetForTests();
    UI_Window_AvatarCreate::ResetForTests();
    UI_Window_Account_Register::Renames().clear();
    UserInfo::Me::PendingFlags = 0;
    StartCore();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    // The views are put on the template, so each window opened from it later has them in place.
    MakeLoginTemplate(AddTemplate<LoginWindow>("UI_Window_Account_Login"));
    AddTemplate("UI_Popup_MaintenanceMode");
    settings_ = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings_->InitInternal();
    // Set before the network manager is created. It sends log-ins to `fake_`, whose `connects`
    // count is how the tests see whether anything went out.
    settings_->offlineOnly = true;
    // The maintenance test sets the chart's version to 3.0 against this one to force a mismatch.
    settings_->version = "2.5";
    fake_ = Engine::GameObject::Create("FakeServerManager")->AddComponent<TestSupport::RecordingFakeServer>();
    fake_->InitInternal();
    network_ = Engine::GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
    network_->InitInternal();
    network_->Init();
    globals_ = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    // Each text carries its own id, so a comparison with "text 32957" shows which entry a popup or
    // label looked up.
    for (const char* id : {"32957", "32961", "32963", "32967", "32958", "39651", "2671", "50781", "50780"}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = std::string("text ") + id;
      texts_->CacheDef(def);
    }
    // The callback points at this fixture, so TearDown has to take it off again before the fixture
    // is destroyed. It does so with a callback built from the same object and method.
    CoreMessageManager::AddListener(EventID::OnLogin, MessageCallback<Message>(this, &LoginWindowTest::OnLogin));
  }
  void TearDown() override {
    CoreMessageManager::RemoveListener(EventID::OnLogin, MessageCallback<Message>(this, &LoginWindowTest::OnLogin));
    network_->MOnDestroy();
    // The managers go in the reverse of the order in which SetUp created them, the network manager
    // before the fake server and the settings.
    for (ManagerBase* m : {static_cast<ManagerBase*>(network_), static_cast<ManagerBase*>(fake_),
                           static_cast<ManagerBase*>(settings_)}) {
      m->DeinitInternal();
      Engine::Object::DestroyImmediate(m->gameObject());
    }
    NetworkManager::ResetStaticsForTesting();
    AccountListManager::ResetForTesting();
    LoginWindow::ResetForTests();
    UserInfo::Me::PendingFlags = 0;
  }
  void OnLogin(Message&) { ++loginAnswers_; }

  // Puts one chart value in place. Tests call it before the step that reads the value; `text`
  // matters only for entries read as a string, such as the wanted version.
  void Global(const std::string& id, int32_t value, const std::string& text = "") {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    def->stringValue = text;
    globals_->CacheDef(def);
  }
  void SaveAccount(const std::string& name, const std::string& token) {
    AccountListManager::AddAccountToList(name, 0, "", token);
  }
  LoginWindow* OpenLogin() {
    LoginWindow* w = Open<LoginWindow>("UI_Window_Account_Login");
    t.Frames(2);
    return w;
  }
  // The "(none)" makes a missing popup fail as a readable text mismatch instead of following a
  // null pointer.
  std::string PopupText() { return Shown() ? Shown()->_message->text : std::string("(none)"); }
  void CloseShown() {
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_NE(Shown(), nullptr);
    Shown()->_buttons[0]->Click();
    t.Frames(4);
  }
  // Posts the log-in answer straight onto the event bus, so a test can pick any status without a
  // server that produces it. The frames let the window react and a popup open.
  void PostStatus(LoginStatus status) {
    CoreMessageManager::SendMessageOld(EventID::OnLogin, {"status", status});
    t.Frames(2);
  }
  // Types into the form and presses its log-in button.
  void LogInWith(LoginWindow* w, const std::string& name, const std::string& password) {
    w->UserNameInput->SetValue(name);
    w->PasswordInput->SetValue(password);
    t.Frames(1);
    w->buttonLogin->Click();
    t.Frames(2);
  }

  // Plain pointers to components that belong to their game objects. TearDown destroys the three
  // managers' objects itself, so these pointers are dead after it.
  GlobalSettingsManager* settings_ = nullptr;
  TestSupport::RecordingFakeServer* fake_ = nullptr;
  NetworkManager* network_ = nullptr;
  GlobalChartData* globals_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  // Counts every OnLogin event, whatever its status. The game-server test waits on it to learn
  // that an answer has come, then checks which one it was.
  int loginAnswers_ = 0;
};

TEST_F(LoginWindowTest, TheFirstOpeningWithoutAccountsShowsTheFirstPlayPanelALaterOneTheForm) {
  LoginWindow* w = OpenLogin();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(LoginWindow::instance(), w);
  EXPECT_TRUE(w->groupFirstPlay->activeSelf());
  EXPECT_FALSE(w->groupNotLoading->activeSelf());
  EXPECT_FALSE(w->firstPlayBackBtn->activeSelf()) << "no saved account: no way back";

  // Switching the same window object off and on again stands for closing and reopening it. While
  // it is off, instance() gives null.
  w->gameObject()->SetActive(false);
  EXPECT_EQ(LoginWindow::instance(), nullptr);
  w->groupFirstPlay->SetActive(false);
  w->gameObject()->SetActive(true);
  t.Frames(1);
  EXPECT_FALSE(w->groupLoggedIn->activeSelf());
  EXPECT_TRUE(w->groupLoggedOut->activeSelf());
  EXPECT_FALSE(NetworkManager::AutoLogin);
}

TEST_F(LoginWindowTest, ShortPasswordsAreRefusedWithNothingSent) {
  Global("3159", 2);  // the chart's minimum does not lower the fixed floor of 4
  struct Case {
    const char* password;
    bool sent;
  };
  // Both refused passwords satisfy the chart's 2, so they would go out if that value counted.
  // "abc" is one short of the floor and "abcd" exactly meets it, which pins the boundary from both
  // sides.
  for (const Case& c : {Case{"ab", false}, Case{"abc", false}, Case{"abcd", true}}) {
    SCOPED_TRACE(c.password);
    // The fake server lives through all three rounds, so its count must start again for each.
    fake_->connects = 0;
    LoginWindow* w = OpenLogin();
    // Leaves the first-play panel for the form with the name and password fields, which LogInWith
    // fills.
    w->BtnClicked_FirstPlay_LogIn();
    LogInWith(w, "tester", c.password);
    EXPECT_EQ(fake_->connects, c.sent ? 1 : 0);
    if (c.sent) {
      EXPECT_EQ(NetworkManager::UserName, "tester");
      EXPECT_EQ(Shown(), nullptr);
      EXPECT_TRUE(w->groupLoading->activeSelf());
      EXPECT_EQ(w->WaitLabel->text, "text 2671");
    } else {
      EXPECT_EQ(PopupText(), "text 32957");
      CloseShown();
      EXPECT_FALSE(w->groupLoading->activeSelf()) << "closing the popup ends the wait";
      EXPECT_TRUE(w->groupLoggedOut->activeSelf());
    }
  }
}

TEST_F(LoginWindowTest, EachFailedStatusHasItsPopupAndLeavesTheFormUsable) {
  struct Case {
    LoginStatus status;
    const char* popup;  // nullptr: none
  };
  // -77 matches none of the named statuses tried here and gets the same text as Error_Unknown, so
  // an unexpected value still tells the player something.
  const Case cases[] = {
      {LoginStatus::Error_UserInterrupted2FA, nullptr},
      {LoginStatus::Error_RenameRequired, nullptr},
      {LoginStatus::Error_CredentialsInvalid, "text 32957"},
      {LoginStatus::Error_Connection, "text 32958"},
      {LoginStatus::Error_Banned, "text 39651"},
      {LoginStatus::Error_ServerNotFound, "text 32967"},
      {LoginStatus::Error_Unknown, "text 32961"},
      {static_cast<LoginStatus>(-77), "text 32961"},
  };
  LoginWindow* w = OpenLogin();
  w->BtnClicked_FirstPlay_LogIn();
  // One window goes through the whole table. The log-in at the top of each round thus also proves
  // that the status before it left the form working.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    fake_->connects = 0;
    LogInWith(w, "tester", "secret");
    // The answer below is only meaningful if a log-in is under way, so the test stops here when
    // none went out.
    ASSERT_EQ(fake_->connects, 1);
    PostStatus(c.status);
    EXPECT_FALSE(w->groupLoading->activeSelf());
    EXPECT_TRUE(w->groupNotLoading->activeSelf());
    if (c.popup) {
      EXPECT_EQ(PopupText(), c.popup);
      CloseShown();
    } else {
      EXPECT_EQ(Shown(), nullptr);
    }
    EXPECT_TRUE(w->groupLoggedOut->activeSelf());
    EXPECT_TRUE(w->IsOpen());
  }
}

TEST_F(LoginWindowTest, WithinTheMaintenanceTimerNothingIsSentButTheTokenRuleApplies) {
  // The timer's length in seconds. A maintenance answer 120 seconds old falls within it and blocks
  // the log-in; one 301 seconds old is just past it and lets the log-in through.
  Global("20352", 300);
  SaveAccount("tester", "tok");
  LoginWindow* w = OpenLogin();
  ASSERT_TRUE(w->groupLoggedIn->activeSelf());
  NetworkManager::UserName = "tester";
  // Asks for the log-in data to be forgotten. The check on GetCanAccountSaveToken below shows that
  // this takes effect even though the blocked attempt never reaches the server.
  w->SetClearLoginInfo(true);
  network_->LastMaintenanceMode = DateTime::Now().AddSeconds(-120);
  w->BtnClicked_PlayNow();
  t.Frames(2);
  EXPECT_EQ(fake_->connects, 0);
  EXPECT_EQ(PopupText(), "text 32967");
  EXPECT_FALSE(AccountListManager::GetCanAccountSaveToken("tester"));
  CloseShown();

  // Only the age of the last maintenance answer changes between the two presses, so the timer
  // alone decides the different outcome.
  network_->LastMaintenanceMode = DateTime::Now().AddSeconds(-301);
  w->BtnClicked_PlayNow();
  t.Frames(2);
  EXPECT_EQ(fake_->connects, 1) << "the remembered token goes out once the timer has run";
  EXPECT_EQ(NetworkManager::UserName, "tester");
}

TEST_F(LoginWindowTest, ASecondMaintenanceAnswerStartsNoSecondRecheck) {
  Global("17379", 0, "3.0");  // the chart wants another version: the re-check resets the game
  // The reset that follows the version mismatch needs a dialog to act on. It is destroyed at the
  // end, since instance() would otherwise hand it to a later test.
  Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>();
  LoginWindow* w = OpenLogin();
  // This popup holds the re-check back: as long as it is open, no version is compared. That leaves
  // room to send the second maintenance answer while the first re-check is still waiting.
  Open("UI_Popup_MaintenanceMode");
  w->ShowError(LoginStatus::Error_ServerMaintenance);
  t.Frames(3);
  EXPECT_TRUE(LoginWindow::IsCheckingVersion());
  // Closes the popup of the first answer, not the maintenance popup, which stays open until
  // CloseWindow below.
  CloseShown();
  w->ShowError(LoginStatus::Error_ServerMaintenance);
  t.Frames(3);
  EXPECT_EQ(t.log().Count("doesn't match global chart version"), 0u) << "waits for the maintenance popup";
  KVRTWindowManager::CloseWindow("UI_Popup_MaintenanceMode", false, true);
  t.Frames(4);
  // Two answers came in but the mismatch is logged once. A second re-check waiting beside the
  // first would have logged it again.
  EXPECT_EQ(t.log().Count("Client version 2.5 doesn't match global chart version 3.0"), 1u) << t.log().Dump();
  if (UI_Reset* dialog = UI_Reset::instance()) Engine::Object::DestroyImmediate(dialog->gameObject());
}

TEST_F(LoginWindowTest, TheRememberedAccountLogsInWithItsTokenAndASuccessLeadsOn) {
  SaveAccount("tester", "tok");
  LoginWindow* w = OpenLogin();
  EXPECT_TRUE(w->groupLoggedIn->activeSelf());
  EXPECT_EQ(w->labelLoggedInAs->text, "tester");
  // The saved token stands in for the password, so Play can log in with nothing typed.
  EXPECT_FALSE(w->requirePassword());
  w->buttonPlay->Click();
  t.Frames(2);
  EXPECT_EQ(fake_->connects, 1);
  EXPECT_EQ(NetworkManager::UserName, "tester");
  PostStatus(LoginStatus::Success);
  t.Frames(4);
  const LoginWindow* after = LoginWindow::instance();  // a closed window is destroyed
  EXPECT_FALSE(after && after->IsOpen());
  int loadingScreens = 0;
  // Kept in a variable so that the same callback can be handed to RemoveListener. It holds a
  // reference to the local counter and so must be off the bus before the test returns.
  const MessageCallback<Message> count([&loadingScreens](Message&) { ++loadingScreens; });
  CoreMessageManager::AddListener("OnLoadingUIOpen", count);
  t.Frames(2);
  EXPECT_EQ(loadingScreens, 0) << "the avatar list comes first";
  AvatarListMessage list;
  // Marks the list as the player's own, the one that the road after a log-in waits for.
  list.IsMine = true;
  CoreMessageManager::SendMessage(NetworkEventID::OnAvatarList, list);
  t.Frames(2);
  // No local player: every user variable reads -1, so the tutorial's flag bit counts as set and
  // the world loads behind the progress screen.
  EXPECT_EQ(TutorialManager::Loads(), 0);
  EXPECT_EQ(loadingScreens, 1);
  CoreMessageManager::RemoveListener("OnLoadingUIOpen", count);
}

TEST_F(LoginWindowTest, AnExpiredTokenSendsThePlayerToTheFormWithoutTheToken) {
  SaveAccount("tester", "tok");
  LoginWindow* w = OpenLogin();
  w->buttonPlay->Click();
  t.Frames(2);
  // Names the account the refused token belongs to; the check at the end looks for the cleared
  // token under this name.
  NetworkManager::UserName = "tester";
  PostStatus(LoginStatus::Error_TokenExpired);
  EXPECT_EQ(PopupText(), "text 32963");
  CloseShown();
  EXPECT_TRUE(w->groupLoggedOut->activeSelf());
  EXPECT_FALSE(w->groupLoggedIn->activeSelf());
  EXPECT_EQ(w->PasswordInput->value(), "");
  // The account itself stays in the list and only its token is emptied, so the player still has
  // the name and needs just the password.
  ASSERT_NE(AccountListManager::GetAccountByUsername("tester"), nullptr);
  EXPECT_EQ(AccountListManager::GetAccountByUsername("tester")->Token, "");
}

TEST_F(LoginWindowTest, StartingANewAccountStopsAtTheGuestLimit) {
  // The limit is reached when the saved guests equal it: with one guest a new account may start,
  // with two it may not.
  Global("81738", 2);
  SaveAccount("guest-1", "a");
  LoginWindow* w = OpenLogin();
  w->BtnClicked_CreateAccount();
  t.Frames(2);
  EXPECT_EQ(UI_Window_AvatarCreate::CreateAccountModes(), 1) << "one guest, limit 2";
  SaveAccount("guest-2", "b");
  w = OpenLogin();
  w->BtnClicked_CreateAccount();
  t.Frames(2);
  EXPECT_NE(Shown(), nullptr);
  // Still 1 from the first press. The second one raised a popup and did not get as far as the
  // avatar window.
  EXPECT_EQ(UI_Window_AvatarCreate::CreateAccountModes(), 1);
  EXPECT_TRUE(w->IsOpen());
}

TEST_F(LoginWindowTest, ARenameDemandOpensTheRegistrationInRenameMode) {
  LoginWindow* w = OpenLogin();
  w->BtnClicked_FirstPlay_LogIn();
  // The name in the form is the one to be renamed. The message brings only the token, and the
  // registration receives both as "oldname rt-9".
  w->UserNameInput->SetValue("oldname");
  RenameRequiredMessage rename("rt-9");
  CoreMessageManager::SendMessage(rename);
  t.Frames(2);
  EXPECT_EQ(PopupText(), "text 50781");
  CloseShown();
  EXPECT_EQ(UI_Window_Account_Register::Renames(), (std::vector<std::string>{"oldname rt-9"}));
}

TEST_F(LoginWindowTest, TheSkipButtonLogsInOnTheFakeServer) {
  LoginWindow* w = OpenLogin();
  // Searched by name over all buttons of the window, because the window has no field for this one.
  for (Engine::UIButton* b : w->gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    if (b->gameObject()->name() == "btn_Skip") b->Click();
  t.Frames(2);
  EXPECT_EQ(fake_->connects, 1);
  EXPECT_TRUE(w->groupLoading->activeSelf());
}

// The typed name and password on a live connection manager: the web log-in on a loopback
// authenticator and session-data server, then the world log-in on a scripted game server.
TEST_F(LoginWindowTest, TheTypedPasswordLogsInOnTheGameServerAndTheRoadGoesOn) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    FaultHttpServer::Reply authentication;
    const char* popup;  // nullptr: the log-in succeeds
  };
  // The refusal is a 401 whose error code leads to the same text as Error_CredentialsInvalid. The
  // accepted reply carries two different tokens, so the checks below can tell which one is used
  // where.
  const Case cases[] = {
      {"refused", FaultHttpServer::Reply::Status(401, R"({"error_code":101})"), "text 32957"},
      {"accepted", FaultHttpServer::Reply::Ok(R"({"auth_token":"AUTH-5","refresh_token":"REFRESH-5"})"), nullptr},
  };
  // Sends log-ins down the road of the real server. `fake_` stays in place, and its count must
  // remain zero.
  settings_->offlineOnly = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultHttpServer web;
    ScriptedGameServer game;
    auto* real = Engine::GameObject::Create("RealServerManager")->AddComponent<RealServerManager>();
    real->InitInternal();
    real->Init();
    // Stops the manager however the round ends: at its last line, at `continue` or at a failed
    // ASSERT. Being declared after the two servers, it is destroyed before them, so the manager
    // never outlives its peers.
    struct StopReal {
      RealServerManager* manager;
      ~StopReal() {
        manager->DeinitInternal();
        Engine::Object::DestroyImmediate(manager->gameObject());
      }
    } stopReal{real};
    KVRTServerEnvironment environment;
    environment.authenticatorURL = web.Url("/auth/");
    environment.playerSessionDataURL = web.Url("/psd/");
    // Deliberately not a usable host. The game server's address has to come from the session-data
    // reply below, while the port is taken from here.
    environment.sfsURL = "unused.host";
    environment.sfsPort = game.port();
    network_->SetConfig(environment);
    // The replies are scripted in the order of the requests: first the authenticator's, then the
    // session data that names the game server.
    web.Script(c.authentication);
    web.Script(FaultHttpServer::Reply::Ok(R"({"game_server":"127.0.0.1","language":"en"})"));
    game.Answer("<msg t='sys'><body action='rndK'", "<msg t='sys'><body action='rndK' r='-1'><k>key5</k></body></msg>\0"s);
    // Wraps the fake server's own log-in answer in the envelope of the wire. The zero byte added
    // below ends the message, as it does in the key reply.
    const std::string answer = R"({"t":"xt","b":{"o":)" + FakeServerManager::LoginAnswer("tester", 7, 400'000'000, -1) + "}}";
    game.Answer("<msg t='sys'><body action='login' r='0'><login z='qxlLogin'>", answer + '\0');

    LoginWindow* w = OpenLogin();
    w->BtnClicked_FirstPlay_LogIn();
    // The round before has already counted an answer; without this the wait below would end at
    // once.
    loginAnswers_ = 0;
    LogInWith(w, "tester", "secret-pw");
    ASSERT_TRUE(RunFramesUntil(t, [&] {
      // This manager is not updated by the frames alone, so its events are delivered by hand in
      // each one.
      real->MUpdate();
      return loginAnswers_ > 0;
    })) << t.log().Dump();
    t.Frames(4);
    EXPECT_EQ(fake_->connects, 0) << "the form's road never takes the offline server";
    const auto requests = web.Requests();
    // Guards the index 0 used in the next checks.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/auth/authenticate");
    EXPECT_NE(requests[0].body.find(R"("userName":"tester","password":"secret-pw")"), std::string::npos)
        << requests[0].body;
    const std::vector<std::string> frames = game.Frames();
    if (c.popup) {
      EXPECT_EQ(PopupText(), c.popup);
      EXPECT_TRUE(frames.empty()) << "no world log-in after a refusal";
      EXPECT_FALSE(NetworkManager::IsLoggedIn());
      CloseShown();
      EXPECT_TRUE(w->IsOpen());
      EXPECT_TRUE(w->groupLoggedOut->activeSelf());
      continue;
    }
    EXPECT_EQ(Shown(), nullptr) << PopupText();
    EXPECT_TRUE(NetworkManager::IsRealServerMode());
    EXPECT_TRUE(NetworkManager::IsLoggedIn());
    ASSERT_EQ(frames.size(), 2u) << "the key request, then one log-in";
    // rfind with position 0 can match only at the start, so this asks whether the frame begins
    // with the text. The part after "tester%" is left open.
    EXPECT_EQ(frames[1].rfind("<msg t='sys'><body action='login' r='0'><login z='qxlLogin'><nick><![CDATA[tester%", 0), 0u)
        << frames[1];
    // The password field of the world log-in carries the web log-in's auth token.
    EXPECT_NE(frames[1].find("<pword><![CDATA[AUTH-5]]></pword>"), std::string::npos) << frames[1];
    EXPECT_EQ(frames[1].find("secret-pw"), std::string::npos) << "the typed password stays with the web log-in";
    const LoginWindow* after = LoginWindow::instance();
    EXPECT_FALSE(after && after->IsOpen());
    ASSERT_NE(AccountListManager::GetAccountByUsername("tester"), nullptr) << "a successful log-in is remembered";
    // What is saved for the next start is the refresh token. AUTH-5 served this one log-in and is
    // not kept.
    EXPECT_EQ(AccountListManager::GetAccountByUsername("tester")->Token, "REFRESH-5");

    int loadingScreens = 0;
    const MessageCallback<Message> count([&loadingScreens](Message&) { ++loadingScreens; });
    CoreMessageManager::AddListener("OnLoadingUIOpen", count);
    AvatarListMessage list;
    list.IsMine = true;
    CoreMessageManager::SendMessage(NetworkEventID::OnAvatarList, list);
    t.Frames(2);
    EXPECT_EQ(loadingScreens, 1) << "the avatar list leads on to the world";
    CoreMessageManager::RemoveListener("OnLoadingUIOpen", count);
  }
}

}  // namespace
