#include "ui/framework/Camera_CanvasUI.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void Camera_CanvasUI::Awake() {
  if (_instance) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  Engine::SceneManager::DontDestroyOnLoad(gameObject());
  _instance = this;
  cachedCamera = GetComponent<Engine::Camera>();
}

void Camera_CanvasUI::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}
