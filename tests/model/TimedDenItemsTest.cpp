/*
 * Checks den items whose state depends on elapsed time: an incubator's progress, a tree's ready
 * seeds and a plant's growth. The world clock is a lambda over now_, so a test moves time by
 * assigning now_ and the next query sees the new moment. Record registers a def and lets
 * DenAccessoryInfo::Create build the record, whose state then comes from wire text or from calls
 * such as OnPlacedInDen.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/TimedDenItems.h"
#include "net/wire/XtReader.h"
#include "util/core/CoreDateUtils.h"

namespace {

class TimedDenItemsTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The lambda captures the fixture, so TearDown has to take the clock away before the fixture
    // is destroyed.
    CoreDateUtils::SetWorldClock([this] { return now_; });
    globalFloats_["58884"] = 120;  // two hours of incubation
  }
  void TearDown() override {
    CoreDateUtils::SetWorldClock({});
    ModelTest::TearDown();
  }
  template <class T>
  std::shared_ptr<T> Record(const std::string& id, int32_t behavior, std::map<std::string, std::string> logic = {}) {
    AddDef(id, {.kind = InventoryType::DenAccessory, .colorSets = {{"1", "2", "3", "4"}}, .behaviorType = behavior,
                .logic = std::move(logic)});
    // The behaviour type decides the class that Create makes: 5 gives the incubator, 1 the seed
    // tree and 8 the growable item. The cast is null when T and the number do not belong together,
    // so pass a matching pair.
    auto record = std::dynamic_pointer_cast<T>(DenAccessoryInfo::Create(id));
    EXPECT_NE(record, nullptr);
    return record;
  }
  // Ticks are 100 nanoseconds long, so 10000 of them make a millisecond. The incubator's wire text
  // carries milliseconds, while the tree and the plant take seconds.
  static int64_t Ms(const DateTime& t) { return (t - DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)).Ticks() / 10000; }
  static int64_t Sec(const DateTime& t) { return Ms(t) / 1000; }
  DateTime now_{2027, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc};
};

using IncubatorDenItemInfoTest = TimedDenItemsTest;
using PaintSeedTreeItemInfoTest = TimedDenItemsTest;
using GrowableItemInfoTest = TimedDenItemsTest;

TEST_F(IncubatorDenItemInfoTest, ItemStringCarriesTheStartOnlyWhileIncubating) {
  auto incubator = Record<IncubatorDenItemInfo>("300", 5);
  // The tenth field is the def being incubated. "0" means idle and no start time follows, so the
  // reader must be left standing on "next".
  XtReader idle = XtReader::FromPayload("9%0%%[]%1%2%3%4%1%0%next");
  incubator->Parse(idle);
  EXPECT_FALSE(incubator->IsIncubating());
  EXPECT_EQ(idle.ReadString(), "next");
  EXPECT_FALSE(incubator->IsIncubationComplete());

  const DateTime start = now_.AddMinutes(-60);
  XtReader busy = XtReader::FromPayload("9%0%%[]%1%2%3%4%1%777%" + std::to_string(Ms(start)));
  incubator->Parse(busy);
  EXPECT_TRUE(incubator->IsIncubating());
  EXPECT_EQ(incubator->StartTime(), start);
  EXPECT_EQ(incubator->EndTime(), start.AddMinutes(120));
  EXPECT_DOUBLE_EQ(incubator->IncubationProgress(), 0.5);
  EXPECT_FALSE(incubator->IsIncubationComplete());
  // 180 minutes have now passed out of 120, which gives 1.5: progress is not held at 1.
  now_ = now_.AddMinutes(120);
  EXPECT_DOUBLE_EQ(incubator->IncubationProgress(), 1.5);
  EXPECT_TRUE(incubator->IsIncubationComplete());

  IncubatorDenItemInfo copy;
  incubator->CopyInto(copy);
  EXPECT_EQ(copy.IncubatingDnaDefId, "777");
  EXPECT_EQ(copy.EndTime(), incubator->EndTime());
  XtReader state = XtReader::FromPayload("0");
  incubator->ParseDenStateResponseData(state);
  EXPECT_FALSE(incubator->IsIncubating());
  EXPECT_FALSE(incubator->IsIncubationComplete());  // idle, long after its old end
}

TEST_F(PaintSeedTreeItemInfoTest, SeedsPerHarvestUpToTheCap) {
  auto tree = Record<PaintSeedTreeItemInfo>("310", 1, {{"minutesPerHarvest", "60"}, {"seedsPerHarvest", "5"}, {"maxAccumulatedHarvests", "3"}});
  struct Case {
    double minutesAgo;
    int32_t seeds;
    double normalized;
  };
  // A harvest takes 60 minutes and three are kept at most, so the tree is full after 180. At 90
  // minutes one whole harvest gives 5 seeds, while the normalized value is already 90 / 180 = 0.5.
  // 600 minutes would make ten harvests but stop at 3 x 5 = 15.
  const Case cases[] = {{59, 0, 59.0 / 180}, {60, 5, 60.0 / 180}, {90, 5, 0.5}, {600, 15, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutesAgo);
    tree->lastHarvestTime = now_.AddMinutes(-c.minutesAgo);
    EXPECT_EQ(tree->SeedsReady(), c.seeds);
    EXPECT_NEAR(tree->NormalizedSeedsReady(), c.normalized, 1e-12);
  }
  // The second field is the last harvest and the third the random seed. The first holds a
  // different time, so mixing up the two would show.
  XtReader fields = XtReader::FromPayload(std::to_string(Sec(now_.AddHours(-5))) + "%" + std::to_string(Sec(now_.AddHours(-2))) + "%42");
  tree->ParseDenStateResponseData(fields);
  EXPECT_EQ(tree->lastHarvestTime, now_.AddHours(-2));
  EXPECT_EQ(tree->randomSeed, 42);
  // Two hours since the last harvest had earned 10 seeds, and using the tree brings them down to
  // none.
  tree->OnUsed();
  EXPECT_EQ(tree->SeedsReady(), 0);
}

TEST_F(PaintSeedTreeItemInfoTest, DefsThatCannotGrowGiveNoSeedsLoggedOnce) {
  auto tree = Record<PaintSeedTreeItemInfo>("311", 1, {{"minutesPerHarvest", "0"}, {"seedsPerHarvest", "5"}, {"maxAccumulatedHarvests", "3"}});
  tree->lastHarvestTime = now_.AddHours(-10);
  EXPECT_EQ(tree->SeedsReady(), 0);
  EXPECT_EQ(tree->NormalizedSeedsReady(), 0);
  // Both queries above meet the zero period, yet the message may appear just once.
  EXPECT_EQ(log_.Count("def 311 has no positive \"minutesPerHarvest\""), 1u) << log_.Dump();
  // This def has no logic texts at all, and a missing "hoursToGrow" is handled like one that is
  // not positive.
  auto bare = Record<GrowableItemInfo>("312", 8);
  bare->OnPlacedInDen();
  now_ = now_.AddHours(3);
  EXPECT_EQ(bare->CalculateGrowth(), 0);
  EXPECT_TRUE(log_.Contains("def 312 has no positive \"hoursToGrow\"")) << log_.Dump();
}

TEST_F(GrowableItemInfoTest, GrowsOnlyWhilePlaced) {
  auto plant = Record<GrowableItemInfo>("320", 8, {{"hoursToGrow", "2"}, {"immatureNameLocRef", "5001"}});
  texts_["5001"] = "Sprout";
  plant->OnPlacedInDen();
  EXPECT_EQ(plant->CalculateGrowth(), 0);
  EXPECT_FALSE(plant->RevealGrowthName());
  EXPECT_EQ(plant->LocalizedGrowthName(), "Sprout");
  now_ = now_.AddHours(1);
  EXPECT_DOUBLE_EQ(plant->CalculateGrowth(), 0.5);
  EXPECT_TRUE(plant->RevealGrowthName());  // past 0.35 without def "60883"
  // Removal freezes growth at 0.5, so the five hours outside the den add nothing.
  plant->OnRemovedFromDen();
  now_ = now_.AddHours(5);
  EXPECT_DOUBLE_EQ(plant->CalculateGrowth(), 0.5);
  plant->OnPlacedInDen();
  // Two more hours would bring 0.5 + 2 / 2 = 1.5, but growth stops at 1.
  now_ = now_.AddHours(2);
  EXPECT_DOUBLE_EQ(plant->CalculateGrowth(), 1.0);

  // Puts the reveal threshold above the 0.4 sent below, so growth alone keeps the name hidden and
  // the later reveal must come from ConditionForExplorer.
  globalFloats_["60883"] = 0.9f;
  auto young = Record<GrowableItemInfo>("321", 8, {{"hoursToGrow", "2"}});
  // The fields are random seed, time in seconds and growth. The time equals now_, so nothing is
  // added to the 0.4.
  XtReader fields = XtReader::FromPayload("7%" + std::to_string(Sec(now_)) + "%0.4");
  young->ParseDenStateResponseData(fields);
  EXPECT_EQ(young->randomSeed, 7);
  EXPECT_FALSE(young->RevealGrowthName());
  young->ConditionForExplorer();
  EXPECT_TRUE(young->RevealGrowthName());
}

}  // namespace
