#pragma once
// Sets its canvas's scale factor and reference pixels per unit every frame, by one of three
// rules: a constant pixel size (its own `scaleFactor`), scaling with the screen size against a
// reference resolution (matching width, height or a log-blend of both, or expanding or shrinking
// to fit), or a constant physical size (the screen's dots per inch, or `fallbackScreenDPI` when
// the screen reports 0, over the dots per unit of `physicalUnit`). Only a root canvas is scaled.
// Subclasses change a rule through the virtual Handle* steps. Threads: main thread only.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {

class Canvas;

class CanvasScaler : public Behaviour {
  KVRT_TYPE(CanvasScaler, Behaviour, "Engine.CanvasScaler")

 public:
  enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit : int32_t { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  CanvasScaler() = default;
  CanvasScaler(const CanvasScaler&) = default;

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float referencePixelsPerUnit = 100;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96;
  float defaultSpriteDPI = 96;

  // Dots per unit of `unit` (1 for a value outside the enumeration).
  static float DotsPerUnit(Unit unit);
  // Applies the current rule to the canvas now.
  void Handle();

 protected:
  void OnEnable() override;
  void Update() override;
  virtual void HandleConstantPixelSize();
  virtual void HandleScaleWithScreenSize();
  virtual void HandleConstantPhysicalSize();
  // The screen's dots per inch, or `fallbackScreenDPI` when it reports 0.
  float ScreenDpi() const;
  void SetScaleFactor(float factor);
  void SetReferencePixelsPerUnit(float pixelsPerUnit);
  Canvas* canvas();

 private:
  Ref<Canvas> canvas_;
};

}  // namespace Engine
