// The loading manager on a loaded main core with a live bus: its flags with and without an
// instance, the level change through "Loading" (messages, scenes, windows, avatar, save), the
// progress-screen messages and the loading time-out.
#include "core/LoadingManager.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "actors/Avatar_Local.h"
#include "core/CoreLocalSaveManager.h"
#include "core/ErrorCode.h"
#include "core/IProgressScreen.h"
#include "shared/Reset.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/ChartSession.h"
#include "data/charts/GlobalChartData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "ui/framework/UI_Reset.h"
#include "ui/framework/UI_Window.h"
#include "world/RoomManager.h"

namespace {

using namespace coretest;

constexpr const char* kHeardIds[] = {"OnLoadingUIOpen", "OnLoadingUIOpened", "OnLoadingStart", "OnLoadingFinish",
                                     "OnLoadingUIClose", "OnLoadingUIClosed", "OnLoadingTimeout"};

// A main core with a bus and a loading manager; bus messages and scene loads go to Events().
class LoadingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scene : {"Loading", "Forest", "a", "b"})
      Engine::SceneManager::RegisterScene(scene, [](Engine::Scene&) {});
    Engine::SceneManager::sceneLoaded().Add(
        [](Engine::Scene& s, Engine::LoadSceneMode) { Record("scene " + s.name()); });
    Engine::GameObject* dialog = Engine::GameObject::Create("UI_Reset");
    dialog->AddComponent<UI_Reset>();
    Engine::SceneManager::DontDestroyOnLoad(dialog);
    MakeCore<Core>([](Core& c) {
      c.messageManager = MakeTemplate<MessageManager>("tplMessage");
      c.loadingManager = MakeTemplate<LoadingManager>("tplLoading");
    });
    for (const char* id : kHeardIds)
      CoreMessageManager::AddListener(id, [](Message& m) { Record("bus " + m.EventId()); });
    t_.Frames(2);
    Events().clear();
  }

  LoadingManager* manager() { return LoadingManager::instance(); }
  void RunLevelChange(std::vector<std::string> additives, int frames = 10) {
    manager()->StartCoroutine(manager()->LoadLevel("Forest", std::move(additives)));
    t_.Frames(frames);
  }

  FreshStatics fresh_;
  TestRuntime t_;
};

TEST(CoreLoadingManagerStaticsTest, FlagsReadTrueWithoutAManager) {
  FreshStatics fresh;
  TestRuntime t;
  EXPECT_TRUE(CoreLoadingManager::IsLoading());
  EXPECT_TRUE(CoreLoadingManager::LoadPending());
  EXPECT_TRUE(CoreLoadingManager::QueueMessages());
  CoreLoadingManager::SetQueueMessages(false);
  EXPECT_TRUE(CoreLoadingManager::QueueMessages());
  CoreLoadingManager::SetLoadPending(false);
  EXPECT_EQ(t.log().Count("Failed to set LoadPending because core instance is null!", Engine::LogLevel::Error), 1u);
}

TEST_F(LoadingFixture, FlagsFollowTheManager) {
  ASSERT_NE(manager(), nullptr);
  EXPECT_EQ(CoreLoadingManager::coreInstance(), manager());
  EXPECT_FALSE(CoreLoadingManager::IsLoading());
  EXPECT_FALSE(CoreLoadingManager::QueueMessages());
  CoreLoadingManager::SetQueueMessages(true);
  CoreLoadingManager::SetLoadPending(true);
  EXPECT_TRUE(CoreLoadingManager::QueueMessages());
  EXPECT_TRUE(CoreLoadingManager::LoadPending());
  EXPECT_FLOAT_EQ(manager()->loadingTimeout(), 60.0f) << "no chart entry";
}

TEST_F(LoadingFixture, LevelChangeGoesThroughLoading) {
  CoreLoadingManager::SetLoadPending(true);
  CoreLocalSaveManager::instance().SetString("unsaved", "kept", false);
  ASSERT_TRUE(t_.rt().settings().Dirty());
  manager()->StartCoroutine(manager()->LoadLevel("Forest", std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(CoreLoadingManager::IsLoading());
  EXPECT_TRUE(CoreLoadingManager::QueueMessages());
  EXPECT_FALSE(CoreLoadingManager::LoadPending());
  EXPECT_FALSE(t_.rt().settings().Dirty()) << "saved at loading start";
  t_.Frames(10);
  EXPECT_FALSE(CoreLoadingManager::IsLoading());
  EXPECT_FALSE(CoreLoadingManager::QueueMessages());
  const std::vector<std::string> want = {"bus OnLoadingUIOpened", "bus OnLoadingUIOpen", "bus OnLoadingStart",
                                         "scene Loading",         "scene Forest",        "scene a",
                                         "scene b",               "bus OnLoadingFinish"};
  EXPECT_EQ(Events(), want);
  EXPECT_EQ(manager()->level(), "Forest");
}

TEST_F(LoadingFixture, LevelChangeClosesWindowsAndRemovesTheAvatar) {
  auto open = [](UI_Window* w) {
    w->_destroyOnClose = false;  // the test reads the closed window afterwards
    w->Open(false, false);
    return w;
  };
  auto window = [&](const char* name) { return open(Engine::GameObject::Create(name)->AddComponent<UI_Window>()); };
  Engine::GameObject* keepAcross[] = {window("UI_Popup_ConfirmBuddy")->gameObject(),
                                      window("UI_Window_InputBlocker")->gameObject()};
  UI_Window* shop = window("UI_Window_Shop");
  for (Engine::GameObject* go : keepAcross) Engine::SceneManager::DontDestroyOnLoad(go);
  Engine::SceneManager::DontDestroyOnLoad(shop->gameObject());
  Avatar_Local* avatar = Engine::GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  ASSERT_EQ(Avatar_Local::instance(), avatar);

  RunLevelChange({});
  EXPECT_EQ(Avatar_Local::instance(), nullptr);
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  for (Engine::GameObject* go : keepAcross) {
    SCOPED_TRACE(go->name());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(go->GetComponent<UI_Window>()->IsOpen());
  }
}

TEST_F(LoadingFixture, AManagerDestroyedMidChangeEndsTheChange) {
  manager()->StartCoroutine(manager()->LoadLevel("Forest", std::vector<std::string>{"a"}));
  Engine::Object::DestroyImmediate(manager()->gameObject());
  t_.Frames(10);
  EXPECT_EQ(CountEvent("scene Forest"), 0u);
  EXPECT_EQ(CountEvent("bus OnLoadingFinish"), 0u);
  EXPECT_TRUE(CoreLoadingManager::IsLoading()) << "no loading manager";
}

TEST_F(LoadingFixture, NoLevelStaysLoadingUntilTheTimeOut) {
  manager()->StartCoroutine(manager()->LoadLevel("", std::vector<std::string>{}));
  t_.Frames(10);
  EXPECT_TRUE(CoreLoadingManager::IsLoading());
  EXPECT_EQ(t_.log().Count("No level set. Are you trying to Core.Reset?", Engine::LogLevel::Error), 1u)
      << t_.log().Dump();
  EXPECT_EQ(CountEvent("bus OnLoadingTimeout"), 0u);
  t_.Frames(60 * 60);
  EXPECT_EQ(CountEvent("bus OnLoadingTimeout"), 1u);
  // A reset without a message restarts at once: the report line names the code.
  EXPECT_EQ(t_.log().Count("Reset. splash error: NONE. error code: Error Code: 25 Loading timeout."), 1u) << t_.log().Dump();
}

TEST_F(LoadingFixture, ProgressScreenMessages) {
  int called = 0;
  CoreLoadingManager::ShowProgressScreen([&called] { ++called; });
  EXPECT_EQ(called, 1) << "the screen shows at once";
  EXPECT_TRUE(CoreLoadingManager::ProgressScreenIsVisible());
  CoreLoadingManager::Close();
  EXPECT_TRUE(CoreLoadingManager::ProgressScreenIsVisible()) << "fading";
  t_.Frames(40);
  EXPECT_FALSE(CoreLoadingManager::ProgressScreenIsVisible());
  CoreLoadingManager::Close();
  // One close per show: a second close would wait in the fading loading screen and close the
  // next load's screen as soon as it stands.
  const std::vector<std::string> want = {"bus OnLoadingUIOpened", "bus OnLoadingUIOpen", "bus OnLoadingUIClose",
                                         "bus OnLoadingUIClosed"};
  EXPECT_EQ(Events(), want);
}

// A road shows the screen with its action, then the room manager's load and the level change show
// it again without one: only the first show is announced. Hides without a show up announce
// nothing.
TEST_F(LoadingFixture, AShowWithoutAnActionWhileTheScreenIsUpIsNotAnnouncedAgain) {
  std::vector<std::string> ran;
  CoreLoadingManager::HideProgressScreen();
  CoreLoadingManager::ShowProgressScreen([&ran] { ran.push_back("road"); });
  CoreLoadingManager::ShowProgressScreen();
  CoreLoadingManager::ShowProgressScreen();
  EXPECT_EQ(ran, std::vector<std::string>{"road"});
  CoreLoadingManager::HideProgressScreen();
  CoreLoadingManager::HideProgressScreen();
  t_.Frames(40);
  CoreLoadingManager::Close();
  const std::vector<std::string> want = {"bus OnLoadingUIOpened", "bus OnLoadingUIOpen", "bus OnLoadingUIClose",
                                         "bus OnLoadingUIClosed"};
  EXPECT_EQ(Events(), want);

  // A screen that has not answered yet (no progress screen; the loading screen answers once a
  // fade-out ends): the repeat leaves the waiting action, which runs with the answer; a show with
  // an action is always announced.
  ASSERT_NE(IProgressScreen::instance(), nullptr);
  IProgressScreen::instance()->DestroyScreen();
  t_.Frames(1);
  ASSERT_EQ(IProgressScreen::instance(), nullptr);
  ran.clear();
  Events().clear();
  CoreLoadingManager::ShowProgressScreen([&ran] { ran.push_back("first"); });
  CoreLoadingManager::ShowProgressScreen();
  EXPECT_TRUE(ran.empty());
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIOpened);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  CoreLoadingManager::ShowProgressScreen([&ran] { ran.push_back("second"); });
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIOpened);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"bus OnLoadingUIOpen", "bus OnLoadingUIOpened", "bus OnLoadingUIOpen",
                                                "bus OnLoadingUIOpened"}));
}

// The progress screen and the loading screen each answer "OnLoadingUIOpened" for one show: the
// stored action runs once, while the back-button blocker is pushed per answer and popped per close.
TEST_F(LoadingFixture, TheStoredActionRunsOncePerShow) {
  int pushes = 0, pops = 0;
  CoreLoadingManager::hooks().pushBackButtonBlocker = [&pushes] { ++pushes; };
  CoreLoadingManager::hooks().popBackButtonBlocker = [&pops] { ++pops; };
  int called = 0;
  CoreLoadingManager::ShowProgressScreen([&called] { ++called; });
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIOpened);  // the second screen's answer
  EXPECT_EQ(called, 1);
  EXPECT_EQ(pushes, 2) << "the blocker is pushed per answer";
  CoreLoadingManager::HideProgressScreen();
  t_.Frames(40);
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIClosed);  // the second screen's close
  EXPECT_EQ(pops, 2) << "and popped per close";
  CoreLoadingManager::ShowProgressScreen([&called] { called += 10; });
  EXPECT_EQ(called, 11) << "a new show stores and runs its own action";
  CoreLoadingManager::HideProgressScreen();
  t_.Frames(40);
  CoreLoadingManager::hooks().pushBackButtonBlocker = nullptr;
  CoreLoadingManager::hooks().popBackButtonBlocker = nullptr;
}

TEST_F(LoadingFixture, BackButtonIsBlockedWhileTheScreenIsUp) {
  std::vector<std::string> stack;
  CoreLoadingManager::hooks().pushBackButtonBlocker = [&stack] { stack.push_back("blocker"); };
  CoreLoadingManager::hooks().popBackButtonBlocker = [&stack] { stack.pop_back(); };
  CoreLoadingManager::ShowProgressScreen();
  EXPECT_EQ(stack.size(), 1u);
  CoreLoadingManager::HideProgressScreen();
  t_.Frames(40);
  EXPECT_TRUE(stack.empty());
}

TEST(CoreLoadingManagerStartTest, AResetStartsInMainAgain) {
  FreshStatics fresh;
  TestRuntime t;
  Engine::SceneManager::RegisterScene("Loading", [](Engine::Scene&) {});
  Engine::SceneManager::RegisterScene("Splash", [](Engine::Scene&) {});
  RoomManager::startScene = "Forest";
  Engine::GameObject::Create("Reset")->AddComponent<Reset>();
  t.Frames(200);
  EXPECT_EQ(RoomManager::startScene, "Main");
  EXPECT_EQ(CoreReset::instance(), nullptr);
}

TEST(CoreLoadingManagerStartTest, AStartOutsideMainShowsTheScreenForOneSecond) {
  FreshStatics fresh;
  TestRuntime t;
  RoomManager::startScene = "Forest";
  MakeCore<Core>([](Core& c) {
    c.messageManager = MakeTemplate<MessageManager>("tplMessage");
    c.loadingManager = MakeTemplate<LoadingManager>("tplLoading");
  });
  t.Frames(2);
  EXPECT_TRUE(CoreLoadingManager::ProgressScreenIsVisible());
  t.Frames(60 + 40);
  EXPECT_FALSE(CoreLoadingManager::ProgressScreenIsVisible());
}

}  // namespace

namespace {

using coretest::MakeCore;
using coretest::MakeTemplate;

// The main core's loading manager on the sample charts, with the time-out entry changed before
// the manager starts.
class LoadingTimeoutSession : public charttest::ChartSession {};

TEST_F(LoadingTimeoutSession, HangPastTheChartTimeOutResets) {
  auto timeout = GlobalChartData::GetDefWithDefID("21173");
  ASSERT_NE(timeout, nullptr);
  EXPECT_FLOAT_EQ(timeout->floatValue, 60.0f) << "the sample value";
  timeout->floatValue = 2;
  MakeCore<Core>([](Core& c) { c.loadingManager = MakeTemplate<LoadingManager>("tplLoading"); });
  int timeouts = 0;
  MessageCallback<Message> onTimeout([&timeouts](Message&) { ++timeouts; });
  CoreMessageManager::AddListener("OnLoadingTimeout", onTimeout);
  t_->Frames(2);
  LoadingManager* manager = LoadingManager::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_FLOAT_EQ(manager->loadingTimeout(), 2.0f);
  manager->StartCoroutine(manager->LoadLevel("", std::vector<std::string>{}));
  t_->Frames(110);
  EXPECT_EQ(timeouts, 0) << "not yet at 1.8 s";
  EXPECT_FALSE(UI_Reset::instance()->resetError().has_value());
  t_->Frames(20);
  EXPECT_EQ(timeouts, 1);
  // The dialog reports and, without a message, starts the reset at once, which may already
  // have destroyed it: the report line is what stays.
  EXPECT_EQ(Logged("Reset. splash error: NONE. error code: Error Code: 25 Loading timeout."), 1u) << t_->log().Dump();
  CoreMessageManager::RemoveListener("OnLoadingTimeout", onTimeout);
}

}  // namespace
