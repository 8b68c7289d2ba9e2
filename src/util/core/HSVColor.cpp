/*
 * Converts a colour between hue, saturation and value, RGB and stored text. The three floats are
 * the working values: Color derives the RGB form from them on demand, OnBeforeSerialize writes
 * them to the text, and OnAfterDeserialize reads them back. Between those two calls the text does
 * not follow changes to the floats.
 */
#include "util/core/HSVColor.h"

#include <cmath>

#include "engine/Random.h"
#include "util/InvariantNumber.h"

namespace {

// The engine's float-to-integer rounding: to the nearest, halves to even.
int32_t RoundToInt(float value) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(value))); }

std::string StoredPart(float value) {
  const float scaled = value * 10000.0f;
  // Out-of-range values saturate rather than overflow.
  if (!(std::fabs(scaled) < 2147483520.0f)) return Invariant::ToString(scaled > 0 ? INT32_MAX : INT32_MIN);
  return Invariant::ToString(RoundToInt(scaled));
}

float ReadPart(std::string_view part) {
  int32_t value = 0;
  if (!Invariant::TryParseInt32(part, value)) return 0.0f;
  return static_cast<float>(value) / 10000.0f;
}

}  // namespace

// Just the three values are copied. The new object starts unconverted and without stored text, so
// its first Color call computes RGB afresh, whereas assignment carries the cache over.
HSVColor::HSVColor(const HSVColor& other)
    : _hFloat(other._hFloat), _sFloat(other._sFloat), _vFloat(other._vFloat) {}

HSVColor::HSVColor(float h, float s, float v) : _hFloat(h), _sFloat(s), _vFloat(v) {}

HSVColor::HSVColor(Engine::Color rgb) : _color(rgb) { Engine::Color::RGBToHSV(rgb, _hFloat, _sFloat, _vFloat); }

Engine::Color HSVColor::Color() {
  if (!_colorIsConverted) {
    _color = Engine::Color::HSVToRGB(_hFloat, _sFloat, _vFloat);
    _colorIsConverted = true;
  }
  return _color;
}

const std::string& HSVColor::HSV() {
  ConvertToNewFormat();
  return _hsv;
}

void HSVColor::ConvertToNewFormat() {
  if (_hsv.empty()) _hsv = "0,0,0";
}

int HSVColor::GetHashCode() const {
  const float sum = _hFloat + _sFloat + _vFloat;
  // Hue 0.5, saturation 0.25 and value 1 sum to 1.75 and hash to 1. NaN and sums too large for the
  // cast give 0.
  if (!(std::fabs(sum) < 2147483520.0f)) return 0;
  return static_cast<int>(sum);
}

HSVColor HSVColor::Random() {
  // Separate statements fix the order of the draws; as constructor arguments their order would be
  // unspecified.
  const float h = Engine::Random::value();
  const float s = Engine::Random::Range(0.4f, 0.7f);
  const float v = Engine::Random::Range(0.5f, 0.55f);
  return HSVColor(h, s, v);
}

HSVColor HSVColor::RandomDark() {
  const float h = Engine::Random::value();
  const float s = Engine::Random::Range(0.4f, 0.7f);
  const float v = Engine::Random::Range(0.3f, 0.45f);
  return HSVColor(h, s, v);
}

void HSVColor::OnBeforeSerialize() { _hsv = StoredPart(_hFloat) + "," + StoredPart(_sFloat) + "," + StoredPart(_vFloat); }

void HSVColor::OnAfterDeserialize() {
  // An empty text becomes three zeros first, so loading it sets all three values to 0 rather than
  // keeping them.
  ConvertToNewFormat();
  const std::string_view text = _hsv;
  const size_t first = text.find(',');
  if (first == std::string_view::npos) return;
  const size_t second = text.find(',', first + 1);
  // Both too few and too many commas stop here, before a value is changed.
  if (second == std::string_view::npos || text.find(',', second + 1) != std::string_view::npos) return;
  _hFloat = ReadPart(text.substr(0, first));
  _sFloat = ReadPart(text.substr(first + 1, second - first - 1));
  _vFloat = ReadPart(text.substr(second + 1));
}
