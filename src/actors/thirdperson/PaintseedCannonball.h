#pragma once
// The turret-defence projectile: a coloured paint seed on a rigid body that carries its own
// gravity (the engine's is not used for it: each fixed step takes gravity × step off the
// vertical speed), a trail, a spin about x at launch and particles coloured from the seed's
// colour. It bursts by itself after `lifetime` seconds, or when a target calls `Detonate`: the
// body turns kinematic, the collider goes off, the burst effect shows and the object is
// destroyed 2.1 s later; the burst sound plays only while the local player is engaged in the
// phantom wave. It decides no hit itself.
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/PhantomWaveController.h"

class CoreAudioSource;
class PaintSeed;
namespace OV::Waiters {
class TimeWaiter;
}
namespace Engine {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
}  // namespace Engine

class PaintseedCannonball : public ManagedBehaviour {
  KVRT_TYPE(PaintseedCannonball, ManagedBehaviour, "PaintseedCannonball")
  KVRT_MEMBERS(PaintseedCannonball)

 public:
  static constexpr float kRemoveAfterBurst = 2.1f;

  // The gravity step runs in the engine's fixed pass.
  PaintseedCannonball();
  // A copy (a template's) is not flying.
  PaintseedCannonball(const PaintseedCannonball& other);

  float lifetime = 0;
  float spinSpeed = 0;
  Engine::Ref<PaintSeed> paintSeed;
  Engine::Ref<Engine::TrailRenderer> trail;
  Engine::Ref<Engine::Rigidbody> myRigidbody;
  Engine::Ref<Engine::Collider> _collider;
  Engine::Ref<Engine::GameObject> explosionFx;
  Engine::Ref<Engine::ParticleSystem> flashParticle, smokeParticle, burstParticle;
  Engine::Ref<CoreAudioSource> explosionSfx;

  void Fire(Engine::Vector3 velocity, float gravity, Engine::Color paintSeedColor,
            PhantomWaveController::CannonColor cannonColor, bool isLocal);
  void Detonate();
  // Burst as the seed's colour; smoke (h, s, v − 0.09); flash (h, s − 0.3, v − 0.64 clamped
  // to 0.2..1) at half opacity. The colours are not clamped to 0..1.
  void SetParticleColors(Engine::Color color);

  bool Flying() const { return _initialized; }
  bool IsLocal() const { return _isLocal; }
  PhantomWaveController::CannonColor CannonColor() const { return _cannonColor; }
  Engine::Vector3 Gravity() const { return _gravity; }

 protected:
  void FixedUpdate() override;

 private:
  bool _initialized = false;
  Engine::Vector3 _gravity;
  bool _isLocal = false;
  PhantomWaveController::CannonColor _cannonColor = PhantomWaveController::CannonColor::None;
  std::shared_ptr<OV::Waiters::TimeWaiter> lifetimeCountdown_;
};
