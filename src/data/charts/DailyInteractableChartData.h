/*
 * Binds DailyInteractableDef to the shared chart base, which supplies the lookups; nothing is
 * added to them here.
 */
#pragma once
// The chart of the table "DailyInteractableChart".
#include "data/ChartDataObject.h"
#include "data/features/SocialEventDefs.h"

class DailyInteractableChartData : public ChartDataObject<DailyInteractableDef, DailyInteractableChartData> {
  KVRT_TYPE(DailyInteractableChartData, ChartDataObject<>, "DailyInteractableChartData")
};
