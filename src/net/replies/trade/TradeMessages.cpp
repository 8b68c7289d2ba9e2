/*
 * Parses the trade replies in the constructors and, for some of them, carries the result over into
 * the local player's or another user's model. The helpers at the top read trade items and find
 * local records; a trade item of an unknown kind throws out of the constructor there. Parsing goes
 * by the cursor alone, so each read depends on the ones before it having taken exactly their own
 * fields. The completion payload is the most delicate, as its additions are read twice: once as a
 * check and once while the inventory changes.
 */
#include "net/replies/trade/TradeMessages.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/logging/Dbg.h"
#include "model/ItemDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfoMe.h"
#include "model/WishlistItemInfo.h"
#include "net/NetSocial.h"
#include "net/requests/TradeXtHandler.h"
#include "util/InvariantNumber.h"

namespace {

std::string TradeItemTypeName(TradeItemType type) {
  switch (type) {
    case TradeItemType::AvatarAccessory: return "AvatarAccessory";
    case TradeItemType::DenAccessory: return "DenAccessory";
    case TradeItemType::DenAudio: return "DenAudio";
    case TradeItemType::PetAccessory: return "PetAccessory";
    case TradeItemType::Pet: return "Pet";
    case TradeItemType::Potion: return "Potion";
    case TradeItemType::Unknown: return "Unknown";
  }
  // A value matching no case is shown by its number, so 42 gives "42".
  return Invariant::ToString(static_cast<int32_t>(type));
}

// The trade kind of an inventory kind that can be offered; Unknown for the others.
TradeItemType OfferedTradeType(InventoryType type) {
  // Inverts TradeTypeToInventoryType by trying the kinds 0 to 5 in turn, so there is no second
  // table to keep in step.
  for (int32_t kind = 0; kind <= 5; ++kind)
    if (TradeTypeToInventoryType(static_cast<TradeItemType>(kind)) == type) return static_cast<TradeItemType>(kind);
  return TradeItemType::Unknown;
}

// Without the test for empty, a reply with an empty name would count as the local player's while
// UserName() is empty too.
bool IsLocalName(const std::string& name) { return !name.empty() && name == UserInfo::Me::UserName(); }

// Null when there is no local user or the record is not a PurchasedItemInfo; the callers pass that
// null on into the trade item.
std::shared_ptr<PurchasedItemInfo> LocalRecord(int32_t invId, TradeItemType type) {
  const auto me = UserInfo::Me::User();
  return me ? std::dynamic_pointer_cast<PurchasedItemInfo>(me->GetItemInfoByInvId(invId, type)) : nullptr;
}

// One trade item led by its kind; a kind outside the table cannot be read past.
std::shared_ptr<TradeItem> ReadTradeItem(XtReader& reader, const std::shared_ptr<UserInfo>& owner) {
  auto item = TradeItem::Parse(reader, owner);
  if (!item) throw XtReadError("trade item of an unknown kind");
  return item;
}

// A count of zero or less gives an empty list. An unreadable item throws, so a list is returned
// complete or not at all.
TradeItems ReadTradeItems(XtReader& reader, const std::shared_ptr<UserInfo>& owner) {
  TradeItems items;
  for (int32_t n = reader.ReadInt(); n > 0; --n) items.push_back(ReadTradeItem(reader, owner));
  return items;
}

}  // namespace

TradeShowcaseListMessage::TradeShowcaseListMessage(std::shared_ptr<const Fields> inData)
    : UserInfoXtMessage(std::move(inData), false) {
  if (!UserInfo) return;
  // The new list is read in full before the old one is cleared; a throw in between would otherwise
  // leave the user with an emptied showcase.
  Items = ReadTradeItems(Data, UserInfo);
  UserInfo->tradeItems.clear();
  for (const auto& item : Items) UserInfo->tradeItems.push_back(*item);
}

TradeWishlistMessage::TradeWishlistMessage(std::shared_ptr<const Fields> inData)
    : UserInfoXtMessage(std::move(inData), false) {
  if (!UserInfo) return;
  for (int32_t n = Data.ReadInt(); n > 0; --n) {
    // The kind comes first because it picks the chart for the def id that follows.
    const auto type = Data.ReadEnumInt<InventoryType>();
    auto entry = std::make_shared<WishlistItemInfo>(ItemDefs::GetDef(type, Data.ReadDefId()));
    entry->color1 = Data.ReadDefId();
    entry->color2 = Data.ReadDefId();
    entry->color3 = Data.ReadDefId();
    entry->color4 = Data.ReadDefId();
    entry->mintId = Data.ReadString();
    entry->mintSerial = Data.ReadInt();
    entry->ParseUpgradesString(Data.ReadString());
    entry->activeUpgrade = Data.ReadString();
    // The serial is read for every entry to keep the cursor in step, but the two metadata keys are
    // set only when there is a mint id.
    if (!entry->mintId.empty()) {
      entry->SetMetaData("mintId", entry->mintId);
      entry->SetMetaData("mintSerial", entry->mintSerial);
    }
    Entries.push_back(std::move(entry));
  }
  UserInfo->ClearWishlist();
  for (const auto& entry : Entries) UserInfo->AddToWishlist(entry, false);
}

TradeInitiateMessage::TradeInitiateMessage(std::shared_ptr<const Fields> inData)
    : UserInfoXtMessage(std::move(inData), false) {
  NameStatus = Data.ReadEnumInt<UserNameStatus>();
  ServerUserId = Data.ReadInt();
  const std::string localName = UserInfo::Me::UserName();
  for (int32_t n = Data.ReadInt(); n > 0; --n) {
    // Read in a statement of its own: C++ leaves the order of evaluating arguments open, so
    // reading kind and id within one call could swap them.
    const auto kind = Data.ReadEnumInt<TradeItemType>();
    RequestedItems.push_back(TradeItem::CreateFromInfo(LocalRecord(Data.ReadInt(), kind), localName));
  }
  TradeChatDisabled = Data.ReadBool();
  for (int32_t n = Data.ReadInt(); n > 0; --n) {
    const auto kind = Data.ReadEnumInt<InventoryType>();
    // Requested items are led by a trade kind, offered ones by an inventory kind, hence the lookup
    // back to the trade kind.
    const TradeItemType tradeType = OfferedTradeType(kind);
    if (tradeType == TradeItemType::Unknown) {
      Dbg::LogError("Unable to parse item from trade initiate message, since it's an invalid type! Type: " +
                    ItemDefs::InventoryTypeName(kind));
      // The fields of an unknown kind cannot be skipped, so the next item could not be found. The
      // items read so far are kept and the steps below still run.
      break;
    }
    auto parsed = TradeItem::Parse(tradeType, Data, UserInfo);
    // A failed parse still adds an entry, one made from a null info, which is why the loop below
    // tests info.
    OfferedItems.push_back(TradeItem::CreateFromInfo(parsed ? parsed->info : nullptr, Username));
  }
  // The user may still be null while the offered items are parsed. It is created only after the
  // last read, so a reply that throws creates none, and the loop then gives the items their owner.
  if (!UserInfo) UserInfo = ::UserInfo::Create(Username, NameStatus, -1);
  for (const auto& item : OfferedItems)
    if (item->info) item->info->setUserInfo(UserInfo);
  UserInfo->userNameStatus = NameStatus;
  UserInfo->setSfsUserId(ServerUserId);
}

TradeInitiateAcceptMessage::TradeInitiateAcceptMessage(std::shared_ptr<const Fields> inData)
    : UserInfoXtMessage(std::move(inData), false) {
  NameStatus = Data.ReadEnumInt<UserNameStatus>();
  ServerUserId = Data.ReadInt();
  // Both values are read before this test, so the message carries them even when the user is
  // unknown.
  if (!UserInfo) return;
  UserInfo->userNameStatus = NameStatus;
  UserInfo->setSfsUserId(ServerUserId);
}

TradeInitiateFailMessage::TradeInitiateFailMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  Reason = Data.ReadEnumInt<TradeFailureType>();
  Username = Data.ReadString();
}

TradeItemUpdateMessage::TradeItemUpdateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  // A refusal is read as kind and inventory id only. Username stays empty, so IsMine() is false
  // and the item comes from the local inventory.
  if (!Success) {
    const auto kind = Data.ReadEnumInt<TradeItemType>();
    Item = std::make_shared<TradeItem>(kind, LocalRecord(Data.ReadInt(), kind));
    return;
  }
  Username = Data.ReadString();
  UserInfo = ::UserInfo::GetByUserName(Username);
  Added = Data.ReadBool();
  // Item stays null for the local player's own change and for an unknown partner; only a known
  // partner's item is parsed, with that partner as owner.
  if (IsMine() || !UserInfo) return;
  Item = ReadTradeItem(Data, UserInfo);
}

bool TradeItemUpdateMessage::IsMine() const { return IsLocalName(Username); }

bool TradeItemUpdateMessage::Usable() const { return !Success || IsMine() || UserInfo != nullptr; }

TradeReadyMessage::TradeReadyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
  Ready = Data.ReadBool();
  Username = Data.ReadString();
  // A success, or a failure with no fields left, is complete here; only a failure with more fields
  // goes on to the lists.
  if (Success || !Data.HasNext()) return;
  const auto owner = ::UserInfo::GetByUserName(Username);
  if (!owner) {
    // syncError_ stays false on this path, so Usable() has to be asked to tell it from a plain
    // refusal.
    usable_ = false;
    return;
  }
  ActualItemsToGive = ReadTradeItems(Data, owner);
  ActualItemsToReceive = ReadTradeItems(Data, owner);
  syncError_ = true;
}

bool TradeReadyMessage::IsMine() const { return IsLocalName(Username); }

TradeReadyAcceptMessage::TradeReadyAcceptMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadBool();
}

TradeFailMessage::TradeFailMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Reason = Data.ReadEnumInt<TradeFailureType>();
}

// Unlike ReadTradeItem this keeps the null of an unknown kind instead of throwing, so tradeItem
// has to be tested.
void TradeItemMessage::ParseItem(const std::shared_ptr<::UserInfo>& owner) {
  tradeItem = TradeItem::Parse(Data, owner);
}

TradeCompleteMessage::TradeCompleteMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // The counts keep this order in both layouts; only the blocks swap. With 1 and 2, the initiator
  // reads one kind and id pair and then two items, the partner two items and then the pair.
  const int32_t removed = Data.ReadInt();
  const int32_t added = Data.ReadInt();
  if (!NetSocial::Trading()) Dbg::LogWarning("TradeCompleteMessage: no current trade; reading the partner's layout");
  if (NetSocial::TradeInitiatedHere()) {
    const auto removals = ReadRemovals(Data, removed);
    // The check runs on a copy with its own cursor, so Data still stands at the first addition
    // when ApplyAdditions reads it for real.
    XtReader probe = Data;
    CheckAdditions(probe, added);
    ApplyRemovals(removals);
    ApplyAdditions(Data, added);
    return;
  }
  XtReader probe = Data;
  // The removals lie behind the additions and no length is given, so the probe has to parse
  // through every addition to reach them.
  CheckAdditions(probe, added);
  const auto removals = ReadRemovals(probe, removed);
  ApplyAdditions(Data, added);
  ApplyRemovals(removals);
  // Data has only passed the additions by now; taking over the probe moves it behind the removals
  // as well.
  Data = probe;
}

std::vector<TradeCompleteMessage::Removal> TradeCompleteMessage::ReadRemovals(XtReader& reader, int32_t count) {
  std::vector<Removal> removals;
  for (int32_t i = 0; i < count; ++i) {
    const auto type = reader.ReadEnumInt<TradeItemType>();
    // Braced initialisers are evaluated left to right, and the kind is already read, so the id is
    // the next field.
    removals.push_back({type, reader.ReadInt()});
  }
  return removals;
}

// Reads the addition block without keeping it, so that a block cut short fails before anything
// changes.
void TradeCompleteMessage::CheckAdditions(XtReader& reader, int32_t count) {
  // The items are dropped at once, so no owner is needed. This parser and the one in
  // ApplyAdditions must take the same fields, or the check would vouch for a different layout.
  for (int32_t i = 0; i < count; ++i) ReadTradeItem(reader, nullptr);
}

void TradeCompleteMessage::ApplyRemovals(const std::vector<Removal>& removals) {
  const auto me = UserInfo::Me::User();
  for (const Removal& r : removals) {
    switch (r.type) {
      case TradeItemType::AvatarAccessory: UserInfo::Me::RemoveAvatarAccessoryFromInventory(r.invId); break;
      case TradeItemType::DenAccessory: UserInfo::Me::RemoveDenAccessoryFromInventory(r.invId); break;
      case TradeItemType::DenAudio: UserInfo::Me::RemoveDenAudioFromInventory(r.invId); break;
      case TradeItemType::PetAccessory: UserInfo::Me::RemovePetAccessoryFromInventory(r.invId); break;
      case TradeItemType::Pet:
        if (me) me->RemovePet(r.invId);
        break;
      case TradeItemType::Potion: UserInfo::Me::RemovePotionFromInventory(r.invId); break;
      default: Dbg::LogError(TradeItemTypeName(r.type) + " is not supported");
    }
    // Runs for unsupported kinds too, so the item leaves the player's trade list even when no
    // inventory removal matched.
    if (me) me->RemoveTradeItem(r.invId, r.type);
  }
}

// Each pass changes the inventory while reading, so CheckAdditions must have gone over the same
// block before. A record that is not a PurchasedItemInfo still gives an entry, with a null info.
void TradeCompleteMessage::ApplyAdditions(XtReader& reader, int32_t count) {
  const std::string localName = UserInfo::Me::UserName();
  for (int32_t i = 0; i < count; ++i) {
    const auto type = reader.ReadEnumInt<TradeItemType>();
    auto record = UserInfo::Me::ParseAndAddItemToInventory(TradeTypeToInventoryType(type), reader);
    itemsReceived.push_back(
        std::make_shared<TradeItem>(type, std::dynamic_pointer_cast<PurchasedItemInfo>(record), localName));
  }
}
