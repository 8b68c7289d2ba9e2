/*
 * Flattens one craft order into a single parameter list, in which each id list announces its own
 * length.
 */
#include "net/requests/CraftingXtHandler.h"

#include <utility>

#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

// Null and empty both give a lone "0"; ids 7 and 9 give "2", "7", "9". The count marks where the
// crystals end and the materials begin.
void AppendCraftIds(std::vector<std::string>& params, const std::vector<int32_t>* ids) {
  params.push_back(Invariant::ToString(static_cast<int64_t>(ids ? ids->size() : 0)));
  if (!ids) return;
  for (int32_t id : *ids) params.push_back(Invariant::ToString(id));
}

}  // namespace

void CraftingXtHandler::CraftItem(const std::string& blueprintDefID, int32_t blueprintInvId, int32_t quantity,
                                  const std::vector<int32_t>* crystalInvIds,
                                  const std::vector<int32_t>* materialInvIds) {
  std::vector<std::string> params{blueprintDefID, Invariant::ToString(blueprintInvId), Invariant::ToString(quantity)};
  AppendCraftIds(params, crystalInvIds);
  AppendCraftIds(params, materialInvIds);
  NetworkManager::MakeRequest("cci", std::move(params), true, false, true, false);
}
