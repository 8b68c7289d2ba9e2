#pragma once
// Particle hits: a behaviour that implements ParticleCollisionReceiver on a particle system's
// object hears when one of the system's particles hits a collider. The particle simulation does
// not collide particles itself; the physics step (or a test) reports the hit through Report,
// which calls every enabled receiver on the system's object, in component order.
namespace Engine {

class GameObject;
class ParticleSystem;

class ParticleCollisionReceiver {
 public:
  virtual ~ParticleCollisionReceiver() = default;
  // `other` is the object whose collider was hit.
  virtual void OnParticleCollision(GameObject* other) = 0;
};

class ParticleCollisions {
 public:
  static void Report(ParticleSystem& system, GameObject* other);
};

}  // namespace Engine
