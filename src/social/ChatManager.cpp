/*
 * Turns a typed line into a verdict and a tidied text. AdjustTextKVInput passes the line to
 * AdjustKeyboardText, which calls AdjustText and joins its per-word results into a plain and a
 * coloured text. AdjustText cuts, tidies and splits the line, looks for banned words, and only
 * then looks up and corrects word by word. The steps are static functions; what they share between
 * calls is the first-use flag and the banned-word cache, both cleared by ResetStatics.
 */
#include "social/ChatManager.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/ChatChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "model/UserInfoMe.h"
#include "ui/framework/FeatureWindows.h"
#include "util/SharedUtils.h"
#include "util/TextUtf16.h"

namespace {

constexpr std::string_view kCustomKeyboard = "25827";
constexpr std::string_view kUseDictionary = "64122";
constexpr std::string_view kMaxChatLength = "17457";
constexpr std::string_view kMaxQuibLength = "27288";
constexpr std::string_view kInstantBanWords = "64217";
constexpr std::string_view kKeyboardValidColor = "[674425FF]";
constexpr std::string_view kInvalidColor = "[FF0000]";

// A unit is upper case if lower-casing changes it, so digits, marks and letters without case count
// as lower: 'A' gives true, '7' false.
bool ChatIsUpper(char16_t c) { return TextUtf16::ToLowerInvariant(c) != c; }

// Empty pieces are kept, so there is always one word more than there are spaces: "hi " gives "hi"
// and "", and an empty text gives one empty word.
std::vector<std::string> ChatSplitAtSpaces(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(' ', start);
    if (at == std::string::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

int32_t ChatLength(std::string_view text) { return static_cast<int32_t>(TextUtf16::Length(text)); }

}  // namespace

bool ChatManager::CustomKeyboardOn() { return GlobalChartData::GetBoolWithDefID(kCustomKeyboard, false); }

const std::set<std::string>& ChatManager::SuperNaughtyWords() {
  const LanguageId language = UserInfo::Me::AccountLanguageId();
  // The flag is needed beside the language, whose starting value English would otherwise pass for
  // a filled cache. Callers get a reference to this shared set, and its contents change at the
  // next rebuild.
  if (superNaughtyWordsBuilt_ && _superNaughtyWordsLanguage == language) return _superNaughtyWords;
  _superNaughtyWords.clear();
  const std::string list = LocalizationChartData::Get(kInstantBanWords, "");
  size_t start = 0;
  for (;;) {
    const size_t at = list.find(',', start);
    _superNaughtyWords.insert(list.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  _superNaughtyWordsLanguage = language;
  superNaughtyWordsBuilt_ = true;
  return _superNaughtyWords;
}

void ChatManager::ResetStatics() {
  _superNaughtyWords.clear();
  // Enough to force a rebuild, so the remembered language can stay as it is.
  superNaughtyWordsBuilt_ = false;
  initialized_ = false;
}

void ChatManager::Init() {
  if (initialized_) return;
  // Set before the work, so a call that comes back here during it returns at once.
  initialized_ = true;
  FeatureWindows::BuildPhraseTables();
  Dbg::Log("#Chat# Chat manager set up: phrase tables built");
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(SharedUtils::SetupAvailablePurchasables());
}

int32_t ChatManager::MaxLength(CommunicationMethod method) {
  return GlobalChartData::GetIntWithDefID(method == CommunicationMethod::QUIB ? kMaxQuibLength : kMaxChatLength, 0);
}

std::string ChatManager::FixLength(std::string_view text, CommunicationMethod method) {
  // A limit of zero or less leaves no text rather than unlimited text. The clamp also keeps a
  // negative value from becoming a huge size_t in the cast below.
  const int32_t limit = std::max(0, MaxLength(method));
  if (ChatLength(text) <= limit) return std::string(text);
  return TextUtf16::Truncate(text, static_cast<size_t>(limit));
}

std::string ChatManager::FixSpacing(std::string_view text) {
  size_t lead = 0;
  while (lead < text.size()) {
    size_t next = lead;
    // DecodeOne moves next past one whole character, and lead follows only if that was white
    // space, so a multi-byte space is dropped in full and no other character is split.
    if (!TextUtf16::IsWhiteSpace(TextUtf16::DecodeOne(text, next))) break;
    lead = next;
  }
  // " {2,}" -> " ": a space is one byte and never part of a longer UTF-8 sequence.
  std::string out;
  out.reserve(text.size() - lead);
  for (size_t i = lead; i < text.size(); ++i) {
    // Compares with the last byte kept, so a run of any length leaves one space: "a   b" becomes
    // "a b". A single trailing space stays.
    if (text[i] == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(text[i]);
  }
  return out;
}

// Here sum is the UTF-16 position at which word i starts, and the extra 1 is the space after it.
// In "hello big" a cursor at 5 still belongs to word 0 (0 + 5 >= 5), and at 6 to word 1 (6 + 3 >=
// 6). A cursor past the end gives the last word, an empty list 0.
size_t ChatManager::GetCurrWordIndex(const std::vector<std::string>& words, int32_t cursorPosition) {
  int32_t sum = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const int32_t length = ChatLength(words[i]);
    if (sum + length >= cursorPosition) return i;
    sum += length + 1;
  }
  return words.empty() ? 0 : words.size() - 1;
}

bool ChatManager::ContainsSuperNaughtyWords(const std::vector<std::string>& words, bool finishedTyping,
                                            size_t currentWordIndex) {
  const auto& banned = SuperNaughtyWords();
  for (size_t i = 0; i < words.size(); ++i) {
    if (!finishedTyping && i == currentWordIndex) continue;
    if (banned.count(words[i]) != 0) return true;
  }
  return false;
}

// A mark in first place stays in the word: "!hi?" gives "!hi" and "?", and a lone "?" is a word
// with no remainder. The word is therefore empty only when the text is.
void ChatManager::SplitWordAndRemainder(std::string_view text, std::string& word, std::string& remainder) {
  // The marks are ASCII and never part of a longer UTF-8 sequence: a byte search from the second
  // byte finds the same mark as a search from the second UTF-16 unit.
  const size_t at = text.size() < 2 ? std::string_view::npos : text.find_first_of("!,.?", 1);
  if (at == std::string_view::npos) {
    word.assign(text);
    remainder.clear();
    return;
  }
  word.assign(text.substr(0, at));
  remainder.assign(text.substr(at));
}

ChatManager::CaseType ChatManager::GetCaseType(std::string_view word) {
  // Only the first two UTF-16 units decide.
  char16_t first[2] = {0, 0};
  size_t count = 0;
  // Two UTF-8 characters take at most eight bytes and give at least two units, so the cut at eight
  // bytes cannot damage the units that count.
  TextUtf16::ForEachUnit(word.substr(0, std::min<size_t>(word.size(), 8)), [&](char16_t unit) {
    if (count < 2) first[count] = unit;
    ++count;
  });
  // Examples: "Hello" is FirstUpper, "HEllo" and "I" are AllUpper, "hELLO" and an empty word are
  // AllLower.
  if (count == 0) return CaseType::AllLower;
  if (count == 1) return ChatIsUpper(first[0]) ? CaseType::AllUpper : CaseType::AllLower;
  if (!ChatIsUpper(first[0])) return CaseType::AllLower;
  return ChatIsUpper(first[1]) ? CaseType::AllUpper : CaseType::FirstUpper;
}

std::string ChatManager::ToCaseType(std::string_view word, CaseType type) {
  switch (type) {
    case CaseType::AllUpper: return TextUtf16::ToUpperInvariant(word);
    case CaseType::AllLower: return TextUtf16::ToLowerInvariant(word);
    // Units after the first stay as they came. AdjustText passes lower-cased text for this reason,
    // so a valid "HeLLo" comes back as "Hello".
    case CaseType::FirstUpper: {
      std::u16string units = TextUtf16::ToUtf16(word);
      if (!units.empty()) units[0] = TextUtf16::ToUpperInvariant(units[0]);
      return TextUtf16::ToUtf8(units);
    }
  }
  return std::string(word);
}

bool ChatManager::IsWordInDictionary(std::string_view word, CommunicationMethod method) {
  if (!GlobalChartData::GetBoolWithDefID(kUseDictionary, false)) return true;
  return ChatChartData::IsValidWord(word, static_cast<int32_t>(method));
}

bool ChatManager::IsWordInDoNotAutoCorrectList(const std::string& word) {
  GlobalChartData* chart = GlobalChartData::instance();
  // Without a chart instance no word is exempt from correction.
  return chart && chart->DoNotAutoCorrectWords().count(word) != 0;
}

std::string ChatManager::AutoCorrectWord(std::string_view word, CommunicationMethod method) {
  // A single character is never corrected. Otherwise a differing answer takes the shape of the
  // input: an answer of "the" to "Teh" would return as "The".
  if (TextUtf16::Length(word) <= 1) return std::string(word);
  const CaseType type = GetCaseType(word);
  const std::string answer = ChatChartData::GetAutoCorrection(word, static_cast<int32_t>(method));
  if (answer == word) return std::string(word);
  return ToCaseType(answer, type);
}

std::string ChatManager::AdjustCase(std::string_view word) {
  std::u16string units = TextUtf16::ToUtf16(word);
  if (units.size() < 2) return std::string(word);
  // With an upper-case first unit the second decides the rest: "HEllo" becomes "HELLO" and "HeLLO"
  // becomes "Hello". With a lower-case first unit all turns lower.
  if (ChatIsUpper(units[0])) {
    const bool upper = ChatIsUpper(units[1]);
    for (size_t i = 2; i < units.size(); ++i)
      units[i] = upper ? TextUtf16::ToUpperInvariant(units[i]) : TextUtf16::ToLowerInvariant(units[i]);
  } else {
    for (size_t i = 1; i < units.size(); ++i) units[i] = TextUtf16::ToLowerInvariant(units[i]);
  }
  return TextUtf16::ToUtf8(units);
}

std::vector<ChatManager::ChatWordValidationResult> ChatManager::AdjustText(std::string_view text,
                                                                           int32_t cursorPosition,
                                                                           bool finishedTyping,
                                                                           CommunicationMethod method) {
  Init();
  // The cut comes before the tidying, so white space that is then dropped still counts: with a
  // limit of 5, "  hello" is cut to "  hel" and ends as "hel".
  const std::string tidied = FixSpacing(FixLength(text, method));
  const std::vector<std::string> words = ChatSplitAtSpaces(tidied);
  const size_t current = GetCurrWordIndex(words, cursorPosition);
  if (ContainsSuperNaughtyWords(words, finishedTyping, current))
    return {ChatWordValidationResult{"", ChatAdjustResult::SuperNaughty}};

  const bool useDictionary = GlobalChartData::GetBoolWithDefID(kUseDictionary, false);
  // Same rule as IsWordInDictionary, but with the switch read once for the whole line.
  const auto known = [useDictionary, method](const std::string& word) {
    return !useDictionary || ChatChartData::IsValidWord(word, static_cast<int32_t>(method));
  };
  std::vector<ChatWordValidationResult> results;
  results.reserve(words.size());
  std::string core;
  std::string remainder;
  for (size_t i = 0; i < words.size(); ++i) {
    ChatWordValidationResult& entry = results.emplace_back();
    SplitWordAndRemainder(words[i], core, remainder);
    // An empty piece, such as the one after a trailing space, keeps the default entry: Valid with
    // empty text. It must not be left out, as there is one entry per word.
    if (core.empty()) continue;
    // The remainder may hold marks only. "wait,what" splits into "wait" and ",what", so the piece
    // is Invalid and given back as typed, while "wait!?" goes on to the lookup.
    if (!std::all_of(remainder.begin(), remainder.end(),
                     [](char c) { return c == '!' || c == '.' || c == '?' || c == ','; })) {
      entry.text = words[i];
      entry.result = ChatAdjustResult::Invalid;
      continue;
    }
    const CaseType type = GetCaseType(core);
    std::string lower = TextUtf16::ToLowerInvariant(core);
    bool valid = known(lower);
    // The word under the cursor may be half typed, so it is not replaced yet. A mark after it
    // shows that it is complete, so "teh." is open to correction even there.
    if (useDictionary && !valid && !IsWordInDoNotAutoCorrectList(lower) &&
        (finishedTyping || i != current || !remainder.empty())) {
      lower = AutoCorrectWord(lower, method);
      // The correction may return the word unchanged or another unknown one, so the result is
      // looked up again.
      valid = known(lower);
    }
    entry.text = type == CaseType::AllLower ? lower : ToCaseType(lower, type);
    entry.text += remainder;
    entry.result = valid ? ChatAdjustResult::Valid : ChatAdjustResult::Invalid;
  }
  return results;
}

ChatManager::KeyboardText ChatManager::AdjustKeyboardText(std::string_view text, int32_t cursorPosition,
                                                          bool finishedTyping, CommunicationMethod method) {
  KeyboardText out;
  const int32_t cap = std::max(0, MaxLength(CommunicationMethod::Chat));
  bool allValid = true;
  for (const ChatWordValidationResult& entry : AdjustText(text, cursorPosition, finishedTyping, method)) {
    switch (entry.result) {
      case ChatAdjustResult::SuperNaughty: out.result = ChatAdjustResult::SuperNaughty; return out;
      case ChatAdjustResult::Valid: {
        const int32_t before = ChatLength(out.text);
        out.text += entry.text + " ";
        // Each word brings a space that is taken off at the end, hence the extra 1: with a cap of
        // 5, "hello " measures 6 and still fits.
        if (ChatLength(out.text) <= cap + 1) {
          out.coloredText += std::string(kKeyboardValidColor) + entry.text + "[-] ";
          break;
        }
        // Past the cap: the word is cut there and shown red and bold; a word wholly past it adds
        // nothing visible.
        out.text = TextUtf16::Truncate(out.text, static_cast<size_t>(cap)) + " ";
        // The room left before this word began. With a cap of 5, "there" after "hi " has 5 - 3 = 2
        // units, so "th" is shown and the plain text ends as "hi th". The next word would start at
        // 6 and get 0.
        const int32_t within = std::max(0, cap - before);
        out.coloredText += std::string(kInvalidColor) + "[b]" +
                           TextUtf16::Truncate(entry.text, static_cast<size_t>(within)) + "[/b][-] ";
        allValid = false;
        break;
      }
      case ChatAdjustResult::Invalid:
        out.text += entry.text + " ";
        out.coloredText += std::string(kInvalidColor) + "[b]" + entry.text + "[/b][-] ";
        allValid = false;
        break;
    }
  }
  // Takes off the separator after the last word. A space the player typed at the end survives,
  // since its empty entry added a separator of its own.
  if (!out.text.empty()) out.text.pop_back();
  if (!out.coloredText.empty()) out.coloredText.pop_back();
  out.result = allValid ? ChatAdjustResult::Valid : ChatAdjustResult::Invalid;
  return out;
}

ChatAdjustResult ChatManager::AdjustTextKVInput(std::string& text, bool finishedTyping, CommunicationMethod method) {
  Init();
  // Comes before the switch is read, and leaves the text untouched.
  if (answer) return *answer;
  if (!CustomKeyboardOn()) return ChatAdjustResult::Valid;
  KeyboardText adjusted = AdjustKeyboardText(text, ChatLength(text), finishedTyping, method);
  // A refused line comes back with empty text, so assigning it would wipe what the player typed.
  if (adjusted.result != ChatAdjustResult::SuperNaughty) text = std::move(adjusted.text);
  return adjusted.result;
}
