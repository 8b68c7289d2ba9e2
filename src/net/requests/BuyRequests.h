#pragma once
// What the buy requests share: the world extension, outside a sub-room, restarting the
// keep-alive, unsigned unless asked; the custom data of an item as entry count, then each key and
// value. A value holding '%' cannot travel: CustomDataIsSafe logs it (key only) and says false.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/misc/ItemCustomData.h"

namespace BuyRequests {
void Send(std::string_view command, std::vector<std::string> params, bool signedRequest = false);
void AppendCustomData(std::vector<std::string>& params, const ItemCustomData* data);
bool CustomDataIsSafe(std::string_view command, const ItemCustomData* data);
}  // namespace BuyRequests
