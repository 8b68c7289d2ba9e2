#pragma once
// What the buy requests share: the world extension, outside a sub-room, restarting the
// keep-alive, unsigned; the custom data of an item as entry count, then each key and value.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/misc/ItemCustomData.h"

namespace BuyRequests {
void Send(std::string_view command, std::vector<std::string> params);
void AppendCustomData(std::vector<std::string>& params, const ItemCustomData* data);
}  // namespace BuyRequests
