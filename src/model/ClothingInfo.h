#pragma once
// An avatar or pet accessory with its four colours. A colour given empty at construction takes
// the entry of the same position of the def's first colour set.
#include <memory>
#include <string>

#include "model/ItemColors.h"
#include "model/PurchasedItemInfo.h"

class ClothingInfo : public PurchasedItemInfo, public IColoredItemInfo {
 public:
  ClothingInfo() = default;
  ClothingInfo(std::shared_ptr<BaseDef> inDef, const std::string& color1, const std::string& color2,
               const std::string& color3, const std::string& color4);

  static std::shared_ptr<ClothingInfo> FromServer(std::shared_ptr<BaseDef> inDef, XtReader& reader);
  // A record of an accessory def in the def's first colour set (empty colours for a def without
  // one or of another kind); none for no def.
  static std::shared_ptr<ClothingInfo> FromAccessoryDef(const std::shared_ptr<BaseDef>& accessoryDef);
  // The item string, then colours 1 to 4.
  void Parse(XtReader& reader) override;
  // The purchased copy plus the colours.
  void CopyInto(ItemInfo& target) const override;

  std::string color1DefID() const override { return colors_.c1; }
  std::string color2DefID() const override { return colors_.c2; }
  std::string color3DefID() const override { return colors_.c3; }
  std::string color4DefID() const override { return colors_.c4; }
  void setColor1DefID(std::string id) { colors_.c1 = std::move(id); }
  void setColor2DefID(std::string id) { colors_.c2 = std::move(id); }
  void setColor3DefID(std::string id) { colors_.c3 = std::move(id); }
  void setColor4DefID(std::string id) { colors_.c4 = std::move(id); }

 private:
  ItemColors colors_;
};
