// The store service on the sample charts: look-ups by store type, what a store offers on a day
// (shelf calendars, the skipped first entry, platform-only items, unknown ids), the skin, the
// status badge by date, the cart's line numbers and the purchase refusals.
#include "economy/StoreManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CatalogueSession.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/PetAccessoryChartData.h"
#include "data/defs/PurchasableEnums.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "ui/pets/UI_Window_PetShop.h"

namespace {

using StoreIds = std::vector<std::string>;

// Fixture over the sample charts. The store, the user and the pet shop window keep their state in
// statics, so SetUp gives each test an empty cart with numbering from 0, and TearDown takes the
// user and gems away again before the base session ends.
class StoreManagerTest : public charttest::CatalogueSession {
 protected:
  void SetUp() override {
    CatalogueSession::SetUp();
    StoreManager::ClearShoppingCart();
    // Clearing the cart does not restart its numbering, so the counter needs its own reset or line
    // numbers would depend on the tests run before.
    StoreManager::shoppingCartIndex = 0;
    UI_Window_PetShop::open = false;
    UI_Window_PetShop::loadingCalls.clear();
  }
  void TearDown() override {
    UserInfo::Me::Gems = 0;
    UserInfo::Me::SetAdvancedShoppingOff(false);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    // The base goes last, the reverse of SetUp, so the user is gone before the session is taken
    // down.
    CatalogueSession::TearDown();
  }
};

TEST_F(StoreManagerTest, TheStoreTypesOwnChartDecidesBetweenDefsOfOneId) {
  // Two charts hold a def with id 701. Both are fetched first so that the checks below can tell by
  // pointer which one the store returned.
  const auto petAccessory = PetAccessoryChartData::GetDefWithDefID("701", false);
  const auto avatarAccessory = AvatarAccessoryChartData::GetDefWithDefID("701", false);
  ASSERT_NE(petAccessory, nullptr);
  ASSERT_NE(avatarAccessory, nullptr);
  EXPECT_EQ(StoreManager::GetPurchasableDef("701", EStoreType::PETACCESSORY), petAccessory);
  // With no chart tied to the store type, as for NONE and MIXED, the avatar accessory wins.
  EXPECT_EQ(StoreManager::GetPurchasableDef("701", EStoreType::NONE), avatarAccessory);
  EXPECT_EQ(StoreManager::GetPurchasableDef("701", EStoreType::MIXED), avatarAccessory);
  EXPECT_EQ(StoreManager::GetPurchasableDef("99999", EStoreType::NONE), nullptr);
  EXPECT_EQ(StoreManager::GetPurchasableDef("-1", EStoreType::AVATAR), nullptr);
  EXPECT_EQ(Logged("Unable to find"), 0u) << "no search logs a miss";
}

TEST_F(StoreManagerTest, AStoreOffersItsShelvesOfTheDay) {
  SetNow(DateTime(2024, 6, 15));
  struct Case {
    const char* name;
    bool forceShow;
    StoreIds want;
  } cases[] = {
      // 100 leads each shelf and is never offered; 104 is for iOS only; 103 left the store on
      // 1 March; 99999 names nothing; the second shelf's calendar is missing.
      {"today", false, {"101", "118"}},
      {"forced", true, {"101", "103", "118", "99999", "102"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forcing passes over the sale dates, the missing calendar and unknown ids, which adds 103,
    // 102 and 99999. The leading 100 and the iOS item 104 stay out even then.
    const auto ids = StoreManager::GetAccessories("81302", EStoreType::AVATAR, c.forceShow);
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(*ids, c.want);
  }
  // By 1 July item 118 is past its last day, 20 June, which leaves 101.
  SetNow(DateTime(2024, 7, 1));
  EXPECT_EQ(*StoreManager::GetAccessories("81302", EStoreType::AVATAR, false), StoreIds{"101"});

  // An unknown store gives no value at all, which callers can tell from a store that has nothing
  // on offer.
  EXPECT_FALSE(StoreManager::GetAccessories("1", EStoreType::AVATAR, false).has_value());
  EXPECT_EQ(Logged("************** Unable to find store in StoreChart with ID: 1 **************"), 1u);
  EXPECT_EQ(StoreManager::GetStoreType("81302"), EStoreType::AVATAR);
  EXPECT_EQ(StoreManager::GetStoreType("1"), EStoreType::NONE);
  EXPECT_EQ(StoreManager::GetStoreImage("81302"), "83751");
  EXPECT_EQ(StoreManager::GetStoreSkin("81302", EStoreType::AVATAR), StoreManager::EStoreSkin::GEM);
  // The skin falls back to GEM for an unknown store, so this result does not prove that the store
  // exists.
  EXPECT_EQ(StoreManager::GetStoreSkin("1", EStoreType::AVATAR), StoreManager::EStoreSkin::GEM);
}

TEST_F(StoreManagerTest, TheBadgeFollowsTheDates) {
  // Avatar 118: added 10 June 2024, on sale up to the end of 20 June 2024; 101 has no dates and
  // status Normal.
  const auto leaving = AvatarChartData::GetDefWithDefID("118", false);
  const auto plain = AvatarChartData::GetDefWithDefID("101", false);
  ASSERT_TRUE(leaving && plain);
  struct Case {
    DateTime now;
    const PurchasableDef* def;
    const char* textId;
    int32_t days;
  } cases[] = {
      {DateTime(2024, 6, 13), leaving.get(), "17599", 0},  // new beats the countdown
      {DateTime(2024, 6, 20), leaving.get(), "33976", 1},
      {DateTime(2024, 6, 19), leaving.get(), "25835", 2},
      {DateTime(2024, 6, 20, 12, 0, 0), leaving.get(), "25836", 0},
      {DateTime(2024, 6, 13), plain.get(), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.def->defID) + " " + c.textId);
    SetNow(c.now);
    const StoreManager::StoreStatus status = StoreManager::GetStoreDaysRemaining(*c.def);
    EXPECT_EQ(status.textDefId, c.textId);
    EXPECT_EQ(status.days, c.days);
  }
}

TEST_F(StoreManagerTest, CartLinesAreNumberedOnceAndNeverReused) {
  const auto def = AvatarChartData::GetDefWithDefID("101", false);
  int completed = 0;
  // The first line gets number 0 and is removed, so the next two get 1 and 2. The callback must
  // have run exactly once by the end of the test.
  StoreManager::AddToShoppingCart(def, "81302", -1, 2, [&completed] { ++completed; });
  StoreManager::RemoveItemFromShoppingCart(0);
  StoreManager::AddToShoppingCart(def, "81302", -1, 3);
  StoreManager::AddToShoppingCart(def, "81302", -1, 1);
  ASSERT_EQ(StoreManager::shoppingCart.size(), 2u);
  EXPECT_EQ(StoreManager::shoppingCart[0].index, 1);
  EXPECT_EQ(StoreManager::GetItemCountFromShoppingCartIndex(1), 3);
  // The removed line's number is not handed on, and asking for it gives -1 and not a count of 0.
  EXPECT_EQ(StoreManager::GetItemCountFromShoppingCartIndex(0), -1);
  // The argument is the line number, not the position: number 2 is the second entry,
  // shoppingCart[1].
  StoreManager::ChangeAmountBasedOnIndex(2, 5);
  EXPECT_EQ(StoreManager::shoppingCart[1].itemCount, 5);
  StoreManager::ClearShoppingCart();
  StoreManager::AddToShoppingCart(def, "81302", -1, 1);
  // Numbers 0 to 2 are used up, and emptying the cart does not free them.
  EXPECT_EQ(StoreManager::shoppingCart[0].index, 3);
  EXPECT_EQ(completed, 1);
}

TEST_F(StoreManagerTest, APurchaseTheBalanceDoesNotCoverIsRefusedAndStillCompletes) {
  UserInfo::Me::SetUser(UserInfo::Create("kid", UserNameStatus::Moderated, 1));
  const auto def = AvatarChartData::GetDefWithDefID("118", false);  // 100 gems
  // The window is marked open so that a refusal has a loading state to switch off.
  UI_Window_PetShop::open = true;
  int completed = 0;
  UserInfo::Me::Gems = 900;
  // Without advanced shopping (a non-member) one price decides, however many pets.
  ASSERT_TRUE(UserInfo::Me::AdvancedShoppingOff());
  // Ten pets at 100 gems would come to 1000, more than the 900 held, while one price is covered.
  // The empty loadingCalls shows that the balance check let this through.
  StoreManager::PurchaseItem(def, "81302", -1, [&completed] { ++completed; }, EStoreType::PET, nullptr, "", "", 10);
  EXPECT_TRUE(UI_Window_PetShop::loadingCalls.empty());
  EXPECT_EQ(completed, 1);
  // 50 gems do not cover even one price of 100, so this call is refused. The single false is the
  // loading state being switched off, and the callback still runs, so a caller waiting on it is
  // not left hanging.
  UserInfo::Me::Gems = 50;
  StoreManager::PurchaseItem(def, "81302", -1, [&completed] { ++completed; });
  EXPECT_EQ(UI_Window_PetShop::loadingCalls, std::vector<bool>{false});
  EXPECT_EQ(completed, 2);
}

}  // namespace
