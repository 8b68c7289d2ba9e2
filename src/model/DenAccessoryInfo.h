#pragma once
// A den item with four colours, a portal target and a placed flag. Create(def) picks the record
// class by the den def's behaviour type. The item string adds colours 1 to 4 and the placed flag
// (any field but "0" is true); subclasses read their own fields after that.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ItemColors.h"
#include "model/PurchasedItemInfo.h"

class DenItemState;
class DenItem;

class DenAccessoryInfo : public PurchasedItemInfo, public IColoredItemInfo {
 public:
  // The logic "className" of a den def that marks a gift station.
  static constexpr std::string_view GIFT_STATION_CLASS_NAME = "Den.Items.GiftStationItem";

  DenAccessoryInfo() = default;
  // An empty colour takes the entry of its position in the def's first colour set.
  DenAccessoryInfo(std::shared_ptr<BaseDef> inDef, const std::string& color1 = {}, const std::string& color2 = {},
                   const std::string& color3 = {}, const std::string& color4 = {});

  // The den accessory chart's def; a missing one logs and gives none.
  static std::shared_ptr<DenAccessoryInfo> Create(std::string_view defId);
  // The record class of the def's behaviour type.
  static std::shared_ptr<DenAccessoryInfo> Create(const std::shared_ptr<BaseDef>& inDef);
  static std::shared_ptr<DenAccessoryInfo> Create(std::string_view defId, XtReader& reader);
  static std::shared_ptr<DenAccessoryInfo> FromServer(std::string_view defId, XtReader& reader) {
    return Create(defId, reader);
  }

  void Parse(XtReader& reader) override;
  // The purchased copy plus colours and portal target (not the placed flag).
  void CopyInto(ItemInfo& target) const override;
  std::string color1DefID() const override { return colors_.c1; }
  std::string color2DefID() const override { return colors_.c2; }
  std::string color3DefID() const override { return colors_.c3; }
  std::string color4DefID() const override { return colors_.c4; }
  void SetColors(std::string c1, std::string c2, std::string c3, std::string c4) {
    colors_ = {std::move(c1), std::move(c2), std::move(c3), std::move(c4)};
  }

  // One den-state entry: in the local player's own den the account's record of that inventory
  // id is updated, else a new record owned by the den's owner. Logs "Parse Den State: <name>
  // (<id>)". A def missing from the chart gives no state and skips the entry's common fields.
  // Defined with the den item state it makes (dens/DenItemState.cpp).
  static void FromDenStateResponse(XtReader& reader, std::shared_ptr<DenItemState>& state);

  // The subclass's additions to a den-state entry; nothing here.
  virtual void ParseDenStateResponseData(XtReader& reader);
  virtual void OnRemovedFromDen() { isPlacedInDen_ = false; }
  virtual void OnPlacedInDen() { isPlacedInDen_ = true; }
  bool isPlacedInDen() const { return isPlacedInDen_; }

  int32_t portalDbUserId = 0;
  std::string portalUsername;

 private:
  ItemColors colors_;
  bool isPlacedInDen_ = false;
};

// A player store: `Name` is two localisation ids (adjective|noun).
class DenStoreItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  void CopyInto(ItemInfo& target) const override;
  // The shop's name for its owner's visitors (the owner's name and status), and for choosers.
  std::string LocalizedName() const;
  std::string ChooseItemLocalizedName() const;
  std::string Name;
};

class DNADenItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
};

// A display case: `Name` is two localisation ids (adjective,noun).
class DisplayCaseItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  void CopyInto(ItemInfo& target) const override;
  std::string LocalizedName() const { return GetLocalizedName(Name); }
  // Split at ','; exactly two parts name adjective and noun, else both "-1".
  static std::string GetLocalizedName(std::string_view name);
  std::string Name;
};

// A teleporter: `Name` (adjective|noun) and the inventory id it leads to.
class TeleporterItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  void CopyInto(ItemInfo& target) const override;
  std::string LocalizedName() const { return GetLocalizedName(Name); }
  // Split at '|'; with no name the noun is "84119", the plain teleporter.
  static std::string GetLocalizedName(std::string_view name);
  std::string SetName(const std::string& adjective, const std::string& noun);
  bool ValidTeleporter() const { return destinationId > 0; }
  // The record of the current den's first teleporter whose record has destinationId; none for
  // a destination of 0 or less, without a match, or when the match is no teleporter record.
  std::shared_ptr<TeleporterItemInfo> GetDestinationTeleporter() const;
  // None clears the destination; a teleporter item's record id becomes it; other items change
  // nothing.
  void SetDestination(const DenItem* item);
  std::string Name;
  int32_t destinationId = 0;
};

class EcoConsumerItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  // Stores the switch and sends the den item use request with 1 for on, 0 for off.
  void SetOnOff(bool on);
  void OnUsed() {}
  bool IsOn = false;
};

enum class GiftStationSettings : int32_t { ALL = 0, PACK_BUDDIES_ONLY = 1, BUDDIES_ONLY = 2 };

class GiftStationItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  // Stores the settings and, when asked, sends them for this station.
  void ChangeSettings(GiftStationSettings newSettings, bool sendRequest);
  GiftStationSettings settings = GiftStationSettings::ALL;
};

// The naming rule of display cases and teleporters: "-1" and "29015" count as empty, each other
// id becomes its localised text (a text "-1" counts as empty); "adjective noun" when both.
std::string DenItemDisplayName(std::string_view adjectiveId, std::string_view nounId);
