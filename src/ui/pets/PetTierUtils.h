#pragma once
// Pet tier helpers, least form: the tier effect bundle of a tier. Answers `tierBundles` (set by
// content or tests; none for a tier without an entry) and records the tiers asked for.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BundleIDDef;

class PetTierUtils {
 public:
  // Tiers 1 to 4 (ruby, emerald, diamond, rainbow) name a bundle-id def; any other tier none.
  static std::shared_ptr<BundleIDDef> GetBundleDefFromTier(int32_t tier);
  inline static std::map<int32_t, std::string> tierBundles;  // tier → bundle-id def id
  inline static std::vector<int32_t> askedTiers;
  static void ResetStatics() {
    tierBundles.clear();
    askedTiers.clear();
  }
};
