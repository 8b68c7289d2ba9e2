/*
 * Answers the empty text while no localization chart is live.
 */
#include "util/ResolutionTextsSeam.h"

#include "data/charts/LocalizationChartData.h"

std::string ResolutionTextsSeam::Text(const std::string& locDefId) {
  if (LocalizationChartData::instance() == nullptr) return "";
  return LocalizationChartData::GetString(locDefId);
}
