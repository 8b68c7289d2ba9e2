/*
 * Turns the steps of trading into requests, nearly all of them as a list of text fields passed
 * through the local Send, which fixes the routing flags. Lists of items are written as a count
 * followed by pairs, and the order within a pair and the kind of number used differ between
 * commands, so the helpers are not interchangeable. The ready state alone is written with an
 * XtWriter. The constructor at the end reads the trader's offer back from a reply.
 */
#include "net/requests/TradeXtHandler.h"

#include <string>
#include <vector>

#include "data/defs/BaseDef.h"
#include "model/ItemDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfoMe.h"
#include "model/WishlistItemInfo.h"
#include "net/wire/XtReader.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/XtWriter.h"
#include "util/InvariantNumber.h"

InventoryType TradeTypeToInventoryType(TradeItemType type) {
  // The position in the table is the trade kind's number, so the entries must stay in that order.
  static constexpr InventoryType kTable[] = {InventoryType::AvatarAccessory, InventoryType::DenAccessory,
                                             InventoryType::DenAudio,        InventoryType::PetAccessory,
                                             InventoryType::Pet,             InventoryType::Potion};
  const auto index = static_cast<int32_t>(type);
  // The bound 6 is the table's length and has to change with it. Kind 4 gives Pet; 6 or a negative
  // number gives Unknown.
  return index >= 0 && index < 6 ? kTable[index] : InventoryType::Unknown;
}

namespace {

using Params = std::vector<std::string>;

std::string Text(int32_t value) { return Invariant::ToString(value); }
std::string Text(TradeItemType type) { return Text(static_cast<int32_t>(type)); }
std::string Text(InventoryType type) { return Text(static_cast<int32_t>(type)); }
std::string Count(size_t count) { return Invariant::ToString(static_cast<int64_t>(count)); }
// An item without info goes out with id 0. The item itself must exist: the list helpers
// dereference each pointer without a test.
int32_t InvId(const TradeItem& item) { return item.info ? item.info->invId : 0; }

// Requests are unsigned unless the caller passes true, as the showcase list and the trader
// exchange do.
void Send(std::string_view cmd, Params params, bool signedRequest = false) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, signedRequest);
}

// A count and (trade kind, inventory id) pairs.
void AppendKindIdPairs(Params& params, const TradeXtHandler::Items& items) {
  // One item of kind 4 with inventory id 31 becomes "1", "4", "31".
  params.push_back(Count(items.size()));
  for (const auto& item : items) {
    params.push_back(Text(item->type));
    params.push_back(Text(InvId(*item)));
  }
}

// A count and (inventory id, trade kind) pairs; none is the count 0.
void AppendSlots(XtWriter& writer, const TradeXtHandler::Items* items) {
  // The id comes before the kind here, the reverse of AppendKindIdPairs.
  writer.WriteInt(items ? static_cast<int32_t>(items->size()) : 0);
  if (!items) return;
  for (const auto& item : *items) {
    writer.WriteInt(InvId(*item));
    writer.WriteEnumInt(item->type);
  }
}

}  // namespace

void TradeXtHandler::RequestShowcaseItems(const std::string& userName) { Send("tls", {userName}, true); }

void TradeXtHandler::UpdateShowcaseItems(const Items& itemsToAdd, const Items& itemsToRemove) {
  Params params;
  // The removals are written first although the method takes them second; swapping these two calls
  // would exchange the meaning of the blocks, which look alike.
  AppendKindIdPairs(params, itemsToRemove);
  AppendKindIdPairs(params, itemsToAdd);
  Send("tsu", std::move(params));
}

void TradeXtHandler::RequestWishlistItems(const std::string& userName) { Send("tlw", {userName}); }

void TradeXtHandler::AddToWishlist(const WishlistItemInfo& entry) {
  Params params;
  params.push_back(Text(ItemDefs::InventoryItemType(entry.def.get())));
  // An entry without a def sends "-1" as its def id, so the colours after it keep their positions.
  params.push_back(entry.def ? entry.def->defID : std::string("-1"));
  params.push_back(entry.color1DefID());
  params.push_back(entry.color2DefID());
  params.push_back(entry.color3DefID());
  params.push_back(entry.color4DefID());
  params.push_back(entry.mintId);
  params.push_back(Text(entry.mintSerial));
  // The number of upgrades varies, so the count must precede them: it is what shows where the ids
  // end and the active upgrade begins.
  params.push_back(Count(entry.upgrades().size()));
  for (const std::string& id : entry.upgrades()) params.push_back(id);
  params.push_back(entry.activeUpgrade);
  Send("twa", std::move(params));
}

void TradeXtHandler::RemoveFromWishlist(int32_t index) { Send("twr", {Text(index)}); }

void TradeXtHandler::InitiateTrade(const std::string& userName, const Items& wanted, bool tradeChatDisabled,
                                   const Items* offered) {
  Params params{userName};
  AppendKindIdPairs(params, wanted);
  params.push_back(tradeChatDisabled ? "1" : "0");
  // A null list and an empty one both write "0".
  params.push_back(Count(offered ? offered->size() : 0));
  if (offered)
    for (const auto& item : *offered) {
      // Offered items carry the inventory kind, wanted ones the trade kind. A pet is 4 among the
      // wanted and 1 among the offered, so AppendKindIdPairs cannot be used for this block.
      params.push_back(Text(TradeTypeToInventoryType(item->type)));
      params.push_back(Text(InvId(*item)));
    }
  Send("ti", std::move(params));
}

void TradeXtHandler::AcceptTradeInitiate() { Send("tia", {}); }
void TradeXtHandler::RejectTradeInitiate() { Send("tir", {}); }
void TradeXtHandler::CancelTradeInitiate() { Send("tic", {}); }

// Adding and removing share one command and differ only in the last field.
void TradeXtHandler::AddItemToTrade(const TradeItem& item) { Send("tu", {Text(InvId(item)), Text(item.type), "1"}); }

void TradeXtHandler::RemoveItemFromTrade(const TradeItem& item) {
  Send("tu", {Text(InvId(item)), Text(item.type), "0"});
}

// The lists are independent: a null one still writes its count of 0, so the receive block can be
// found whatever was given.
void TradeXtHandler::SetReadyForTrade(bool ready, const Items* toGive, const Items* toReceive) {
  XtWriter writer("tr");
  writer.WriteBool(ready);
  AppendSlots(writer, toGive);
  AppendSlots(writer, toReceive);
  NetworkManager::MakeRequest(writer);
}

// Writes the flag false and two counts of 0, naming no items.
void TradeXtHandler::SetNotReadyForTrade() { SetReadyForTrade(false, nullptr, nullptr); }
void TradeXtHandler::AcceptTradeConfirmation() { Send("tra", {}); }
void TradeXtHandler::RejectTradeConfirmation() { Send("trr", {}); }
void TradeXtHandler::ExitTrade() { Send("tx", {}); }
void TradeXtHandler::SetPrivacy(PrivacySetting setting) { Send("tp", {Text(static_cast<int32_t>(setting))}); }
void TradeXtHandler::RequestNPCTradeList() { Send("tnl", {}); }

void TradeXtHandler::DoNPCItemExchange(const std::vector<int32_t>& coinInvIds) {
  // The item id -1 fills the field that this direction of the exchange has no item for.
  DoNPCTradeRequest(false, -1, &coinInvIds);
}

void TradeXtHandler::DoNPCCoinExchange(int32_t itemInvId) { DoNPCTradeRequest(true, itemInvId, nullptr); }

void TradeXtHandler::DoNPCTradeRequest(bool isCoinExchange, int32_t itemInvId,
                                       const std::vector<int32_t>* coinInvIds) {
  // Both directions share one layout: direction, item id, coin count, coin ids. Coins 5 and 8 give
  // "0", "-1", "2", "5", "8"; item 12 gives "1", "12", "0".
  Params params{isCoinExchange ? "1" : "0", Text(itemInvId), Count(coinInvIds ? coinInvIds->size() : 0)};
  if (coinInvIds)
    for (const int32_t id : *coinInvIds) params.push_back(Text(id));
  Send("tnt", std::move(params), true);
}

void TradeXtHandler::RequestFossilExchange(int32_t invId) { Send("fex", {Text(invId)}); }
void TradeXtHandler::RequestScarePackageRedeem(int32_t invId) { Send("spr", {Text(invId)}); }

NPCTradeListMessage::NPCTradeListMessage(XtReader& reader) {
  // Each read takes the next element of the reply, so the three must stay in this order.
  IsCoinDay = reader.ReadBool();
  TodaysCoinItemDefId = reader.ReadDefId();
  TraderDefId = reader.ReadDefId();
}
