#include "model/ClothingInfo.h"

#include "model/ItemDefs.h"
#include "net/XtReader.h"

namespace {

// The colour given, or the entry of its position in the def's first colour set.
std::string ColorOrDefault(const std::string& given, const std::vector<std::string>& defaults, size_t position) {
  if (!given.empty()) return given;
  return position < defaults.size() ? defaults[position] : std::string();
}

}  // namespace

ClothingInfo::ClothingInfo(std::shared_ptr<BaseDef> inDef, const std::string& color1, const std::string& color2,
                           const std::string& color3, const std::string& color4)
    : PurchasedItemInfo(std::move(inDef)) {
  const auto defaults = ItemDefs::FirstColorSet(def.get());
  color1_ = ColorOrDefault(color1, defaults, 0);
  color2_ = ColorOrDefault(color2, defaults, 1);
  color3_ = ColorOrDefault(color3, defaults, 2);
  color4_ = ColorOrDefault(color4, defaults, 3);
}

std::shared_ptr<ClothingInfo> ClothingInfo::FromServer(std::shared_ptr<BaseDef> inDef, XtReader& reader) {
  return InventoryItemInfo::FromServer<ClothingInfo>(std::move(inDef), reader);
}

void ClothingInfo::Parse(XtReader& reader) {
  PurchasedItemInfo::Parse(reader);
  color1_ = reader.ReadDefId();
  color2_ = reader.ReadDefId();
  color3_ = reader.ReadDefId();
  color4_ = reader.ReadDefId();
}

void ClothingInfo::CopyInto(ItemInfo& target) const {
  PurchasedItemInfo::CopyInto(target);
  if (auto* t = dynamic_cast<ClothingInfo*>(&target)) {
    t->color1_ = color1_;
    t->color2_ = color2_;
    t->color3_ = color3_;
    t->color4_ = color4_;
  }
}
