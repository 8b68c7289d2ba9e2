#pragma once
// Where a level or a den item lives: on land, in the ocean or in the sky.
#include <cstdint>

enum class LevelEnvironmentType : int32_t { LAND = 0, OCEAN = 1, SKY = 2 };
