/*
 * Checks the account's static bookkeeping in UserInfo::Me: balances and prices, room by inventory
 * type, prices paid in owned items, bought inventory increases and credits that build up over
 * time. Tests register defs through Priced, give the player records, set the limits they need and
 * then query Me. Much of this state is static and outlives a test, so SetUp puts in known limits
 * and balances, and TearDown clears what single tests leave behind before the base fixture does
 * its own cleaning.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/catalogue/ExchangeShopDefs.h"
#include "data/catalogue/OfferDefs.h"
#include "data/catalogue/PotionDef.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItemManager.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/GiftInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "data/charts/ExchangeShopChartData.h"
#include "engine/GameObject.h"
#include "support/TestRuntime.h"
#include "ui/stores/UI_Shop.h"
#include "util/SharedUtils.h"
#include "util/core/CoreDateUtils.h"

namespace {

using Me = UserInfo::Me;

class UserInfoMeCurrencyTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    // Has to run first, since the base SetUp installs its own getDef, which is replaced below.
    // Priced fills defs_ without traits_, and the base hook would throw on such ids.
    ModelTest::SetUp();
    // Any kind finds a def by its id: the currency look-up asks for the chart holding the id.
    ItemDefs::Hooks().getDef = [this](InventoryType, std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = defs_.find(std::string(id));
      return it == defs_.end() ? nullptr : it->second;
    };
    me_ = LogInAs("ann");
    // Ten places of each kind, so a test that changes one limit is not held up by another.
    for (int32_t* limit : {&Me::MaxDenItems, &Me::MaxPets, &Me::MaxClothingItems, &Me::MaxPetClothingItems,
                           &Me::MaxDenRooms, &Me::MaxAvatars, &Me::MaxDenAudio, &Me::MaxPotions})
      *limit = 10;
    Me::Gems = Me::Sapphires = Me::Tickets = Me::PhantomCoins = Me::PaintSeeds = Me::EcoCredits = 0;
  }
  void TearDown() override {
    UI_Shop::SetInstance(nullptr);
    DenItemManager::Reset();
    // The eco credit test's clock refers to a local variable that no longer exists at this point,
    // so it must be removed before the time is asked for again.
    CoreDateUtils::SetWorldClock({});
    // Empties the tier table that the inventory increase test fills, since it would otherwise keep
    // that test's defs.
    for (int32_t tier = 0; tier < 3; ++tier) SharedUtils::SetInventoryPurchaseableByTier(InventoryType::Pet, tier, nullptr);
    Me::UnredeemedEcoCredits = 0;
    Me::Clear();
    ModelTest::TearDown();
  }
  // Makes a def of the class the test asks for, because Me picks overloads and inventory rules by
  // what kind of def it gets. A second call with the same id replaces the def in defs_, but a
  // pointer from the first call stays valid.
  template <class T>
  std::shared_ptr<T> Priced(const std::string& id, CurrencyType currency, int32_t cost) {
    auto def = std::make_shared<T>();
    def->defID = id;
    def->_currencyType = currency;
    def->_cost = cost;
    defs_[id] = def;
    return def;
  }
  // A storeId other than 0 marks the item as listed in a store. It is still owned and counted, but
  // cannot be handed over as payment.
  std::shared_ptr<DenAccessoryInfo> OwnDenItem(const std::shared_ptr<BaseDef>& def, int32_t invId, int32_t storeId = 0) {
    auto item = std::make_shared<DenAccessoryInfo>();
    item->def = def;
    item->invId = invId;
    item->playerStoreInvId = storeId;
    me_->AddDenAccessory(item);
    return item;
  }
  // An exchange entry paid with `cost` of the currency def.
  static void PricedInItems(PurchasableDef& def, const std::string& currencyId, int32_t cost) {
    // Each call sets a new entry on the def, and the exchange test uses this to change the price
    // of one prize several times.
    auto entry = std::make_shared<ExchangeShopEntryDef>();
    entry->CurrencyDefID = currencyId;
    entry->PurchaseCost = cost;
    def.SetExchangeInfo(entry, "shop");
  }
  std::shared_ptr<UserInfo> me_;
};

TEST_F(UserInfoMeCurrencyTest, BalancesAndPrices) {
  Me::UpdateCurrency(100, CurrencyType::Gems);
  EXPECT_TRUE(Me::CanAfford(CurrencyType::Gems, 100));
  // Sets the balance and does not add to it: after 100 and then 99 the account holds 99, one short
  // of the price.
  Me::UpdateCurrency(99, CurrencyType::Gems);
  EXPECT_FALSE(Me::CanAfford(CurrencyType::Gems, 100));
  // Exchange has no balance that can be set this way, so even a price of 0 is refused.
  Me::UpdateCurrency(50, CurrencyType::Exchange);
  EXPECT_FALSE(Me::CanAfford(CurrencyType::Exchange, 0));

  Me::UpdateCurrency(40, CurrencyType::PaintSeeds);
  Me::UpdateCurrency(30, CurrencyType::PhantomCoins);
  Me::UpdateCurrency(20, CurrencyType::Tickets);
  struct Case {
    const char* name;
    CurrencyType currency;
    int32_t item;    // balance left for an item
    int32_t bundle;  // balance left for a bundle pack
  };
  // The price is 10 in each row and -1 means it cannot be paid. Gems leave 99 - 10 = 89 and
  // tickets 20 - 10 = 10. Phantom coins leave 30 - 10 = 20 for an item but are refused for a
  // bundle, and paint seeds are refused for both although 40 are held.
  const Case cases[] = {
      {"gems", CurrencyType::Gems, 89, 89},
      {"tickets", CurrencyType::Tickets, 10, 10},
      {"phantom coins", CurrencyType::PhantomCoins, 20, -1},
      {"paint seeds", CurrencyType::PaintSeeds, -1, -1},
      {"exchange", CurrencyType::Exchange, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto item = Priced<PurchasableDef>("1", c.currency, 10);
    const auto bundle = Priced<BundlePackDef>("2", c.currency, 10);
    EXPECT_EQ(Me::GetBalanceIfPurchase(item.get()), c.item);
    EXPECT_EQ(Me::GetBalanceIfPurchase(bundle.get()), c.bundle);
    EXPECT_EQ(Me::CanAfford(item.get()), c.item >= 0);
  }
  // Paint seeds still answer by their balance when asked by currency.
  EXPECT_TRUE(Me::CanAfford(CurrencyType::PaintSeeds, 40));
  // The casts choose between the overloads, which a bare nullptr could not do. A missing def
  // answers -1, like a price that cannot be paid.
  EXPECT_EQ(Me::GetBalanceIfPurchase(static_cast<const IPurchasable*>(nullptr)), -1);
  EXPECT_EQ(Me::GetBalanceIfPurchase(static_cast<const BundlePackDef*>(nullptr)), -1);
}

TEST_F(UserInfoMeCurrencyTest, RoomByInventoryType) {
  Me::MaxDenItems = 100;
  const auto plain = Priced<DenAccessoryDef>("10", CurrencyType::Gems, 0);
  const auto hotSpot = Priced<DenAccessoryDef>("11", CurrencyType::Gems, 0);
  hotSpot->hotSpotItem = true;
  // Fills all 100 places. The hot spot item still fits because it does not use up den item room,
  // while the plain one would be number 101.
  for (int32_t i = 0; i < 100; ++i) OwnDenItem(plain, i + 1);
  EXPECT_TRUE(Me::CanFitInInventory(hotSpot.get()));
  EXPECT_FALSE(Me::CanFitInInventory(plain.get()));
  // Being exactly at the limit is allowed: 100 + 0 fits and 100 + 1 does not.
  EXPECT_TRUE(Me::CanFitInInventory(InventoryType::DenAccessory, 0));
  EXPECT_FALSE(Me::CanFitInInventory(InventoryType::DenAccessory, 1));
  // Currency takes up no inventory places, so the amount makes no difference.
  EXPECT_TRUE(Me::CanFitInInventory(InventoryType::Currency, 1000));
  EXPECT_EQ(Me::GetCurrentInventorySize(InventoryType::DenAccessory), 100);
  EXPECT_EQ(Me::GetCurrentInventorySize(InventoryType::Hotspot), 0);

  // A pet accessory counts against the pet clothing limit.
  Me::MaxClothingItems = 0;
  Me::MaxPetClothingItems = 1;
  const auto collar = Priced<AvatarAccessoryDef>("12", CurrencyType::Gems, 0);
  collar->parentChartName = "PetAccessoryChart";
  const auto hat = Priced<AvatarAccessoryDef>("13", CurrencyType::Gems, 0);
  EXPECT_TRUE(Me::CanFitInInventory(collar.get()));
  EXPECT_FALSE(Me::CanFitInInventory(hat.get()));
  // Both defs cost 0 gems, so the price is no obstacle and the two CanPurchase answers differ by
  // room alone.
  Me::UpdateCurrency(5, CurrencyType::Gems);
  EXPECT_TRUE(Me::CanPurchase(collar.get()));
  EXPECT_FALSE(Me::CanPurchase(hat.get()));
}

TEST_F(UserInfoMeCurrencyTest, GiftsThatFitAndOneThatIsUnhandled) {
  // Currency and badges need no inventory place, so these two gifts fit whatever the limits are.
  auto gems = GiftInfo::Create(InventoryType::Currency);
  EXPECT_TRUE(Me::CanFitInInventory(*gems));
  auto badge = GiftInfo::Create(InventoryType::Badge);
  badge->itemInvType = InventoryType::Badge;
  EXPECT_TRUE(Me::CanFitInInventory(*badge));
  Me::MaxDenItems = 0;
  // A den item gift is held to the ordinary den item limit, which was just set to 0.
  auto den = GiftInfo::Create(InventoryType::DenAccessory);
  den->itemDef = Priced<DenAccessoryDef>("20", CurrencyType::Gems, 0);
  EXPECT_FALSE(Me::CanFitInInventory(*den));

  // The room check has no rule for an EBook gift. It answers no and logs the gift's id and type.
  auto odd = GiftInfo::Create(InventoryType::EBook);
  odd->invId = 77;
  odd->itemInvType = InventoryType::EBook;
  EXPECT_FALSE(Me::CanFitInInventory(*odd));
  EXPECT_TRUE(log_.Contains("UserInfo CanFitInInventory: gift is unhandled! GiftInvId:[77] GiftType:[EBook]"))
      << log_.Dump();
}

TEST_F(UserInfoMeCurrencyTest, TradeCountsWhatIsGotLessWhatIsGiven) {
  // Two hats are added below, so the clothing inventory is full before the trades are tried.
  Me::MaxClothingItems = 2;
  const auto hat = Priced<AvatarAccessoryDef>("30", CurrencyType::Gems, 0);
  const auto collar = Priced<AvatarAccessoryDef>("31", CurrencyType::Gems, 0);
  collar->parentChartName = "PetAccessoryChart";
  for (int32_t i = 0; i < 2; ++i) {
    auto worn = std::make_shared<ClothingInfo>();
    worn->def = hat;
    worn->invId = 100 + i;
    me_->AddAvatarAccessory(worn);
  }
  const auto record = [](const std::shared_ptr<BaseDef>& def) {
    auto item = std::make_shared<ClothingInfo>();
    item->def = def;
    return std::shared_ptr<InventoryItemInfo>(item);
  };
  // The first list is what the player gets and the second what is given. Two got less two given is
  // 0, which fits a full inventory, and here the collars offset the hats. One hat for nothing
  // would need a third place.
  EXPECT_TRUE(Me::CanFitInInventory({record(hat), record(hat)}, {record(collar), record(collar)}));
  EXPECT_FALSE(Me::CanFitInInventory({record(hat)}, {}));
}

TEST_F(UserInfoMeCurrencyTest, ExchangePricePaidInDenItems) {
  const auto token = Priced<DenAccessoryDef>("40", CurrencyType::Gems, 0);
  const auto other = Priced<DenAccessoryDef>("41", CurrencyType::Gems, 0);
  auto prize = Priced<PurchasableDef>("42", CurrencyType::Gems, 0);
  PricedInItems(*prize, "40", 3);
  const auto a = OwnDenItem(token, 1);
  OwnDenItem(other, 2);
  // Token 3 is listed in store 900, so the pay lists below must leave it out.
  const auto listed = OwnDenItem(token, 3, 900);
  const auto b = OwnDenItem(token, 4);
  const auto preferred = OwnDenItem(token, 5);

  // The second argument names the item to hand over first. Item 5 leads and the others follow in
  // owned order until the price of 3 is met, while -1 states no preference.
  EXPECT_EQ(Me::GetFirstInvInfosToExchange(prize.get(), 5),
            (std::vector<std::shared_ptr<InventoryItemInfo>>{preferred, a, b}));
  EXPECT_EQ(Me::GetFirstInvInfosToExchange(prize.get(), -1),
            (std::vector<std::shared_ptr<InventoryItemInfo>>{a, b, preferred}));
  // Item 3 is the listed one. A preferred item that cannot be used gives an empty list, not a
  // choice of other items.
  EXPECT_TRUE(Me::GetFirstInvInfosToExchange(prize.get(), 3).empty());
  // Store listings count for whether the price can be paid, not for paying it.
  EXPECT_TRUE(Me::CanExchange(prize.get()));
  me_->RemoveFirstItem(InventoryType::DenAccessory, 5);
  EXPECT_TRUE(Me::CanExchange(prize.get()));
  // Two free tokens and a listed one remain. CanExchange counts all three, but the pay list holds
  // two, so it can come back shorter than the price.
  EXPECT_EQ(Me::GetFirstInvInfosToExchange(prize.get(), -1), (std::vector<std::shared_ptr<InventoryItemInfo>>{a, b}));

  // In an open exchange shop the price decides; elsewhere the balance of the exchange currency.
  // An exchange shop is open: a shop window whose store id names an exchange shop.
  TestRuntime runtime;
  // The window stores just an id, so the chart must be the current instance and hold def "900"
  // before the shop can be recognised as an exchange shop.
  auto* exchangeShops = Engine::GameObject::Create("exchange shops")->AddComponent<ExchangeShopChartData>();
  exchangeShops->SetInstance();
  auto exchangeShop = std::make_shared<ExchangeShopDef>();
  exchangeShop->defID = "900";
  exchangeShops->CacheDef(exchangeShop);
  auto* shop = Engine::GameObject::Create("shop")->AddComponent<UI_Shop>();
  shop->storeDefID = "900";
  UI_Shop::SetInstance(shop);
  // Three tokens are held, counting the listed one. That covers a price of 3 but not the 4 set
  // next.
  EXPECT_TRUE(Me::CanAfford(prize.get()));
  PricedInItems(*prize, "40", 4);
  EXPECT_FALSE(Me::CanAfford(prize.get()));
  // A currency def no owned list pays, or none at all, never pays.
  PricedInItems(*prize, "42", 0);
  // The price is 0, so this refusal comes from the currency def and not from a lack of items.
  EXPECT_FALSE(Me::CanExchange(prize.get()));
  PricedInItems(*prize, "4242", 0);
  EXPECT_FALSE(Me::CanExchange(prize.get()));
  EXPECT_TRUE(Me::GetFirstInvInfosToExchange(prize.get(), -1).empty());
}

TEST_F(UserInfoMeCurrencyTest, InventoryIncreasesBought) {
  Me::MaxPets = 20;
  globals_["29300"] = 25;
  std::shared_ptr<PurchasableDef> tiers[3];
  for (int32_t tier = 0; tier < 3; ++tier) {
    tiers[tier] = Priced<PurchasableDef>("5" + std::to_string(tier), CurrencyType::Gems, 0);
    tiers[tier]->userVarRef = "70000";
    // Each tier owns one bit of the same user variable, and a set bit means the tier has been
    // bought.
    tiers[tier]->userVarBit = tier;
    SharedUtils::SetInventoryPurchaseableByTier(InventoryType::Pet, tier, tiers[tier]);
  }
  // Bits 0 and 2 are set, so the first and third tiers are bought and the second is not. Two
  // increases of 25 make 50, and with the base of 20 the limit becomes 70.
  me_->SetUserVarLocal("70000", 0b101);
  EXPECT_EQ(Me::GetMaxInventorySize(InventoryType::Pet), 70);
  EXPECT_EQ(Me::GetPurchasedInventoryCount(InventoryType::Pet), 50);
  // Hotspot has no limit of its own, so its maximum comes back as 0.
  EXPECT_EQ(Me::GetMaxInventorySize(InventoryType::Hotspot), 0);
}

TEST_F(UserInfoMeCurrencyTest, EcoCreditsGrowWithPowerUpToTheCap) {
  TestRuntime runtime;  // the placed items are scene objects
  auto generator = Priced<DenAccessoryDef>("60", CurrencyType::Gems, 0);
  generator->behaviorType = DenAccessoryDef::BehaviorType::Eco_Generator;
  // The first global is the number of credits per hour and unit of power, the second the most that
  // can wait unredeemed.
  globalFloats_["62310"] = 2.0f;
  globals_["62312"] = 50;
  DateTime now{2027, 1, 1, 10, 0, 0, 0, DateTimeKind::Utc};
  CoreDateUtils::SetWorldClock([&] { return now; });
  const DateTime start{2027, 1, 1, 8, 0, 0, 0, DateTimeKind::Utc};
  Me::LastEcoCreditUpdate = start;

  // No generator: no power, nothing changes.
  Me::UpdateRedeemableEcoCredits();
  EXPECT_EQ(Me::UnredeemedEcoCredits, 0);
  // Without power the update time stays put as well, so the two hours since start are still there
  // to be credited once the generator is placed.
  EXPECT_EQ(Me::LastEcoCreditUpdate, start);

  // A generator of power 3 and a consumer of power 1, on and then off.
  generator->headerNameToDataDict["Logic"] = R"({"power":3})";
  generator->LoadEntry();
  // Set again after LoadEntry, so the test does not depend on what loading does to the behaviour
  // type.
  generator->behaviorType = DenAccessoryDef::BehaviorType::Eco_Generator;
  auto consumer = Priced<DenAccessoryDef>("61", CurrencyType::Gems, 0);
  consumer->headerNameToDataDict["Logic"] = R"({"power":1})";
  consumer->LoadEntry();
  consumer->behaviorType = DenAccessoryDef::BehaviorType::Eco_Consumer;
  auto lamp = std::make_shared<EcoConsumerItemInfo>();
  lamp->IsOn = true;
  // The consumer is placed with the lamp record, so switching lamp->IsOn later changes the net
  // power without placing the items again.
  DenItemManager::denItems().push_back(Engine::Ref<DenItem>(DenItem::Create(generator, nullptr, {})));
  DenItemManager::denItems().push_back(Engine::Ref<DenItem>(DenItem::Create(consumer, lamp, {})));
  // Two hours at 2 credits per hour per unit of power 2.
  Me::UpdateRedeemableEcoCredits();
  EXPECT_DOUBLE_EQ(Me::UnredeemedEcoCredits, 8.0);
  // The net power was 3 - 1 = 2. Moving the update time up to now keeps these two hours from being
  // credited twice.
  EXPECT_EQ(Me::LastEcoCreditUpdate, now);
  now = now.AddMinutes(45);
  // The lamp goes off after the clock has moved, yet all 45 minutes count at power 3. Power is
  // taken as it stands at the query and is not tracked over the interval.
  lamp->IsOn = false;
  EXPECT_EQ(Me::RedeemableEcoCredits(), 12);  // 8 + 0.75 h x 2 x 3 = 12.5
  now = now.AddHours(100);
  // 100 hours x 2 x 3 would add 600, so the cap of 50 takes hold. It applies to the stored amount
  // as well as to the returned one.
  EXPECT_EQ(Me::RedeemableEcoCredits(), 50);
  EXPECT_DOUBLE_EQ(Me::UnredeemedEcoCredits, 50.0);
}

}  // namespace
