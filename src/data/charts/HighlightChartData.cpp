#include "data/charts/HighlightChartData.h"

HighlightChartData::Environment& HighlightChartData::Env() {
  static Environment env;
  return env;
}

void HighlightChartData::ShowHighlight(std::string_view inDefID) {
  std::shared_ptr<HighlightDef> def = GetDefWithDefID(inDefID, true);
  if (def && Env().openItemHighlightWindow) Env().openItemHighlightWindow(std::move(def), std::string());
}
