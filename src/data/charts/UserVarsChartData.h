#pragma once
// The chart of the table "UserVarsChart".
#include "data/ChartDataObject.h"
#include "data/features/InterfaceDefs.h"

class UserVarsChartData : public ChartDataObject<UserVarDef, UserVarsChartData> {
  KVRT_TYPE(UserVarsChartData, ChartDataObject<>, "UserVarsChartData")
};
