/*
 * Answers typed words with dictionary words by generating nearby spellings and asking the chart
 * which of them exist. GetAutoCorrection tries the registered misspellings and then goes on to
 * Correct, which AdvancedAutoCorrect calls directly. Correct consults the cache before handing
 * over to Search, which expands the word through CandidateLevels and lets BestOf choose. The
 * misspelling map and the cache are static and belong to one language, so FollowLanguage runs
 * before a correction reads them.
 */
#include "data/charts/ChatChartData.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <string_view>
#include <unordered_set>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

// An insertion-ordered set of texts; views into the stable deque make the look-up set.
template <class Text>
class OrderedTexts {
 public:
  using View = std::basic_string_view<typename Text::value_type>;
  // The view that is kept must be taken from the stored text after the move, since one of the
  // parameter would dangle once Add returns. A repeated text is dropped and keeps its first
  // position.
  void Add(Text text) {
    if (seen_.count(View(text))) return;
    order_.push_back(std::move(text));
    seen_.insert(View(order_.back()));
  }
  bool Empty() const { return order_.empty(); }
  const std::deque<Text>& Texts() const { return order_; }

 private:
  std::deque<Text> order_;
  std::unordered_set<View> seen_;
};

// Edits of a word whose characters are the units of Text (code points, or bytes of an ASCII word).
template <class Text>
void AddEdits(typename OrderedTexts<Text>::View word, int32_t level, OrderedTexts<Text>& out) {
  using Char = typename Text::value_type;
  // At level 0 a word of n letters gives n deletions, n - 1 transpositions, 26n replacements and
  // 26(n + 1) insertions before repeats are dropped. For "cat" that is 3 + 2 + 78 + 104 = 187,
  // beginning with "at", "act", "ct", "cta", "ca".
  const size_t n = word.size();
  for (size_t i = 0; i <= n; ++i) {
    if (i < n) {
      Text deletion(word.substr(0, i));
      deletion.append(word.substr(i + 1));
      out.Add(std::move(deletion));
    }
    if (i + 1 < n) {
      Text transposition(word);
      std::swap(transposition[i], transposition[i + 1]);
      out.Add(std::move(transposition));
    }
  }
  // Level 0 skips nothing. Above it, replacements and insertions run only while out is empty and
  // the word is below the limit. A word with at least one letter has put a deletion into out by
  // now, so such words add just deletions and transpositions, which keeps the second level small.
  const auto skip = [&](int32_t limit) { return level > 0 && (!out.Empty() || n >= static_cast<size_t>(limit)); };
  if (!skip(ChatChartData::AutoCorrectSkipReplaceWordLength())) {
    // Putting a letter in its own place yields the word itself, so a word containing a to z is
    // among its own candidates.
    for (size_t i = 0; i < n; ++i)
      for (Char c = Char('a'); c <= Char('z'); ++c) {
        Text replacement(word);
        replacement[i] = c;
        out.Add(std::move(replacement));
      }
  }
  if (!skip(ChatChartData::AutoCorrectSkipInsertWordLength())) {
    for (size_t i = 0; i <= n; ++i)
      for (Char c = Char('a'); c <= Char('z'); ++c) {
        Text insertion(word.substr(0, i));
        insertion.push_back(c);
        insertion.append(word.substr(i));
        out.Add(std::move(insertion));
      }
  }
}

// The two candidate levels of a word, as UTF-8 ids in generation order.
template <class Text>
struct CandidateLevels {
  OrderedTexts<Text> first, second;
  explicit CandidateLevels(const Text& word) { AddEdits<Text>(word, 0, first); }
  // Runs on demand because it expands each first-level text again. All these expansions share
  // second, and that shared set is what the skip test in AddEdits looks at.
  void MakeSecond() {
    for (const Text& edit : first.Texts()) AddEdits<Text>(edit, 1, second);
  }
};

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Code points of UTF-16 text: a surrogate pair is one letter, a lone surrogate stays itself.
std::u32string CodePoints(std::u16string_view units) {
  std::u32string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(u);
    }
  }
  return out;
}

std::u16string Units(std::u32string_view codePoints) {
  std::u16string out;
  out.reserve(codePoints.size());
  for (const char32_t c : codePoints) {
    if (c >= 0x10000) {
      // Reverses CodePoints: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and lower ten
      // bits 0x200 give D83D DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::vector<std::string> AsIds(const std::deque<std::string>& texts) { return {texts.begin(), texts.end()}; }
std::vector<std::string> AsIds(const std::deque<std::u32string>& texts) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const std::u32string& text : texts) out.push_back(TextUtf16::ToUtf8(Units(text)));
  return out;
}

}  // namespace

// On the first call no language is recorded and the maps have nothing to drop; later a changed
// language empties both. Whatever fills either map has to come through here first, or entries of
// two languages would mix.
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

// An unknown word is an ordinary answer here, so the look-up reports no error.
bool ChatChartData::IsValidWord(std::string_view word, int32_t chatMethod) {
  const auto def = GetDefWithDefID(word, false);
  return def && def->IsValid(chatMethod);
}

std::string ChatChartData::GetAutoCorrection(std::string_view word, int32_t chatMethod) {
  // An empty word would otherwise reach the search, where its insertions are the single letters a
  // to z.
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
  // An entry marked chat-only counts for method 0 alone; under another method the word is searched
  // again and the new outcome replaces the entry.
  if (const auto cached = _advancedAutoCorrectCache.find(key);
      cached != _advancedAutoCorrectCache.end() && cached->second.IsValid(chatMethod))
    return cached->second.text;
  if (TextUtf16::Length(word) > static_cast<size_t>(MaxCorrectedWordLength())) return key;
  return Search(key, chatMethod);
}

std::string ChatChartData::Search(const std::string& word, int32_t chatMethod) {
  const auto remember = [&word](std::string text, bool chatOnly) {
    // Emptying before the insert keeps the size within the limit. The word refers to the caller's
    // own string, not to a cache key, so it outlives the clearing.
    if (_advancedAutoCorrectCache.size() >= static_cast<size_t>(MaxCachedWords())) _advancedAutoCorrectCache.clear();
    _advancedAutoCorrectCache.insert_or_assign(word, AutoCorrectCacheItem(text, chatOnly));
    return text;
  };
  // Edits work on letters (code points); an ASCII word's letters are its bytes, so its
  // candidates are made as UTF-8 directly.
  const auto search = [&](auto& levels) {
    // A valid def one edit away ends the search, even if one two edits away would score higher.
    if (const auto best = BestOf(AsIds(levels.first.Texts()), chatMethod)) return remember(best->defID, best->chatOnly);
    levels.MakeSecond();
    if (const auto best = BestOf(AsIds(levels.second.Texts()), chatMethod)) return remember(best->defID, best->chatOnly);
    // Remembering the unchanged word spares the next request both levels of look-ups.
    return remember(word, false);
  };
  if (IsAscii(word)) {
    CandidateLevels<std::string> levels(word);
    return search(levels);
  }
  CandidateLevels<std::u32string> levels(CodePoints(TextUtf16::ToUtf16(word)));
  return search(levels);
}

std::shared_ptr<ChatDef> ChatChartData::BestOf(const std::vector<std::string>& candidates, int32_t chatMethod) {
  std::shared_ptr<ChatDef> best;
  std::vector<std::string> ids;
  // With 500 ids per query, 1,200 candidates go out as 500, 500 and 200. The best def carries over
  // between batches, and the strict comparison keeps the one met first on equal scores.
  for (size_t start = 0; start < candidates.size(); start += kMaxIdsPerQuery) {
    const size_t end = std::min(candidates.size(), start + kMaxIdsPerQuery);
    ids.assign(candidates.begin() + static_cast<std::ptrdiff_t>(start), candidates.begin() + static_cast<std::ptrdiff_t>(end));
    ++stats_.queries;
    stats_.largestQuery = std::max(stats_.largestQuery, ids.size());
    for (auto& def : GetDefsWithDefIDs(ids, false))
      if (def->IsValid(chatMethod) && (!best || def->score > best->score)) best = std::move(def);
  }
  return best;
}

ChatChartData::EditSet ChatChartData::Edits(std::u16string_view word, int32_t level) {
  OrderedTexts<std::u32string> out;
  AddEdits<std::u32string>(CodePoints(word), level, out);
  EditSet edits;
  edits.reserve(out.Texts().size());
  for (const std::u32string& edit : out.Texts()) edits.push_back(Units(edit));
  return edits;
}

namespace {

// A setting that is absent, not a number, zero or negative gives the fallback, so callers can cast
// the result to size_t without a negative value turning huge.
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
