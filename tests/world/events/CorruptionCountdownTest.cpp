// The corruption countdown: its text by threshold ("0.00", the floor of 0.01, the six-digit
// colour), the percentage over the calendar's window (0 before, 1 without the calendar, 0 for an
// empty window), the trapped and freed groups, the freeing video only for a visit that began
// less than a day before the freeing, and the orb's cut-scene after the last gift popup closes.
#include <gtest/gtest.h>

#include <memory>

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LocalizationDef.h"
#include "engine/BundleAssets.h"
#include "engine/GameObject.h"
#include "engine/PlayableDirector.h"
#include "engine/WidgetKit.h"
#include "model/GiftInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/gift/GiftMessages.h"
#include "net/wire/XtReader.h"
#include "support/TestRuntime.h"
#include "support/client/NetHarness.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/journey/MoviePlayer.h"
#include "util/core/CoreDateUtils.h"
#include "world/events/CorruptionMachine.h"
#include "world/events/GLOAM2024_Corruption.h"

namespace {

using Engine::GameObject;

// Checks how the time left until the freeing is turned into a text, a choice of visible groups, a
// video and a cut-scene. The tests set a fake world clock and a calendar entry, then call MStart,
// MUpdate and OnGiftPush by hand, so time moves only when a test assigns it. The percentage falls
// evenly over the calendar's window, and the label and groups follow from it. The moment of MStart
// counts as the start of the visit, so the clock has to be set before it. The last test sends the
// gift through the message bus instead of calling the handler.
TEST(CorruptionTextTest, TheValueHasTwoDecimalsAndTheThresholdsColour) {
  struct Case {
    float percentage;
    const char* text;
  };
  // Each bound belongs to the colour below it: 0.805 is still red but 0.8 is already yellow, 0.5
  // is orange and 0.3 green. Zero and negative values both read 0.01%, so the countdown does not
  // show an end that has been reached or passed.
  for (const Case& c : {Case{0.9f, "[FF0000]90.00%"}, Case{0.805f, "[FF0000]80.50%"}, Case{0.8f, "[FFEB04]80.00%"},
                        Case{0.6f, "[FFEB04]60.00%"}, Case{0.5f, "[FFA300]50.00%"}, Case{0.31f, "[FFA300]31.00%"},
                        Case{0.3f, "[00FF00]30.00%"}, Case{0.25f, "[00FF00]25.00%"}, Case{0, "[00FF00]0.01%"},
                        Case{-0.4f, "[00FF00]0.01%"}}) {
    EXPECT_EQ(GLOAM2024_Corruption::CorruptionText(c.percentage), c.text) << c.percentage;
  }
}

class CorruptionCountdownTest : public ::testing::Test {
 protected:
  CorruptionCountdownTest() {
    OV::Waiters::WaitController::Init();
    // The clock reads now_ on each call, so assigning now_ is all a test needs to move time. It
    // captures the fixture and is therefore replaced in the destructor.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    GameObject* charts = GameObject::Create("charts");
    calendars_ = charts->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    texts_ = charts->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    auto format = std::make_shared<LocalizationDef>();
    format->defID = "90959";
    // The label's sentence, with {0} replaced by the coloured percentage.
    format->localizedString = "Corruption left: {0}";
    texts_->CacheDef(format);
    // The event is static, so a subscription left by an earlier test would start a cut-scene on a
    // machine that no longer exists.
    UI_Popup_Gift::AllPopupGiftsClosed.Clear();
  }
  ~CorruptionCountdownTest() override {
    // Skipped when a test has already destroyed its countdown and cleared the pointer.
    if (countdown_) countdown_->MOnDestroy();
    CoreDateUtils::SetWorldClock({});
    UI_Popup_Gift::AllPopupGiftsClosed.Clear();
  }
  // The window runs from 1 October 2024 to 11 October 12:00 (the stored end covers 10 October,
  // plus the 12 hours), the freeing's specific day and time.
  void Window() {
    auto calendar = std::make_shared<CalendarDef>();
    // Filled as raw chart texts, so the window also passes through the def's own date parsing in
    // LoadEntry. Two other tests set the range directly in ticks.
    calendar->headerNameToDataDict = {{"DefID", "90948"}, {"Date", "7"}, {"RangeStart", "10/1/2024"},
                                      {"RangeEnd", "10/10/2024"}, {"SpecificDay", "10/11/2024"},
                                      {"SpecificDayTime", "12:00"}};
    calendar->LoadEntry();
    calendars_->CacheDef(calendar);
  }
  // Begins a visit at the current now_. The groups and the label are assigned before MStart;
  // calling this again replaces countdown_, so the old one has to be destroyed first.
  GLOAM2024_Corruption* Make() {
    countdown_ = GameObject::Create("Corruption")->AddComponent<GLOAM2024_Corruption>();
    trapped_ = GameObject::Create("trapped");
    freed_ = GameObject::Create("freed");
    countdown_->onIfTuffleTrapped = {trapped_};
    countdown_->offIfTuffleTrapped = {freed_};
    countdown_->labelCountdown = GameObject::Create("label")->AddComponent<Engine::UILabel>();
    countdown_->MStart();
    return countdown_;
  }
  // The player sits on the countdown's own object and is missing until a video is asked for, so
  // null means that none has been started.
  const MoviePlayer* Movie() const { return countdown_->gameObject()->GetComponent<MoviePlayer>(); }

  TestRuntime t_{0.1};
  DateTime now_{2024, 10, 2, 0, 0, 0};
  CalendarChartData* calendars_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  GLOAM2024_Corruption* countdown_ = nullptr;
  GameObject* trapped_ = nullptr;
  GameObject* freed_ = nullptr;
};

TEST_F(CorruptionCountdownTest, ThePercentageFallsOverTheWindowAndTheGroupsFollowIt) {
  Make();
  EXPECT_FLOAT_EQ(countdown_->CorruptionPercentage(), 1) << "no calendar";
  Window();
  // The window lasts 10.5 days or 252 hours. A tenth is 25.2 hours, which puts the clock at 1:12
  // on 2 October and the value at 0.9.
  now_ = DateTime(2024, 10, 2, 1, 12, 0);  // a tenth of the 10.5 days passed
  EXPECT_NEAR(countdown_->CorruptionPercentage(), 0.9f, 1e-5);
  // Begins the visit again, because the first start ran before the calendar was there.
  countdown_->MStart();
  countdown_->MUpdate();
  EXPECT_EQ(countdown_->labelCountdown->text, "Corruption left: [FF0000]90.00%");
  EXPECT_TRUE(trapped_->activeSelf());
  EXPECT_FALSE(freed_->activeSelf());
  EXPECT_FALSE(countdown_->CheckForFreeing()) << "the freeing is more than a day away";

  now_ = DateTime(2024, 9, 20);
  EXPECT_FLOAT_EQ(countdown_->CorruptionPercentage(), 0) << "before the window";
  // Called directly, so the groups are checked against the clock without depending on what an
  // update does. A value of 0 counts as freed, even though the window has not begun.
  countdown_->RefreshTuffleFreeObjects();
  EXPECT_FALSE(trapped_->activeSelf());
  EXPECT_TRUE(freed_->activeSelf());
  countdown_->MUpdate();
  EXPECT_EQ(countdown_->labelCountdown->text, "Corruption left: [00FF00]0.01%");
  // Twelve hours past the end: 11 of 10.5 days have gone, so the same even fall gives about -0.05.
  // The value itself is not clamped; only the text has a floor.
  now_ = DateTime(2024, 10, 12);
  EXPECT_LT(countdown_->CorruptionPercentage(), 0) << "negative after the end";
  EXPECT_TRUE(countdown_->TuffleFree());
}

TEST_F(CorruptionCountdownTest, AnEmptyWindowReadsZero) {
  auto calendar = std::make_shared<CalendarDef>();
  calendar->defID = "90948";
  // Start and end are the same tick, so the window's length is zero and dividing by it would give
  // no usable number.
  calendar->SetRange(DateTime(2024, 10, 1).Ticks(), DateTime(2024, 10, 1).Ticks());
  calendars_->CacheDef(calendar);
  Make();
  EXPECT_FLOAT_EQ(countdown_->CorruptionPercentage(), 0);
}

TEST_F(CorruptionCountdownTest, TheVideoPlaysOnlyForAVisitBegunLessThanADayBeforeTheFreeing) {
  Window();
  struct Case {
    DateTime entered;
    bool video;
  };
  // The freeing is on 11 October at 12:00. Entering on the 10th at 6:00 is 30 hours before it, too
  // early for the video; entering on the 11th at 7:00 is 5 hours before it. The hours differ so
  // that the failure message names the row.
  for (const Case& c : {Case{DateTime(2024, 10, 10, 6, 0, 0), false}, Case{DateTime(2024, 10, 11, 7, 0, 0), true}}) {
    // Set before Make, because the time of entry decides whether this visit may see the video.
    now_ = c.entered;
    Make();
    countdown_->MUpdate();
    EXPECT_EQ(Movie(), nullptr) << "still trapped";
    // One second past the freeing, within the same visit: the countdown is not started again, so
    // the change has to be picked up by the next update.
    now_ = DateTime(2024, 10, 11, 12, 0, 1);
    countdown_->MUpdate();
    ASSERT_EQ(Movie() != nullptr, c.video) << c.entered.Hour();
    if (c.video) {
      ASSERT_EQ(Movie()->defPlays.size(), 1u);
      EXPECT_EQ(Movie()->defPlays[0].movieDefId, "90975");
      EXPECT_FALSE(Movie()->defPlays[0].useCloseAll);
      EXPECT_TRUE(Movie()->defPlays[0].forceBlackBackground);
      EXPECT_TRUE(freed_->activeSelf()) << "refreshed as the movie window opens";
      countdown_->MUpdate();
      EXPECT_EQ(Movie()->defPlays.size(), 1u) << "once a visit";
    }
    countdown_->MOnDestroy();
    // Cleared so that the destructor does not destroy the last row's countdown a second time.
    countdown_ = nullptr;
  }
}

TEST_F(CorruptionCountdownTest, TheOrbGiftStartsTheCutSceneWhenTheLastGiftPopupCloses) {
  Window();
  auto* machine = GameObject::Create("Machine")->AddComponent<CorruptionMachine>();
  auto timeline = std::make_shared<Engine::TimelineAsset>();
  // No frames run in this test, so the 3 seconds do not pass and the scene ends only through
  // SetIdle.
  timeline->fixedDuration = 3;
  machine->assetGiveOrb = Engine::Asset::Make<Engine::PlayableAsset>("giveOrb", timeline);
  Make();
  // Assigned after MStart has run, so the countdown has to look the machine up when the gift
  // arrives or the popups close.
  countdown_->corruptionMachine = machine;
  auto push = [this](const char* itemDefId) {
    // The message is made from a bare header and the gift is added by hand, so the gift's wire
    // format plays no part here.
    GiftListMessage message(XtReader::Split("gp%-1%0"));
    auto gift = std::make_shared<GiftInfo>();
    gift->itemDefId = itemDefId;
    message.Gifts.push_back(gift);
    countdown_->OnGiftPush(message);
  };
  push("1234");
  UI_Popup_Gift::AllPopupGiftsClosed();
  EXPECT_FALSE(machine->GivingOrb()) << "another gift";
  // This is the ID that matters: the push only notes that the cut-scene is due, and the closing of
  // the popups starts it.
  push("89608");
  EXPECT_FALSE(machine->GivingOrb()) << "waits for the popups";
  UI_Popup_Gift::AllPopupGiftsClosed();
  EXPECT_TRUE(machine->GivingOrb());
  // Ends the running scene, so that a second start on the next closing would be visible.
  machine->SetIdle();
  UI_Popup_Gift::AllPopupGiftsClosed();
  EXPECT_FALSE(machine->GivingOrb()) << "one subscription, one cut-scene";
}

TEST(CorruptionGiftPushTest, TheGiftPushOnTheBusReachesTheCountdownWhileTrapped) {
  TestSupport::NetHarness net(true, 0.1);
  OV::Waiters::WaitController::Init();
  // A local that the clock captures by reference, so the clock must be reset before the test
  // returns.
  DateTime now(2024, 10, 5);
  CoreDateUtils::SetWorldClock([&now] { return now; });
  auto* calendars = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
  calendars->SetInstance();
  auto calendar = std::make_shared<CalendarDef>();
  calendar->defID = "90948";
  // On 5 October, 4 of the window's 10 days have passed, so the value is about 0.6 and the
  // countdown is still trapped.
  calendar->SetRange(DateTime(2024, 10, 1).Ticks(), DateTime(2024, 10, 11).Ticks());
  calendars->CacheDef(calendar);
  UI_Popup_Gift::AllPopupGiftsClosed.Clear();
  auto* machine = GameObject::Create("Machine")->AddComponent<CorruptionMachine>();
  auto* countdown = GameObject::Create("Corruption")->AddComponent<GLOAM2024_Corruption>();
  countdown->corruptionMachine = machine;
  countdown->MStart();
  GiftListMessage message(XtReader::Split("gp%-1%0"));
  auto gift = std::make_shared<GiftInfo>();
  gift->itemDefId = "89608";
  message.Gifts.push_back(gift);
  CoreMessageManager::SendMessage(NetworkEventID::GiftPush, message);
  // Gives the bus a frame to deliver the push. The countdown must be waiting for the popups before
  // the closing event fires, or the event passes unheard.
  net.t().Frames(1);
  UI_Popup_Gift::AllPopupGiftsClosed();
  EXPECT_TRUE(machine->GivingOrb());
  // There is no fixture here to do this, so the countdown is shut down by hand before the event
  // and the clock are reset.
  countdown->MOnDestroy();
  UI_Popup_Gift::AllPopupGiftsClosed.Clear();
  CoreDateUtils::SetWorldClock({});
}

}  // namespace
