// The currency window and the HUD's currency bar on a live window manager: the can't-afford text
// and colours, its group's slide in and back, the auto-close timer, a second open, the unstretched widths (wider during the
// summer carnival); the bar's extras by level, its delayed hide and its need-currency buttons.
#include "ui/stores/UI_Window_Currency.h"

#include <memory>
#include <string>
#include <vector>

#include "StoreTestHost.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "ui/account/TutorialManager.h"
#include "ui/framework/UIPopup.h"
#include "ui/stores/UI_Currency.h"

namespace {

using storetest::StoreTest;

// Builds the currency window from bare children. The can't-afford label hangs under its group, so
// the text appears and disappears with the group.
class UI_Window_CurrencyTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    auto* w = AddTemplate<UI_Window_Currency>("UI_Popup_Currency", StackType::Popup);
    Engine::GameObject* root = w->gameObject();
    w->groupOnOff = Child("OnOff", root);
    w->bg = ChildWith<Engine::UITexture>("BG", root);
    w->grid = ChildWith<Engine::UIGrid>("Grid", root);
    w->labelGems = ChildWith<Engine::UILabel>("Gems", root);
    w->labelSapphires = ChildWith<Engine::UILabel>("Sapphires", root);
    w->labelTickets = ChildWith<Engine::UILabel>("Tickets", root);
    w->groupCantAfford = Child("CantAfford", root);
    w->labelCantAfford = ChildWith<Engine::UILabel>("CantAffordText", w->groupCantAfford.get());
    // The group's slide in, 0.5 s long; played only by the affordability check.
    auto* slide = w->groupCantAfford->AddComponent<Engine::UITweenPosition>();
    slide->from = Engine::Vector3(0, -300, 0);
    slide->to = Engine::Vector3(0, -180, 0);
    slide->duration = 0.5f;
    slide->SetEnabled(false);
    AddPopupTemplate("UI_Popup_NeedSapphires", {"btn_ok"});
    // The placeholders are filled with the shortfall, the currency's word and the item's name,
    // which gives for example "70 more gems for Top Hat".
    Text("39072", "{0} more {1} for {2}");
    Text("20462", "gems");
    Text("n700", "Top Hat");
  }
  // The four frames used here count against the auto-close time, so a test that measures the timer
  // has to subtract them. Opening while the window is already up changes nothing, so a test that
  // wants new arguments must close the window first.
  UI_Window_Currency* OpenFor(const std::shared_ptr<IPurchasable>& item, float autoClose) {
    UI_Window_Currency::Open(CurrencyType::Gems, true, autoClose, UI_Window_Currency::CurrencyWindowFormat::Default, item);
    t.Frames(4);
    return UI_Window_Currency::instance();
  }
  static const Engine::Color kRed, kBlack;
};
const Engine::Color UI_Window_CurrencyTest::kRed(1, 0, 0, 1);
const Engine::Color UI_Window_CurrencyTest::kBlack(0, 0, 0, 1);

// The hat costs 250 and the player has 180, so 70 are missing. Only the label of the item's own
// currency turns red, whatever the other balances are.
TEST_F(UI_Window_CurrencyTest, TheShortfallIsWrittenAndOnlyTheItemsCurrencyTurnsRed) {
  const auto hat = Clothing("700", 250);
  hat->localizedNameID = "n700";
  UserInfo::Me::Gems = 180;
  UI_Window_Currency* w = OpenFor(hat, -1);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->canAfford());
  EXPECT_EQ(w->labelCantAfford->text, "70 more gems for Top Hat");
  EXPECT_TRUE(w->groupCantAfford->activeSelf());
  EXPECT_EQ(w->labelGems->color, kRed);
  EXPECT_EQ(w->labelSapphires->color, kBlack);
  EXPECT_EQ(w->labelTickets->color, kBlack);

  // Changing the balance does not recolour the window by itself; the check has to be run again.
  UserInfo::Me::Gems = 300;
  w->CheckCanAfford(hat);
  EXPECT_TRUE(w->canAfford());
  EXPECT_EQ(w->labelGems->color, kBlack);

  // The amount form: three hats cost 750.
  w->CheckCanAfford(hat, 3);
  EXPECT_FALSE(w->canAfford());
  EXPECT_EQ(w->labelCantAfford->text, "450 more gems for Top Hat");
  // One hat at 250 is covered by the 300 gems, so the verdict follows the amount of the latest
  // call: 3 x 250 - 300 = 450 missing before, nothing missing now.
  w->CheckCanAfford(hat, 1);
  EXPECT_TRUE(w->canAfford());
}

// Frames of 1/16 s: the 0.5 s slide ends within 10 frames either way.
TEST_F(UI_Window_CurrencyTest, TheCantAffordGroupSlidesInAndBackOnceTheItemIsAffordable) {
  const auto hat = Clothing("700", 250);
  hat->localizedNameID = "n700";
  UserInfo::Me::Gems = 180;
  UI_Window_Currency* w = OpenFor(hat, -1);
  ASSERT_NE(w, nullptr);
  auto* slide = w->groupCantAfford->GetComponent<Engine::UITweenPosition>();
  ASSERT_NE(slide, nullptr);
  // Ten frames are 0.625 s, a little more than the slide needs, so the factor has reached its end
  // value exactly.
  t.Frames(10);
  EXPECT_TRUE(w->groupCantAfford->activeSelf());
  EXPECT_FLOAT_EQ(slide->tweenFactor(), 1.0f);
  EXPECT_FLOAT_EQ(w->groupCantAfford->transform()->localPosition().y, -180.0f);
  EXPECT_EQ(w->labelGems->color, kRed);

  UserInfo::Me::Gems = 300;
  w->CheckCanAfford(hat);
  // The colour turns back at once, while the group needs the frames below to slide from -180 to
  // -300. The end position is checked, not whether the group is active.
  EXPECT_EQ(w->labelGems->color, kBlack);
  t.Frames(10);
  EXPECT_FLOAT_EQ(slide->tweenFactor(), 0.0f);
  EXPECT_FLOAT_EQ(w->groupCantAfford->transform()->localPosition().y, -300.0f);
}

TEST_F(UI_Window_CurrencyTest, AutoCloseCountsDownUnlessResetOrOff) {
  const auto hat = Clothing("700", 10);
  // Frames are 1/16 s: 3 s are 48 frames.
  struct Case {
    float autoClose;
    bool resetAt2s;
    // Without a reset 3 s are 48 frames, so the window is still open after 47. A reset after 32
    // frames starts the 48 again: it closes at 80 and is still open after 79. Both 0 and -1 switch
    // the timer off.
    int framesOpen;  // frames after the open during which it is still open; -1 never closes
  } cases[] = {{3, false, 47}, {3, true, 79}, {0, false, -1}, {-1, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoClose);
    UI_Window_Currency* w = OpenFor(hat, c.autoClose);
    ASSERT_NE(w, nullptr);
    // OpenFor() has already used 4 frames, so 47 leaves 43 to run. The cases that never close run
    // 120 frames, or 7.5 s, well past any of the times tested.
    const int run = c.framesOpen < 0 ? 120 : c.framesOpen - 4;
    for (int i = 0; i < run; ++i) {
      // Together with the 4 frames of OpenFor(), 28 more make 32, which is 2 s after the open.
      if (c.resetAt2s && i == 28) w->ResetTimer();
      t.Frames(1);
    }
    EXPECT_NE(UI_Window_Currency::instance(), nullptr) << "still open";
    if (c.framesOpen >= 0) {
      // The extra frames cover the end of the timer and the closing itself. Whether the object is
      // already gone or merely no longer open does not matter.
      t.Frames(12);
      EXPECT_TRUE(UI_Window_Currency::instance() == nullptr || !UI_Window_Currency::instance()->IsOpen());
    }
    // The window is closed by force because the untimed cases would otherwise leave it up, and the
    // next open would then be ignored along with its timer.
    KVRTWindowManager::CloseWindow(UI_Window_Currency::_windowId, false, true);
    t.Frames(6);
  }
}

// The second open brings another item and a 3 s timer. Neither may take effect: the text still
// speaks of the first hat and the timer stays at -1, so the window does not begin to close.
TEST_F(UI_Window_CurrencyTest, ASecondOpenChangesNothingAndTheUnstretchedWidthsHold) {
  const auto hat = Clothing("700", 250);
  UserInfo::Me::Gems = 180;
  UI_Window_Currency* w = OpenFor(hat, -1);
  ASSERT_NE(w, nullptr);
  const std::string shown = w->labelCantAfford->text;
  OpenFor(Clothing("701", 1), 3);
  EXPECT_EQ(UI_Window_Currency::instance(), w);
  EXPECT_EQ(w->labelCantAfford->text, shown);
  EXPECT_EQ(w->timer(), -1);
  w->ToggleStretch(false);
  EXPECT_EQ(w->bg->width, 918);
  EXPECT_EQ(w->grid->cellWidth, 500);
}

TEST_F(UI_Window_CurrencyTest, DuringTheSummerCarnivalTheUnstretchedWindowIsWiderWithNarrowerCells) {
  auto* calendars = Engine::GameObject::Create("calendars")->AddComponent<CalendarChartData>();
  calendars->SetInstance();
  auto carnival = std::make_shared<CalendarDef>();
  carnival->defID = "28151";
  // With the date type RANGE this span decides whether the carnival is on, and it is not on at the
  // time the test runs. EVERYDAY ignores the span.
  carnival->SetRange(1, 2);
  calendars->CacheDef(carnival);
  auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto fair = std::make_shared<LevelDef>();
  fair->defID = "37842";
  levels->CacheDef(fair);
  struct Case {
    bool carnival;
    int32_t width, cellWidth;
  } cases[] = {{false, 918, 500}, {true, 1208, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carnival);
    // The definition is already in the chart and is changed in place, so each case switches the
    // carnival through the same shared object. This has to happen before the window opens and its
    // widths are set.
    carnival->dateType = c.carnival ? CalendarDefEDate::EVERYDAY : CalendarDefEDate::RANGE;
    UI_Window_Currency* w = OpenFor(Clothing("700", 10), -1);
    ASSERT_NE(w, nullptr);
    w->ToggleStretch(false);
    EXPECT_EQ(w->bg->width, c.width);
    EXPECT_EQ(w->grid->cellWidth, c.cellWidth);
    // Without this close the second case would keep the window of the first.
    KVRTWindowManager::CloseWindow(UI_Window_Currency::_windowId, false, true);
    t.Frames(6);
  }
}

class UI_CurrencyBarTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    AddPopupTemplate("UI_Popup_NeedSapphires", {"btn_ok"});
  }
  // The fields are wired by hand after the component is added, because there is no template for
  // the bar. Bars from earlier calls are not destroyed, so a test must use the pointer it got
  // last.
  UI_Currency* MakeBar() {
    Engine::GameObject* go = Engine::GameObject::Create("Currency");
    auto* bar = go->AddComponent<UI_Currency>();
    bar->labelGemCount = ChildWith<Engine::UILabel>("Gems", go);
    bar->groupSapphires = Child("Sapphires", go);
    bar->groupTickets = Child("Tickets", go);
    bar->groupExtras = Child("Extras", go);
    bar->groupCurrency = Child("Group", go);
    t.Frames(8);  // past the status routine of its creation
    return bar;
  }
};

TEST_F(UI_CurrencyBarTest, ShowHidesTheExtrasInOneLevelAndHideWaitsBeforeHidingTheGroup) {
  struct Case {
    const char* level;
    bool extras;
  } cases[] = {{"1446", true}, {"18713", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The level is set before the bar is made, so that the bar sees it from the start.
    RoomManager::currentLevelID = c.level;
    UI_Currency* bar = MakeBar();
    bar->ShowCurrency();
    EXPECT_EQ(bar->groupSapphires->activeSelf(), c.extras);
    EXPECT_EQ(bar->groupExtras->activeSelf(), c.extras);
    t.Frames(1);
    EXPECT_TRUE(bar->groupCurrency->activeSelf());
  }
  // This bar still runs in level "18713" from the loop, which has no bearing on the group's
  // delayed hide.
  UI_Currency* bar = MakeBar();
  bar->ShowCurrency();
  t.Frames(1);
  bar->HideCurrency();
  // Four frames after the hide the group must still show, and after seven (7/16 s) it must be
  // gone, so the delay has to end between 0.25 s and 0.44 s.
  t.Frames(4);  // 0.25 s
  EXPECT_TRUE(bar->groupCurrency->activeSelf());
  t.Frames(3);  // 0.44 s
  EXPECT_FALSE(bar->groupCurrency->activeSelf());
}

TEST_F(UI_CurrencyBarTest, TheSapphireButtonAsksForSapphiresUnlessTheTutorialRuns) {
  UI_Currency* bar = MakeBar();
  // The flag is static. It is put back to false below, both for the second half and for the tests
  // that follow.
  TutorialManager::exists = true;
  bar->BtnCLicked_Sapphires();
  t.Frames(4);
  EXPECT_EQ(Shown(), nullptr);
  TutorialManager::exists = false;
  bar->BtnCLicked_Sapphires();
  t.Frames(4);
  ASSERT_NE(Shown(), nullptr);
  // rfind with position 0 is a prefix test: the popup's name may carry a suffix after the
  // template's name.
  EXPECT_EQ(Shown()->name().rfind("UI_Popup_NeedSapphires", 0), 0u);
  // No text is registered for these ids, so the popup is expected to contain the ids themselves.
  EXPECT_NE(Shown()->_message->text.find("39046"), std::string::npos) << Shown()->_message->text;
  EXPECT_NE(Shown()->_title->text.find("20461"), std::string::npos) << Shown()->_title->text;
}

}  // namespace
