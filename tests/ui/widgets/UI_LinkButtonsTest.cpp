// Link and action buttons: the parent gate for legal pages, the feedback button's categories,
// analytics events, web addresses, highlights and simulated clicks.
#include "ui/account/UI_LinkButtons.h"

#include <atomic>

#include <httplib.h>

#include "WidgetTestHost.h"
#include "core/GlobalSettingsManager.h"
#include "core/SplashError.h"
#include "ui/framework/UI_Reset.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/NetworkManager.h"
#include "support/FrameWaits.h"
#include "support/LoopbackHttpServer.h"
#include "support/client/NetHarness.h"
#include "engine/MessageHandlers.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "ui/account/UI_Window_HTMLViewer.h"
#include "ui/account/UI_Window_ParentChallenge.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "ui/journey/UI_ActionButtons.h"

namespace {

using namespace widgettest;

// A behaviour that counts the "OnClick" messages it gets.
class ClickProbe : public SceneBehaviour {
  KVRT_TYPE(ClickProbe, SceneBehaviour, "widgettest.ClickProbe")

 public:
  ClickProbe() = default;
  ClickProbe(const ClickProbe& other) = default;
  int clicks = 0;
};

class UI_LinkButtonsTest : public WidgetTest {
 protected:
  // The four request and window lists are reached through static calls, so entries left by an
  // earlier test would still be there. Emptying them before each test lets a test compare a whole
  // list, or expect an empty one, without taking a baseline first.
  UI_LinkButtonsTest() {
    UI_Window_ParentChallenge::Requests().clear();
    UI_Window_Feedback::Opened().clear();
    UI_Window_HTMLViewer::Opened().clear();
    UI_Window_ItemHighlight::Opened().clear();
  }
};

TEST_F(UI_LinkButtonsTest, LegalPagesGoThroughTheParentGate) {
  Engine::GameObject* go = Engine::GameObject::Create("Legal");
  go->AddComponent<UI_Btn_TermsOfUse>()->OnClick();
  go->AddComponent<UI_Btn_PrivacyPolicy>()->OnClick();
  // The clicks return before anything is confirmed, so the test reads the recorded requests. They
  // stand in click order, with the terms page at index 0 and the privacy page at index 1.
  const auto& asked = UI_Window_ParentChallenge::Requests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(static_cast<int>(asked[0].type), 5);
  EXPECT_EQ(static_cast<int>(asked[1].type), 2);
  for (const auto& r : asked) {
    EXPECT_EQ(r.returnTo, nullptr);
    EXPECT_FALSE(r.scrollToBottom);
    EXPECT_EQ(r.reason, "-1");  // the text of "34875"; without charts the look-up answers "-1"
  }
  // Each request looks up its own reason text, so two clicks on buttons with a missing text log
  // the message twice.
  EXPECT_EQ(t.log().Count("Unable to find Localization defID: 34875"), 2u);
  EXPECT_TRUE(UI_Window_HTMLViewer::Opened().empty());  // no page before the gate is passed
}

TEST_F(UI_LinkButtonsTest, CreateAvatarFeedbackHidesWhileLoggedOut) {
  Engine::GameObject* go = Engine::GameObject::Create("Feedback");
  // The object stays inactive while it is put together, so the category is already set when the
  // button is first switched on.
  go->SetActive(false);
  auto* button = go->AddComponent<Engine::UIButton>();
  auto* feedback = go->AddComponent<UI_Btn_Feedback>();
  feedback->feedbackType = UI_Window_Feedback::FeedbackType::CreateAvatar;
  go->SetActive(true);
  t.Frames(2);
  // The button switches off its own game object, not just its click handling, so the test has to
  // activate the object again before the next part.
  EXPECT_FALSE(go->activeSelf());

  // Without the web services' check the form stays closed and the button comes back.
  feedback->feedbackType = UI_Window_Feedback::FeedbackType::General;
  // The same logged-out state with another category leaves the object active, which ties the
  // hiding to CreateAvatar and not to being logged out as such.
  go->SetActive(true);
  t.Frames(2);
  EXPECT_TRUE(go->activeSelf());
  feedback->BtnClicked_OpenFeedbackWindow();
  EXPECT_TRUE(UI_Window_Feedback::Opened().empty());
  EXPECT_TRUE(button->isEnabled);
}

// The two named rows differ only in the once flag: two clicks give two events for tapped_sign but
// one for tapped_once.
TEST_F(UI_LinkButtonsTest, AnalyticsButtonLogsItsEventOnClick) {
  struct Case {
    const char* id;
    bool once;
    size_t afterTwoClicks;
  } cases[] = {{"", false, 0}, {"tapped_sign", false, 2}, {"tapped_once", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Engine::GameObject* go = Engine::GameObject::Create("Analytics");
    go->SetActive(false);
    auto* button = go->AddComponent<Engine::UIButton>();
    auto* b = go->AddComponent<UI_Btn_AnalyticsEvent>();
    b->_eventID = c.id;
    b->_logOnce = c.once;
    go->SetActive(true);
    // The event list keeps growing from case to case, so each case counts from its own starting
    // size.
    const size_t before = t.remoteAnalytics().events.size();
    button->Click();
    button->Click();
    EXPECT_EQ(t.remoteAnalytics().events.size() - before, c.afterTwoClicks);
    // Going off, on and off again must leave no click handler behind. For tapped_sign the count
    // stays at 2 after the third click; a handler still attached would make it 3.
    go->SetActive(false);  // unhooked
    go->SetActive(true);
    go->SetActive(false);
    button->Click();
    EXPECT_EQ(t.remoteAnalytics().events.size() - before, c.afterTwoClicks);
  }
}

TEST_F(UI_LinkButtonsTest, WebButtonHidesWithoutItsFlagAndOpensHttpsOnly) {
  Engine::GameObject* go = Engine::GameObject::Create("Web");
  go->SetActive(false);
  auto* web = go->AddComponent<UI_Btn_GotoURL2024>();
  web->groupOnOff = ChildObject("Group", go);
  // Nothing in this test defines 99999, so the flag cannot read as on and the group is hidden. The
  // component's own object stays active, which is why BtnClicked can still be tried below.
  web->globalFlagBool = "99999";
  web->urlDefID = "123";
  go->SetActive(true);
  t.Frames(2);
  EXPECT_FALSE(web->groupOnOff->activeSelf());
  web->BtnClicked();  // no address for the def: refused and logged
  EXPECT_TRUE(UI_Window_HTMLViewer::Opened().empty());
  EXPECT_EQ(t.log().Count("Web address refused (https only) for URL def 123"), 1u);
  struct Case {
    const char* url;
    bool safe;
  } cases[] = {{"https://example.org/news", true}, {"http://example.org/", false}, {"https://", false},
               {"javascript:alert(1)", false},     {"HTTPS://x.org", false},       {"https:///etc", false},
               {"https://a.org/ b", false},        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UI_Btn_GotoURL2024::IsSafeAddress(c.url), c.safe);
  }
}

TEST_F(UI_LinkButtonsTest, SimulatedClickReachesEveryBehaviourOfItsTarget) {
  // Messages are delivered by name, and this handler is the only place that raises the counter, so
  // it has to be registered before the simulated click.
  Engine::MessageHandlers::Register<ClickProbe>("OnClick", [](ClickProbe& p, const auto&) { ++p.clicks; });
  Engine::GameObject* target = Engine::GameObject::Create("Target");
  // Two components of the same type on one object show that the message goes to each of them and
  // does not stop at the first match.
  auto* first = target->AddComponent<ClickProbe>();
  auto* second = target->AddComponent<ClickProbe>();
  target->AddComponent<UI_Btn_Highlight>()->highlightRef = "404";  // no such def: nothing opens
  auto* sim = Engine::GameObject::Create("Sim")->AddComponent<UI_SimulateClick>();
  sim->m_target = target;
  sim->Click();
  EXPECT_EQ(first->clicks, 1);
  EXPECT_EQ(second->clicks, 1);
  EXPECT_TRUE(UI_Window_ItemHighlight::Opened().empty());
}

}  // namespace

namespace {

// The feedback button against a health check served on loopback.
class UI_Btn_FeedbackReachTest : public ::testing::Test {
 protected:
  // The route is added before the server starts, and the environment takes its address from the
  // running server. The base address ends in /api/, so the check's own path, ga_service_monitor,
  // is joined to it to reach the route.
  UI_Btn_FeedbackReachTest() {
    UI_Window_Feedback::Opened().clear();
    server_.Get("/api/ga_service_monitor", [this](const httplib::Request&, httplib::Response& res) {
      res.status = health_.load();
      if (health_ == 200) res.set_content("ok", "text/plain");
    });
    server_.Start();
    KVRTServerEnvironment environment;
    environment.webAPIURL = server_.Url("/api/");
    net_.network().SetConfig(environment);
    // The check needs the settings manager's word that the device is not in airplane mode.
    settings_ = Engine::GameObject::Create("GlobalSettingsManager")->AddComponent<GlobalSettingsManager>();
    settings_->InitInternal();
  }
  // This body runs before the members are destroyed, so the settings manager is shut down and
  // removed while the network harness still exists.
  ~UI_Btn_FeedbackReachTest() override {
    settings_->DeinitInternal();
    Engine::Object::DestroyImmediate(settings_->gameObject());
    UI_Window_Feedback::Opened().clear();
  }

  TestSupport::NetHarness net_;
  TestSupport::LoopbackHttpServer server_;
  // The server answers on its own threads while the test changes the status between clicks, so the
  // value is atomic.
  std::atomic<int> health_{200};
  GlobalSettingsManager* settings_ = nullptr;
};

TEST_F(UI_Btn_FeedbackReachTest, FormOpensForItsCategoryOnlyWhenTheServicesAnswer) {
  Engine::GameObject* go = Engine::GameObject::Create("Feedback");
  auto* button = go->AddComponent<Engine::UIButton>();
  auto* feedback = go->AddComponent<UI_Btn_Feedback>();
  feedback->Setup(UI_Window_Feedback::FeedbackType::Anniversary);
  feedback->BtnClicked_OpenFeedbackWindow();
  EXPECT_FALSE(button->isEnabled) << "disabled while the check runs";
  // The answer comes back over a real loopback request, so frames have to run until it is handled.
  // The button being enabled again marks the end of the check.
  ASSERT_TRUE(RunFramesUntil(net_.t(), [&] { return button->isEnabled; }));
  // Comparing the whole list catches a wrong category as well as a form opened twice.
  EXPECT_EQ(UI_Window_Feedback::Opened(),
            (std::vector<UI_Window_Feedback::FeedbackType>{UI_Window_Feedback::FeedbackType::Anniversary}));

  // A service that does not answer opens nothing and the check resets the game; the button is
  // enabled again all the same.
  UI_Window_Feedback::Opened().clear();
  health_ = 503;
  // The dialog has to exist before the click, because the failed check reports its error through
  // it. The reference is tested before each read in the wait below, so a dialog that has gone away
  // ends in a failed wait and not in a bad access.
  Engine::Ref<UI_Reset> dialog = Engine::GameObject::Create("UI_Reset")->AddComponent<UI_Reset>();
  feedback->BtnClicked_OpenFeedbackWindow();
  EXPECT_FALSE(button->isEnabled);
  ASSERT_TRUE(RunFramesUntil(net_.t(), [&] { return dialog && dialog->resetError() == SplashError::NO_INTERNET; }));
  EXPECT_TRUE(button->isEnabled);
  EXPECT_TRUE(UI_Window_Feedback::Opened().empty());
}

}  // namespace
