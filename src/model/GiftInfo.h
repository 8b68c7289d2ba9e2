#pragma once
// A gift waiting in the gift list, read into the record class of its inventory type. The common
// fields come first (18, one of them skipped); subclasses read theirs after them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/InventoryType.h"

class BaseDef;
class XtReader;

enum class GiftFromType : int32_t {
  User = 1,
  Bundle = 2,
  Moderator = 3,
  Minigame = 4,
  Quib = 5,
  GiftCard = 6,
  DailySpin = 7,
  Redemption = 9,
  MemberDailyGIft = 10,
  DailyGift = 11,
  TreasureHunt = 12,
  Reward = 13,
  InitSapphires = 14,
  MemberWeeklyGift = 16,
  MemberActivationGift = 18,
  SummerCarnival = 19,
  PackAlphaReward = 20,
  PackRandomLoot = 21,
  LevelUp = 22,
  Achievement = 23,
  PackRun = 24,
  ChoosableGift = 25,
  MasterpieceRefund = 26,
  Pet = 30,
  PetExpedition = 31,
  MonthlyReward = 32,
};

class GiftInfo {
 public:
  struct CustomizableGiftSelections {
    int32_t colorIndex = -1;
    std::string petEyeDefId, petEyeColorDefId, petBodyColorDefId1, petBodyColorDefId2, petBodyColorDefId3;
  };

  GiftInfo() = default;
  virtual ~GiftInfo();
  GiftInfo(const GiftInfo&) = delete;
  GiftInfo& operator=(const GiftInfo&) = delete;

  // Reads the inventory type, makes its record and reads it.
  static std::shared_ptr<GiftInfo> Create(XtReader& reader);
  // The empty record of a type.
  static std::shared_ptr<GiftInfo> Create(InventoryType type);

  // The common fields, then the def look-up.
  virtual void Read(XtReader& reader);
  void Setup(int32_t inInvId, std::string inItemDefId, int32_t inRedeemedItemInvId, GiftFromType inFromType,
             int32_t inFromId, std::string inMintId, int32_t inMintSerial, int32_t inMintRandomizer,
             int32_t inMintDiscovered, bool inPendingMembership, int64_t inCreatedTs);
  // `itemDef` from `itemDefId` in the chart of `itemInvType`; none for currency and user variables.
  void GetDef();
  bool isRedeemed() const { return redeemedItemInvId > 0; }
  void RedeemPendingMemGift() { pendingMembership = false; }
  void OverrideTs(int64_t ts) { createdTs = ts; }
  bool CanPrizeCustomizeGiftColors() const;

  InventoryType itemInvType = InventoryType::Unknown;
  std::string itemDefId;
  int32_t invId = 0;
  GiftFromType fromType = GiftFromType::User;
  int32_t fromId = 0;
  int32_t redeemedItemInvId = 0;
  std::string mintId;
  int32_t mintSerial = 0;
  int32_t mintRandomizer = 0;
  int32_t mintDiscovered = 0;
  bool pendingMembership = false;
  int64_t createdTs = 0;
  std::string giftFromPrizeDefId;
  bool rerolled = false;
  std::string giftGroupId;
  bool clientCanCustomize = false;
  std::string gummyFlavorString;
  std::string sweetHeartFlavorString;
  std::shared_ptr<BaseDef> itemDef;
  std::optional<CustomizableGiftSelections> customizableGiftSelections;
};

// Den item, clothing, hot-spot and potion gifts: the four colours.
class FourColorGiftInfo : public GiftInfo {
 public:
  void Read(XtReader& reader) override;
  std::string color1DefId, color2DefId, color3DefId, color4DefId;
};

// Avatar clothing: the colours, then counted upgrade ids and counted (index, text) pairs.
class AvatarClothingGiftInfo : public FourColorGiftInfo {
 public:
  void Read(XtReader& reader) override;
  std::vector<std::string> giftUpgrades;
  std::map<int32_t, std::string> customData;
};

class ClothingGiftInfo : public FourColorGiftInfo {};
class DenItemGiftInfo : public FourColorGiftInfo {};
class HotspotGiftInfo : public FourColorGiftInfo {};

class CurrencyGiftInfo : public GiftInfo {
 public:
  void Read(XtReader& reader) override;
  // Made on the device: inventory id -1, no def id (gems).
  static std::shared_ptr<CurrencyGiftInfo> CreateLocal(int32_t amount, GiftFromType from);
  // `itemDefId` as a number; 0 (gems) when it is none.
  int32_t GetCurrencyType() const;
  // The amount with thousands separators, a blank and the currency's singular or plural name.
  std::string GetCurrencyLocalizationString() const;
  int32_t amount = 0;
};

class UserVarGiftInfo : public GiftInfo {
 public:
  void Read(XtReader& reader) override;
  int32_t amount = 0;
};

class PetGiftInfo : public GiftInfo {
 public:
  void Read(XtReader& reader) override;
  std::string color1DefId, color2DefId, color3DefId, colorEyesDefId, eyesDefId, trait1DefId, trait2DefId,
      trait3DefId, favoriteToyDefId, favoriteFoodDefId;
};

// `hasEyelashes` is not on the wire and stays false.
class AvatarGiftInfo : public GiftInfo {
 public:
  void Read(XtReader& reader) override;
  std::string colorBody1DefId, colorBody2DefId, colorPatternDefId, colorEyesDefId, patternDefId, eyesDefId;
  bool hasEyelashes = false;
};

// One wrapped gift on a den gift station.
struct WrappedGift {
  std::string giftedByUserName;
  int64_t openAfterTs = 0;
  InventoryType inventoryType = InventoryType::Unknown;
  std::string color1DefId, color2DefId, color3DefId, color4DefId;
};

// The contents of a den gift station; an inventory id below 1 means none.
class GiftStation {
 public:
  void Parse(XtReader& reader);
  int32_t invId = 0;
  std::vector<WrappedGift> wrappedGifts;
};
