// Potions and blueprints, achievements, wish draws and the smaller offer defs on the sample
// charts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChartSession.h"
#include "data/catalogue/EconomyNeighbours.h"
#include "data/charts/AchievementGroupChartData.h"
#include "data/charts/AchievementsChartData.h"
#include "data/charts/BadgeChartData.h"
#include "data/charts/BundlePackChartData.h"
#include "data/charts/CollectionsChartData.h"
#include "data/charts/MemberBenefitChartData.h"
#include "data/charts/DailyGiftChartData.h"
#include "data/charts/ExpeditionChartData.h"
#include "data/charts/NPCTraderChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/defs/ColorDef.h"
#include "data/charts/WishAttributeChartData.h"
#include "engine/Random.h"
#include "util/core/CoreDateUtils.h"

namespace {

// Replaces the economy's answers about owned items and money with ones the test controls, and
// records every price the code asks about.
class CraftingAndProgressChartsTest : public charttest::ChartSession {
 protected:
  void TearDown() override {
    // The hooks capture this fixture, so they are dropped before it is destroyed; otherwise a
    // later test could call into a dead object.
    EconomyNeighbours::Env() = {};
    charttest::ChartSession::TearDown();
  }
  // Owned counts by def id; everything affordable unless told otherwise.
  void Own(std::map<std::string, int32_t> owned, bool affordable = true) {
    // Each call replaces the whole set of owned items. The list of asked prices is left as it is,
    // so a test that counts the questions clears that list first.
    owned_ = std::move(owned);
    EconomyNeighbours::Env().ownedItemCount = [this](const PurchasableDef& def) {
      // An id that the test did not mention counts as zero owned.
      const auto it = owned_.find(def.defID);
      return it == owned_.end() ? 0 : it->second;
    };
    EconomyNeighbours::Env().canAfford = [this, affordable](CurrencyType type, int32_t cost) {
      asked_.emplace_back(type, cost);
      return affordable;
    };
  }
  std::map<std::string, int32_t> owned_;
  std::vector<std::pair<CurrencyType, int32_t>> asked_;
};

// A null trait is written as "none", so a gap shows up in the comparison instead of crashing the
// helper.
std::vector<std::string> CraftingIds(const std::vector<std::shared_ptr<WishTraitDef>>& traits) {
  std::vector<std::string> out;
  for (const auto& t : traits) out.push_back(t ? t->defID : "none");
  return out;
}

TEST_F(CraftingAndProgressChartsTest, CrystalBlueprintsNeedEachCrystalPerCraft) {
  const auto blueprint = PotionChartData::GetDefWithDefID("5203");
  ASSERT_NE(blueprint, nullptr);
  ASSERT_TRUE(blueprint->HasBlueprintRequirements());
  EXPECT_TRUE(blueprint->requirements.IsCrystalBlueprint());
  // Collected into a map so that the comparison does not depend on the order of the requirement
  // list.
  std::map<std::string, int32_t> crystals;
  for (const auto& [crystal, count] : blueprint->requirements.GetRequiredCrystalList()) crystals[crystal->defID] = count;
  EXPECT_EQ(crystals, (std::map<std::string, int32_t>{{"5201", 2}, {"5202", 1}}));
  EXPECT_TRUE(blueprint->requirements.BlueprintRequiresItem("5202"));
  EXPECT_FALSE(blueprint->requirements.BlueprintRequiresItem("5101"));

  struct Case {
    std::map<std::string, int32_t> owned;
    bool affordable;
    bool capable;
  };
  // One craft takes two of 5201 and one of 5202, so three crafts need 6 and 3. The middle rows are
  // each short by a single crystal, and the last has enough crystals but not the money.
  const Case cases[] = {
      {{{"5201", 6}, {"5202", 3}}, true, true},
      {{{"5201", 5}, {"5202", 3}}, true, false},
      {{{"5201", 6}, {"5202", 2}}, true, false},
      {{{"5201", 6}, {"5202", 3}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.owned.at("5201") << "/" << c.owned.at("5202") << " affordable " << c.affordable);
    asked_.clear();
    Own(c.owned, c.affordable);
    EXPECT_EQ(blueprint->requirements.CraftingCapable(3), c.capable);
    // The price is asked exactly once in every case, even when the crystals already fall short,
    // and it is the price of the whole batch: 15 gems for three crafts.
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], std::make_pair(CurrencyType::Gems, 15));
  }
}

TEST_F(CraftingAndProgressChartsTest, MaterialBlueprintsNeedTheAmountAtAnyQuantity) {
  const auto blueprint = PotionChartData::GetDefWithDefID("5204");
  ASSERT_NE(blueprint, nullptr);
  EXPECT_TRUE(blueprint->requirements.IsAccessoryBlueprint());
  // Unlike crystals, the material is not multiplied by the quantity: 4 are enough for one craft
  // and for seven, and 3 are too few for either.
  for (int32_t quantity : {1, 7}) {
    SCOPED_TRACE(quantity);
    Own({{"5301", 4}});
    EXPECT_TRUE(blueprint->requirements.CraftingCapable(quantity));
    Own({{"5301", 3}});
    EXPECT_FALSE(blueprint->requirements.CraftingCapable(quantity));
  }
  // The list is not cleared in this test, so its last entry is the price asked for quantity 7.
  EXPECT_EQ(asked_.back(), std::make_pair(CurrencyType::Gems, 35));
}

TEST_F(CraftingAndProgressChartsTest, ShortChannelsStopTheLoadKeepingEarlierRequirements) {
  const auto broken = PotionChartData::GetDefWithDefID("5205");
  ASSERT_NE(broken, nullptr);
  // The requirement read before the faulty one survives with its amount of 5, and the def itself
  // stays in the chart.
  ASSERT_EQ(broken->requirements.size(), 1u);
  EXPECT_EQ(broken->requirements[0].amount, 5);
  EXPECT_EQ(Logged("requirements: channels hold fewer than three numbers"), 1u);
  // Without an amount key the amount is 0, and this object also leaves the resource type unset, so
  // readers must check that it has a value.
  const BlueprintRequirement noKeys = PotionDef::ParseRequirement(nlohmann::json::parse(R"({"resourceType":"Gold"})"));
  EXPECT_EQ(noKeys.amount, 0);
  EXPECT_FALSE(noKeys.resourceType.has_value());
  const BlueprintRequirement channels = PotionDef::ParseRequirement(nlohmann::json::parse(R"({"channels":[1,2,3,4]})"));
  // Only the first three channels count: 1 + 2 + 3 = 6, and the fourth number is ignored.
  EXPECT_EQ(channels.crystalAmountTotal, 6);
}

TEST_F(CraftingAndProgressChartsTest, CraftableItemsAndTheirCategoryImages) {
  const auto material = PotionChartData::GetDefWithDefID("5204");
  ASSERT_NE(material->CraftableItem(), nullptr);
  EXPECT_EQ(material->CraftableItem()->defID, "5301");
  EXPECT_EQ(material->CraftableItemCategoryImageID(), "70008") << "a material shows the blueprint's own image";
  EXPECT_EQ(PotionChartData::GetDefWithDefID("5203")->CraftableItemCategoryImageID(), "") << "a plain potion";
  const auto potion = PotionChartData::GetDefWithDefID("5101");
  // Questions that do not apply to a plain potion answer null or an empty string, so callers need
  // no check of the kind beforehand but must handle both.
  EXPECT_EQ(potion->CraftableItem(), nullptr);
  EXPECT_EQ(potion->CraftableItemCategoryImageID(), "");
  EXPECT_EQ(potion->CrystalColor(), nullptr);
  EXPECT_EQ(potion->CrystalName(), "");
  EXPECT_TRUE(PotionChartData::GetDefWithDefID("5203")->IsStaticBlueprint());
  EXPECT_FALSE(material->IsStaticBlueprint());
}

TEST_F(CraftingAndProgressChartsTest, CrystalColoursComeFromTheSecondElementOfTheItemRef) {
  // The reference is split at the ampersand and its second element, 2965, is the id looked up in
  // the colour chart.
  const auto grey = PotionChartData::GetDefWithDefID("5202");  // "ColorChartData&2965"
  ASSERT_NE(grey->CrystalColor(), nullptr);
  EXPECT_EQ(grey->CrystalColor()->defID, "2965");
  EXPECT_EQ(grey->CrystalName(), "Grey Jewel");
  EXPECT_EQ(PotionChartData::GetDefWithDefID("5201")->CrystalColor(), nullptr) << "a colour the chart lacks";
  EXPECT_EQ(PotionChartData::GetDefWithDefID("5206")->CrystalColor(), nullptr) << "a blueprint is no crystal";
  EXPECT_EQ(PotionChartData::GetDefWithDefID("5206")->CraftableItemCategoryImageID(), "74472");
}

TEST_F(CraftingAndProgressChartsTest, AchievementsBelongToTheFirstGroupListingThem) {
  const auto both = AchievementsChartData::GetDefWithDefID("99202");
  ASSERT_NE(both, nullptr);
  ASSERT_NE(both->GroupDef(), nullptr);
  // 99202 has a single owner although more than one group may list it; the category is then
  // reached through that group.
  EXPECT_EQ(both->GroupDef()->defID, "99101");
  ASSERT_NE(both->CategoryDef(), nullptr);
  EXPECT_EQ(both->CategoryDef()->defID, "99001");
  const auto second = AchievementsChartData::GetDefWithDefID("99203");
  EXPECT_EQ(second->GroupDef()->defID, "99102");
  EXPECT_EQ(second->CategoryDef(), nullptr) << "a group without a category";
  EXPECT_EQ(AchievementsChartData::GetDefWithDefID("99204")->GroupDef(), nullptr);

  const auto first = AchievementGroupChartData::GetDefWithDefID("99101");
  const auto& listed = first->AchievementDefs();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0]->defID, "99201");
  EXPECT_EQ(listed[2], nullptr) << "a missing achievement keeps its place";
  // The same object comes back on the second call, so the resolved list is kept by the group.
  EXPECT_EQ(&first->AchievementDefs(), &listed);

  // This query leaves out the missing achievement that AchievementDefs keeps as a null entry: two
  // ids here against three places there. Code that uses the group's own list must therefore check
  // each entry, while this loop need not.
  std::vector<std::string> ids;
  for (const auto& a : AchievementsChartData::GetAchievementsForGroupDefID("99101")) ids.push_back(a->defID);
  EXPECT_EQ(ids, (std::vector<std::string>{"99201", "99202"}));
  // An unknown group gives an empty list, not an error, and repeated calls return that same list
  // object.
  const auto& none = AchievementsChartData::GetAchievementsForGroupDefID("123");
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(&AchievementsChartData::GetAchievementsForGroupDefID("123"), &none);
}

TEST_F(CraftingAndProgressChartsTest, WeightedIndexOfADraw) {
  struct Case {
    std::vector<int32_t> weights;
    int32_t total;
    float r;
    int expected;  // -1: none
  };
  // The draw is r times the total, and the first weight whose running sum exceeds it wins. For 10,
  // 30, 60 the sums are 10, 40, 100: 0.05 gives 5 and index 0, 0.1 gives exactly 10 and so index
  // 1, 0.5 gives 50 and index 2. At 1.0 the draw equals the total and no sum exceeds it. A leading
  // weight of 0 can never win, even at r = 0.
  const Case cases[] = {
      {{10, 30, 60}, 100, 0.05f, 0}, {{10, 30, 60}, 100, 0.1f, 1}, {{10, 30, 60}, 100, 0.2f, 1},
      {{10, 30, 60}, 100, 0.5f, 2},  {{10, 30, 60}, 100, 1.0f, -1}, {{10, 30, 60}, 100, 0.0f, 0},
      {{0, 5}, 5, 0.0f, 1},          {{}, 0, 0.5f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    const auto index = WishAttributeDef::WeightedIndex(c.weights, c.total, c.r);
    EXPECT_EQ(index ? static_cast<int>(*index) : -1, c.expected);
  }
}

TEST_F(CraftingAndProgressChartsTest, TraitDrawsStayInsideTheTraitListOrGiveTheDefault) {
  const auto horn = WishAttributeChartData::GetDefWithDefID("85375");
  ASSERT_NE(horn, nullptr);
  EXPECT_EQ(horn->TraitWeights(), (std::vector<int32_t>{10, 30, 60}));
  EXPECT_EQ(horn->TotalTraitWeights(), 100);
  // The wishable list is narrower than the full one: 85503 is a trait of this attribute but cannot
  // be wished for.
  EXPECT_EQ(CraftingIds(horn->GetWishableTraits()), (std::vector<std::string>{"85501", "85502"}));
  EXPECT_EQ(CraftingIds(horn->GetAllTraitsUnsorted()), (std::vector<std::string>{"85501", "85502", "85503"}));
  EXPECT_EQ(horn->GetDefaultTraitDef()->defID, "85501");

  const auto mane = WishAttributeChartData::GetDefWithDefID("85377");
  EXPECT_EQ(mane->TraitWeights(), (std::vector<int32_t>{10, 30})) << "pieces are trimmed";
  // A fixed seed makes the draws repeatable from run to run.
  Engine::Random::InitState(7);
  for (int i = 0; i < 20; ++i) {
    const std::string id = mane->GetRandomTraitDef()->defID;
    // Only two weights are given, so a weighted draw can reach just the first two traits.
    EXPECT_TRUE(id == "85501" || id == "85502") << id;
  }
  // The mismatch is reported on each draw, not once per def, hence twenty messages for twenty
  // draws.
  EXPECT_EQ(Logged("WishAttributeChartData.GetRandomTraitDef(): Mismatch weight and trait count when getting random "
                   "trait! attributeDef=85377"),
            20u);

  // More weights than traits: an index past the list answers the default trait.
  const auto more = WishAttributeChartData::GetDefWithDefID("85380");
  for (int i = 0; i < 20; ++i) {
    const std::string id = more->GetRandomTraitDef()->defID;
    EXPECT_TRUE(id == "85503" || id == "85502") << id;
  }

  const auto tail = WishAttributeChartData::GetDefWithDefID("85378");
  // There is no default trait to fall back on here, so the draws below must find a trait by
  // themselves and never answer null.
  EXPECT_EQ(tail->GetDefaultTraitDef(), nullptr) << "not wishable";
  for (int i = 0; i < 20; ++i) {
    const auto trait = tail->GetRandomTraitDef();  // total 0: uniform
    ASSERT_NE(trait, nullptr);
    EXPECT_TRUE(trait->defID == "85503" || trait->defID == "85502");
  }
}

TEST_F(CraftingAndProgressChartsTest, BadTraitWeightsStopTheLoad) {
  const auto bad = WishAttributeChartData::GetDefWithDefID("85379");
  ASSERT_NE(bad, nullptr);
  // A weight that cannot be read leaves no partial result: the list is empty and the total is 0,
  // while the def stays available in the chart.
  EXPECT_TRUE(bad->TraitWeights().empty());
  EXPECT_EQ(bad->TotalTraitWeights(), 0);
  // Built by hand and loaded directly, so the exception reaches the test.
  WishAttributeDef absent;
  absent.headerNameToDataDict = {{"DefID", "1"}, {"WishTraits", "85501"}};
  EXPECT_THROW(absent.LoadEntry(), std::invalid_argument) << "an absent column reads \"Missing\"";
  // The traits are read before the weights, so they are already filled when the load throws.
  EXPECT_EQ(absent.wishTraits, (std::vector<std::string>{"85501"}));
}

TEST_F(CraftingAndProgressChartsTest, BadgesAndCollectionsProgress) {
  const auto star = BadgeChartData::GetDefWithDefID("94001");
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->Flippable);
  EXPECT_FLOAT_EQ(star->Offset, 2.5f);
  EXPECT_FLOAT_EQ(star->LabelColor.g, 128.0f / 255.0f);
  // With a total of zero the division is 0/0 and progress is NaN, not 0; whoever shows it has to
  // test for that.
  EXPECT_TRUE(std::isnan(CollectionsDef::CollectionInfo{}.progress()));
  CollectionsDef::CollectionInfo half;
  half.collectionTotal = 4;
  half.collectionOwned = 1;
  // Progress is a percentage: 1 of 4 owned gives 25.
  EXPECT_FLOAT_EQ(half.progress(), 25.0f);
}

}  // namespace

namespace {

class TimedOffersChartsTest : public charttest::ChartSession {
 protected:
  void TearDown() override {
    // The clock is global, so it is reset to keep a frozen time from leaking into other tests.
    CoreDateUtils::SetWorldClock(nullptr);
    charttest::ChartSession::TearDown();
  }
  static void SetWorldTime(DateTime now) {
    // The time is captured by value, which freezes the clock until it is set again.
    CoreDateUtils::SetWorldClock([now] { return now; });
  }
};

TEST_F(TimedOffersChartsTest, ExpeditionDurationsAndMiniGames) {
  // The clock has to be set before the def is first fetched, because the duration is worked out
  // during the load. Of the 36.5 hours left, 36 are kept.
  SetWorldTime(DateTime(2024, 6, 1, 11, 30, 0));  // 36.5 h before the return date
  const auto dated = ExpeditionChartData::GetDefWithDefID("88001");
  ASSERT_NE(dated, nullptr);
  EXPECT_TRUE(dated->HasReturnDate());
  EXPECT_FLOAT_EQ(dated->duration, 36.0f);
  EXPECT_FALSE(dated->IsMiniGame());
  EXPECT_TRUE(dated->onePetOnly);
  SetWorldTime(DateTime(2024, 6, 2));
  EXPECT_FLOAT_EQ(dated->duration, 36.0f) << "fixed at load";
  const auto timed = ExpeditionChartData::GetDefWithDefID("88002");
  EXPECT_FALSE(timed->HasReturnDate());
  // Without a return date the duration keeps its fraction, unlike the whole hours of a dated
  // expedition.
  EXPECT_FLOAT_EQ(timed->duration, 12.5f);
  EXPECT_TRUE(timed->IsMiniGame());
  EXPECT_FALSE(ExpeditionChartData::GetDefWithDefID("88003")->IsMiniGame());
}

TEST_F(TimedOffersChartsTest, DailyGiftsByDayOfMonth) {
  struct Case {
    int32_t day;
    const char* gift;  // nullptr: none
  };
  // A day without a gift answers null; the search does not fall back to a neighbouring day, as 31
  // shows next to 30.
  const Case cases[] = {{3, "89001"}, {30, "89002"}, {31, nullptr}, {1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const auto gift = DailyGiftChartData::GetDailyGiftForDay(c.day);
    if (c.gift) {
      ASSERT_NE(gift, nullptr);
      EXPECT_EQ(gift->defID, c.gift);
    } else {
      EXPECT_EQ(gift, nullptr);
    }
  }
  EXPECT_EQ(DailyGiftChartData::GetDefWithDefID("89002")->defNames, (std::vector<std::string>{"Gift_Thirtieth", "Extra"}));
}

TEST_F(TimedOffersChartsTest, TheTradersOfferOfTheDayAndBadItemCells) {
  SetWorldTime(DateTime(2024, 6, 1, 15, 0, 0));
  const auto offer = NPCTraderChartData::GetActiveTraderDef();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->defID, "87001");
  EXPECT_EQ(offer->rewardDefId, "5101");
  EXPECT_EQ(offer->costDefId, "5301");
  EXPECT_EQ(offer->amount, 3);
  // Moving the clock on with the same chart loaded changes the answer to null, so the active offer
  // follows the current time.
  SetWorldTime(DateTime(2024, 7, 1));
  EXPECT_EQ(NPCTraderChartData::GetActiveTraderDef(), nullptr);

  // The cells are read in the order reward, cost, amount, and a bad one ends the load there. 87002
  // fails at the reward and has no cost; 87003 fails at the cost, so it keeps its reward while the
  // amount remains -1.
  const auto noReward = NPCTraderChartData::GetDefWithDefID("87002");
  ASSERT_NE(noReward, nullptr) << "kept";
  EXPECT_EQ(noReward->costDefId, "") << "the load stopped at the reward";
  EXPECT_EQ(Logged("RewardItemRef names no item"), 1u);
  const auto noCost = NPCTraderChartData::GetDefWithDefID("87003");
  ASSERT_NE(noCost, nullptr);
  EXPECT_EQ(noCost->rewardDefId, "5101");
  EXPECT_EQ(noCost->amount, -1);
  EXPECT_EQ(Logged("CostItemRef names no item"), 1u);
}

TEST(WishTraitDefTest, ColoursSortByHueAndTheBrightestByValue) {
  const Engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, dim{0.2f, 0.1f, 0.1f, 1};
  std::vector<Engine::Color> colors = {red, blue, green};
  WishTraitDef::SortByHue(colors);
  // The hues are 0 degrees for red, 120 for green and 240 for blue, so the sort is ascending.
  EXPECT_EQ(colors, (std::vector<Engine::Color>{red, green, blue}));
  colors = {red, dim, blue};
  WishTraitDef::SortByValue(colors);
  // Value is the largest channel: 0.2 for the dim colour and 1 for red and blue. The lowest comes
  // first, and the order of the two equal ones is left unchecked.
  EXPECT_EQ(colors.front(), dim);
}

}  // namespace

namespace {

// Both the economy hooks and the world clock are global, so the teardown clears both whichever of
// them a test has set.
class OfferChartsTest : public charttest::ChartSession {
 protected:
  void TearDown() override {
    EconomyNeighbours::Env() = {};
    CoreDateUtils::SetWorldClock(nullptr);
    charttest::ChartSession::TearDown();
  }
};

TEST_F(OfferChartsTest, CollectionsCountTheirPurchasableItems) {
  // Availability depends on the date, so the clock is fixed before the collections are fetched.
  CoreDateUtils::SetWorldClock([] { return DateTime(2024, 6, 10); });
  // Only 5102 counts as collected, and only within 95801, which makes one owned item of two and a
  // progress of 50.
  EconomyNeighbours::Env().hasCollectedCollectionItem = [](const std::string& collection, const PurchasableDef& item) {
    return collection == "95801" && item.defID == "5102";
  };
  const auto potions = CollectionsChartData::GetDefWithDefID("95801");
  ASSERT_NE(potions, nullptr);
  const CollectionsDef::CollectionInfo info = potions->GetCollectionInfo();
  EXPECT_EQ(info.collectionTotal, 2) << "the badge and the missing id are skipped";
  EXPECT_EQ(info.collectionOwned, 1);
  EXPECT_FLOAT_EQ(info.progress(), 50.0f);
  // A collection that counts no items has NaN as its progress.
  EXPECT_TRUE(std::isnan(CollectionsChartData::GetDefWithDefID("95802")->GetCollectionInfo().progress()));

  std::vector<std::string> available;
  for (const auto& c : CollectionsChartData::GetAvailableCollections()) available.push_back(c->defID);
  // The expected order is the one the query returns, which here is not ascending by id.
  EXPECT_EQ(available, (std::vector<std::string>{"95802", "95801"}))
      << "an unknown calendar is available; disabled and not yet begun are not";
}

TEST_F(OfferChartsTest, MembershipBenefitsAndBundlePacks) {
  std::vector<std::string> ids;
  for (const auto& b : MemberBenefitChartData::GetMembershipBenefits()) ids.push_back(b->defID);
  EXPECT_EQ(ids, (std::vector<std::string>{"95601", "95602"}));
  ASSERT_EQ(MemberBenefitChartData::GetNewMembershipBenefits().size(), 1u);
  EXPECT_FALSE(MemberBenefitChartData::GetDefWithDefID("95601")->HasURL());
  EXPECT_TRUE(MemberBenefitChartData::GetDefWithDefID("95602")->HasURL());
  EXPECT_EQ(MemberBenefitChartData::GetDefWithDefID("95601")->GetLocalizedTitle(), "Bubbles");

  const auto quiet = BundlePackChartData::GetDefWithDefID("95902");
  const auto pack = BundlePackChartData::GetDefWithDefID("95901");
  ASSERT_NE(quiet, nullptr) << t_->log().Dump();
  ASSERT_NE(pack, nullptr);
  // A pack without messages answers no value, so callers have to check before using the result.
  EXPECT_EQ(quiet->GetRandomMarketingMessage(), std::nullopt);
  Engine::Random::InitState(3);
  // Over 400 draws a double share for the first of three messages means about 200 against 100 for
  // each of the others, a wide enough gap for the plain comparison below.
  std::map<std::string, int> seen;
  for (int i = 0; i < 400; ++i) ++seen[pack->GetRandomMarketingMessage().value()];
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_GT(seen["Great"], seen["Best"]) << "the first message is drawn twice as often";
  // Held in a local pointer because the bundle search receives only a raw one.
  const auto potion = PotionChartData::GetDefWithDefID("5101");
  const auto found = BundlePackChartData::AvailableBundle(potion.get());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->defID, "95901");
  // An item that no available pack offers gives null.
  EXPECT_EQ(BundlePackChartData::AvailableBundle(PotionChartData::GetDefWithDefID("5102").get()), nullptr);
}

}  // namespace
