/*
 * Looks up word lists and localized words for names, and gives an empty or false result when the
 * id, list or word is absent.
 */
#include "util/misc/NameWords.h"

#include "core/CoreGlobalSettingsManager.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Random.h"

namespace NameWords {

std::optional<std::vector<std::string>> List(std::string_view listDefId) {
  return ListChartData::GetListWithDefID(listDefId);
}

std::string RandomEntry(const std::optional<std::vector<std::string>>& list) {
  if (!list || list->empty()) return {};
  // Range must leave out its upper bound here, or the size itself would index past the end.
  return (*list)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list->size())))];
}

std::optional<std::string> Form(std::string_view wordDefId, bool female) {
  if (wordDefId.empty()) return std::nullopt;
  const auto word = LocalizationChartData::GetDefWithDefID(wordDefId, false);
  if (!word) return std::nullopt;
  return word->GetAsMaleOrFemale(female);
}

bool IsFemale(std::string_view wordDefId) {
  if (wordDefId.empty()) return false;
  const auto word = LocalizationChartData::GetDefWithDefID(wordDefId, false);
  // An unknown word counts as not female, the same answer as for an empty id.
  return word && word->IsFemale();
}

bool IsLanguageReversed() { return CoreGlobalSettingsManager::IsLanguageReversed(); }

}  // namespace NameWords
