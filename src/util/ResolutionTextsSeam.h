#pragma once
// The localised texts that the resolution choice shows, without the text chart's class: defined
// with it (data/charts/ResolutionTextsSeam.cpp).
#include <string>

struct ResolutionTextsSeam {
  // The text of a def id; empty without the localised-text chart.
  static std::string Text(const std::string& locDefId);
};
