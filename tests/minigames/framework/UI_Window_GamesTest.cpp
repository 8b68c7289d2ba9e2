// The games window on a live window manager: the games of its list on the paged grid as game
// buttons, the games it leaves out, the loading group, the reward alert and the highlighted id
// that lives only while the window is open.
#include "ui/minigames/UI_Window_Games.h"

#include <memory>
#include <string>
#include <vector>

#include "data/charts/CalendarChartData.h"
#include "data/charts/ConditionalEventChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/LevelDef.h"
#include "data/defs/ListDef.h"
#include "data/features/MiniGameDefs.h"
#include "data/features/SocialEventDefs.h"
#include "engine/WidgetKitLayout.h"
#include "ui/minigames/UI_Btn_MiniGame.h"
#include "model/UserInfoMe.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "util/SharedUtils.h"
#include "util/TargetMode.h"

namespace {

using namespace uitest;
using Ids = std::vector<std::string>;

Engine::GameObject* GamesChild(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* c = Engine::GameObject::Create(name);
  c->transform()->SetParent(parent->transform(), false);
  return c;
}

template <class T>
T* GamesChildWith(const std::string& name, Engine::GameObject* parent) {
  return GamesChild(name, parent)->AddComponent<T>();
}

// Each test opens the window over one list of five games, of which two can be played. The window's
// statics are reset on both sides of a test because they outlive it.
class UI_Window_GamesTest : public WindowTest {
 protected:
  void SetUp() override {
    UI_Window_Games::HighlightedMinigameDefId.clear();
    UserInfo::Me::AllowAchievements = false;
    StartCore();
    // The grid template has to be registered before a window opens, since the window loads it by
    // path while opening.
    BuildGridTemplate();
    auto* window = AddTemplate<UI_Window_Games>("UI_Window_Games");
    Engine::GameObject* root = window->gameObject();
    window->groupLoading = GamesChild("Loading", root);
    window->groupRewardCount = GamesChild("RewardCount", root);
    window->rewardCountLabel = GamesChildWith<Engine::UILabel>("Label", window->groupRewardCount.get());
    window->achievementTab = GamesChild("AchievementTab", root);
    window->pageSystemParent = GamesChild("Grid", root)->transform();
    tile_ = Engine::GameObject::CreateTemplate("GameTile");
    auto* button = tile_->AddComponent<UI_Btn_MiniGame>();
    button->starburst = GamesChild("Starburst", tile_);
    GamesChildWith<Engine::UIButton>("btn_Preview", tile_);
    window->tileTemplate = tile_;
    // With four tiles to a page, the two playable games fit on one page, whereas the onboarding
    // list of 50 needs 13.
    window->itemCountPerPage = 4;

    games_ = Engine::GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games_->SetInstance();
    levels_ = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
    levels_->SetInstance();
    lists_ = Engine::GameObject::Create("lists")->AddComponent<ListChartData>();
    lists_->SetInstance();
    calendars_ = Engine::GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    auto closed = std::make_shared<CalendarDef>();
    closed->defID = "800";
    closed->dateType = CalendarDefEDate::RANGE;
    closed->SetRange(1, 2);  // long past
    calendars_->CacheDef(closed);
    // 501 and 505 play in open levels; 502's level is missing, 503's level has a closed calendar,
    // 504 has no def.
    const struct {
      const char* game;
      const char* level;
      const char* calendar;
    } games[] = {{"501", "601", "-1"}, {"502", "602", nullptr}, {"503", "603", "800"}, {"505", "605", "-1"}};
    // A null calendar skips the level def altogether, so "502" refers to level "602", which
    // doesn't exist. Calendar "-1" stands for no restriction, and "800" is the closed one cached
    // above, which shuts out "503".
    for (const auto& g : games) {
      auto def = std::make_shared<MiniGameDef>();
      def->defID = g.game;
      def->levelRef = g.level;
      games_->CacheDef(def);
      if (!g.calendar) continue;
      auto level = std::make_shared<LevelDef>();
      level->defID = g.level;
      level->calendarRef = g.calendar;
      levels_->CacheDef(level);
    }
    auto list = std::make_shared<ListDef>();
    list->defID = "26346";
    // The list order differs from the order in which the defs were cached: "505" comes first and
    // "501" last. A window that followed the cache would show 501 before 505 and fail the test.
    list->refs = {"505", "502", "503", "504", "501"};
    lists_->CacheDef(list);
  }
  void TearDown() override {
    UI_Window_Games::HighlightedMinigameDefId.clear();
    UserInfo::Me::AllowAchievements = false;
  }

  // Panel holds Pages, which holds PageGrid, with the scroll view and the centring component on
  // the Pages object itself. The page template sits beside them and is inactive, so it isn't taken
  // for a page.
  void BuildGridTemplate() {
    Engine::GameObject* grid = Engine::GameObject::CreateTemplate("UI_PageSystem");
    auto* pages = grid->AddComponent<UI_PageSystem>();
    pages->panelPageSystem = GamesChildWith<Engine::UIPanel>("Panel", grid);
    pages->panelPageSystem->width = 1000;
    pages->panelPageSystem->height = 600;
    pages->panelGrid = GamesChildWith<Engine::UIPanel>("Pages", pages->panelPageSystem->gameObject());
    pages->scrollView = pages->panelGrid->gameObject()->AddComponent<Engine::UIScrollView>();
    pages->centerOnChild = pages->panelGrid->gameObject()->AddComponent<Engine::UICenterOnChild>();
    pages->grid = GamesChildWith<Engine::UIGrid>("PageGrid", pages->panelGrid->gameObject());
    Engine::GameObject* page = GamesChild("PageTemplate", grid);
    page->SetActive(false);
    auto* pageScript = page->AddComponent<UI_PageSystemPage>();
    pageScript->widget = page->AddComponent<Engine::UIWidget>();
    pageScript->grid = GamesChildWith<Engine::UIGrid>("Tiles", page);
    pages->pageSystemItemTemplate = pageScript;
    // The key must match the path the window asks for, including the trailing slash; the first
    // test checks that same string among the loads.
    templates["UI/Windows/UI_PageSystem/"] = grid;
  }

  // The games of the buttons on the built pages, in page and tile order.
  Ids ShownGames(UI_Window_Games* window) const {
    Ids ids;
    // Pages and holders that are null are skipped, and so are tiles without a game button.
    // Inactive buttons count as well, and a button without a def yields "none", so it shows up in
    // a comparison instead of vanishing.
    for (const auto& page : window->pageSystemInfo->builtPages)
      if (page)
        for (const auto& holder : page->pageSystemItems())
          if (holder)
            if (auto* button = holder->gameObject()->GetComponentInChildren<UI_Btn_MiniGame>(true))
              ids.push_back(button->miniGameDef() ? button->miniGameDef()->defID : "none");
    return ids;
  }

  Engine::GameObject* tile_ = nullptr;
  MiniGameChartData* games_ = nullptr;
  LevelChartData* levels_ = nullptr;
  ListChartData* lists_ = nullptr;
  CalendarChartData* calendars_ = nullptr;
};

TEST_F(UI_Window_GamesTest, OpeningShowsTheListsPlayableGamesAsButtonsInListOrder) {
  auto* window = Open<UI_Window_Games>("UI_Window_Games");
  ASSERT_NE(window, nullptr);
  // Checked before any frame has run; the same group must be off once the frames below have
  // passed.
  EXPECT_TRUE(window->groupLoading->activeSelf()) << "loading until the grid is ready";
  t.Frames(10);
  // Guards the next line, which steps back two entries from the end and would be undefined on a
  // shorter list.
  ASSERT_GE(loads.size(), 2u);
  // Only the last two loads are compared, and their order matters: the window first, then the grid
  // it contains.
  EXPECT_EQ(Ids(loads.end() - 2, loads.end()), (Ids{"UI/Windows/UI_Window_Games", "UI/Windows/UI_PageSystem/"}));
  Ids listed;
  for (const auto& game : window->builtList()) listed.push_back(game->defID);
  EXPECT_EQ(listed, (Ids{"505", "501"})) << "no level def, a closed calendar and no def are left out";
  EXPECT_EQ(ShownGames(window), (Ids{"505", "501"}));
  EXPECT_FALSE(window->groupLoading->activeSelf());
  EXPECT_FALSE(window->groupRewardCount->activeSelf()) << "no achievement manager: no reward waits";
  EXPECT_FALSE(window->achievementTab->activeSelf()) << "achievements not allowed";
  EXPECT_EQ(t.log().Count("#Games# Games window lists 505 501"), 1u) << t.log().Dump();
}

TEST_F(UI_Window_GamesTest, TheHighlightedGameLivesOnlyWhileTheWindowIsOpen) {
  UserInfo::Me::AllowAchievements = true;
  // Must be set before the window opens, because the buttons are built and given their starbursts
  // during the frames that follow.
  UI_Window_Games::HighlightedMinigameDefId = "501";
  auto* window = Open<UI_Window_Games>("UI_Window_Games");
  ASSERT_NE(window, nullptr);
  t.Frames(10);
  EXPECT_TRUE(window->achievementTab->activeSelf());
  std::vector<bool> starbursts;
  for (const auto& page : window->pageSystemInfo->builtPages)
    if (page)
      for (const auto& holder : page->pageSystemItems())
        if (auto* button = holder->gameObject()->GetComponentInChildren<UI_Btn_MiniGame>(true))
          starbursts.push_back(button->starburst->activeSelf());
  // The buttons come in list order, 505 then 501, so only the second one, the highlighted game,
  // has its starburst on.
  EXPECT_EQ(starbursts, (std::vector<bool>{false, true}));
  KVRTWindowManager::CloseWindow("UI_Window_Games", false, true);
  t.Frames(4);
  EXPECT_EQ(UI_Window_Games::HighlightedMinigameDefId, "");
}

// A list of 50 games with the onboarding games at 20, 30 and 40, and the onboarding event "55386".
class UI_Window_GamesOnboardingTest : public UI_Window_GamesTest {
 protected:
  // The base SetUp must run first because it creates the charts and the list. The list is then
  // changed in place: its five games are dropped and 50 new ones take their place.
  void SetUp() override {
    UI_Window_GamesTest::SetUp();
    const auto list = ListChartData::GetDefWithDefID("26346");
    ASSERT_NE(list, nullptr);
    list->refs.clear();
    // Other positions get the id 700 plus the index, so position 6 is "706", and a game's id tells
    // where it started. All of them use level "601", which is open, so none is left out and the
    // indexes stay predictable.
    for (int i = 0; i < 50; ++i) {
      auto def = std::make_shared<MiniGameDef>();
      def->defID = i == 20 ? "27239" : i == 30 ? "60346" : i == 40 ? "70469" : std::to_string(700 + i);
      def->levelRef = "601";
      games_->CacheDef(def);
      list->refs.push_back(def->defID);
    }
    events_ = Engine::GameObject::Create("events")->AddComponent<ConditionalEventChartData>();
    events_->SetInstance();
    auto event = std::make_shared<ConditionalEventDef>();
    event->defID = "55386";
    events_->CacheDef(event);
  }
  // The tip callbacks are global and capture locals of the test, so they are cleared before the
  // base class tidies up.
  void TearDown() override {
    SharedUtils::TipEnv() = {};
    UI_Window_GamesTest::TearDown();
  }
  ConditionalEventChartData* events_ = nullptr;
};

// The games move only if the event manager exists and the event isn't completed. They then land on
// indexes 7, 8 and 9 in their original order, and one tooltip is attached; in the other two cases
// the list and the tooltips are left alone.
TEST_F(UI_Window_GamesOnboardingTest, AnOpenOnboardingStepBringsItsGamesForwardAndAttachesItsTooltip) {
  struct Tip {
    std::string event;
    TargetMode mode;
    bool onGameButton;
  };
  const struct {
    const char* label;
    bool manager;
    bool completed;
    size_t at[3];  // where "27239", "60346" and "70469" end
    size_t tips;
  } cases[] = {{"open", true, false, {7, 8, 9}, 1},
               {"completed", true, true, {20, 30, 40}, 0},
               {"no manager", false, false, {20, 30, 40}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<Tip> tips;
    auto& env = SharedUtils::TipEnv();
    // Starts each case from empty callbacks. Without this, the "no manager" case would inherit the
    // manager from the case before.
    env = {};
    if (c.manager) env.conditionalEventManagerExists = [] { return true; };
    env.isCompleted = [&c](const ConditionalEventDef& d) { return c.completed && d.defID == "55386"; };
    // Stands in for attaching a tooltip: it notes the event, the mode and whether the target
    // object is a game button, which the checks below read.
    env.addConditionalEventItemTip = [&tips](Engine::GameObject* item, const ConditionalEventDef& d,
                                             Engine::Transform*, bool, TargetMode mode) {
      tips.push_back({d.defID, mode, item->GetComponent<UI_Btn_MiniGame>() != nullptr});
    };
    auto* window = Open<UI_Window_Games>("UI_Window_Games");
    ASSERT_NE(window, nullptr);
    t.Frames(10);
    const auto& built = window->builtList();
    // The size is asserted first because the lines below index the list directly.
    ASSERT_EQ(built.size(), 50u);
    const char* forward[] = {"27239", "60346", "70469"};
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_LT(c.at[i], built.size());
      EXPECT_EQ(built[c.at[i]]->defID, forward[i]) << "index " << c.at[i];
    }
    // Index 6 lies before the insertion point and never changes. Index 10 does: with three games
    // put in at 7 to 9, "707" is pushed from 7 to 10, while an untouched list has "710" there.
    EXPECT_EQ(built[6]->defID, "706");
    EXPECT_EQ(built[10]->defID, c.at[0] == 7 ? "707" : "710");
    // Stops the case on a wrong count, so tips[0] is read only when it exists.
    ASSERT_EQ(tips.size(), c.tips);
    if (c.tips) {
      EXPECT_EQ(tips[0].event, "55386");
      EXPECT_EQ(tips[0].mode, TargetMode::Clone);
      EXPECT_TRUE(tips[0].onGameButton);
    }
    // The window must be closed before the next case, so that the next Open builds its list under
    // the new callbacks.
    KVRTWindowManager::CloseWindow("UI_Window_Games", false, true);
    t.Frames(4);
  }
}

// Needs no window or runtime, since the move works on a plain vector of defs.
TEST(UI_Window_GamesMove, AnElementEndsAtItsTargetOrAtTheEnd) {
  const auto games = [](std::initializer_list<const char*> ids) {
    std::vector<std::shared_ptr<MiniGameDef>> list;
    for (const char* id : ids) {
      auto def = std::make_shared<MiniGameDef>();
      def->defID = id;
      list.push_back(std::move(def));
    }
    return list;
  };
  // The target is the index in the finished list. Moving 0 to 2 takes out "a", leaving b c d, and
  // puts it back at 2: b c a d. A target past the end, such as 9, appends the element, and a
  // source past the end, such as 7, changes nothing.
  const struct {
    size_t from, to;
    Ids expected;
  } cases[] = {{3, 0, {"d", "a", "b", "c"}},
               {0, 2, {"b", "c", "a", "d"}},
               {1, 9, {"a", "c", "d", "b"}},
               {7, 0, {"a", "b", "c", "d"}}};
  for (const auto& c : cases) {
    // The move changes the vector in place, so each case gets a fresh one.
    auto list = games({"a", "b", "c", "d"});
    UI_Window_Games::MoveToIndex(list, c.from, c.to);
    Ids ids;
    for (const auto& g : list) ids.push_back(g->defID);
    EXPECT_EQ(ids, c.expected) << c.from << " to " << c.to;
  }
}

}  // namespace
