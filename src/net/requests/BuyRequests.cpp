/*
 * Gives the buy requests one way to send and one layout for custom data. Send does not check
 * values itself, so callers run CustomDataIsSafe first and send nothing when it says false.
 */
#include "net/requests/BuyRequests.h"

#include "core/logging/Dbg.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

void BuyRequests::Send(std::string_view command, std::vector<std::string> params, bool signedRequest) {
  NetworkManager::MakeRequest(command, std::move(params), true, false, true, signedRequest);
}

// One entry with key 3 and value "a" appends "1", "3", "a"; null data appends "0", just as an
// empty set does.
void BuyRequests::AppendCustomData(std::vector<std::string>& params, const ItemCustomData* data) {
  params.push_back(Invariant::ToString(static_cast<int64_t>(data ? data->size() : 0)));
  if (!data) return;
  for (const auto& [key, value] : *data) {
    params.push_back(Invariant::ToString(key));
    params.push_back(value);
  }
}

bool BuyRequests::CustomDataIsSafe(std::string_view command, const ItemCustomData* data) {
  if (!data) return true;
  for (const auto& [key, value] : *data) {
    if (value.find('%') == std::string::npos) continue;
    Dbg::LogError(std::string(command) + ": custom data " + Invariant::ToString(key) +
                  " holds the field separator; request not sent");
    return false;
  }
  return true;
}
