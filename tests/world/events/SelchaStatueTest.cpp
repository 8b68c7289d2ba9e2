// The restoration statue: its percentage text (halves to even, the floor of 0.01 and the ceiling
// of 99.99, the shortest form, a goal of 0), the first count at the goal shown without the
// sequence, the sequence when the goal is crossed (timeline 8 s later for 30 s, updates ignored
// meanwhile), the phantom level's inverted look and the defeat event re-posted as the reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/GlobalSettingsManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/GlobalDef.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "engine/PlayableDirector.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "net/replies/moderation/GlobalVarMessages.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/wire/XtReader.h"
#include "support/TestRuntime.h"
#include "support/client/NetHarness.h"
#include "world/RoomManager.h"
#include "world/events/SelchaStatue.h"

namespace {

using Engine::GameObject;

// Checks the statue first as plain arithmetic, from count and goal to text and bar fill, and then
// as an object fed with server counts. The fixture sets up the charts holding the goal and the
// event calendar, the current level, and a statue wired from loose parts. Counts reach the handler
// directly or through a defeat event that the statue posts again as a reply. What a count shows
// depends on the level, the event, and whether an earlier count was below the goal, so the order
// of counts matters in these tests.
TEST(SelchaStatuePercentTest, PercentagesRoundHalvesToEvenAndPrintInTheShortestForm) {
  struct Case {
    int32_t count, goal;
    const char* text;
  };
  // 1 of 32 is 3.125 and goes down to 3.12, while 3 of 32 is 9.375 and goes up to 9.38: a half
  // moves to the even digit. 1 of 1000000 is 0.0001 %, lifted to 0.01 so that progress shows, and
  // 99999 of 100000 is 99.999 %, held at 99.99 so that 100 % means the goal is reached. With a
  // goal of 0, a count of 5 is complete and a count of 0 is not begun.
  for (const Case& c : {Case{50, 200, "25%"}, Case{2, 7, "28.57%"}, Case{0, 10, "0%"}, Case{2, 3, "66.67%"},
                        Case{3, 8, "37.5%"}, Case{1, 32, "3.12%"}, Case{3, 32, "9.38%"}, Case{1, 1000000, "0.01%"},
                        Case{999, 1000, "99.9%"}, Case{99999, 100000, "99.99%"}, Case{10, 10, "100%"},
                        Case{15, 10, "100%"}, Case{0, 0, "0%"}, Case{5, 0, "100%"}, Case{-3, 10, "0%"}}) {
    EXPECT_EQ(SelchaStatue::PercentText(c.count, c.goal), c.text) << c.count << " of " << c.goal;
  }
  EXPECT_FLOAT_EQ(SelchaStatue::Fill(5, 0), 1);
  EXPECT_FLOAT_EQ(SelchaStatue::Fill(0, 0), 0);
  // 30 of 10 would be 3; the bar's fill is capped at 1.
  EXPECT_FLOAT_EQ(SelchaStatue::Fill(30, 10), 1);
}

class SelchaStatueTest : public ::testing::Test {
 protected:
  SelchaStatueTest() {
    OV::Waiters::WaitController::Init();
    GameObject* holder = GameObject::Create("charts");
    settings_ = holder->AddComponent<GlobalSettingsManager>();
    settings_->InitInternal();
    globals_ = holder->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    auto goal = std::make_shared<GlobalDef>();
    // The statue reads its goal from this global definition, so 10 is the number the counts in the
    // tests are measured against.
    goal->defID = "74408";
    goal->intValue = 10;
    globals_->CacheDef(goal);
    calendars_ = holder->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    auto level = std::make_shared<LevelDef>();
    // An ordinary level. The phantom test changes the id on this shared definition before it
    // builds its statue.
    level->defID = "1000";
    RoomManager::currentLevelDef = level;
  }
  ~SelchaStatueTest() override {
    // A test may end without having made a statue. The hook is called by hand, while the settings
    // and the level are still there.
    if (statue_) statue_->MOnDisable();
    RoomManager::currentLevelDef = nullptr;
    settings_->DeinitInternal();
  }

  void EventRunning(bool on) {
    auto calendar = std::make_shared<CalendarDef>();
    calendar->defID = "74384";
    calendar->SetRange(1, 2);
    // EVERYDAY makes the event run whatever the date; otherwise the range from 1 to 2 applies,
    // which leaves it not running. The tests call this before MakeStatue.
    calendar->dateType = on ? CalendarDefEDate::EVERYDAY : CalendarDefEDate::RANGE;
    calendars_->CacheDef(calendar);
  }
  SelchaStatue* MakeStatue() {
    GameObject* root = GameObject::Create("Statue");
    statue_ = root->AddComponent<SelchaStatue>();
    auto part = [](const char* name) { return GameObject::Create(name); };
    statue_->groupOnOff = part("restoredStatue");
    statue_->phantomFX = part("phantomFX");
    statue_->groupOnIfNotRestored = part("broken");
    statue_->groupOnIfRestored = part("celebration");
    statue_->groupOffIfRestored = part("scaffold");
    GameObject* barObject = part("bar");
    statue_->progressBar = barObject->AddComponent<Engine::UIProgressBar>();
    statue_->percentText = part("percent")->AddComponent<Engine::UILabel>();
    statue_->selchaReturnsDirector = part("returns")->AddComponent<Engine::PlayableDirector>();
    // Started by hand once the parts are in place. The start also asks the server for the count,
    // as the last test checks.
    statue_->MStart();
    return statue_;
  }
  void Count(int32_t value) {
    // For 12 the line is "fvg%-1%73871%12". It goes straight to the handler, past the message
    // manager, so its effect is there on return.
    GlobalVarGetMessage message(XtReader::Split("fvg%-1%73871%" + std::to_string(value)));
    statue_->OnSelchaDefeatedCount(message);
  }
  bool Shown(const Engine::Ref<GameObject>& object) const { return object->activeSelf(); }
  void Seconds(float seconds) { net_.t().Frames(static_cast<int>(seconds * 10 + 0.5f)); }

  TestSupport::NetHarness net_{true, 0.1};
  GlobalSettingsManager* settings_ = nullptr;
  GlobalChartData* globals_ = nullptr;
  CalendarChartData* calendars_ = nullptr;
  SelchaStatue* statue_ = nullptr;
};

TEST_F(SelchaStatueTest, AFirstCountAtTheGoalShowsTheRestoredStatueWithoutTheSequence) {
  EventRunning(true);
  MakeStatue();
  EXPECT_EQ(statue_->Goal(), 10);
  EXPECT_FALSE(statue_->selchaReturnsDirector->gameObject()->activeSelf());
  // Empty means that no count has come yet, which separates a statue found restored from one
  // restored while the player watches.
  EXPECT_FALSE(statue_->Restored().has_value());
  Count(12);
  EXPECT_FALSE(statue_->PlayingSelchaReturnsTimeline);
  EXPECT_TRUE(Shown(statue_->groupOnOff));
  EXPECT_TRUE(Shown(statue_->groupOnIfRestored)) << "during the event";
  EXPECT_FALSE(Shown(statue_->groupOnIfNotRestored));
  EXPECT_FALSE(Shown(statue_->groupOffIfRestored));
  EXPECT_FALSE(statue_->progressBar->gameObject()->activeSelf());
  EXPECT_EQ(statue_->LastSelchaDefeatedCount, 12);
}

TEST_F(SelchaStatueTest, CrossingTheGoalPlaysTheReturnAndIgnoresUpdatesMeanwhile) {
  EventRunning(false);
  MakeStatue();
  // The first count lies below the goal, which makes the later one a crossing. 4 of 10 gives a
  // fill of 0.4 and the text "40%".
  Count(4);
  EXPECT_FALSE(Shown(statue_->groupOnOff));
  EXPECT_TRUE(Shown(statue_->groupOnIfNotRestored));
  EXPECT_TRUE(Shown(statue_->groupOffIfRestored));
  EXPECT_FALSE(Shown(statue_->groupOnIfRestored)) << "never outside the event";
  EXPECT_TRUE(statue_->progressBar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(statue_->progressBar->value(), 0.4f);
  EXPECT_EQ(statue_->percentText->text, "40%");

  // Exactly the goal is enough to count as reached.
  Count(10);
  EXPECT_TRUE(statue_->PlayingSelchaReturnsTimeline);
  EXPECT_FALSE(statue_->progressBar->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(statue_->groupOnOff)) << "the sequence switches no parts itself";
  Count(3);
  EXPECT_EQ(statue_->LastSelchaDefeatedCount, 10) << "ignored while the sequence runs";
  // The timeline starts 8 s after the crossing and runs for 30 s. The checks stand 0.2 s to either
  // side of both moments: 7.8 and 8.2 s, then 37.8 and 38.2 s.
  Seconds(7.8f);
  EXPECT_FALSE(statue_->selchaReturnsDirector->gameObject()->activeSelf());
  Seconds(0.4f);
  EXPECT_TRUE(statue_->selchaReturnsDirector->gameObject()->activeSelf());
  Seconds(29.6f);
  EXPECT_TRUE(statue_->PlayingSelchaReturnsTimeline);
  Seconds(0.4f);
  EXPECT_FALSE(statue_->selchaReturnsDirector->gameObject()->activeSelf());
  EXPECT_FALSE(statue_->PlayingSelchaReturnsTimeline);
  // The parts still look unrestored after the sequence; it takes the next count to switch them.
  Count(11);
  EXPECT_TRUE(Shown(statue_->groupOnOff));
  EXPECT_FALSE(Shown(statue_->groupOnIfNotRestored));
}

TEST_F(SelchaStatueTest, ThePhantomLevelShowsTheEffectAndInvertsTheStatue) {
  // Set before the statue starts and gets its first count, so that both see the phantom level.
  RoomManager::currentLevelDef->defID = "52025";
  EventRunning(true);
  MakeStatue();
  // 2 of 10 is not restored, yet the restored statue shows and the broken parts and scaffold stay
  // hidden. The percentage is not inverted and reads 20%.
  Count(2);
  EXPECT_TRUE(Shown(statue_->phantomFX));
  EXPECT_TRUE(Shown(statue_->groupOnOff)) << "shown while not restored here";
  EXPECT_FALSE(Shown(statue_->groupOnIfNotRestored));
  EXPECT_FALSE(Shown(statue_->groupOffIfRestored));
  EXPECT_EQ(statue_->percentText->text, "20%");
}

TEST_F(SelchaStatueTest, ADefeatEventIsPostedAsTheVariablesReply) {
  EventRunning(true);
  MakeStatue();
  std::vector<int32_t> heard;
  // Listens under the variable's id, as the receiver of a real reply would, so that it hears what
  // the statue posts.
  CoreMessageManager::AddListener<GlobalVarGetMessage>(
      MessageCallback<GlobalVarGetMessage>([&heard](GlobalVarGetMessage& m) {
        if (m.DefID == "73871") heard.push_back(m.Value);
      }),
      "73871");
  auto defeat = [this](const char* defId, const char* var, int32_t count) {
    auto record = std::make_shared<RoomEventData_PhantomSelcha_Defeated>();
    record->GlobalVarDefID = var;
    record->DefeatedCount = count;
    RoomEventMessage message;
    message.DefID = defId;
    message.EventData = record;
    statue_->OnRoomEvent(message);
  };
  // Event id and variable must both match: the second call has another variable and the third
  // another event, so 8 and 9 are dropped.
  defeat("74649", "73871", 7);
  defeat("74649", "99999", 8);
  defeat("84029", "73871", 9);
  // The check for the posted reply comes a frame later, leaving time for its delivery.
  net_.t().Frames(1);
  EXPECT_EQ(heard, std::vector<int32_t>({7}));
  EXPECT_EQ(statue_->LastSelchaDefeatedCount, 7) << "the statue hears its own re-post";
  const std::vector<std::string> sent = net_.SentLines();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "fvg 73871"), 1) << "asked once at start";
}

}  // namespace
