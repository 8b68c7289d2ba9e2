#include "net/requests/ShopXtHandler.h"

#include "net/requests/BuyRequests.h"
#include "util/InvariantNumber.h"

void ShopXtHandler::RequestExchangeShopBuy(const std::string& shopDefID, const std::string& shopEntryDefID,
                                           const std::string& colorIndex, const std::vector<int32_t>* invIds,
                                           const ItemCustomData* customData) {
  std::vector<std::string> params{shopEntryDefID, shopDefID, colorIndex};
  params.push_back(invIds ? Invariant::ToString(static_cast<int64_t>(invIds->size())) : std::string());
  if (invIds)
    for (const int32_t id : *invIds) params.push_back(Invariant::ToString(id));
  BuyRequests::AppendCustomData(params, customData);
  BuyRequests::Send("esb", std::move(params));
}
