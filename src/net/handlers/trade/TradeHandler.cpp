/*
 * Applies trade replies to the game state and then announces them on the message bus. Typed
 * replies arrive already parsed; where TradeManager takes part it is called before the post, so
 * listeners run after the trade state has been updated. The trader and fossil replies arrive as
 * raw fields, which the handlers read in sequence from element 2. Those two completion handlers
 * change the local player's inventory themselves, removing what was handed over before they post
 * the result. The helpers at the top choose the record class and the removal call by inventory
 * type.
 */
#include "net/handlers/trade/TradeHandler.h"

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/trade/TradeMessages.h"
#include "net/requests/TradeXtHandler.h"
#include "social/TradeManager.h"
#include "util/InvariantNumber.h"

namespace Xt {

namespace {

// Works for any message with a UserInfo pointer and a tag; a null user ends the call before
// anything is posted.
template <class M>
void PostTaggedIfUserKnown(M& message) {
  if (!message.UserInfo) return;
  CoreMessageManager::SendTaggedMessage(message);
}

// Lets callers ask for four colours whatever the size of the set: with two colours, indices 0 and
// 1 give them and 2 and 3 give empty strings.
std::string Colour(const std::vector<std::string>& set, size_t index) {
  return index < set.size() ? set[index] : std::string();
}

// A record of the received kind for the def, in its first colour set; none for other kinds.
std::shared_ptr<PurchasedItemInfo> NewTraderRecord(InventoryType type, const std::string& defId) {
  const auto def = ItemDefs::GetDef(type, defId);
  const auto colours = ItemDefs::FirstColorSet(def.get());
  switch (type) {
    case InventoryType::DenAccessory: {
      auto record = def ? DenAccessoryInfo::Create(def) : nullptr;
      // Create may yield no record, so the colours are set only on a real one; the caller skips a
      // null result.
      if (record) record->SetColors(Colour(colours, 0), Colour(colours, 1), Colour(colours, 2), Colour(colours, 3));
      return record;
    }
    case InventoryType::AvatarAccessory:
    case InventoryType::PetAccessory:
      return std::make_shared<ClothingInfo>(def, Colour(colours, 0), Colour(colours, 1), Colour(colours, 2),
                                            Colour(colours, 3));
    case InventoryType::DenAudio: return std::make_shared<DenAudioItemInfo>(def);
    default: return nullptr;
  }
}

// Each inventory has its own removal call, so the id alone is not enough. Kinds outside these four
// leave the inventory as it is.
void RemoveTraded(InventoryType type, int32_t invId) {
  switch (type) {
    case InventoryType::DenAccessory: UserInfo::Me::RemoveDenAccessoryFromInventory(invId); break;
    case InventoryType::AvatarAccessory: UserInfo::Me::RemoveAvatarAccessoryFromInventory(invId); break;
    case InventoryType::DenAudio: UserInfo::Me::RemoveDenAudioFromInventory(invId); break;
    case InventoryType::PetAccessory: UserInfo::Me::RemovePetAccessoryFromInventory(invId); break;
    default: break;
  }
}

// Must list the same kinds as the switch in NewTraderRecord; a kind added to only one of them
// yields no item.
bool TraderKind(InventoryType type) {
  return type == InventoryType::DenAccessory || type == InventoryType::AvatarAccessory ||
         type == InventoryType::DenAudio || type == InventoryType::PetAccessory;
}

}  // namespace

void TradeHandler::HandleShowcaseItems(const std::shared_ptr<TradeShowcaseListMessage>& message) {
  PostTaggedIfUserKnown(*message);
}

void TradeHandler::HandleWishlistItems(const std::shared_ptr<TradeWishlistMessage>& message) {
  PostTaggedIfUserKnown(*message);
}

void TradeHandler::HandleInitiate(const std::shared_ptr<TradeInitiateMessage>& message) {
  TradeManager::OnTradeInitiated(*message);
  CoreMessageManager::SendMessage(*message);
}

void TradeHandler::HandleInitiateAccept(const std::shared_ptr<TradeInitiateAcceptMessage>& message) {
  // TradeManager is not told of an acceptance whose user is unknown, so the check has to come
  // first.
  if (!message->UserInfo) return;
  TradeManager::OnTradeInitiateAccepted(*message);
  CoreMessageManager::SendMessage(*message);
}

void TradeHandler::HandleInitiateFail(const std::shared_ptr<TradeInitiateFailMessage>& message) {
  TradeManager::OnTradeInitiateFailed(*message);
  CoreMessageManager::SendMessage(*message);
}

void TradeHandler::HandleTradeItemUpdate(const std::shared_ptr<TradeItemUpdateMessage>& message) {
  // The check comes before both calls, so a dropped update reaches neither TradeManager nor the
  // listeners.
  if (!message->Usable()) {
    Dbg::LogError("TradeItemUpdateMessage: unknown user " + message->Username + "; dropped");
    return;
  }
  TradeManager::OnTradeItemUpdate(*message);
  CoreMessageManager::SendTaggedMessage(*message);
}

void TradeHandler::HandleReady(const std::shared_ptr<TradeReadyMessage>& message) {
  if (!message->Usable()) {
    Dbg::LogError("TradeReadyMessage: unknown user " + message->Username + "; dropped");
    return;
  }
  TradeManager::OnReady(*message);
  CoreMessageManager::SendTaggedMessage(*message);
}

// Only posts: unlike the rejection, an acceptance makes no call to TradeManager here.
void TradeHandler::HandleConfirmationAccept(const std::shared_ptr<TradeReadyAcceptMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

void TradeHandler::HandleConfirmationReject(const std::shared_ptr<TradeReadyRejectMessage>& message) {
  TradeManager::OnConfirmationReject(*message);
  CoreMessageManager::SendMessage(*message);
}

void TradeHandler::HandleTradeFail(const std::shared_ptr<TradeFailMessage>& message) {
  TradeManager::OnTradeFailed(*message);
  CoreMessageManager::SendMessage(*message);
}

void TradeHandler::HandleTradeComplete(const std::shared_ptr<TradeCompleteMessage>& message) {
  TradeManager::OnTradeComplete(*message);
  CoreMessageManager::SendMessage(*message);
}

void TradeHandler::HandleNPCTradeList(const Fields& data) {
  XtReader reader(data, 2);
  NPCTradeListMessage message(reader);
  CoreMessageManager::SendMessage(message);
}

// The fields are the def id, the number of new items, their shared type, that many new ids, the
// number of items given, then an id and kind for each. With a count of 2 and ids 10 and 11, two
// separate records of the same def are made. A count of zero or less reads no entries.
void TradeHandler::HandleNPCTradeComplete(const Fields& data) {
  XtReader reader(data, 2);
  const std::string defId = reader.ReadDefId();
  const int32_t newCount = reader.ReadInt();
  const auto type = reader.ReadEnumInt<InventoryType>();
  std::vector<int32_t> newIds;
  for (int32_t i = 0; i < newCount; ++i) newIds.push_back(reader.ReadInt());
  std::vector<std::pair<int32_t, InventoryType>> given;
  for (int32_t n = reader.ReadInt(); n > 0; --n) {
    // The id is read in its own statement because two reads inside one argument list could run in
    // either order and swap id and kind.
    const int32_t invId = reader.ReadInt();
    given.emplace_back(invId, reader.ReadEnumInt<InventoryType>());
  }
  for (const auto& [invId, kind] : given) RemoveTraded(kind, invId);
  std::vector<std::shared_ptr<PurchasedItemInfo>> infos;
  for (const int32_t invId : newIds) {
    // Tested inside the loop, so an unsupported type is logged once for each new id. The
    // completion message is still posted, with no records.
    if (!TraderKind(type)) {
      Dbg::LogError(ItemDefs::InventoryTypeName(type) + " is not supported");
      continue;
    }
    auto record = NewTraderRecord(type, defId);
    if (!record) continue;
    // The id must be set before the record goes into the inventory.
    record->invId = invId;
    UserInfo::Me::AddItemToInventory(type, record);
    infos.push_back(std::move(record));
  }
  CoreMessageManager::SendMessage(NPCTradeCompleteMessage(std::move(infos), type));
}

void TradeHandler::HandleFossilExchange(const Fields& data) {
  XtReader reader(data, 2);
  const std::string defId = reader.ReadDefId();
  // The value is not used, but the read moves the reader on to the inventory id that follows.
  reader.ReadInt();
  const int32_t invId = reader.ReadInt();
  UserInfo::Me::RemoveDenAccessoryFromInventory(invId);
  CoreMessageManager::SendMessage(FossilExchangeCompleteMessage(defId));
}

}  // namespace Xt
