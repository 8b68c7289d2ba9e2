#pragma once
// Keeps the camera that draws the canvas interface alive across scene loads, like
// UI_EventSystem; `cachedCamera` is the camera on its object.
#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "engine/Camera.h"

class Camera_CanvasUI : public SceneBehaviour {
  KVRT_TYPE(Camera_CanvasUI, SceneBehaviour, "Camera_CanvasUI")

 public:
  Camera_CanvasUI() = default;
  Camera_CanvasUI(const Camera_CanvasUI& other) : SceneBehaviour(other) {}
  static Camera_CanvasUI* instance() { return _instance.get(); }
  Engine::Ref<Engine::Camera> cachedCamera;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<Camera_CanvasUI> _instance;
};
