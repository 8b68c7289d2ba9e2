#pragma once
// Shakes its object's world position and rotation for `duration` seconds, scaled by `curve`
// over the normalised shake time. Offsets are drawn from the engine's shared generator each late
// step (position x, y, z; then rotation x, y, z, w) and replace the previous frame's, so removing
// the shake (ResetShake) restores the pose once. A shaker stays on its object after a shake ends
// and is reused by the next Shake; StopShake removes it.
#include <optional>

#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace Engine {
class GameObject;
}

class ObjectShaker : public Engine::Behaviour {
  KVRT_TYPE(ObjectShaker, Engine::Behaviour, "ObjectShaker")

 public:
  bool autoShakeOnEnable = false;
  Engine::Vector3 intensity;
  float intensityRot = 0;
  float duration = -1;
  float timer = 0;
  Engine::AnimationCurve curve;

  // Restarts the shake from the unshaken pose; no curve means a flat one at 1. A missing object
  // fails as a missing reference.
  static ObjectShaker* Shake(Engine::GameObject* object, float duration, float rotationIntensity,
                             Engine::Vector3 positionIntensity, const Engine::AnimationCurve* curve = nullptr);
  // Removes the applied offsets and destroys the shaker; nothing without one.
  static void StopShake(Engine::GameObject* object);
  static ObjectShaker* Create(Engine::GameObject* object);

  void ResetShake();
  bool IsShaking() const { return duration >= timer; }
  Engine::Vector3 shakeOffset() const { return _shakeOffset; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  Engine::Vector3 _shakeOffset;
  Engine::Vector4 _shakeRotationOffset;
};
