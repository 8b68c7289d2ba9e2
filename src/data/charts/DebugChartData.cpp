/*
 * Hands a debug switch to the shared ChartEnabling step at start.
 */
#include "data/charts/DebugChartData.h"

#include "data/charts/ChartEnabling.h"
#include "engine/GameObject.h"

void DebugChartEnabling::MStart() {
  ManagedBehaviour::MStart();
  // Looked up separately because the value passed below is the release value whether or not the
  // def exists.
  const bool found = DebugChartData::GetDefWithDefID(enableID, true) != nullptr;
  ChartEnabling::Apply(gameObject(), gameObjectReference.get(), found,
                       DebugChartData::GetBoolWithDefID(enableID, valueInReleaseMode), inverse);
}
