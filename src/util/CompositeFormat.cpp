/*
 * Fills the numbered items of a template, such as {0}, {1,-8} or {2:spec}, with arguments in one
 * left-to-right walk. The reading helpers move a shared position and stop on the character their
 * caller checks next; malformed text throws. Literal copying and item parsing alternate until the
 * template ends.
 */
#include "util/CompositeFormat.h"

#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

// Items stop reading digits once the value reaches this bound, as the runtime does.
constexpr int kDigitBound = 1000000;

[[noreturn]] void Malformed() { throw Invariant::FormatError("Input string was not in a correct format."); }

bool IsCompositeDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a number at pos (at least one digit there); pos ends after it.
int ReadNumber(std::string_view f, size_t& pos) {
  // A number cannot end the template, since the item still needs its '}'. The bound keeps the
  // value at 9999999 at most, so int cannot overflow; further digits stay unread.
  int value = 0;
  do {
    value = value * 10 + (f[pos] - '0');
    ++pos;
    if (pos == f.size()) Malformed();
  } while (IsCompositeDigit(f[pos]) && value < kDigitBound);
  return value;
}

void SkipSpaces(std::string_view f, size_t& pos) {
  while (pos < f.size() && f[pos] == ' ') ++pos;
}

// Copies literal text up to the next item's '{' (pos ends on it, or at the end).
void CopyLiteral(std::string_view f, size_t& pos, std::string& out) {
  while (pos < f.size()) {
    const char c = f[pos++];
    if (c == '}') {
      if (pos < f.size() && f[pos] == '}') ++pos;
      else Malformed();
    } else if (c == '{') {
      if (pos < f.size() && f[pos] == '{') {
        ++pos;
      } else {
        // Steps back so that the caller finds the '{' and can tell an item from the end.
        --pos;
        return;
      }
    }
    out += c;
  }
}

// The format part after ':' up to the item's closing '}' (pos ends on it); braces doubled.
std::string ReadItemFormat(std::string_view f, size_t& pos) {
  std::string spec;
  while (true) {
    if (pos == f.size()) Malformed();
    const char c = f[pos++];
    if (c == '{') {
      if (pos < f.size() && f[pos] == '{') ++pos;
      else Malformed();
    } else if (c == '}') {
      // In {0:x}}} the first two closing braces put one '}' into the format and the third ends the
      // item.
      if (pos < f.size() && f[pos] == '}') {
        ++pos;
      } else {
        --pos;
        return spec;
      }
    }
    spec += c;
  }
}

void Pad(std::string& out, const std::string& text, int width, bool left) {
  const size_t length = TextUtf16::Length(text);
  // Short text is filled up and long text is never cut: width 5 adds two spaces to abc, width 2
  // none. The comparison keeps the unsigned subtraction from wrapping.
  const size_t fill = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
  if (!left) out.append(fill, ' ');
  out += text;
  if (left) out.append(fill, ' ');
}

}  // namespace

// Text and flags ignore the format.
std::string FormatArg::ToText(std::string_view format) const {
  switch (kind_) {
    case Kind::Text: return text_;
    case Kind::Integer: return Invariant::ToString(integer_, format);
    case Kind::Double: return Invariant::ToString(real_, format);
    case Kind::Single: return Invariant::ToString(static_cast<float>(real_), format);
    case Kind::Flag: return integer_ ? "True" : "False";
  }
  return text_;
}

namespace CompositeFormat {

std::string Format(std::string_view f, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(f.size() + 16);
  size_t pos = 0;
  while (true) {
    CopyLiteral(f, pos, out);
    if (pos == f.size()) return out;
    ++pos;  // the item's '{'
    // The index must follow the brace at once; spaces may come only after it.
    if (pos == f.size() || !IsCompositeDigit(f[pos])) Malformed();
    const int index = ReadNumber(f, pos);
    if (static_cast<size_t>(index) >= args.size())
      throw Invariant::FormatError(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    SkipSpaces(f, pos);
    bool left = false;
    int width = 0;
    if (pos < f.size() && f[pos] == ',') {
      ++pos;
      SkipSpaces(f, pos);
      if (pos == f.size()) Malformed();
      if (f[pos] == '-') {
        left = true;
        if (++pos == f.size()) Malformed();
      }
      if (!IsCompositeDigit(f[pos])) Malformed();
      width = ReadNumber(f, pos);
    }
    SkipSpaces(f, pos);
    std::string spec;
    if (pos < f.size() && f[pos] == ':') spec = ReadItemFormat(f, ++pos);
    if (pos == f.size() || f[pos] != '}') Malformed();
    ++pos;
    Pad(out, args[static_cast<size_t>(index)].ToText(spec), width, left);
  }
}

}  // namespace CompositeFormat
