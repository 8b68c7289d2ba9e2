#pragma once
// Prizes (purchasable items standing for the contents of their chests, with the chests' odds),
// the calendar-driven overrides that swap a prize for another while live, the display line of
// one prize (PrizeObject) and the rewards that tie a user-variable trigger to a chest.
//
// Odds: one weight per chest ("PrizeChestPercentage", comma-separated; empty means a single
// weight 1), one entry per item of the chest's lists at the chest's weight; the total is the
// 32-bit sum. A chest without a weight (a shorter or malformed list) adds no entries and logs.
// Statistics are built once per def.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/PurchasableDef.h"

class PrizeOverrideDef : public BaseDef {
  KVRT_TYPE(PrizeOverrideDef, BaseDef, "PrizeOverrideDef")

 public:
  std::string calendarDefId = "Missing";
  std::string replacementPrizeDefId = "Missing";

  void LoadEntry() override;
  // The calendar exists and is available.
  bool IsOverrideActive() const;
};

struct PrizeObject {
  std::shared_ptr<BaseDef> baseDef;
  std::string prizeName;
  int32_t quantity = 1;
  std::string iconDefID;
  std::string forcedEffectDefID;
};

class PrizeDef : public PurchasableDef {
  KVRT_TYPE(PrizeDef, PurchasableDef, "PrizeDef")

 public:
  struct PrizeEntry {
    PrizeEntry(std::shared_ptr<PurchasableDef> def, int32_t w)
        : weight(w), purchasableDef(std::move(def)), prizeDefId(purchasableDef ? purchasableDef->defID : "") {}
    PrizeEntry(std::string id, int32_t w) : weight(w), prizeDefId(std::move(id)) {}
    int32_t weight = 0;
    std::shared_ptr<PurchasableDef> purchasableDef;
    std::string prizeDefId;
  };
  struct PrizeStats {
    std::vector<PrizeEntry> prizes;
    int32_t totalWeight = 0;
  };

  std::optional<StringList> prizeChestRefArray = StringList{};
  std::string prizeChestPercentage = "Missing";
  std::optional<StringList> prizeOverrideRefArray = StringList{};
  std::string imageRef = "Missing";

  void LoadEntry() override;

  // An override is live: outOverridden is its replacement (none when it names no prize).
  bool HasOverride(std::shared_ptr<PrizeDef>& outOverridden, bool inShowErrors);
  // The unmerged prize list has more than one entry.
  bool IsReRollEligible();
  const PrizeStats& GetPrizeList();

 protected:
  InventoryType InventoryTypeOfClass() const override { return InventoryType::Redeemable; }

 private:
  std::shared_ptr<PrizeOverrideDef> lastOverrideDef_;
  std::optional<PrizeStats> cachedPrizeStats_;
};

enum class ERewardTriggerType : int32_t { GreaterOrEqual = 0, LessOrEqual = 1, NumBitsSet = 2, IsBitSet = 3 };

class RewardDef : public BaseDef {
  KVRT_TYPE(RewardDef, BaseDef, "RewardDef")

 public:
  std::string TriggerUserVarDefID = "Missing";
  ERewardTriggerType TriggerType = static_cast<ERewardTriggerType>(-1);
  int32_t TriggerValue = -1;
  std::string PrizeChestDefID = "Missing";
  std::string TrackingUserVarDefID = "Missing";
  int32_t TrackingBit = -1;

  void LoadEntry() override;
};
