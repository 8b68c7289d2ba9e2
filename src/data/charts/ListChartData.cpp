/*
 * Hands out the ids or texts of a list def, raw or resolved. The raw getters keep a missing def
 * apart from an empty list, while the two resolving getters build on the id getter and answer an
 * empty vector for both.
 */
#include "data/charts/ListChartData.h"

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"

std::optional<std::vector<std::string>> ListChartData::GetListWithDefID(std::string_view inDefID) {
  auto def = GetDefWithDefID(inDefID, true);
  if (!def) return std::nullopt;
  return def->refs;
}

std::optional<std::vector<std::string>> ListChartData::GetStringListWithDefID(std::string_view inDefID) {
  auto def = GetDefWithDefID(inDefID, true);
  if (!def) return std::nullopt;
  return def->strings;
}

std::vector<std::shared_ptr<BaseDef>> ListChartData::GetGenericListWithDefID(
    const std::function<std::shared_ptr<BaseDef>(const std::string&)>& lookup, std::string_view inDefID) {
  std::vector<std::shared_ptr<BaseDef>> out;
  const auto ids = GetListWithDefID(inDefID);
  if (!ids) return out;
  for (const std::string& id : *ids) {
    // A dropped id shortens the result, so its indexes need not match those of the list.
    if (auto def = lookup(id)) {
      out.push_back(std::move(def));
    } else {
      Dbg::LogError("Passed in Dictionary does not contain Def with ID: " + id + " for generic list with ID: " +
                    std::string(inDefID));
    }
  }
  return out;
}

std::vector<std::string> ListChartData::GetLocalizedStringsFromListWithDefID(std::string_view inDefID) {
  std::vector<std::string> out;
  // An id without a text still adds "-1", so positions here do match the list.
  if (const auto ids = GetListWithDefID(inDefID))
    for (const std::string& id : *ids) out.push_back(LocalizationChartData::GetString(id));
  return out;
}
