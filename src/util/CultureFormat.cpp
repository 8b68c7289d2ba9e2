/*
 * Turns real numbers, 64-bit integers and dates into text with a culture's symbols and names,
 * following a format that is either a short standard code or a pattern. Most standard number codes
 * are written by the Invariant functions and then have their symbols swapped, while number
 * patterns are measured in one pass and written in a second. A one-letter date code is expanded to
 * a pattern, which is walked token by token. Refused formats throw FormatError, which the Try
 * functions turn into false and an empty string.
 */
#include "util/CultureFormat.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "util/CultureData.h"
#include "util/CurrentCulture.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"

namespace {

using Invariant::DecimalDigits;
using Numbers = CultureData::Numbers;

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030

[[noreturn]] void RefuseNumberFormat() { throw Invariant::FormatError("Format specifier was invalid."); }
[[noreturn]] void RefuseDateFormat(const char* why) { throw Invariant::FormatError(why); }

bool IsFormatDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The character at i, or '\0' past the end (the runtime walks its formats as terminated text).
char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

struct Standard {
  char kind = 'G';  // upper case
  int precision = -1;
};

// A letter followed by at most two digits is a standard format; anything else is a pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
  if (format.empty()) return Standard{};
  if (!IsLetter(format[0]) || format.size() > 3) return std::nullopt;
  int precision = -1;
  for (size_t i = 1; i < format.size(); ++i) {
    if (!IsFormatDigit(format[i])) return std::nullopt;
    precision = (precision < 0 ? 0 : precision * 10) + (format[i] - '0');
  }
  const char k = format[0];
  return Standard{static_cast<char>(k >= 'a' ? k - 32 : k), precision};
}

// The invariant text of a standard format in the culture's symbols.
std::string Localize(std::string_view invariant, const Numbers& n) {
  std::string out;
  // One pass, character by character, so a symbol just written is not replaced again: with ',' for
  // decimals and '.' for groups, "1,234.5" becomes "1.234,5".
  for (char c : invariant) {
    if (c == '.') out += n.decimalSeparator;
    else if (c == ',') out += n.groupSeparator;
    else if (c == '-') out += n.negativeSign;
    else if (c == '+') out += n.positiveSign;
    else out += c;
  }
  return out;
}

std::string WithNumberNegativePattern(std::string body, const Numbers& n) {
  switch (n.negativePattern) {
    case 0: return "(" + body + ")";
    case 2: return n.negativeSign + " " + body;
    case 3: return body + n.negativeSign;
    case 4: return body + " " + n.negativeSign;
    default: return n.negativeSign + body;
  }
}

// Fills the template chosen by the culture's pattern number: '#' takes the unsigned body, '%' and
// '-' the culture's symbols. A number outside the table falls back to entry 0.
std::string WithPercentPattern(const std::string& body, bool negative, const Numbers& n) {
  static const char* const positive[] = {"# %", "#%", "%#", "% #"};
  static const char* const negatives[] = {"-# %", "-#%", "-%#", "%-#", "%#-", "#-%", "#%-", "-% #", "# %-", "% #-", "% -#", "#- %"};
  const int index = negative ? n.percentNegativePattern : n.percentPositivePattern;
  const char* pattern = negative ? negatives[index >= 0 && index < 12 ? index : 0] : positive[index >= 0 && index < 4 ? index : 0];
  std::string out;
  for (const char* c = pattern; *c; ++c) {
    if (*c == '#') out += body;
    else if (*c == '%') out += n.percentSymbol;
    else if (*c == '-') out += n.negativeSign;
    else out += *c;
  }
  return out;
}

// Works on digits and scale, where the value is 0.digits times ten to the scale. For 0.1236 with
// one decimal the scale goes from 0 to 2 and rounding keeps 2 + 1 = 3 digits, giving 12.4. The
// sign is put aside so that WithPercentPattern alone places it.
std::string Percent(DecimalDigits d, int precision, const Numbers& n) {
  if (!d.digits.empty()) d.scale += 2;
  const int decimals = precision < 0 ? 2 : precision;
  Invariant::RoundDecimalDigits(d, d.scale + decimals);
  const bool negative = d.negative;
  d.negative = false;
  const std::string invariant = Invariant::FormatDigits(d, "N" + std::to_string(decimals));
  std::string body;
  for (char c : invariant) {
    if (c == '.') body += n.percentDecimalSeparator;
    else if (c == ',') body += n.percentGroupSeparator;
    else body += c;
  }
  return WithPercentPattern(body, negative, n);
}

// Steps over the quoted text or the escaped character that ch (at src - 1) opens.
void SkipLiteral(std::string_view format, char ch, size_t& src) {
  if (ch == '\\') {
    if (At(format, src) != 0) ++src;
    return;
  }
  while (At(format, src) != 0 && At(format, src++) != ch) {
  }
}

// The start of section `section` (0 positive, 1 negative, 2 zero) of a pattern; 0 when the
// pattern has no such section or it is empty.
size_t FindSection(std::string_view format, int section) {
  if (section == 0) return 0;
  size_t src = 0;
  for (;;) {
    const char ch = At(format, src++);
    switch (ch) {
      case '\'':
      case '"':
      case '\\':
        SkipLiteral(format, ch, src);
        break;
      case ';':
        // Each ';' outside literals counts one section down: in "#;(#);-" section 1 starts at
        // index 2 and section 2 at index 6.
        if (--section != 0) break;
        if (At(format, src) != 0 && At(format, src) != ';') return src;
        return 0;
      case '\0':
        return 0;
      default:
        break;
    }
  }
}

// What the first pass learns about one section. Positions count the '#' and '0' placeholders
// passed, not characters; firstDigit and lastDigit bracket the '0' placeholders, and scaleAdjust
// is a power of ten.
struct PatternShape {
  int digitCount = 0, decimalPos = -1, firstDigit = 0x7FFFFFFF, lastDigit = 0;
  bool scientific = false, thousandSeps = false;
  int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
};

// Measures a section up to its ';'. For "#,##0.00" it finds digitCount 6, decimalPos 4, firstDigit
// 3, lastDigit 6 and thousandSeps true. Literals and exponents must be skipped just as
// CustomNumber does when writing, or the counts would not fit.
PatternShape ScanSection(std::string_view format, size_t src) {
  PatternShape p;
  for (char ch; (ch = At(format, src++)) != 0 && ch != ';';) {
    switch (ch) {
      case '#': ++p.digitCount; break;
      case '0':
        if (p.firstDigit == 0x7FFFFFFF) p.firstDigit = p.digitCount;
        ++p.digitCount;
        p.lastDigit = p.digitCount;
        break;
      case '.':
        if (p.decimalPos < 0) p.decimalPos = p.digitCount;
        break;
      case ',':
        if (p.digitCount > 0 && p.decimalPos < 0) {
          if (p.thousandPos >= 0) {
            if (p.thousandPos == p.digitCount) {
              ++p.thousandCount;
              break;
            }
            // An earlier comma run with placeholders after it means grouping; only the last run
            // can still turn out to mean scaling.
            p.thousandSeps = true;
          }
          p.thousandPos = p.digitCount;
          p.thousandCount = 1;
        }
        break;
      case '%': p.scaleAdjust += 2; break;
      case '\'':
      case '"':
      case '\\':
        SkipLiteral(format, ch, src);
        break;
      case 'E':
      case 'e':
        // Counts as an exponent only when a '0' follows, directly or after one sign. Its zeros are
        // stepped over so that they do not count as digit placeholders.
        if (At(format, src) == '0' || ((At(format, src) == '+' || At(format, src) == '-') && At(format, src + 1) == '0')) {
          while (At(format, ++src) == '0') {
          }
          p.scientific = true;
        }
        break;
      default:
        if (format.substr(src - 1, kPerMille.size()) == kPerMille) {
          p.scaleAdjust += 3;
          src += kPerMille.size() - 1;
        }
        break;
    }
  }
  if (p.decimalPos < 0) p.decimalPos = p.digitCount;
  if (p.thousandPos >= 0) {
    // Commas at the end of the integer part divide by 1000 each: "0,," has thousandPos 1,
    // decimalPos 1 and thousandCount 2, so the scale drops by 6.
    if (p.thousandPos == p.decimalPos) p.scaleAdjust -= p.thousandCount * 3;
    else p.thousandSeps = true;
  }
  return p;
}

// Pads the digits apart from the sign: -5 with two digits gives "-05" after the letter. A zero
// exponent also gets the plus sign when one is asked for.
void AppendCultureExponent(std::string& out, const Numbers& n, int value, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (value < 0) {
    out += n.negativeSign;
    value = -value;
  } else if (positiveSign) {
    out += n.positiveSign;
  }
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

// Positions (counted from the decimal point) after which a group separator is written.
std::vector<int> GroupPositions(const Numbers& n, int digPos, int adjust, int firstDigit) {
  std::vector<int> positions;
  if (n.groupSeparator.empty() || n.groupSizes.empty()) return positions;
  size_t sizeIndex = 0;
  int total = n.groupSizes[0];
  int size = total;
  const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
  const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
  // The last group size repeats, and a size of 0 ends the grouping. Sizes {3, 2} with 8 digits
  // give {3, 5, 7}; the rising order lets the writer take the leftmost separator from the back.
  while (numDigits > total && size != 0) {
    positions.push_back(total);
    if (sizeIndex + 1 < n.groupSizes.size()) size = n.groupSizes[++sizeIndex];
    total += size;
  }
  return positions;
}

// Chooses and measures a section, scales and rounds the digits to fit, then walks the section
// again to write them. digPos is the next digit's position counted from the decimal point; adjust
// is the number's integer digits minus the integer placeholders. For 1234567 in "#,##0" they start
// at 7 and 3 with groups {3, 6}, giving "1,234,567" where ',' separates groups.
std::string CustomNumber(DecimalDigits number, std::string_view format, const Numbers& n) {
  size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
  PatternShape p;
  // Runs a second time only when rounding leaves no digits and the pattern has a separate zero
  // section: 0.001 in "0.00;;nil" gives "nil".
  for (;;) {
    p = ScanSection(format, section);
    if (!number.digits.empty()) {
      number.scale += p.scaleAdjust;
      // The count of digits to keep. For 1234.567 in "0.00" it is 4 + 3 - 1 = 6, leaving 1234.57;
      // a scientific pattern keeps one digit per placeholder.
      const int pos = p.scientific ? p.digitCount : number.scale + p.digitCount - p.decimalPos;
      Invariant::RoundDecimalDigits(number, pos);
      if (number.digits.empty()) {
        const size_t zero = FindSection(format, 2);
        if (zero != section) {
          section = zero;
          continue;
        }
      }
    } else {
      number.negative = false;
      number.scale = 0;
    }
    break;
  }
  // Both bounds now become positions relative to the point: "#,##0.00" gives firstDigit 1, at
  // least one integer digit, and lastDigit -2, at least two decimals.
  const int firstDigit = p.firstDigit < p.decimalPos ? p.decimalPos - p.firstDigit : 0;
  const int lastDigit = p.lastDigit > p.decimalPos ? p.decimalPos - p.lastDigit : 0;
  int digPos = p.scientific ? p.decimalPos : std::max(number.scale, p.decimalPos);
  int adjust = p.scientific ? 0 : number.scale - p.decimalPos;
  std::vector<int> groups = p.thousandSeps ? GroupPositions(n, digPos, adjust, firstDigit) : std::vector<int>{};
  // Has to run after a digit is written and before digPos is lowered, since it compares the
  // position of that very digit.
  const auto writeGroup = [&](std::string& out) {
    if (p.thousandSeps && digPos > 1 && !groups.empty() && digPos == groups.back() + 1) {
      out += n.groupSeparator;
      groups.pop_back();
    }
  };

  std::string out;
  // A negative number with a section of its own gets no sign here, because that section spells it
  // out: -5 in "0;(0)" gives "(5)", in "0" it gives "-5".
  if (number.negative && section == 0) out += n.negativeSign;
  bool decimalWritten = false;
  bool scientific = p.scientific;
  size_t cur = 0;
  const auto digitAt = [&](size_t i) { return i < number.digits.size() ? number.digits[i] : '\0'; };
  size_t src = section;
  for (char ch; (ch = At(format, src++)) != 0 && ch != ';';) {
    // Integer digits beyond the placeholders are written at the first placeholder or point, after
    // any literal prefix: 123 in "$0" writes '$', then 1 and 2 here and 3 in the case below.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      while (adjust > 0) {
        out += digitAt(cur) != 0 ? number.digits[cur++] : '0';
        writeGroup(out);
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        // The number starts further right than this placeholder. A zero is written only from the
        // pattern's first '0' on: 5 gives "005" in "000" but "5" in "##0".
        if (adjust < 0) {
          ++adjust;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros go on only up to the pattern's last '0': 1.5 in "0.0#"
          // stays "1.5".
          c = digitAt(cur) != 0 ? number.digits[cur++] : digPos > lastDigit ? '0' : '\0';
        }
        if (c != 0) {
          out += c;
          writeGroup(out);
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The separator needs a decimal to follow it, either forced by a '0' or left over in the
        // digits; 5 in "0.##" gives "5".
        if (lastDigit < 0 || (p.decimalPos < p.digitCount && digitAt(cur) != 0)) {
          out += n.decimalSeparator;
          decimalWritten = true;
        }
        break;
      case '%': out += n.percentSymbol; break;
      case ',': break;
      case '\'':
      case '"':
        while (At(format, src) != 0 && At(format, src) != ch) out += format[src++];
        if (At(format, src) != 0) ++src;
        break;
      case '\\':
        if (At(format, src) != 0) out += format[src++];
        break;
      case 'E':
      case 'e': {
        // A letter that is no exponent, or a second exponent, is copied with its sign and zeros.
        // ScanSection did not count those zeros, so they must not reach the placeholder case.
        if (!scientific) {
          out += ch;
          if (At(format, src) == '+' || At(format, src) == '-') out += format[src++];
          while (At(format, src) == '0') out += format[src++];
          break;
        }
        bool positiveSign = false;
        int minDigits = 0;
        if (At(format, src) == '0') ++minDigits;
        else if (At(format, src) == '+' && At(format, src + 1) == '0') positiveSign = true;
        else if (!(At(format, src) == '-' && At(format, src + 1) == '0')) {
          out += ch;
          break;
        }
        while (At(format, ++src) == '0') ++minDigits;
        if (minDigits > 10) minDigits = 10;
        // 1234 in "0.00E+00" has scale 4 and decimalPos 1, so the exponent is 3 and the text
        // "1.23E+03".
        const int exponent = number.digits.empty() ? 0 : number.scale - p.decimalPos;
        AppendCultureExponent(out, n, exponent, ch, minDigits, positiveSign);
        scientific = false;
        break;
      }
      default:
        if (format.substr(src - 1, kPerMille.size()) == kPerMille) {
          out += n.perMilleSymbol;
          src += kPerMille.size() - 1;
        } else {
          out += ch;
        }
        break;
    }
  }
  return out;
}

const char* NonFinite(double value, const Numbers& n) {
  if (std::isnan(value)) return n.nan.c_str();
  if (std::isinf(value)) return value > 0 ? n.positiveInfinity.c_str() : n.negativeInfinity.c_str();
  return nullptr;
}

// normalDigits tells the source type: 7 for a float, 15 for a double. Casting back to float is
// exact, because the double was widened from one, and it selects the invariant formatter's float
// overload.
std::string StandardReal(double value, const Standard& spec, std::string_view format, int normalDigits,
                         const Numbers& n) {
  switch (spec.kind) {
    case 'P': return Percent(Invariant::ToDecimalDigits(value, normalDigits), spec.precision, n);
    case 'N': {
      const std::string invariant = normalDigits == 7 ? Invariant::ToString(static_cast<float>(value), format)
                                                      : Invariant::ToString(value, format);
      if (invariant.front() == '-') return WithNumberNegativePattern(Localize(invariant.substr(1), n), n);
      return Localize(invariant, n);
    }
    case 'G':
    case 'R':
    case 'F':
    case 'E':
      return Localize(normalDigits == 7 ? Invariant::ToString(static_cast<float>(value), format)
                                        : Invariant::ToString(value, format),
                      n);
    default: RefuseNumberFormat();
  }
}

std::string RealNumber(double value, std::string_view format, int normalDigits, const Numbers& n) {
  // Checked before the format is parsed, so NaN and the infinities give their symbol even with a
  // format that would be refused.
  if (const char* symbol = NonFinite(value, n)) return symbol;
  if (const auto spec = ParseStandard(format)) return StandardReal(value, *spec, format, normalDigits, n);
  return CustomNumber(Invariant::ToDecimalDigits(value, normalDigits), format, n);
}

// Builds the form the pattern code works on: -1200 becomes digits "12", scale 4, negative true.
// Zero keeps empty digits, which is how CustomNumber and Percent recognise it.
DecimalDigits IntegerDigits(int64_t value) {
  DecimalDigits d;
  d.negative = value < 0;
  // Negation in unsigned arithmetic also holds for the smallest int64_t, whose magnitude 2^63 does
  // not fit the signed type.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The two's complement digits of the value, at least `precision` of them.
std::string Hexadecimal(int64_t value, int precision, bool lower) {
  const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
  auto bits = static_cast<uint64_t>(value);
  std::string out;
  // The body runs at least once so that 0 gives "0"; -1 gives sixteen F digits.
  do {
    out.insert(out.begin(), digits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (precision > static_cast<int>(out.size())) out.insert(0, static_cast<size_t>(precision) - out.size(), '0');
  return out;
}

std::string IntegerNumber(int64_t value, std::string_view format, const Numbers& n) {
  const auto spec = ParseStandard(format);
  if (!spec) return CustomNumber(IntegerDigits(value), format, n);
  switch (spec->kind) {
    case 'P': return Percent(IntegerDigits(value), spec->precision, n);
    case 'N': {
      const std::string invariant = Invariant::ToString(value, format);
      if (invariant.front() == '-') return WithNumberNegativePattern(Localize(invariant.substr(1), n), n);
      return Localize(invariant, n);
    }
    // The parsed kind is upper case whatever was passed, so the letter case of the digits has to
    // come from the format itself.
    case 'X': return Hexadecimal(value, spec->precision, format[0] == 'x');
    case 'D':
    case 'G':
    case 'F':
    case 'E': return Localize(Invariant::ToString(value, format), n);
    default: RefuseNumberFormat();
  }
}

// ---- dates

size_t RepeatCount(std::string_view format, size_t pos) {
  size_t i = pos + 1;
  while (i < format.size() && format[i] == format[pos]) ++i;
  return i - pos;
}

// The width is a minimum and longer values are not cut. Values must not be negative, because the
// padding would land in front of the minus sign.
void AppendPadded(std::string& out, int64_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  out += digits;
}

// Whether a month name at format[index] (tokenLen long) stands next to a day number ("d" or
// "dd"), which calls for the genitive form of the name.
bool UsesGenitive(std::string_view format, size_t index, size_t tokenLen) {
  // The nearest run of 'd' on the left is tried first, then the one on the right. In "dddd, MMMM
  // d" the left run is a day name and does not count, but the single 'd' on the right does.
  long i = static_cast<long>(index) - 1;
  while (i >= 0 && format[static_cast<size_t>(i)] != 'd') --i;
  if (i >= 0) {
    int repeat = 0;
    while (--i >= 0 && format[static_cast<size_t>(i)] == 'd') ++repeat;
    if (repeat <= 1) return true;
  }
  size_t j = index + tokenLen;
  while (j < format.size() && format[j] != 'd') ++j;
  if (j < format.size()) {
    int repeat = 0;
    while (++j < format.size() && format[j] == 'd') ++repeat;
    if (repeat <= 1) return true;
  }
  return false;
}

// The offset from UTC the date is written with: none for a UTC date, the device's time zone's
// at that date otherwise.
int64_t LocalOffsetMinutes(const DateTime& value) {
  if (value.Kind() == DateTimeKind::Utc) return 0;
  try {
    const DateTime asUtc(value.Ticks(), DateTimeKind::Utc);
    return (DateTime::LocalFromUtc(asUtc) - asUtc).Ticks() / TimeSpan::TicksPerMinute;
  } catch (const std::out_of_range&) {
    // A conversion that throws out_of_range counts as offset zero, so the date is still written.
    return 0;
  }
}

// The text between quotes starting at format[pos]; pos moves past the closing quote.
std::string QuotedText(std::string_view format, size_t& pos) {
  const char quote = format[pos++];
  std::string out;
  while (pos < format.size()) {
    const char c = format[pos++];
    if (c == quote) return out;
    if (c == '\\') {
      if (pos >= format.size()) RefuseDateFormat("Invalid format string");
      out += format[pos++];
    } else {
      out += c;
    }
  }
  RefuseDateFormat("Cannot find a matching quote character");
}

// An empty result means an unknown letter; DateText turns it into a format error.
std::string ExpandStandardDate(char kind, const CultureData::Dates& d) {
  switch (kind) {
    case 'd': return d.shortDatePattern;
    case 'D': return d.longDatePattern;
    case 'f': return d.longDatePattern + " " + d.shortTimePattern;
    case 'F': return d.fullDateTimePattern;
    case 'g': return d.shortDatePattern + " " + d.shortTimePattern;
    case 'G': return d.shortDatePattern + " " + d.longTimePattern;
    case 'm':
    case 'M': return d.monthDayPattern;
    case 't': return d.shortTimePattern;
    case 'T': return d.longTimePattern;
    case 'y':
    case 'Y': return d.yearMonthPattern;
    default: return {};
  }
}

// Walks the pattern token by token: a case writes its text and sets tokenLen when it used more
// than one character, and the loop moves on by that much.
std::string CustomDate(const DateTime& value, std::string_view format, const CultureData::Dates& d) {
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    size_t tokenLen = 1;
    switch (ch) {
      case 'h':
        tokenLen = RepeatCount(format, i);
        // Hours 0 and 12 both show as 12, and 13 as 1; a run longer than two still pads to two
        // digits.
        AppendPadded(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, tokenLen == 1 ? 1 : 2);
        break;
      case 'H':
      case 'm':
      case 's': {
        tokenLen = RepeatCount(format, i);
        const int32_t v = ch == 'H' ? value.Hour() : ch == 'm' ? value.Minute() : value.Second();
        AppendPadded(out, v, tokenLen == 1 ? 1 : 2);
        break;
      }
      case 'f':
      case 'F': {
        tokenLen = RepeatCount(format, i);
        if (tokenLen > 7) RefuseDateFormat("Input string was not in a correct format.");
        int64_t fraction = value.Ticks() % 10000000;
        // Cuts the fraction without rounding: 1234567 with "fff" is divided by ten four times and
        // gives 123.
        for (size_t k = tokenLen; k < 7; ++k) fraction /= 10;
        if (ch == 'f') {
          AppendPadded(out, fraction, tokenLen);
        } else {
          std::string digits;
          AppendPadded(digits, fraction, tokenLen);
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // With no digits left, the point just written goes too, so "ss.FFF" at exactly five
          // seconds gives "05" and not "05.".
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
          out += digits;
        }
        break;
      }
      case 't': {
        tokenLen = RepeatCount(format, i);
        const std::string& designator = value.Hour() < 12 ? d.amDesignator : d.pmDesignator;
        if (tokenLen == 1) {
          if (!designator.empty()) {
            // Takes the first character, not the first byte: the UTF-8 lead byte tells how many
            // bytes belong to it.
            size_t len = 1;
            const auto lead = static_cast<unsigned char>(designator[0]);
            if (lead >= 0xF0) len = 4;
            else if (lead >= 0xE0) len = 3;
            else if (lead >= 0xC0) len = 2;
            out += designator.substr(0, len);
          }
        } else {
          out += designator;
        }
        break;
      }
      case 'd':
        tokenLen = RepeatCount(format, i);
        if (tokenLen <= 2) AppendPadded(out, value.Day(), tokenLen);
        else out += (tokenLen == 3 ? d.abbreviatedDayNames : d.dayNames)[static_cast<size_t>(value.DayOfWeek())];
        break;
      case 'M': {
        tokenLen = RepeatCount(format, i);
        const auto month = static_cast<size_t>(value.Month() - 1);
        if (tokenLen <= 2) AppendPadded(out, value.Month(), tokenLen);
        else if (tokenLen == 3) out += d.abbreviatedMonthNames[month];
        else out += (UsesGenitive(format, i, tokenLen) ? d.monthGenitiveNames : d.monthNames)[month];
        break;
      }
      case 'y':
        tokenLen = RepeatCount(format, i);
        AppendPadded(out, tokenLen <= 2 ? value.Year() % 100 : value.Year(), tokenLen);
        break;
      case 'g':
        tokenLen = RepeatCount(format, i);
        out += "A.D.";
        break;
      case 'z': {
        tokenLen = RepeatCount(format, i);
        const int64_t offsetMinutes = LocalOffsetMinutes(value);
        out += offsetMinutes < 0 ? '-' : '+';
        // The sign is already out, so hours and minutes come from the magnitude: -210 minutes with
        // "zzz" gives "-03:30".
        const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        AppendPadded(out, magnitude / 60, tokenLen == 1 ? 1 : 2);
        if (tokenLen >= 3) {
          out += ':';
          AppendPadded(out, magnitude % 60, 2);
        }
        break;
      }
      case 'K':
        if (value.Kind() == DateTimeKind::Utc) out += 'Z';
        break;
      case ':': out += d.timeSeparator; break;
      case '/': out += d.dateSeparator; break;
      case '\'':
      case '"': {
        size_t pos = i;
        out += QuotedText(format, pos);
        tokenLen = pos - i;
        break;
      }
      case '%':
        if (i + 1 < format.size() && format[i + 1] != '%') {
          // Formats the next letter as a pattern of its own, which is how "%d" gives the day
          // number while "d" alone is the short date in DateText.
          out += CustomDate(value, format.substr(i + 1, 1), d);
          tokenLen = 2;
          break;
        }
        RefuseDateFormat("Input string was not in a correct format.");
      case '\\':
        if (i + 1 >= format.size()) RefuseDateFormat("Input string was not in a correct format.");
        out += format[i + 1];
        tokenLen = 2;
        break;
      default: out += ch; break;
    }
    i += tokenLen;
  }
  return out;
}

// One character is a standard code, anything longer a pattern. The codes s, u, r and o use fixed
// patterns with the English names, so the culture passed in does not affect them; the 'Z' of u and
// the 'GMT' of r are literals, and no time zone conversion takes place.
std::string DateText(const DateTime& value, std::string_view format, const CultureData& culture) {
  const CultureData::Dates& d = culture.dates;
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    static const CultureData::Dates invariantNames = CultureData::English().dates;
    switch (format[0]) {
      case 's': return CustomDate(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", invariantNames);
      case 'u': return CustomDate(value, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'", invariantNames);
      case 'r':
      case 'R': return CustomDate(value, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", invariantNames);
      case 'o':
      case 'O': return CustomDate(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK", invariantNames);
      default: break;
    }
    const std::string expanded = ExpandStandardDate(format[0], d);
    if (expanded.empty()) RefuseDateFormat("Input string was not in a correct format.");
    return CustomDate(value, expanded, d);
  }
  return CustomDate(value, format, d);
}

// Catches FormatError alone; other exceptions reach the caller. On failure out is emptied, so no
// earlier text is left in it.
template <typename F>
bool TryText(std::string& out, F&& format) {
  try {
    out = format();
    return true;
  } catch (const Invariant::FormatError&) {
    out.clear();
    return false;
  }
}

}  // namespace

std::string CultureFormat::Number(double value, std::string_view format, const CultureData& culture) {
  return RealNumber(value, format, 15, culture.numbers);
}

std::string CultureFormat::Number(float value, std::string_view format, const CultureData& culture) {
  return RealNumber(static_cast<double>(value), format, 7, culture.numbers);
}

std::string CultureFormat::Number(int64_t value, std::string_view format, const CultureData& culture) {
  return IntegerNumber(value, format, culture.numbers);
}

std::string CultureFormat::Date(const DateTime& value, std::string_view format, const CultureData& culture) {
  return DateText(value, format, culture);
}

// The short forms ask for the current culture on each call and keep no copy of it.
std::string CultureFormat::Number(double value, std::string_view format) { return Number(value, format, CurrentCulture::data()); }
std::string CultureFormat::Number(float value, std::string_view format) { return Number(value, format, CurrentCulture::data()); }
std::string CultureFormat::Number(int64_t value, std::string_view format) { return Number(value, format, CurrentCulture::data()); }
std::string CultureFormat::Date(const DateTime& value, std::string_view format) { return Date(value, format, CurrentCulture::data()); }

bool CultureFormat::TryNumber(double value, std::string_view format, const CultureData& culture, std::string& out) {
  return TryText(out, [&] { return Number(value, format, culture); });
}

bool CultureFormat::TryNumber(int64_t value, std::string_view format, const CultureData& culture, std::string& out) {
  return TryText(out, [&] { return Number(value, format, culture); });
}

bool CultureFormat::TryDate(const DateTime& value, std::string_view format, const CultureData& culture, std::string& out) {
  return TryText(out, [&] { return Date(value, format, culture); });
}
