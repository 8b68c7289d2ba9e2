#pragma once
// The description of one analytics event: its address or name, its parameter and how they are
// used ("URI", "Param", "Event", "UseParam", "URIArgument").
#include <string>

#include "data/defs/BaseDef.h"

class AnalyticsDef : public BaseDef {
  KVRT_TYPE(AnalyticsDef, BaseDef, "AnalyticsDef")

 public:
  std::string AnalyticsURI;
  std::string AnalyticsParam;
  bool AnalyticsEvent = false;
  bool AnalyticsUseParam = false;
  bool AnalyticsURIArgument = false;

  void LoadEntry() override;
};
