/*
 * Turns a vector file into one record per non-empty line, split at raw tabs first and unescaped
 * field by field afterwards. That order lets an escaped tab stay inside its field.
 */
#include "support/client/VectorFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/SourceTree.h"
#include "util/TextUtf16.h"

namespace TestSupport {
namespace {

std::string Unescape(const std::string& s) {
  std::u16string units;
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash that ends the field has nothing to escape and is kept.
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out.push_back(s[i]);
      continue;
    }
    const char c = s[++i];
    if (c == 't') out.push_back('\t');
    else if (c == 'n') out.push_back('\n');
    else if (c == 'r') out.push_back('\r');
    else if (c == 'u' && i + 4 < s.size() + 0) {
      const char16_t u = static_cast<char16_t>(std::stoi(s.substr(i + 1, 4), nullptr, 16));
      out += TextUtf16::ToUtf8(std::u16string(1, u));
      i += 4;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string VectorPath(const std::string& name) { return SourcePath("tests/vectors/" + name).string(); }

std::vector<VectorLine> ReadVectorFile(const std::string& name) {
  std::vector<VectorLine> lines;
  std::ifstream in(VectorPath(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read vector file " << VectorPath(name);
    return lines;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before the empty-line check, so lineNumber matches the line in the file.
    ++number;
    if (line.empty()) continue;
    VectorLine v;
    v.lineNumber = number;
    size_t start = 0;
    while (true) {
      const size_t tab = line.find('\t', start);
      v.fields.push_back(Unescape(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    lines.push_back(std::move(v));
  }
  return lines;
}

}  // namespace TestSupport
