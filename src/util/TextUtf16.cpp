/*
 * Converts text between UTF-8 and UTF-16 and builds case mapping, trimming, counting, slicing and
 * validation on top. DecodeOne is the shared reader: ForEachUnit, MapText and Trim step through
 * the bytes with it, so they agree on where a malformed sequence ends. Slicing goes through a
 * UTF-16 copy and back, because positions count UTF-16 units rather than bytes. IsValidUtf8 has
 * its own faster scan, which must accept exactly what DecodeOne decodes without an error.
 */
#include "util/TextUtf16.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace TextUtf16 {

// Requires i < s.size(), since the lead byte is read unchecked. Every path moves i forward by at
// least one byte, which is what lets the callers' loops end. Example: E2 82 AC starts with cp = 2,
// becomes 0x82, then 0x20AC, with i advanced by 3.
char32_t DecodeOne(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  size_t need;
  char32_t cp;
  // Allowed range of the next continuation byte. Some lead bytes narrow it for the first one only:
  // E0 and F0 raise lo to shut out overlong forms, F4 lowers hi to stay within U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no encoded surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ++i;
    return 0xFFFD;
  }
  size_t k = i + 1;
  for (size_t n = 0; n < need; ++n, ++k) {
    if (k >= s.size()) {
      i = k;
      return 0xFFFD;
    }
    const unsigned char b = byte(k);
    if (b < lo || b > hi) {
      i = k;  // the offending byte starts the next sequence
      return 0xFFFD;
    }
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
  }
  i = k;
  return cp;
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  // The byte count is an upper bound on the units: sequences of one to three bytes give one unit,
  // four bytes give two, and an error consumes at least one byte for its single U+FFFD.
  out.reserve(utf8.size());
  ForEachUnit(utf8, [&](char16_t u) { out.push_back(u); });
  return out;
}

static void AppendCodePoint(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Each half carries 10 bits of the offset above 0x10000. D83D DE00 gives 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600.
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;  // lone surrogate
    }
    AppendCodePoint(out, u);
  }
  return out;
}

namespace {

struct CasePair {
  char16_t from;
  char16_t to;
};
#include "util/InvariantCaseTable.inc"

// Binary search, so the table must be sorted by ascending from. A unit with no entry maps to
// itself.
template <size_t N>
char16_t Map(const CasePair (&table)[N], char16_t unit) {
  const auto it = std::lower_bound(std::begin(table), std::end(table), unit,
                                   [](const CasePair& p, char16_t u) { return p.from < u; });
  return it != std::end(table) && it->from == unit ? it->to : unit;
}

// Applies F to each code point that fits one UTF-16 unit. The result can differ from the input in
// byte length, because a mapped character may need a shorter or longer encoding.
template <char16_t (*F)(char16_t)>
std::string MapText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(F(b)));
      ++i;
      continue;
    }
    const size_t start = i;
    const char32_t cp = DecodeOne(utf8, i);
    // DecodeOne returns U+FFFD both for malformed bytes and for a genuine U+FFFD. Copying the
    // source bytes suits both, so case mapping never alters invalid input.
    if (cp >= 0x10000 || cp == 0xFFFD) {
      out.append(utf8.substr(start, i - start));  // kept byte for byte
    } else {
      const char16_t u = F(static_cast<char16_t>(cp));
      out += ToUtf8(std::u16string_view(&u, 1));
    }
  }
  return out;
}

}  // namespace

char16_t ToLowerInvariant(char16_t unit) {
  // ASCII is settled here without a table search; the cases lie 32 apart, as in 'A' 65 and 'a' 97.
  if (unit < 0x80) return unit >= 'A' && unit <= 'Z' ? static_cast<char16_t>(unit + 32) : unit;
  return Map(kToLower, unit);
}

char16_t ToUpperInvariant(char16_t unit) {
  if (unit < 0x80) return unit >= 'a' && unit <= 'z' ? static_cast<char16_t>(unit - 32) : unit;
  return Map(kToUpper, unit);
}

std::string ToLowerInvariant(std::string_view utf8) { return MapText<static_cast<char16_t (*)(char16_t)>(ToLowerInvariant)>(utf8); }
std::string ToUpperInvariant(std::string_view utf8) { return MapText<static_cast<char16_t (*)(char16_t)>(ToUpperInvariant)>(utf8); }

bool IsWhiteSpace(char32_t c) {
  return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Returns a view into the caller's bytes, so that storage must outlive the result. Malformed bytes
// decode to U+FFFD, which is not white space, and so stop the trimming at either end.
std::string_view Trim(std::string_view s) {
  size_t b = 0;
  while (b < s.size()) {
    size_t next = b;
    if (!IsWhiteSpace(DecodeOne(s, next))) break;
    b = next;
  }
  size_t e = s.size();
  while (e > b) {
    size_t k = e - 1;
    while (k > b && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) --k;  // start of the last sequence
    size_t next = k;
    // The decoded sequence must end exactly at e. With the bytes 20 80, the step back lands on the
    // space, but decoding ends one byte short of e, so the stray 80 and the space before it stay.
    if (!IsWhiteSpace(DecodeOne(s, next)) || next != e) break;
    e = k;
  }
  return s.substr(b, e - b);
}

size_t Length(std::string_view utf8) {
  size_t n = 0;
  ForEachUnit(utf8, [&](char16_t) { ++n; });
  return n;
}

std::string Substring(std::string_view utf8, size_t start, size_t count) {
  const std::u16string units = ToUtf16(utf8);
  // Needed because substr throws when start lies beyond the end; an oversized count is clamped by
  // substr itself.
  if (start >= units.size()) return {};
  return ToUtf8(std::u16string_view(units).substr(start, count));
}

std::string Truncate(std::string_view utf8, size_t maxUnits) { return Substring(utf8, 0, maxUnits); }

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    // ASCII runs 32 bytes at a time.
    while (end - p >= 32) {
      uint64_t block[4];
      std::memcpy(block, p, 32);
      // A byte is ASCII when its top bit is clear, so one mask tests all 32 together. On a hit, p
      // stays put and the narrower steps below find the byte.
      if (((block[0] | block[1] | block[2] | block[3]) & 0x8080808080808080ull) != 0) break;
      p += 32;
    }
    if (end - p >= 8) {
      uint64_t block;
      std::memcpy(&block, p, 8);
      if ((block & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    size_t extra;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07u;
    } else {
      return false;
    }
    // Checks that the whole sequence fits before p[i] is read: a three-byte lead with two bytes
    // left gives 2 <= 2 and fails.
    if (static_cast<size_t>(end - p) <= extra) return false;
    for (size_t i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3Fu);
    }
    // Rejects overlong forms, surrogates and values past U+10FFFF; E0 80 80, for instance, yields
    // 0. Two-byte forms need no check, as leads from C2 up already give at least 0x80.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    p += extra + 1;
  }
  return true;
}

std::string ValidUtf8(std::string bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  // The round trip can lengthen the text, since a single bad byte becomes the three bytes of
  // U+FFFD.
  return ToUtf8(ToUtf16(bytes));
}

}  // namespace TextUtf16
