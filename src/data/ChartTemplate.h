#pragma once
// Makes the scene-data template of a chart slot: a template object named after the chart class,
// carrying one chart component.
#include <string>

#include "data/ChartDataObject.h"
#include "engine/GameObject.h"

template <class TChart>
ChartDataObject<>* MakeChartTemplate() {
  return Engine::GameObject::CreateTemplate(std::string(TChart::StaticType().name))->template AddComponent<TChart>();
}
