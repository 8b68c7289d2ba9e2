// The prize-pal window on a live window manager: the opening test against the pet's calendar (the
// countdown's three parts), the filled texts and the level-5 group, the panels the open, more-info
// and close buttons step through, and the confirmation handing over to the world add-on or, with
// none, only closing.
#include "ui/pets/UI_Window_PrizePal.h"

#include <memory>
#include <string>

#include "../stores/StoreTestHost.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_PrizePal.h"
#include "core/logging/Dbg.h"
#include "data/ChartEnvironment.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/CalendarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "util/core/DateUtils.h"

namespace {

using Engine::GameObject;

// Checks when a prize-pal pet may be opened and how its window moves between panels. SetUp fixes
// the clock and fills a window template, Pal makes a pet whose JSON names a calendar, and OpenFor
// opens the window on that pet. From then on the calendar start is compared with the clock as
// frames run, and the result decides which group shows and whether the open button does anything.
// The clock and the list of openings are static, so TearDown resets both once the window has
// closed.
class UI_Window_PrizePalTest : public storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A fixed time makes the countdown texts exact. The later calendars start in the next year, so
    // the countdown also has to cross the year's end.
    CoreDateUtils::SetWorldClock([] { return DateTime(2026, 12, 31, 10, 0, 0); });
    InstallChartEnvironment();  // the time texts come from the localisation chart
    window_ = AddTemplate<UI_Window_PrizePal>(UI_Window_PrizePal::_windowId);
    GameObject* root = window_->gameObject();
    window_->labelTitle = ChildWith<Engine::UILabel>("Title", root);
    window_->groupCanOpen = Child("CanOpen", root);
    window_->groupCantOpen = Child("CantOpen", root);
    // The countdown lies inside the group for pets that cannot be opened, so it disappears with
    // that group once the pet can be opened.
    window_->labelTimeToOpen = ChildWith<Engine::UILabel>("TimeToOpen", window_->groupCantOpen.get());
    window_->buttonOpen = ChildWith<Engine::UIButton>("btn_PrizePalOpen", window_->groupCanOpen.get());
    window_->groupOpenConfirm = Child("OpenConfirm", root);
    window_->buttonOpenConfirm =
        ChildWith<Engine::UIButton>("btn_PrizePalOpenConfirm", window_->groupOpenConfirm.get());
    window_->groupMoreInfo = Child("MoreInfo", root);
    // The three close buttons share one list. The tests tell them apart by object name, because
    // what a press does depends on the panel that is showing.
    window_->closeButtons.push_back(ChildWith<Engine::UIButton>("btn_MoreInfoClose", window_->groupMoreInfo.get()));
    window_->closeButtons.push_back(ChildWith<Engine::UIButton>("btn_ConfirmClose", window_->groupOpenConfirm.get()));
    window_->transformGiftParent = Child("GiftParent", root)->transform();
    window_->groupCloseButton = Child("btn_PrizePalClose", root);
    window_->closeButtons.push_back(window_->groupCloseButton->AddComponent<Engine::UIButton>());
    window_->groupMoreInfoButton = Child("btn_PrizePalMoreInfo", root);
    window_->buttonMoreInfo = window_->groupMoreInfoButton->AddComponent<Engine::UIButton>();
    window_->groupLevel5 = Child("Level5", root);
    window_->warningLabel = ChildWith<Engine::UILabel>("Warning", root);
    window_->moreInfoLabel = ChildWith<Engine::UILabel>("MoreInfoText", root);
    window_->openButtonLabel = ChildWith<Engine::UILabel>("OpenLabel", root);
    window_->confirmationInfoLabel = ChildWith<Engine::UILabel>("Info", root);
    window_->doubleConfirmButtonLabel = ChildWith<Engine::UILabel>("ConfirmLabel", root);
    window_->groupUseDebug = Child("Debug", root);
    window_->groupDebugOn = Child("DebugOn", window_->groupUseDebug.get());
    // One of a unit has a text of its own and the rest use a pattern with a number, so "1 day" and
    // "2 days" come from different ids.
    Text("20335", "1 day");
    Text("20340", "{0} days");
    Text("20338", "1 hour");
    Text("20334", "{0} hours");
    Text("20337", "1 minute");
    Text("20339", "{0} minutes");
    // The pet's name goes where {0} stands: with "Pup", text 62599 becomes "Open Pup".
    Text("62596", "{0} is gone once opened");
    Text("62598", "{0} holds a prize");
    Text("62599", "Open {0}");
    Text("62595", "Open {0} now?");
    Text("n213", "Pup");
    pets_ = GameObject::Create("pets")->AddComponent<PetChartData>();
    pets_->SetInstance();
    calendars_ = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    // Calendar 700 started yesterday; 701 starts in 2 days, 3 hours and 4 minutes; 702 in 1 day,
    // 1 hour and 1 minute.
    Calendar("700", DateTime(2026, 12, 30, 10, 0, 0));
    Calendar("701", DateTime(2027, 1, 2, 13, 4, 0));
    Calendar("702", DateTime(2027, 1, 1, 11, 1, 0));
  }
  // The window is closed and given its frames while the test clock is still in place, since those
  // frames can still read the time. Only then are the clock and the date settings reset.
  void TearDown() override {
    UI_Window_PrizePal::CloseWindow();
    t.Frames(4);
    UI_Window_PrizePal::Openings().clear();
    CoreDateUtils::SetWorldClock({});
    DateUtils::Env() = {};
    StoreTest::TearDown();
  }

  // Caches a calendar that runs from start to 1 June 2027, an end well past every time used here,
  // so the start alone decides the outcome.
  void Calendar(const std::string& id, DateTime start) {
    auto calendar = std::make_shared<CalendarDef>();
    calendar->defID = id;
    calendar->dateType = CalendarDefEDate::RANGE;
    calendar->SetRange(start.Ticks(), DateTime(2027, 6, 1, 0, 0, 0).Ticks());
    calendars_->CacheDef(calendar);
  }
  // A prize-pal pet whose def carries the given JSON text.
  std::shared_ptr<PetInfo> Pal(const std::string& defId, const std::string& json, int32_t level = 1) {
    // The def goes into the chart first, because the pet refers to it only by id. Each test passes
    // def ids of its own so that pets do not share JSON.
    auto def = std::make_shared<AvatarDef>();
    def->defID = defId;
    def->defName = "Pet_Prize" + defId;
    def->localizedNameID = "n213";
    def->jsonString = json;
    def->parentChartName = "PetChart";
    pets_->CacheDef(def);
    // The counter gives every pet in a test its own id: 40, then 41 and so on.
    auto pet = std::make_shared<PetInfo>(40 + static_cast<int32_t>(pets_opened_++));
    pet->setDefID(defId);
    pet->stats.level = level;
    return pet;
  }
  // Opens the window and lets it settle. Tests work on the returned instance, not on window_,
  // which is the template that SetUp filled.
  UI_Window_PrizePal* OpenFor(const std::shared_ptr<PetInfo>& pet, Actor_Pet_PrizePal* addOn = nullptr) {
    UI_Window_PrizePal::OpenWindow(pet, addOn);
    t.Frames(4);
    return UI_Window_PrizePal::instance();
  }
  // An unset reference counts as not shown, so a missing group cannot crash a check.
  static bool Shown(const Engine::Ref<GameObject>& group) { return group && group->activeSelf(); }
  // Presses the first close button with that object name and expects the click to be taken. A name
  // that matches nothing is reported as a failure, so a misspelt name cannot pass unnoticed.
  static void PressClose(UI_Window_PrizePal* w, const std::string& name) {
    for (const auto& button : w->closeButtons)
      if (button && button->gameObject()->name() == name) {
        EXPECT_TRUE(button->Click()) << name;
        return;
      }
    ADD_FAILURE() << "no close button " << name;
  }

  UI_Window_PrizePal* window_ = nullptr;
  PetChartData* pets_ = nullptr;
  CalendarChartData* calendars_ = nullptr;
  size_t pets_opened_ = 0;
};

// An empty calendar id and an id without a calendar both leave the pet free to open, while JSON
// that cannot be read keeps it shut with an empty countdown. From 10:00 on 31 December to 13:04 on
// 2 January is 2 days, 3 hours and 4 minutes.
TEST_F(UI_Window_PrizePalTest, TheCalendarDecidesWhetherThePalOpensAndTheCountdownShowsTheTimeLeft) {
  struct Case {
    const char* name;
    const char* json;
    bool canOpen;
    const char* countdown;
  };
  const Case cases[] = {
      {"a started calendar", R"({"openDateCalendarDefID":"700"})", true, ""},
      {"a calendar two days ahead", R"({"openDateCalendarDefID":"701"})", false, "2 days 3 hours 4 minutes"},
      {"one of each unit ahead", R"({"openDateCalendarDefID":"702"})", false, "1 day 1 hour 1 minute"},
      {"an empty calendar id", R"({"openDateCalendarDefID":""})", true, ""},
      {"a calendar that does not exist", R"({"openDateCalendarDefID":"799"})", true, ""},
      {"unreadable prize-pal data", "{not json", false, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_Window_PrizePal* w = OpenFor(Pal(std::to_string(500 + n++), c.json));
    ASSERT_NE(w, nullptr) << t.log().Dump();
    ASSERT_TRUE(w->isSetup());
    EXPECT_EQ(w->canOpen(), c.canOpen);
    EXPECT_EQ(Shown(w->groupCanOpen), c.canOpen);
    // Exactly one of the two groups shows, whichever way the decision goes.
    EXPECT_EQ(Shown(w->groupCantOpen), !c.canOpen);
    EXPECT_EQ(w->labelTimeToOpen->text, c.countdown);
    UI_Window_PrizePal::CloseWindow();
    t.Frames(4);
  }
  // The unreadable case is the sixth, so its def id is 500 + 5 and its name ends in 505. One entry
  // in total means the error is not logged again on each frame.
  EXPECT_EQ(t.log().Count("Cannot deserialize json from Conditional Chart Pet_Prize505"), 1u) << t.log().Dump();
}

// The decision is taken again while the window is open, so both the debug switch and the passing
// of time take effect within one frame.
TEST_F(UI_Window_PrizePalTest, TheWindowTurnsOpenableWhenTheDateComesOrTheDebugSwitchIsOn) {
  // Shared with the clock: the tear-down's frames still read it.
  auto now = std::make_shared<DateTime>(2026, 12, 31, 10, 0, 0);
  // The lambda holds its own share of the time, so the clock keeps working after the test's local
  // variable is gone, and a later change to the value moves the clock.
  CoreDateUtils::SetWorldClock([now] { return *now; });
  UI_Window_PrizePal* w = OpenFor(Pal("510", R"({"openDateCalendarDefID":"702"})"));
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->canOpen());
  w->ToggleDebug();
  t.Frames(1);
  EXPECT_TRUE(w->canOpen()) << "the debug switch";
  EXPECT_TRUE(Shown(w->groupDebugOn));
  w->ToggleDebug();
  t.Frames(1);
  // Switching debug off brings the calendar's answer back; the switch does not open the pet for
  // good.
  EXPECT_FALSE(w->canOpen());
  EXPECT_FALSE(Shown(w->groupDebugOn));
  *now = DateTime(2027, 1, 1, 11, 1, 0);
  // The clock now stands exactly on the start of calendar 702, 11:01 on 1 January, and that moment
  // already counts as started.
  t.Frames(1);
  EXPECT_TRUE(w->canOpen()) << "the calendar started while the window was open";
  EXPECT_TRUE(Shown(w->groupCanOpen));
}

// Runs level 5 first and then 4, so the group has to be absent on a window opened after one that
// showed it. The def ids 525 and 524 keep the two pets apart.
TEST_F(UI_Window_PrizePalTest, SetUpFillsTheTextsWithThePetsNameAndShowsTheLevelFiveGroupOnlyAtLevelFive) {
  for (const int level : {5, 4}) {
    SCOPED_TRACE(level);
    UI_Window_PrizePal* w = OpenFor(Pal(std::to_string(520 + level), R"({"openDateCalendarDefID":""})", level));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->labelTitle->text, "Pup");
    EXPECT_EQ(w->warningLabel->text, "Pup is gone once opened");
    EXPECT_EQ(w->moreInfoLabel->text, "Pup holds a prize");
    EXPECT_EQ(w->openButtonLabel->text, "Open Pup");
    EXPECT_EQ(w->doubleConfirmButtonLabel->text, "Open Pup");
    EXPECT_EQ(w->confirmationInfoLabel->text, "Open Pup now?");
    EXPECT_EQ(Shown(w->groupLevel5), level == 5);
    EXPECT_EQ(w->transformGiftParent->childCount(), 1) << "the pet's tile";
    EXPECT_FALSE(Shown(w->groupOpenConfirm));
    EXPECT_FALSE(Shown(w->groupMoreInfo));
    // The expected value follows the build, so the check holds in debug and release builds alike.
    EXPECT_EQ(Shown(w->groupUseDebug), Dbg::isDebugBuild()) << "the debug switch only in a debug build";
    UI_Window_PrizePal::CloseWindow();
    t.Frames(4);
  }
}

// Calendar 701 lies ahead, so the first press on open must do nothing. The debug switch then makes
// the pet openable without touching the clock, and the rest follows the panels back and forth.
TEST_F(UI_Window_PrizePalTest, TheCloseButtonsStepBackOnePanelAtATimeAndOpenOnlyWorksWhenOpenable) {
  UI_Window_PrizePal* w = OpenFor(Pal("530", R"({"openDateCalendarDefID":"701"})"));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->closeButtons.size(), 3u);
  w->BtnClicked_Open();
  EXPECT_FALSE(Shown(w->groupOpenConfirm)) << "not openable yet";

  w->ToggleDebug();
  t.Frames(1);
  w->buttonMoreInfo->Click();
  EXPECT_TRUE(Shown(w->groupMoreInfo));
  // While a panel is up, the main view's close button and the gift tile are hidden, which leaves
  // the panel's own button as the way back.
  EXPECT_FALSE(Shown(w->groupCloseButton));
  EXPECT_FALSE(w->transformGiftParent->gameObject()->activeSelf());
  w->BtnClicked_Open();
  EXPECT_FALSE(Shown(w->groupMoreInfo)) << "open closes the more-information panel first";
  EXPECT_TRUE(Shown(w->groupOpenConfirm));
  EXPECT_FALSE(Shown(w->groupCloseButton));
  EXPECT_FALSE(Shown(w->groupMoreInfoButton));
  // A single press returns straight to the main view. The more-info panel does not come back,
  // although it was open before the confirmation.
  PressClose(w, "btn_ConfirmClose");
  EXPECT_FALSE(Shown(w->groupOpenConfirm)) << "the confirmation's close steps back to the main view";
  EXPECT_TRUE(Shown(w->groupCloseButton));
  EXPECT_TRUE(Shown(w->groupMoreInfoButton));
  EXPECT_TRUE(w->transformGiftParent->gameObject()->activeSelf());

  w->buttonMoreInfo->Click();
  PressClose(w, "btn_MoreInfoClose");
  EXPECT_FALSE(Shown(w->groupMoreInfo)) << "the more-information close steps back to the main view";
  EXPECT_TRUE(Shown(w->groupCloseButton));
  EXPECT_TRUE(w->transformGiftParent->gameObject()->activeSelf());
  // The frames give a wrongly started close time to finish, so an instance that is still there
  // proves the panel buttons only stepped back.
  t.Frames(4);
  EXPECT_EQ(UI_Window_PrizePal::instance(), w) << "still open after the panels' closes";
  PressClose(w, "btn_PrizePalClose");
  t.Frames(4);
  EXPECT_EQ(UI_Window_PrizePal::instance(), nullptr) << "the main view's close closes the window";
}

// Runs the same confirmation without and with an add-on. In both cases the window closes; the
// add-on's own log message shows whether its Open was called.
TEST_F(UI_Window_PrizePalTest, ConfirmingHandsOverToTheWorldAddOnOrOnlyClosesWithoutOne) {
  const auto pet = Pal("540", R"({"openDateCalendarDefID":""})");
  GameObject* petObject = GameObject::Create("(Pet_Local)");
  auto* mesh = petObject->AddComponent<ActorMesh>();
  auto* addOn = petObject->AddComponent<Actor_Pet_PrizePal>();
  addOn->Setup(pet->Def(), mesh);
  for (const bool withAddOn : {false, true}) {
    SCOPED_TRACE(withAddOn);
    // The log keeps growing through the loop, so only the difference from this count belongs to
    // the current pass.
    const size_t before = t.log().Count("Prize Pal : Neither Current pet infos match prize pal info");
    UI_Window_PrizePal* w = OpenFor(pet, withAddOn ? addOn : nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->worldPrizePal(), withAddOn ? addOn : nullptr);
    w->buttonOpen->Click();
    ASSERT_TRUE(Shown(w->groupOpenConfirm));
    w->buttonOpenConfirm->Click();
    EXPECT_FALSE(Shown(w->groupOpenConfirm));
    t.Frames(4);
    EXPECT_EQ(UI_Window_PrizePal::instance(), nullptr);
    // The pet is none of the player's current pets, so the add-on's Open asks nothing of the server.
    EXPECT_EQ(t.log().Count("Prize Pal : Neither Current pet infos match prize pal info") - before, withAddOn ? 1u : 0u)
        << t.log().Dump();
  }
  // Each pass records one opening, with or without an add-on.
  EXPECT_EQ(UI_Window_PrizePal::Openings().size(), 2u);
}

}  // namespace
