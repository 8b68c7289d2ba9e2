/*
 * Loads the stories and word choices of a fill-in-the-blanks game and checks that their parallel
 * lists fit together. A story's lists describe its blanks by position: entry i of the categories,
 * tags, ids and instructions belongs to the same slot. After loading, the story compares the list
 * length with the number of blanks found in its text for five languages. Problems are reported in
 * the log and loading carries on.
 */
#include "data/features/WordGameDefs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "data/features/FeatureCells.h"
#include "util/InvariantNumber.h"
#include "util/RuntimeRegex.h"

using FeatureCells::ListOrEmpty;

namespace {

// Built on first use and then shared by later counts. It matches an opening brace, one or more
// digits and a closing brace: "{0}" and "{12}" match, "{}" and "{a}" do not.
const RuntimeRegex& SlotPattern() {
  static const RuntimeRegex pattern(R"(({\d+[}]))");
  return pattern;
}

constexpr std::array<std::pair<Engine::SystemLanguage, const char*>, 5> kCheckedLanguages = {{
    {Engine::SystemLanguage::English, "English"},
    {Engine::SystemLanguage::Spanish, "Spanish"},
    {Engine::SystemLanguage::French, "French"},
    {Engine::SystemLanguage::German, "German"},
    {Engine::SystemLanguage::Portuguese, "Portuguese"},
}};

}  // namespace

void MadLibsStoryDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizationDefID = LoadString("LocalizationRef");
  slotCategories = ListOrEmpty(LoadStringList("SlotCategories", '|'));
  slotTags = ListOrEmpty(LoadStringList("SlotTags", '|'));
  slotIDs = ListOrEmpty(LoadStringList("SlotIDs", '|'));
  slotInstructionLocalizationDefIDs = ListOrEmpty(LoadStringList("SlotInstructionLocalizationRefArray"));
  // Must come after the four lists and the text id are loaded, since it compares them.
  CheckSlots();
}

void MadLibsStoryDef::CheckSlots() const {
  const size_t length = slotCategories.size();
  // Equal lengths are the precondition for the pair loop below, which indexes two lists with the
  // same i and j; returning here keeps those indices in range.
  if (slotTags.size() != length || slotIDs.size() != length || slotInstructionLocalizationDefIDs.size() != length) {
    Dbg::LogError("Error Loading " + defName + "!!! category, tag, id, and instruction lists must all be the same length!!!");
    return;
  }
  for (const auto& [language, name] : kCheckedLanguages) {
    const int32_t count = GetSlotCount(localizationDefID, language);
    // A negative count means there was nothing to compare, so a language without text is passed
    // over. Repeated blanks count separately: "{0} {1} {0}" gives 3 and needs three entries in
    // each list.
    if (count >= 0 && static_cast<size_t>(count) != length)
      Dbg::LogError("Error Loading " + defName + " " + name + " variant slot count does not match length of associated lists");
  }
  // Slots may share an id if they share the category. Ids a, b, a with categories noun, verb,
  // adjective log slots 0 and 2; starting j at i + 1 visits each pair once.
  for (size_t i = 0; i < length; ++i)
    for (size_t j = i + 1; j < length; ++j)
      if (slotIDs[i] == slotIDs[j] && slotCategories[i] != slotCategories[j])
        Dbg::LogError("Error Loading " + defName + "!!! Slot " + Invariant::ToString(static_cast<int64_t>(i)) + " and Slot " + Invariant::ToString(static_cast<int64_t>(j)) +
                      " have the same ID but not the same Category!!!");
}

int32_t MadLibsStoryDef::GetSlotCount(std::string_view inLocalizationDefID, Engine::SystemLanguage inLanguage) {
  const auto def = LocalizationChartData::GetDefWithDefID(inLocalizationDefID, false);
  return CountSlots(def ? def->GetLocalizedStringWithLanguage(inLanguage) : std::string());
}

int32_t MadLibsStoryDef::CountSlots(std::string_view text) {
  // -1 is kept apart from 0, which means a non-empty text without blanks and is still compared
  // with the list length.
  if (text.empty()) return -1;
  const std::optional<size_t> count = SlotPattern().CountMatches(text);
  if (!count) {
    Dbg::LogError("Unable to count the slots of a story text: the match stopped at its limits");
    return -1;
  }
  // Clamped before the cast, so a huge count cannot turn negative and pass for the -1 result.
  return static_cast<int32_t>(std::min<size_t>(*count, INT32_MAX));
}

void MadLibsWordOptionDef::LoadEntry() {
  BaseDef::LoadEntry();
  localizationDefIDs = ListOrEmpty(LoadStringList("LocalizationRefArray"));
  tags = ListOrEmpty(LoadStringList("Tags", '|'));
  categories = ListOrEmpty(LoadStringList("Categories", '|'));
  if (localizationDefIDs.size() != tags.size())
    Dbg::LogError("Error Loading " + defName + " QuilloryWordOption must have an equal number of tags and localizationRefs!!!");
  // Runs even after a length mismatch, since it indexes tags alone. Three equal tags log three
  // messages: 0 and 1, 0 and 2, 1 and 2.
  for (size_t i = 0; i < tags.size(); ++i)
    for (size_t j = i + 1; j < tags.size(); ++j)
      if (tags[i] == tags[j])
        Dbg::LogError("Error Loading " + defName + " Tag " + Invariant::ToString(static_cast<int64_t>(i)) + " and Tag " + Invariant::ToString(static_cast<int64_t>(j)) +
                      " are identical");
}
