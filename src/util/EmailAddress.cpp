/*
 * Checks an address in two stages: the domain is rewritten to ASCII, then the rewritten address is
 * matched against a pattern. IsValid calls ToAscii, which splits at the first @ and hands the rest
 * to DomainToAscii; a refusal there comes back as nullopt and makes the address invalid before the
 * pattern is tried.
 */
#include "util/EmailAddress.h"

#include <idn2.h>

#include <vector>

#include "util/RuntimeRegex.h"

// The re delimiter is needed because the pattern itself contains a closing parenthesis followed by
// a quote; the two literals join into one pattern.
const char EmailAddress::kDefaultPattern[] =
    R"re(^(?(")(".+?(?<!\\)"@)|(([0-9a-z]((\.(?!\.))|[-!#\$%&'\*\+/=\?\^`\{\}\|~\w])*)(?<=[0-9a-z])@)))re"
    R"re((?(\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(([0-9a-z][-\w]*[0-9a-z]*\.)+[a-z0-9][\-a-z0-9]{0,22}[a-z0-9]))$)re";

namespace {

constexpr size_t kMaxLabelLength = 63;

// The length in bytes of the label separator at text[at] ("." and its ideographic and full-width
// forms), 0 for any other character.
size_t SeparatorLength(std::string_view text, size_t at) {
  if (text[at] == '.') return 1;
  for (std::string_view dot : {"\xE3\x80\x82", "\xEF\xBC\x8E", "\xEF\xBD\xA1"})
    if (text.substr(at, dot.size()) == dot) return dot.size();
  return 0;
}

bool IsAsciiAddress(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::optional<std::string> LabelToAscii(std::string_view label) {
  if (IsAsciiAddress(label)) {
    if (label.size() > kMaxLabelLength) return std::nullopt;
    return std::string(label);
  }
  char* encoded = nullptr;
  // libidn2 needs a null-terminated string, which a view into the domain is not.
  const std::string text(label);
  const int rc = idn2_to_ascii_8z(text.c_str(), &encoded, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
  std::optional<std::string> out;
  if (rc == IDN2_OK && encoded) out = std::string(encoded);
  // The result holds its own copy, so the library's buffer can be freed on success and failure
  // alike.
  idn2_free(encoded);
  return out;
}

}  // namespace

std::optional<std::string> EmailAddress::DomainToAscii(std::string_view domain) {
  std::vector<std::string_view> labels;
  size_t start = 0;
  for (size_t i = 0; i < domain.size();) {
    const size_t separator = SeparatorLength(domain, i);
    if (separator == 0) {
      ++i;
      continue;
    }
    labels.push_back(domain.substr(start, i - start));
    i += separator;
    start = i;
  }
  labels.push_back(domain.substr(start));
  if (domain.empty()) return std::string();
  std::string out;
  for (size_t k = 0; k < labels.size(); ++k) {
    // Only a last label after a dot may be empty: "a.b." splits into a, b and an empty label and
    // stays "a.b.", while "a..b" and "." are refused.
    const bool closingDot = k + 1 == labels.size() && k > 0;
    if (labels[k].empty() && !closingDot) return std::nullopt;
    const auto ascii = LabelToAscii(labels[k]);
    if (!ascii) return std::nullopt;
    if (k > 0) out += '.';
    out += *ascii;
  }
  return out;
}

std::optional<std::string> EmailAddress::ToAscii(std::string_view address) {
  const size_t at = address.find('@');
  // Without text after an @ there is no domain to convert, so the address is left for the pattern
  // to judge.
  if (at == std::string_view::npos || at + 1 >= address.size()) return std::string(address);
  const auto domain = DomainToAscii(address.substr(at + 1));
  if (!domain) return std::nullopt;
  return std::string(address.substr(0, at + 1)) + *domain;
}

bool EmailAddress::IsValid(std::string_view address, const RuntimeRegex& pattern) {
  if (address.empty() || address.find('%') != std::string_view::npos) return false;
  const auto ascii = ToAscii(address);
  if (!ascii) return false;
  return pattern.pattern().empty() || pattern.IsMatch(*ascii);
}

bool EmailAddress::IsValid(std::string_view address, std::string_view pattern) {
  // Compared by content; the default is compiled once and kept, any other pattern on each call.
  if (pattern == kDefaultPattern) {
    static const RuntimeRegex defaultPattern(kDefaultPattern, RuntimeRegex::kIgnoreCase);
    return IsValid(address, defaultPattern);
  }
  return IsValid(address, RuntimeRegex(pattern, RuntimeRegex::kIgnoreCase));
}
