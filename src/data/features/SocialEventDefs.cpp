/*
 * Loads the defs of packs, parties, contests, conditional events, treasure hunts and daily
 * interactables, and decides prices and availability for some of them. Most load methods only copy
 * cells into fields; the decisions are made later, on request, from those fields together with the
 * calendar and level charts, the current time or the number of earlier purchases. Conditional
 * events keep their rules as JSON text, and the from_json functions turn such JSON into a record
 * that can be asked for its tip.
 */
#include "data/features/SocialEventDefs.h"

#include <nlohmann/json.hpp>

#include "data/charts/CalendarChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/features/FeatureCells.h"
#include "data/features/FeatureNeighbours.h"
#include "util/core/CoreDateUtils.h"

using FeatureCells::ListOrEmpty;

void PackCrestShapeDef::LoadEntry() {
  BundledDef::LoadEntry();
  iconScale = LoadFloat("IconScale");
}

void PackPointsDef::LoadEntry() {
  BaseDef::LoadEntry();
  userXp = LoadInt("UserXP");
  packXp = LoadInt("PackXP");
  localizationDefId = LoadString("LocalizationRef");
}

void PackStatusDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  days = LoadInt("Days");
  imageChartRef = LoadString("ImageChartRef");
  firstTimeCost = LoadInt("FirstTimeCost");
  secondTimeCost = LoadInt("SecondTimeCost");
}

int32_t PackStatusDef::GetCost() const {
  const auto& purchases = FeatureNeighbours::Env().sapphireMembershipPurchases;
  // An unset callback counts as 0 purchases, so the first-time cost is quoted.
  switch (purchases ? purchases() : 0) {
    case 0: return firstTimeCost;
    case 1: return secondTimeCost;
    case 2: return PurchasableDef::GetCost();
    default: return -1;
  }
}

// The result always holds a value, never an empty optional; a missing calendar def gives false.
std::optional<bool> PackStatusDef::AvailableToBuyOfClass() const {
  const auto calendar = CalendarChartData::GetDefWithDefID("80028", true);
  return calendar && calendar->IsAvailable();
}

void PartyDef::LoadEntry() {
  BaseDef::LoadEntry();
  levelRef = LoadString("LevelRef");
  imageRef = LoadString("ImageRef");
  localizedName = LoadString("LocalizedName");
  calendarRef = LoadString("CalendarRef");
  alwaysActive = LoadBool("AlwaysActive");
  fontColorTimer = LoadColor("FontColorTimer");
}

bool PartyDef::IsAvatarAllowed(const std::string& avatarDefID) const {
  const auto level = LevelChartData::GetDefWithDefID(levelRef, true);
  return level && level->IsAvatarAllowed(avatarDefID);
}

bool PartyDef::IsPetAllowed(const std::string& petDefID) const {
  const auto level = LevelChartData::GetDefWithDefID(levelRef, true);
  return level && level->IsPetAllowed(petDefID);
}

bool PartyDef::IsAvailable(bool forToday) const {
  // The id is tested before the look-up, so a party without a valid calendar id never reaches the
  // chart.
  if (!isValidDefID(calendarRef)) return true;
  const auto calendar = CalendarChartData::GetDefWithDefID(calendarRef, true);
  if (!calendar) return true;
  if (calendar->dateType != CalendarDef::EDate::RANGE) return false;
  return forToday ? calendar->IsAvailable() : calendar->IsAvailableTomorrow();
}

void PartyScheduleDef::LoadEntry() {
  BaseDef::LoadEntry();
  partyListRef = LoadString("ListRef");
}

void ContestDef::LoadEntry() {
  BaseDef::LoadEntry();
  TitleDefID = LoadString("Title");
  DescriptionDefID = LoadString("Description");
  ImageDefID = LoadString("Image");
  CalendarDefID = LoadString("Calendar");
  URL = LoadString("URL");
}

void ConditionalEventDef::LoadEntry() {
  BaseDef::LoadEntry();
  // Stored as plain text; loading does not parse it, so malformed JSON is not noticed at this
  // point.
  jsonString = LoadString("Json");
  userVarID = LoadString("UserVar");
  userVarBit = LoadInt("UserVarBit");
  sortOrder = LoadInt("SortOrder");
}

namespace {

// An absent key and an explicit null both leave the target untouched, which is how the record's
// defaults survive. A value of the wrong type makes the JSON library throw.
template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& out) {
  if (const auto found = j.find(key); found != j.end() && !found->is_null()) found->get_to(out);
}

// Overload resolution prefers this more specialised form for optional members. An empty array
// gives a present but empty list, while an absent or null one leaves the member unset.
template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, std::optional<T>& out) {
  if (const auto found = j.find(key); found != j.end() && !found->is_null()) out = found->get<T>();
}

}  // namespace

// The JSON library finds this function by argument-dependent look-up for each array element, so it
// must stay in the namespace of its type and outside the anonymous one above.
void from_json(const nlohmann::json& j, ConditionalEventJsonData::Object& out) {
  ReadIfPresent(j, "type", out.type);
  ReadIfPresent(j, "value", out.value);
}

void from_json(const nlohmann::json& j, ConditionalEventJsonData& out) {
  ReadIfPresent(j, "conditionals", out.conditionals);
  ReadIfPresent(j, "events", out.events);
  ReadIfPresent(j, "onComplete", out.onComplete);
  ReadIfPresent(j, "setUserVar", out.setUserVar);
  ReadIfPresent(j, "autoComplete", out.autoComplete);
  ReadIfPresent(j, "nextConditionalCheckDelay", out.nextConditionalCheckDelay);
}

bool ConditionalEventJsonData::ShowTip() const {
  if (!events) return false;
  for (const Object& event : *events)
    if (event.type == "showTip") return true;
  return false;
}

std::string ConditionalEventJsonData::GetLocalizationDefID() const {
  if (!events) return "";
  // The comparison is exact, including case. An empty result can also come from a showTip event
  // without a value, so ShowTip is what tells that case from having no tip.
  for (const Object& event : *events)
    if (event.type == "showTip") return event.value;
  return "";
}

void TreasureHuntDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizedNameID = LoadString("LocalizedName");
  prizeRef = LoadString("PrizeRef");
  mapPosition = LoadVector3("MapPosition");
  animationPathBundleIDs = ListOrEmpty(LoadStringList("AnimationPathBundlesIDs"));
  allowedAvatars = ListOrEmpty(LoadStringList("AllowedAvatars"));
  localizedDescription = LoadString("LocalizedDescription");
  // Not read from a cell: each load sets it back to 0.
  treasureHuntTimeHours = 0;
  treasureHuntDifficultyRef = LoadString("JourneyDifficultyRef");
  overridingImageRef = LoadString("OverridingImageRef");
  overridingLocalizationRef = LoadString("OverridingLocalizationRef");
  _dateAdd = LoadDate("DateAdd");
  // The remove date goes through RemoveDate first, and IsAvailable compares against that result,
  // not the raw cell.
  _dateRemove = FeatureCells::RemoveDate(LoadDate("DateRemove"));
}

bool TreasureHuntDef::IsAvailable() const {
  const int64_t now = CoreDateUtils::CurrentTimeTicks();
  const bool hasAdd = _dateAdd >= 1;
  const bool hasRemove = _dateRemove >= 1;
  // Times are in ticks. With only a remove date of 500, 499 is open and 500 is closed; with only
  // an add date of 100, 100 is already open. When both are set, IsDateInRange decides the edges.
  if (!hasAdd && !hasRemove) return true;
  if (!hasAdd) return now < _dateRemove;
  if (!hasRemove) return now >= _dateAdd;
  return CoreDateUtils::IsDateInRange(now, _dateAdd, _dateRemove);
}

void TreasureHuntScheduleDef::LoadEntry() {
  BaseDef::LoadEntry();
  treasureHuntRefArray = ListOrEmpty(LoadStringList("JourneyRefArray"));
  dateRef = LoadString("DateRef");
}

void DailyInteractableDef::LoadEntry() {
  BaseDef::LoadEntry();
  LevelRef = LoadString("Level");
  CalendarRef = LoadString("ActiveDates");
}
