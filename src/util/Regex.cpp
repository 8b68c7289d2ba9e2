/*
 * Counts the matches of a pattern by calling PCRE2 repeatedly, each attempt starting where the
 * last match ended. Compile gathers the compiled code, the limits and one result block in a
 * Compiled, and CountMatches reuses all three. That block is written even though counting is
 * const, so one object serves one thread at a time.
 */
#include "util/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

struct Regex::Compiled {
  struct FreeCode {
    void operator()(pcre2_code* p) const { pcre2_code_free(p); }
  };
  struct FreeContext {
    void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
  };
  struct FreeData {
    void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
  };
  std::unique_ptr<pcre2_code, FreeCode> code;
  std::unique_ptr<pcre2_match_context, FreeContext> context;
  std::unique_ptr<pcre2_match_data, FreeData> data;
};

Regex::Regex(std::unique_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

std::optional<Regex> Regex::Compile(std::string_view pattern, std::string* error) {
  int code = 0;
  PCRE2_SIZE offset = 0;
  auto compiled = std::make_unique<Compiled>();
  // Invalid UTF in a subject does not raise an error: PCRE2 matches the valid stretches around it.
  compiled->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &code, &offset, nullptr));
  if (!compiled->code) {
    if (error) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(code, message, sizeof message);
      *error = reinterpret_cast<const char*>(message);
    }
    return std::nullopt;
  }
  compiled->context.reset(pcre2_match_context_create(nullptr));
  pcre2_set_match_limit(compiled->context.get(), kMatchLimit);
  pcre2_set_depth_limit(compiled->context.get(), kDepthLimit);
  compiled->data.reset(pcre2_match_data_create_from_pattern(compiled->code.get(), nullptr));
  return Regex(std::move(compiled));
}

std::optional<size_t> Regex::CountMatches(std::string_view text) const {
  size_t count = 0;
  PCRE2_SIZE start = 0;
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  // The end position is tried too, since an empty match can sit there: "a*" on "baa" counts 3,
  // empty at 0, "aa" at 1 and empty at 3.
  while (start <= text.size()) {
    const int rc = pcre2_match(compiled_->code.get(), subject, text.size(), start, 0, compiled_->data.get(),
                               compiled_->context.get());
    if (rc == PCRE2_ERROR_NOMATCH) return count;
    // The count so far is dropped, so a partial number cannot pass for the total.
    if (rc < 0) return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(compiled_->data.get());
    ++count;
    if (ovector[1] > ovector[0]) {
      start = ovector[1];
      continue;
    }
    // An empty match: step over one whole character.
    start = ovector[1] + 1;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
  }
  return count;
}
