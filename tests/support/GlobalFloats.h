#pragma once
// Float settings of the global chart for a test: the chart is made (and made the instance) on the
// first call, and each call caches one def.
#include <memory>

#include "data/charts/GlobalChartData.h"
#include "engine/GameObject.h"

namespace TestSupport {

inline void SetGlobalFloat(GlobalChartData*& chart, const char* id, float value) {
  if (!chart) {
    chart = Engine::GameObject::Create("globals")->AddComponent<GlobalChartData>();
    chart->SetInstance();
  }
  auto def = std::make_shared<GlobalDef>();
  def->defID = id;
  def->floatValue = value;
  chart->CacheDef(def);
}

}  // namespace TestSupport
