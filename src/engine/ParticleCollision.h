#pragma once
// Particle hits: a behaviour that implements ParticleCollisionReceiver on a particle system's
// object hears when one of the system's particles hits a collider. The particle simulation does
// not collide particles itself; the physics step (or a test) reports the hit through Report,
// which calls every enabled receiver on the system's object, in component order, while the
// system's collision module is on and sends messages. During the report GetCollisionEvents gives
// the receivers where the particles hit.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {

class Component;
class GameObject;
class ParticleSystem;

// One particle's hit: the point, the surface normal there, the particle's velocity and the
// collider hit.
struct ParticleCollisionEvent {
  Vector3 intersection;
  Vector3 normal;
  Vector3 velocity;
  Ref<Component> colliderComponent;
};

class ParticleCollisionReceiver {
 public:
  virtual ~ParticleCollisionReceiver() = default;
  // `other` is the object whose collider was hit.
  virtual void OnParticleCollision(GameObject* other) = 0;
};

class ParticleCollisions {
 public:
  static void Report(ParticleSystem& system, GameObject* other, std::vector<ParticleCollisionEvent> events = {});
  // The events of the report on `other` now running for `system`, written to `out` (cleared
  // first); their count. Outside a report: none.
  static int GetCollisionEvents(ParticleSystem& system, GameObject* other, std::vector<ParticleCollisionEvent>& out);
};

}  // namespace Engine
