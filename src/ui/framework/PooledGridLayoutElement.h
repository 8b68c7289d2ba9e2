#pragma once
// One pooled item of a PooledGridLayoutGroup: shows the logical item `elementIndex`. Item
// templates override Setup to show the item of that index.
#include <cstdint>

#include "core/SceneBehaviour.h"

class PooledGridLayoutElement : public SceneBehaviour {
  KVRT_TYPE(PooledGridLayoutElement, SceneBehaviour, "PooledGridLayoutElement")

 public:
  PooledGridLayoutElement() = default;
  PooledGridLayoutElement(const PooledGridLayoutElement& other) : SceneBehaviour(other), elementIndex(other.elementIndex) {}
  int32_t elementIndex = -1;
  virtual void Setup(int32_t inElementIndex) { elementIndex = inElementIndex; }
};
