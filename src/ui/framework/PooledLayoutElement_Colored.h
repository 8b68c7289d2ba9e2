#pragma once
// A demonstration grid item: shows its index as text and colours its image along the rainbow by
// index / the group's item count (index / 100 without a group).
#include "engine/CanvasGraphic.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "ui/framework/PooledGridLayoutElement.h"

class PooledGridLayoutGroup;

class PooledLayoutElement_Colored : public PooledGridLayoutElement {
  KVRT_TYPE(PooledLayoutElement_Colored, PooledGridLayoutElement, "PooledLayoutElement_Colored")

 public:
  PooledLayoutElement_Colored() = default;
  PooledLayoutElement_Colored(const PooledLayoutElement_Colored&) = default;
  Engine::Ref<PooledGridLayoutGroup> _poolGroup;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Text> text;
  void Setup(int32_t inElementIndex) override;
  // The hue wheel at `p` (clamped to 0 .. 1) in six linear stretches, alpha 1.
  static Engine::Color Rainbow(float p);
};
