#include "util/Base64.h"

#include <algorithm>

#include <openssl/evp.h>

#include <stdexcept>

namespace {

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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
  if (std::any_of(input.begin(), input.end(), IsSpace)) {
    spaceless.reserve(input.size());
    for (const char c : input)
      if (!IsSpace(c)) spaceless.push_back(c);
    clean = spaceless;
  }
  if (clean.size() % 4 != 0) Fail();
  size_t padding = 0;
  while (padding < clean.size() && padding < 3 && clean[clean.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) Fail();
  for (size_t i = 0; i + padding < clean.size(); ++i)
    if (!IsAlphabet(clean[i])) Fail();
  if (clean.empty()) return {};
  std::string out(clean.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) Fail();
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

}  // namespace Base64
