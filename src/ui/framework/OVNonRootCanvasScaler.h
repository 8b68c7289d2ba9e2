#pragma once
// Makes a canvas nested in another cover its root canvas at `_canvasScale`: every frame its local
// scale becomes the scale and its size delta -root size × (1 - 1 / scale), so a nested canvas
// stretched to its parent is 1/scale of the root before scaling and covers it after. Nothing on
// a root canvas, without a canvas or for a scale of 0.
#include "core/SceneBehaviour.h"
#include "engine/Canvas.h"

class OVNonRootCanvasScaler : public SceneBehaviour {
  KVRT_TYPE(OVNonRootCanvasScaler, SceneBehaviour, "OVNonRootCanvasScaler")

 public:
  OVNonRootCanvasScaler() = default;
  OVNonRootCanvasScaler(const OVNonRootCanvasScaler& other) : SceneBehaviour(other), _canvasScale(other._canvasScale) {}
  float _canvasScale = 1;

 protected:
  void Update() override;

 private:
  Engine::Ref<Engine::Canvas> _canvas;
};
