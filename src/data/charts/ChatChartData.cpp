#include "data/charts/ChatChartData.h"

#include <exception>
#include <unordered_set>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

// An insertion-ordered set of texts.
class OrderedTexts {
 public:
  void Add(std::u16string text) {
    if (seen_.insert(text).second) order_.push_back(std::move(text));
  }
  bool Empty() const { return order_.empty(); }
  ChatChartData::EditSet Take() { return std::move(order_); }

 private:
  ChatChartData::EditSet order_;
  std::unordered_set<std::u16string> seen_;
};

void AddEdits(std::u16string_view word, int32_t level, OrderedTexts& out) {
  const size_t n = word.size();
  for (size_t i = 0; i <= n; ++i) {
    if (i < n) {
      std::u16string deletion(word.substr(0, i));
      deletion.append(word.substr(i + 1));
      out.Add(std::move(deletion));
    }
    if (i + 1 < n) {
      std::u16string transposition(word);
      std::swap(transposition[i], transposition[i + 1]);
      out.Add(std::move(transposition));
    }
  }
  const auto skip = [&](int32_t limit) { return level > 0 && (!out.Empty() || n >= static_cast<size_t>(limit)); };
  if (!skip(ChatChartData::AutoCorrectSkipReplaceWordLength())) {
    for (size_t i = 0; i < n; ++i)
      for (char16_t c = u'a'; c <= u'z'; ++c) {
        std::u16string replacement(word);
        replacement[i] = c;
        out.Add(std::move(replacement));
      }
  }
  if (!skip(ChatChartData::AutoCorrectSkipInsertWordLength())) {
    for (size_t i = 0; i <= n; ++i)
      for (char16_t c = u'a'; c <= u'z'; ++c) {
        std::u16string insertion(word.substr(0, i));
        insertion.push_back(c);
        insertion.append(word.substr(i));
        out.Add(std::move(insertion));
      }
  }
}

}  // namespace

void ChatChartData::FollowLanguage() {
  const Engine::SystemLanguage language = CoreGlobalSettingsManager::language();
  if (mapsLanguage_ == language) return;
  if (mapsLanguage_) {
    misspellingToDefDict.clear();
    _advancedAutoCorrectCache.clear();
  }
  mapsLanguage_ = language;
}

void ChatChartData::ResetStatics() {
  misspellingToDefDict.clear();
  _advancedAutoCorrectCache.clear();
  mapsLanguage_.reset();
  stats_ = {};
}

void ChatChartData::RegisterMisspelling(const std::string& misspelling, const std::shared_ptr<ChatDef>& def) {
  FollowLanguage();
  misspellingToDefDict.emplace(misspelling, def);
}

std::shared_ptr<ChatDef> ChatChartData::MisspellingDef(std::string_view misspelling) {
  const auto found = misspellingToDefDict.find(std::string(misspelling));
  return found == misspellingToDefDict.end() ? nullptr : found->second;
}

bool ChatChartData::IsValidWord(std::string_view word, int32_t chatMethod) {
  const auto def = GetDefWithDefID(word, false);
  return def && def->IsValid(chatMethod);
}

std::string ChatChartData::GetAutoCorrection(std::string_view word, int32_t chatMethod) {
  if (word.empty()) return std::string(word);
  try {
    FollowLanguage();
    if (const auto found = misspellingToDefDict.find(std::string(word));
        found != misspellingToDefDict.end() && found->second->IsValid(chatMethod))
      return found->second->defID;
    return Correct(word, chatMethod);
  } catch (const std::exception& error) {
    Dbg::LogException(error);
    return std::string(word);
  }
}

std::string ChatChartData::AdvancedAutoCorrect(std::string_view word, int32_t chatMethod) {
  try {
    FollowLanguage();
    return Correct(word, chatMethod);
  } catch (const std::exception& error) {
    Dbg::LogException(error);
    return std::string(word);
  }
}

std::string ChatChartData::Correct(std::string_view word, int32_t chatMethod) {
  std::string key(word);
  if (const auto cached = _advancedAutoCorrectCache.find(key);
      cached != _advancedAutoCorrectCache.end() && cached->second.IsValid(chatMethod))
    return cached->second.text;
  if (TextUtf16::Length(word) > static_cast<size_t>(MaxCorrectedWordLength())) return key;
  return Search(key, chatMethod);
}

std::string ChatChartData::Search(const std::string& word, int32_t chatMethod) {
  const auto remember = [&word](std::string text, bool chatOnly) {
    if (_advancedAutoCorrectCache.size() >= static_cast<size_t>(MaxCachedWords())) _advancedAutoCorrectCache.clear();
    _advancedAutoCorrectCache.insert_or_assign(word, AutoCorrectCacheItem(text, chatOnly));
    return text;
  };
  const EditSet first = Edits(TextUtf16::ToUtf16(word), 0);
  if (const auto best = BestOf(first, chatMethod)) return remember(best->defID, best->chatOnly);
  OrderedTexts second;
  for (const std::u16string& edit : first) AddEdits(edit, 1, second);
  if (const auto best = BestOf(second.Take(), chatMethod)) return remember(best->defID, best->chatOnly);
  return remember(word, false);
}

std::shared_ptr<ChatDef> ChatChartData::BestOf(const EditSet& candidates, int32_t chatMethod) {
  std::shared_ptr<ChatDef> best;
  std::vector<std::string> ids;
  for (size_t start = 0; start < candidates.size(); start += kMaxIdsPerQuery) {
    const size_t end = std::min(candidates.size(), start + kMaxIdsPerQuery);
    ids.clear();
    for (size_t i = start; i < end; ++i) ids.push_back(TextUtf16::ToUtf8(candidates[i]));
    ++stats_.queries;
    stats_.largestQuery = std::max(stats_.largestQuery, ids.size());
    for (auto& def : GetDefsWithDefIDs(ids, false))
      if (def->IsValid(chatMethod) && (!best || def->score > best->score)) best = std::move(def);
  }
  return best;
}

ChatChartData::EditSet ChatChartData::Edits(std::u16string_view word, int32_t level) {
  OrderedTexts out;
  AddEdits(word, level, out);
  return out.Take();
}

namespace {

int32_t PositiveSetting(std::string_view name, int32_t fallback) {
  const std::optional<std::string> text = Engine::BuildSettings::Get(name);
  int32_t value = 0;
  return text && Invariant::TryParseInt32(*text, value) && value > 0 ? value : fallback;
}

}  // namespace

int32_t ChatChartData::MaxCorrectedWordLength() {
  return PositiveSetting("chatAutoCorrectMaxWordLength", kDefaultMaxCorrectedWordLength);
}

int32_t ChatChartData::MaxCachedWords() { return PositiveSetting("chatAutoCorrectCacheWords", kDefaultMaxCachedWords); }
