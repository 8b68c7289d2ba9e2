// Store rules of catalogue defs on the sample animal chart: dates, platform, numbered items,
// sales, prices with the owned count, recycle values, logic, editions and gift switches.
#include "data/defs/PurchasableDef.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CatalogueSession.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/ExchangeShopEntryChartData.h"
#include "data/charts/PackStatusChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/features/BookDefs.h"
#include "data/features/MissionDefs.h"
#include "data/defs/ImageDef.h"
#include "data/charts/PetChartData.h"
#include "util/misc/JavaRandom.h"

namespace {

class PurchasableDefTest : public charttest::CatalogueSession {
 protected:
  // Records a failure for an unknown id but still returns null, because the ASSERT macros cannot
  // be used in a function that returns a value. Tests that must stop there assert on the result
  // themselves.
  static std::shared_ptr<AvatarDef> Animal(const char* id) {
    auto def = AvatarChartData::GetDefWithDefID(id);
    EXPECT_NE(def, nullptr) << id;
    return def;
  }
};

TEST_F(PurchasableDefTest, RemovalDateIncludesTheNamedDay) {
  auto def = Animal("103");
  ASSERT_NE(def, nullptr);
  // These ticks are midnight at the start of 2 March 2024, the day after the named 1 March. The
  // item therefore still sells at 23:59:59 on the 1st.
  EXPECT_EQ(def->DateRemove(), 638449344000000000);
  SetNow(DateTime(2024, 3, 1, 23, 59, 59));
  EXPECT_TRUE(def->IsAvailableToBuy());
  // One second is left, which is zero whole days. Zero thus means the last day, not that the item
  // has gone.
  EXPECT_EQ(def->DaysUntilLeavesStore(), 0);
  EXPECT_TRUE(def->IsLeavingSoon());
  // From noon on 20 February to midnight on 2 March is 10.5 days, cut to 10. Counting to the start
  // of 1 March would give 9.
  SetNow(DateTime(2024, 2, 20, 12, 0, 0));
  EXPECT_EQ(def->DaysUntilLeavesStore(), 10) << "counts to the following midnight";
  EXPECT_FALSE(def->IsLeavingSoon());
  EXPECT_FALSE(def->WasReleased()) << "an item with a remove date never counts as released";
  // The removal moment itself is already outside the sale period.
  SetNow(DateTime(2024, 3, 2, 0, 0, 0));
  EXPECT_FALSE(def->IsAvailableToBuy());
  EXPECT_FALSE(def->IsToday());
}

TEST_F(PurchasableDefTest, PlatformNumberedAndSaleRules) {
  SetNow(DateTime(2024, 6, 15));
  EXPECT_EQ(Animal("105")->specificOS, SpecificOS::None) << "-1 is stored as None";
  EXPECT_TRUE(Animal("105")->IsAvailableToBuy());
  // An item bound to another platform is neither for sale nor counted as released.
  EXPECT_EQ(Animal("104")->specificOS, SpecificOS::iOS);
  EXPECT_FALSE(Animal("104")->IsAvailableToBuy());
  EXPECT_FALSE(Animal("104")->WasReleased());

  auto numbered = Animal("106");
  EXPECT_TRUE(numbered->isAlpha()) << "an unlimited edition counts as numbered";
  EXPECT_FALSE(numbered->IsAvailableToBuy());
  EXPECT_FALSE(numbered->IsReRollEligible());
  // With no upper limit the text is the number passed in followed by a plus sign. A limited
  // edition shows its own limit and ignores the argument.
  EXPECT_EQ(numbered->GetMaxMintString(12), "12+");

  auto sale = Animal("107");
  EXPECT_TRUE(sale->IsOnSale());
  EXPECT_EQ(sale->GetStoreStatus(), PurchasableDefStatus::OnSale) << "whatever its StoreStatus (20)";
  EXPECT_EQ(sale->GetCost(), 400);
  EXPECT_EQ(Animal("101")->GetStoreStatus(), PurchasableDefStatus::Normal);
}

TEST_F(PurchasableDefTest, MemberAndLevelRequirementsAndEarlyAccess) {
  // This animal has an add date of 10 June 2024, is for members and needs level 10. The steps
  // below vary one condition at a time.
  auto def = Animal("118");
  SetNow(DateTime(2024, 6, 12));
  EXPECT_TRUE(def->IsAvailableToBuy()) << "no local player: only the dates count";
  SetPlayer(false, 20);
  EXPECT_FALSE(def->IsAvailableToBuy()) << "members only";
  // The member flag is now right, so the level alone refuses the sale; level 10 itself is enough.
  SetPlayer(true, 9);
  EXPECT_FALSE(def->IsAvailableToBuy()) << "level below 10";
  SetPlayer(true, 10);
  EXPECT_TRUE(def->IsAvailableToBuy());

  // Two days before the add date but one day after the early-access date of 7 June, so only a
  // member can buy it now.
  SetNow(DateTime(2024, 6, 8));
  EXPECT_TRUE(def->IsEarlyAccessEligible()) << "on a shelf of the early-access pet store";
  EXPECT_FALSE(Animal("101")->IsEarlyAccessEligible());
  EXPECT_EQ(def->DateAdd(), DateTime(2024, 6, 7).Ticks()) << "three days earlier for members";
  EXPECT_TRUE(def->IsAvailableToBuy());
  EXPECT_FALSE(def->IsToday()) << "the raw add date, without early access";
  // The same def now reports the later date, so DateAdd depends on the current player at each call
  // and must not be kept across a change of player.
  SetPlayer(false, 20);
  EXPECT_EQ(def->DateAdd(), DateTime(2024, 6, 10).Ticks());
}

TEST_F(PurchasableDefTest, GemAnimalsCostMoreForEachOwnedCopy) {
  auto gems = Animal("101");
  auto sapphires = Animal("102");
  EXPECT_EQ(gems->GetCost(), 1000) << "none owned before log-in";
  int owned = 2;
  // Captures the counter by reference, so changing owned below changes the answer without
  // installing the function again.
  CatalogueNeighbours::Env().numAvatarsWithDefID = [&owned](const std::string&) { return owned; };
  // The price is the base times one more than the number owned: 1000 x (2 + 1) = 3000. The
  // sapphire animal keeps its base price.
  EXPECT_EQ(gems->GetCost(), 3000);
  EXPECT_EQ(sapphires->GetCost(), 1000);
  owned = 2147483;  // 1000 x 2147484 wraps as 32-bit two's complement
  EXPECT_EQ(gems->GetCost(), -2147483296);

  SetNow(DateTime(2024, 5, 1, 11, 59, 59));
  EXPECT_EQ(sapphires->GetCost(), 1000) << "the quick sale starts at noon";
  SetNow(DateTime(2024, 5, 1, 12, 0, 0));
  // The quick sale replaces both price and currency from noon on, with the starting moment
  // included.
  EXPECT_EQ(sapphires->GetCost(), 77);
  EXPECT_EQ(sapphires->CurrencyType(), CurrencyType::Tickets);
  EXPECT_TRUE(sapphires->IsPremium()) << "the item's own currency, not the quick sale's";
}

TEST_F(PurchasableDefTest, RecycleAndHeartStampValues) {
  // In these rows the stamps equal the recycle value divided by 100 and rounded up: 25 gives 1,
  // 125 gives 2, 250 gives 3 and 2000 gives 20.
  struct Case {
    const char* id;
    int recycle;
    int stamps;
  } cases[] = {{"113", 125, 2}, {"101", 250, 3}, {"102", 2000, 20}, {"105", 25, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto def = Animal(c.id);
    EXPECT_EQ(def->RecycleValue(), c.recycle);
    EXPECT_EQ(def->HeartStampValue(), c.stamps);
    // Read after the call to RecycleValue, since that call is what fills the field.
    EXPECT_EQ(def->_recycleValue, c.recycle) << "derived once and kept";
  }
}

TEST_F(PurchasableDefTest, LogicTextAndItsKeys) {
  EXPECT_TRUE(Animal("108")->isDino()) << "Json read when Logic is empty";
  EXPECT_TRUE(Animal("108")->HasLogic());
  EXPECT_FALSE(Animal("109")->HasLogic()) << "a JSON array is no logic";
  EXPECT_FALSE(Animal("109")->isDino());

  auto gift = Animal("114");
  // The gift switches are independent: pet eyes are off while pet eye colour is on, and one that
  // is on is enough for IsCustomizableWhenGifted.
  EXPECT_TRUE(gift->CanCustomizeGiftColors());
  EXPECT_FALSE(gift->CanCustomizeGiftPetEyes());
  EXPECT_TRUE(gift->CanCustomizeGiftPetEyEColor());
  EXPECT_TRUE(gift->IsCustomizableWhenGifted());
  // Compared as a set, so the order of the upgrades in the chart does not matter.
  EXPECT_EQ(gift->defaultItemUpgrades, (std::set<std::string>{"5", "70"}));
  EXPECT_TRUE(gift->GetLogicBool("noPatterns"));
  EXPECT_FALSE(gift->GetLogicBool("colors"));

  auto eagle = Animal("117");
  // The value is the text "12", and each getter treats it differently: the string form returns it,
  // the integer form falls back to its default, and the float form converts it.
  EXPECT_EQ(eagle->GetLogicString("maxWishCoins"), "12");
  EXPECT_EQ(eagle->GetLogicInt("maxWishCoins", -5), -5) << "a string is not an integer";
  EXPECT_FLOAT_EQ(eagle->GetLogicFloat("maxWishCoins", 0), 12.0f);
  // The string getter has no default here and reports an absent key as nullopt.
  EXPECT_EQ(eagle->GetLogicString("absent"), std::nullopt);
  // The -1 comes from the logic text and not from the default 0; it marks the edition without a
  // limit.
  EXPECT_EQ(Animal("106")->GetLogicInt("maxMint", 0), -1);
}

TEST_F(PurchasableDefTest, MalformedLogicEndsTheLoadAtThatColumn) {
  auto def = Animal("112");
  ASSERT_NE(def, nullptr) << "the partial def is kept";
  // Columns read before the bad logic keep their values, so the price is there. The order in which
  // columns are read therefore decides what a partial def contains.
  EXPECT_EQ(def->GetCost(), 321);
  EXPECT_FALSE(def->HasLogic());
  EXPECT_EQ(def->iconDefID, "Missing") << "columns after the logic stay unread";
  EXPECT_EQ(Logged("Above exception occured when parsing line 112,Avatar_BadLogic"), 1u);
}

TEST_F(PurchasableDefTest, NumberedEditionChoices) {
  auto def = Animal("111");
  // This edition is limited to 100, so the 12 passed to GetMaxMintString has no effect.
  EXPECT_EQ(def->GetMaxMint(), 100);
  EXPECT_EQ(def->GetMaxMintString(12), "100");
  EXPECT_EQ(def->GetColorChoiceIndexForSerial(50, 0), 2);
  EXPECT_EQ(def->GetColorChoiceIndexForSerial(500, 0), 500);
  // First nextInt() of new java.util.Random(seed), as the JDK prints it
  // (tests/vectors/CatalogueRandomVectors.java).
  EXPECT_EQ(def->GetEyeChoiceIndexForSerial(7, 42), -1170105035);
  // The serial stays 7, so the results differ through the seed alone. They are full 32-bit
  // integers and may be negative, so they cannot index an array directly.
  EXPECT_EQ(def->GetEyeChoiceIndexForSerial(7, -7), 1155869324);
  EXPECT_EQ(def->GetEyeChoiceIndexForSerial(7, 123456789), -1442945365);

  // One choice covering serials up to 10. Serial 5 is covered yet gives -1 because of its random
  // flag, while 11 gives -1 because nothing matches; FindChoiceFromSerial tells the two apart.
  std::vector<MintInfoChoice> choices = {{10, true, 4, MintItemSelectionType::SEQUENTIAL}};
  EXPECT_EQ(PurchasableDef::GetMintChoiceIndexForSerial(choices, 5, 1), -1) << "random override";
  EXPECT_EQ(PurchasableDef::GetMintChoiceIndexForSerial(choices, 11, 1), -1) << "no choice covers 11";
  EXPECT_EQ(PurchasableDef::FindChoiceFromSerial(choices, 11), nullptr);

  // Zero means no numbered edition, whereas -1 in the logic of animal 106 does count as one.
  auto zero = Animal("110");
  EXPECT_FALSE(zero->isAlpha()) << "maxMint 0";
  auto plain = Animal("101");
  EXPECT_EQ(plain->GetMaxMint(), -1) << "no edition data";
  // Without edition data the text is a plain "-1" and not "12+", so the number -1 alone does not
  // select the unlimited form.
  EXPECT_EQ(plain->GetMaxMintString(12), "-1");
  EXPECT_EQ(plain->GetColorChoiceIndexForSerial(1, 1), -1);
}

TEST_F(PurchasableDefTest, NameIconKindsAndUserVariable) {
  auto wolf = Animal("101");
  EXPECT_EQ(wolf->GetLocalizedName(), "Wolf");
  EXPECT_EQ(wolf->GetIconDefID(), "7001");
  EXPECT_EQ(wolf->ItemType(), InventoryType::Avatar);
  EXPECT_EQ(wolf->GetStoreType(), EStoreType::AVATAR);
  // The animal is its own purchasable def: the same object, not a copy.
  EXPECT_EQ(wolf->sharedPurchasableDef(), wolf.get());
  auto pet = PetChartData::GetDefWithDefID("201");
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->ItemType(), InventoryType::Pet);
  EXPECT_EQ(pet->GetStoreType(), EStoreType::PET);
  // A bare base def has neither a store type nor an inventory type of its own. Only the ItemType
  // call writes a message, which is why the count is one.
  EXPECT_EQ(PurchasableDef().GetStoreType(), EStoreType::MIXED);
  EXPECT_EQ(PurchasableDef().ItemType(), InventoryType::Unknown);
  EXPECT_EQ(Logged("cannot find inventory type"), 1u);

  EXPECT_TRUE(wolf->HasUserVar());
  EXPECT_FALSE(Animal("102")->HasUserVar()) << "\"-1\"";
  // Stands in for the stored bit. The test flips it by hand, because the setter below only counts
  // requests. Both functions refer to these locals and are valid only while this test runs.
  bool bitSet = false;
  int requests = 0;
  CatalogueNeighbours::Env().getUserVarBit = [&](const std::string& var, int32_t bit) {
    return var == "90700" && bit == 3 && bitSet;
  };
  CatalogueNeighbours::Env().setUserVar = [&](const std::string& var, int32_t bit, bool state) {
    EXPECT_EQ(var, "90700");
    EXPECT_EQ(bit, 3);
    EXPECT_TRUE(state);
    ++requests;
  };
  EXPECT_FALSE(wolf->GetUserVarUsed());
  // The bit is still clear, so this sends a request. The second call, made after the bit is set,
  // must send none.
  wolf->SetUserVarUsed();
  bitSet = true;
  EXPECT_TRUE(wolf->GetUserVarUsed());
  wolf->SetUserVarUsed();
  EXPECT_EQ(requests, 1) << "only while the bit is not set";
}

TEST_F(PurchasableDefTest, FreshDefDefaults) {
  PurchasableDef fresh;
  EXPECT_FLOAT_EQ(fresh.uiScale, 1);
  EXPECT_TRUE(fresh.canLinkInChat);
  EXPECT_FALSE(fresh.HasLogic());
  // Every store rule must pass when it has nothing to check.
  EXPECT_TRUE(fresh.IsAvailableToBuy()) << "no dates, no player";
  // A marker for having no remove date, distinct from 0, which means the last day.
  EXPECT_EQ(fresh.DaysUntilLeavesStore(), -999);
}

TEST_F(PurchasableDefTest, TimeToAvailableTakesTheLargestUnitOfTheSpan) {
  // Spans run to the add date of 10 June, or to 7 June for members, and are cut down to one unit.
  // From 22:58 there are 62 minutes left, shown as "1 hour"; from noon on 8 June there are 36
  // hours, shown as "1 day". Once the date is reached the text is empty.
  struct Case {
    DateTime now;
    bool member;
    const char* text;
  } cases[] = {
      {DateTime(2024, 6, 9, 23, 59, 30), false, "30 seconds"},
      {DateTime(2024, 6, 9, 23, 59, 59), false, "1 second"},
      {DateTime(2024, 6, 9, 23, 58, 0), false, "2 minutes"},
      {DateTime(2024, 6, 9, 22, 58, 0), false, "1 hour"},
      {DateTime(2024, 6, 8, 12, 0, 0), false, "1 day"},
      {DateTime(2024, 6, 5, 0, 0, 0), false, "5 days"},
      {DateTime(2024, 6, 5, 0, 0, 0), true, "2 days"},
      {DateTime(2024, 6, 8, 12, 0, 0), true, ""},
      {DateTime(2024, 6, 10, 0, 0, 0), false, ""},
      {DateTime(2024, 6, 12, 0, 0, 0), false, ""},
  };
  auto def = Animal("118");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetNow(c.now);
    // Membership comes in as an argument, so no local player is needed.
    EXPECT_EQ(def->GetTimeToAvailableString(c.member), c.text);
  }
  EXPECT_EQ(Animal("101")->GetTimeToAvailableString(false), "") << "no add date";
}

TEST_F(PurchasableDefTest, LinksToMissionsFactsImagesAndBlueprints) {
  auto linked = Animal("119");
  EXPECT_EQ(linked->AdditionalInfoString(), "95100");
  // Asserted before use, since these links are null for an item without one, as the checks on the
  // wolf show.
  ASSERT_NE(linked->AssociatedMissionDef(), nullptr);
  EXPECT_EQ(linked->AssociatedMissionDef()->defID, "40101");
  ASSERT_NE(linked->AssociatedIconDef(), nullptr);
  EXPECT_EQ(linked->AssociatedIconDef()->defID, "90500");
  EXPECT_EQ(linked->AssociatedFactDef(), nullptr) << "an animal has only its own fact";
  auto wolf = Animal("101");
  ASSERT_NE(wolf->AssociatedFactDef(), nullptr);
  EXPECT_EQ(wolf->AssociatedFactDef()->defID, "41001");
  EXPECT_EQ(wolf->AdditionalInfoString(), "");
  EXPECT_EQ(wolf->AssociatedMissionDef(), nullptr);
  EXPECT_EQ(wolf->AssociatedIconDef(), nullptr);

  auto potion = PotionChartData::GetDefWithDefID("5106");
  ASSERT_NE(potion, nullptr);
  ASSERT_NE(potion->AssociatedFactDef(), nullptr);
  EXPECT_EQ(potion->AssociatedFactDef()->defID, "41002");
  EXPECT_EQ(potion->AssociatedMissionDef(), nullptr) << "an empty mission id";
  // Three potions, the last of which has no information text and must give an empty string, not an
  // absent-column marker.
  struct Info {
    const char* potion;
    const char* text;
  } infos[] = {{"5106", "95202"}, {"5101", "95201"}, {"5102", ""}};
  for (const Info& c : infos) {
    SCOPED_TRACE(c.potion);
    EXPECT_EQ(PotionChartData::GetDefWithDefID(c.potion)->AdditionalInfoString(), c.text);
  }

  // Held as the base type so that potions and an animal go through the same call.
  struct Blueprint {
    std::shared_ptr<PurchasableDef> item;
    const char* blueprint;
  } blueprints[] = {{PotionChartData::GetDefWithDefID("5102"), "5203"},
                    {PotionChartData::GetDefWithDefID("5301"), "5204"},
                    {PotionChartData::GetDefWithDefID("5101"), ""},
                    {wolf, ""}};
  for (const Blueprint& c : blueprints) {
    SCOPED_TRACE(c.item->defID);
    const auto found = c.item->CraftingBlueprint();
    // Turns a null result into an empty string, so that having no blueprint can be compared in the
    // same table.
    EXPECT_EQ(found ? found->defID : "", c.blueprint);
  }

  EXPECT_FALSE(wolf->CheckTokenEyeSwapPotion()) << "no local player";
  // Answers true for any adopted pet, so the result now depends on this function alone.
  CatalogueNeighbours::Env().anyPetAdoptedWithToken = [] { return true; };
  EXPECT_TRUE(wolf->CheckTokenEyeSwapPotion());
}

TEST_F(PurchasableDefTest, PotionNamesFollowTheirKind) {
  struct Case {
    const char* potion;
    const char* name;
  } cases[] = {
      {"5202", "Grey Jewel"},  // a crystal: its colour's name
      {"5201", ""},            // a crystal of a colour the chart lacks
      {"5203", "Glow"},        // a blueprint of a plain potion: that potion's name
      {"5204", "Twig"},        // of a material
      {"5205", "Odd Blueprint"},  // without a craftable item: its own name
      {"5102", "Glow"},
  };
  // A crystal whose colour is unknown gives an empty name and does not fall back to its own, while
  // a blueprint without a craftable item does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.potion);
    EXPECT_EQ(PotionChartData::GetDefWithDefID(c.potion)->GetLocalizedName(), c.name);
  }
  EXPECT_EQ(PotionChartData::GetDefWithDefID("5101")->GetStoreType(), EStoreType::POTIONS);
}

TEST_F(PurchasableDefTest, MembershipPacksSellWhileTheirCalendarIsOpen) {
  auto pack = PackStatusChartData::GetDefWithDefID("41301");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->GetStoreType(), EStoreType::PACKSTATUS);
  SetNow(DateTime(2024, 6, 15));
  EXPECT_TRUE(pack->IsAvailableToBuy());
  SetNow(DateTime(2024, 7, 1));
  EXPECT_FALSE(pack->IsAvailableToBuy());
  // Goes back to a date when the calendar is open, so that only the platform can refuse the sale
  // below.
  SetNow(DateTime(2024, 6, 15));
  // Changes the def in place, which is why this check comes last.
  pack->specificOS = SpecificOS::iOS;
  EXPECT_FALSE(pack->IsAvailableToBuy()) << "the platform rule comes first";
}

TEST_F(PurchasableDefTest, ExchangeBindingWritesTheEntry) {
  auto entry = ExchangeShopEntryChartData::GetDefWithDefID("92101");
  auto potion = PotionChartData::GetDefWithDefID("5102");
  ASSERT_NE(entry, nullptr);
  // Writes through the shared entry: the shop id and preferred inventory id land on the entry
  // itself, and the potion then takes its cost and currency from it.
  potion->SetExchangeInfo(entry, "92001", 77);
  EXPECT_EQ(entry->LocalShopDefID, "92001");
  EXPECT_EQ(entry->preferedInvIdToConsume, 77);
  EXPECT_EQ(potion->CurrencyType(), CurrencyType::Exchange);
  EXPECT_EQ(potion->GetCost(), 3) << "the entry's cost";
  EXPECT_TRUE(potion->IsExchangableItem());
  // Binding again replaces the shop id on the same entry, but the earlier inventory id of 77
  // stays, so a caller that wants another one must use the long form.
  potion->SetExchangeInfo(entry, "92002");
  EXPECT_EQ(entry->LocalShopDefID, "92002");
  EXPECT_EQ(entry->preferedInvIdToConsume, 77) << "the short form leaves it";
}

}  // namespace
