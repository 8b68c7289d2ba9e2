#pragma once
// Components that take an item's colour variant themselves (first, second, third colour).
#include "engine/Color.h"

class IChangeableColor {
 public:
  virtual ~IChangeableColor() = default;
  virtual void ChangeColor(Engine::Color red, Engine::Color green, Engine::Color blue) = 0;
};
