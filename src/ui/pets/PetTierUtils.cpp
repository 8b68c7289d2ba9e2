/*
 * Finds a tier's bundle def; the request is recorded before the range check, so rejected tiers
 * show in askedTiers too.
 */
#include "ui/pets/PetTierUtils.h"

#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"

std::shared_ptr<BundleIDDef> PetTierUtils::GetBundleDefFromTier(int32_t tier) {
  askedTiers.push_back(tier);
  if (tier < 1 || tier > 4) return nullptr;
  const auto it = tierBundles.find(tier);
  return it == tierBundles.end() ? nullptr : BundleIDChartData::GetDefWithDefID(it->second, false);
}
