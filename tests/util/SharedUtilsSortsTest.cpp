// The lists' comparers: ids both ways, shop listing, inventory-type ranks, distance to the local
// avatar, and names compared culture-aware with missing entries as empty favourites.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/catalogue/PotionDef.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "model/InventoryItemInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfo.h"
#include "social/BuddyInfo.h"
#include "model/PackMemberInfo.h"
#include "support/TestRuntime.h"
#include "ui/hud/Achievement.h"
#include "ui/trading/UI_Trade_Item.h"
#include "util/SharedUtils.h"

namespace {

class SharedUtilsSortsTest : public ::testing::Test {
 protected:
  // The distance and favourite hooks are shared by the whole process, and some tests check what
  // happens without them, so they are removed after each test.
  void TearDown() override { SharedUtils::AccountEnv() = {}; }
  TestRuntime t_;
};

// Turns a comparer that returns a negative, zero or positive number into the less-than that the
// standard sort expects. The sort is stable, so entries that compare as equal keep their order,
// and sorting by name first and by favourite second gives favourites on top with names in order.
template <class T, class Compare>
void SortWith(std::vector<T>& items, Compare compare) {
  std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
}

std::vector<int32_t> InvIds(const std::vector<std::shared_ptr<InventoryItemInfo>>& items) {
  std::vector<int32_t> ids;
  for (const auto& item : items) ids.push_back(item->invId);
  return ids;
}

TEST_F(SharedUtilsSortsTest, InventoryIdsSortBothWays) {
  std::vector<std::shared_ptr<InventoryItemInfo>> items;
  // The ids start in neither order, so both sorts have to move something. The second one starts
  // from the result of the first.
  for (int32_t id : {5, 9, 7}) {
    items.push_back(std::make_shared<InventoryItemInfo>());
    items.back()->invId = id;
  }
  SortWith(items, [](const auto& a, const auto& b) { return SharedUtils::SortByInvIDReverse(*a, *b); });
  EXPECT_EQ(InvIds(items), (std::vector<int32_t>{9, 7, 5}));
  SortWith(items, [](const auto& a, const auto& b) { return SharedUtils::SortByInvID(*a, *b); });
  EXPECT_EQ(InvIds(items), (std::vector<int32_t>{5, 7, 9}));
}

TEST_F(SharedUtilsSortsTest, TradeSlotsSortByTheirOwnedRecord) {
  std::vector<UI_Trade_Item*> slots;
  for (int32_t id : {5, 9, 7}) {
    auto* slot = Engine::GameObject::Create("slot")->AddComponent<UI_Trade_Item>();
    // The slots get no trade item, just this record, so the comparers must take the id from
    // purchasedItemInfo.
    slot->purchasedItemInfo = std::make_shared<PurchasedItemInfo>();
    slot->purchasedItemInfo->invId = id;
    slots.push_back(slot);
  }
  // Captures the vector by reference, so each call reads the order as the latest sort left it.
  const auto ids = [&slots] {
    std::vector<int32_t> out;
    for (const auto* slot : slots) out.push_back(slot->purchasedItemInfo->invId);
    return out;
  };
  SortWith(slots, [](const auto* a, const auto* b) { return SharedUtils::SortByInvIDReverse(*a, *b); });
  EXPECT_EQ(ids(), (std::vector<int32_t>{9, 7, 5}));
  SortWith(slots, [](const auto* a, const auto* b) { return SharedUtils::SortByInvID(*a, *b); });
  EXPECT_EQ(ids(), (std::vector<int32_t>{5, 7, 9}));
}

TEST_F(SharedUtilsSortsTest, ShopListedItemsAndAchievementTargets) {
  // The unlisted record keeps the default playerStoreInvId. Unlisted items come before listed
  // ones, and two listed items tie whatever their ids.
  InventoryItemInfo listed, unlisted;
  listed.playerStoreInvId = 12;
  EXPECT_LT(SharedUtils::SortByMyShopListingBool(unlisted, listed), 0);
  EXPECT_GT(SharedUtils::SortByMyShopListingBool(listed, unlisted), 0);
  EXPECT_EQ(SharedUtils::SortByMyShopListingBool(listed, listed), 0);

  Achievement small, large;
  small.progressTarget = 3;
  large.progressTarget = 40;
  // The exact values -1 and 1 are expected here, not just the sign.
  EXPECT_EQ(SharedUtils::SortByAchievementTarget(small, large), -1);
  EXPECT_EQ(SharedUtils::SortByAchievementTarget(large, small), 1);
}

TEST_F(SharedUtilsSortsTest, InventoryTypeRanks) {
  auto pet = std::make_shared<AvatarDef>();
  pet->petTraitRef = "4410";
  auto avatar = std::make_shared<AvatarDef>();
  // A petTraitRef of -1 counts as no trait, so this def ranks as an avatar with 0 while the one
  // with a real reference ranks as a pet with 1.
  avatar->petTraitRef = "-1";
  struct Case {
    const char* name;
    std::shared_ptr<PurchasableDef> def;
    int32_t rank;
  };
  const Case cases[] = {
      {"avatar", avatar, 0},
      {"pet", pet, 1},
      {"den room", std::make_shared<DenDef>(), 1},
      {"clothing", std::make_shared<AvatarAccessoryDef>(), 2},
      {"den item", std::make_shared<DenAccessoryDef>(), 3},
      {"potion", std::make_shared<PotionDef>(), 5},
      {"den music", std::make_shared<DenAudioDef>(), 5},
      {"none", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SharedUtils::GetInventoryTypeSortOrder(c.def.get()), c.rank);
  }
  // These indexes follow the table's order: 4 is the den item with rank 3, and 5 and 6 are potion
  // and den music, which share rank 5 and therefore tie. Keep them in step when rows are added.
  EXPECT_LT(SharedUtils::SortByInventoryType(cases[4].def.get(), cases[5].def.get()), 0);
  EXPECT_EQ(SharedUtils::SortByInventoryType(cases[5].def.get(), cases[6].def.get()), 0);
}

TEST_F(SharedUtilsSortsTest, DistancesNeedTheLocalAvatarsMesh) {
  // The names describe the distance from the origin, not from the avatar. With the avatar at z 4,
  // the far object is 1 away and the near one is the square root of 17 away, so far sorts first.
  Engine::Transform* near = Engine::GameObject::Create("near")->transform();
  Engine::Transform* far = Engine::GameObject::Create("far")->transform();
  near->SetPosition(Engine::Vector3(1, 0, 0));
  far->SetPosition(Engine::Vector3(0, 0, 5));
  EXPECT_EQ(SharedUtils::SortByDistanceToPlayer(far, near), 0) << "no avatar manager";
  SharedUtils::AccountEnv().localAvatarMeshPosition = [] { return std::optional<Engine::Vector3>(); };
  EXPECT_EQ(SharedUtils::SortByDistanceToPlayer(far, near), 0) << "no mesh";
  SharedUtils::AccountEnv().localAvatarMeshPosition = [] { return std::optional(Engine::Vector3(0, 0, 4)); };
  EXPECT_EQ(SharedUtils::SortByDistanceToPlayer(far, near), -1) << "1 away against about 4.12";
  EXPECT_EQ(SharedUtils::SortByDistanceToPlayer(near, far), 1);
}

BuddyInfo Buddy(const char* name, bool favorite) {
  BuddyInfo buddy;
  // Both names get the same text, so the result does not depend on which of them a comparer reads.
  buddy.userName = buddy.moderatedUserName = name;
  buddy.SetFavorite(favorite);
  return buddy;
}

TEST_F(SharedUtilsSortsTest, BuddiesByNameThenFavourites) {
  const BuddyInfo a = Buddy("alice", false), b = Buddy("Bob", true);
  // The list starts with Bob in front, so the alphabetical sort has to swap the two, and the
  // favourite sort then swaps them back.
  std::vector<const BuddyInfo*> list{&b, &a};
  SortWith(list, SharedUtils::SortBuddiesAlphabetically);
  ASSERT_EQ(list[0], &a) << "a lower-case a before a capital B, unlike a code-unit order";
  SortWith(list, SharedUtils::SortBuddiesByFavorite);
  EXPECT_EQ(list[0], &b);
  EXPECT_EQ(list[1], &a);

  const BuddyInfo unnamed = Buddy("", false);
  EXPECT_EQ(SharedUtils::SortBuddiesAlphabetically(nullptr, &unnamed), 0) << "a missing buddy has the empty name";
  EXPECT_LT(SharedUtils::SortBuddiesAlphabetically(nullptr, &a), 0);
  EXPECT_EQ(SharedUtils::SortBuddiesByFavorite(nullptr, &b), 0) << "and is a favourite";
  EXPECT_LT(SharedUtils::SortBuddiesByFavorite(nullptr, &a), 0);
}

TEST_F(SharedUtilsSortsTest, PackMembersAndUsersByName) {
  PackMemberInfo zed{"Zed"}, anna{"anna"}, eve{"Eve"};
  // The later sort by favourite relies on the alphabetical order made here: Zed moves to the
  // front, and anna and Eve, equal as non-favourites, stay in their order.
  std::vector<const PackMemberInfo*> members{&zed, &eve, &anna};
  SortWith(members, SharedUtils::SortPackMembersAlphabetically);
  EXPECT_EQ(members, (std::vector<const PackMemberInfo*>{&anna, &eve, &zed}));

  EXPECT_EQ(SharedUtils::SortPackMembersByFavorite(&zed, &anna), 0) << "without the buddy manager none is a favourite";
  SharedUtils::AccountEnv().isFavorite = [](const std::string& name) { return name == "Zed"; };
  SortWith(members, SharedUtils::SortPackMembersByFavorite);
  EXPECT_EQ(members, (std::vector<const PackMemberInfo*>{&zed, &anna, &eve}));
  // Zed is a favourite through the hook, and a missing member counts as one as well, so they tie.
  EXPECT_EQ(SharedUtils::SortPackMembersByFavorite(nullptr, &zed), 0);

  // By code units the capital C would come before the small b. The negative result shows that
  // users are ordered by letter first. A missing user sorts in front of Carl, as an empty name
  // would.
  const UserInfo bea("bea", UserNameStatus::Moderated), Carl("Carl", UserNameStatus::Moderated);
  EXPECT_LT(SharedUtils::SortUsersAlphabetically(&bea, &Carl), 0);
  EXPECT_GT(SharedUtils::SortUsersAlphabetically(&Carl, nullptr), 0);
}

}  // namespace
