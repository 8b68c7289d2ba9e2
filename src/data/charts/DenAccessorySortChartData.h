/*
 * Binds DenAccessorySortDef to the shared chart base, which supplies the lookups; nothing is added
 * to them here.
 */
#pragma once
// The chart of the table "DenAccessorySortChart".
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/DenDefs.h"

class DenAccessorySortChartData : public ChartDataObject<DenAccessorySortDef, DenAccessorySortChartData> {
  KVRT_TYPE(DenAccessorySortChartData, ChartDataObject<>, "DenAccessorySortChartData")
};
