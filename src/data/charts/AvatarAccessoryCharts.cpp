/*
 * Answers queries over the avatar accessories and fills the accessory sets with their members. The
 * queries scan the full def list in order, and without a chart object they give an empty list or
 * null. Sets are linked the other way round from their table: each accessory names its set, and
 * the set chart's Init walks the accessories to collect the ids. An accessory's picture is reached
 * in two steps, from sort tag to sort def to image def.
 */
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarAccessorySetChartData.h"
#include "data/charts/AvatarAccessorySortChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/defs/CatalogueNeighbours.h"
#include "engine/Random.h"

namespace {

std::vector<std::shared_ptr<AvatarAccessoryDef>> AllAccessories() {
  AvatarAccessoryChartData* chart = AvatarAccessoryChartData::instance();
  return chart ? chart->defList() : std::vector<std::shared_ptr<AvatarAccessoryDef>>{};
}

}  // namespace

AvatarAccessoryChartData::List AvatarAccessoryChartData::GetListOfDefsForAttachPoint(
    ActorMeshAccessoryAttachPoint attachPoint) {
  List out;
  AvatarAccessoryChartData* chart = instance();
  if (!chart) return out;
  // The chart's own list, without a typed copy of it.
  for (const auto& def : chart->BaseDefList()) {
    // The base list holds untyped defs; the static cast relies on this chart holding nothing but
    // AvatarAccessoryDef rows.
    auto* accessory = static_cast<AvatarAccessoryDef*>(def.get());
    if (accessory->attachPoint == attachPoint) out.push_back(std::static_pointer_cast<AvatarAccessoryDef>(def));
  }
  return out;
}

std::shared_ptr<AvatarAccessoryDef> AvatarAccessoryChartData::GetRandomDefWithAttachPoint(
    ActorMeshAccessoryAttachPoint attachPoint) {
  const List defs = GetListOfDefsForAttachPoint(attachPoint);
  // Must come before the draw: an empty list has no valid index.
  if (defs.empty()) return nullptr;
  return defs[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(defs.size())))];
}

std::vector<std::shared_ptr<AvatarAccessoryInfo>> AvatarAccessoryChartData::GetAccessorySetItems(
    const std::string& setDefId) {
  std::vector<std::shared_ptr<AvatarAccessoryInfo>> out;
  // An environment hook that may be unset; without it the result is empty, whatever the set
  // contains.
  const auto& info = CatalogueNeighbours::Env().avatarAccessoryInfo;
  if (!info) return out;
  for (const auto& def : AllAccessories())
    if (def->belongsToSet == setDefId) out.push_back(info(def));
  return out;
}

std::shared_ptr<ImageDef> AvatarAccessoryChartData::GetClothingSortImageDef(const AvatarAccessoryDef& accessory) {
  for (const std::string& tag : accessory.sortTags) {
    if (tag == "2212") continue;
    const auto sort = AvatarAccessorySortChartData::GetDefWithDefID(tag, true);
    // The first tag that isn't skipped decides alone: with tags "2212", "5", "7", an unknown "5"
    // gives null and "7" is not tried.
    if (!sort) return nullptr;
    return ImageChartData::GetDefWithDefID(sort->imageRef, true);
  }
  return nullptr;
}

Engine::Routine AvatarAccessorySetChartData::Init() {
  FillSetMembers();
  // Makes the function a coroutine; the fill above runs without suspending.
  co_return;
}

void AvatarAccessorySetChartData::FillSetMembers() {
  for (const auto& accessory : AllAccessories()) {
    // "-1" marks an accessory that belongs to no set, so no look-up is made for it.
    if (accessory->belongsToSet == "-1") continue;
    if (auto set = GetDefWithDefID(accessory->belongsToSet, true)) set->accessoryIDs.push_back(accessory->defID);
  }
}

std::shared_ptr<AvatarAccessorySortDef> AvatarAccessorySortChartData::GetDefWithAttachPoint(
    ActorMeshAccessoryAttachPoint attachPoint) {
  AvatarAccessorySortChartData* chart = instance();
  if (!chart) return nullptr;
  for (const auto& def : chart->defList())
    if (def->attachPoint == attachPoint) return def;
  return nullptr;
}
