/*
 * Loads one dictionary word and enters its misspellings in the chart's map, which is shared by the
 * words. The base LoadEntry is not called, so the id is set and the names cleared here.
 */
#include "data/features/ChatDef.h"

#include "data/charts/ChatChartData.h"

void ChatDef::LoadEntry() {
  defID = LoadString("DefID");
  defName.clear();
  lowerDefName.clear();
  score = LoadInt("Weight");
  chatOnly = LoadInt("UsageFlags") != 0;
  const std::vector<std::string> misspellings = SplitMisspellings(LoadString("Misspellings"));
  if (misspellings.empty()) return;
  // Defs made outside a shared owner (none in the chart's own paths) register nothing.
  if (const std::shared_ptr<ChatDef> self = weak_from_this().lock())
    for (const std::string& misspelling : misspellings) ChatChartData::RegisterMisspelling(misspelling, self);
}

std::vector<std::string> ChatDef::SplitMisspellings(const std::string& cell) {
  std::vector<std::string> out;
  size_t start = 0;
  // The bound includes size() because a trailing comma leaves start there; "a,,b," yields "a" and
  // "b".
  while (start <= cell.size()) {
    const size_t comma = cell.find(',', start);
    const size_t end = comma == std::string::npos ? cell.size() : comma;
    if (end > start) out.push_back(cell.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}
