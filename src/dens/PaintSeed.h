#pragma once
// The visible paint seed of a den item or projectile, least form: the colours it was tinted
// with, in call order.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"

class PaintSeed : public ManagedBehaviour {
  KVRT_TYPE(PaintSeed, ManagedBehaviour, "PaintSeed")

 public:
  PaintSeed() = default;
  PaintSeed(const PaintSeed&) = default;

  void SetColor(Engine::Color color) { colors.push_back(color); }
  std::vector<Engine::Color> colors;
};
