#pragma once
// The scene's listener point: the manager's audio listener follows it every frame (position, and
// rotation with `matchRotation`). The last one started is the instance.
#include "core/SceneBehaviour.h"

namespace Engine {
class Transform;
}

class CoreAudioListener : public SceneBehaviour {
  KVRT_TYPE(CoreAudioListener, SceneBehaviour, "CoreAudioListener")

 public:
  CoreAudioListener() = default;
  CoreAudioListener(const CoreAudioListener& other) = default;

  bool matchRotation = false;

  static CoreAudioListener* instance() { return _instance.get(); }
  // Moves `transform` to the instance (nothing without either).
  static void UpdateListenerTransform(Engine::Transform* transform);
  static void ResetStatics() { _instance = nullptr; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<CoreAudioListener> _instance;
};
