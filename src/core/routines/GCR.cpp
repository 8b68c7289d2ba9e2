#include "core/routines/GCR.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

GCR* GCR::instance() {
  if (GCR* existing = _instance.get()) return existing;
  if (!Engine::Application::isPlaying()) return nullptr;
  Engine::GameObject* go = Engine::GameObject::Create("GlobalCoroutineObject");
  Engine::SceneManager::DontDestroyOnLoad(go);
  GCR* runner = go->AddComponent<GCR>();
  _instance = runner;
  return runner;
}
