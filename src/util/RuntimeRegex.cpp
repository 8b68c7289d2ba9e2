/*
 * Rewrites a pattern into PCRE2's syntax, compiles it once and answers queries through a single
 * matching loop. The constructor runs Translate, compiles the result and sets compiled_ only on
 * success; the public matching methods test that pointer before they call Scan. Scan turns PCRE2's
 * offsets into Match objects whose groups follow the runtime's numbering, and Replace feeds those
 * to ExpandReplacement. Each Scan allocates its own match data, so threads share only the compiled
 * pattern and an atomic log flag.
 */
#include "util/RuntimeRegex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <atomic>
#include <cstdint>

#include "core/logging/Dbg.h"

namespace {

struct FreeCode {
  void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};
struct FreeContext {
  void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
};
struct FreeData {
  void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};

bool IsRegexDigit(char c) { return c >= '0' && c <= '9'; }
// Any byte from 0x80 up is accepted, so non-ASCII letters in a UTF-8 group name pass without being
// decoded.
bool IsNameChar(char c) {
  return IsRegexDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (static_cast<unsigned char>(c) & 0x80) != 0;
}
// An empty text fails, so "${}" counts neither as a number nor as a name.
bool AllOf(std::string_view s, bool (*pred)(char)) {
  if (s.empty()) return false;
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}

// The end of the character class opening at pattern[open] (the index after its "]").
size_t SkipClass(std::string_view pattern, size_t open) {
  // A "]" straight after "[" or "[^" is a member, not the end: for "[]a]" the scan starts at the
  // "a" and the result is 4.
  size_t i = open + 1;
  if (i < pattern.size() && pattern[i] == '^') ++i;
  if (i < pattern.size() && pattern[i] == ']') ++i;
  while (i < pattern.size() && pattern[i] != ']') i += pattern[i] == '\\' ? 2u : 1u;
  // An escape at the very end can carry i past the size, so an unclosed class yields the size
  // itself.
  return i < pattern.size() ? i + 1 : pattern.size();
}

// The text between "(?(" at pattern[start] and its closing ")", counting nested groups.
std::string_view ConditionText(std::string_view pattern, size_t start) {
  // Only a ")" at depth 0 ends the condition: in "(?(a(b)c)x|y)" the ")" after b brings the depth
  // back to 0 and the one after c stops the scan, giving "a(b)c".
  size_t depth = 0;
  for (size_t i = start; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      ++i;
    } else if (c == '[') {
      // One less than the class end, because the loop increments i again.
      i = SkipClass(pattern, i) - 1;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth == 0) return pattern.substr(start, i - start);
      --depth;
    }
  }
  return pattern.substr(start);
}

// Searches the whole pattern text, so a group defined after the condition counts as well.
bool DefinesGroup(std::string_view pattern, std::string_view name) {
  const std::string angled = "(?<" + std::string(name) + ">";
  const std::string quoted = "(?'" + std::string(name) + "'";
  return pattern.find(angled) != std::string_view::npos || pattern.find(quoted) != std::string_view::npos;
}

// A condition names a group when it is a number, a defined name, or already in a form PCRE2 reads.
bool ConditionNamesGroup(std::string_view pattern, std::string_view condition) {
  if (condition.empty()) return true;
  const char first = condition[0];
  // These characters open lookarounds, verbs, bracketed or quoted names and recursion tests, so
  // nothing is inserted before them.
  if (first == '?' || first == '*' || first == '<' || first == '\'' || first == 'R') return true;
  if (AllOf(condition, IsRegexDigit)) return true;
  return AllOf(condition, IsNameChar) && DefinesGroup(pattern, condition);
}

// Skips UTF-8 continuation bytes (10xxxxxx), so stepping from the start of a two-byte letter at 0
// gives 2 and the next attempt does not begin inside a character.
size_t NextCharacter(std::string_view text, size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

uint32_t CompileOptions(unsigned options) {
  uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX;
  if (options & RuntimeRegex::kIgnoreCase) flags |= PCRE2_CASELESS;
  if (options & RuntimeRegex::kMultiline) flags |= PCRE2_MULTILINE;
  if (options & RuntimeRegex::kSingleline) flags |= PCRE2_DOTALL;
  if (options & RuntimeRegex::kIgnorePatternWhitespace) flags |= PCRE2_EXTENDED;
  if (options & RuntimeRegex::kExplicitCapture) flags |= PCRE2_NO_AUTO_CAPTURE;
  return flags;
}

// Lists PCRE2 group numbers in the runtime's order. For "(?<a>x)(y)" PCRE2 has a as 1 and the
// unnamed group as 2, so the result is {0, 2, 1} and the runtime's group 1 is the "y".
std::vector<uint32_t> RuntimeGroupOrder(const pcre2_code* code, uint32_t groupCount) {
  std::vector<bool> named(groupCount + 1, false);
  uint32_t nameCount = 0;
  uint32_t entrySize = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &nameCount);
  pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
  for (uint32_t n = 0; n < nameCount; ++n) {
    const PCRE2_SPTR entry = table + n * entrySize;
    // Each entry of PCRE2's name table starts with the group number in two bytes, high byte first.
    const uint32_t number = (static_cast<uint32_t>(entry[0]) << 8) | entry[1];
    if (number <= groupCount) named[number] = true;
  }
  std::vector<uint32_t> order{0};
  for (uint32_t g = 1; g <= groupCount; ++g)
    if (!named[g]) order.push_back(g);
  for (uint32_t g = 1; g <= groupCount; ++g)
    if (named[g]) order.push_back(g);
  return order;
}

}  // namespace

// Filled by the constructor and not changed afterwards, apart from the log flag, which is what
// lets several threads match at once.
struct RuntimeRegex::Compiled {
  std::unique_ptr<pcre2_code, FreeCode> code;
  std::unique_ptr<pcre2_match_context, FreeContext> context;
  uint32_t groupCount = 0;
  // The runtime numbers unnamed groups first, then named ones: runtime number -> PCRE2 number.
  std::vector<uint32_t> groupOrder;
  mutable std::atomic<bool> limitLogged{false};
};

// The view points into the text passed here, which must be the text that was matched and must
// outlive the view. A group that took no part gives an empty view, as does an index out of range.
std::string_view RuntimeRegex::Match::Value(std::string_view text, size_t group) const {
  if (group >= groups.size() || !groups[group].success) return {};
  return text.substr(groups[group].index, groups[group].length);
}

std::string RuntimeRegex::Translate(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Escapes and classes are copied whole, so a "(?(" that begins with an escaped parenthesis or
    // lies inside brackets is not taken for a conditional.
    if (c == '\\') {
      out += pattern.substr(i, 2);
      ++i;
    } else if (c == '[') {
      const size_t end = SkipClass(pattern, i);
      out += pattern.substr(i, end - i);
      i = end - 1;
    } else if (pattern.substr(i, 3) == "(?(") {
      out += "(?(";
      // Leaves i on the second "(", so the loop goes on through the condition's own text and
      // rewrites conditionals nested in it.
      i += 2;
      if (!ConditionNamesGroup(pattern, ConditionText(pattern, i + 1))) out += "?=";
    } else {
      out += c;
    }
  }
  return out;
}

RuntimeRegex::RuntimeRegex(std::string_view pattern, unsigned options) : pattern_(pattern) {
  const std::string translated = Translate(pattern);
  int code = 0;
  PCRE2_SIZE offset = 0;
  auto compiled = std::make_unique<Compiled>();
  compiled->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                                     CompileOptions(options), &code, &offset, nullptr));
  if (!compiled->code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(code, message, sizeof message);
    Dbg::LogError("RuntimeRegex: the pattern \"" + pattern_ + "\" does not compile (" +
                  reinterpret_cast<const char*>(message) + "); it matches nothing");
    // compiled_ stays null, which valid() and the matching methods read as "matches nothing".
    return;
  }
  compiled->context.reset(pcre2_match_context_create(nullptr));
  pcre2_set_match_limit(compiled->context.get(), kMatchLimit);
  pcre2_set_depth_limit(compiled->context.get(), kDepthLimit);
  pcre2_pattern_info(compiled->code.get(), PCRE2_INFO_CAPTURECOUNT, &compiled->groupCount);
  compiled->groupOrder = RuntimeGroupOrder(compiled->code.get(), compiled->groupCount);
  // Assigned last, so a non-null compiled_ has its limits and group order in place.
  compiled_ = std::move(compiled);
}

RuntimeRegex::RuntimeRegex(RuntimeRegex&&) noexcept = default;
RuntimeRegex& RuntimeRegex::operator=(RuntimeRegex&&) noexcept = default;
RuntimeRegex::~RuntimeRegex() = default;

bool RuntimeRegex::valid() const { return compiled_ != nullptr; }

// Needs a non-null compiled_. With all false it stops after the first match; matches found before
// a limit stop remain in out, and callers discard them when the result is false.
bool RuntimeRegex::Scan(std::string_view text, size_t start, bool all, std::vector<Match>& out) const {
  std::unique_ptr<pcre2_match_data, FreeData> data(pcre2_match_data_create_from_pattern(compiled_->code.get(), nullptr));
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  while (start <= text.size()) {
    const int rc = pcre2_match(compiled_->code.get(), subject, text.size(), start, 0, data.get(), compiled_->context.get());
    if (rc == PCRE2_ERROR_NOMATCH) return true;
    if (rc < 0) {
      // The exchange lets only the first thread to hit a failure write the log line.
      if (!compiled_->limitLogged.exchange(true)) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(rc, message, sizeof message);
        Dbg::LogError("RuntimeRegex: a match of \"" + pattern_ + "\" stopped (" + reinterpret_cast<const char*>(message) +
                      "); it counts as no match");
      }
      return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    Match match;
    match.groups.resize(compiled_->groupCount + 1);
    for (size_t g = 0; g < match.groups.size(); ++g) {
      const uint32_t p = compiled_->groupOrder[g];
      // rc is one more than the highest group that was set, so entries from rc up hold no result,
      // while lower ones may still be unset. Either way the group keeps success false.
      if (p >= static_cast<uint32_t>(rc) || ovector[2 * p] == PCRE2_UNSET) continue;
      match.groups[g] = Group{true, ovector[2 * p], ovector[2 * p + 1] - ovector[2 * p]};
    }
    const size_t end = ovector[1];
    const bool empty = ovector[1] <= ovector[0];
    out.push_back(std::move(match));
    if (!all) return true;
    // Restarting at the end of an empty match would find the same one again without end.
    start = empty ? NextCharacter(text, end) : end;
  }
  return true;
}

bool RuntimeRegex::IsMatch(std::string_view text) const { return FirstMatch(text).has_value(); }

std::optional<RuntimeRegex::Match> RuntimeRegex::FirstMatch(std::string_view text, size_t start) const {
  std::vector<Match> found;
  if (!compiled_ || start > text.size() || !Scan(text, start, false, found) || found.empty()) return std::nullopt;
  return std::move(found[0]);
}

std::vector<RuntimeRegex::Match> RuntimeRegex::Matches(std::string_view text) const {
  std::vector<Match> found;
  if (!compiled_ || !Scan(text, 0, true, found)) return {};
  return found;
}

std::optional<size_t> RuntimeRegex::CountMatches(std::string_view text) const {
  std::vector<Match> found;
  if (!compiled_ || !Scan(text, 0, true, found)) return std::nullopt;
  return found.size();
}

std::string RuntimeRegex::Replace(std::string_view text, std::string_view replacement) const {
  std::vector<Match> found;
  // A stop part-way also returns the original text, never a half-replaced one.
  if (!compiled_ || !Scan(text, 0, true, found)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  // Marks how much of the text has been dealt with. For "a1b2" with digits replaced by "#", the
  // loop appends "a", "#", "b", "#", and the tail after the last match is empty.
  size_t copied = 0;
  for (const Match& match : found) {
    out.append(text, copied, match.index() - copied);
    ExpandReplacement(text, match, replacement, out);
    copied = match.index() + match.length();
  }
  out.append(text, copied);
  return out;
}

// Each "$" form either writes its text and continues, or sets group and consumed, the number of
// characters after the "$" that belong to it. A group still at SIZE_MAX at the bottom means the
// form named nothing.
void RuntimeRegex::ExpandReplacement(std::string_view text, const Match& match, std::string_view replacement,
                                     std::string& out) const {
  for (size_t i = 0; i < replacement.size(); ++i) {
    const char c = replacement[i];
    if (c != '$' || i + 1 >= replacement.size()) {
      out += c;
      continue;
    }
    const char next = replacement[i + 1];
    size_t group = SIZE_MAX;
    size_t consumed = 0;
    if (next == '$') {
      out += '$';
      ++i;
      continue;
    }
    if (next == '&') {
      group = 0, consumed = 1;
    } else if (next == '`') {
      out.append(text, 0, match.index());
      ++i;
      continue;
    } else if (next == '\'') {
      out.append(text, match.index() + match.length());
      ++i;
      continue;
    } else if (next == '_') {
      out += text;
      ++i;
      continue;
    } else if (next == '+') {
      // This is the last group in the runtime's order, so a named one whenever the pattern has
      // named groups.
      group = match.groups.size() - 1, consumed = 1;
    } else if (IsRegexDigit(next)) {
      size_t end = i + 1;
      size_t number = 0;
      // Stopping once the number reaches the group count keeps it from overflowing. With three
      // groups, "$12" reaches 12, names nothing and is written out unchanged.
      while (end < replacement.size() && IsRegexDigit(replacement[end]) && number < match.groups.size())
        number = number * 10 + static_cast<size_t>(replacement[end++] - '0');
      if (number < match.groups.size()) group = number, consumed = end - i - 1;
    } else if (next == '{') {
      const size_t close = replacement.find('}', i + 2);
      if (close != std::string_view::npos) {
        const std::string name(replacement.substr(i + 2, close - i - 2));
        if (AllOf(name, IsRegexDigit)) {
          // Nine digits at most fit an unsigned long, so stoul cannot throw.
          if (name.size() < 10) {
            const size_t number = static_cast<size_t>(std::stoul(name));
            if (number < match.groups.size()) group = number;
          }
        } else if (AllOf(name, IsNameChar)) {
          // An unknown name gives a negative number and skips the loop; otherwise the PCRE2 number
          // is turned back into its place in the runtime's order.
          const int number = pcre2_substring_number_from_name(compiled_->code.get(), reinterpret_cast<PCRE2_SPTR>(name.c_str()));
          const auto& order = compiled_->groupOrder;
          for (size_t g = 0; number >= 0 && g < order.size(); ++g)
            if (order[g] == static_cast<uint32_t>(number)) group = g;
        }
        // Moves i to the closing brace: "${1}" at 0 has close 3, so 3 is added and the loop steps
        // past it.
        if (group != SIZE_MAX) consumed = close - i;
      }
    }
    // Only the "$" is written here; the characters after it go through the loop as ordinary text.
    if (group == SIZE_MAX) {
      out += '$';
      continue;
    }
    // A group that exists but did not take part adds nothing, yet its reference is still consumed.
    out += match.Value(text, group);
    i += consumed;
  }
}
