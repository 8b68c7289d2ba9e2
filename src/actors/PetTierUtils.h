#pragma once
// Pet tiers: the tier of a level, and the bundle of a tier's visual effects (the bundle-id defs
// "72146" to "72149" for ruby, emerald, diamond and rainbow).
#include <cstdint>
#include <memory>

#include "model/PetInfo.h"

class BundleIDDef;

class PetTierUtils {
 public:
  static constexpr const char* RubyTierFxDefId = "72146";
  static constexpr const char* EmeraldTierFxDefId = "72147";
  static constexpr const char* DiamondTierFxDefId = "72148";
  static constexpr const char* RainbowTierFxDefId = "72149";

  // Above 20 rainbow, 16-20 diamond, 11-15 emerald, 6-10 ruby, 5 and below zero.
  static PetInfo::Tier GetTierFromLevel(int32_t level);
  // None for `zero` and any value outside the tiers.
  static std::shared_ptr<BundleIDDef> GetBundleDefFromTier(PetInfo::Tier tier);
  static std::shared_ptr<BundleIDDef> GetBundleDefFromTier(int32_t tier) {
    return GetBundleDefFromTier(static_cast<PetInfo::Tier>(tier));
  }
};
