#pragma once
// The canvas text under a name of its own, for scene data; no behaviour of its own.
#include "engine/CanvasGraphic.h"

class TextOverride : public Engine::Text {
  KVRT_TYPE(TextOverride, Engine::Text, "TextOverride")

 public:
  TextOverride() = default;
  TextOverride(const TextOverride&) = default;
};
