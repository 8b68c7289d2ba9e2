// Sort orders of lists: three-way comparers over ids, flags, distances and names.
#include <string>

#include "model/InventoryItemInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/UserInfo.h"
#include "social/BuddyInfo.h"
#include "model/PackMemberInfo.h"
#include "ui/hud/Achievement.h"
#include "ui/trading/UI_Trade_Item.h"
#include "util/CultureText.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"

namespace {

// Compares instead of subtracting, so ids far apart cannot overflow. For flags, false comes before
// true.
template <class T>
int ThreeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// An empty slot counts as id 0, which puts it ahead of positive ids in the normal order and behind
// them in the reverse one.
int32_t SlotInvId(const UI_Trade_Item& slot) { return slot.purchasedItemInfo ? slot.purchasedItemInfo->invId : 0; }

// Both names are lower-cased first, so case does not decide the order.
int CompareNames(const std::string& a, const std::string& b) {
  return CultureText::Compare(TextUtf16::ToLowerInvariant(a), TextUtf16::ToLowerInvariant(b));
}

}  // namespace

int SharedUtils::SortByAchievementTarget(const Achievement& a, const Achievement& b) {
  return ThreeWay(a.progressTarget, b.progressTarget);
}

int SharedUtils::SortByInvID(const InventoryItemInfo& a, const InventoryItemInfo& b) { return ThreeWay(a.invId, b.invId); }

int SharedUtils::SortByInvID(const UI_Trade_Item& a, const UI_Trade_Item& b) { return ThreeWay(SlotInvId(a), SlotInvId(b)); }

// Descending order comes from swapping the arguments: for ids 3 and 7 this compares 7 with 3 and
// returns 1, so 7 goes first.
int SharedUtils::SortByInvIDReverse(const InventoryItemInfo& a, const InventoryItemInfo& b) {
  return ThreeWay(b.invId, a.invId);
}

int SharedUtils::SortByInvIDReverse(const UI_Trade_Item& a, const UI_Trade_Item& b) {
  return ThreeWay(SlotInvId(b), SlotInvId(a));
}

// Unlisted items come first, since false sorts before true.
int SharedUtils::SortByMyShopListingBool(const InventoryItemInfo& a, const InventoryItemInfo& b) {
  return ThreeWay(a.IsInAnyPlayerStore(), b.IsInAnyPlayerStore());
}

// The player's position is fetched again for each comparison. If it or either transform is
// missing, the pair counts as equal.
int SharedUtils::SortByDistanceToPlayer(const Engine::Transform* a, const Engine::Transform* b) {
  const auto& lookup = AccountEnv().localAvatarMeshPosition;
  const std::optional<Engine::Vector3> player = lookup ? lookup() : std::nullopt;
  if (!player || !a || !b) return 0;
  return ThreeWay(Engine::Vector3::Distance(*player, a->position()), Engine::Vector3::Distance(*player, b->position()));
}

int SharedUtils::SortByInventoryType(const PurchasableDef* a, const PurchasableDef* b) {
  return ThreeWay(GetInventoryTypeSortOrder(a), GetInventoryTypeSortOrder(b));
}

// A null buddy is compared as an empty name, which avoids dereferencing it.
int SharedUtils::SortBuddiesAlphabetically(const BuddyInfo* a, const BuddyInfo* b) {
  return CompareNames(a ? a->moderatedUserName : std::string(), b ? b->moderatedUserName : std::string());
}

// Favourites get rank 0 and others rank 1, so favourites lead. A null buddy also gets 0.
int SharedUtils::SortBuddiesByFavorite(const BuddyInfo* a, const BuddyInfo* b) {
  const auto rank = [](const BuddyInfo* buddy) { return buddy && !buddy->isFavorite() ? 1 : 0; };
  return ThreeWay(rank(a), rank(b));
}

int SharedUtils::SortPackMembersAlphabetically(const PackMemberInfo* a, const PackMemberInfo* b) {
  return CompareNames(a ? a->userName : std::string(), b ? b->userName : std::string());
}

// Membership data holds no favourite flag here, so the name is put to an environment hook. Without
// that hook every non-null member has rank 1 and they all compare equal.
int SharedUtils::SortPackMembersByFavorite(const PackMemberInfo* a, const PackMemberInfo* b) {
  const auto& isFavorite = AccountEnv().isFavorite;
  const auto rank = [&isFavorite](const PackMemberInfo* member) {
    return member && !(isFavorite && isFavorite(member->userName)) ? 1 : 0;
  };
  return ThreeWay(rank(a), rank(b));
}

int SharedUtils::SortUsersAlphabetically(const UserInfo* a, const UserInfo* b) {
  return CompareNames(a ? a->GetUserName(true) : std::string(), b ? b->GetUserName(true) : std::string());
}
