/*
 * Refuses repeated values in chosen CSV columns with two process-wide tables keyed by sheet, one
 * of lower-cased column keys and one of values already seen. A column has to be declared through
 * addUnique before checkUnique records its values, so cells checked earlier are not compared with
 * later ones. Both forms of clearData drop declarations and values together.
 */
#include "data/CSVUniques.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/logging/Dbg.h"
#include "util/TextUtf16.h"

namespace {

using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

Table& Uniques() {
  static Table table;
  return table;
}
Table& UniqueKeys() {
  static Table table;
  return table;
}

bool Contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void CSVUniques::addUnique(std::string_view sheetKey, std::string_view uniqueKey) {
  auto& keys = UniqueKeys()[std::string(sheetKey)];
  std::string lower = TextUtf16::ToLowerInvariant(uniqueKey);
  if (!Contains(keys, lower)) keys.push_back(std::move(lower));
}

bool CSVUniques::checkUnique(std::string_view sheetKey, std::string_view key, std::string_view value) {
  const auto keys = UniqueKeys().find(sheetKey);
  if (keys == UniqueKeys().end() || keys->second.empty()) return true;
  if (!Contains(keys->second, TextUtf16::ToLowerInvariant(key))) return true;
  // One list serves the declared columns of a sheet together. Values are compared exactly, case
  // included, while column keys are compared in lower case.
  auto& seen = Uniques()[std::string(sheetKey)];
  if (Contains(seen, value)) {
    const std::string message = "Duplicate value in unique column: sheet " + std::string(sheetKey) + ", column " +
                                std::string(key) + ", value " + std::string(value);
    Dbg::LogError(message);
    Dbg::LogError(message);
    return false;
  }
  seen.emplace_back(value);
  return true;
}

void CSVUniques::clearData() {
  Uniques().clear();
  UniqueKeys().clear();
}

void CSVUniques::clearData(std::string_view sheetKey) {
  if (auto it = Uniques().find(sheetKey); it != Uniques().end()) Uniques().erase(it);
  if (auto it = UniqueKeys().find(sheetKey); it != UniqueKeys().end()) UniqueKeys().erase(it);
}
