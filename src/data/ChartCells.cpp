/*
 * Turns the text of single chart cells into lists, colours, vectors and dates. A date is read by
 * one cursor that moves forward over the date parts and then through ReadTime, and a text with
 * anything left over is refused. Lists, colours and vectors start from SplitKeep, so empty parts
 * count towards the part totals their readers check. Unreadable dates and vector parts are logged
 * and become zero, while number errors in ReadColor pass to the caller.
 */
#include "data/ChartCells.h"

#include <stdexcept>

#include "core/logging/Dbg.h"
#include "util/DateTime.h"
#include "util/InvariantNumber.h"
#include "util/misc/ColorUtils.h"

namespace {

// A cursor over a date text.
class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : s_(text) {}

  void SkipSpace() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  bool AtEnd() {
    SkipSpace();
    return i_ >= s_.size();
  }
  // Up to maxDigits decimal digits; their count in `digits`.
  bool Number(int32_t& value, size_t maxDigits, size_t* digits = nullptr) {
    SkipSpace();
    size_t n = 0;
    value = 0;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9' && n < maxDigits) {
      value = value * 10 + (s_[i_] - '0');
      ++i_;
      ++n;
    }
    if (digits) *digits = n;
    // Fails when a digit is left after maxDigits, so "123" read with a limit of 2 is refused
    // instead of being split into 12 and 3. The digits read stay consumed even then, which is why
    // callers give up after a failure.
    return n > 0 && !(i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9');
  }
  bool Take(char c) {
    SkipSpace();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  char Peek() {
    SkipSpace();
    return i_ < s_.size() ? s_[i_] : '\0';
  }
  // "AM"/"PM" in either case; 0 none, 1 AM, 2 PM.
  int Designator() {
    SkipSpace();
    // Needs two characters and moves the cursor only for a full match, so other text stays in
    // place and fails the caller's end check.
    if (i_ + 1 >= s_.size() || (s_[i_ + 1] != 'm' && s_[i_ + 1] != 'M')) return 0;
    const char c = s_[i_];
    const int kind = (c == 'a' || c == 'A') ? 1 : (c == 'p' || c == 'P') ? 2 : 0;
    if (kind) i_ += 2;
    return kind;
  }
  // Digits after a '.' as ticks (seven digits kept).
  int64_t Fraction() {
    int64_t ticks = 0;
    // The first decimal is worth 1,000,000 ticks (a tenth of a second): "25" gives 2,000,000 +
    // 500,000 = 2,500,000. After seven digits the scale is 0, and further digits are consumed
    // without counting. No digit at all gives -1.
    int64_t scale = 1'000'000;
    size_t n = 0;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
      if (scale > 0) ticks += (s_[i_] - '0') * scale;
      scale /= 10;
      ++i_;
      ++n;
    }
    return n ? ticks : -1;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// "h[:mm[:ss[.f]]] [AM|PM]" (minutes required unless a designator follows) as ticks of the day.
std::optional<int64_t> ReadTime(DateScanner& in) {
  int32_t hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  if (!in.Number(hour, 2)) return std::nullopt;
  const bool hasMinutes = in.Take(':');
  if (hasMinutes) {
    if (!in.Number(minute, 2)) return std::nullopt;
    if (in.Take(':')) {
      if (!in.Number(second, 2)) return std::nullopt;
      if (in.Take('.') && (fraction = in.Fraction()) < 0) return std::nullopt;
    }
  }
  const int designator = in.Designator();
  if (!hasMinutes && !designator) return std::nullopt;
  if (designator) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the PM half is added: 12 AM is hour 0, 12 PM is 12 and
    // 3 PM is 15.
    hour = hour % 12 + (designator == 2 ? 12 : 0);
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
         fraction;
}

int32_t FullYear(int32_t year, size_t digits) {
  // The count of digits decides, not the value: "25" becomes 2025 but "0025" stays year 25.
  if (digits > 2) return year;
  return year < 30 ? 2000 + year : 1900 + year;
}

}  // namespace

namespace ChartCells {

std::vector<std::string> SplitKeep(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string> ReadList(std::string_view cell, char separator, bool isDynamic) {
  if (cell == "-1") return {};
  std::vector<std::string> parts = SplitKeep(cell, separator);
  // There is a first part to erase even for an empty cell, because SplitKeep returns at least one
  // part.
  if (isDynamic) parts.erase(parts.begin());
  return parts;
}

std::vector<std::vector<std::string>> ReadColorRefList(std::string_view cell) {
  std::vector<std::vector<std::string>> groups;
  if (cell == "-1") return groups;
  std::vector<std::string> parts = SplitKeep(cell, '&');
  if (parts.size() % 4 != 0) return groups;
  for (size_t i = 0; i < parts.size(); i += 4)
    groups.emplace_back(std::make_move_iterator(parts.begin() + static_cast<std::ptrdiff_t>(i)),
                        std::make_move_iterator(parts.begin() + static_cast<std::ptrdiff_t>(i + 4)));
  return groups;
}

std::optional<int64_t> ReadDateTicks(std::string_view text) {
  DateScanner in(text);
  int32_t first = 0, second = 0, third = 0;
  size_t firstDigits = 0, thirdDigits = 0;
  if (!in.Number(first, 4, &firstDigits)) return std::nullopt;
  int32_t year = 0, month = 0, day = 0;
  // Three or more leading digits mean a year, as in "2024-3-5", and then only '-' is accepted.
  // Otherwise the first separator found must come again, so "3/5/2024" is read and "3/5-2024" is
  // refused.
  const bool yearFirst = firstDigits > 2;
  const char separator = yearFirst ? '-' : in.Peek();
  if (separator != '/' && separator != '-' && separator != '.') return std::nullopt;
  if (!in.Take(separator) || !in.Number(second, 2) || !in.Take(separator)) return std::nullopt;
  if (!in.Number(third, yearFirst ? 2 : 4, &thirdDigits)) return std::nullopt;
  if (yearFirst) {
    year = first, month = second, day = third;
  } else {
    month = first, day = second, year = FullYear(third, thirdDigits);
  }
  int64_t timeOfDay = 0;
  if (!in.AtEnd()) {
    if (yearFirst) in.Take('T');
    const std::optional<int64_t> t = ReadTime(in);
    if (!t || !in.AtEnd()) return std::nullopt;
    // ReadTime stays below 24 hours, so adding its ticks cannot move the result to the next day.
    timeOfDay = *t;
  }
  try {
    return DateTime(year, month, day).Ticks() + timeOfDay;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

int64_t ReadDateCell(std::string_view cell) {
  if (cell.empty()) return 0;
  if (const std::optional<int64_t> ticks = ReadDateTicks(cell)) return *ticks;
  Dbg::LogError("Invalid Date Format: " + std::string(cell));
  return 0;
}

Engine::Color ReadColor(std::string_view text) {
  if (text.empty()) return Engine::Color::white();
  const std::vector<std::string> parts = SplitKeep(text, ',');
  // "255,128,0" gives about 1, 0.5 and 0 with alpha 1. A text with another number of parts goes to
  // the hex reader whole.
  if (parts.size() == 4 || parts.size() == 3) {
    const float r = Invariant::ParseSingle(parts[0]) / 255.0f;
    const float g = Invariant::ParseSingle(parts[1]) / 255.0f;
    const float b = Invariant::ParseSingle(parts[2]) / 255.0f;
    const float a = parts.size() == 4 ? Invariant::ParseSingle(parts[3]) / 255.0f : 1.0f;
    return {r, g, b, a};
  }
  return ColorUtils::HexToColor(text);
}

namespace {

void ReadFloats(std::string_view column, std::string_view cell, float* out, size_t count) {
  const std::vector<std::string> parts = SplitKeep(cell, ',');
  // Leaves out untouched, so the zeros set by the callers become the result.
  if (parts.size() != count) return;
  for (size_t i = 0; i < count; ++i) {
    if (!Invariant::TryParseSingle(parts[i], out[i])) {
      // Set by hand so that the result does not depend on what a failed parse wrote. The loop goes
      // on: "1,x,3" gives 1, 0 and 3.
      out[i] = 0;
      Dbg::LogError("!!!!!!!!!!!!!!!!!!! Errors in chart: " + std::string(column) + " : " + std::string(cell));
    }
  }
}

}  // namespace

Engine::Vector2 ReadVector2(std::string_view column, const std::string* cell) {
  float v[2] = {0, 0};
  if (cell) ReadFloats(column, *cell, v, 2);
  return {v[0], v[1]};
}

Engine::Vector3 ReadVector3(std::string_view column, const std::string* cell) {
  float v[3] = {0, 0, 0};
  if (cell) ReadFloats(column, *cell, v, 3);
  return {v[0], v[1], v[2]};
}

}  // namespace ChartCells
