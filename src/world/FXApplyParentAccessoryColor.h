#pragma once
// An effect tinted by the colours of the accessory it sits on, least form: what repainting asks.
#include "core/SceneBehaviour.h"
#include "engine/Color.h"

class FXApplyParentAccessoryColor : public SceneBehaviour {
  KVRT_TYPE(FXApplyParentAccessoryColor, SceneBehaviour, "FXApplyParentAccessoryColor")

 public:
  FXApplyParentAccessoryColor() = default;
  FXApplyParentAccessoryColor(const FXApplyParentAccessoryColor& other) = default;
  // Tints the effect with the one of the three colours it is set to use.
  virtual void ApplyColorManual(Engine::Color, Engine::Color, Engine::Color) {}
};
