#pragma once
// Den items whose state changes with server world time (CoreDateUtils::Now):
// - the incubator hatches a DNA item over global "58884" minutes; its item string and den-state
//   entry add the DNA def id and, while incubating ("0" or empty is idle), the start time in Unix
//   milliseconds; the end time is always derived here;
// - the paint-seed tree grows "seedsPerHarvest" seeds per "minutesPerHarvest" minutes, at most
//   "maxAccumulatedHarvests" harvests; it adds purchase and last-harvest times (seconds) and a seed;
// - the growable item grows from its base value by 1 / ("hoursToGrow" h) per second while placed,
//   capped at 1; it adds a seed, the growth base time (seconds) and the base value.
// A def whose harvest minutes, harvest cap or hours to grow are missing or not positive gives no
// seeds and no growth (logged once per def).
#include <cstdint>
#include <memory>
#include <string>

#include "model/DenAccessoryInfo.h"
#include "util/DateTime.h"

class IncubatorDenItemInfo : public DenAccessoryInfo, public std::enable_shared_from_this<IncubatorDenItemInfo> {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  void CopyInto(ItemInfo& target) const override;

  const DateTime& StartTime() const { return startTime_; }
  // Also sets the end: start + global "58884" minutes.
  void SetStartTime(DateTime start);
  const DateTime& EndTime() const { return endTime_; }
  bool IsIncubating() const { return IncubatingDnaDefId != "0" && !IncubatingDnaDefId.empty(); }
  // Minutes since the start over the incubation length; not clamped.
  double IncubationProgress() const;
  bool IsIncubationComplete() const;
  // Complete: collects (a "1" reply makes it idle). Idle: asks yes/no whether to put the DNA item in.
  void Use(const std::shared_ptr<DenAccessoryInfo>& dnaItem);

  std::string IncubatingDnaDefId = "0";

 private:
  void ReadIncubation(XtReader& reader);
  DateTime startTime_;
  DateTime endTime_;
};

class PaintSeedTreeItemInfo : public DenAccessoryInfo {
 public:
  using DenAccessoryInfo::DenAccessoryInfo;
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  int32_t SeedsReady() const;
  double NormalizedSeedsReady() const;
  // Harvests when seeds are ready.
  void Use();
  void OnUsed();

  DateTime purchaseTime;
  DateTime lastHarvestTime;
  int32_t randomSeed = 0;

 private:
  void ReadTree(XtReader& reader);
  // Minutes since the last harvest, capped at m × k; false when the def cannot grow seeds.
  bool Harvests(double& cappedMinutes, int32_t& m, int32_t& s, int32_t& k) const;
};

class GrowableItemInfo : public DenAccessoryInfo {
 public:
  GrowableItemInfo() = default;
  explicit GrowableItemInfo(std::shared_ptr<BaseDef> inDef);
  void Parse(XtReader& reader) override;
  void ParseDenStateResponseData(XtReader& reader) override;
  double CalculateGrowth() const;
  void OnPlacedInDen() override;
  void OnRemovedFromDen() override;
  // Growth has reached def "60883" (0.35 without it).
  bool RevealGrowthName() const;
  std::string LocalizedGrowthName() const;
  void ConditionForExplorer() { growthBaseValue = 1; }

  int32_t randomSeed = 0;
  DateTime growthBaseTime;
  float growthBaseValue = 0;
  double growthPerSecond = 0;

 private:
  void ReadGrowth(XtReader& reader);
  void FoldGrowth();
};
