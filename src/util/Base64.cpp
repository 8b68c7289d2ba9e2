#include "util/Base64.h"

#include <cstdint>
#include <cstring>

#include <openssl/evp.h>

#include <stdexcept>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Character classes as bits, OR-ed over the text. Block-model answers are hundreds of kilobytes of
// Base64, so sixteen bytes are classified at a time with the compiler's vector types (plain
// comparisons, no table, no branches); the tail goes byte by byte with the same tests.
constexpr uint8_t kSpaceBit = 1, kOtherBit = 2;

using Bytes16 = uint8_t __attribute__((vector_size(16)));

uint8_t ClassesOf(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t i = 0;
  Bytes16 spaces{}, others{};
  for (; i + 16 <= n; i += 16) {
    Bytes16 u;
    std::memcpy(&u, p + i, 16);
    const auto letter = (Bytes16)((Bytes16)((u | 0x20) - 'a') < 26);
    const auto digit = (Bytes16)((Bytes16)(u - '0') < 10);
    const auto space = (Bytes16)((u == ' ') | (u == '\t') | (u == '\r') | (u == '\n'));
    const auto alphabet = (Bytes16)(letter | digit | (Bytes16)(u == '+') | (Bytes16)(u == '/'));
    spaces |= space;
    others |= (Bytes16)~(alphabet | space);
  }
  uint64_t lanes[4];
  std::memcpy(lanes, &spaces, 16);
  std::memcpy(lanes + 2, &others, 16);
  bool anySpace = (lanes[0] | lanes[1]) != 0, anyOther = (lanes[2] | lanes[3]) != 0;
  for (; i < n; ++i) {
    const auto u = static_cast<uint8_t>(p[i]);
    const bool letter = static_cast<uint8_t>((u | 0x20) - 'a') < 26;
    const bool digit = static_cast<uint8_t>(u - '0') < 10;
    const bool space = IsSpace(p[i]);
    anySpace |= space;
    anyOther |= !(letter || digit || u == '+' || u == '/' || space);
  }
  return static_cast<uint8_t>((anySpace ? kSpaceBit : 0) | (anyOther ? kOtherBit : 0));
}

size_t TrailingPadding(std::string_view text) {
  size_t padding = 0;
  while (padding < text.size() && padding < 3 && text[text.size() - 1 - padding] == '=') ++padding;
  return padding;
}

[[noreturn]] void Fail() {
  throw std::invalid_argument(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
      "characters, or an illegal character among the padding characters.");
}

}  // namespace

namespace Base64 {

std::string Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string Decode(std::string_view input) {
  // One pass in the usual case: the text before its padding is classified once; white space
  // anywhere sends it through the copy without white space and a second look.
  size_t padding = TrailingPadding(input);
  uint8_t classes = ClassesOf(input.substr(0, input.size() - padding));
  std::string spaceless;
  std::string_view clean = input;
  if (classes & kSpaceBit) {
    spaceless.reserve(input.size());
    for (const char c : input)
      if (!IsSpace(c)) spaceless.push_back(c);
    clean = spaceless;
    padding = TrailingPadding(clean);
    classes = ClassesOf(clean.substr(0, clean.size() - padding));
  }
  if (clean.size() % 4 != 0) Fail();
  if (padding > 2) Fail();
  if (classes & kOtherBit) Fail();
  if (clean.empty()) return {};
  std::string out(clean.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) Fail();
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

}  // namespace Base64
