#pragma once
// Purchasable defs dated by the world clock: pet expeditions (their duration fixed at load),
// daily-login gifts (their day is the day of month of "DateAdd") and the trader's offers.
#include <cstdint>
#include <string>

#include "data/defs/PurchasableDef.h"

class ExpeditionDef : public PurchasableDef {
  KVRT_TYPE(ExpeditionDef, PurchasableDef, "ExpeditionDef")

 public:
  std::string imageDefID = "Missing";
  std::string localizationDefID = "Missing";
  std::string prizeDefID = "Missing";
  float requiredEnergy = -1;
  int32_t requiredLevel = -1;
  std::string habitatRef = "Missing";
  int64_t returnDate = 0;
  std::string minigameRef = "Missing";
  int64_t dateRemove = 0;
  bool onePetOnly = false;
  // Hours: "Duration", or with a return date the whole hours from the world time at load to it.
  float duration = -1;

  void LoadEntry() override;
  std::string LocalizedName() const;
  bool HasReturnDate() const { return returnDate != 0; }
  bool HasRemoveDate() const { return dateRemove != 0; }
  bool IsMiniGame() const { return minigameRef != "-1" && !minigameRef.empty(); }
};

class DailyGiftDef : public PurchasableDef {
  KVRT_TYPE(DailyGiftDef, PurchasableDef, "DailyGiftDef")

 public:
  StringList defNames;
  int32_t gems = -1;
  int32_t sapphires = -1;
  std::string avatarAccessoryDefId = "Missing";
  std::string denAccessoryDefId = "Missing";
  bool memberOnly = false;

  void LoadEntry() override;
  // The purchasable def's user-variable bit.
  bool IsRedeemed() const { return GetUserVarUsed(); }
};

class NPCTraderDef : public PurchasableDef {
  KVRT_TYPE(NPCTraderDef, PurchasableDef, "NPCTraderDef")

 public:
  std::string rewardDefId;
  std::string costDefId;
  int32_t costColorIndex = -1;
  int32_t amount = -1;

  // A "RewardItemRef" or "CostItemRef" cell without a def id stops the load there.
  void LoadEntry() override;
};
