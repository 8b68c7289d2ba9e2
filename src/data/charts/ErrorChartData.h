#pragma once
// The chart of the table "ErrorChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class ErrorChartData : public ChartDataObject<ErrorDef, ErrorChartData> {
  KVRT_TYPE(ErrorChartData, ChartDataObject<>, "ErrorChartData")
};
