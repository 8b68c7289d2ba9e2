/*
 * Reads trade entries from a server message into TradeItem objects and wraps records the game
 * already holds in the same form. The reader position is shared state: an entry has to take
 * exactly its own fields, or the next one starts in the wrong place. Parse therefore reads the
 * full record first and only then decides whether the entry points at it or at the local player's
 * own copy.
 */
#include "model/TradeItem.h"

#include "core/logging/Dbg.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

// The local player's record of the id in the list of the type.
std::shared_ptr<PurchasedItemInfo> OwnRecord(const UserInfo& me, TradeItemType type, int32_t invId) {
  // The pet lookup is passed true, so a pet the account does not hold is logged as an error before
  // null comes back.
  switch (type) {
    case TradeItemType::AvatarAccessory: return me.GetAvatarAccessoryByInvId(invId);
    case TradeItemType::DenAccessory: return me.GetDenAccessoryByInvId(invId);
    case TradeItemType::DenAudio: return me.GetDenAudioByInvId(invId);
    case TradeItemType::PetAccessory: return me.GetPetClothingByInvId(invId);
    case TradeItemType::Pet: return me.GetPetWithInvId(invId, true);
    case TradeItemType::Potion: return me.GetPotionByInvId(invId);
    default: return nullptr;
  }
}

std::shared_ptr<PurchasedItemInfo> ReadTradeRecord(TradeItemType type, const std::string& defId, XtReader& reader) {
  switch (type) {
    // Both clothing types use the same record reader and differ only in the chart that supplies
    // the def.
    case TradeItemType::AvatarAccessory:
      return ClothingInfo::FromServer(ItemDefs::GetDef(InventoryType::AvatarAccessory, defId), reader);
    case TradeItemType::DenAccessory: return DenAccessoryInfo::FromServer(defId, reader);
    case TradeItemType::DenAudio: return DenAudioItemInfo::FromServer(defId, reader);
    case TradeItemType::PetAccessory:
      return ClothingInfo::FromServer(ItemDefs::GetDef(InventoryType::PetAccessory, defId), reader);
    case TradeItemType::Pet: return PetInfo::FromServer(defId, reader);
    case TradeItemType::Potion: return PotionInfo::FromServer(defId, reader);
    default: return nullptr;
  }
}

// The enum is filled straight from a number in the message, so it can hold values with no
// enumerator. The bounds are AvatarAccessory (0) and Potion (5); a new type needs a wider range
// here and a case in both switches above.
bool KnownType(TradeItemType type) {
  return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 5;
}

}  // namespace

std::shared_ptr<TradeItem> TradeItem::Parse(XtReader& reader, const std::shared_ptr<UserInfo>& owner) {
  const auto type = reader.ReadEnumInt<TradeItemType>();
  return Parse(type, reader, owner);
}

std::shared_ptr<TradeItem> TradeItem::Parse(TradeItemType type, XtReader& reader, const std::shared_ptr<UserInfo>& owner) {
  const std::string defId = reader.ReadDefId();
  if (!KnownType(type)) {
    Dbg::LogError("TradeItem Parse: unknown trade item type " + Invariant::ToString(static_cast<int32_t>(type)) +
                  " (def id " + defId + ")");
    return nullptr;
  }
  // Peeking leaves the inventory id in the message, because the record reader below starts with
  // it.
  const int32_t invId = reader.PeekInt();
  std::shared_ptr<PurchasedItemInfo> own;
  const auto me = UserInfo::Me::User();
  // Only the very same user object counts as the local player. Testing owner first also covers the
  // dereference: with no local user, me is null and cannot equal a non-null owner.
  if (owner && owner == me) own = OwnRecord(*me, type, invId);
  // Read even when an own record was found, since this is what moves the reader on to the next
  // entry.
  std::shared_ptr<PurchasedItemInfo> read = ReadTradeRecord(type, defId, reader);
  if (read) {
    read->invId = invId;
    read->setUserInfo(owner);
  }
  // The own record wins, so the entry shares the object in the player's inventory and the freshly
  // read one is dropped.
  std::shared_ptr<PurchasedItemInfo> info = own ? own : read;
  if (!info) return nullptr;
  return std::make_shared<TradeItem>(type, std::move(info), owner ? owner->userName() : std::string());
}

std::vector<std::shared_ptr<TradeItem>> TradeItem::ParseList(XtReader& reader, int32_t count,
                                                            const std::shared_ptr<UserInfo>& owner) {
  std::vector<std::shared_ptr<TradeItem>> entries;
  for (int32_t i = 0; i < count; ++i) {
    auto entry = Parse(reader, owner);
    // If entry 2 of 5 fails, the caller gets entries 0 and 1, so a result shorter than count is
    // the sign of a cut list.
    if (!entry) {
      Dbg::LogError("TradeItem ParseList: entry " + Invariant::ToString(i) + " of " + Invariant::ToString(count) +
                    " unreadable; the rest of the list is dropped");
      break;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::shared_ptr<TradeItem> TradeItem::CreateFromInfo(const std::shared_ptr<PurchasedItemInfo>& info,
                                                     const std::string& ownerUsername) {
  // Stays in force for a null info as well, because a cast of a null pointer gives null and each
  // test below falls through.
  TradeItemType type = TradeItemType::DenAccessory;
  if (std::dynamic_pointer_cast<DenAudioItemInfo>(info)) {
    type = TradeItemType::DenAudio;
  } else if (std::dynamic_pointer_cast<ClothingInfo>(info)) {
    // A missing def, or one of another class, casts to null and the clothing counts as an avatar
    // accessory.
    const auto* def = dynamic_cast<const AvatarAccessoryDef*>(info->def.get());
    type = def && def->isPetAccessory() ? TradeItemType::PetAccessory : TradeItemType::AvatarAccessory;
  } else if (std::dynamic_pointer_cast<PetInfo>(info)) {
    type = TradeItemType::Pet;
  } else if (std::dynamic_pointer_cast<PotionInfo>(info)) {
    type = TradeItemType::Potion;
  }
  return std::make_shared<TradeItem>(type, info, ownerUsername);
}

std::string TradeItem::defId() const { return info && info->def ? info->def->defID : std::string("-1"); }
