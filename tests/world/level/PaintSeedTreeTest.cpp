// The level's paint-seed tree and the calendar countdown panel: the tree's ripeness from the
// server, the harvest's request and currency gift, the seeds it hangs and pops up, the touch
// icon that follows the local avatar's range; the countdown's colours and its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ListChartData.h"
#include "data/defs/CalendarDef.h"
#include "data/defs/ColorDef.h"
#include "data/defs/LevelDef.h"
#include "data/defs/ListDef.h"
#include "dens/PaintSeed.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "support/client/NetHarness.h"
#include "ui/gifts/UI_Popup_CurrencyGift.h"
#include "ui/hud/UI_Touch.h"
#include "util/DateTime.h"
#include "util/core/CoreDateUtils.h"
#include "world/RoomManager.h"
#include "world/level/LevelGenericCountdown.h"
#include "world/level/LevelPaintSeedTree.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Passing false to SetParent keeps the child's local values, so it sits at its parent's origin.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Sets up what a harvest reads from elsewhere: the current level, whose id goes into the requests,
// and the global that holds the size of the gift. The helpers play the server and count what the
// tree did.
class PaintSeedTreeTest : public ::testing::Test {
 protected:
  PaintSeedTreeTest() : net_(true, 0.1) {}
  // The popup's record is static and is emptied before and after each test, so the counts of shown
  // gifts start from zero.
  void SetUp() override {
    UI_Popup_CurrencyGift::Reset();
    auto level = std::make_shared<LevelDef>();
    level->defID = "1468";
    RoomManager::currentLevelDef = level;
    globals_ = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals_->SetInstance();
    auto amount = std::make_shared<GlobalDef>();
    // The amount is stored under the id the tree itself looks up, so the 25 in the gift check can
    // only have come through the chart.
    amount->defID = LevelPaintSeedTree::kHarvestAmountId;
    amount->intValue = 25;
    globals_->CacheDef(amount);
  }
  void TearDown() override {
    RoomManager::currentLevelDef.reset();
    Avatar_Local::SetInstance(nullptr);
    UI_Popup_CurrencyGift::Reset();
  }

  // A tree with seed nodes "SeedParent_A" (under a branch), "seedparent_b" and "Leaf" (no seed).
  LevelPaintSeedTree* MakeTree() {
    GameObject* root = GameObject::Create("Tree");
    GameObject* branch = Child(root, "Branch");
    Child(branch, "SeedParent_A");
    // The two seed nodes differ in letter case and in depth, one being a grandchild of the root. A
    // search limited to direct children or to one spelling would find fewer than two.
    Child(root, "seedparent_b");
    Child(root, "Leaf");
    GameObject* seed = GameObject::CreateTemplate("Seed");
    seed->AddComponent<PaintSeed>();
    tree_ = root->AddComponent<LevelPaintSeedTree>();
    // Both quality levels use the same template, so the tests do not depend on which one the tree
    // chooses.
    tree_->seedTemplateHQ = seed;
    tree_->seedTemplateLQ = seed;
    // With the tree at the origin, an avatar at distance 3 is in range and one at 5 is not. MStart
    // is left to the test, which may first have charts to fill.
    tree_->interactionRange = 4;
    return tree_;
  }
  // Plays the server's answer about ripeness. It is handled inside the call, so a test can check
  // the tree right after it.
  void Ripe(bool ripe) {
    RoomPaintseedTreeMessage reply;
    reply.AvailableToHarvest = ripe;
    CoreMessageManager::SendMessage(reply);
  }
  // Lists the requests that begin with "rpt" as command and first parameter, such as "rpta 1468".
  // That covers both the question sent at the start and the harvest, in the order they were sent.
  std::vector<std::string> TreeRequests() {
    std::vector<std::string> sent;
    for (const SentRequest& r : net_.Sent())
      if (r.command.rfind("rpt", 0) == 0) sent.push_back(r.command + " " + (r.parameters.empty() ? "" : r.parameters[0]));
    return sent;
  }
  // Sums the activations over the seeds, so with two seeds one pop-up adds 2 and a second one
  // brings the total to 4. It reads tree_, which only MakeTree sets, so it must not be called
  // without that.
  int Activations() {
    int n = 0;
    for (const auto& seed : tree_->Seeds()) n += seed->activations;
    return n;
  }

  TestSupport::NetHarness net_;
  GlobalChartData* globals_ = nullptr;
  LevelPaintSeedTree* tree_ = nullptr;
};

TEST_F(PaintSeedTreeTest, TheServerRipensTheTreeAndATapHarvestsItOnce) {
  LevelPaintSeedTree* tree = MakeTree();
  tree->MStart();
  EXPECT_EQ(TreeRequests(), (std::vector<std::string>{"rpta 1468"}));
  ASSERT_EQ(tree->Seeds().size(), 2u) << "one seed under each SeedParent node, whatever its letter case";
  for (const auto& seed : tree->Seeds()) {
    EXPECT_EQ(seed->setups, 1);
    EXPECT_FALSE(seed->gameObject()->activeSelf()) << "hidden until the tree is ripe";
    EXPECT_NE(seed->transform()->parent()->gameObject()->name(), "Leaf");
  }

  tree->Use();
  EXPECT_EQ(TreeRequests().size(), 1u) << "an unripe tree sends nothing";
  EXPECT_TRUE(UI_Popup_CurrencyGift::shown.empty());
  // No localization is loaded here, so the failed lookup in the log is the trace that the popup
  // was built.
  EXPECT_EQ(net_.t().log().Count("Unable to find Localization defID: 52698"), 1u)
      << "the OK popup's text is looked up under 52698";

  Ripe(true);
  EXPECT_EQ(Activations(), 0) << "the seeds pop up in the next frame";
  // MUpdate is called twice to show that the pop-up is tied to the change: the first call
  // activates both seeds, and the second finds the tree just as ripe and adds nothing.
  tree->MUpdate();
  EXPECT_EQ(Activations(), 2);
  tree->MUpdate();
  EXPECT_EQ(Activations(), 2) << "only when ripeness has just come";

  tree->Use();
  EXPECT_EQ(TreeRequests(), (std::vector<std::string>{"rpta 1468", "rptu 1468"}));
  ASSERT_EQ(UI_Popup_CurrencyGift::shown.size(), 1u);
  EXPECT_EQ(UI_Popup_CurrencyGift::shown[0].type, CurrencyType::PaintSeeds);
  EXPECT_EQ(UI_Popup_CurrencyGift::shown[0].amount, 25);
  for (const auto& seed : tree->Seeds()) EXPECT_EQ(seed->harvests, 1);
  EXPECT_FALSE(tree->SeedsReady());

  // The update between the harvest and the second tap shows that ripeness does not come back by
  // itself with the next frame.
  tree->MUpdate();
  tree->Use();
  EXPECT_EQ(TreeRequests().size(), 2u) << "a harvested tree is not ripe";
  EXPECT_EQ(UI_Popup_CurrencyGift::shown.size(), 1u);

  // The day change alone makes the tree ripe, without an answer from the server: the two
  // activations so far become four.
  CoreMessageManager::SendMessage("NewDay");
  tree->MUpdate();
  EXPECT_EQ(Activations(), 4) << "a new day pops the seeds up again on the next frame";
  Ripe(false);
  EXPECT_FALSE(tree->SeedsReady()) << "the server's answer may take ripeness back";
}

TEST_F(PaintSeedTreeTest, WithoutSeedNodesOrTemplateTheTreeStillHarvests) {
  // The tree is built by hand, without MakeTree, so it has no child nodes and no templates. The
  // request and the gift must not depend on there being seeds.
  GameObject* root = GameObject::Create("BareTree");
  auto* tree = root->AddComponent<LevelPaintSeedTree>();
  tree->MStart();
  EXPECT_TRUE(tree->Seeds().empty());
  Ripe(true);
  tree->Use();
  EXPECT_EQ(TreeRequests(), (std::vector<std::string>{"rpta 1468", "rptu 1468"}));
  EXPECT_EQ(UI_Popup_CurrencyGift::shown.size(), 1u);
}

TEST_F(PaintSeedTreeTest, TheSeedsTakeColoursOfTheTreesList) {
  auto* lists = GameObject::Create("lists")->AddComponent<ListChartData>();
  lists->SetInstance();
  auto list = std::make_shared<ListDef>();
  list->defID = LevelPaintSeedTree::kColorListId;
  // The list names a single colour, so the result is the same however a seed picks from it.
  list->refs = {"7001"};
  lists->CacheDef(list);
  auto* colors = GameObject::Create("colors")->AddComponent<ColorChartData>();
  colors->SetInstance();
  auto color = std::make_shared<ColorDef>();
  color->defID = "7001";
  // The channels are given from 0 to 255 and come out from 0 to 1: "0,255,0" is expected as (0, 1,
  // 0) with an alpha of 1.
  color->_primaryColorString = "0,255,0";
  colors->CacheDef(color);

  // The charts are filled before the tree is made and started, so the colours can be found while
  // the seeds are set up.
  LevelPaintSeedTree* tree = MakeTree();
  tree->MStart();
  ASSERT_EQ(tree->Seeds().size(), 2u);
  for (const auto& seed : tree->Seeds()) {
    ASSERT_EQ(seed->colors.size(), 1u);
    EXPECT_EQ(seed->colors[0], Engine::Color(0, 1, 0, 1));
  }
}

TEST_F(PaintSeedTreeTest, TheTouchIconGrowsInRangeAndShrinksAwayWhenTheAvatarLeaves) {
  LevelPaintSeedTree* tree = MakeTree();
  tree->MStart();
  GameObject* iconTemplate = GameObject::CreateTemplate("TouchIcon");
  iconTemplate->AddComponent<UI_Touch>();
  // The callback for the loaded icon is called by hand with a template, so the test needs no asset
  // to load.
  tree->OnTouchIconLoaded(iconTemplate);
  GameObject* icon = tree->TouchIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform()->parent(), tree->transform());
  EXPECT_EQ(icon->transform()->localPosition(), Vector3(0, 2, 0));
  EXPECT_FALSE(icon->activeSelf());

  auto* avatar = GameObject::Create("me")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar);
  avatar->transform()->SetPosition({3, 0, 0});
  // Runs frames of 0.1 s, each followed by a call to MUpdate, so the tree sees where the avatar
  // now stands. The added 0.5 rounds to the nearest whole frame; without it a quotient just under
  // 2 would be cut down to 1.
  auto step = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) {
      net_.t().Frames(1);
      tree->MUpdate();
    }
  };
  step(0.5f);
  EXPECT_TRUE(tree->InRange());
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_NEAR(icon->transform()->localScale().x, LevelPaintSeedTree::kIconScale, 1e-6);

  avatar->transform()->SetPosition({5, 0, 0});
  // After 0.2 s the shrink is still running, and the further 0.4 s takes it past its end. The icon
  // has to stay active in between, or the shrink would not be seen.
  step(0.2f);
  EXPECT_FALSE(tree->InRange());
  EXPECT_TRUE(icon->activeSelf()) << "hidden only once the shrink ends";
  step(0.4f);
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_NEAR(icon->transform()->localScale().x, 0, 1e-6);

  // The tree is made ripe first, so being out of range is the one thing left to stop the harvest.
  // The single request counted is the question sent by MStart.
  Ripe(true);
  tree->OnTouched();
  EXPECT_EQ(TreeRequests().size(), 1u) << "a touch out of range does nothing";
  avatar->transform()->SetPosition({1, 0, 0});
  // Moving the avatar is not enough: the tree needs an update to notice that it is back in range
  // before a touch counts.
  step(0.1f);
  tree->OnTouched();
  EXPECT_EQ(TreeRequests(), (std::vector<std::string>{"rpta 1468", "rptu 1468"}));
}

// Runs the countdown on a clock the tests set through now_, against one calendar entry with a
// fixed range.
class CountdownTest : public ::testing::Test {
 protected:
  CountdownTest() : net_(true, 0.1) {}
  void SetUp() override {
    // The clock reads now_ through the fixture's pointer, so setting now_ moves the time at once.
    // TearDown has to remove it, as the pointer would dangle once the fixture is gone.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    calendars_ = GameObject::Create("calendars")->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    auto def = std::make_shared<CalendarDef>();
    def->defID = "800";
    def->dateType = CalendarDef::EDate::RANGE;
    // The range ends at midnight as 20 December begins, so the time left is counted to that moment
    // and not to the end of that day.
    def->SetRange(DateTime(2026, 12, 1).Ticks(), DateTime(2026, 12, 20).Ticks());
    calendars_->CacheDef(def);
  }
  void TearDown() override { CoreDateUtils::SetWorldClock({}); }
  LevelGenericCountdown* MakeCountdown(const std::string& calendar) {
    GameObject* go = GameObject::Create("countdown");
    auto* countdown = go->AddComponent<LevelGenericCountdown>();
    countdown->calendarDefID = calendar;
    countdown->groupCountdown = Child(go, "panel");
    // The panel starts hidden, so finding it active later proves that the countdown showed it.
    countdown->groupCountdown->SetActive(false);
    countdown->textCountdown = Child(go, "label")->AddComponent<Engine::UILabel>();
    countdown->colorTimer = Engine::Color(0, 0, 1, 1);
    countdown->colorTimerAlmostOver = Engine::Color(1, 0.5f, 0, 1);
    countdown->MStart();
    return countdown;
  }

  TestSupport::NetHarness net_;
  CalendarChartData* calendars_ = nullptr;
  DateTime now_{2026, 12, 5};
};

TEST_F(CountdownTest, TheLabelTurnsToTheWarningColourOnTheLastDayAndThePanelGoesAtTheEnd) {
  struct Case {
    DateTime now;
    Engine::Color color;
  };
  const Engine::Color normal(0, 0, 1, 1), warning(1, 0.5f, 0, 1);
  // The colour changes somewhere between 25 and 23 hours left. The last case lies three hours
  // before the one above it, so the time also runs backwards once on the same countdown.
  const std::vector<Case> cases = {
      {DateTime(2026, 12, 17, 21, 0, 0), normal},   // 2 days 3 hours left
      {DateTime(2026, 12, 18, 23, 0, 0), normal},   // 1 day 1 hour left
      {DateTime(2026, 12, 19, 4, 0, 0), warning},   // 20 hours left
      {DateTime(2026, 12, 19, 1, 0, 0), warning},   // 23 hours left
  };
  LevelGenericCountdown* countdown = MakeCountdown("800");
  for (const Case& c : cases) {
    now_ = c.now;
    countdown->MUpdate();
    EXPECT_EQ(countdown->textCountdown->color, c.color) << "case " << (&c - cases.data());
    EXPECT_TRUE(countdown->groupCountdown->activeSelf());
    EXPECT_FALSE(countdown->textCountdown->text.empty());
  }
  // The reference turns false when its object is destroyed, which the plain countdown pointer
  // cannot show. That pointer must not be used after the frame below.
  Engine::Ref<GameObject> object(countdown->gameObject());
  now_ = DateTime(2026, 12, 20, 0, 0, 1);
  countdown->MUpdate();
  net_.t().Frames(1);
  EXPECT_FALSE(object) << "destroyed once the range has ended";
}

TEST_F(CountdownTest, AMissingOrUnstartedCalendarShowsNothingAndStays) {
  // The date is before the range of "800", while "999" is in no chart. Both must leave the panel
  // hidden, and neither may be taken for a countdown that has ended, which would destroy the
  // object.
  now_ = DateTime(2026, 11, 20);
  for (const char* calendar : {"800", "999"}) {
    LevelGenericCountdown* countdown = MakeCountdown(calendar);
    Engine::Ref<GameObject> object(countdown->gameObject());
    countdown->MUpdate();
    net_.t().Frames(1);
    // This has to be an ASSERT: the lines below go through the countdown, which would be gone if
    // its object were.
    ASSERT_TRUE(object) << calendar;
    EXPECT_FALSE(countdown->groupCountdown->activeSelf()) << calendar;
    EXPECT_TRUE(countdown->textCountdown->text.empty()) << calendar;
  }
}

}  // namespace
