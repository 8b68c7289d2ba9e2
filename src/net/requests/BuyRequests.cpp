#include "net/requests/BuyRequests.h"

#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

void BuyRequests::Send(std::string_view command, std::vector<std::string> params) {
  NetworkManager::MakeRequest(command, std::move(params), true, false, true, false);
}

void BuyRequests::AppendCustomData(std::vector<std::string>& params, const ItemCustomData* data) {
  params.push_back(Invariant::ToString(static_cast<int64_t>(data ? data->size() : 0)));
  if (!data) return;
  for (const auto& [key, value] : *data) {
    params.push_back(Invariant::ToString(key));
    params.push_back(value);
  }
}
