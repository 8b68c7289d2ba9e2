#pragma once
// One logical entry of a pooled list: its layout values, and where the last pass put it. An
// entry may drive a rectangle; most have none.
#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

struct PooledLayoutElement {
  Engine::Ref<Engine::RectTransform> rectTransform;
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = 0, flexibleHeight = 0;
  int32_t layoutPriority = 1;
  Engine::Vector2 actualSize;
  Engine::Vector2 actualPos;
};
