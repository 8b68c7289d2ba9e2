/*
 * Init builds a new object on every call; Awake decides whether it stays, claiming the shared
 * reference before making it outlast scene loads.
 */
#include "world/ExtensionObject.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void ExtensionObject::Init() {
  Engine::GameObject* object = Engine::GameObject::Create("ExtensionObject");
  object->AddComponent<ExtensionObject>();
}

void ExtensionObject::Awake() {
  if (_instance && _instance.get() != this) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  _instance = this;
  Engine::SceneManager::DontDestroyOnLoad(gameObject());
}
