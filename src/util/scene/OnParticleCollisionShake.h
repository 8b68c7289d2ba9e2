#pragma once
// Shakes `cameraObj` (position only) through ObjectShaker whenever a particle of its object's
// particle system hits a collider; a curve without keys shakes at full strength throughout.
#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleCollision.h"

namespace Engine {
class GameObject;
}

class OnParticleCollisionShake : public Engine::Behaviour, public Engine::ParticleCollisionReceiver {
  KVRT_TYPE(OnParticleCollisionShake, Engine::Behaviour, "OnParticleCollisionShake")

 public:
  Engine::Ref<Engine::GameObject> cameraObj;
  float shakeTime = 0;
  Engine::Vector3 shakeIntensity;
  Engine::AnimationCurve shakeCurve;

  void OnParticleCollision(Engine::GameObject* other) override;
};
