/*
 * Turns the id lists of groups and locations into def pointers and answers which den items a
 * location admits. LoadEntry stores ids only; the Init routines look them up afterwards, so the
 * charts they refer to must be loaded by then. IsValidHotspotItem takes another path: it compares
 * ids against the group chart and does not read the resolved lists.
 */
#include "data/features/HotSpotDefs.h"

#include <algorithm>

#include "data/charts/HotSpotGroupChartData.h"
#include "data/charts/HotSpotLocationChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/features/FeatureCells.h"

using FeatureCells::ListOrEmpty;

namespace {

// Drops a null def and a pointer the list already holds, so a repeated id, or a second resolve
// over the same defs, adds nothing.
template <class T>
void AppendOnce(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> def) {
  if (def && std::find(list.begin(), list.end(), def) == list.end()) list.push_back(std::move(def));
}

}  // namespace

void HotSpotGroupDef::LoadEntry() {
  BaseDef::LoadEntry();
  denAccessoryRefArray = ListOrEmpty(LoadStringList("DenAccessoryRefArray"));
}

void HotSpotLocationDef::LoadEntry() {
  BaseDef::LoadEntry();
  hotSpotGroupRefArray = ListOrEmpty(LoadStringList("HotSpotGroupRefArray"));
  denRef = LoadString("DenRef");
}

// Builds the union over the named groups: if they list items 1, 2 and 2, 3, the set holds 1, 2 and
// 3. The loop walks the chart, so a named id without a group adds nothing.
void HotSpotLocationDef::FindAllValidHotspotItemDefIds() {
  auto& ids = _validHotspotItemDefIds.emplace();
  HotSpotGroupChartData* groups = HotSpotGroupChartData::instance();
  if (!groups) return;
  for (const auto& group : groups->defList()) {
    if (std::find(hotSpotGroupRefArray.begin(), hotSpotGroupRefArray.end(), group->defID) == hotSpotGroupRefArray.end())
      continue;
    ids.insert(group->denAccessoryRefArray.begin(), group->denAccessoryRefArray.end());
  }
}

bool HotSpotLocationDef::IsValidHotspotItem(const std::string& denItemDefID) {
  if (!_validHotspotItemDefIds) FindAllValidHotspotItemDefIds();
  return _validHotspotItemDefIds->count(denItemDefID) > 0;
}

Engine::Routine HotSpotGroupChartData::Init() {
  ResolveGroups();
  co_return;
}

void HotSpotGroupChartData::ResolveGroups() {
  HotSpotGroupChartData* chart = instance();
  if (!chart) return;
  for (const auto& group : chart->defList()) {
    if (!group) continue;
    for (const std::string& id : group->denAccessoryRefArray)
      AppendOnce(group->denAccessoryDefs, DenAccessoryChartData::GetDefWithDefID(id, true));
  }
}

Engine::Routine HotSpotLocationChartData::Init() {
  ResolveLocations();
  co_return;
}

void HotSpotLocationChartData::ResolveLocations() {
  HotSpotLocationChartData* chart = instance();
  if (!chart) return;
  for (const auto& location : chart->defList()) {
    if (!location) continue;
    for (const std::string& id : location->hotSpotGroupRefArray)
      AppendOnce(location->hotSpotGroupDefs, HotSpotGroupChartData::GetDefWithDefID(id, true));
  }
}
