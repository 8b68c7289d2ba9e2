// The membership benefit lines: the list chosen, the left-out line, the sapphire prefix, the
// mini-game line, the highlighted line first, and the table laid out a few frames later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/catalogue/PrizeChestDef.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/charts/PrizeChestChartData.h"
#include "data/defs/ListDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace {

// Builds the charts, one line template and an empty table. The charts are not passed to
// SpawnMembershipBenefits, so SetInstance must make them reachable before a test calls it. The
// list chart starts empty, and each test adds the lists it needs.
class SharedUtilsBenefitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* charts = Engine::GameObject::Create("Charts");
    texts_ = charts->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    lists_ = charts->AddComponent<ListChartData>();
    lists_->SetInstance();
    chests_ = charts->AddComponent<PrizeChestChartData>();
    chests_->SetInstance();
    for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"100", "Pets"}, {"38599", "Dens"}, {"38159", "Sapphires monthly"}, {"200", "Clothes"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts_->CacheDef(def);
    }
    // Supplies the number put before the sapphire line in some of the results: 25 here becomes "25
    // Sapphires monthly".
    auto chest = std::make_shared<PrizeChestDef>();
    chest->defID = "33101";
    chest->sapphires = 25;
    chests_->CacheDef(chest);
    // Label and sprite sit on child objects, which is why the tests look for them with
    // GetComponentInChildren. The label's height of 40 lies between the two maximum heights used
    // below, 30 and 50.
    lineTemplate_ = Engine::GameObject::Create("line");
    auto* labelObject = Engine::GameObject::Create("label");
    labelObject->transform()->SetParent(lineTemplate_->transform());
    labelObject->AddComponent<Engine::UILabel>()->height = 40;
    auto* spriteObject = Engine::GameObject::Create("sprite");
    spriteObject->transform()->SetParent(lineTemplate_->transform());
    spriteObject->AddComponent<Engine::UISprite>();
    table_ = Engine::GameObject::Create("table")->AddComponent<Engine::UITable>();
  }
  // Stores a list whose entries are text ids. A test has to call it before spawning lines from
  // that list.
  void List(const char* id, std::vector<std::string> refs) {
    auto def = std::make_shared<ListDef>();
    def->defID = id;
    def->refs = std::move(refs);
    lists_->CacheDef(def);
  }
  // Reads the texts in child order, so comparing the result checks the order as well as the
  // content. Each child must contain a label, as the pointer is used without a check.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    Engine::Transform* t = table_->transform();
    for (int i = 0; i < t->childCount(); ++i)
      lines.push_back(t->GetChild(i)->gameObject()->GetComponentInChildren<Engine::UILabel>()->text);
    return lines;
  }

  TestRuntime t_;
  LocalizationChartData* texts_ = nullptr;
  ListChartData* lists_ = nullptr;
  PrizeChestChartData* chests_ = nullptr;
  Engine::GameObject* lineTemplate_ = nullptr;
  Engine::UITable* table_ = nullptr;
};

TEST_F(SharedUtilsBenefitsTest, LinesOfTheChosenListWithTheHighlightFirst) {
  List("59159", {"100", "38599", "38159", "200"});
  List("37775", {"100", "38159"});
  // From the four entries "Dens" is left out, and "200" moves from last to first because it is the
  // highlighted id. The others keep the order of the list.
  SharedUtils::SpawnMembershipBenefits(table_, lineTemplate_, 30, true, false, "200");
  t_.Frames(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Clothes", "Pets", "Sapphires monthly"}));
  // The highlighted line alone takes the orange sprite colour; the next one stays white. Its label
  // is cut from 40 to the maximum of 30 and set to shrink its text, so that a long line still
  // fits.
  const Engine::GameObject* first = table_->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(first->GetComponentInChildren<Engine::UISprite>()->color, SharedUtils::SetColor(255, 122, 0));
  const auto* label = first->GetComponentInChildren<Engine::UILabel>();
  EXPECT_EQ(label->height, 30) << "taller than the maximum";
  EXPECT_EQ(label->overflowMethod, Engine::UILabel::Overflow::ShrinkContent);
  EXPECT_EQ(table_->transform()->GetChild(1)->gameObject()->GetComponentInChildren<Engine::UISprite>()->color,
            Engine::Color::white());

  // The other pair of flags picks the second list and puts the chest's amount before the sapphire
  // line. "-1" matches no entry, so nothing moves to the front. The result has two lines and not
  // five, so the table is emptied before it is filled.
  SharedUtils::SpawnMembershipBenefits(table_, lineTemplate_, 50, false, true, "-1");
  t_.Frames(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Pets", "25 Sapphires monthly"})) << "the old lines are gone";
}

TEST_F(SharedUtilsBenefitsTest, MiniGameLineOnlyForMoreThanOneGame) {
  List("59159", {"100"});
  auto line = std::make_shared<LocalizationDef>();
  line->defID = "39023";
  line->localizedString = "{0} mini-games a day";
  texts_->CacheDef(line);
  auto* balances = Engine::GameObject::Create("Balances")->AddComponent<MiniGameBalanceChartData>();
  balances->SetInstance();
  auto games = std::make_shared<MiniGameBalanceDef>();
  games->defID = "38984";
  // The order of the cases matters: once the balance has been cached it stays in the chart, so the
  // case without one has to come first.
  struct Case {
    const char* what;
    bool present;
    int32_t games;
    std::vector<std::string> lines;
  } cases[] = {
      {"no balance", false, 0, {"Pets"}},
      {"one game", true, 1, {"Pets"}},
      {"two games", true, 2, {"Pets", "2 mini-games a day"}},
      {"twelve games", true, 12, {"Pets", "12 mini-games a day"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The number replaces {0} in the text, and a line appears from two games upwards. One game
    // gives the same single line as no balance at all.
    games->Int = c.games;
    if (c.present) balances->CacheDef(games);
    SharedUtils::SpawnMembershipBenefits(table_, lineTemplate_, 50, false, false, "");
    t_.Frames(1);
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(SharedUtilsBenefitsTest, TableLaidOutAfterThreeFramesAndScrollViewAfterSix) {
  List("59159", {"100"});
  // Added to the table's own object before the call, so that it is there to be found when the
  // layout is done.
  auto* scroll = table_->gameObject()->AddComponent<Engine::UIScrollView>();
  SharedUtils::SpawnMembershipBenefits(table_, lineTemplate_, 50, false, false, "");
  // The checks bracket the delays instead of hitting the exact frame: no layout after 2 frames,
  // one after 4, and the scroll view reset between frames 4 and 8. The table therefore has its
  // final layout before the scroll view is reset. Counts of exactly 1 also show that neither step
  // is repeated.
  t_.Frames(2);
  EXPECT_EQ(table_->repositionCount, 0);
  t_.Frames(2);
  EXPECT_EQ(table_->repositionCount, 1);
  EXPECT_EQ(scroll->resetCount, 0);
  t_.Frames(4);
  EXPECT_EQ(scroll->resetCount, 1);
}

}  // namespace
