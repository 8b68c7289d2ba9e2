#pragma once
// How much of the item list "ad" asks for (its third parameter).
#include <cstdint>

enum class AvatarDataItemListRequest : int32_t { NoItemList = 0, FullItemList = 1, PartialItemList = 2 };
