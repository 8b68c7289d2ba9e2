#include "ui/framework/Camera_CanvasUI.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

void Camera_CanvasUI::Awake() {
  if (_instance) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  // Under the canvas root it lives as long as the root does.
  if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  _instance = this;
  cachedCamera = GetComponent<Engine::Camera>();
}

void Camera_CanvasUI::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}
