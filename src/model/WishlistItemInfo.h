#pragma once
// An item a player wishes for: the def, chosen colours, numbered-item data, wished upgrades and
// the upgrade shown ("-1" for none).
#include <cstdint>
#include <memory>
#include <string>

#include "model/PurchasedItemInfo.h"

class WishlistItemInfo : public PurchasedItemInfo, public IColoredItemInfo {
 public:
  using PurchasedItemInfo::PurchasedItemInfo;
  // The def, the colours of its colour variant at the index (unset when the variant is empty),
  // the def's default upgrades, active upgrade "-1".
  static std::shared_ptr<WishlistItemInfo> CreateFromDef(const std::shared_ptr<BaseDef>& inDef, int32_t colorIndex);
  // A copy of an owned record: its def, colours ("0" for each missing one), numbered-item data
  // (mirrored into the metadata when there is a mint id), upgrades and selected upgrade.
  static std::shared_ptr<WishlistItemInfo> CreateFromPurchasedInfo(const InventoryItemInfo& info);

  std::string color1DefID() const override { return color1; }
  std::string color2DefID() const override { return color2; }
  std::string color3DefID() const override { return color3; }
  std::string color4DefID() const override { return color4; }

  std::string color1, color2, color3, color4;
  std::string mintId;
  int32_t mintSerial = 0;
  std::string activeUpgrade = "-1";
};
