#pragma once
// A regular expression written for the game runtime's regex dialect, compiled once with PCRE2 in
// UTF and Unicode-property mode (\w, \d and case folding reach letters beyond ASCII as the
// runtime's do). The runtime's forms PCRE2 lacks are rewritten before compiling: a conditional
// on an expression "(?(expr)yes|no)" becomes "(?(?=expr)yes|no)", and "\uXXXX" names a character.
// Every match runs under a match limit and a depth limit. A pattern that does not compile, or a
// match that stops at a limit, logs one error line (once per pattern) and answers "no match":
// IsMatch false, no Match, Matches empty, Replace returns the text unchanged, CountMatches none.
// Positions and lengths are byte offsets into the UTF-8 text. A compiled pattern is read-only and
// may be matched from several threads.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RuntimeRegex {
 public:
  // The runtime's options that change matching.
  enum Option : unsigned {
    kNone = 0,
    kIgnoreCase = 1u << 0,
    kMultiline = 1u << 1,               // ^ and $ at every line
    kSingleline = 1u << 2,              // . also matches a line break
    kIgnorePatternWhitespace = 1u << 3, // blanks and # comments in the pattern are ignored
    kExplicitCapture = 1u << 4,         // only named groups capture
  };

  struct Group {
    bool success = false;
    size_t index = 0;
    size_t length = 0;
  };
  // Groups in number order; group 0 is the whole match.
  struct Match {
    std::vector<Group> groups;
    size_t index() const { return groups[0].index; }
    size_t length() const { return groups[0].length; }
    std::string_view Value(std::string_view text, size_t group = 0) const;
  };

  explicit RuntimeRegex(std::string_view pattern, unsigned options = kNone);
  RuntimeRegex(RuntimeRegex&&) noexcept;
  RuntimeRegex& operator=(RuntimeRegex&&) noexcept;
  ~RuntimeRegex();

  // Whether the pattern compiled.
  bool valid() const;
  const std::string& pattern() const { return pattern_; }

  bool IsMatch(std::string_view text) const;
  // The first match at or after the byte offset start.
  std::optional<Match> FirstMatch(std::string_view text, size_t start = 0) const;
  // Every non-overlapping match from the left; an empty match steps over one character.
  std::vector<Match> Matches(std::string_view text) const;
  // None when a match stops at a limit or the pattern did not compile.
  std::optional<size_t> CountMatches(std::string_view text) const;
  // Every match replaced by the replacement, whose "$1", "${1}", "${name}", "$&" and "$$" are
  // expanded as the runtime expands them (a "$" naming no group stays as written).
  std::string Replace(std::string_view text, std::string_view replacement) const;

  // The pattern as handed to PCRE2 (the runtime's forms rewritten).
  static std::string Translate(std::string_view pattern);

  // Limits of one match attempt (PCRE2's match and depth limits).
  static constexpr unsigned kMatchLimit = 100000;
  static constexpr unsigned kDepthLimit = 1000;

 private:
  struct Compiled;
  // Runs every match from the left; false when one stopped at a limit.
  bool Scan(std::string_view text, size_t start, bool all, std::vector<Match>& out) const;
  void ExpandReplacement(std::string_view text, const Match& match, std::string_view replacement,
                         std::string& out) const;
  std::string pattern_;
  std::unique_ptr<Compiled> compiled_;
};
