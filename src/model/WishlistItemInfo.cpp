/*
 * Builds wishlist entries from either a bare def or an owned item. Both paths create the entry
 * from the def and then fill in colours and upgrades; only the owned item also supplies mint data
 * and a selected upgrade.
 */
#include "model/WishlistItemInfo.h"

#include "model/ItemDefs.h"

std::shared_ptr<WishlistItemInfo> WishlistItemInfo::CreateFromDef(const std::shared_ptr<BaseDef>& inDef,
                                                                   int32_t colorIndex) {
  auto entry = std::make_shared<WishlistItemInfo>(inDef);
  const auto colors = ItemDefs::PurchasableAccessoryColorIDs(inDef.get(), colorIndex);
  std::string* slots[] = {&entry->color1, &entry->color2, &entry->color3, &entry->color4};
  // Stops at the shorter of the two lists: two colours fill color1 and color2 and leave the others
  // unset, and a fifth colour is ignored.
  for (size_t i = 0; i < 4 && i < colors.size(); ++i) *slots[i] = colors[i];
  for (const std::string& id : ItemDefs::DefaultItemUpgrades(inDef.get())) entry->addUpgrade(id);
  return entry;
}

std::shared_ptr<WishlistItemInfo> WishlistItemInfo::CreateFromPurchasedInfo(const InventoryItemInfo& info) {
  auto entry = std::make_shared<WishlistItemInfo>(info.def);
  const auto orZero = [](std::string id) { return id.empty() ? std::string("0") : id; };
  // Colours come from a separate interface, so a record that doesn't implement it gets "0" in all
  // four slots.
  if (const auto* colored = dynamic_cast<const IColoredItemInfo*>(&info)) {
    entry->color1 = orZero(colored->color1DefID());
    entry->color2 = orZero(colored->color2DefID());
    entry->color3 = orZero(colored->color3DefID());
    entry->color4 = orZero(colored->color4DefID());
  } else {
    entry->color1 = entry->color2 = entry->color3 = entry->color4 = "0";
  }
  entry->mintId = info.GetMetaDataString("mintId").value_or(std::string());
  // A serial that cannot be read as a number must not stop the copy; it becomes 0.
  try {
    entry->mintSerial = info.GetMetaDataInt("mintSerial", 0);
  } catch (const std::exception&) {
    entry->mintSerial = 0;
  }
  if (!entry->mintId.empty()) {
    entry->SetMetaData("mintId", entry->mintId);
    entry->SetMetaData("mintSerial", entry->mintSerial);
  }
  for (const std::string& id : info.upgrades()) entry->addUpgrade(id);
  entry->activeUpgrade = info.SelectedUpgrade();
  return entry;
}
