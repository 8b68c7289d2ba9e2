#include "util/Base64.h"

#include <cstdint>

#include <openssl/evp.h>

#include <stdexcept>

namespace {

constexpr bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr uint8_t kAlphabet = 1, kSpace = 2, kOther = 4;

struct ClassTable {
  uint8_t of[256];
  constexpr ClassTable() : of() {
    for (int i = 0; i < 256; ++i) {
      const char c = static_cast<char>(i);
      of[i] = IsAlphabet(c) ? kAlphabet : IsSpace(c) ? kSpace : kOther;
    }
  }
};
constexpr ClassTable kClasses;

// The classes of every character of the text, or-ed.
uint8_t Classes(std::string_view text) {
  uint8_t seen = 0;
  for (const char c : text) seen |= kClasses.of[static_cast<unsigned char>(c)];
  return seen;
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
  // Trailing padding, then one pass over the rest: all alphabet is the common case; white space
  // anywhere sends the text through a copy without it.
  size_t padding = 0;
  while (padding < input.size() && padding < 3 && input[input.size() - 1 - padding] == '=') ++padding;
  const std::string_view body = input.substr(0, input.size() - padding);
  const uint8_t seen = Classes(body);
  if (seen & kSpace) {
    std::string spaceless;
    spaceless.reserve(input.size());
    for (const char c : input)
      if (!IsSpace(c)) spaceless.push_back(c);
    return Decode(spaceless);
  }
  if ((seen & ~kAlphabet) != 0 || padding > 2 || input.size() % 4 != 0) Fail();
  if (input.empty()) return {};
  std::string out(input.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
  if (n < 0) Fail();
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

}  // namespace Base64
