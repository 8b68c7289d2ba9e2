/*
 * Picks a material by the flavour number in an item's metadata; a null item counts as flavour 0.
 */
#include "world/ActorLookEffects.h"

#include "model/InventoryItemInfo.h"

Engine::Material* FlavorMaterialList::FlavorMaterial(const InventoryItemInfo* item, std::string_view key) const {
  const int32_t flavor = item ? item->GetMetaDataInt(key, 0) : 0;
  if (flavor < 0 || static_cast<size_t>(flavor) >= flavors.size()) return nullptr;
  return flavors[static_cast<size_t>(flavor)].get();
}
