/*
 * Sends the three steps of a mystery trade through one helper; offering is the one that builds a
 * parameter list, the others are bare commands.
 */
#include "net/requests/MysteryTradeXtHandler.h"

#include <string>
#include <utility>

#include "model/InventoryItemInfo.h"
#include "model/ItemDefs.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void SendMysteryTrade(std::string_view cmd, std::vector<std::string> params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

}  // namespace

void MysteryTradeXtHandler::OfferItems(const Items& items) {
  std::vector<std::string> params;
  params.reserve(1 + 2 * items.size());
  params.push_back(Invariant::ToString(static_cast<int64_t>(items.size())));
  // A null item still adds its pair, type Unknown and id 0, so the count sent first matches the
  // pairs. Two items, one of them null, give 1 + 2 * 2 = 5 parameters.
  for (const auto& item : items) {
    const InventoryType type = item ? ItemDefs::InventoryItemType(item->def.get()) : InventoryType::Unknown;
    params.push_back(Invariant::ToString(static_cast<int32_t>(type)));
    params.push_back(Invariant::ToString(item ? item->invId : 0));
  }
  SendMysteryTrade("mto", std::move(params));
}

void MysteryTradeXtHandler::GetItems() { SendMysteryTrade("mtgi", {}); }

void MysteryTradeXtHandler::ClaimItem() { SendMysteryTrade("mtci", {}); }
