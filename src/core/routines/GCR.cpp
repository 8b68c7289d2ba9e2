/*
 * Creates the runner object on demand and reuses it through _instance. If that object is gone, the
 * next request makes a new one.
 */
#include "core/routines/GCR.h"

#include "core/Core.h"
#include "core/logging/Dbg.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

GCR::GCR() { SetFrameEvents(0); }
GCR::GCR(const GCR& other) : SceneBehaviour(other) { SetFrameEvents(0); }

GCR* GCR::instance() {
  GCR* runner = _instance.get();
  if ((runner && runner->quitting_) || !Engine::Application::isPlaying()) return nullptr;
  // Tested before the creation below, so that no object is made during shutdown; the answer is
  // nullptr if no runner existed.
  if (Core::Quitting()) {
    Dbg::LogError("Someone asking for GCR during application quit! Please fix.");
    return runner;
  }
  if (!runner) {
    Engine::GameObject* go = Engine::GameObject::Create("GlobalRoutineObject");
    Engine::SceneManager::DontDestroyOnLoad(go);
    runner = go->AddComponent<GCR>();
    _instance = runner;
  }
  return runner;
}

void GCR::OnApplicationQuit() {
  SceneBehaviour::OnApplicationQuit();
  quitting_ = true;
}
