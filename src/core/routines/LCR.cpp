/*
 * Creates the runner without DontDestroyOnLoad, so it goes with its scene and the next request
 * makes another.
 */
#include "core/routines/LCR.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

LCR::LCR() { SetFrameEvents(0); }
LCR::LCR(const LCR& other) : SceneBehaviour(other) { SetFrameEvents(0); }

LCR* LCR::instance() {
  if (!_instance && !quitting && Engine::Application::isPlaying()) {
    Engine::GameObject* go = Engine::GameObject::Create("LocalRoutineObject");
    _instance = go->AddComponent<LCR>();
  }
  return quitting ? nullptr : _instance.get();
}

void LCR::OnApplicationQuit() {
  SceneBehaviour::OnApplicationQuit();
  // Static, so it still blocks creation after this runner is gone, until ResetStatics.
  quitting = true;
}
