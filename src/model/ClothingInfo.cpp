/*
 * Gives a purchased item its colours, which come from the constructor's arguments, the server
 * reader or an accessory def's first colour set.
 */
#include "model/ClothingInfo.h"

#include "data/defs/AvatarAccessoryDef.h"
#include "net/wire/XtReader.h"

ClothingInfo::ClothingInfo(std::shared_ptr<BaseDef> inDef, const std::string& color1, const std::string& color2,
                           const std::string& color3, const std::string& color4)
    : PurchasedItemInfo(std::move(inDef)), colors_(ItemColors::WithDefaults(def.get(), color1, color2, color3, color4)) {}

std::shared_ptr<ClothingInfo> ClothingInfo::FromServer(std::shared_ptr<BaseDef> inDef, XtReader& reader) {
  return InventoryItemInfo::FromServer<ClothingInfo>(std::move(inDef), reader);
}

// The base fields must be read first, as the colours follow them in the reader.
void ClothingInfo::Parse(XtReader& reader) {
  PurchasedItemInfo::Parse(reader);
  colors_.Read(reader);
}

void ClothingInfo::CopyInto(ItemInfo& target) const {
  PurchasedItemInfo::CopyInto(target);
  if (auto* t = dynamic_cast<ClothingInfo*>(&target)) t->colors_ = colors_;
}

std::shared_ptr<ClothingInfo> ClothingInfo::FromAccessoryDef(const std::shared_ptr<BaseDef>& accessoryDef) {
  if (!accessoryDef) return nullptr;
  // Slots the first set does not fill stay empty: a set of two leaves the third and fourth for
  // WithDefaults to handle.
  std::string colors[4];
  if (const auto* accessory = dynamic_cast<const AvatarAccessoryDef*>(accessoryDef.get());
      accessory && !accessory->colorDefIDs.empty())
    for (size_t i = 0; i < 4 && i < accessory->colorDefIDs.front().size(); ++i) colors[i] = accessory->colorDefIDs.front()[i];
  return std::make_shared<ClothingInfo>(accessoryDef, colors[0], colors[1], colors[2], colors[3]);
}
