#pragma once
#include <cstdint>

// Quality level of a bundled asset.
enum class AssetQualityLevel : int32_t { None = 0, Low = 5, Medium = 10, High = 15 };

// Priority of a bundle load of the scheduler-based bundle manager.
enum class BundlePriority : int32_t { High = 0, Normal = 1, Low = 2 };
