/*
 * Scans the trader offers in chart order and returns the first that counts as today's.
 */
#include "data/charts/NPCTraderChartData.h"

std::shared_ptr<NPCTraderDef> NPCTraderChartData::GetActiveTraderDef() {
  NPCTraderChartData* chart = instance();
  if (!chart) return nullptr;
  for (const std::shared_ptr<NPCTraderDef>& offer : chart->defList())
    if (offer->IsToday()) return offer;
  return nullptr;
}
