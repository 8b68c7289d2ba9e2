/*
 * Brings a canvas's scale up to date when the component is enabled and again on each Update, so a
 * changed field takes effect by the next Update. Handle picks one step by mode, and each step ends
 * in the two setters, which look the canvas up again and do nothing without one.
 */
#include "engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace Engine {

float CanvasScaler::DotsPerUnit(Unit unit) {
  switch (unit) {
    case Unit::Centimeters: return 2.54f;
    case Unit::Millimeters: return 25.4f;
    case Unit::Inches: return 1;
    case Unit::Points: return 72;
    case Unit::Picas: return 6;
  }
  return 1;
}

Canvas* CanvasScaler::canvas() {
  // The lookup repeats until a canvas is found, so one added later is still picked up.
  if (!canvas_) canvas_ = GetComponent<Canvas>();
  return canvas_.get();
}

void CanvasScaler::OnEnable() { Handle(); }
void CanvasScaler::Update() { Handle(); }

void CanvasScaler::Handle() {
  Canvas* c = canvas();
  if (!c || !c->isRootCanvas()) return;
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: HandleConstantPixelSize(); break;
    case ScaleMode::ScaleWithScreenSize: HandleScaleWithScreenSize(); break;
    case ScaleMode::ConstantPhysicalSize: HandleConstantPhysicalSize(); break;
  }
}

void CanvasScaler::SetScaleFactor(float factor) {
  if (Canvas* c = canvas()) c->SetScaleFactor(factor);
}

void CanvasScaler::SetReferencePixelsPerUnit(float pixelsPerUnit) {
  if (Canvas* c = canvas()) c->SetReferencePixelsPerUnit(pixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize() {
  SetScaleFactor(scaleFactor);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize() {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  float scale = 1;
  // A zero or negative size would break the divisions and logarithms below, so the scale then
  // stays 1.
  if (referenceResolution.x > 0 && referenceResolution.y > 0 && w > 0 && h > 0) {
    const float byWidth = w / referenceResolution.x;
    const float byHeight = h / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at t = 0.5
        // give 2^0 = 1, where a plain average would give 1.25.
        scale = std::pow(2.0f, std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * t);
        break;
      }
      // The smaller ratio keeps the whole reference area on the screen.
      case ScreenMatchMode::Expand: scale = std::min(byWidth, byHeight); break;
      case ScreenMatchMode::Shrink: scale = std::max(byWidth, byHeight); break;
    }
  }
  SetScaleFactor(scale);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

float CanvasScaler::ScreenDpi() const {
  const float screenDpi = Screen::dpi();
  return screenDpi == 0 ? fallbackScreenDPI : screenDpi;
}

void CanvasScaler::HandleConstantPhysicalSize() {
  const float unit = DotsPerUnit(physicalUnit);
  // At 96 dots per inch with Points, the scale is 96 / 72 = 1.33, and the default reference below
  // becomes 100 * 72 / 96 = 75.
  SetScaleFactor(ScreenDpi() / unit);
  SetReferencePixelsPerUnit(referencePixelsPerUnit * unit / defaultSpriteDPI);
}

}  // namespace Engine
