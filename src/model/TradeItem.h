#pragma once
// An entry of a trade offer, a trade showcase or a player-shop list: its trade type, the item
// record it points at and the owner's user name.
//
// Parse reads the def id, peeks the inventory id, then reads a full record with the type's
// reader; for the local player's entries the account's own record of that id is used when it
// holds one. A type outside the table gives none (logged) after the def id: the fields after it
// cannot be read, so ParseList ends a list there.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DenStoreItemEntry;
class PurchasedItemInfo;
class UserInfo;
class XtReader;

enum class TradeItemType : int32_t {
  Unknown = -1,
  AvatarAccessory = 0,
  DenAccessory = 1,
  DenAudio = 2,
  PetAccessory = 3,
  Pet = 4,
  Potion = 5
};

struct TradeItem {
  TradeItem() = default;
  TradeItem(TradeItemType inType, std::shared_ptr<PurchasedItemInfo> inInfo, std::string inOwnerUsername = {})
      : type(inType), info(std::move(inInfo)), ownerUsername(std::move(inOwnerUsername)) {}

  static std::shared_ptr<TradeItem> Parse(XtReader& reader, const std::shared_ptr<UserInfo>& owner);
  static std::shared_ptr<TradeItem> Parse(TradeItemType type, XtReader& reader, const std::shared_ptr<UserInfo>& owner);
  // `count` entries, each led by its type; ends (logged) at the first entry that cannot be read.
  static std::vector<std::shared_ptr<TradeItem>> ParseList(XtReader& reader, int32_t count,
                                                           const std::shared_ptr<UserInfo>& owner);
  // The type by the record's class: none or a plain den item DenAccessory, den music DenAudio,
  // clothing PetAccessory or AvatarAccessory by its def, pets Pet, potions Potion.
  static std::shared_ptr<TradeItem> CreateFromInfo(const std::shared_ptr<PurchasedItemInfo>& info,
                                                   const std::string& ownerUsername);
  // The def id of the record's def ("-1" without one).
  std::string defId() const;

  TradeItemType type = TradeItemType::AvatarAccessory;
  std::shared_ptr<PurchasedItemInfo> info;
  std::string ownerUsername;
  bool modified = false;
  std::shared_ptr<DenStoreItemEntry> myShopInfo;
};
