// The economy catalogue on the sample charts: currency piles, quick sales, stores and exchange
// shops, prize odds and display lists, chests, overrides and rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ChartSession.h"
#include "data/catalogue/EconomyNeighbours.h"
#include "data/charts/BadgeChartData.h"
#include "data/charts/BundlePackChartData.h"
#include "data/charts/CurrencyChartData.h"
#include "data/charts/CurrencyExchangeChartData.h"
#include "data/charts/StatusEffectChartData.h"
#include "data/charts/TravelingSalesmanChartData.h"
#include "data/catalogue/WorldFeatureDefs.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/HighlightChartData.h"
#include "data/charts/MissionsChartData.h"
#include "data/charts/ExchangeShopChartData.h"
#include "data/charts/ExchangeShopEntryChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/PrizeChartData.h"
#include "data/charts/PrizeChestChartData.h"
#include "data/charts/QuickSaleChartData.h"
#include "data/charts/RewardChartData.h"
#include "data/charts/StoreChartData.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Checks the economy charts by fetching defs by fixed ids and comparing their columns, derived
// prices, prize lists and times with expected values. Two pieces of shared state steer the
// results: the world clock, which decides what sales, calendars and overrides are live, and the
// EconomyNeighbours hooks, which stand for the player's variables and inventory. Tests set these
// before they ask, and TearDown resets both. Prize lists pass through EconomyLines, which turns
// them into plain tuples so that whole lists can be compared at once.
class EconomyChartsTest : public charttest::ChartSession {
 protected:
  void TearDown() override {
    CoreDateUtils::SetWorldClock(nullptr);
    // Hooks may capture locals of a test by reference, as the reward test does with its list of
    // sent values. They have to go before another test could call them, when those locals no
    // longer exist.
    EconomyNeighbours::Env() = {};
    charttest::ChartSession::TearDown();
  }
  static void SetWorldTime(DateTime now) {
    // The time is captured by value, so the clock stands still at that moment until the next call
    // replaces it.
    CoreDateUtils::SetWorldClock([now] { return now; });
  }
};

// name, icon, quantity, forced effect and def id of each line.
using PrizeLine = std::tuple<std::string, std::string, int32_t, std::string, std::string>;
// Tuples bring their own comparison, so one EXPECT_EQ covers the order, the number and the fields
// of the lines. A line without a def reads "none", which keeps it apart from a def whose id is
// empty.
std::vector<PrizeLine> EconomyLines(const std::vector<PrizeObject>& objects) {
  std::vector<PrizeLine> out;
  for (const PrizeObject& o : objects)
    out.emplace_back(o.prizeName, o.iconDefID, o.quantity, o.forcedEffectDefID, o.baseDef ? o.baseDef->defID : "none");
  return out;
}

TEST_F(EconomyChartsTest, CurrencyPilesByTypeAndAmount) {
  struct Case {
    CurrencyType type;
    int32_t amount;
    const char* pile;  // nullptr: none
  };
  // Gem piles go by upper bounds: up to 100, up to 500 and up to 1000, each bound included. Larger
  // amounts share 19607 with 0 and negative ones. Sapphires do not follow rising bounds: 15, 50
  // and 100 have their piles, while 60 drops back to 29898, the pile of 4, 10 and 0. Tickets still
  // give a pile for 0 but none for -1.
  const Case cases[] = {
      {CurrencyType::Gems, 1, "19608"},         {CurrencyType::Gems, 100, "19608"},
      {CurrencyType::Gems, 101, "19605"},       {CurrencyType::Gems, 500, "19605"},
      {CurrencyType::Gems, 501, "19609"},       {CurrencyType::Gems, 1000, "19609"},
      {CurrencyType::Gems, 1001, "19607"},      {CurrencyType::Gems, 0, "19607"},
      {CurrencyType::Gems, -5, "19607"},        {CurrencyType::Sapphires, 1, "19606"},
      {CurrencyType::Sapphires, 2, "19603"},    {CurrencyType::Sapphires, 3, "19604"},
      {CurrencyType::Sapphires, 4, "29898"},    {CurrencyType::Sapphires, 10, "29898"},
      {CurrencyType::Sapphires, 15, "29899"},   {CurrencyType::Sapphires, 30, "29897"},
      {CurrencyType::Sapphires, 50, "29897"},   {CurrencyType::Sapphires, 60, "29898"},
      {CurrencyType::Sapphires, 100, "29896"},  {CurrencyType::Sapphires, 0, "29898"},
      {CurrencyType::Tickets, 0, "39063"},      {CurrencyType::Tickets, -1, nullptr},
      {CurrencyType::PhantomCoins, 7, "53598"}, {CurrencyType::PaintSeeds, 0, "53597"},
      {CurrencyType::EcoCredits, 10, nullptr},  {CurrencyType::Exchange, 10, nullptr},
  };
  for (const Case& c : cases) {
    // The type is an enum class, which does not turn into a number by itself, so it is cast to be
    // shown in the failure trace.
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x " + std::to_string(c.amount));
    const auto pile = CurrencyChartData::GetCurrencyDefByTypeAndAmount(c.type, c.amount);
    if (c.pile) {
      // A null pile ends the test here, before its id is read on the next line.
      ASSERT_NE(pile, nullptr);
      EXPECT_EQ(pile->defID, c.pile);
    } else {
      EXPECT_EQ(pile, nullptr);
    }
  }
  const auto pawful = CurrencyChartData::GetDefWithDefID("19608");
  ASSERT_NE(pawful, nullptr);
  EXPECT_FLOAT_EQ(pawful->uiScale, 1.5f);
  EXPECT_FLOAT_EQ(pawful->uiRotation.y, 90.0f);
  EXPECT_FLOAT_EQ(pawful->uiPosition.y, 0.5f);
  EXPECT_TRUE(pawful->hasAttachment);
  EXPECT_EQ(pawful->bundleID, "Currency/Gems/Pawful");
  EXPECT_EQ(pawful->imageChartRef, "21573");
}

TEST_F(EconomyChartsTest, QuickSaleIsLiveForItsWholeHoursFromItsStart) {
  const auto sale = QuickSaleChartData::GetDefWithDefID("91101");
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->saleItemDefID, "5101");
  EXPECT_EQ(sale->cost, 40);
  // The duration is 24.9 hours, yet the end below lies exactly 24 hours after the start: the
  // fraction is dropped, so the sale does not run on to 12:54.
  EXPECT_FLOAT_EQ(QuickSaleDef::SaleDuration(), 24.9f);
  EXPECT_EQ(sale->StartTime().Ticks(), DateTime(2024, 5, 1, 12, 0, 0).Ticks());
  EXPECT_EQ(sale->EndTime().Ticks(), DateTime(2024, 5, 2, 12, 0, 0).Ticks());
  struct Case {
    DateTime now;
    bool live, expired;
  };
  // The cases sit on both sides of each edge. The start belongs to the sale and the end does not,
  // while Expired turns true only after the end. At exactly 12:00:00 on the second day the sale is
  // therefore neither live nor expired, so one answer cannot be taken as the opposite of the
  // other.
  const Case cases[] = {
      {DateTime(2024, 5, 1, 11, 59, 59), false, false}, {DateTime(2024, 5, 1, 12, 0, 0), true, false},
      {DateTime(2024, 5, 2, 11, 59, 59), true, false},  {DateTime(2024, 5, 2, 12, 0, 0), false, false},
      {DateTime(2024, 5, 2, 12, 0, 1), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.Ticks());
    SetWorldTime(c.now);
    EXPECT_EQ(sale->IsLive(), c.live);
    EXPECT_EQ(sale->Expired(), c.expired);
  }
  SetWorldTime(DateTime(2024, 5, 2, 11, 0, 0));
  // One hour before the end of 12:00, the time left is one hour in ticks.
  EXPECT_EQ(sale->TimeToExpiration(), TimeSpan::TicksPerHour);
}

TEST_F(EconomyChartsTest, AQuickSaleWithoutAnItemStopsItsLoadAndIsKept) {
  const auto broken = QuickSaleChartData::GetDefWithDefID("91103");
  // A failed column does not remove the def from the chart, so callers can get a sale that names
  // no item and must be ready for an empty id.
  ASSERT_NE(broken, nullptr) << "the def is kept";
  EXPECT_EQ(broken->saleItemDefID, "");
  EXPECT_EQ(broken->calendarRef, "Missing") << "columns after the bad one are not read";
  EXPECT_EQ(Logged("SaleItem names no item"), 1u);
}

TEST_F(EconomyChartsTest, StoresShelvesAndTheirQuickSales) {
  const auto store = StoreChartData::GetDefWithDefID("81267");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->storeType, EStoreType::AVATARACCESSORY);
  // Shelves are resolved from their ids when asked for. The list can be shorter than the ids the
  // store names, so a position in it need not match a position in the column.
  const auto shelves = store->StoreAccessories();
  ASSERT_EQ(shelves.size(), 2u) << "the missing shelf is left out";
  EXPECT_EQ(shelves[0]->accessories, (std::vector<std::string>{"5101", "5102"}));
  EXPECT_EQ(shelves[1]->defID, "20017");
  EXPECT_TRUE(store->IsQuickSale());
  const auto first = store->GetQuickSaleItem("5101");
  ASSERT_NE(first, nullptr);
  // Two sales cover item 5101. The store goes by its own list and gives 91102, while the
  // chart-wide search further down gives 91101.
  EXPECT_EQ(first->defID, "91102") << "the sale listed first";
  // "510" is the beginning of 5101, so this shows that whole ids are compared and not a part of
  // them.
  EXPECT_EQ(store->GetQuickSaleItem("510"), nullptr);
  const auto plain = StoreChartData::GetDefWithDefID("81300");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->IsQuickSale());
  EXPECT_EQ(plain->GetQuickSaleItem("5101"), nullptr);

  const auto potion = PotionChartData::GetDefWithDefID("5101");
  ASSERT_NE(potion, nullptr);
  // This search knows no store; it takes the item and walks the chart's sales. An item with no
  // sale, such as 5102, gives null.
  const auto byItem = QuickSaleChartData::GetDefWithPurchasable(potion.get());
  ASSERT_NE(byItem, nullptr);
  EXPECT_EQ(byItem->defID, "91101") << "the first of the chart's order";
  EXPECT_EQ(QuickSaleChartData::GetDefWithPurchasable(PotionChartData::GetDefWithDefID("5102").get()), nullptr);
}

TEST_F(EconomyChartsTest, ExchangeShopEntriesAndTheirPayments) {
  const auto shop = ExchangeShopChartData::GetDefWithDefID("92001");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->ShopEntries, (std::vector<std::string>{"92101", "92102"}));
  EXPECT_EQ(shop->CalendarRef, "90401");
  const auto counter = ExchangeShopEntryChartData::GetDefWithDefID("92101");
  const auto item = ExchangeShopEntryChartData::GetDefWithDefID("92102");
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(counter->PurchaseItemDefID, "5101");
  EXPECT_EQ(counter->CurrencyDefID, "32574");
  // The flag tells how to read CurrencyDefID: 32574 is a user variable here, while the other
  // entry's 5101 is an item the player pays with.
  EXPECT_TRUE(counter->UsesUserVarCurrency);
  EXPECT_EQ(counter->PurchaseCost, 3);
  EXPECT_EQ(item->CurrencyDefID, "5101");
  EXPECT_FALSE(item->UsesUserVarCurrency);
  EXPECT_EQ(item->CurrencyIconDefID, "-1");
}

TEST_F(EconomyChartsTest, PrizeOddsWeighEachChestItem) {
  struct Case {
    const char* prize;
    std::vector<int32_t> weights;
    int32_t total;
  };
  // A chest's weight is given to each of its items and not shared among them, so a chest with more
  // items takes more of the total: 70 + 70 + 30 makes 170.
  const Case cases[] = {
      {"96001", {70, 70, 30}, 170},
      {"96002", {1, 1, 1}, 3},  // an empty weight list weighs 1
      {"96007", {5, 5}, 10},    // the chest without a weight adds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prize);
    // The look-up without override returns the prize asked for whatever the clock says, so the
    // expected weights do not depend on the date.
    const auto prize = PrizeChartData::GetDefWithDefIDWithoutOverride(c.prize);
    ASSERT_NE(prize, nullptr);
    // The result is held by reference on purpose: its address is compared with that of a second
    // call at the end of the loop.
    const PrizeDef::PrizeStats& stats = prize->GetPrizeList();
    std::vector<int32_t> weights;
    for (const auto& entry : stats.prizes) weights.push_back(entry.weight);
    EXPECT_EQ(weights, c.weights);
    EXPECT_EQ(stats.totalWeight, c.total);
    EXPECT_EQ(&prize->GetPrizeList(), &stats) << "built once";
  }
  // The loop asked for this prize's list twice, yet the line is logged once, because the second
  // call found the list already built.
  EXPECT_EQ(Logged("PrizeDef 96007: no weight for chest 93002"), 1u);
  const auto ab = PrizeChartData::GetDefWithDefIDWithoutOverride("96001");
  // The third entry is the one of weight 30. It carries the item's id and also the def found for
  // it, so a winner can be handed out without another look-up.
  EXPECT_EQ(ab->GetPrizeList().prizes[2].prizeDefId, "5101");
  EXPECT_NE(ab->GetPrizeList().prizes[2].purchasableDef, nullptr);
}

TEST_F(EconomyChartsTest, PrizeListsNameOneNumberedLineAndMergeRepeats) {
  const auto numbered = PrizeChartData::GetDefWithDefIDWithoutOverride("96002");
  // This prize has three weighted entries but shows two lines: the numbered items stand together
  // as one line called "Numbered item", which keeps the def of one of them, 5103.
  EXPECT_EQ(EconomyLines(PrizeChartData::GetPrizeList(numbered.get(), false)),
            (std::vector<PrizeLine>{{"Glow", "70002", 1, "", "5102"}, {"Numbered item", "69949", 1, "", "5103"}}));
  EXPECT_TRUE(numbered->IsReRollEligible());

  const auto ab = PrizeChartData::GetDefWithDefIDWithoutOverride("96001");
  // Merging folds the two Bubbles lines into one of quantity 2. That is not the sum of the
  // unmerged quantities checked below, 1 and 2, which would be 3.
  EXPECT_EQ(EconomyLines(PrizeChartData::GetPrizeList(ab.get(), true)),
            (std::vector<PrizeLine>{{"Bubbles", "70001", 2, "", "5101"}, {"Glow", "70002", 1, "", "5102"}}));
  // Unmerged: the chests' multipliers (lines of equal names in either order).
  std::vector<PrizeLine> unmerged = EconomyLines(PrizeChartData::GetPrizeList(ab.get(), false));
  // Three lines must be there before the test reads them by position.
  ASSERT_EQ(unmerged.size(), 3u);
  // Glow comes after both Bubbles lines whatever their order, so its position can be checked
  // directly.
  EXPECT_EQ(std::get<0>(unmerged[2]), "Glow");
  std::vector<int32_t> bubbles = {std::get<2>(unmerged[0]), std::get<2>(unmerged[1])};
  // The two quantities are sorted because lines with equal names may stand either way round;
  // without this the test would depend on that order.
  std::sort(bubbles.begin(), bubbles.end());
  EXPECT_EQ(bubbles, (std::vector<int32_t>{1, 2}));

  const auto lightSide = PrizeChartData::GetDefWithDefIDWithoutOverride("83956");
  EXPECT_EQ(EconomyLines(PrizeChartData::GetPrizeList(lightSide.get(), true)),
            (std::vector<PrizeLine>{{"Bubbles", "70001", 1, "84212", "5101"}}));
  // This prize has no forced effect, which is given as an empty string, while the line of 83956
  // above carries 84212.
  EXPECT_EQ(PrizeChartData::GetForcedPrizeEffectForDef(ab.get()), "");
  EXPECT_TRUE(PrizeChartData::GetPrizeList(nullptr, true).empty());
  // A quantity of 0 is raised to 1, but -1 passes through unchanged, so this is not a lower limit
  // on the quantity.
  EXPECT_EQ(PrizeChartData::CreatePrizeObject("x", nullptr, 0, "", "").quantity, 1);
  EXPECT_EQ(PrizeChartData::CreatePrizeObject("x", nullptr, -1, "", "").quantity, -1);
}

TEST_F(EconomyChartsTest, PrizeListsShowCurrencyPilesByChestType) {
  // The name is made from the amount and the currency, and the def is the pile for that amount: 15
  // sapphires give 29899 and 25 gems give 19608, as in the pile table above. The icon of the gem
  // line, 21573, is that pile's image.
  const auto currencies = PrizeChartData::GetDefWithDefIDWithoutOverride("96006");
  EXPECT_EQ(EconomyLines(PrizeChartData::GetPrizeList(currencies.get(), false)),
            (std::vector<PrizeLine>{{"15 Sapphires", "29498", 1, "", "29899"}, {"25 Gems", "21573", 1, "", "19608"}}));
  const auto badge = PrizeChartData::GetDefWithDefIDWithoutOverride("96008");
  EXPECT_EQ(EconomyLines(PrizeChartData::GetPrizeList(badge.get(), false)),
            (std::vector<PrizeLine>{{"Badge: Star", "71001", 1, "", "94001"}}));
}

TEST_F(EconomyChartsTest, ChestItemListsGiveItemsBadgesAndCurrencyLines) {
  struct Case {
    const char* chest;
    std::vector<PrizeLine> lines;
  };
  // A chest's own list keeps its numbered items apart: 93004 gives both Numbered and Numbered Two,
  // where a prize's list would show a single line for them.
  const Case cases[] = {
      {"93003", {{"25 Gems", "21573", 1, "", "19608"}}},  // multiplier 0 counts 1
      {"93006", {{"Badge: Star", "71001", 1, "", "94001"}}},
      {"93007", {{"Bubbles", "70001", 1, "", "5101"}}},   // the missing id is skipped
      {"93005", {{"15 Sapphires", "29498", 1, "", "29899"}}},
      {"93004", {{"Numbered", "70003", 1, "", "5103"}, {"Numbered Two", "70004", 1, "", "5104"}, {"Glow", "70002", 1, "", "5102"}}},
      // A name frame, then a user variable at the chest's amount (0 stays 0).
      {"93009", {{"Name frame", "71301", 1, "", "94701"}, {"Shells", "71401", 0, "", "32700"}}},
      // The all-accessories chest: only the flagged accessory, with the accessory icon.
      {"83929", {{"Wolf", "29564", 1, "", "701"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chest);
    const auto chest = PrizeChestChartData::GetDefWithDefID(c.chest);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(EconomyLines(PrizeChestChartData::GetItemList(*chest)), c.lines);
  }
}

TEST_F(EconomyChartsTest, BadgesOfHarderMissionsSortFirst) {
  // Missions 40103 (order 20) and 40101 (order 30) give badge 94001; only 40103 gives 94002.
  const auto star = BadgeChartData::GetDefWithDefID("94001");
  const auto moon = BadgeChartData::GetDefWithDefID("94002");
  const auto sun = BadgeChartData::GetDefWithDefID("94003");
  const auto comet = BadgeChartData::GetDefWithDefID("94004");
  // The defs are dereferenced below, so one missing badge ends the test here.
  ASSERT_TRUE(star && moon && sun && comet);
  // The map goes from the id of a given thing to the sort order of a mission that gives it. An id
  // that no mission gives has no entry, so the map must be asked with count or find where a miss
  // is possible.
  const auto keys = BadgeChartData::BadgeDifficulties();
  EXPECT_EQ(keys.at("94001"), 30) << "the later mission overwrites";
  EXPECT_EQ(keys.at("94002"), 20);
  EXPECT_EQ(keys.count("94003"), 0u);
  // A negative result puts the first badge ahead. Star has 30 and moon 20, so the higher number
  // goes first.
  EXPECT_LT(BadgeChartData::SortBadgesByDifficulty(*star, *moon), 0);
  EXPECT_GT(BadgeChartData::SortBadgesByDifficulty(*moon, *star), 0);
  // A badge without a mission is treated as 1000 and so stands before star with its 30.
  EXPECT_LT(BadgeChartData::SortBadgesByDifficulty(*sun, *star), 0) << "no mission counts 1000";
  EXPECT_EQ(BadgeChartData::SortBadgesByDifficulty(*sun, *comet), 0);
  std::vector<std::shared_ptr<BadgeDef>> badges{moon, star, sun};
  // The list overload sorts in place by the same rule: sun with 1000, star with 30, moon with 20.
  BadgeChartData::SortBadgesByDifficulty(badges);
  std::vector<std::string> ids;
  for (const auto& b : badges) ids.push_back(b->defID);
  EXPECT_EQ(ids, (std::vector<std::string>{"94003", "94001", "94002"}));
}

TEST_F(EconomyChartsTest, BadgeDifficultiesFollowMissionsClockOverridesAndReloads) {
  // Mission 40103 (order 20, prize 96011: badges 94001 and 94002) and 40101 (order 30, prize
  // 96008: badge 94001, every day); -1 for an id no available mission gives.
  SetWorldTime(DateTime(2024, 6, 15, 12, 0, 0));
  // The map is fetched anew on each call, so every check below sees the state after the change
  // just made. Keeping one map would hide a result that was not refreshed.
  const auto difficulty = [](const char* id) {
    const auto keys = BadgeChartData::BadgeDifficulties();
    const auto it = keys.find(id);
    return it == keys.end() ? -1 : it->second;
  };
  ASSERT_EQ(difficulty("94001"), 30);
  // A scan asks for 40103's missing calendar with errors shown; nothing changed, none is made.
  const size_t misses = Logged("Unable to find DefID: 40999 on CalendarChart");
  EXPECT_EQ(difficulty("94002"), 20);
  EXPECT_EQ(Logged("Unable to find DefID: 40999 on CalendarChart"), misses);
  // These pointers lead to the chart's own defs, so the writes below change what the next scan
  // reads. Each step puts its change back, so that the next one starts from the same state.
  const auto first = MissionsChartData::GetDefWithDefID("40101");
  const auto second = MissionsChartData::GetDefWithDefID("40103");
  ASSERT_TRUE(first && second);

  // With 40101 out, 40103 is the one mission left that gives 94001, so its order of 20 shows
  // through.
  first->isDisabled = true;
  EXPECT_EQ(difficulty("94001"), 20) << "a disabled mission counts no more";
  first->isDisabled = false;
  EXPECT_EQ(difficulty("94001"), 30);
  // 40103 now has 40 against 30 and wins. In both arrangements the highest order is the result: 20
  // and 30 give 30, 40 and 30 give 40.
  second->sortOrder = 40;
  EXPECT_EQ(difficulty("94001"), 40) << "the later mission overwrites";
  EXPECT_EQ(difficulty("94002"), 40);
  second->sortOrder = 20;

  // June 2024 only: the clock leaving the window takes the mission out, nothing else changed.
  first->calendarDefID = "90400";
  EXPECT_EQ(difficulty("94001"), 30);
  // No def is written between the two checks, so a result kept from before would still say 30. The
  // clock itself has to count as a change.
  SetWorldTime(DateTime(2024, 7, 1, 12, 0, 0));
  EXPECT_EQ(difficulty("94001"), 20);
  // Going back into June brings the mission back, so leaving its window is not final.
  SetWorldTime(DateTime(2024, 6, 20, 12, 0, 0));
  EXPECT_EQ(difficulty("94001"), 30);
  // This calendar covers every day, so the later jumps of the clock leave the mission available.
  first->calendarDefID = "90401";

  // Prize 96005 (chest 93001: 5101 and 5102) is replaced by 96004 (chest 93002: 5101) while its
  // override's calendar is live, from 1 January 2100.
  second->prizeRef = "96005";
  // The keys are the ids of whatever a prize gives, not just badges, so item 5102 now appears with
  // the mission's 20. Badge 94002 disappears because no other mission gives it.
  EXPECT_EQ(difficulty("5102"), 20);
  EXPECT_EQ(difficulty("94002"), -1);
  // The mission and its prizeRef stay as they are; only the prize behind the reference changes
  // with the clock. Item 5101 is in both prizes and keeps its 20, while 5102 is lost.
  SetWorldTime(DateTime(2100, 1, 1, 12, 0, 0));
  EXPECT_EQ(difficulty("5102"), -1);
  EXPECT_EQ(difficulty("5101"), 20);
  SetWorldTime(DateTime(2024, 6, 15, 12, 0, 0));
  EXPECT_EQ(difficulty("5102"), 20);
  second->prizeRef = "96011";

  // Reloaded charts make new defs: writes to the new mission count, and badges held from before
  // the badge chart's reload sort by their ids.
  const auto star = BadgeChartData::GetDefWithDefID("94001");
  const auto moon = BadgeChartData::GetDefWithDefID("94002");
  const auto sun = BadgeChartData::GetDefWithDefID("94003");
  ASSERT_TRUE(star && moon && sun);
  // Clearing the flag makes the next look-up load the chart again. The two inequality checks below
  // prove that new objects came back; without them the rest could pass on the old defs.
  MissionsChartData::instance()->SetIsReloaded(false);
  BadgeChartData::instance()->SetIsReloaded(false);
  const auto reloaded = MissionsChartData::GetDefWithDefID("40101");
  ASSERT_NE(reloaded, first);
  // The write goes to the new def. Writing to the old pointer would change an object that the
  // chart no longer reads.
  reloaded->isDisabled = true;
  EXPECT_EQ(difficulty("94001"), 20);
  reloaded->isDisabled = false;
  ASSERT_NE(BadgeChartData::GetDefWithDefID("94001"), star);
  // Old and new defs are mixed, with badge 94002 present once of each kind. Sorting has to go by
  // id, since an old pointer matches nothing in the reloaded chart. The orders are 1000, 30, 20
  // and 20, so the two 94002 entries end up side by side.
  std::vector<std::shared_ptr<BadgeDef>> badges{moon, BadgeChartData::GetDefWithDefID("94002"), star, sun};
  BadgeChartData::SortBadgesByDifficulty(badges);
  std::vector<std::string> ids;
  for (const auto& b : badges) ids.push_back(b->defID);
  EXPECT_EQ(ids, (std::vector<std::string>{"94003", "94001", "94002", "94002"}));
  EXPECT_GT(BadgeChartData::SortBadgesByDifficulty(*moon, *star), 0);
}

TEST_F(EconomyChartsTest, HighlightsFindTheirItemsByIdAndKind) {
  // Potions, den items and bundles are different kinds of def, so each is held as a
  // PurchasableDef. An empty highlight id means that none is expected.
  struct Case {
    std::shared_ptr<PurchasableDef> item;
    const char* highlight;
  } cases[] = {
      {PotionChartData::GetDefWithDefID("5101"), "94502"},
      {DenAccessoryChartData::GetDefWithDefID("1004"), "94501"},  // a pet adoption token
      {BundlePackChartData::GetDefWithDefID("95901"), "69149"},
      {PotionChartData::GetDefWithDefID("5102"), ""},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.item, nullptr);
    SCOPED_TRACE(c.item->defID);
    const auto found = HighlightChartData::HighlightByPurchasable(c.item.get());
    // A missing highlight is turned into an empty string, so found and not found go through the
    // same comparison.
    EXPECT_EQ(found ? found->defID : "", c.highlight);
  }
  EXPECT_EQ(HighlightChartData::HighlightByPurchasable(nullptr), nullptr);
  // A highlight may lead to no item at all. The result is then null, and code that shows
  // highlights has to check for it.
  EXPECT_EQ(HighlightChartData::PurchasableToHighlight(*HighlightChartData::GetDefWithDefID("94503")), nullptr);
  EXPECT_TRUE(BundlePackChartData::GetDefWithDefID("95901")->IsGreenBundle());
  EXPECT_FALSE(BundlePackChartData::GetDefWithDefID("95902")->IsGreenBundle());
}

TEST_F(EconomyChartsTest, ExchangeEntriesNameAndCountTheirPayment) {
  const auto counter = ExchangeShopEntryChartData::GetDefWithDefID("92101");
  const auto item = ExchangeShopEntryChartData::GetDefWithDefID("92102");
  EXPECT_EQ(counter->LocalizedCurrencyNameID(), "") << "a variable without a name id";
  EXPECT_EQ(counter->GetIconDefID(), "") << "the variable's own image, which it lacks";
  EXPECT_EQ(item->GetIconDefID(), "-1") << "an item payment keeps \"-1\"";
  EXPECT_EQ(item->LocalizedCurrencyNameID(), "95001");
  // Without a player the two kinds of payment answer differently: -1 for a variable and 0 for an
  // item. A caller testing for "cannot pay" should compare with the cost and not look for one
  // fixed value.
  EXPECT_EQ(counter->InventoryCount(), -1) << "no local player";
  EXPECT_EQ(item->InventoryCount(), 0);
  // Each hook answers with its number for one id and with 0 for others, so a question about the
  // wrong id, or one sent to the wrong hook, would show in the counts below.
  EconomyNeighbours::Env().getUserVar = [](const std::string& id) { return id == "32574" ? 12 : 0; };
  EconomyNeighbours::Env().ownedItemCount = [](const PurchasableDef& def) { return def.defID == "5101" ? 4 : 0; };
  EXPECT_EQ(counter->InventoryCount(), 12);
  EXPECT_EQ(item->InventoryCount(), 4);

  const auto sale = QuickSaleChartData::GetDefWithDefID("91101");
  ASSERT_NE(sale->SaleItem(), nullptr);
  EXPECT_EQ(sale->SaleItem()->defID, "5101");
  EXPECT_EQ(QuickSaleChartData::GetDefWithPurchasable(PotionChartData::GetDefWithDefID("5101").get())->defID, "91101")
      << "the first sale of the chart";
}

TEST_F(EconomyChartsTest, StatusEffectsSalesmanVisitsAndCurrencyExchanges) {
  const auto speed = StatusEffectChartData::GetDefWithDefID("98001");
  const auto glow = StatusEffectChartData::GetDefWithDefID("98002");
  ASSERT_TRUE(speed && glow);
  EXPECT_EQ(speed->logic, "speed");
  EXPECT_TRUE(speed->persistent);
  // The list is optional. A column of "-1" gives a list that is present but empty, as the second
  // effect shows, which is not the same as no list.
  EXPECT_EQ(speed->doesntStackWith, (std::optional<ParsableDefBase::StringList>{{"98002", "98003"}}));
  EXPECT_EQ(speed->localizedNameID, "95040");
  EXPECT_EQ(std::vector<float>({speed->particleColor.r, speed->particleColor.g, speed->particleColor.b}),
            std::vector<float>({1, 0, 0}));
  EXPECT_FALSE(speed->denEffect);
  EXPECT_TRUE(glow->denEffect);
  EXPECT_EQ(glow->doesntStackWith, (std::optional<ParsableDefBase::StringList>{ParsableDefBase::StringList{}})) << "\"-1\"";
  // The expected value is a fraction rounded to five places, so it is compared within a tolerance
  // and not exactly.
  EXPECT_NEAR(glow->particleColor.b, 0.50196f, 1e-5f);

  const auto visit = TravelingSalesmanChartData::GetDefWithDefID("98101");
  ASSERT_NE(visit, nullptr);
  EXPECT_EQ(visit->storeRef, "81300");
  EXPECT_EQ(visit->calendarRef, "90400");
  EXPECT_EQ(visit->levelRef, "90700");
  EXPECT_EQ(std::vector<float>({visit->bundleLevelPosition.x, visit->bundleLevelPosition.y, visit->bundleLevelPosition.z}),
            std::vector<float>({1.5f, 0, -2}));
  EXPECT_FLOAT_EQ(visit->avatarLevelRotation.y, 180);
  EXPECT_EQ(visit->bundleIDRef, "42601");
  EXPECT_EQ(visit->npcRef, "-1");
  // Two marks for an absent value must be kept apart: "Missing" is left where the chart has no
  // such column, while "-1" is the value a new def starts with for the cutscene.
  EXPECT_EQ(visit->lorebookRef, "Missing") << "a column the chart lacks";
  EXPECT_EQ(TravelingSalesmanDef().cutsceneRef, "-1") << "a fresh def";

  const auto exchange = CurrencyExchangeChartData::GetDefWithDefID("98201");
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->resultValue, 500);
  EXPECT_EQ(exchange->resultCurrencyType, CurrencyType::Gems);
  EXPECT_EQ(exchange->GetCost(), 10);
  // Whether an exchange is premium depends on the currency it is paid in, not on the one it
  // yields, which is gems here.
  EXPECT_TRUE(exchange->IsPremium()) << "paid in sapphires";
  EXPECT_EQ(CurrencyExchangeChartData::GetDefWithDefID("98202")->resultValue, -1);
}

TEST_F(EconomyChartsTest, OverridesReplaceAPrizeWhileTheirCalendarIsLive) {
  // On this date the override of 96003 is live and that of 96005 is not, so one clock setting
  // covers both outcomes.
  SetWorldTime(DateTime(2024, 6, 10, 12, 0, 0));
  const auto overridden = PrizeChartData::GetDefWithDefID("96003");
  ASSERT_NE(overridden, nullptr);
  EXPECT_EQ(overridden->defID, "96004");
  // The plain look-up returns the replacement under its own id, 96004. Code that needs the prize
  // it named has to use this one.
  EXPECT_EQ(PrizeChartData::GetDefWithDefIDWithoutOverride("96003")->defID, "96003");
  EXPECT_EQ(PrizeChartData::GetDefWithDefID("96005")->defID, "96005") << "an override whose calendar has not begun";
  EXPECT_EQ(PrizeChartData::GetDefWithDefID("96999", false), nullptr);
}

TEST_F(EconomyChartsTest, RewardsAnnounceOnlyBitTriggers) {
  // Each announcement is kept as id, value, state and whether it came from the server. The list
  // grows with every call, so it is cleared between steps to show what one call sent.
  std::vector<std::tuple<std::string, int32_t, bool, bool>> sent;
  EconomyNeighbours::Env().setUserVar = [&sent](const std::string& id, int32_t value, bool state, bool fromServer) {
    sent.emplace_back(id, value, state, fromServer);
  };
  RewardChartData::TriggerReward("98002");
  EXPECT_TRUE(sent.empty()) << "a GreaterOrEqual reward sends nothing";
  RewardChartData::TriggerReward("98001");
  EXPECT_EQ(sent, (std::vector<std::tuple<std::string, int32_t, bool, bool>>{{"32574", 4, true, false}}));
  sent.clear();
  RewardChartData::ResetRewardTracking("98001");
  // A reset sends the same variable and value with the state false. It also sends 32681, which the
  // trigger did not announce, so a reset covers more than the trigger sent.
  EXPECT_EQ(sent, (std::vector<std::tuple<std::string, int32_t, bool, bool>>{{"32574", 4, false, false},
                                                                              {"32681", 7, false, false}}));
  sent.clear();
  // The cast picks the overload that takes a def; a bare nullptr could also be meant for the one
  // that takes an id. Neither a null def nor an unknown id may send anything.
  RewardChartData::TriggerReward(static_cast<const RewardDef*>(nullptr));
  RewardChartData::ResetRewardTracking("98999");
  EXPECT_TRUE(sent.empty());
}

}  // namespace
