/*
 * Keeps the most recently started listener point as the instance and copies its place to a given
 * transform.
 */
#include "core/audio/CoreAudioListener.h"

#include "engine/Transform.h"

void CoreAudioListener::Start() {
  SceneBehaviour::Start();
  _instance = this;
}

void CoreAudioListener::OnDestroy() {
  SceneBehaviour::OnDestroy();
  // A newer point may have taken over already, so only the current instance clears the reference.
  if (_instance.get() == this) _instance = nullptr;
}

void CoreAudioListener::UpdateListenerTransform(Engine::Transform* transform) {
  CoreAudioListener* point = _instance.get();
  if (!point || !transform) return;
  transform->SetPosition(point->transform()->position());
  if (point->matchRotation) transform->SetRotation(point->transform()->rotation());
}
