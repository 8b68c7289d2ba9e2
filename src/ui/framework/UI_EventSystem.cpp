#include "ui/framework/UI_EventSystem.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

void UI_EventSystem::Awake() {
  if (_instance) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  // Under the canvas root it lives as long as the root does.
  if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  _instance = this;
}

void UI_EventSystem::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}
