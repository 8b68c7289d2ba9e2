/*
 * Turns floats into short texts and back, and keeps a 2D vector as two such texts. Writing reuses
 * one static string as its work buffer and returns a copy of it; the vector's getters parse their
 * text again on every read.
 */
#include "util/core/StringSerializableUtils.h"

#include "util/InvariantNumber.h"

namespace {

std::string& SharedBuilder() {
  static std::string builder;
  return builder;
}

}  // namespace

std::string StringSerializableUtils::MakeStringFromFloat(float value) {
  // Zero, also negative zero, must leave early: the steps below would make ".0" of it.
  if (value == 0.0f) return "0";
  std::string& builder = SharedBuilder();
  builder = Invariant::ToString(value, "F6");
  TrimEnd(builder, '0');
  // "2.000000" has been trimmed to "2." by now and becomes "2.0".
  if (EndsWith(builder, '.')) builder.push_back('0');
  if (builder.size() >= 2 && builder[0] == '0' && builder[1] == '.') builder.erase(0, 1);
  return builder;
}

float StringSerializableUtils::MakeFloatFromString(std::string_view text) {
  float value = 0.0f;
  return Invariant::TryParseSingle(text, value) ? value : 0.0f;
}

std::string& StringSerializableUtils::TrimEnd(std::string& builder, char c) {
  while (EndsWith(builder, c)) builder.pop_back();
  return builder;
}

StringSerializableVector2::StringSerializableVector2(Engine::Vector2 value)
    : x(StringSerializableUtils::MakeStringFromFloat(value.x)), y(StringSerializableUtils::MakeStringFromFloat(value.y)) {}

float StringSerializableVector2::xFloat() const { return Invariant::ParseSingle(x); }
float StringSerializableVector2::yFloat() const { return Invariant::ParseSingle(y); }
void StringSerializableVector2::SetXFloat(float value) { x = StringSerializableUtils::MakeStringFromFloat(value); }
void StringSerializableVector2::SetYFloat(float value) { y = StringSerializableUtils::MakeStringFromFloat(value); }
