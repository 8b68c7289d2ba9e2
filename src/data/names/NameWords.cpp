#include "data/names/NameWords.h"

#include <random>

#include "core/CoreGlobalSettingsManager.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"

namespace NameWords {

std::optional<std::vector<std::string>> List(std::string_view listDefId) {
  return ListChartData::GetListWithDefID(listDefId);
}

namespace {

// Names are drawn from a generator of their own, seeded from the device's entropy: the engine's
// shared generator is game state that other code seeds and replays.
std::mt19937& NameSource() {
  static std::mt19937 source{std::random_device{}()};
  return source;
}

}  // namespace

std::string RandomEntry(const std::optional<std::vector<std::string>>& list) {
  if (!list || list->empty()) return {};
  std::uniform_int_distribution<size_t> pick(0, list->size() - 1);
  return (*list)[pick(NameSource())];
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
  return word && word->IsFemale();
}

bool IsLanguageReversed() { return CoreGlobalSettingsManager::IsLanguageReversed(); }

}  // namespace NameWords
