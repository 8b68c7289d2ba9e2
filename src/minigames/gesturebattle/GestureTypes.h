#pragma once
// The gesture battle's gesture kinds and the two readings of them: a recogniser's template name
// (lower-cased, culture-invariant; any name outside the list is Horizontal) and the level data's
// gesture notation, one character per gesture:
//   "-" Horizontal, "|" Vertical, "^" U+028C U+039B ArrowUp, "v" "V" ArrowDown, "<" ArrowLeft,
//   ">" ArrowRight, "0" "o" "O" Cirlce, "8" U+221E Infinity; "?" one of the phantom's own
//   gestures, "*" the same when a draw in [0, 1] exceeds 0.5 (both only with a phantom); any
//   other character nothing. Heart has no character. "," separates alternatives, one of which is
//   chosen uniformly (engine generator) before reading.
#include <cstdint>
#include <string_view>
#include <vector>

namespace MiniGames::DorozuzArorizi {

enum class GestureTypes : int32_t {
  Horizontal = 0,
  Vertical = 1,
  ArrowUp = 2,
  ArrowDown = 3,
  ArrowLeft = 4,
  ArrowRight = 5,
  Cirlce = 6,
  Infinity = 7,
  Heart = 8,
  Count = 9
};

const char* GestureTypeName(GestureTypes type);

// The kind a template name stands for.
GestureTypes GestureTypeFromTemplateName(std::string_view name);

// Reads the notation; `phantomGestures` are the phantom's own gestures (none: no phantom given).
std::vector<GestureTypes> ParseGestureNotation(std::string_view text, const std::vector<GestureTypes>* phantomGestures);

}  // namespace MiniGames::DorozuzArorizi
