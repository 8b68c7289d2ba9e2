/*
 * Gives each pooled item a visible index and a colour that changes steadily along the list, so
 * renumbering shows while scrolling.
 */
#include "ui/framework/PooledLayoutElement_Colored.h"

#include <algorithm>
#include <cmath>

#include "ui/framework/PooledGridLayoutGroup.h"
#include "util/InvariantNumber.h"

void PooledLayoutElement_Colored::Setup(int32_t inElementIndex) {
  PooledGridLayoutElement::Setup(inElementIndex);
  if (text) text->SetText(Invariant::ToString(inElementIndex));
  const PooledGridLayoutGroup* group = _poolGroup.get();
  const float count = group ? static_cast<float>(group->ItemCount()) : 100.0f;
  // An empty group would divide by zero: its items take the start colour.
  const float p = count > 0 ? static_cast<float>(inElementIndex) / count : 0;
  if (image) image->color = Rainbow(p);
}

Engine::Color PooledLayoutElement_Colored::Rainbow(float p) {
  // NaN is replaced first because clamp would let it through to the integer cast. Example: 0.25
  // gives h 1.5, stretch 1, f 0.5 and colour (0.5, 1, 0); 1 wraps to stretch 0, red again.
  const float h = std::clamp(std::isnan(p) ? 0.0f : p, 0.0f, 1.0f) * 6;
  const int i = static_cast<int>(h);
  const float f = h - static_cast<float>(i);
  switch (i % 6) {
    case 0: return {1, f, 0, 1};
    case 1: return {1 - f, 1, 0, 1};
    case 2: return {0, 1, f, 1};
    case 3: return {0, 1 - f, 1, 1};
    case 4: return {f, 0, 1, 1};
    default: return {1, 0, 1 - f, 1};
  }
}
