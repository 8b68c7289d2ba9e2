#include "util/InvariantNumber.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/AsciiText.h"

namespace Invariant {
namespace {

constexpr int kMaxParseDigits = 50;  // digits kept by the runtime's number buffer

bool IsWhite(char c) { return Engine::IsAsciiSpace(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Parsed {
  bool negative = false;
  char digits[kMaxParseDigits];  // no leading zeros; trailing zeros only of the fraction
  int count = 0;                 // digits used
  int scale = 0;                 // value = 0.digits x 10^scale
  std::string_view Digits() const { return {digits, static_cast<size_t>(count)}; }
};

// The runtime's number scanner for the integer style (white, sign, digits, white) and the
// float style (plus decimal point, exponent and group separators).
bool Scan(std::string_view s, bool floatStyle, Parsed& n) {
  size_t p = 0;
  const auto at = [&](size_t k) { return k < s.size() ? s[k] : '\0'; };
  bool signSeen = false;
  while (p < s.size()) {
    const char c = s[p];
    if (IsWhite(c) && !signSeen) {
      ++p;
    } else if (!signSeen && (c == '+' || c == '-')) {
      signSeen = true;
      n.negative = c == '-';
      ++p;
    } else {
      break;
    }
  }
  bool anyDigit = false, nonZero = false, inDecimal = false;
  size_t digEnd = 0;
  while (p < s.size()) {
    const char c = s[p];
    if (IsDigit(c)) {
      anyDigit = true;
      if (c != '0' || nonZero) {
        if (n.count < kMaxParseDigits) {
          n.digits[n.count++] = c;
          if (c != '0' || inDecimal) digEnd = static_cast<size_t>(n.count);
        }
        if (!inDecimal) ++n.scale;
        nonZero = true;
      } else if (inDecimal) {
        --n.scale;
      }
    } else if (floatStyle && !inDecimal && c == '.') {
      inDecimal = true;
    } else if (floatStyle && anyDigit && !inDecimal && c == ',') {
      // group separator: skipped
    } else {
      break;
    }
    ++p;
  }
  if (!anyDigit) return false;
  // Trailing zeros of the integer part are counted in scale and dropped from the digits; those
  // of the fraction stay, as the runtime's buffer keeps them (they change its conversion).
  n.count = static_cast<int>(digEnd);
  if (floatStyle && (at(p) == 'e' || at(p) == 'E')) {
    size_t q = p + 1;
    bool expNegative = false;
    if (at(q) == '+') {
      ++q;
    } else if (at(q) == '-') {
      expNegative = true;
      ++q;
    }
    if (IsDigit(at(q))) {
      int exp = 0;
      while (IsDigit(at(q))) {
        if (exp <= 1000) exp = exp * 10 + (at(q) - '0');
        ++q;
      }
      if (exp > 1000) exp = 9999;
      n.scale += expNegative ? -exp : exp;
      p = q;
    }
  }
  while (p < s.size() && IsWhite(s[p])) ++p;
  while (p < s.size() && s[p] == '\0') ++p;  // trailing NULs are accepted
  if (p != s.size()) return false;
  if (!nonZero) {
    n.negative = false;
    n.scale = 0;
  }
  return true;
}

// Integer value of scanned digits; false when it has a fraction or does not fit.
bool ToInteger(const Parsed& n, int64_t minValue, uint64_t maxMagnitude, int64_t& out) {
  if (n.count == 0) {
    out = 0;
    return true;
  }
  if (n.scale < n.count || n.scale > 20) return false;
  const uint64_t limit = n.negative ? static_cast<uint64_t>(-(minValue + 1)) + 1 : maxMagnitude;
  uint64_t magnitude = 0;
  for (int i = 0; i < n.scale; ++i) {
    const unsigned d = i < n.count ? static_cast<unsigned>(n.digits[i] - '0') : 0u;
    if (magnitude > (limit - d) / 10) return false;
    magnitude = magnitude * 10 + d;
  }
  out = n.negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

// The runtime's decimal-to-double conversion, which later readers of its numbers rely on: the
// first 18 digits as an integer, scaled by one or two 64-bit powers of ten (the product's low
// bits dropped), rounded to even at bit 11 and truncated below the normal range; a value at
// or just above half the smallest subnormal reads as that subnormal. It is not correctly
// rounded: a text can read one unit in the last place from its nearest double. The tables are
// the runtime's own, fitted to and checked against its output (tests/vectors/).
constexpr uint64_t kPow10[] = {
    0xA000000000000000ULL, 0xC800000000000000ULL, 0xFA00000000000000ULL,
    0x9C40000000000000ULL, 0xC350000000000000ULL, 0xF424000000000000ULL,
    0x9896800000000000ULL, 0xBEBC200000000000ULL, 0xEE6B280000000000ULL,
    0x9502F90000000000ULL, 0xBA43B74000000000ULL, 0xE8D4A51000000000ULL,
    0x9184E72A00000000ULL, 0xB5E620F480000000ULL, 0xE35FA931A0000000ULL,
};
constexpr uint64_t kPow10Inverse[] = {
    0xCCCCCCCCCCCCCCCDULL, 0xA3D70A3D70A3D70BULL, 0x83126E978D4FDF3CULL,
    0xD1B71758E219652EULL, 0xA7C5AC471B478425ULL, 0x8637BD05AF6C69B7ULL,
    0xD6BF94D5E57A42BEULL, 0xABCC77118461CEFFULL, 0x89705F4136B4A599ULL,
    0xDBE6FECEBDEDD5C2ULL, 0xAFEBFF0BCB24AB02ULL, 0x8CBCCC096F5088CFULL,
    0xE12E13424BB40E18ULL, 0xB424DC35095CD813ULL, 0x901D7CF73AB0ACDCULL,
};
constexpr uint64_t kPow10By16[] = {
    0x8E1BC9BF04000000ULL, 0x9DC5ADA82B70B59EULL, 0xAF298D050E4395D6ULL,
    0xC2781F49FFCFA6D4ULL, 0xD7E77A8F87DAF7FAULL, 0xEFB3AB16C59B14A0ULL,
    0x850FADC09923329CULL, 0x93BA47C980E98CDEULL, 0xA402B9C5A8D3A6E6ULL,
    0xB616A12B7FE617A8ULL, 0xCA28A291859BBF90ULL, 0xE070F78D39275566ULL,
    0xF92E0C3537826140ULL, 0x8A5296FFE33CC92CULL, 0x9991A6F3D6BF1762ULL,
    0xAA7EEBFB9DF9DE8AULL, 0xBD49D14AA79DBC7EULL, 0xD226FC195C6A2F88ULL,
    0xE950DF20247C83F8ULL, 0x81842F29F2CCE373ULL, 0x8FCAC257558EE4E2ULL,
};
constexpr uint64_t kPow10By16Inverse[] = {
    0xE69594BEC44DE160ULL, 0xCFB11EAD453994C3ULL, 0xBB127C53B17EC165ULL,
    0xA87FEA27A539E9B3ULL, 0x97C560BA6B0919B5ULL, 0x88B402F7FD7553ABULL,
    0xF64335BCF065D3A0ULL, 0xDDD0467C64BCE4C4ULL, 0xC7CABA6E7C5382EDULL,
    0xB3F4E093DB73A0B7ULL, 0xA21727DB38CB0053ULL, 0x91FF83775423CC29ULL,
    0x8380DEA93DA4BC82ULL, 0xECE53CEC4A314F00ULL, 0xD5605FCDCF32E217ULL,
    0xC0314325637A1978ULL, 0xAD1C8EAB5EE43BA2ULL, 0x9BECCE62836AC5B0ULL,
    0x8C71DCD9BA0B495CULL, 0xFD00B89747823938ULL, 0xE3E27A444D8D991BULL,
};

constexpr int kPow10Exponent[] = {4, 7, 10, 14, 17, 20, 24, 27, 30, 34, 37, 40, 44, 47, 50};
constexpr int kPow10By16Exponent[] = {54,  107, 160, 213, 266, 319, 373, 426, 479, 532, 585,
                                      638, 691, 745, 798, 851, 904, 957, 1010, 1064, 1117};

uint64_t Mul32(uint64_t a, uint64_t b) { return (a & 0xFFFFFFFFu) * (b & 0xFFFFFFFFu); }

// The high 64 bits of a x b, less the low halves' product, normalised.
uint64_t MulLossy(uint64_t a, uint64_t b, int& exp) {
  uint64_t v = Mul32(a >> 32, b >> 32) + (Mul32(a >> 32, b) >> 32) + (Mul32(a, b >> 32) >> 32);
  if ((v & 0x8000000000000000ULL) == 0) {
    v <<= 1;
    exp -= 1;
  }
  return v;
}

uint64_t DigitsToInt(std::string_view digits) {
  uint64_t v = 0;
  for (const char c : digits) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

// 0.digits x 10^scale as the runtime converts it; none when it overflows, 0 when it underflows.
std::optional<double> DecimalToDouble(std::string_view digits, int scale) {
  if (digits.empty() || digits.find_first_not_of('0') == std::string_view::npos) return 0.0;
  const size_t total = digits.size();
  size_t count = std::min<size_t>(total, 9);
  uint64_t val = DigitsToInt(digits.substr(0, count));
  size_t used = count;
  if (total > 9) {
    count = std::min<size_t>(total - 9, 9);
    val = val * (kPow10[count - 1] >> (64 - kPow10Exponent[count - 1])) + DigitsToInt(digits.substr(9, count));
    used += count;
  }
  const int64_t scaled = static_cast<int64_t>(scale) - static_cast<int64_t>(used);
  const int64_t absScale = scaled < 0 ? -scaled : scaled;
  if (absScale >= 22 * 16) {
    if (scaled > 0) return std::nullopt;
    return 0.0;
  }
  int exp = 64 - std::countl_zero(val);
  val <<= std::countl_zero(val);
  const bool down = scaled < 0;
  if (const int64_t index = absScale & 15) {
    const int multExp = kPow10Exponent[index - 1];
    exp += down ? 1 - multExp : multExp;
    val = MulLossy(val, down ? kPow10Inverse[index - 1] : kPow10[index - 1], exp);
  }
  if (const int64_t index = absScale >> 4) {
    const int multExp = kPow10By16Exponent[index - 1];
    exp += down ? 1 - multExp : multExp;
    val = MulLossy(val, down ? kPow10By16Inverse[index - 1] : kPow10By16[index - 1], exp);
  }
  if (val & (1u << 10)) {
    const uint64_t rounded = val + ((1u << 10) - 1) + ((val >> 11) & 1);
    if (rounded < val) {
      val = (rounded >> 1) | 0x8000000000000000ULL;
      exp += 1;
    } else {
      val = rounded;
    }
  }
  exp += 0x3FE;
  uint64_t bits = 0;
  if (exp <= 0) {
    if (exp == -52 && val >= 0x8000000000000058ULL)
      bits = 1;
    else if (exp > -52)
      bits = val >> (12 - exp);
  } else if (exp >= 0x7FF) {
    return std::nullopt;
  } else {
    bits = (static_cast<uint64_t>(exp) << 52) + ((val >> 11) & 0x000FFFFFFFFFFFFFULL);
  }
  return std::bit_cast<double>(bits);
}

bool ToDouble(const Parsed& n, double& out) {
  if (n.count == 0) {
    out = 0.0;
    return true;
  }
  if (n.scale > 400) return false;
  // A value that reads as zero is +0, also from a negative text (as the runtime reads it).
  if (n.scale < -400) {
    out = 0.0;
    return true;
  }
  const std::optional<double> magnitude = DecimalToDouble(n.Digits(), n.scale);
  if (!magnitude) return false;
  out = *magnitude == 0 ? 0.0 : (n.negative ? -*magnitude : *magnitude);
  return true;
}

bool SpecialDouble(std::string_view s, double& out) {
  const std::string_view t = Engine::TrimAsciiSpace(s);
  if (t == "Infinity") {
    out = std::numeric_limits<double>::infinity();
  } else if (t == "-Infinity") {
    out = -std::numeric_limits<double>::infinity();
  } else if (t == "NaN") {
    out = std::bit_cast<double>(0xFFF8000000000000ull);  // the runtime's NaN
  } else {
    return false;
  }
  return true;
}

// Scientific text of a finite, non-negative double with `digits` significant digits, correctly
// rounded (std::to_chars: no locale). Answers the digits and the decimal exponent.
void ScientificDigits(double magnitude, int digits, std::string& out, int& exponent) {
  // The longest exact expansion of a double has 767 significant digits.
  char buf[800];  // "d." + 766 digits + "e-324"
  const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits - 1);
  const char* e = std::find(buf, result.ptr, 'e');
  // "d.ddd": the digits are the first and those after the point.
  out.assign(buf, 1);
  if (e - buf > 2) out.append(buf + 2, static_cast<size_t>(e - buf - 2));
  std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), result.ptr, exponent);
}

void RoundDigits(DecimalDigits& n, int pos);

// The shortest round-trip digits of a positive double (none for a subnormal, where the rounding
// bounds below do not hold): value ~ 0.digits x 10^scale.
struct ShortestForm {
  char digits[20];
  int count = 0;  // 0: not read
  int scale = 0;
};

void ReadShortest(double magnitude, ShortestForm& form) {
  form.count = 0;
  if (!(magnitude >= std::numeric_limits<double>::min()) || std::isinf(magnitude)) return;
  char buf[40];  // "d.dddddddddddddddde-308"
  const auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const char* e = std::find(buf, result.ptr, 'e');
  int count = 0;
  form.digits[count++] = buf[0];
  for (const char* p = buf + 2; p < e; ++p) form.digits[count++] = *p;
  const bool negativeExponent = e[1] == '-';
  int exponent = 0;
  for (const char* p = e + 2; p < result.ptr; ++p) exponent = exponent * 10 + (*p - '0');
  form.count = count;
  form.scale = (negativeExponent ? -exponent : exponent) + 1;
}

// The digits of a positive normal double rounded to `precision` digits, read from its shortest
// round-trip form S when that decides them; false when it does not.
// At most 15 digits: S lies within half a unit in the last place of the value, 2^(e-53) for a
// mantissa m of 53 bits: in units of S's last digit, at most N / 2m, N being S's digits as an
// integer. S rounds as the value does unless its tail beyond `precision` digits lies within that
// distance of a half (a tie needs the exact value); a form of at most `precision` digits is the
// rounded value itself (15 digits are spaced over ten times wider than a double).
// 17 digits: a shortest form of 17 digits is the 17-digit value nearest the value; it is the
// rounded one unless the value lies exactly halfway, which needs an exact expansion of 18
// significant digits: m / 2^k (m odd) has scale + k of them.
bool ShortestDigits(const ShortestForm& form, double magnitude, int precision, DecimalDigits& d) {
  const int count = form.count;
  if (count == 0 || precision < 1) return false;
  const uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  const uint64_t mantissa = (bits & 0x000FFFFFFFFFFFFFULL) | (1ULL << 52);
  if (precision == 17 && count == 17) {
    const int zeros = std::countr_zero(mantissa);
    const int k = 1075 - static_cast<int>(bits >> 52) - zeros;  // value = odd x 2^-k
    if (k <= 0 || form.scale + k <= 18) return false;
    d.digits.assign(form.digits, 17);
    d.scale = form.scale;
    return true;
  }
  if (precision > 15) return false;
  char digits[20];
  std::memcpy(digits, form.digits, static_cast<size_t>(count));
  if (count <= precision) {
    d.digits.assign(digits, static_cast<size_t>(count));
    d.scale = form.scale;
    return true;
  }
  uint64_t all = 0, tail = 0, unit = 1;
  for (int i = 0; i < count; ++i) all = all * 10 + static_cast<uint64_t>(digits[i] - '0');
  for (int i = precision; i < count; ++i) {
    tail = tail * 10 + static_cast<uint64_t>(digits[i] - '0');
    unit *= 10;
  }
  const double reach = static_cast<double>(all) / (2.0 * static_cast<double>(mantissa)) * 1.001 + 1e-6;
  const double fromHalf = static_cast<double>(tail) - static_cast<double>(unit / 2);
  if (std::fabs(fromHalf) <= reach) return false;
  int kept = precision;
  int scale = form.scale;
  if (fromHalf > 0) {
    while (kept > 0 && digits[kept - 1] == '9') --kept;
    if (kept == 0) {
      digits[0] = '1';
      kept = 1;
      ++scale;
    } else {
      ++digits[kept - 1];
    }
  }
  while (kept > 1 && digits[kept - 1] == '0') --kept;
  d.digits.assign(digits, static_cast<size_t>(kept));
  d.scale = scale;
  return true;
}

// Significant digits of a finite double rounded to `precision` digits, an exact tie away from
// zero, as the runtime rounds.
// `form`: the magnitude's shortest form when already read.
DecimalDigits DoubleDigits(double value, int precision, const ShortestForm* form = nullptr) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  const double magnitude = std::fabs(value);
  ShortestForm read;
  if (!form) {
    ReadShortest(magnitude, read);
    form = &read;
  }
  if (ShortestDigits(*form, magnitude, precision, d)) return d;
  int exponent = 0;
  // One digit more, correctly rounded, decides the rounding unless it is a 5: then the value
  // may lie exactly halfway. Twenty digits more decide it unless they read as exactly 5 and
  // zeros (rounding twice differs from rounding once only at that midpoint); then only the
  // exact expansion (at most 767 digits) tells.
  ScientificDigits(magnitude, precision + 1, d.digits, exponent);
  if (d.digits.back() == '5') {
    ScientificDigits(magnitude, precision + 20, d.digits, exponent);
    const std::string_view tail = std::string_view(d.digits).substr(static_cast<size_t>(precision));
    if (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos)
      ScientificDigits(magnitude, 767, d.digits, exponent);
  }
  d.scale = exponent + 1;
  RoundDigits(d, precision);
  return d;
}

void RoundDigits(DecimalDigits& n, int pos) {
  std::string& dig = n.digits;
  int i = 0;
  while (i < pos && i < static_cast<int>(dig.size())) ++i;
  if (i == pos && i < static_cast<int>(dig.size()) && dig[static_cast<size_t>(i)] >= '5') {
    while (i > 0 && dig[static_cast<size_t>(i - 1)] == '9') --i;
    if (i > 0) {
      ++dig[static_cast<size_t>(i - 1)];
    } else {
      ++n.scale;
      dig.assign(1, '1');
      i = 1;
    }
  } else {
    while (i > 0 && dig[static_cast<size_t>(i - 1)] == '0') --i;
  }
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
  dig.resize(static_cast<size_t>(i));
}

// A number's text, built in place and given out as one string (most are short); a longer one
// goes on in a string.
class NumberText {
 public:
  void push_back(char c) {
    if (size_ == kSize) Spill();
    buf_[size_++] = c;
  }
  void append(size_t count, char c) {
    for (; count > 0; --count) push_back(c);
  }
  std::string Take() {
    spill_.append(buf_, size_);
    size_ = 0;
    return std::move(spill_);
  }

 private:
  void Spill() {
    spill_.append(buf_, size_);
    size_ = 0;
  }
  static constexpr size_t kSize = 128;
  char buf_[kSize];
  size_t size_ = 0;
  std::string spill_;
};

void AppendExponent(NumberText& out, int value, char expChar, int minDigits) {
  out.push_back(expChar);
  out.push_back(value < 0 ? '-' : '+');
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
  const int length = static_cast<int>(end - digits);
  if (length < minDigits) out.append(static_cast<size_t>(minDigits - length), '0');
  for (const char* p = digits; p < end; ++p) out.push_back(*p);
}

void AppendFixed(NumberText& out, const DecimalDigits& n, int decimals, bool group) {
  size_t di = 0;
  const auto next = [&]() { return di < n.digits.size() ? n.digits[di++] : '0'; };
  int digPos = n.scale;
  if (digPos > 0) {
    for (int k = digPos; k > 0; --k) {
      out.push_back(next());
      if (group && k > 1 && (k - 1) % 3 == 0) out.push_back(',');
    }
  } else {
    out.push_back('0');
  }
  if (decimals > 0) {
    out.push_back('.');
    if (digPos < 0) {
      const int zeroes = std::min(-digPos, decimals);
      out.append(static_cast<size_t>(zeroes), '0');
      decimals -= zeroes;
    }
    for (; decimals > 0; --decimals) out.push_back(next());
  }
}

void AppendGeneral(NumberText& out, const DecimalDigits& n, int maxDigits, char expChar) {
  int digPos = n.scale;
  bool scientific = false;
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  size_t di = 0;
  if (digPos > 0) {
    do {
      out.push_back(di < n.digits.size() ? n.digits[di++] : '0');
    } while (--digPos > 0);
  } else {
    out.push_back('0');
  }
  if (di < n.digits.size() || digPos < 0) {
    out.push_back('.');
    for (; digPos < 0; ++digPos) out.push_back('0');
    while (di < n.digits.size()) out.push_back(n.digits[di++]);
  }
  if (scientific) AppendExponent(out, (n.digits.empty() ? 1 : n.scale) - 1, expChar, 2);
}

struct Spec {
  char kind = 'G';
  int precision = -1;  // -1: none given
  bool valid = true;
};

Spec ParseSpec(std::string_view f) {
  Spec s;
  if (f.empty()) return s;
  const char k = f[0];
  s.kind = static_cast<char>(k >= 'a' && k <= 'z' ? k - 32 : k);
  if (f.size() > 1) {
    int p = 0;
    for (size_t i = 1; i < f.size(); ++i) {
      if (!IsDigit(f[i]) || p > 99) {
        s.valid = false;
        return s;
      }
      p = p * 10 + (f[i] - '0');
    }
    s.precision = p;
  }
  return s;
}

const char* InvariantNonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

std::string FormatNumber(DecimalDigits n, const Spec& spec, std::string_view format, int defaultGeneralDigits);

// The runtime keeps 15 significant digits of a double (7 of a float) when it formats, 17 (9)
// when more are asked for; "R" writes 15 (7) when they read back to the same value.
std::string FormatReal(double value, std::string_view format, bool isFloat) {
  if (const char* nf = InvariantNonFinite(value)) return nf;
  const Spec spec = ParseSpec(format);
  if (!spec.valid) throw FormatError("Format specifier was invalid.");
  const int normal = isFloat ? 7 : 15;
  const int wide = isFloat ? 9 : 17;
  if (spec.kind == 'R') {
    static const Spec general;
    ShortestForm form;
    ReadShortest(std::fabs(value), form);
    DecimalDigits d = DoubleDigits(value, normal, &form);
    const double back = DecimalToDouble(d.digits.empty() ? "0" : d.digits, d.scale).value_or(0) * (d.negative ? -1 : 1);
    const bool same = isFloat ? static_cast<float>(back) == static_cast<float>(value) : back == value;
    if (same) return FormatNumber(std::move(d), general, "G", normal);
    return FormatNumber(DoubleDigits(value, wide, &form), general, "G", wide);
  }
  int precision = normal;
  if (spec.kind == 'E' && spec.precision > normal - 1) precision = wide;
  if (spec.kind == 'G' && spec.precision > normal) precision = wide;
  return FormatNumber(DoubleDigits(value, precision), spec, format, precision);
}

// `spec` is the format's, valid.
std::string FormatNumber(DecimalDigits n, const Spec& spec, std::string_view format, int defaultGeneralDigits) {
  NumberText out;
  switch (spec.kind) {
    case 'F':
    case 'N': {
      const int decimals = spec.precision < 0 ? 2 : spec.precision;
      RoundDigits(n, n.scale + decimals);
      if (n.negative) out.push_back('-');
      AppendFixed(out, n, decimals, spec.kind == 'N');
      return out.Take();
    }
    case 'E': {
      const int decimals = spec.precision < 0 ? 6 : spec.precision;
      RoundDigits(n, decimals + 1);
      if (n.negative) out.push_back('-');
      out.push_back(n.digits.empty() ? '0' : n.digits[0]);
      if (decimals > 0) {
        out.push_back('.');
        for (int k = 1; k <= decimals; ++k)
          out.push_back(k < static_cast<int>(n.digits.size()) ? n.digits[static_cast<size_t>(k)] : '0');
      }
      AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, format[0] == 'e' ? 'e' : 'E', 3);
      return out.Take();
    }
    case 'G': {
      const int maxDigits = spec.precision > 0 ? spec.precision : defaultGeneralDigits;
      RoundDigits(n, maxDigits);
      if (n.negative) out.push_back('-');
      AppendGeneral(out, n, maxDigits, !format.empty() && format[0] == 'g' ? 'e' : 'E');
      return out.Take();
    }
    default:
      throw FormatError("Format specifier was invalid.");
  }
}

// Up to nine plain ASCII digits, the common case of the server's fields; false for anything else.
bool TryParseShortDigits(std::string_view text, int32_t& out) {
  if (text.empty() || text.size() > 9) return false;
  int32_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// The integer style without its rare forms: white space, an optional sign, at most 18 digits,
// white space, trailing NULs, as Scan reads them; false (undecided) for anything else.
bool ScanShortInteger(std::string_view s, bool& negative, uint64_t& magnitude) {
  size_t p = 0;
  while (p < s.size() && IsWhite(s[p])) ++p;
  negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
  const size_t first = p;
  uint64_t v = 0;
  while (p < s.size() && IsDigit(s[p])) v = v * 10 + static_cast<uint64_t>(s[p++] - '0');
  if (p == first || p - first > 18) return false;
  while (p < s.size() && IsWhite(s[p])) ++p;
  while (p < s.size() && s[p] == '\0') ++p;
  if (p != s.size()) return false;
  magnitude = v;
  return true;
}

// 1: read into `out`; 0: out of range; -1: not a short integer (the full scan decides).
int ShortInteger(std::string_view s, int64_t minValue, uint64_t maxMagnitude, int64_t& out) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (!ScanShortInteger(s, negative, magnitude)) return -1;
  const uint64_t limit = negative ? static_cast<uint64_t>(-(minValue + 1)) + 1 : maxMagnitude;
  if (magnitude > limit) return 0;
  out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return 1;
}

}  // namespace

DecimalDigits ToDecimalDigits(double value, int precision) { return DoubleDigits(value, precision); }

void RoundDecimalDigits(DecimalDigits& number, int pos) { RoundDigits(number, pos); }

std::string FormatDigits(DecimalDigits n, std::string_view format) {
  const int all = static_cast<int>(std::max<size_t>(n.digits.size(), 1));
  const Spec spec = ParseSpec(format);
  if (!spec.valid) throw FormatError("Format specifier was invalid.");
  return FormatNumber(std::move(n), spec, format, all);
}

bool TryParseInt32(std::string_view text, int32_t& out) {
  if (TryParseShortDigits(text, out)) return true;
  int64_t v;
  if (const int shortRead = ShortInteger(text, INT32_MIN, INT32_MAX, v); shortRead >= 0) {
    if (shortRead) out = static_cast<int32_t>(v);
    return shortRead == 1;
  }
  Parsed n;
  if (!Scan(text, false, n) || !ToInteger(n, INT32_MIN, INT32_MAX, v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool TryParseInt64(std::string_view text, int64_t& out) {
  if (const int shortRead = ShortInteger(text, INT64_MIN, INT64_MAX, out); shortRead >= 0) return shortRead == 1;
  Parsed n;
  return Scan(text, false, n) && ToInteger(n, INT64_MIN, INT64_MAX, out);
}

int32_t ParseInt32(std::string_view text) {
  if (int32_t v = 0; TryParseShortDigits(text, v)) return v;
  int64_t v;
  if (const int shortRead = ShortInteger(text, INT32_MIN, INT32_MAX, v); shortRead == 1) return static_cast<int32_t>(v);
  Parsed n;
  if (!Scan(text, false, n)) throw FormatError("Input string was not in a correct format.");
  if (!ToInteger(n, INT32_MIN, INT32_MAX, v)) throw OverflowError("Value was either too large or too small for an Int32.");
  return static_cast<int32_t>(v);
}

int64_t ParseInt64(std::string_view text) {
  Parsed n;
  int64_t v;
  if (!Scan(text, false, n)) throw FormatError("Input string was not in a correct format.");
  if (!ToInteger(n, INT64_MIN, INT64_MAX, v)) throw OverflowError("Value was either too large or too small for an Int64.");
  return v;
}

// Plain integers ("-125", at most 15 digits, no white space, point, group separators or
// exponent) straight through std::from_chars: exact, as the full scan reads them, without
// building its digit text. A fraction goes through the runtime's conversion, which is not always
// the nearest double. Zero always reads as +0, as the scan gives it.
bool PlainDecimal(std::string_view text, double& out) {
  size_t p = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t digits = 0;
  for (size_t i = p; i < text.size(); ++i) {
    if (!IsDigit(text[i]) || ++digits > 15) return false;
  }
  if (digits == 0) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  if (out == 0) out = 0.0;
  return true;
}

bool TryParseDouble(std::string_view text, double& out) {
  if (PlainDecimal(text, out)) return true;
  Parsed n;
  if (Scan(text, true, n)) {
    double v;
    if (!ToDouble(n, v)) return false;
    out = v;
    return true;
  }
  return SpecialDouble(text, out);
}

bool TryParseSingle(std::string_view text, float& out) {
  double d;
  if (!TryParseDouble(text, d)) return false;
  const float f = static_cast<float>(d);
  if (std::isinf(f) && !std::isinf(d)) return false;
  out = f;
  return true;
}

double ParseDouble(std::string_view text) {
  double v;
  if (PlainDecimal(text, v)) return v;
  Parsed n;
  if (Scan(text, true, n)) {
    if (!ToDouble(n, v)) throw OverflowError("Value was either too large or too small for a Double.");
    return v;
  }
  if (SpecialDouble(text, v)) return v;
  throw FormatError("Input string was not in a correct format.");
}

float ParseSingle(std::string_view text) {
  const double d = ParseDouble(text);
  const float f = static_cast<float>(d);
  if (std::isinf(f) && !std::isinf(d)) throw OverflowError("Value was either too large or too small for a Single.");
  return f;
}

bool TryParseHexInt64(std::string_view text, int64_t& out) {
  std::string_view s = text;
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.empty()) return false;
  uint64_t v = 0;
  for (char c : s) {
    unsigned d;
    if (IsDigit(c)) d = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    if (v >> 60) return false;  // a 17th significant digit
    v = (v << 4) | d;
  }
  out = static_cast<int64_t>(v);
  return true;
}

std::string ToString(double value, std::string_view format) { return FormatReal(value, format, false); }

std::string ToString(float value, std::string_view format) { return FormatReal(static_cast<double>(value), format, true); }

std::string ToStringUpToDecimals(float value, int decimals) {
  if (!std::isfinite(value)) return ToString(value);
  DecimalDigits n = ToDecimalDigits(static_cast<double>(value), 7);
  RoundDecimalDigits(n, n.scale + decimals);
  if (n.digits.empty()) return "0";
  std::string text = n.negative ? "-" : "";
  const int length = static_cast<int>(n.digits.size());
  if (n.scale <= 0) {
    text += '0';
  } else {
    text.append(n.digits, 0, static_cast<size_t>(std::min(n.scale, length)));
    if (n.scale > length) text.append(static_cast<size_t>(n.scale - length), '0');
  }
  if (length > n.scale) {
    text += '.';
    if (n.scale < 0) text.append(static_cast<size_t>(-n.scale), '0');
    text.append(n.digits, static_cast<size_t>(std::max(n.scale, 0)), std::string::npos);
  }
  return text;
}

std::string ToString(int64_t value, std::string_view format) {
  if (format.empty()) return std::to_string(value);  // the general form: plain digits
  const Spec spec = ParseSpec(format);
  if (!spec.valid) throw FormatError("Format specifier was invalid.");
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (spec.kind == 'D' || (spec.kind == 'G' && format.size() <= 1)) {
    if (spec.precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
    return (value < 0 ? "-" : "") + digits;
  }
  DecimalDigits n;
  n.negative = value < 0;
  n.scale = value == 0 ? 0 : static_cast<int>(digits.size());
  n.digits = value == 0 ? std::string() : digits;
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  return FormatDigits(n, format);
}

}  // namespace Invariant
