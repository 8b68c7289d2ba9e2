/*
 * Replaces the loaded scenes with "Splash" from a routine begun in Awake, and asks for no
 * per-frame events.
 */
#include "core/Permissions.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

Permissions::Permissions() { SetFrameEvents(0); }
Permissions::Permissions(const Permissions& other) : SceneBehaviour(other) { SetFrameEvents(0); }

void Permissions::Awake() {
  SceneBehaviour::Awake();
  StartCoroutine(AskForPermissions());
}

Engine::Routine Permissions::AskForPermissions() {
  Engine::SceneManager::LoadScene("Splash", Engine::LoadSceneMode::Single);
  co_return;
}
