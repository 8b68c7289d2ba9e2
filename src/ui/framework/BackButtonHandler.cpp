/*
 * Keeps the back actions in one scene object and runs the top one on Escape. Push creates that
 * object when needed, while Pop and PopOwner use only one already cached, so closing a window
 * never creates a handler. Running an action does not remove it; that takes a pop.
 */
#include "ui/framework/BackButtonHandler.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"

BackButtonHandler* BackButtonHandler::instance() {
  if (BackButtonHandler* h = _instance.get()) return h;
  BackButtonHandler* found = Engine::FindObjectOfType<BackButtonHandler>();
  if (!found) {
    Engine::GameObject* go = Engine::GameObject::Create("BackButtonHandler");
    Engine::SceneManager::DontDestroyOnLoad(go);
    found = go->AddComponent<BackButtonHandler>();
  }
  _instance = found;
  return found;
}

void BackButtonHandler::Push(BackAction onBackButton) {
  auto& s = instance()->_stack;
  // Removing the equal entry first is what moves a repeated push to the top.
  std::erase_if(s, [&](const BackAction& a) { return a.SameAs(onBackButton); });
  s.push_back(std::move(onBackButton));
}

void BackButtonHandler::Pop(const BackAction& onBackButton) {
  BackButtonHandler* h = _instance.get();
  if (!h) return;
  std::erase_if(h->_stack, [&](const BackAction& a) { return a.SameAs(onBackButton); });
}

void BackButtonHandler::PopOwner(const void* owner) {
  BackButtonHandler* h = _instance.get();
  if (!h) return;
  std::erase_if(h->_stack, [&](const BackAction& a) { return a.owner == owner; });
}

void BackButtonHandler::Update() {
  if (!Engine::Input::GetKeyDown("escape")) return;
  const float now = Engine::Time::realtimeSinceStartup();
  // After an action at 10.0 s, a press at 10.2 is dropped and one at 10.25 runs. Dropped presses
  // do not restart the interval.
  if (now - _lastBackButtonTime < BackButtonMinimumTime) return;
  if (_stack.empty()) return;
  const std::function<void()> action = _stack.back().fn;  // the action may change the stack
  if (!action)
    Dbg::LogError("NULL Backbutton Action!");
  else
    action();
  _lastBackButtonTime = now;
}

void BackButtonHandler::OnDestroy() {
  // A second handler being destroyed must not clear the registered one.
  if (_instance.get() == this) _instance = nullptr;
}
