/*
 * Builds the phrase tables of both bubble chat modes from the list and localisation charts, and
 * answers lookups by place or by id. Until Init has run, a mode has no categories and place
 * lookups end in the fallbacks. Ids and texts sit in two parallel tables under the same category
 * and index, while a separate set of ids answers whether a number is a phrase of the mode.
 */
#include "ui/hud/BubbleChat.h"

#include <optional>

#include "core/logging/Dbg.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "util/InvariantNumber.h"

namespace {

// The category getters return references, so an out-of-range category needs an empty list that
// outlives the call.
const std::vector<std::string> gNoStrings;

}  // namespace

void BubbleChat::Init() {
  chat_.Init(kChatCategoriesListDefId);
  quib_.Init(kQuibCategoriesListDefId);
}

BubbleChat::BubbleChatMode* BubbleChat::GetMode(int32_t mode) {
  if (mode == static_cast<int32_t>(Mode::Quib)) return &quib_;
  if (mode == static_cast<int32_t>(Mode::Chat)) return &chat_;
  return nullptr;
}

// Fills local tables and moves them in at the end, so a rebuild replaces the old phrases instead
// of adding to them. References handed out earlier by the category getters do not survive it.
void BubbleChat::BubbleChatMode::Init(std::string_view categoriesListDefId) {
  std::set<std::string, std::less<>> all;
  std::vector<std::vector<std::string>> ids, texts;
  if (std::optional<std::vector<std::string>> categories = ListChartData::GetListWithDefID(categoriesListDefId)) {
    for (const std::string& categoryList : *categories) {
      std::vector<std::string>& categoryIds = ids.emplace_back();
      std::vector<std::string>& categoryTexts = texts.emplace_back();
      std::optional<std::vector<std::string>> phrases = ListChartData::GetListWithDefID(categoryList);
      if (!phrases) continue;
      for (const std::string& id : *phrases) {
        categoryIds.push_back(id);
        categoryTexts.push_back(LocalizationChartData::GetString(id));
        all.insert(id);
      }
    }
  }
  _allDefIds = std::move(all);
  _defIds = std::move(ids);
  _localizedStrings = std::move(texts);
}

const std::vector<std::string>& BubbleChat::BubbleChatMode::GetCategoryStrings(int32_t category) const {
  return category >= 0 && category < CategoryCount() ? _localizedStrings[static_cast<size_t>(category)] : gNoStrings;
}

const std::vector<std::string>& BubbleChat::BubbleChatMode::GetCategoryDefIds(int32_t category) const {
  return category >= 0 && category < CategoryCount() ? _defIds[static_cast<size_t>(category)] : gNoStrings;
}

// The index is kept when the category falls back: with 3 categories, place (7, 2) becomes (0, 2).
// If category 0 has no third phrase, a second error is logged and its first phrase is returned.
std::string BubbleChat::BubbleChatMode::GetLocalizationDefId(int32_t category, int32_t index) const {
  if (category < 0 || category >= CategoryCount()) {
    Dbg::LogError("Bubble Chat: Category " + std::to_string(category) +
                      " out of bounds. Setting to 0. This can happen if you have an old QUIB with text that isn't in "
                      "the game anymore.",
                  EDebugPerson::ALL);
    category = 0;
  }
  const std::vector<std::string>& ids = GetCategoryDefIds(category);
  if (index >= 0 && index < static_cast<int32_t>(ids.size())) return ids[static_cast<size_t>(index)];
  Dbg::LogError("Bubble Chat: Category " + std::to_string(category) + " out of bounds at index " +
                    std::to_string(index) +
                    ". Setting to 0. This can happen if you have an old QUIB with text that isn't in the game anymore.",
                EDebugPerson::ALL);
  return ids.empty() ? std::string() : ids.front();
}

// Reads the localisation chart at the time of the call, not the texts stored by Init.
std::string BubbleChat::BubbleChatMode::GetString(int32_t category, int32_t index) const {
  return LocalizationChartData::GetString(GetLocalizationDefId(category, index));
}

// The parsed number only tells ids from free text. The set is searched with the text itself, so an
// id must be spelled exactly as in the list.
std::string BubbleChat::BubbleChatMode::GetString(const std::string& textOrId) const {
  int32_t number = 0;
  if (!Invariant::TryParseInt32(textOrId, number)) return textOrId;
  return LocalizationChartData::GetString(IsValidDefId(textOrId) ? textOrId : FALLBACK_BUBBLE_CHAT_DEFID);
}
