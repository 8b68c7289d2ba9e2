#pragma once
// The small sibling records of the owned-item family: user variables delivered as items,
// potions, den rooms, den hot-spot items and achievement progress.
#include <cstdint>
#include <memory>
#include <string>

#include "model/ItemColors.h"
#include "model/PurchasedItemInfo.h"

class XtReader;

// Cannot be copied.
class UserVarInfo : public PurchasedItemInfo {
 public:
  using PurchasedItemInfo::PurchasedItemInfo;
  // The purchased copy plus `value` and `timeStamp`.
  void CopyInto(ItemInfo& target) const override;

  std::string value;
  double timeStamp = 0;
};

class PotionInfo : public PurchasedItemInfo {
 public:
  using PurchasedItemInfo::PurchasedItemInfo;
  // Reads the def id, then FromServer(defId, reader).
  static std::shared_ptr<PotionInfo> FromServer(XtReader& reader);
  // A record with the potion chart's def, then the item string.
  static std::shared_ptr<PotionInfo> FromServer(const std::string& defId, XtReader& reader);
};

// The item string adds the increased den size.
class DenRoomItemInfo : public PurchasedItemInfo {
 public:
  using PurchasedItemInfo::PurchasedItemInfo;
  void Parse(XtReader& reader) override;
  // The purchased copy plus `audioInvId` and `increasedDenSize`.
  void CopyInto(ItemInfo& target) const override;

  int32_t audioInvId = 0;
  int32_t increasedDenSize = 0;
};

// The item string adds the four colours. Cannot be copied.
class HotspotItemInfo : public PurchasedItemInfo, public IColoredItemInfo {
 public:
  using PurchasedItemInfo::PurchasedItemInfo;
  void Parse(XtReader& reader) override;
  // The purchased copy plus the four colours.
  void CopyInto(ItemInfo& target) const override;
  std::string color1DefID() const override { return colors_.c1; }
  std::string color2DefID() const override { return colors_.c2; }
  std::string color3DefID() const override { return colors_.c3; }
  std::string color4DefID() const override { return colors_.c4; }
  void SetColors(std::string c1, std::string c2, std::string c3, std::string c4) {
    colors_ = {std::move(c1), std::move(c2), std::move(c3), std::move(c4)};
  }

 private:
  ItemColors colors_;
};

class AchievementInfo : public ItemInfo {
 public:
  using ItemInfo::ItemInfo;
  // The def plus `progress`.
  void CopyInto(ItemInfo& target) const override;

  int32_t progress = 0;
};
