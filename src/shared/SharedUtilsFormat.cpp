// The text half of SharedUtils: numbers, durations, sizes, names, ranges and random draws.
#include <algorithm>
#include <cmath>

#include "core/logging/Dbg.h"
#include "engine/Collider.h"
#include "engine/Transform.h"
#include "data/charts/LocalizationChartData.h"
#include "model/UserInfo.h"
#include "util/CultureFormat.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

// Values are turned into display text, mapped between ranges or drawn at random, and nothing is
// kept here between calls. The text comes from localization strings, culture formatting or plain
// invariant digits, depending on the method. The random draws reach one past each bound and are
// brought back by ClampDraw, so that both bounds can come out.
std::string TwoDigits(int64_t value) { return Invariant::ToString(value, "D2"); }

}  // namespace

std::string SharedUtils::FormatNumber(float value) {
  // Written as a negated test so that NaN gives "0" as well as zero and negative values.
  if (!(value > 0.0f)) return "0";
  return CultureFormat::Number(value, "#,###.####");
}

std::string SharedUtils::FormatTimer(float seconds) {
  const double exact = static_cast<double>(seconds) * 1000.0;
  // Rounds to the nearest millisecond before cutting to seconds, so float error just under a whole
  // second does not lose that second.
  const auto ms = static_cast<int64_t>(exact + (exact >= 0 ? 0.5 : -0.5));
  const int64_t secs = ms / 1000 % 60;
  int64_t minutes = ms / 60000 % 60;
  const int64_t hours = ms / 3600000 % 24;
  // Hours are shown as minutes: 3725 seconds are 1 h 2 min 5 s and give "62:05".
  if (hours > 0) minutes += hours * 60;
  return TwoDigits(minutes) + ":" + TwoDigits(secs);
}

std::string SharedUtils::LocalizeTimeSimple(int32_t seconds) {
  if (seconds == 1) return LocalizationChartData::GetString("20336");
  if (seconds < 60) return LocalizationChartData::Format("20333", {seconds});
  // Each unit is rounded up from the one before, so 3601 seconds become 61 minutes and then 2
  // hours.
  const auto minutes = static_cast<int32_t>(std::ceil(static_cast<float>(seconds) / 60.0f));
  if (minutes == 1) return LocalizationChartData::GetString("20337");
  if (minutes < 60) return LocalizationChartData::Format("20339", {minutes});
  const auto hours = static_cast<int32_t>(std::ceil(static_cast<float>(minutes) / 60.0f));
  if (hours == 1) return LocalizationChartData::GetString("20338");
  if (hours < 24) return LocalizationChartData::Format("20334", {hours});
  const auto days = static_cast<int32_t>(std::ceil(static_cast<float>(hours) / 24.0f));
  if (days == 1) return LocalizationChartData::GetString("20335");
  return LocalizationChartData::Format("20340", {days});
}

std::string SharedUtils::Ordinal(int32_t number) {
  // Negated as unsigned, because the smallest int32 has no positive counterpart.
  const uint32_t magnitude = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" in every hundred: 112 gives "112th" but 122 gives "122nd".
  if (const uint32_t tens = magnitude % 100; tens < 11 || tens > 13) {
    switch (magnitude % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return Invariant::ToString(number) + suffix;
}

std::string SharedUtils::GetSize(uint32_t bytes) {
  // The shift rounds down, so 1536 bytes give "KB 1".
  if (bytes >= (1u << 30)) return "GB " + Invariant::ToString(static_cast<int64_t>(bytes >> 30));
  if (bytes >= (1u << 20)) return "MB " + Invariant::ToString(static_cast<int64_t>(bytes >> 20));
  if (bytes >= 1024u) return "KB " + Invariant::ToString(static_cast<int64_t>(bytes >> 10));
  return "BY " + Invariant::ToString(static_cast<int64_t>(bytes));
}

std::string SharedUtils::GetDisplayUserName(const std::string& userName, UserNameStatus status) {
  // Only a name with status Moderated is shown; other states get a localized text instead.
  if (status == UserNameStatus::Moderated) return userName;
  return LocalizationChartData::GetString(status == UserNameStatus::GuestRoamling ? "20970" : "2525");
}

float SharedUtils::Map(float value, float fromStart, float fromEnd, float toStart, float toEnd) {
  // fromStart and fromEnd must differ. The value is not clamped: 15 mapped from 0-10 to 0-100
  // gives 150.
  const double slope = (static_cast<double>(toEnd) - toStart) / (static_cast<double>(fromEnd) - fromStart);
  return static_cast<float>(slope * (static_cast<double>(value) - fromStart) + toStart);
}

float SharedUtils::GetPercentage(float value, float minimum, float maximum) {
  // An empty range gives 0 rather than a division by zero.
  if (maximum == minimum) return 0.0f;
  const float clamped = value < minimum ? minimum : (value > maximum ? maximum : value);
  return (clamped - minimum) / (maximum - minimum);
}

float SharedUtils::GetValueFromPercentage(float fraction, float minimum, float maximum) {
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  return minimum + (maximum - minimum) * clamped;
}

namespace {
// Below the minimum gives the minimum, otherwise above the maximum the maximum (any bounds).
template <class T>
T ClampDraw(T draw, T minimum, T maximum) {
  if (draw < minimum) return minimum;
  return draw > maximum ? maximum : draw;
}
}  // namespace

int32_t SharedUtils::Randomize(int32_t minimum, int32_t maximum) {
  // The widened bounds must not overflow, so INT32_MIN cannot be the minimum nor INT32_MAX the
  // maximum.
  return ClampDraw(Engine::Random::Range(minimum - 1, maximum + 1), minimum, maximum);
}

float SharedUtils::Randomize(float minimum, float maximum) {
  return ClampDraw(Engine::Random::Range(minimum - 1.0f, maximum + 1.0f), minimum, maximum);
}

Engine::Vector3 SharedUtils::GetRandomPointInBoxCollider(const Engine::BoxCollider& collider) {
  const Engine::Transform* t = collider.transform();
  const Engine::Vector3 scale = t->localScale(), position = t->position();
  const Engine::Vector3 boxCentre = collider.center(), size = collider.size();
  const auto axis = [](float pos, float s, float c, float extent) {
    // With position 10, scale 2, centre 1 and extent 4 the axis runs from 8 to 16. Rotation takes
    // no part, so the box counts as lying along the world axes.
    const float centre = pos + s * c, half = s * extent * 0.5f;
    return ClampDraw(Engine::Random::Range(centre - half - 1.0f, centre + half + 1.0f), centre - half, centre + half);
  };
  const float x = axis(position.x, scale.x, boxCentre.x, size.x);
  const float y = axis(position.y, scale.y, boxCentre.y, size.y);
  const float z = axis(position.z, scale.z, boxCentre.z, size.z);
  return {x, y, z};
}

void SharedUtils::LogEmptyRandom() { Dbg::LogError("SharedUtils.Random: the collection is empty"); }
