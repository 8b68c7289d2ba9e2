// The conditional events: which conditions hold and the failure each records, prerequisites,
// the check routine's announcement in data order, completion with its actions and stored bit,
// and when a requested check is refused or dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/ConditionalEventChartData.h"
#include "data/features/ConditionalEventData.h"
#include "data/features/SocialEventDefs.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "model/UserInfoMe.h"
#include "net/replies/InProcessMessages.h"
#include "support/client/NetHarness.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/microgames/UI_Window_Tip.h"
#include "world/ConditionalEventManager.h"

namespace {

using Me = UserInfo::Me;
using Engine::GameObject;

constexpr const char* kVar = "70000";

// Each test adds its events first and then calls Manager(), whose first frame takes them in.
// Requests sent and announcements posted are collected as plain strings for comparison.
class ConditionalEventManagerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    OV::Waiters::WaitController::Init();
    // Completion bits are kept in user variables, so both variables need a definition before
    // anything writes them. 20515 is the one ResetAll clears alongside the events' own bits.
    AddDef(kVar, {.kind = InventoryType::UserVar});
    AddDef("20515", {.kind = InventoryType::UserVar});
    chart_ = GameObject::Create("conditionals")->AddComponent<ConditionalEventChartData>();
    chart_->SetInstance();
    windows_ = GameObject::Create("KVRTWindowManager")->AddComponent<KVRTWindowManager>();
    windows_->InitInternal();
    data_ = GameObject::Create("ConditionalEventData")->AddComponent<ConditionalEventData>();
    ConditionalEventData::instance = data_;
    // The data object holds a pointer to this list, so events that Event() appends later are seen
    // through it too.
    list_ = Engine::Asset::Make<ConditionalEventList>();
    data_->ConditionalEventLists.push_back(list_);
    // Every announcement becomes one string of def IDs joined by blanks. One with no passed event
    // adds an empty string, so the size of updates_ counts announcements, not events.
    CoreMessageManager::AddListener<ConditionalEventsUpdatedMessage>(
        "OnConditionalEventsUpdated", MessageCallback<ConditionalEventsUpdatedMessage>([this](ConditionalEventsUpdatedMessage& m) {
          std::string ids;
          for (const auto& def : m.passedDefs) ids += (ids.empty() ? "" : " ") + def->defID;
          updates_.push_back(ids);
        }));
    Me::PendingFlags = 0;  // a guest, so a new player: the onboarding rule needs the new first play too
    Me::NumLogins = 60;
    Me::Gems = 0;
    Me::Sapphires = 0;
    // Drops whatever the setup itself sent, so ZsSent() starts from nothing.
    net_.Sent().clear();
  }
  void TearDown() override {
    // The manager goes before the base fixture takes down what it works on. The tip window is a
    // static instance and would otherwise still count as open in the next test.
    if (manager_) manager_->DeinitInternal();
    UI_Window_Tip::SetInstance(nullptr);
    ModelTest::TearDown();
  }
  // A def storing its completion in bit `bit` of the fixture's user variable.
  std::shared_ptr<ConditionalEventDef> Def(const std::string& id, int32_t bit) {
    auto def = std::make_shared<ConditionalEventDef>();
    def->defID = id;
    def->defName = "tip" + id;
    def->userVarID = kVar;
    def->userVarBit = bit;
    chart_->CacheDef(def);
    return def;
  }
  // Makes the def and the event that names it by ID. An event added after Manager() can still be
  // handed to CheckConditionals directly, as the condition table does.
  ConditionalEvent* Event(const std::string& defId, int32_t bit, std::vector<ConditionalEventObject> conditions = {}) {
    Def(defId, bit);
    auto* event = Engine::Asset::Make<ConditionalEvent>();
    event->conditionalDefID = defId;
    event->conditionals = std::move(conditions);
    list_->conditionals.push_back(event);
    return event;
  }
  // The order matters: InitInternal, Init, then one frame to read the data. The pointer is kept
  // for TearDown, so call this once per test.
  ConditionalEventManager& Manager() {
    manager_ = GameObject::Create("ConditionalEventManager")->AddComponent<ConditionalEventManager>();
    manager_->InitInternal();
    manager_->Init();
    net_.t().Frames(1);  // the data is there: the events are taken in
    return *manager_;
  }
  // Completion bits as the server stored them.
  void Stored(int32_t bits) { Me::SetUserVar(kVar, bits, false, true); }
  // Frames last 0.1 s, hence ten per second. The added 0.5 rounds instead of truncating: 0.5 s
  // gives 5.5, cut to 5 frames.
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds * 10 + 0.5f)); }
  // Keeps the "zs" requests as "variable bit value", so "70000 2 1" sets bit 2. A request with
  // fewer than three parameters throws in at() and fails the test.
  std::vector<std::string> ZsSent() {
    std::vector<std::string> out;
    for (const auto& r : net_.Sent())
      if (r.command == "zs") out.push_back(r.parameters.at(0) + " " + r.parameters.at(1) + " " + r.parameters.at(2));
    return out;
  }

  TestSupport::NetHarness net_{true, 0.1};
  ConditionalEventChartData* chart_ = nullptr;
  KVRTWindowManager* windows_ = nullptr;
  ConditionalEventData* data_ = nullptr;
  ConditionalEventList* list_ = nullptr;
  ConditionalEventManager* manager_ = nullptr;
  std::vector<std::string> updates_;
};

TEST_F(ConditionalEventManagerTest, EachConditionPassesOrRecordsItsFailure) {
  LogInAs("ann");
  ConditionalEventManager& m = Manager();
  // The three counts sit right at the limits used below: 61 logins pass a target of 61 and fail
  // 62, 3 gems pass 3 and fail 4, and 4 sapphires fail 5.
  Me::NumLogins = 61;
  Me::Gems = 3;
  Me::Sapphires = 4;
  struct Case {
    const char* type;
    const char* value;
    bool passes;
    const char* status;
  };
  // Login and gem targets are met by an equal count, while the buddy count must be exceeded. The
  // target "x" must fail rather than be read as 0, which 61 logins would pass. The unknown def 404
  // has no name to report, so its status ends after the colon, and an unknown type fails with no
  // reason at all.
  const Case cases[] = {
      {"numLogins", "62", false, "FAILED num logins target not reached: 62"},
      {"numLogins", "61", true, "PASSED"},
      {"numLogins", "x", false, "FAILED num logins target not reached: x"},
      {"gemCount", "3", true, "PASSED"},
      {"gemCount", "4", false, "FAILED gem count not reached: 4"},
      {"sapphireCount", "5", false, "FAILED sapphire count needs to be at least: 5"},
      {"userInfo_BuddyCount", "0", false, "FAILED not enough buddies"},  // no buddies: 0 is not above 0
      {"ui_WindowOpen", "ui_window_map3d", false, "FAILED required open window failure: ui_window_map3d"},
      {"noOpenWindows", "", true, "PASSED"},
      {"isGuest", "1", true, "PASSED"},  // no registered flag
      {"isGuest", "2", false, "FAILED guest check failed"},
      {"isNewUser", "0", false, "FAILED is new user check failed"},  // a guest is new
      {"hasCompletedOldTutorial", "0", true, "PASSED"},
      {"levelType", "den", false, "FAILED wrong level type"},
      {"conditionalCompleted", "404", false, "FAILED Preq failed: "},
      {"noSuchType", "1", false, "FAILED "},
  };
  for (const Case& c : cases) {
    ConditionalEvent* event = Event("900", 0, {{c.type, c.value}});
    EXPECT_EQ(m.CheckConditionals(Engine::Ref<ConditionalEvent>(event)), c.passes) << c.type << " " << c.value;
    EXPECT_EQ(event->passStatus, c.status) << c.type << " " << c.value;
  }

  // The window is added after the table has run, because the rows for noOpenWindows and the
  // missing map need an empty window list.
  auto* map = GameObject::Create("UI_Window_Map3D")->AddComponent<KVRTWindow>();
  KVRTWindowManager::AddWindow(map);
  ConditionalEvent* open = Event("901", 1, {{"ui_WindowOpen", "ui_window_map3d"}});
  EXPECT_TRUE(m.CheckConditionals(Engine::Ref<ConditionalEvent>(open))) << "names compared in lower case";

  // The second condition would pass with 4 sapphires. Had the evaluation gone on, its result could
  // have replaced the gem failure.
  ConditionalEvent* ordered = Event("902", 2, {{"gemCount", "9"}, {"sapphireCount", "1"}});
  EXPECT_FALSE(m.CheckConditionals(Engine::Ref<ConditionalEvent>(ordered)));
  EXPECT_EQ(ordered->passStatus, "FAILED gem count not reached: 9") << "the first failure ends the evaluation";
}

TEST_F(ConditionalEventManagerTest, PrerequisitesMustBeCompleteEvenWhenDisabled) {
  LogInAs("ann");
  ConditionalEvent* first = Event("900", 0);
  first->disable = true;
  ConditionalEvent* second = Event("901", 1);
  // The null entry must be skipped: the check at the end passes with it still in the list.
  second->prerequisiteList = {first, nullptr};
  ConditionalEventManager& m = Manager();
  EXPECT_EQ(m.AllConditionals().size(), 1u) << "a disabled event is left out";
  EXPECT_FALSE(m.CheckConditionals(Engine::Ref<ConditionalEvent>(second)));
  EXPECT_EQ(second->passStatus, "FAILED Preq failed: tip900");
  // Sets bit 0, which belongs to the disabled first event. Being disabled keeps an event out of
  // the manager's list but does not excuse it as a prerequisite.
  Stored(0b01);
  EXPECT_TRUE(m.CheckConditionals(Engine::Ref<ConditionalEvent>(second)));
}

TEST_F(ConditionalEventManagerTest, TheOnboardingVariableNeedsANewPlayer) {
  LogInAs("ann");
  ConditionalEvent* event = Event("900", 0);
  // The event has no conditions, so the failure can come only from this variable combined with the
  // 60 logins of SetUp.
  chart_->GetDefWithDefID("900", false)->userVarID = "55116";
  ConditionalEventManager& m = Manager();
  EXPECT_FALSE(m.CheckConditionals(Engine::Ref<ConditionalEvent>(event)));
  EXPECT_EQ(event->passStatus, "FAILED Not eligable for new onboarding due to large login count");
}

TEST_F(ConditionalEventManagerTest, ACheckAnnouncesThePassedEventsInDataOrderAndAutoCompletesItsOwn) {
  LogInAs("ann");
  Event("900", 0, {{"gemCount", "1"}});  // fails
  Event("901", 1);
  ConditionalEvent* automatic = Event("902", 2);
  automatic->autoComplete = true;
  automatic->onComplete = {{"giveSapphires", "5"}};
  Event("903", 3);
  Event("904", 4);
  // Bit 4 alone, stored before the manager reads the events.
  Stored(0b10000);  // 904 already completed
  ConditionalEventManager& m = Manager();

  ConditionalEventManager::CheckConditionals(0);
  Seconds(1);
  // 900 is missing because it failed with 0 gems, and 904 because it was complete already. 902 is
  // announced although it completed itself during the same check.
  EXPECT_EQ(updates_, (std::vector<std::string>{"901 902 903"}));
  // Three passed: 901, 902 and 903. Two of them still wait for completion, as 902 has had its own.
  // The incomplete list holds 900 to 903, since 902 is not moved over within this check, and the
  // completed list holds 904.
  EXPECT_EQ(m._cachedPassCounter, 3);
  EXPECT_EQ(m.passedButNotSetCompleteEvents.size(), 2u);
  EXPECT_EQ(m.incompleteConditionalEvents.size(), 4u);
  EXPECT_EQ(m.completedContitionalEvents.size(), 1u);
  EXPECT_EQ(ZsSent(), (std::vector<std::string>{"70000 2 1"})) << "the automatic one stored its bit";
  EXPECT_EQ(log_.Count("TODO: Give Sapphires: 5"), 1u) << "its action ran";
  EXPECT_EQ(log_.Count("#Conditional# Check in 0.5 s"), 0u) << "its follow-up was dropped while the check ran";
  // Completing wipes the status, so it does not read "PASSED" here.
  EXPECT_EQ(automatic->passStatus, "");
}

TEST_F(ConditionalEventManagerTest, CompletionRunsTheActionsStoresTheBitAndChecksAgain) {
  LogInAs("ann");
  ConditionalEvent* slow = Event("900", 0);
  slow->nextConditionalCheckDelay = 3;
  ConditionalEvent* quick = Event("901", 1);
  quick->nextConditionalCheckDelay = 0.2f;
  quick->setUserVar = false;
  Manager();
  ConditionalEventManager::SendConditionalCompleteMessage(*chart_->GetDefWithDefID("900", false));
  EXPECT_EQ(ZsSent(), (std::vector<std::string>{"70000 0 1"}));
  EXPECT_EQ(log_.Count("#Conditional# Check in 3 s"), 1u);
  // Covers the 3 s delay and the check after it. A check still running would drop the follow-up
  // that the second completion asks for.
  Seconds(4);  // the check runs and ends
  net_.Sent().clear();
  ConditionalEventManager::SendConditionalCompleteMessage(*chart_->GetDefWithDefID("901", false));
  EXPECT_TRUE(ZsSent().empty()) << "setUserVar off stores nothing";
  EXPECT_EQ(log_.Count("#Conditional# Check in 0.5 s"), 1u) << "a delay below 0.5 s becomes 0.5 s";
}

TEST_F(ConditionalEventManagerTest, RequestsAreRefusedWhileTheTipIsUpAndRetriedWhenNoPlayerWasThere) {
  Event("900", 0);
  Manager();
  LogInAs("ann");
  ConditionalEventManager::CheckConditionals(0);
  Seconds(0.5f);
  EXPECT_EQ(updates_, (std::vector<std::string>{"900"}));
  Me::SetUser(nullptr);  // the record is gone when the delayed check comes due
  // This request is accepted, but the check finds no player when it runs and posts no
  // announcement.
  ConditionalEventManager::CheckConditionals(0);
  Seconds(0.5f);
  LogInAs("ann");
  ConditionalEventManager::CheckConditionals(0);
  Seconds(0.5f);
  // One announcement from before the player left and one from after the return. A check that gave
  // up without clearing its running state would have blocked the latter.
  EXPECT_EQ(updates_.size(), 2u) << "the check that found no player did not leave the manager checking";

  auto* tip = GameObject::Create("UI_Window_Tip")->AddComponent<UI_Window_Tip>();
  UI_Window_Tip::SetInstance(tip);
  ConditionalEventManager::CheckConditionals(0);
  Seconds(0.5f);
  EXPECT_EQ(updates_.size(), 2u) << "nothing is scheduled while the tip window is up";
  UI_Window_Tip::SetInstance(nullptr);
  ConditionalEventManager::CheckConditionals(0);
  Seconds(0.5f);
  EXPECT_EQ(updates_.size(), 3u);
}

TEST_F(ConditionalEventManagerTest, ResetAllClearsTipsAndEveryCompletion) {
  LogInAs("ann");
  Event("900", 0);
  Event("901", 1);
  ConditionalEventManager& m = Manager();
  m.ResetAll();
  // The tip bit goes first, then one clear per event in data order. The zeros are sent even though
  // neither event was ever completed.
  EXPECT_EQ(ZsSent(), (std::vector<std::string>{"20515 20 0", "70000 0 0", "70000 1 0"}));
  EXPECT_TRUE(m.setup());
}

}  // namespace
