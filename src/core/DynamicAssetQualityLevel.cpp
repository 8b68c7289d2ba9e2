/*
 * Keeps a wished quality and the level worked out from it; either Set drops the worked-out level,
 * and the next read computes it again.
 */
#include "core/DynamicAssetQualityLevel.h"

#include "core/CorePlatformManager.h"

void DynamicAssetQualityLevel::Set(AssetQualityLevel target, bool forced) {
  target_ = target;
  forced_ = forced;
  resolved_.reset();
}

// The table is indexed by the enum's number, and entries from 3 on are forced: Medium (4) gives a
// forced Medium, DeviceMedium (2) an unforced one.
void DynamicAssetQualityLevel::Set(EImageQuality quality) {
  static constexpr AssetQualityLevel kTargets[] = {AssetQualityLevel::High,   AssetQualityLevel::Low,
                                                   AssetQualityLevel::Medium, AssetQualityLevel::High,
                                                   AssetQualityLevel::Medium, AssetQualityLevel::Low};
  const auto index = static_cast<int32_t>(quality);
  if (index >= 0 && index <= 5) {
    target_ = kTargets[index];
    forced_ = index >= 3;
  }
  resolved_.reset();
}

AssetQualityLevel DynamicAssetQualityLevel::QualityLevel() {
  if (!resolved_) {
    CorePlatformManager* platform = CorePlatformManager::coreInstance();
    // Without a platform manager the target is used as it stands, and that answer is kept until
    // the next Set too.
    resolved_ = forced_ || !platform ? target_ : platform->CurrentDeviceQualitySettings()->GetAdjustedAssetQualityLevel(target_);
  }
  return *resolved_;
}

AssetQualityLevel DynamicAssetQualityLevel::GetImageQualityLevel(EImageQuality quality) {
  static DynamicAssetQualityLevel shared;
  shared.Set(quality);
  return shared.QualityLevel();
}
