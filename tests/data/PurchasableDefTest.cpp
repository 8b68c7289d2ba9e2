// Store rules of catalogue defs on the sample animal chart: dates, platform, numbered items,
// sales, prices with the owned count, recycle values, logic, editions and gift switches.
#include "data/defs/PurchasableDef.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CatalogueSession.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/PetChartData.h"
#include "util/misc/JavaRandom.h"

namespace {

class PurchasableDefTest : public charttest::CatalogueSession {
 protected:
  static std::shared_ptr<AvatarDef> Animal(const char* id) {
    auto def = AvatarChartData::GetDefWithDefID(id);
    EXPECT_NE(def, nullptr) << id;
    return def;
  }
};

TEST_F(PurchasableDefTest, RemovalDateIncludesTheNamedDay) {
  auto def = Animal("103");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->DateRemove(), 638449344000000000);
  SetNow(DateTime(2024, 3, 1, 23, 59, 59));
  EXPECT_TRUE(def->IsAvailableToBuy());
  EXPECT_EQ(def->DaysUntilLeavesStore(), 0);
  EXPECT_TRUE(def->IsLeavingSoon());
  SetNow(DateTime(2024, 2, 20, 12, 0, 0));
  EXPECT_EQ(def->DaysUntilLeavesStore(), 10) << "counts to the following midnight";
  EXPECT_FALSE(def->IsLeavingSoon());
  EXPECT_FALSE(def->WasReleased()) << "an item with a remove date never counts as released";
  SetNow(DateTime(2024, 3, 2, 0, 0, 0));
  EXPECT_FALSE(def->IsAvailableToBuy());
  EXPECT_FALSE(def->IsToday());
}

TEST_F(PurchasableDefTest, PlatformNumberedAndSaleRules) {
  SetNow(DateTime(2024, 6, 15));
  EXPECT_EQ(Animal("105")->specificOS, SpecificOS::None) << "-1 is stored as None";
  EXPECT_TRUE(Animal("105")->IsAvailableToBuy());
  EXPECT_EQ(Animal("104")->specificOS, SpecificOS::iOS);
  EXPECT_FALSE(Animal("104")->IsAvailableToBuy());
  EXPECT_FALSE(Animal("104")->WasReleased());

  auto numbered = Animal("106");
  EXPECT_TRUE(numbered->isAlpha()) << "an unlimited edition counts as numbered";
  EXPECT_FALSE(numbered->IsAvailableToBuy());
  EXPECT_FALSE(numbered->IsReRollEligible());
  EXPECT_EQ(numbered->GetMaxMintString(12), "12+");

  auto sale = Animal("107");
  EXPECT_TRUE(sale->IsOnSale());
  EXPECT_EQ(sale->GetStoreStatus(), PurchasableDefStatus::OnSale) << "whatever its StoreStatus (20)";
  EXPECT_EQ(sale->GetCost(), 400);
  EXPECT_EQ(Animal("101")->GetStoreStatus(), PurchasableDefStatus::Normal);
}

TEST_F(PurchasableDefTest, MemberAndLevelRequirementsAndEarlyAccess) {
  auto def = Animal("118");
  SetNow(DateTime(2024, 6, 12));
  EXPECT_TRUE(def->IsAvailableToBuy()) << "no local player: only the dates count";
  SetPlayer(false, 20);
  EXPECT_FALSE(def->IsAvailableToBuy()) << "members only";
  SetPlayer(true, 9);
  EXPECT_FALSE(def->IsAvailableToBuy()) << "level below 10";
  SetPlayer(true, 10);
  EXPECT_TRUE(def->IsAvailableToBuy());

  SetNow(DateTime(2024, 6, 8));
  EXPECT_TRUE(def->IsEarlyAccessEligible()) << "on a shelf of the early-access pet store";
  EXPECT_FALSE(Animal("101")->IsEarlyAccessEligible());
  EXPECT_EQ(def->DateAdd(), DateTime(2024, 6, 7).Ticks()) << "three days earlier for members";
  EXPECT_TRUE(def->IsAvailableToBuy());
  EXPECT_FALSE(def->IsToday()) << "the raw add date, without early access";
  SetPlayer(false, 20);
  EXPECT_EQ(def->DateAdd(), DateTime(2024, 6, 10).Ticks());
}

TEST_F(PurchasableDefTest, GemAnimalsCostMoreForEachOwnedCopy) {
  auto gems = Animal("101");
  auto sapphires = Animal("102");
  EXPECT_EQ(gems->GetCost(), 1000) << "none owned before log-in";
  int owned = 2;
  CatalogueNeighbours::Env().numAvatarsWithDefID = [&owned](const std::string&) { return owned; };
  EXPECT_EQ(gems->GetCost(), 3000);
  EXPECT_EQ(sapphires->GetCost(), 1000);
  owned = 2147483;  // 1000 x 2147484 wraps as 32-bit two's complement
  EXPECT_EQ(gems->GetCost(), -2147483296);

  SetNow(DateTime(2024, 5, 1, 11, 59, 59));
  EXPECT_EQ(sapphires->GetCost(), 1000) << "the quick sale starts at noon";
  SetNow(DateTime(2024, 5, 1, 12, 0, 0));
  EXPECT_EQ(sapphires->GetCost(), 77);
  EXPECT_EQ(sapphires->CurrencyType(), CurrencyType::Tickets);
  EXPECT_TRUE(sapphires->IsPremium()) << "the item's own currency, not the quick sale's";
}

TEST_F(PurchasableDefTest, RecycleAndHeartStampValues) {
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
    EXPECT_EQ(def->_recycleValue, c.recycle) << "derived once and kept";
  }
}

TEST_F(PurchasableDefTest, LogicTextAndItsKeys) {
  EXPECT_TRUE(Animal("108")->isDino()) << "Json read when Logic is empty";
  EXPECT_TRUE(Animal("108")->HasLogic());
  EXPECT_FALSE(Animal("109")->HasLogic()) << "a JSON array is no logic";
  EXPECT_FALSE(Animal("109")->isDino());

  auto gift = Animal("114");
  EXPECT_TRUE(gift->CanCustomizeGiftColors());
  EXPECT_FALSE(gift->CanCustomizeGiftPetEyes());
  EXPECT_TRUE(gift->CanCustomizeGiftPetEyEColor());
  EXPECT_TRUE(gift->IsCustomizableWhenGifted());
  EXPECT_EQ(gift->defaultItemUpgrades, (std::set<std::string>{"5", "70"}));
  EXPECT_TRUE(gift->GetLogicBool("noPatterns"));
  EXPECT_FALSE(gift->GetLogicBool("colors"));

  auto eagle = Animal("117");
  EXPECT_EQ(eagle->GetLogicString("maxWishCoins"), "12");
  EXPECT_EQ(eagle->GetLogicInt("maxWishCoins", -5), -5) << "a string is not an integer";
  EXPECT_FLOAT_EQ(eagle->GetLogicFloat("maxWishCoins", 0), 12.0f);
  EXPECT_EQ(eagle->GetLogicString("absent"), std::nullopt);
  EXPECT_EQ(Animal("106")->GetLogicInt("maxMint", 0), -1);
}

TEST_F(PurchasableDefTest, MalformedLogicEndsTheLoadAtThatColumn) {
  auto def = Animal("112");
  ASSERT_NE(def, nullptr) << "the partial def is kept";
  EXPECT_EQ(def->GetCost(), 321);
  EXPECT_FALSE(def->HasLogic());
  EXPECT_EQ(def->iconDefID, "Missing") << "columns after the logic stay unread";
  EXPECT_EQ(Logged("Above exception occured when parsing line 112,Avatar_BadLogic"), 1u);
}

TEST_F(PurchasableDefTest, NumberedEditionChoices) {
  auto def = Animal("111");
  EXPECT_EQ(def->GetMaxMint(), 100);
  EXPECT_EQ(def->GetMaxMintString(12), "100");
  EXPECT_EQ(def->GetColorChoiceIndexForSerial(50, 0), 2);
  EXPECT_EQ(def->GetColorChoiceIndexForSerial(500, 0), 500);
  // First nextInt() of new java.util.Random(seed), as the JDK prints it
  // (tests/vectors/CatalogueRandomVectors.java).
  EXPECT_EQ(def->GetEyeChoiceIndexForSerial(7, 42), -1170105035);
  EXPECT_EQ(def->GetEyeChoiceIndexForSerial(7, -7), 1155869324);
  EXPECT_EQ(def->GetEyeChoiceIndexForSerial(7, 123456789), -1442945365);

  std::vector<MintInfoChoice> choices = {{10, true, 4, MintItemSelectionType::SEQUENTIAL}};
  EXPECT_EQ(PurchasableDef::GetMintChoiceIndexForSerial(choices, 5, 1), -1) << "random override";
  EXPECT_EQ(PurchasableDef::GetMintChoiceIndexForSerial(choices, 11, 1), -1) << "no choice covers 11";
  EXPECT_EQ(PurchasableDef::FindChoiceFromSerial(choices, 11), nullptr);

  auto zero = Animal("110");
  EXPECT_FALSE(zero->isAlpha()) << "maxMint 0";
  auto plain = Animal("101");
  EXPECT_EQ(plain->GetMaxMint(), -1) << "no edition data";
  EXPECT_EQ(plain->GetMaxMintString(12), "-1");
  EXPECT_EQ(plain->GetColorChoiceIndexForSerial(1, 1), -1);
}

TEST_F(PurchasableDefTest, NameIconKindsAndUserVariable) {
  auto wolf = Animal("101");
  EXPECT_EQ(wolf->GetLocalizedName(), "Wolf");
  EXPECT_EQ(wolf->GetIconDefID(), "7001");
  EXPECT_EQ(wolf->ItemType(), InventoryType::Avatar);
  EXPECT_EQ(wolf->GetStoreType(), EStoreType::AVATAR);
  EXPECT_EQ(wolf->sharedPurchasableDef(), wolf.get());
  auto pet = PetChartData::GetDefWithDefID("201");
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->ItemType(), InventoryType::Pet);
  EXPECT_EQ(pet->GetStoreType(), EStoreType::PET);
  EXPECT_EQ(PurchasableDef().GetStoreType(), EStoreType::MIXED);
  EXPECT_EQ(PurchasableDef().ItemType(), InventoryType::Unknown);
  EXPECT_EQ(Logged("cannot find inventory type"), 1u);

  EXPECT_TRUE(wolf->HasUserVar());
  EXPECT_FALSE(Animal("102")->HasUserVar()) << "\"-1\"";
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
  EXPECT_TRUE(fresh.IsAvailableToBuy()) << "no dates, no player";
  EXPECT_EQ(fresh.DaysUntilLeavesStore(), -999);
}

}  // namespace
