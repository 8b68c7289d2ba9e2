/*
 * Finds a bundle pack that contains a given purchasable. Packs are tried in chart id order and the
 * first one that can be bought now wins, even if later packs list the item too.
 */
#include "data/charts/BundlePackChartData.h"

#include <algorithm>

#include "data/defs/AvatarDef.h"

std::shared_ptr<BundlePackDef> BundlePackChartData::AvailableBundle(const PurchasableDef* inDef) {
  if (!inDef) return nullptr;
  // The runtime type picks the list to search: avatars for an AvatarDef, dens for everything else.
  const bool animal = dynamic_cast<const AvatarDef*>(inDef) != nullptr;
  for (const std::string& id : GetDefIDs()) {
    std::shared_ptr<BundlePackDef> pack = GetDefWithDefID(id, true);
    if (!pack || !pack->IsAvailableToBuy()) continue;
    const std::optional<ParsableDefBase::StringList>& ids = animal ? pack->avatars : pack->dens;
    if (ids && std::find(ids->begin(), ids->end(), inDef->defID) != ids->end()) return pack;
  }
  return nullptr;
}
