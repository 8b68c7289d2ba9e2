#pragma once
// The chat dictionary ("ChatChart" in "charts_chat_" + language): IsValidWord, and the
// correction of typed words. A correction first asks the misspelling map, then searches the
// words one and then two edits away (Edits, on letters: code points, so a surrogate pair is one
// letter and no candidate holds half of it) with bulk look-ups that report no errors, and picks
// the candidate of highest weight (the earliest generated among equal ones).
// Every outcome, a failed search too, is cached per word.
//
// Bounds: a bulk look-up carries at most kMaxIdsPerQuery ids (a level's candidates go in as
// many batches as they need, in generation order); words longer than the setting
// "chatAutoCorrectMaxWordLength" (UTF-16 units, default 20) are answered unchanged without a
// search; the cache holds at most "chatAutoCorrectCacheWords" words (default 20,000) and is
// emptied when it is full; the
// cache and the misspelling map are emptied when the language changes. Nothing here throws to
// the caller: a failure answers the word unchanged, logged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/ChartDataObject.h"
#include "data/features/ChatDef.h"
#include "engine/SystemLanguage.h"

// What the corrections' searches did since the last reset: bulk look-ups made and the most ids
// in one.
struct ChatSearchStats {
  size_t queries = 0;
  size_t largestQuery = 0;
};

class ChatChartData : public ChartDataObject<ChatDef, ChatChartData> {
  KVRT_TYPE(ChatChartData, ChartDataObject<>, "ChatChartData")

 public:
  std::string DatabaseName() const override { return "charts_chat"; }
  bool Localized() const override { return true; }

  struct AutoCorrectCacheItem {
    AutoCorrectCacheItem(std::string word, bool chatOnly) : text(std::move(word)), _chatOnly(chatOnly) {}
    std::string text;
    bool _chatOnly = false;
    bool IsValid(int32_t chatMethod) const { return chatMethod == 0 || !_chatOnly; }
  };
  // The texts of Edits in the order they were first added.
  using EditSet = std::vector<std::u16string>;

  static constexpr size_t kMaxIdsPerQuery = 500;
  static constexpr int32_t kDefaultMaxCachedWords = 20000;
  static constexpr int32_t kDefaultMaxCorrectedWordLength = 20;

  static bool IsValidWord(std::string_view word, int32_t chatMethod);
  static std::string GetAutoCorrection(std::string_view word, int32_t chatMethod);
  static std::string AdvancedAutoCorrect(std::string_view word, int32_t chatMethod);
  static EditSet Edits(std::u16string_view word, int32_t level);
  static int32_t AutoCorrectSkipReplaceWordLength() { return _autoCorrectSkipReplaceWordLength; }
  static int32_t AutoCorrectSkipInsertWordLength() { return _autoCorrectSkipInsertWordLength; }
  // The settings "chatAutoCorrectMaxWordLength" and "chatAutoCorrectCacheWords" (positive whole
  // numbers), else their defaults.
  static int32_t MaxCorrectedWordLength();
  static int32_t MaxCachedWords();

  // Called by ChatDef's load: the first def of a misspelling keeps it.
  static void RegisterMisspelling(const std::string& misspelling, const std::shared_ptr<ChatDef>& def);
  static std::shared_ptr<ChatDef> MisspellingDef(std::string_view misspelling);
  static size_t CachedWordCount() { return _advancedAutoCorrectCache.size(); }

  using SearchStats = ChatSearchStats;
  static const SearchStats& Stats() { return stats_; }
  // Empties both maps and the statistics (a fresh run, tests).
  static void ResetStatics();

 private:
  static std::string Correct(std::string_view word, int32_t chatMethod);
  static std::string Search(const std::string& word, int32_t chatMethod);
  // The best valid def among the candidates, in order; none without one.
  static std::shared_ptr<ChatDef> BestOf(const std::vector<std::string>& candidates, int32_t chatMethod);
  // Empties both maps when the language is not the one they were filled in.
  static void FollowLanguage();

  inline static std::unordered_map<std::string, std::shared_ptr<ChatDef>> misspellingToDefDict;
  inline static std::unordered_map<std::string, AutoCorrectCacheItem> _advancedAutoCorrectCache;
  inline static int32_t _autoCorrectSkipReplaceWordLength = 9;
  inline static int32_t _autoCorrectSkipInsertWordLength = 8;
  inline static std::optional<Engine::SystemLanguage> mapsLanguage_;
  inline static SearchStats stats_;
};
