/*
 * Keeps one reset object alive across scene loads, clearing the user and setting the start scene
 * to "Main" as it awakes.
 */
#include "core/Reset.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/UserInfo.h"
#include "world/RoomManager.h"

void CoreReset::Awake() {
  if (_instance.get() && _instance.get() != this) {
    Engine::Debug::LogError("Reset instance already created. Destroyed");
    Engine::Object::Destroy(gameObject());
    return;
  }
  Engine::Debug::Log("Beginning Reset");
  _instance = this;
  // A reset leaves no known user and no local account.
  UserInfo::Clear();
  RoomManager::startScene = "Main";
  Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void CoreReset::OnDestroy() {
  // A duplicate destroyed by Awake must not empty the slot that the first instance still holds.
  if (_instance.get() == this) _instance = nullptr;
}
