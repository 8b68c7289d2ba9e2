/*
 * Den items whose state moves with the clock: an incubator, a tree that yields seeds and a growing
 * item. None of them ticks; each stores a start or base time and works out its state from the
 * current time when asked. Parse reads the common den record and then the item's own fields, and
 * ParseDenStateResponseData reads those same fields alone, so both share one reader method whose
 * order must match the message.
 */
#include "model/TimedDenItems.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableDef.h"
#include "model/ItemDefs.h"
#include "model/RecordRequests.h"
#include "model/RecordWindows.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"

namespace {

double IncubationMinutes() { return ItemDefs::GlobalFloat("58884", 0); }

// A positive logic number of the def, or 0 (the def is then logged once).
double PositiveLogic(const BaseDef* def, std::string_view key) {
  double value = 0;
  if (const auto text = ItemDefs::LogicString(def, key)) Invariant::TryParseDouble(*text, value);
  // The comparison also rejects NaN, and isfinite rejects infinity, so callers can divide by the
  // result once they have ruled out 0.
  if (value > 0 && std::isfinite(value)) return value;
  // Kept for the whole run and keyed by def and logic name, since these values are asked for
  // repeatedly.
  static std::set<std::string> logged;
  const std::string id = (def ? def->defID : std::string("none")) + "/" + std::string(key);
  if (logged.insert(id).second)
    Dbg::LogError("Timed den item: def " + (def ? def->defID : std::string("none")) + " has no positive \"" +
                  std::string(key) + "\"; it does not grow");
  return 0;
}

double MinutesBetween(const DateTime& from, const DateTime& to) { return (to - from).TotalMinutes(); }

}  // namespace

// --- incubator ---

void IncubatorDenItemInfo::ReadIncubation(XtReader& reader) {
  IncubatingDnaDefId = reader.ReadDefId();
  // The start time is read only for a running incubation; reading it regardless would consume
  // whatever follows in the message.
  if (IsIncubating()) SetStartTime(reader.ReadUnixTimestamp());
}

void IncubatorDenItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  ReadIncubation(reader);
}

void IncubatorDenItemInfo::ParseDenStateResponseData(XtReader& reader) { ReadIncubation(reader); }

void IncubatorDenItemInfo::CopyInto(ItemInfo& target) const {
  DenAccessoryInfo::CopyInto(target);
  if (auto* t = dynamic_cast<IncubatorDenItemInfo*>(&target)) {
    t->IncubatingDnaDefId = IncubatingDnaDefId;
    t->startTime_ = startTime_;
    t->endTime_ = endTime_;
  }
}

void IncubatorDenItemInfo::SetStartTime(DateTime start) {
  startTime_ = start;
  // The end is fixed with the length in force now, whereas IncubationProgress reads the setting
  // afresh.
  endTime_ = start.AddMinutes(IncubationMinutes());
}

double IncubatorDenItemInfo::IncubationProgress() const {
  const double length = IncubationMinutes();
  // Not capped: 90 minutes into a 60-minute incubation gives 1.5. A length of 0 or less gives 0
  // instead of a division by zero.
  return length > 0 ? MinutesBetween(startTime_, CoreDateUtils::Now()) / length : 0;
}

bool IncubatorDenItemInfo::IsIncubationComplete() const { return IsIncubating() && CoreDateUtils::Now() >= endTime_; }

void IncubatorDenItemInfo::Use(const std::shared_ptr<DenAccessoryInfo>& dnaItem) {
  // The reply and the popup may come after this record is gone, so their callbacks hold it weakly
  // and do nothing if it no longer exists.
  std::weak_ptr<IncubatorDenItemInfo> self = weak_from_this();
  if (IsIncubationComplete()) {
    RecordRequests::UseDenAccessory(invId, {});
    RecordRequests::OnDenItemUse(Invariant::ToString(invId), [self](XtReader& data) {
      const auto me = self.lock();
      // Only a reply starting with "1" empties the incubator; after another answer the finished
      // incubation stays as it was.
      if (!me || data.AtEnd() || data.PeekString() != "1") return;
      me->startTime_ = DateTime();
      me->endTime_ = DateTime();
      me->IncubatingDnaDefId = "0";
    });
    return;
  }
  if (IsIncubating() || !dnaItem) return;
  auto* dnaDef = dynamic_cast<PurchasableDef*>(dnaItem->def.get());
  const std::string name = dnaDef ? dnaDef->GetLocalizedName() : std::string();
  RecordWindows::QueuePopupYesNo(ItemDefs::LocalizedFormat("97975", {name}), "",
                                 [self, dnaItem](const std::string& button) {
                                   const auto me = self.lock();
                                   if (!me || button != "btn_yes") return;
                                   RecordRequests::UseDenAccessory(me->invId, {Invariant::ToString(dnaItem->invId)});
                                   // The incubation starts locally as soon as the player agrees,
                                   // without waiting for the server's reply.
                                   me->IncubatingDnaDefId = dnaItem->def ? dnaItem->def->defID : std::string("0");
                                   me->SetStartTime(CoreDateUtils::Now());
                                 },
                                 "2550", "2561");
}

// --- paint-seed tree ---

void PaintSeedTreeItemInfo::ReadTree(XtReader& reader) {
  purchaseTime = reader.ReadVelmoraTimeSeconds();
  lastHarvestTime = reader.ReadVelmoraTimeSeconds();
  randomSeed = reader.ReadInt();
}

void PaintSeedTreeItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  ReadTree(reader);
}

void PaintSeedTreeItemInfo::ParseDenStateResponseData(XtReader& reader) { ReadTree(reader); }

bool PaintSeedTreeItemInfo::Harvests(double& cappedMinutes, int32_t& m, int32_t& s, int32_t& k) const {
  const double minutes = PositiveLogic(def.get(), "minutesPerHarvest");
  const double cap = PositiveLogic(def.get(), "maxAccumulatedHarvests");
  if (minutes <= 0 || cap <= 0) return false;
  // Limiting to the int32 range keeps the casts defined. Fractions are dropped, so 0.5 becomes 0
  // and is refused below, which protects the divisions in SeedsReady and NormalizedSeedsReady.
  m = static_cast<int32_t>(std::min(minutes, 2147483647.0));
  k = static_cast<int32_t>(std::min(cap, 2147483647.0));
  double seeds = 0;
  if (const auto text = ItemDefs::LogicString(def.get(), "seedsPerHarvest")) Invariant::TryParseDouble(*text, seeds);
  s = static_cast<int32_t>(std::clamp(seeds, -2147483648.0, 2147483647.0));
  if (m <= 0 || k <= 0) return false;
  // Time beyond the full store is ignored: with 30 minutes per harvest and at most 4 harvests, 200
  // elapsed minutes count as 120. There is no lower limit, so a last harvest later than now gives
  // a negative value.
  cappedMinutes = std::min(static_cast<double>(m) * k, MinutesBetween(lastHarvestTime, CoreDateUtils::Now()));
  return true;
}

int32_t PaintSeedTreeItemInfo::SeedsReady() const {
  double capped = 0;
  int32_t m = 0, s = 0, k = 0;
  if (!Harvests(capped, m, s, k)) return 0;
  // Only whole harvests count: 100 minutes at 30 each make 3, which at 5 seeds are 15. The product
  // is taken in 64 bits and then clamped, so it cannot overflow.
  const auto harvests = static_cast<int64_t>(std::trunc(capped / m));
  return static_cast<int32_t>(std::clamp<int64_t>(harvests * s, INT32_MIN, INT32_MAX));
}

double PaintSeedTreeItemInfo::NormalizedSeedsReady() const {
  double capped = 0;
  int32_t m = 0, s = 0, k = 0;
  if (!Harvests(capped, m, s, k)) return 0;
  // Unlike SeedsReady this keeps the unfinished harvest: 100 / 30 / 4 is about 0.83 of a full
  // store.
  return capped / m / k;
}

void PaintSeedTreeItemInfo::Use() {
  if (SeedsReady() <= 0) return;
  RecordRequests::UseDenAccessory(invId, {});
  // The timer restarts at once without waiting for a reply, and minutes towards an unfinished
  // harvest are lost.
  OnUsed();
}

void PaintSeedTreeItemInfo::OnUsed() { lastHarvestTime = CoreDateUtils::Now(); }

// --- growable ---

GrowableItemInfo::GrowableItemInfo(std::shared_ptr<BaseDef> inDef) : DenAccessoryInfo(std::move(inDef)) {
  const double hours = PositiveLogic(def.get(), "hoursToGrow");
  // Two hours to grow give 1/7200 per second; without a usable setting the rate is 0 and growth
  // stays at its base value.
  growthPerSecond = hours > 0 ? 1.0 / (hours * 60 * 60) : 0;
}

void GrowableItemInfo::ReadGrowth(XtReader& reader) {
  randomSeed = reader.ReadInt();
  growthBaseTime = reader.ReadVelmoraTimeSeconds();
  growthBaseValue = reader.ReadFloat();
}

void GrowableItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  ReadGrowth(reader);
}

void GrowableItemInfo::ParseDenStateResponseData(XtReader& reader) { ReadGrowth(reader); }

double GrowableItemInfo::CalculateGrowth() const {
  // Growth stands still outside the den. Inside, a base of 0.25 with a two-hour def reaches 0.5
  // after 1800 seconds, and the sum stops at 1.
  if (!isPlacedInDen()) return growthBaseValue;
  const double seconds = (CoreDateUtils::Now() - growthBaseTime).TotalSeconds();
  return std::min(1.0, growthBaseValue + seconds * growthPerSecond);
}

void GrowableItemInfo::FoldGrowth() {
  // The value must be taken before the base time moves; in the other order the growth since the
  // old base time would be lost.
  growthBaseValue = static_cast<float>(CalculateGrowth());
  growthBaseTime = CoreDateUtils::Now();
}

void GrowableItemInfo::OnPlacedInDen() {
  // Folding comes before the base handler: while the item still counts as not placed, its value is
  // kept and only the base time moves to now, so time in storage adds no growth.
  FoldGrowth();
  DenAccessoryInfo::OnPlacedInDen();
}

void GrowableItemInfo::OnRemovedFromDen() {
  // Folded first here too, so that growth is still calculated as for a placed item and is stored
  // before it stops.
  FoldGrowth();
  DenAccessoryInfo::OnRemovedFromDen();
}

bool GrowableItemInfo::RevealGrowthName() const { return ItemDefs::GlobalFloat("60883", 0.35f) <= CalculateGrowth(); }

std::string GrowableItemInfo::LocalizedGrowthName() const {
  // A young item without an immature name falls through to the def's own name, which is empty when
  // the def is not purchasable.
  if (!RevealGrowthName())
    if (const auto immature = ItemDefs::LogicString(def.get(), "immatureNameLocRef"))
      return ItemDefs::LocalizedString(*immature);
  auto* purchasable = dynamic_cast<PurchasableDef*>(def.get());
  return purchasable ? purchasable->GetLocalizedName() : std::string();
}
