/*
 * Finds a level by the engine scene it loads, and switches scene objects by whether a level is
 * available. The search walks the chart's rows, while the behaviour looks one def up by its id
 * when it starts.
 */
#include "data/charts/LevelChartData.h"

#include "core/logging/Dbg.h"
#include "data/defs/LevelOverrideDef.h"
#include "engine/GameObject.h"
#include "util/SharedUtils.h"

namespace {
constexpr std::string_view kEpicDenPartyRoom = "32838";
}

std::shared_ptr<LevelDef> LevelChartData::GetLevelDefWithEngineLevelName(std::string_view inName) {
  LevelChartData* chart = instance();
  if (chart) {
    const auto defs = chart->defList();
    for (const auto& def : defs)
      if (def->defID != kEpicDenPartyRoom && def->OwnEngineLevelName() == inName) return def;
    // Runs only once no own scene has matched, so an own scene in a late row beats an override in
    // an early one.
    for (const auto& def : defs)
      for (const auto& o : def->LevelOverrideDefs())
        if (o->engineLevelName == inName) return def;
  }
  Dbg::LogError("Unable to find Level Def with level name " + std::string(inName));
  return nullptr;
}

void LevelChartEnabling::MStart() {
  ManagedBehaviour::MStart();
  auto def = LevelChartData::GetDefWithDefID(levelID, true);
  const bool active = def && def->IsAvailable();
  if (!active) Dbg::LogError("Failed to find def " + gameObject()->name(), gameObject());
  // With no objects listed to enable, the behaviour's own object is switched instead.
  if (gameObjectReferencesEnabled.empty()) SharedUtils::SetActiveUI(gameObject(), active);
  for (const auto& object : gameObjectReferencesEnabled) SharedUtils::SetActiveUI(object.get(), active);
  for (const auto& object : gameObjectReferencesDisabled) SharedUtils::SetActiveUI(object.get(), !active);
}
