#include "data/charts/DebugChartData.h"

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "util/SharedUtils.h"

void DebugChartEnabling::MStart() {
  ManagedBehaviour::MStart();
  if (!DebugChartData::GetDefWithDefID(enableID, true))
    Dbg::LogError("Failed to find disabler def " + gameObject()->name(), gameObject());
  const bool value = DebugChartData::GetBoolWithDefID(enableID, valueInReleaseMode);
  Engine::GameObject* target = gameObjectReference ? gameObjectReference.get() : gameObject();
  SharedUtils::SetActiveUI(target, value != inverse);
}
