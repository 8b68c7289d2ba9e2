#pragma once
// The defs of a named list (list chart) looked up in a chart class with errors shown; ids that
// name no def are logged and skipped, order kept.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/charts/ListChartData.h"

template <class TDef, class TChart>
std::vector<std::shared_ptr<TDef>> TypedListLookup(std::string_view listDefID) {
  std::vector<std::shared_ptr<TDef>> out;
  const auto defs = ListChartData::GetGenericListWithDefID(
      [](const std::string& id) -> std::shared_ptr<BaseDef> { return TChart::GetDefWithDefID(id, true); }, listDefID);
  for (const auto& def : defs)
    if (auto typed = std::dynamic_pointer_cast<TDef>(def)) out.push_back(std::move(typed));
  return out;
}
