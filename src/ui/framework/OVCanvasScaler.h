#pragma once
// A canvas scaler for a constant physical size with a DPI multiplier: scale factor = dpi / unit
// and reference pixels per unit = ppu × unit / the default sprite DPI, where dpi is the screen's
// (the fallback when it reports 0), unit the dots per physical unit and ppu the reference pixels
// per unit, with unit × `_targetDPIMultiplier` and ppu / `_targetDPIMultiplier` when the
// multiplier is above 0. While the scene is authored (the game not running) with
// `_scaleWithScreenSizeInEditor`, it scales with the screen size instead; the
// scale-with-screen-size mode does nothing while the game runs.
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Object.h"

class OVCanvasScaler : public Engine::CanvasScaler {
  KVRT_TYPE(OVCanvasScaler, Engine::CanvasScaler, "OVCanvasScaler")

 public:
  OVCanvasScaler() = default;
  OVCanvasScaler(const OVCanvasScaler&) = default;

  float _targetDPIMultiplier = 1;
  float _simulatedDPI = 96;
  bool _scaleWithScreenSizeInEditor = true;
  Engine::Ref<Engine::Canvas> _localCanvas;

 protected:
  void Start() override;
  void HandleConstantPhysicalSize() override;
  void HandleScaleWithScreenSize() override;
};
