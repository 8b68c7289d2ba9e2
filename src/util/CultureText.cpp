#include "util/CultureText.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/logging/Dbg.h"

namespace {

struct CollatorClose {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};

// Made on first use and kept for the run; none (code-unit order) when ICU cannot make it.
UCollator* RootCollator() {
  static const std::unique_ptr<UCollator, CollatorClose> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* made = ucol_open("", &status);
    if (U_FAILURE(status)) {
      Dbg::LogError(std::string("CultureText: no collator: ") + u_errorName(status));
      if (made) ucol_close(made);
      made = nullptr;
    }
    return std::unique_ptr<UCollator, CollatorClose>(made);
  }();
  return collator.get();
}

}  // namespace

namespace {

bool IgnoredFirst(char c) { return c == '-' || c == '\''; }

// Hyphens and apostrophes weigh nothing until the end; "\u00DF" is "ss".
std::string Folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (IgnoredFirst(text[i])) continue;
    if (text[i] == '\xC3' && i + 1 < text.size() && text[i + 1] == '\x9F') {
      out += "ss";
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

int Collate(std::string_view a, std::string_view b) {
  if (UCollator* collator = RootCollator()) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                     static_cast<int32_t>(b.size()), &status);
    if (U_SUCCESS(status)) return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
  }
  return Sign(a.compare(b));
}

}  // namespace

int CultureText::Compare(std::string_view a, std::string_view b) {
  if (const int order = Collate(Folded(a), Folded(b))) return order;
  // Equal but for hyphens and apostrophes: fewer of them first, then by code units.
  const auto ignored = [](std::string_view s) { return std::count_if(s.begin(), s.end(), IgnoredFirst); };
  const auto ia = ignored(a), ib = ignored(b);
  if (ia != ib) return ia < ib ? -1 : 1;
  return ia == 0 ? 0 : Sign(a.compare(b));
}
