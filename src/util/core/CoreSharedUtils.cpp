/*
 * Implements the stateless helpers for ranges, distances, packed names, paths, JSON text and byte
 * counts, plus a disk space probe. The lower-casing cache is the one piece of state kept here, in
 * a function-local static that FastToLower fills and ClearToLower empties. Byte counts go through
 * exact integer division into decimal digits, then a check whether rounding would show 1000 or
 * more, and only then into text, so the unit is settled before formatting.
 */
#include "util/core/CoreSharedUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "util/CultureText.h"
#include "engine/Log.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace {

// The is_transparent tag, together with std::equal_to<>, lets find take a string_view without
// building a std::string. It relies on a string and a view of the same text hashing alike, which
// the standard guarantees.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using LowerCache = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

LowerCache& ToLowerDict() {
  static LowerCache cache;
  return cache;
}

// Pieces of the text between "(" and ")", empty ones dropped.
std::vector<std::string_view> PackedPieces(std::string_view text) {
  // The end of the text closes a piece just as a bracket does, so "12(Name)" gives "12" and
  // "Name", and plain "12" gives one piece. The views point into the caller's text and must not
  // outlive it.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '(' || text[i] == ')') {
      if (i > start) pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

}  // namespace

// Linear and not clamped: value 15 from 0..10 to 0..100 gives 100 / 10 * 15 + 0 = 150. The
// division and product run in double to limit rounding error.
float CoreSharedUtils::Map(float value, float fromStart, float fromEnd, float toStart, float toEnd) {
  const float toRange = toEnd - toStart;
  const float fromRange = fromEnd - fromStart;
  const float offset = value - fromStart;
  return static_cast<float>(static_cast<double>(toRange) / fromRange * offset + toStart);
}

Engine::Vector2 CoreSharedUtils::Map(float value, Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 d) {
  return {Map(value, a.x, b.x, c.x, d.x), Map(value, a.y, b.y, c.y, d.y)};
}

Engine::Vector3 CoreSharedUtils::Map(float value, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d) {
  return {Map(value, a.x, b.x, c.x, d.x), Map(value, a.y, b.y, c.y, d.y), Map(value, a.z, b.z, c.z, d.z)};
}

float CoreSharedUtils::GetDistance(Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector3::Distance(a, b); }

float CoreSharedUtils::GetDistance(const Engine::Transform& a, const Engine::Transform& b) {
  return GetDistance(a.position(), b.position());
}

// Compares squares to avoid the square root; a distance exactly equal to the limit is not within
// it.
bool CoreSharedUtils::WithinDistance(Engine::Vector3 a, Engine::Vector3 b, float limit) {
  return Engine::Vector3::SqrMagnitude(a - b) < limit * limit;
}

bool CoreSharedUtils::WithinDistance(const Engine::Transform* a, const Engine::Transform* b, float limit) {
  if (a == nullptr || b == nullptr) return false;
  return WithinDistance(a->position(), b->position(), limit);
}

// Every pointer in the list must be non-null, since the comparison reads its object's name. Equal
// names keep their order.
std::vector<Engine::Transform*>& CoreSharedUtils::SortAlphabetically(std::vector<Engine::Transform*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const Engine::Transform* x, const Engine::Transform* y) {
    return CultureText::Less(x->gameObject()->name(), y->gameObject()->name());
  });
  return list;
}

// Clamped to 0..1, with 0 for an empty range, which would otherwise divide by zero. A reversed
// range works too: 8 between 10 and 0 gives -2 / -10 = 0.2.
float CoreSharedUtils::GetPercentage(float current, float minimum, float maximum) {
  if (minimum == maximum) return 0.0f;
  const float p = (current - minimum) / (maximum - minimum);
  return p < 0.0f ? 0.0f : p > 1.0f ? 1.0f : p;
}

float CoreSharedUtils::GetPercentage(int32_t current, int32_t minimum, int32_t maximum) {
  return GetPercentage(static_cast<float>(current), static_cast<float>(minimum), static_cast<float>(maximum));
}

float CoreSharedUtils::GetValueFromPercentage(float fraction, float minimum, float maximum) {
  const float f = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
  return minimum + (maximum - minimum) * f;
}

bool CoreSharedUtils::IsEven(float value) { return std::fmod(value, 2.0f) == 0.0f; }
// The remainder takes the sign of the value, so -3 leaves -1; comparing with zero rather than 1
// covers negative numbers.
bool CoreSharedUtils::IsOdd(float value) { return std::fmod(value, 2.0f) != 0.0f; }

const std::string& CoreSharedUtils::FastToLower(std::string_view text) {
  LowerCache& cache = ToLowerDict();
  if (const auto it = cache.find(text); it != cache.end()) return it->second;
  // The map is node-based, so references handed out earlier stay valid when this insertion makes
  // it rehash.
  return cache.emplace(std::string(text), TextUtf16::ToLowerInvariant(text)).first->second;
}

void CoreSharedUtils::ClearToLower() { LowerCache().swap(ToLowerDict()); }

size_t CoreSharedUtils::ToLowerCacheSize() { return ToLowerDict().size(); }

bool CoreSharedUtils::CaseInsensitiveContains(std::string_view source, std::string_view part) {
  if (part.empty()) return true;
  // Both texts are folded unit by unit to upper case in UTF-16, then searched by plain unit
  // comparison.
  std::u16string s = TextUtf16::ToUtf16(source), p = TextUtf16::ToUtf16(part);
  for (auto* t : {&s, &p})
    for (auto& u : *t) u = TextUtf16::ToUpperInvariant(u);
  return s.find(p) != std::u16string::npos;
}

// The first piece, trimmed; a text without pieces comes back whole and untrimmed.
std::string CoreSharedUtils::GetDefIDFromPackedName(std::string_view text) {
  const auto pieces = PackedPieces(text);
  return pieces.empty() ? std::string(text) : std::string(TextUtf16::Trim(pieces[0]));
}

// Needs a second piece: "12(Name)" gives "Name", while "12" comes back unchanged.
std::string CoreSharedUtils::GetDefNameFromPackedName(std::string_view text) {
  const auto pieces = PackedPieces(text);
  return pieces.size() < 2 ? std::string(text) : std::string(TextUtf16::Trim(pieces[1]));
}

// One matching half is enough: "12(A)" equals "12(B)" by id, and "12(A)" equals "13(A)" by name.
// The relation is therefore not transitive and cannot serve as a key equality.
bool CoreSharedUtils::ArePackedDefNamesEqual(std::string_view a, std::string_view b) {
  return a == b || GetDefIDFromPackedName(a) == GetDefIDFromPackedName(b) ||
         GetDefNameFromPackedName(a) == GetDefNameFromPackedName(b);
}

// Lower-cases, halves double slashes and puts a slash at both ends: "A//B" becomes "/a/b/". Pairs
// are consumed from the left, so "a///b" still keeps two slashes.
std::string CoreSharedUtils::RepairBundleIDString(std::string_view text) {
  const std::string lower = TextUtf16::ToLowerInvariant(text);
  std::string out;
  out.reserve(lower.size() + 2);
  for (size_t i = 0; i < lower.size(); ++i) {
    out.push_back(lower[i]);
    if (lower[i] == '/' && i + 1 < lower.size() && lower[i + 1] == '/') ++i;  // "//" -> "/", one pass
  }
  if (out.empty() || out.front() != '/') out.insert(out.begin(), '/');
  // The line above leaves at least one character, so back() is valid; an empty text ends as a
  // single "/".
  if (out.back() != '/') out.push_back('/');
  return out;
}

std::string CoreSharedUtils::CleanForJSON(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, so that UTF-8 bytes of 128 and up are not taken for negative control codes; they
    // pass through unchanged.
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      default:
        if (c < 32) {
          static const char* hex = "0123456789ABCDEF";
          out += "\\u00";
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 15]);
        } else {
          out.push_back(ch);
        }
    }
  }
  return out;
}

namespace {

const char* const kSizeSuffixes[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

// count / 2^shift as exact decimal digits.
Invariant::DecimalDigits ExactQuotient(uint64_t count, int shift) {
  // The digits carry no point; scale tells how many stand before it. 1536 with shift 10 gives "15"
  // and scale 1, meaning 1.5. A count of 1 gives "9765625" and scale -3, as leading zeros only
  // lower the scale.
  Invariant::DecimalDigits d;
  const uint64_t whole = shift == 0 ? count : count >> shift;
  uint64_t rest = shift == 0 ? 0 : count & ((uint64_t{1} << shift) - 1);
  if (whole != 0) d.digits = std::to_string(whole);
  d.scale = static_cast<int>(d.digits.size());
  const uint64_t mask = shift == 0 ? 0 : (uint64_t{1} << shift) - 1;
  // Ends after at most `shift` rounds, because each multiplication by ten adds a factor of two to
  // the remainder.
  while (rest != 0) {  // rest < 2^60, so rest * 10 fits
    rest *= 10;
    const char digit = static_cast<char>('0' + (rest >> shift));
    rest &= mask;
    if (d.digits.empty() && digit == '0') {
      --d.scale;
      continue;
    }
    d.digits.push_back(digit);
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Whether the value rounded half to even at `decimals` places is 1000 or more.
bool RoundsToThousand(const Invariant::DecimalDigits& d, int decimals) {
  if (d.scale >= 4) return true;
  if (d.scale < 3) return false;  // below 100
  // 999.xxx: it reaches 1000 only when every kept digit is 9 and the rounding carries.
  const int keep = 3 + decimals;
  for (int i = 0; i < keep; ++i)
    if (i >= static_cast<int>(d.digits.size()) || d.digits[static_cast<size_t>(i)] != '9') return false;
  // No digits remain after the kept nines, so nothing can carry.
  if (keep >= static_cast<int>(d.digits.size())) return false;
  const char next = d.digits[static_cast<size_t>(keep)];
  if (next > '5') return true;
  if (next < '5') return false;
  if (keep + 1 < static_cast<int>(d.digits.size())) return true;  // above the half
  return true;  // exactly half: the last kept digit 9 is odd, so it rounds up
}

}  // namespace

std::string CoreSharedUtils::FormatBytesToMegaBytes(int64_t byteCount, int32_t decimalPlaces) {
  if (decimalPlaces < 0) throw std::out_of_range("decimalPlaces");
  const std::string format = "N" + std::to_string(decimalPlaces);
  if (byteCount == 0) return Invariant::FormatDigits({}, format) + " bytes";
  if (byteCount < 0) {
    // Negated as unsigned because INT64_MIN has no positive int64_t counterpart; its magnitude is
    // capped at INT64_MAX below.
    const uint64_t magnitude = 0 - static_cast<uint64_t>(byteCount);
    if (magnitude > static_cast<uint64_t>(INT64_MAX)) return "-" + FormatBytesToMegaBytes(INT64_MAX, decimalPlaces);
    return "-" + FormatBytesToMegaBytes(static_cast<int64_t>(magnitude), decimalPlaces);
  }
  // The power of 1024 that picks the suffix: 1536 gives 1, hence "1.5 KB" at one decimal. Zero and
  // negative counts have returned by now, so the logarithm is defined.
  int mag = static_cast<int>(std::log(static_cast<double>(byteCount)) / std::log(1024.0));
  Invariant::DecimalDigits adjusted = ExactQuotient(static_cast<uint64_t>(byteCount), mag * 10);
  // Moves up a unit rather than show four digits: 1000 bytes becomes 0.9765625 KB, printed as "1.0
  // KB" at one decimal. Stopping at 6 keeps the shift at 60 or less, which ExactQuotient needs to
  // avoid overflow.
  if (RoundsToThousand(adjusted, decimalPlaces) && mag < 6) {
    ++mag;
    adjusted = ExactQuotient(static_cast<uint64_t>(byteCount), mag * 10);
  }
  return Invariant::FormatDigits(adjusted, format) + " " + kSizeSuffixes[mag];
}

std::string CoreSharedUtils::FormatBytesToMegaBytes(float byteCount, int32_t decimalPlaces) {
  // Drops the fraction towards zero. NaN counts as 0 and values beyond the 64-bit range are
  // capped, since casting those directly is undefined.
  const float t = std::trunc(byteCount);
  int64_t count;
  if (std::isnan(t)) count = 0;
  else if (t >= 9.2233720368547758e18f) count = INT64_MAX;
  else if (t <= -9.2233720368547758e18f) count = INT64_MIN;
  else count = static_cast<int64_t>(t);
  return FormatBytesToMegaBytes(count, decimalPlaces);
}

void CoreSharedUtils::SetResolution(int32_t width, int32_t height, bool fullScreen) {
  Engine::Debug::Log("SetResolution " + Invariant::ToString(width) + "x" + Invariant::ToString(height) + " : " +
                     (fullScreen ? "True" : "False"));
  Engine::Screen::SetResolution(width, height, fullScreen);
}

bool CoreSharedUtils::CanFitBytesOnDisk(int64_t bytes) {
  if (bytes < 0) return false;
  const std::filesystem::path path = Engine::Application::temporaryCachePath() / "testFile";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // posix_fallocate rejects a length of zero, so for 0 bytes creating the file is enough. It
  // returns an error number directly, with 0 for success.
  const bool reserved = bytes == 0 || ::posix_fallocate(fd, 0, static_cast<off_t>(bytes)) == 0;
  // Closing and removal run even when the reservation failed, so the result is combined only at
  // the end. A failed removal neither throws nor changes the answer.
  const bool closed = ::close(fd) == 0;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return reserved && closed;
}
