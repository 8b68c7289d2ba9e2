#pragma once
// The kinds of conveyor-sorting items: A, B and C are good, 3 and above bad (phantom) items. A
// receptacle receiving a bad kind is the incinerator.
#include <cstdint>

namespace MiniGames::Sorting {

enum class SortingItemType : int32_t { A = 0, B = 1, C = 2, Bad = 3, BadA = 4, BadB = 5, BadC = 6 };

inline bool IsGoodItem(SortingItemType type) { return static_cast<int32_t>(type) <= 2; }

}  // namespace MiniGames::Sorting
