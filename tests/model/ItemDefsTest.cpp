/*
 * Checks the default readers of ItemDefs, which take kind, behaviour, colours and upgrades from
 * def objects of the catalogue's classes, and the fallbacks given when no charts are there.
 * Records are then built from the same defs to show that the readers' answers decide their class
 * and colours. The hooks are shared state, so they are reset around each test; one left in place
 * would answer instead of the default readers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/catalogue/PotionDef.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/DenDefs.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemInfo.h"
#include "model/ItemRecords.h"

namespace {

// The seam's own readers, on def objects of the catalogue's classes.
class ItemDefsTest : public ::testing::Test {
 protected:
  void SetUp() override { ItemDefs::ResetHooks(); }
  void TearDown() override { ItemDefs::ResetHooks(); }
};

TEST_F(ItemDefsTest, DefaultReadersTakeTheCatalogueClasses) {
  auto den = std::make_shared<DenAccessoryDef>();
  den->defID = "4100";
  den->behaviorType = DenAccessoryDef::BehaviorType::Teleporter;
  den->colorDefIDs = {{"11", "12", "13", "14"}, {"21", "22", "23", "24"}};
  den->defaultItemUpgrades = {"81067", "71930"};
  den->isAlpha_ = true;
  EXPECT_EQ(ItemDefs::InventoryItemType(den.get()), InventoryType::DenAccessory);
  EXPECT_EQ(ItemDefs::BehaviorType(den.get()), 18);
  EXPECT_EQ(ItemDefs::ColorVariant(den.get(), 1), (std::vector<std::string>{"21", "22", "23", "24"}));
  // Index 2 is one past the last set and gives an empty list, not a failure.
  EXPECT_TRUE(ItemDefs::ColorVariant(den.get(), 2).empty());
  // The upgrades come back with "71930" first, not in the order they were written above.
  EXPECT_EQ(ItemDefs::DefaultItemUpgrades(den.get()), (std::vector<std::string>{"71930", "81067"}));
  EXPECT_TRUE(ItemDefs::IsAlpha(den.get()));
  // The record built for it is of its behaviour's class, with the first colour set.
  const auto record = DenAccessoryInfo::Create(den);
  ASSERT_NE(std::dynamic_pointer_cast<TeleporterItemInfo>(record), nullptr);
  EXPECT_EQ(record->color3DefID(), "13");

  auto accessory = std::make_shared<AvatarAccessoryDef>();
  accessory->defID = "4200";
  accessory->colorDefIDs = {{"31", "32", "33", "34"}};
  EXPECT_EQ(ItemDefs::InventoryItemType(accessory.get()), InventoryType::AvatarAccessory);
  EXPECT_EQ(ItemDefs::PurchasableAccessoryColorIDs(accessory.get(), 0),
            (std::vector<std::string>{"31", "32", "33", "34"}));
  EXPECT_EQ(ItemDefs::BehaviorType(accessory.get()), 0);

  auto potion = std::make_shared<PotionDef>();
  potion->defID = "4300";
  EXPECT_EQ(ItemDefs::InventoryItemType(potion.get()), InventoryType::Potion);
  EXPECT_TRUE(ItemDefs::PurchasableAccessoryColorIDs(potion.get(), 0).empty());
  EXPECT_NE(std::dynamic_pointer_cast<PotionInfo>(ItemInfo::Create(potion)), nullptr);
}

// Each kind of setting falls back in its own way: numbers and bools return the default passed in,
// a calendar has no start and is not available, a list is empty and a def is null.
TEST_F(ItemDefsTest, WithoutChartsTheSettingsAnswerTheirDefaults) {
  EXPECT_EQ(ItemDefs::GlobalInt("86484", 7), 7);
  EXPECT_TRUE(ItemDefs::GlobalBool("83782", true));
  EXPECT_EQ(ItemDefs::CalendarRangeStart("86088"), std::nullopt);
  EXPECT_FALSE(ItemDefs::CalendarAvailable("79398"));
  EXPECT_TRUE(ItemDefs::ListRefs("83340").empty());
  EXPECT_EQ(ItemDefs::GetDef(InventoryType::DenAccessory, "4100"), nullptr);
}

}  // namespace
