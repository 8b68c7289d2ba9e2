#include "util/Base64.h"

#include <array>
#include <cstdint>

#include <openssl/evp.h>

#include <stdexcept>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Character classes as bits, so that a text is classified by OR-ing table entries (no branches).
constexpr uint8_t kSpaceBit = 1, kOtherBit = 2;
constexpr std::array<uint8_t, 256> kClass = [] {
  std::array<uint8_t, 256> table{};
  table.fill(kOtherBit);
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<size_t>(c)] = 0;
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<size_t>(c)] = 0;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = 0;
  table['+'] = table['/'] = 0;
  for (const char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSpaceBit;
  return table;
}();

uint8_t ClassesOf(std::string_view text) {
  uint8_t classes = 0;
  for (const char c : text) classes |= kClass[static_cast<unsigned char>(c)];
  return classes;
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
  // White space is dropped; text without any is used as it is.
  std::string spaceless;
  std::string_view clean = input;
  if (ClassesOf(input) & kSpaceBit) {
    spaceless.reserve(input.size());
    for (const char c : input)
      if (!IsSpace(c)) spaceless.push_back(c);
    clean = spaceless;
  }
  if (clean.size() % 4 != 0) Fail();
  size_t padding = 0;
  while (padding < clean.size() && padding < 3 && clean[clean.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) Fail();
  if (ClassesOf(clean.substr(0, clean.size() - padding)) != 0) Fail();
  if (clean.empty()) return {};
  std::string out(clean.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) Fail();
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

}  // namespace Base64
