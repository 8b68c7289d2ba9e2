/*
 * Derives a canvas's scale factor and reference pixels per unit from the screen DPI, leaving
 * screen-size scaling to the base class outside play mode.
 */
#include "ui/framework/OVCanvasScaler.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

void OVCanvasScaler::Start() {
  Engine::CanvasScaler::Start();
  if (!_localCanvas) _localCanvas = GetComponent<Engine::Canvas>();
}

void OVCanvasScaler::HandleConstantPhysicalSize() {
  if (!Engine::Application::isPlaying() && _scaleWithScreenSizeInEditor) {
    Engine::CanvasScaler::HandleScaleWithScreenSize();
    return;
  }
  float unit = DotsPerUnit(physicalUnit);
  float ppu = referencePixelsPerUnit;
  if (_targetDPIMultiplier > 0) {
    // Multiplier 2 turns unit 72 into 144 and ppu 100 into 50: the product stays 7200, so only the
    // scale factor changes.
    unit *= _targetDPIMultiplier;
    ppu /= _targetDPIMultiplier;
  }
  SetScaleFactor(ScreenDpi() / unit);
  SetReferencePixelsPerUnit(ppu * unit / defaultSpriteDPI);
}

void OVCanvasScaler::HandleScaleWithScreenSize() {
  if (!Engine::Application::isPlaying()) Engine::CanvasScaler::HandleScaleWithScreenSize();
}
