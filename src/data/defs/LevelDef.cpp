/*
 * Loads a level row and works out which scenes and bundles the level uses at the moment. The
 * override refs are resolved to defs once, on first use, and kept until the next LoadEntry. Each
 * query then goes through CurrentOverrideDefs, which filters them by availability and sorts by
 * priority, so two queries made at different times can disagree when an override starts or ends in
 * between.
 */
#include "data/defs/LevelDef.h"

#include <algorithm>

#include "data/charts/CalendarChartData.h"
#include "data/charts/LevelOverrideChartData.h"
#include "data/defs/LevelOverrideDef.h"

namespace {

// No list, or an empty one, admits everybody; otherwise the id must match an entry exactly.
bool Admits(const LevelDef::List& list, std::string_view id) {
  return !list || list->empty() || std::find(list->begin(), list->end(), id) != list->end();
}

}  // namespace

void LevelDef::LoadEntry() {
  BaseDef::LoadEntry();
  calendarRef = LoadString("CalendarRef");
  _bundleID = LoadString("BundleID");
  engineLevelName_ = LoadString("EngineLevelName");
  levelType = static_cast<ELevelType>(LoadInt("LevelType"));
  tempImageBundleID = LoadString("TempImageBundleID");
  localizedNameID = LoadString("LocalizedName");
  levelOverrideRefs = LoadStringList("LevelOverrideRefs");
  environmentType = static_cast<LevelEnvironmentType>(LoadInt("EnvironmentType"));
  isSharded = LoadBool("IsSharded");
  isTopLevel = LoadBool("IsTopLevel");
  isInterior = LoadBool("IsInterior");
  doDayNightCycle = LoadBool("DayNightCycle");
  shadowLightRotation = LoadVector3("ShadowLightRotation");
  shadowLightColorID = LoadString("ShadowLightColor");
  allowedAvatars = LoadStringList("AllowedAvatars");
  allowedPets = LoadStringList("AllowedPets");
  levelOverrideRefs = LoadStringList("LevelOverrideRefs");
  requiredStatusEffects = LoadStringList("RequiredStatusEffects");
  forcedAvatarRef_ = LoadString("ForcedAvatarRef");
  forcedPetRef_ = LoadString("ForcedPetRef");
  forcedColors = LoadStringList("ForcedColors");
  _forcePlayAsPet = LoadBool("ForcePlayAsPet");
  // Drops the defs resolved from the earlier refs, so the next read looks up the newly loaded
  // ones.
  _levelOverrideDefs.reset();
}

const std::vector<std::shared_ptr<LevelOverrideDef>>& LevelDef::LevelOverrideDefs() {
  if (!_levelOverrideDefs) {
    _levelOverrideDefs.emplace();
    if (levelOverrideRefs) *_levelOverrideDefs = LevelOverrideChartData::GetDefsWithDefIDs(*levelOverrideRefs, true);
  }
  return *_levelOverrideDefs;
}

std::vector<std::shared_ptr<LevelOverrideDef>> LevelDef::CurrentOverrideDefs() {
  std::vector<std::shared_ptr<LevelOverrideDef>> current;
  for (const auto& o : LevelOverrideDefs())
    if (o->IsAvailable()) current.push_back(o);
  // Stable, so equal priorities keep the order of the ref list: priorities 1, 5, 5 give the first
  // 5, the second 5, then 1.
  std::stable_sort(current.begin(), current.end(), [](const auto& a, const auto& b) { return a->priority > b->priority; });
  return current;
}

// Chosen independently of the scene name. If the priority 5 override has only a bundle id and the
// priority 3 one has both, the bundle comes from the first and the scene from the second.
std::string LevelDef::BundleID() {
  for (const auto& o : CurrentOverrideDefs())
    if (!o->isAdditive && !o->bundleID.empty()) return o->bundleID;
  return _bundleID;
}

std::string LevelDef::EngineLevelName() {
  for (const auto& o : CurrentOverrideDefs())
    if (!o->isAdditive && !o->engineLevelName.empty()) return o->engineLevelName;
  return engineLevelName_;
}

// Filters on the bundle id, not the scene name, exactly as AdditiveBundleIDs does, so entry i of
// both lists belongs to the same override while availability is unchanged.
std::vector<std::string> LevelDef::AdditiveEngineLevelNames() {
  std::vector<std::string> out;
  for (const auto& o : CurrentOverrideDefs())
    if (o->isAdditive && !o->bundleID.empty()) out.push_back(o->engineLevelName);
  return out;
}

std::vector<std::string> LevelDef::AdditiveBundleIDs() {
  std::vector<std::string> out;
  for (const auto& o : CurrentOverrideDefs())
    if (o->isAdditive && !o->bundleID.empty()) out.push_back(o->bundleID);
  return out;
}

// A calendar id that is invalid or not found leaves the level open; only an existing calendar can
// close it.
bool LevelDef::IsAvailable() const {
  if (!isValidDefID(calendarRef)) return true;
  auto calendar = CalendarChartData::GetDefWithDefID(calendarRef, true);
  return !calendar || calendar->IsAvailable();
}

bool LevelDef::IsAvatarAllowed(std::string_view avatarDefId) const { return Admits(allowedAvatars, avatarDefId); }

bool LevelDef::IsPetAllowed(std::string_view petDefId) const { return Admits(allowedPets, petDefId); }
