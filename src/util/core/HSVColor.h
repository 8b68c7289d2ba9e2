#pragma once
// A colour held as hue, saturation and value (normally 0..1), with a cached RGB form and a
// stored text form "h,s,v" of the three values times 10,000 rounded to integers (halves to
// even): hue 0.5, saturation 0.25, value 1 store "5000,2500,10000".
//
// Reading Color converts once and caches the result in the value itself; writing H, S or V does
// not clear the cache (a converted colour keeps its old RGB form), as the game relies on.
// Conversion keeps values above 1 (no clamping to the displayable range).
#include <string>

#include "engine/Color.h"
#include "engine/Math.h"

class HSVColor {
 public:
  HSVColor() = default;
  HSVColor(const HSVColor& other);
  HSVColor& operator=(const HSVColor& other) = default;
  HSVColor(float h, float s, float v);
  // Hue, saturation and value of the colour's channels; the colour is kept but not marked converted.
  explicit HSVColor(Engine::Color rgb);

  Engine::Color Color();
  float H() const { return _hFloat; }
  float S() const { return _sFloat; }
  float V() const { return _vFloat; }
  void SetH(float h) { _hFloat = h; }
  void SetS(float s) { _sFloat = s; }
  void SetV(float v) { _vFloat = v; }
  // The stored text after ConvertToNewFormat.
  const std::string& HSV();
  // A missing or empty stored text becomes "0,0,0".
  void ConvertToNewFormat();

  // Exact equality of hue, saturation and value.
  friend bool operator==(const HSVColor& a, const HSVColor& b) {
    return a._hFloat == b._hFloat && a._sFloat == b._sFloat && a._vFloat == b._vFloat;
  }
  // The sum h + s + v truncated towards zero.
  int GetHashCode() const;
  Engine::Vector4 ToVector4() const { return {_hFloat, _sFloat, _vFloat, 1.0f}; }

  // Hue in [0, 1], saturation in [0.4, 0.7], value in [0.5, 0.55] (RandomDark: [0.3, 0.45]),
  // drawn from the engine's shared generator in that order.
  static HSVColor Random();
  static HSVColor RandomDark();

  // Before the engine stores the value: the stored text from the three values.
  void OnBeforeSerialize();
  // After the engine has read it: the three values from the stored text. A text without exactly
  // three parts leaves them as they are; a part that does not read as an integer gives 0.
  void OnAfterDeserialize();

  // Public as the engine's serialiser reads and writes them by name.
  bool _colorIsConverted = false;
  Engine::Color _color = Engine::Color::white();
  std::string _h, _s, _v;
  std::string _hsv;
  float _hFloat = 0.0f, _sFloat = 0.0f, _vFloat = 0.0f;
};
