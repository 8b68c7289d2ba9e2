/*
 * Maps a pet's level to a tier and a tier to the bundle of its effects; the two lookups are
 * independent, and callers chain them.
 */
#include "actors/PetTierUtils.h"

#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"

PetInfo::Tier PetTierUtils::GetTierFromLevel(int32_t level) {
  // Tested from the top down, so each line needs only its lower bound: 20 fails here and becomes
  // diamond at the next test.
  if (level > 20) return PetInfo::Tier::rainbow;
  if (level >= 16) return PetInfo::Tier::diamond;
  if (level >= 11) return PetInfo::Tier::emerald;
  if (level >= 6) return PetInfo::Tier::ruby;
  return PetInfo::Tier::zero;
}

std::shared_ptr<BundleIDDef> PetTierUtils::GetBundleDefFromTier(PetInfo::Tier tier) {
  const char* defId = nullptr;
  switch (tier) {
    case PetInfo::Tier::ruby: defId = RubyTierFxDefId; break;
    case PetInfo::Tier::emerald: defId = EmeraldTierFxDefId; break;
    case PetInfo::Tier::diamond: defId = DiamondTierFxDefId; break;
    case PetInfo::Tier::rainbow: defId = RainbowTierFxDefId; break;
    // Also catches integers from the int32_t overload that match no tier, so no lookup is made
    // with a null id.
    default: return nullptr;
  }
  return BundleIDChartData::GetDefWithDefID(defId, false);
}
