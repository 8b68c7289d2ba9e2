#pragma once
// Floats and 2D vectors stored as short texts: six decimals with the trailing zeros cut, one
// zero kept after the point and a leading "0" dropped (2 is "2.0", 0.25 ".25", -0.5 "-0.5",
// 0.0000001 ".0", 0 "0"). The six decimals are rounded as the runtime rounds ("F6").
// Threads: main thread only (one shared text builder).
#include <string>
#include <string_view>

#include "engine/Math.h"

class StringSerializableUtils {
 public:
  static std::string MakeStringFromFloat(float value);
  // 0 when the text does not read as a float.
  static float MakeFloatFromString(std::string_view text);
  // Every trailing `c` removed; returns the builder.
  static std::string& TrimEnd(std::string& builder, char c);
  static bool EndsWith(const std::string& builder, char c) { return !builder.empty() && builder.back() == c; }
};

class StringSerializableVector2 {
 public:
  StringSerializableVector2() = default;
  explicit StringSerializableVector2(Engine::Vector2 value);

  // Reading raises Invariant::FormatError for a text that is not a float.
  float xFloat() const;
  float yFloat() const;
  void SetXFloat(float value);
  void SetYFloat(float value);
  Engine::Vector2 ToVector2() const { return {xFloat(), yFloat()}; }
  Engine::Vector3 ToVector3() const { return {xFloat(), yFloat(), 0.0f}; }
  explicit operator Engine::Vector2() const { return ToVector2(); }
  explicit operator Engine::Vector3() const { return ToVector3(); }

  std::string x;
  std::string y;
};
