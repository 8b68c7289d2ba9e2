#pragma once
#include <cstdint>

// Quality level of a bundled asset.
enum class AssetQualityLevel : int32_t { None = 0, Low = 5, Medium = 10, High = 15 };

// Priority of a bundle load of the scheduler-based bundle manager.
enum class BundlePriority : int32_t { High = 0, Normal = 1, Low = 2 };

// What a bundle request wants: the bundle made present, its first asset, a scene copy of it, the
// asset of a bundle that stays open, or the bundle opened for the scene loader.
enum class BundleLoadType : int32_t { DownloadAsset = 0, LoadAsset = 1, InstantiateAsset = 2, GlobalAsset = 3, Level = 4 };
const char* ToString(BundleLoadType type);

// The download queue of a request, most urgent first.
enum class BundleQueue : int32_t {
  HighPriority = 0,
  Level = 1,
  UI = 2,
  AvatarLocalMesh = 3,
  AvatarLocalAnim = 4,
  AvatarLocalAcc = 5,
  AvatarNetworkMesh = 6,
  AvatarNetworkAnim = 7,
  AvatarNetworkAcc = 8,
  DenItemData = 9,
  DenItemMesh = 10,
  Music = 11,
  Sound = 12,
  Default = 13,
  LowPriority = 14,
};
inline constexpr int32_t kBundleQueueCount = 15;
const char* ToString(BundleQueue queue);

// A state of 2 or above means the download's work has ended.
enum class DownloadState : int32_t { Idle = 0, Downloading = 1, Finished = 2, Failed = 3, Incompatible = 4 };
