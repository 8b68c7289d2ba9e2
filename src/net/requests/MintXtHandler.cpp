/*
 * Builds the text parameters of the numbered-item requests and sends them through one helper,
 * which fixes the routing flags in a single place. No state is kept between calls.
 */
#include "net/requests/MintXtHandler.h"

#include <utility>

#include "data/defs/PurchasableEnums.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void SendMint(std::string_view cmd, std::vector<std::string> params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

}  // namespace

// The count goes first so that the length of the list is known: ids 12 and 40 become "2", "12",
// "40". An empty list still sends "0", and duplicates are neither removed nor merged.
void MintXtHandler::GetMintRoster(const std::vector<int32_t>& defIds) {
  std::vector<std::string> params;
  params.reserve(1 + defIds.size());
  params.push_back(Invariant::ToString(static_cast<int64_t>(defIds.size())));
  for (const int32_t id : defIds) params.push_back(Invariant::ToString(id));
  SendMint("mir", std::move(params));
}

void MintXtHandler::GetMintItemList(int32_t itemDefId, int32_t pageNumber) {
  SendMint("mil", {Invariant::ToString(itemDefId), Invariant::ToString(pageNumber)});
}

void MintXtHandler::GetMintItemInfo(const std::string& uniqueId) { SendMint("mig", {uniqueId}); }

void MintXtHandler::GetMintItemHistory(const std::string& uniqueId) { SendMint("mih", {uniqueId}); }

void MintXtHandler::UpdateMintItemPrivacy(const std::string& uniqueId, bool hidden, int32_t invId,
                                          InventoryType type) {
  // The enum is cast to its number because a scoped enum does not convert by itself.
  SendMint("mip", {uniqueId, Invariant::ToString(hidden), Invariant::ToString(invId),
                   Invariant::ToString(static_cast<int32_t>(type))});
}
