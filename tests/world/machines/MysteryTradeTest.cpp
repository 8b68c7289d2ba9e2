// The mystery trade station's rounds, clock, shelf and counters; the quick-sale kiosk's start
// checks; the forest run room's lobby watcher.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/StoreDefs.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/StoreChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/GlobalDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/framework/LobbyManager.h"
#include "minigames/framework/UI_Popup_MazeRunnerHosted.h"
#include "model/LobbyInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/explorer/MysteryTradeMessages.h"
#include "net/replies/minigame/LobbyMessages.h"
#include "support/client/NetHarness.h"
#include "ui/stores/UI_Window_QuickSale.h"
#include "util/DateTime.h"
#include "world/machines/LobbyController.h"
#include "world/machines/MysteryTrade.h"
#include "world/machines/QuickSaleKiosk.h"

namespace {

using Engine::GameObject;

// UTC time in ticks, handed out through TestUtc. Running frames does not move it, so a countdown
// that falls during a test is falling by frame time and not by this clock.
int64_t gUtcTicks = 0;
int64_t TestUtc() { return gUtcTicks; }

// The active flag is the child's own. A child made with the default stays active itself under an
// inactive root, which is what the activeSelf() checks read.
GameObject* StationChild(GameObject* parent, const std::string& name, bool active = true) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->SetActive(active);
  return go;
}

// The trade counters, window records, current user and joined lobby are static and outlive a test,
// so SetUp and TearDown put them back. Requests are counted from the harness and replies are
// injected through CoreMessageManager, so a test can send a reply that no request asked for.
class MachinesTest : public ::testing::Test {
 protected:
  // The 0.1 given to the harness has to agree with the 0.1f that Seconds() divides by, or the
  // waits in the tests would cover a different time.
  MachinesTest() : net_(true, 0.1) { OV::Waiters::WaitController::Init(); }
  void SetUp() override {
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    MysteryTrade::ResetCounts();
    UserInfo::Me::IsTradeAndGiftingSuspended = false;
    // With a ten-minute interval the next round after 14:03:30 is at 14:10:15, which is the 405 s
    // the station tests rely on.
    gUtcTicks = DateTime(2026, 12, 30, 14, 3, 30).Ticks();
    DateTime::SetUtcClockForTesting(&TestUtc);
  }
  void TearDown() override {
    DateTime::SetUtcClockForTesting(nullptr);
    MysteryTrade::ResetCounts();
    UI_Window_QuickSale::openings.clear();
    UI_Popup_MazeRunnerHosted::openings.clear();
    LobbyManager::MyLobbyInfo = nullptr;
    UserInfo::Me::SetUser(nullptr);
  }
  // Fills both the integer and the boolean value, so one helper serves the feature switch and the
  // interval alike. An interval of 0 is therefore also stored as false.
  void Global(const std::string& id, int32_t value) {
    auto def = std::make_shared<GlobalDef>();
    def->defID = id;
    def->intValue = value;
    def->boolValue = value != 0;
    globals_->CacheDef(def);
  }
  // Counts over the whole record of the harness, not since the last call, so the tests compare
  // running totals or take a count first and compare against it later.
  size_t Sent(const std::string& command) {
    size_t n = 0;
    for (const SentRequest& r : net_.Sent()) n += r.command == command;
    return n;
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 3.2 s becomes 32.5 and so 32 frames.
  // Without it a quotient just below a whole number would lose a frame.
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds / 0.1f + 0.5f)); }

  // A station with a hand, two arrows, a marker and four shelf packages (none shown).
  MysteryTrade* MakeStation() {
    GameObject* root = GameObject::Create("MysteryTrade");
    // The root stays inactive while the references are filled in. Each test activates it after
    // setting its globals and shelf, so the station starts with everything in place.
    root->SetActive(false);
    auto* station = root->AddComponent<MysteryTrade>();
    station->pendingItemUI = StationChild(root, "pending", false);
    station->buttonObject = StationChild(root, "button");
    station->comingSoonObject = StationChild(root, "coming soon", false);
    station->clockHand = StationChild(root, "hand")->transform();
    station->arrowLeft = StationChild(root, "left")->transform();
    station->arrowRight = StationChild(root, "right")->transform();
    for (int i = 0; i < 4; ++i) station->packages.emplace_back(StationChild(root, "package" + std::to_string(i), false));
    return station;
  }
  static int Shown(const MysteryTrade* station) {
    int n = 0;
    for (const auto& p : station->packages) n += p->activeSelf();
    return n;
  }
  // Plays the server's answer to a list request: pending drives the shipped counter and the
  // pending sign, gifts the gift counter and the shelf.
  static void ListReply(int pending, int gifts) {
    MysteryTradeGetItemsMessage reply;
    reply.Success = true;
    reply.PendingCount = pending;
    reply.GiftCount = gifts;
    CoreMessageManager::SendMessage(reply);
  }

  TestSupport::NetHarness net_;
  GlobalChartData* globals_ = nullptr;
};

TEST_F(MachinesTest, TheNextRoundIsFifteenSecondsPastTheIntervalOnTheUtcClock) {
  struct Case {
    int hour, minute, second, interval;
    float seconds;
  };
  // The first case runs from 14:03:30 to 14:10:15, 6 min 45 s or 405 s. The second goes to
  // 10:45:15, and the third crosses midnight to 00:00:15, 25 s away.
  const Case cases[] = {{14, 3, 30, 10, 405}, {10, 37, 20, 15, 475}, {23, 59, 50, 60, 25}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MysteryTrade::SecondsToNextRound(DateTime(2026, 12, 30, c.hour, c.minute, c.second).Ticks(), c.interval),
                    c.seconds)
        << c.hour << ":" << c.minute << ":" << c.second;
}

TEST_F(MachinesTest, TheStationAsksAtStartSetsItsHandAndAsksAgainEachRound) {
  Global(MysteryTrade::kFeatureOn, 1);
  Global(MysteryTrade::kIntervalOther, 10);
  MysteryTrade* station = MakeStation();
  station->gameObject()->SetActive(true);
  Seconds(0.1f);
  EXPECT_EQ(Sent("mtgi"), 1u);
  EXPECT_EQ(station->swapInterval(), 10);
  EXPECT_NEAR(station->timeUntilNextSwap(), 405 - 0.1f, 0.2f);
  EXPECT_NEAR(station->clockHand->localEulerAngles().y, 117.0f, 0.2f) << "(600 − 405) / 600 of a turn";
  EXPECT_TRUE(station->buttonObject->activeSelf());

  Seconds(405);
  EXPECT_EQ(Sent("mtgi"), 2u) << "the round turned over";
  // The UTC clock still says 14:03:30, so working the time out again from it would give 405. A
  // value above 590 shows that the new round starts from the full 600 s interval.
  EXPECT_GT(station->timeUntilNextSwap(), 590.0f);
  EXPECT_NE(station->arrowLeft->localEulerAngles(), Engine::Vector3::zero()) << "the arrows spin";
  Seconds(3.2f);
  EXPECT_EQ(station->arrowLeft->localEulerAngles(), Engine::Vector3::zero());
}

TEST_F(MachinesTest, TheShelfAndCountersFollowTheReplies) {
  Global(MysteryTrade::kFeatureOn, 1);
  Global(MysteryTrade::kIntervalOther, 10);
  MysteryTrade* station = MakeStation();
  // One package is visible before the station starts, so the reply with three gifts has to count
  // it and add two, not three.
  station->packages[0]->SetActive(true);
  station->gameObject()->SetActive(true);
  Seconds(0.1f);
  ListReply(2, 3);
  EXPECT_EQ(Shown(station), 3) << "two more packages for three gifts";
  EXPECT_EQ(MysteryTrade::GiftCount(), 3);
  EXPECT_EQ(MysteryTrade::ShippedCount(), 2);
  EXPECT_TRUE(station->pendingItemUI->activeSelf());
  EXPECT_FLOAT_EQ(station->packages[2]->transform()->localScale().x, 0.0f) << "a new package pops in";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(station->packages[2]->transform()->localScale().x, 1.0f);

  // Success is left at its default, which the station treats as a refusal.
  MysteryTradeClaimItemMessage failed;
  CoreMessageManager::SendMessage(failed);
  EXPECT_EQ(MysteryTrade::GiftCount(), 3) << "a failed claim changes nothing";
  MysteryTradeClaimItemMessage claimed;
  claimed.Success = true;
  CoreMessageManager::SendMessage(claimed);
  EXPECT_EQ(MysteryTrade::GiftCount(), 2);
  EXPECT_EQ(Shown(station), 2);
  EXPECT_FALSE(station->packages[2]->activeSelf()) << "the last shown package goes";

  // Zero pending hides the sign, but zero gifts is not taken as a new count: the counter and the
  // shelf both stay at the 2 left by the claim.
  ListReply(0, 0);
  EXPECT_FALSE(station->pendingItemUI->activeSelf());
  EXPECT_EQ(MysteryTrade::GiftCount(), 2) << "no gifts: the counter keeps its value";
  EXPECT_EQ(Shown(station), 2);
}

TEST_F(MachinesTest, AStationOffOrOnAShortRoundSendsNothingMore) {
  // No global is cached yet, so the feature counts as off and the interval as too short, which
  // gives the log line checked below.
  MysteryTrade* off = MakeStation();
  off->gameObject()->SetActive(true);
  Seconds(0.1f);
  EXPECT_FALSE(off->buttonObject->activeSelf());
  EXPECT_TRUE(off->comingSoonObject->activeSelf());
  EXPECT_EQ(Sent("mtgi"), 0u);
  EXPECT_TRUE(net_.t().log().Contains("global 94854 is under a minute")) << net_.t().log().Dump();

  Global(MysteryTrade::kFeatureOn, 1);
  Global(MysteryTrade::kIntervalOther, 0);
  // The first station is still alive, so the single request counted below also shows that it
  // stayed silent.
  MysteryTrade* frozen = MakeStation();
  frozen->gameObject()->SetActive(true);
  Seconds(2);
  EXPECT_EQ(Sent("mtgi"), 1u) << "only the start's request";
  EXPECT_FLOAT_EQ(frozen->timeUntilNextSwap(), 0.0f) << "the clock stands still";
}

TEST_F(MachinesTest, AKioskRemovesItselfOnlyForAnUnavailableCalendarOrABadStore) {
  auto* stores = GameObject::Create("stores")->AddComponent<StoreChartData>();
  stores->SetInstance();
  auto* calendars = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
  calendars->SetInstance();
  auto store = std::make_shared<StoreDef>();
  store->defID = "500";
  store->quickSaleListRef = "77";
  stores->CacheDef(store);
  auto noList = std::make_shared<StoreDef>();
  noList->defID = "501";
  // A list reference of "-1" stands for no list, which is what the "501" case relies on.
  noList->quickSaleListRef = "-1";
  stores->CacheDef(noList);
  auto past = std::make_shared<CalendarDef>();
  past->defID = "600";
  past->dateType = CalendarDef::EDate::RANGE;
  past->SetRange(1, 2);
  calendars->CacheDef(past);

  struct Case {
    const char* store;
    const char* calendar;
    bool kept;
    const char* logged;
  };
  // Store "404" is never cached, so it covers the missing store. An empty calendar id, like an
  // unknown one, does not remove the kiosk.
  const Case cases[] = {
      {"500", "", true, nullptr},
      {"500", "999", true, nullptr},  // a calendar id that names no def keeps the kiosk
      {"500", "600", false, "Quick Sale: Master calendar availabily is false"},
      {"404", "", false, "Quick Sale: No store hooked up to quick sale kiosk"},
      {"501", "", false, "Quick Sale: No list ref hooked up to short chart"},
  };
  for (const Case& c : cases) {
    auto* kiosk = GameObject::Create("kiosk")->AddComponent<QuickSaleKiosk>();
    // The Ref turns false once its object is destroyed, so the check after the frame does not
    // touch a kiosk that has removed itself.
    const Engine::Ref<GameObject> object(kiosk->gameObject());
    kiosk->quickSaleStoreDefID = c.store;
    kiosk->quickSaleMasterCalendarDefID = c.calendar;
    kiosk->MStart();
    if (c.kept) {
      kiosk->BtnClicked();
      ASSERT_FALSE(UI_Window_QuickSale::openings.empty());
      EXPECT_EQ(UI_Window_QuickSale::openings.back(), (std::pair<std::string, std::string>{"500", "77"}));
    }
    Seconds(0.1f);
    EXPECT_EQ(static_cast<bool>(object), c.kept) << c.store << " " << c.calendar;
    if (c.logged) {
      EXPECT_TRUE(net_.t().log().Contains(c.logged)) << c.logged;
    }
  }
}

TEST_F(MachinesTest, TheLobbyWatcherPollsOutsideALobbyAndAnnouncesEachHostedLobbyOnce) {
  UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 42));
  GameObject* root = GameObject::Create("LevelBase");
  auto* watcher = root->AddComponent<LobbyController>();
  Seconds(0.1f);
  EXPECT_TRUE(watcher->Polling());
  EXPECT_EQ(Sent("lir"), 1u);
  Seconds(2.05f);
  EXPECT_EQ(Sent("lir"), 2u) << "every 2 s";

  // Delivers a lobby list holding one lobby, as a poll's answer would, without waiting for a poll.
  auto hosted = [](int32_t id, const std::string& owner) {
    auto lobby = std::make_shared<LobbyInfo>();
    lobby->id = id;
    lobby->owner.userName = owner;
    LobbyListMessage list;
    list.Lobbies.push_back(lobby);
    CoreMessageManager::SendMessage(list);
  };
  // Ten identical lists stand for repeated polls while the same lobby stays open; the popup must
  // open for the first and not again.
  for (int i = 0; i < 10; ++i) hosted(7, "Stranger");
  EXPECT_EQ(UI_Popup_MazeRunnerHosted::openings, (std::vector<int32_t>{7}));
  // The owner's name equals the current user's, so no popup opens, yet the watcher still takes
  // lobby 8 as its current one.
  hosted(8, "kid");
  EXPECT_EQ(UI_Popup_MazeRunnerHosted::openings, (std::vector<int32_t>{7})) << "the player's own lobby";
  ASSERT_NE(watcher->lobby(), nullptr);
  EXPECT_EQ(watcher->lobby()->id, 8);
  hosted(9, "Stranger");
  EXPECT_EQ(UI_Popup_MazeRunnerHosted::openings, (std::vector<int32_t>{7, 9}));

  LobbyManager::MyLobbyInfo = std::make_shared<LobbyInfo>();
  Seconds(0.1f);
  EXPECT_FALSE(watcher->Polling()) << "joining a lobby stops the polling";
  // The count is taken after the polling has stopped. The 4 s that follow would hold about two
  // more polls if it were still running.
  const size_t asked = Sent("lir");
  Seconds(4);
  EXPECT_EQ(Sent("lir"), asked);
  LobbyManager::MyLobbyInfo = nullptr;
  Seconds(0.1f);
  EXPECT_TRUE(watcher->Polling()) << "leaving restarts it";
  Engine::Object::Destroy(root);
  // One frame passes before the count is taken, so that the destruction has taken effect.
  Seconds(0.1f);
  const size_t afterDestroy = Sent("lir");
  Seconds(4);
  EXPECT_EQ(Sent("lir"), afterDestroy) << "destroyed: no more polls";
}

}  // namespace
