#pragma once
// Culture-aware order of texts (UTF-8), as the runtime's text comparison sorts names: accents,
// case and punctuation weigh less than the letters themselves ("eclair" < "Eclair" < "éclair" <
// "zebra"), unlike a comparison of code units. The order is that of the invariant culture: ICU's
// root collation, with hyphens and apostrophes weighed only when all else is equal (fewer first)
// and "\u00DF" equal to "ss", as the runtime compares. Symbols other than those may order
// differently among themselves ("#" and "." do). Main thread only.
#include <string_view>

class CultureText {
 public:
  // Negative, zero or positive as `a` sorts before, with or after `b`.
  static int Compare(std::string_view a, std::string_view b);
  static bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }
};
