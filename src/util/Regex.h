#pragma once
// A compiled regular expression (PCRE2, UTF and Unicode properties on). Matching runs under a
// match limit and a depth limit, so a pattern meeting hostile text stops with an error instead
// of running away; a stopped or failed match is reported, never counted as a hit.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Regex {
 public:
  // None (with the library's message in *error) when the pattern does not compile.
  static std::optional<Regex> Compile(std::string_view pattern, std::string* error = nullptr);

  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;
  ~Regex();

  // The number of non-overlapping matches in the text (an empty match advances one character);
  // none when a match stops at a limit or fails.
  std::optional<size_t> CountMatches(std::string_view text) const;

  // Limits of one match attempt (PCRE2's match and depth limits).
  static constexpr unsigned kMatchLimit = 100000;
  static constexpr unsigned kDepthLimit = 1000;

 private:
  struct Compiled;
  explicit Regex(std::unique_ptr<Compiled> compiled);
  std::unique_ptr<Compiled> compiled_;
};
