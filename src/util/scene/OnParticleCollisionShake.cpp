/*
 * Passes each particle hit to ObjectShaker::Shake with zero rotation intensity; a hit during a
 * running shake restarts it.
 */
#include "util/scene/OnParticleCollisionShake.h"

#include "engine/GameObject.h"
#include "util/scene/ObjectShaker.h"

void OnParticleCollisionShake::OnParticleCollision(Engine::GameObject*) {
  Engine::GameObject* target = cameraObj.get();
  if (target == nullptr) return;
  ObjectShaker::Shake(target, shakeTime, 0, shakeIntensity, shakeCurve.length() > 0 ? &shakeCurve : nullptr);
}
