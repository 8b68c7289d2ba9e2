#pragma once
// The chart of the table "ChatChart". Its defs read the base columns so far; the def class and
// its columns come with the feature that uses them.
#include <string>

#include "data/ChartDataObject.h"
#include "data/defs/BaseDef.h"

class ChatChartData : public ChartDataObject<BaseDef, ChatChartData> {
  KVRT_TYPE(ChatChartData, ChartDataObject<>, "ChatChartData")

 public:
  std::string DatabaseName() const override { return "charts_chat"; }
  bool Localized() const override { return true; }
};
