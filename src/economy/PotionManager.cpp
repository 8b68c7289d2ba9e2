/*
 * Looks up the potion upgrade materials registered for an accessory's def id; a null or
 * unregistered def gives an empty set.
 */
#include "economy/PotionManager.h"

#include "data/defs/AvatarAccessoryDef.h"

PotionManager::PotionMaterialContainer PotionManager::GetClothingPotionUpgradeMaterialForItem(
    const ClothingInfo* /*item*/, const AvatarAccessoryDef* def) const {
  if (!def) return {};
  const auto it = upgrades_.find(def->defID);
  return it == upgrades_.end() ? PotionMaterialContainer{} : it->second;
}
