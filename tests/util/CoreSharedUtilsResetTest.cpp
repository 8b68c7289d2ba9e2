/*
 * Drives the internet check, the background tester, the reset dialog, the popups and the quit
 * handling of CoreSharedUtils on a simulated runtime with a real loopback HTTP server. The fixture
 * points the check at three local paths whose status codes a test can set, and it records the
 * requests that arrive. Settings and app callbacks are supplied through CoreSharedUtils::Env(),
 * which is emptied again after each test. Simulated frames are mixed with short real sleeps,
 * because the server answers on its own threads; for the same reason a mutex guards the status
 * table and the request list.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <iostream>
#include <thread>

#include "core/ErrorCode.h"
#include "shared/Reset.h"
#include "core/SplashError.h"
#include "core/routines/GCR.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "core/messaging/MessageManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "support/LoopbackHttpServer.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"
#include "ui/framework/UI_Reset.h"
#include "util/core/CoreSharedUtils.h"

namespace {

class CoreSharedUtilsInternetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* path : {"/a", "/b", "/c"}) {
      // path is captured by value; it points to a string literal, so it stays valid for as long as
      // the handler exists.
      server_.Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        requested_.push_back(path);
        const int status = status_[path];
        // Nothing is registered at /missing, so following the redirect ends in a 404. That second
        // request does not show up in requested_, which holds just the three paths.
        if (status == 302) res.set_redirect("/missing");
        else res.status = status;
        res.set_content("x", "text/plain");
      });
    }
    server_.Start();
    CoreSharedUtils::SetInternetCheckAddresses({server_.Url("/a"), server_.Url("/b"), server_.Url("/c")});
    // The settings are read again on each call, so a test can change or remove settings_ while a
    // routine runs. The lambda captures this, which is why TearDown has to empty Env.
    CoreSharedUtils::Env().globalSettings = [this] { return settings_; };
  }
  void TearDown() override {
    if (HasFailure()) std::cerr << rt_.log().Dump() << "\n";
    // The tester stops first, so that it cannot run on after its settings and addresses are gone.
    CoreSharedUtils::StopGlobalInternetConnectionTester();
    CoreSharedUtils::Env() = {};
    CoreSharedUtils::SetInternetCheckAddresses({});
  }
  // Changes the three codes under one lock, so a handler cannot see a half-changed set.
  void Answer(int a, int b, int c) {
    std::lock_guard lock(mutex_);
    status_["/a"] = a;
    status_["/b"] = b;
    status_["/c"] = c;
  }
  // Returns a copy, so callers can compare it without holding the lock.
  std::vector<std::string> Requested() {
    std::lock_guard lock(mutex_);
    return requested_;
  }
  // Frames with a little real time for the loopback server.
  void Frames(int n) {
    // A simulated frame takes almost no real time; without the sleep a whole wait could pass
    // before the server thread gets to answer.
    for (int i = 0; i < n; ++i) {
      rt_.Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // Runs the check as a coroutine and waits up to 5000 frames. An empty result means that no
  // answer came, which is different from an answer of false. The counter catches a callback that
  // is called twice.
  std::optional<bool> Check() {
    std::optional<bool> answer;
    int calls = 0;
    TestSupport::RoutineHost::Create()->StartCoroutine(CoreSharedUtils::InternetConnected([&](bool ok) {
      answer = ok;
      ++calls;
    }));
    for (int i = 0; i < 5000 && !answer; ++i) Frames(1);
    EXPECT_LE(calls, 1);
    return answer;
  }
  // Until a test calls this no dialog exists, and a reset just logs that the instance is NULL.
  UI_Reset* Dialog() { return Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>(); }

  TestRuntime rt_;
  TestSupport::LoopbackHttpServer server_;
  std::mutex mutex_;
  std::map<std::string, int> status_;
  std::vector<std::string> requested_;
  // Present by default; emptying it plays the state in which no settings manager exists yet.
  std::optional<CoreSharedUtils::NetworkSettings> settings_ = CoreSharedUtils::NetworkSettings{};
};

// The server would answer 200 on each path, so false together with an empty request list shows
// that the setting alone decided.
TEST_F(CoreSharedUtilsInternetTest, AirplaneModeAnswersFalseWithoutRequest) {
  settings_->airplaneMode = true;
  Answer(200, 200, 200);
  EXPECT_EQ(Check(), false);
  EXPECT_TRUE(Requested().empty());
  EXPECT_TRUE(rt_.log().Contains("NetworkReachability.NotReachable"));
}

// The first 200 ends the search, so the first row asks /a alone. Success means exactly 200: the
// 204 in the last row counts as a failure and the next address is tried.
TEST_F(CoreSharedUtilsInternetTest, TriesTheAddressesInOrderUntilOneAnswers200) {
  struct Case {
    int a, b, c;
    bool want;
    std::vector<std::string> requests;
  } cases[] = {
      {200, 200, 200, true, {"/a"}},
      {500, 404, 200, true, {"/a", "/b", "/c"}},
      {302, 204, 500, false, {"/a", "/b", "/c"}},  // a redirect to a missing page, a non-200 success
  };
  for (const auto& c : cases) {
    {
      // The inner scope releases the lock before Answer takes the same mutex; std::mutex is not
      // recursive, so holding it would deadlock.
      std::lock_guard lock(mutex_);
      requested_.clear();
    }
    Answer(c.a, c.b, c.c);
    EXPECT_EQ(Check(), c.want);
    EXPECT_EQ(Requested(), c.requests);
  }
}

TEST_F(CoreSharedUtilsInternetTest, TesterResetsAfterThreeFailedTriesAndCanStartAgain) {
  Answer(500, 500, 500);
  UI_Reset* dialog = Dialog();
  CoreSharedUtils::StartGlobalInternetConnectionTester();
  CoreSharedUtils::StartGlobalInternetConnectionTester();  // one tester only
  // The frame limit keeps a tester that never resets from hanging the run; the assertion after the
  // loop then fails instead.
  for (int i = 0; i < 20000 && !dialog->resetError(); ++i) Frames(1);
  ASSERT_TRUE(dialog->resetError().has_value());
  EXPECT_EQ(*dialog->resetError(), SplashError::NO_INTERNET);
  EXPECT_EQ(dialog->resetErrorCode()->Code(), 8);
  // One message and nine requests also show that the second start above added no second tester.
  EXPECT_EQ(rt_.log().Count("Failed background internet check, resetting core"), 1u);
  EXPECT_TRUE(rt_.log().Contains("Reset: NO_INTERNET"));
  EXPECT_EQ(Requested().size(), 9u);  // three tries of three addresses
  // The dialog stops the global routines for a missing connection; a new start runs a tester.
  EXPECT_FALSE(CoreSharedUtils::GlobalInternetConnectionTesterRunning());
  CoreSharedUtils::StartGlobalInternetConnectionTester();
  EXPECT_TRUE(CoreSharedUtils::GlobalInternetConnectionTesterRunning());
}

TEST_F(CoreSharedUtilsInternetTest, ASecondTrySuccessEndsTheCycleWithoutReset) {
  UI_Reset* dialog = Dialog();
  Answer(500, 500, 500);
  TestSupport::RoutineHost::Create()->StartCoroutine(CoreSharedUtils::InternetConnectionTesterRoutine());
  // Three requests mean that each address has been asked once, so the better answers below can
  // reach just the second try.
  for (int i = 0; i < 3000 && Requested().size() < 3; ++i) Frames(1);  // first try over
  Answer(200, 200, 200);
  Frames(60 * 5);  // the rest of the cycle and into the 15 s rest
  // The fourth request is the second try, which succeeds at /a at once. Another entry would mean
  // that the tester did not rest after its success.
  EXPECT_EQ(Requested(), (std::vector<std::string>{"/a", "/b", "/c", "/a"}));
  EXPECT_FALSE(dialog->resetError().has_value());
}

TEST_F(CoreSharedUtilsInternetTest, OfflineModesEndTheTester) {
  Answer(500, 500, 500);
  settings_.reset();  // no global settings manager yet: the tester waits
  const Engine::Coroutine c = TestSupport::RoutineHost::Create()->StartCoroutine(CoreSharedUtils::InternetConnectionTesterRoutine());
  Frames(10);
  EXPECT_TRUE(c.IsRunning());
  // The third setting alone is on, and it is enough to end the waiting routine before it sends a
  // request.
  settings_ = CoreSharedUtils::NetworkSettings{false, false, true};
  Frames(2);
  EXPECT_TRUE(c.IsFinished());
  EXPECT_TRUE(Requested().empty());
}

TEST_F(CoreSharedUtilsInternetTest, ResetEntry) {
  // With no dialog in the scene the reset is still logged, and the missing instance is reported
  // without a crash.
  CoreSharedUtils::CoreReset(SplashError::TIMEOUT);
  EXPECT_TRUE(rt_.log().Contains("Reset: TIMEOUT"));
  EXPECT_TRUE(rt_.log().Contains("UI_Reset instance is NULL"));

  int rescheduled = 0;
  CoreSharedUtils::Env().clearAndScheduleAllLocalNotifications = [&] { ++rescheduled; };
  UI_Reset* dialog = Dialog();
  // Closing the popup reschedules the local notifications once and then resets with no splash
  // error, passing the reason in the error code.
  CoreSharedUtils::OnDisconnectPopupClosed("btn_whatever");
  EXPECT_EQ(rescheduled, 1);
  ASSERT_TRUE(dialog->resetError().has_value());
  EXPECT_EQ(*dialog->resetError(), SplashError::NONE);
  EXPECT_EQ(dialog->resetErrorCode()->Code(), 7);
  EXPECT_TRUE(rt_.log().Contains("Reset. splash error: NONE. error code: Code: 7 Disconnect popup closed reset (instead of login screen)."));

  // The dialog's button restarts once; a restart while a Reset exists does nothing.
  dialog->BtnClicked_Button();
  CoreSharedUtils::CoreReset();
  EXPECT_EQ(Engine::FindObjectsOfType<Reset>(true).size(), 1u);
  EXPECT_EQ(rt_.log().Count("Beginning Reset"), 1u);
  // A Reset added by hand finds the first one and destroys itself. Destruction waits for the end
  // of the frame, so a frame has to pass before the count is 1 again.
  Engine::GameObject::Create("extra")->AddComponent<Reset>();
  EXPECT_TRUE(rt_.log().Contains("Reset instance already created. Destroyed"));
  rt_.Frames(1);
  EXPECT_EQ(Engine::FindObjectsOfType<Reset>(true).size(), 1u);
}

TEST_F(CoreSharedUtilsInternetTest, PopupsUpdateAddressAndQuit) {
  std::string shownMessage, shownTitle;
  std::function<void(const std::string&)> closeCallback;
  CoreSharedUtils::Env().localizedString = [](const std::string& id) { return "text" + id; };
  // The window manager's part: it listens on the bus.
  CoreMessageManager::FastPlayModeReset();
  auto* bus = Engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
  bus->InitInternal();
  bus->Init();
  // The popup request travels over the bus by message name; this listener keeps its texts and its
  // close callback for the checks below.
  CoreMessageManager::AddListener<PopupAndCallbackMessage>("PopupAndResetCore", [&](PopupAndCallbackMessage& m) {
    shownMessage = m.message;
    shownTitle = m.title;
    closeCallback = m.callback;
  });
  UI_Reset* dialog = Dialog();
  CoreSharedUtils::PopupErrorAndResetCoreWithLocDefIDs("1", "2");
  bus->DeinitInternal();
  CoreMessageManager::FastPlayModeReset();
  EXPECT_EQ(shownMessage, "text1");
  EXPECT_EQ(shownTitle, "text2");
  ASSERT_TRUE(closeCallback);
  // closeCallback is a copy, so it still works after the bus and its listeners are gone. Calling
  // it leads to the same reset code as a closed disconnect popup.
  closeCallback("btn_ok");
  EXPECT_EQ(dialog->resetErrorCode()->Code(), 7);

  std::string asked;
  CoreSharedUtils::Env().urlDefProd = [&](const std::string& id) {
    asked = id;
    return "https://store.example/app";
  };
  EXPECT_EQ(CoreSharedUtils::GetAppUpdateURL(), "https://store.example/app");
  EXPECT_EQ(asked, "19647");  // Android

  bool popupOpen = true;
  std::function<void(const std::string&)> answer;
  // std::exchange reports an open popup once and then none, so the first quit request uses itself
  // up on closing it and the second goes on to the question.
  CoreSharedUtils::Env().closeCurrentPopup = [&] { return std::exchange(popupOpen, false); };
  // With a scene core the user is asked first; without one, as at the end of the next test, the
  // quit happens directly.
  CoreSharedUtils::Env().sceneCoreExists = [] { return true; };
  CoreSharedUtils::Env().queuePopupYesNo = [&](const std::string&, const std::string&, auto cb, const std::string&,
                                               const std::string&) { answer = cb; };
  CoreSharedUtils::OnAndroidQuit();  // closes the popup only
  EXPECT_FALSE(answer);
  CoreSharedUtils::OnAndroidQuit();
  ASSERT_TRUE(answer);
  // The button name decides: "btn_no" must leave the app running, "btn_yes" quits it.
  answer("btn_no");
  EXPECT_FALSE(rt_.rt().HasQuit());
  answer("btn_yes");
  EXPECT_TRUE(rt_.rt().HasQuit());
}

// The device's quit request reaches the quit handler through the bus message "OnAndroidQuit",
// on every bus of the run, and at once when no bus exists.
TEST_F(CoreSharedUtilsInternetTest, DeviceQuitRequestsReachTheQuitHandler) {
  CoreMessageManager::FastPlayModeReset();
  // Connected once, before a bus exists; the link has to hold for both buses created in the loop.
  CoreSharedUtils::ConnectQuitRequest();
  int messages = 0;
  bool popupOpen = true;
  CoreSharedUtils::Env().closeCurrentPopup = [&] { return std::exchange(popupOpen, false); };
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto* bus = Engine::GameObject::Create("MessageManager")->AddComponent<MessageManager>();
    bus->InitInternal();
    bus->Init();
    CoreMessageManager::AddListener(CoreEventID::OnAndroidQuit, [&](Message&) { ++messages; });
    // Opened again for each run, so that the request is spent on the popup and does not quit.
    popupOpen = true;
    Engine::Application::RequestQuit();  // closes the popup
    EXPECT_FALSE(popupOpen);
    // One message per run: were the first bus's listener still active, the second run would bring
    // the count to 3 and not 2.
    EXPECT_EQ(messages, run + 1);
    bus->DeinitInternal();
    // Destroyed at once and not at the end of the frame, so the next run's bus does not meet the
    // old one.
    Engine::Object::DestroyImmediate(bus->gameObject());
  }
  EXPECT_FALSE(rt_.rt().HasQuit());
  // No bus, no popup and no scene core: it quits.
  Engine::Application::RequestQuit();
  EXPECT_TRUE(rt_.rt().HasQuit());
  CoreMessageManager::FastPlayModeReset();
}

}  // namespace
