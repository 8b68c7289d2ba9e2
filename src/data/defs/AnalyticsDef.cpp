/*
 * Fills an analytics def from its chart row, after the base class has read its part.
 */
#include "data/defs/AnalyticsDef.h"

void AnalyticsDef::LoadEntry() {
  BaseDef::LoadEntry();
  AnalyticsURI = LoadString("URI");
  AnalyticsParam = LoadString("Param");
  AnalyticsEvent = LoadBool("Event");
  AnalyticsUseParam = LoadBool("UseParam");
  AnalyticsURIArgument = LoadBool("URIArgument");
}
