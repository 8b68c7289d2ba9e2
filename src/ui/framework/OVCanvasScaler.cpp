#include "ui/framework/OVCanvasScaler.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

void OVCanvasScaler::Start() {
  Engine::CanvasScaler::Start();
  if (!_localCanvas) _localCanvas = GetComponent<Engine::Canvas>();
}

void OVCanvasScaler::HandleConstantPhysicalSize() {
  if (!Engine::Application::isPlaying() && _scaleWithScreenSizeInEditor) {
    Engine::CanvasScaler::HandleScaleWithScreenSize();
    return;
  }
  const float screenDpi = Engine::Screen::dpi();
  const float dpi = screenDpi == 0 ? fallbackScreenDPI : screenDpi;
  float unit = DotsPerUnit(physicalUnit);
  float ppu = referencePixelsPerUnit;
  if (_targetDPIMultiplier > 0) {
    unit *= _targetDPIMultiplier;
    ppu /= _targetDPIMultiplier;
  }
  SetScaleFactor(dpi / unit);
  SetReferencePixelsPerUnit(ppu * unit / defaultSpriteDPI);
}

void OVCanvasScaler::HandleScaleWithScreenSize() {
  if (!Engine::Application::isPlaying()) Engine::CanvasScaler::HandleScaleWithScreenSize();
}
