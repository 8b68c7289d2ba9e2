/*
 * Lowers, compares and splits text byte by byte; bytes outside A-Z keep their value, so UTF-8
 * sequences survive.
 */
#include "engine/AsciiText.h"

namespace Engine {

namespace {
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The views point into the caller's text and must not outlive it.
std::vector<std::string_view> SplitAsciiWords(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t b = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Trailing blanks leave i equal to b, so " a  b " gives just "a" and "b".
    if (i > b) out.push_back(text.substr(b, i - b));
  }
  return out;
}

}  // namespace Engine
