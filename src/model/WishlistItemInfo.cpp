#include "model/WishlistItemInfo.h"

#include "model/ItemDefs.h"

std::shared_ptr<WishlistItemInfo> WishlistItemInfo::CreateFromDef(const std::shared_ptr<BaseDef>& inDef,
                                                                   int32_t colorIndex) {
  auto entry = std::make_shared<WishlistItemInfo>(inDef);
  const auto colors = ItemDefs::PurchasableAccessoryColorIDs(inDef.get(), colorIndex);
  std::string* slots[] = {&entry->color1, &entry->color2, &entry->color3, &entry->color4};
  for (size_t i = 0; i < 4 && i < colors.size(); ++i) *slots[i] = colors[i];
  for (const std::string& id : ItemDefs::DefaultItemUpgrades(inDef.get())) entry->addUpgrade(id);
  return entry;
}
