/*
 * Sends the shop explorer's queries through one helper with fixed routing flags; the two status
 * queries carry no parameters.
 */
#include "net/requests/MyShopExplorerXtHandler.h"

#include <utility>
#include <vector>

#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

void SendExplorer(std::string_view cmd, std::vector<std::string> params) {
  NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, false);
}

}  // namespace

void MyShopExplorerXtHandler::GetItemStatus() { SendExplorer("mseGS", {}); }

void MyShopExplorerXtHandler::GetDefGroups() { SendExplorer("mseGG", {}); }

// The four values are positional and three share a type, so swapped arguments would compile and
// ask for the wrong page.
void MyShopExplorerXtHandler::GetItems(int32_t defId, int32_t itemId, int32_t sortType, bool ascending) {
  SendExplorer("mseGI", {Invariant::ToString(defId), Invariant::ToString(itemId), Invariant::ToString(sortType),
                         Invariant::ToString(ascending)});
}
