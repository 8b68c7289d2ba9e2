/*
 * Carries one projectile from launch to removal. Fire starts the flight by raising _initialized,
 * and from then on FixedUpdate bends the path at each physics step. Detonate lowers the flag again
 * and swaps the seed for the burst effect, whether the countdown started in Fire or an outside
 * caller reaches it first. The Engine::Ref members are tested before use, so a template lacking
 * one of these parts still flies and bursts with the rest.
 */
#include "actors/thirdperson/PaintseedCannonball.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/WaitController.h"
#include "core/routines/Waiter.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "util/CoreParticleSystemExtensions.h"
#include "util/core/HSVColor.h"

// The seed's tint belongs to the den item behaviours (dens, a layer up).
#include "dens/PaintSeed.h"

Engine::MemberTable PaintseedCannonball::MakeMemberTable() {
  using C = PaintseedCannonball;
  return Engine::MemberTableBuilder<C>("PaintseedCannonball")
      .Field("lifetime", &C::lifetime)
      .Field("spinSpeed", &C::spinSpeed)
      .Field("paintSeed", &C::paintSeed)
      .Field("trail", &C::trail)
      .Field("myRigidbody", &C::myRigidbody)
      .Field("_collider", &C::_collider)
      .Field("explosionFx", &C::explosionFx)
      .Field("flashParticle", &C::flashParticle)
      .Field("smokeParticle", &C::smokeParticle)
      .Field("burstParticle", &C::burstParticle)
      .Field("explosionSfx", &C::explosionSfx)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PaintseedCannonball);

// Copies just the eleven fields of the member table. Velocity data, flags and the countdown handle
// keep their defaults, so a copy never shares a running countdown with its source. A new table
// field has to be added here too, or copies lose it.
PaintseedCannonball::PaintseedCannonball(const PaintseedCannonball& other)
    : ManagedBehaviour(other), lifetime(other.lifetime), spinSpeed(other.spinSpeed), paintSeed(other.paintSeed),
      trail(other.trail), myRigidbody(other.myRigidbody), _collider(other._collider), explosionFx(other.explosionFx),
      flashParticle(other.flashParticle), smokeParticle(other.smokeParticle), burstParticle(other.burstParticle),
      explosionSfx(other.explosionSfx) {
  SetFrameEvents(kFixedUpdate);
}

PaintseedCannonball::PaintseedCannonball() { SetFrameEvents(kFixedUpdate); }

void PaintseedCannonball::Fire(Engine::Vector3 velocity, float gravity, Engine::Color paintSeedColor,
                               PhantomWaveController::CannonColor cannonColor, bool isLocal) {
  _initialized = true;
  if (myRigidbody) myRigidbody->SetVelocity(velocity);
  // Positive gravity pulls down, because FixedUpdate subtracts it: with gravity 10 and a step of
  // 0.02 s, vertical speed drops by 0.2 per step.
  _gravity = {0, gravity, 0};
  _cannonColor = cannonColor;
  _isLocal = isLocal;
  // The spin is added to whatever angular velocity the body already has.
  if (myRigidbody) myRigidbody->SetAngularVelocity(myRigidbody->angularVelocity() + Engine::Vector3(spinSpeed, 0, 0));
  if (paintSeed) paintSeed->SetColor(paintSeedColor);
  if (trail) trail->style().SetStartColor(paintSeedColor);
  SetParticleColors(paintSeedColor);
  const Engine::Ref<PaintseedCannonball> self(this);
  lifetimeCountdown_ = OV::Waiters::WaitController::DoAfterWait(lifetime, [self] {
    if (!self) return;
    // The handle is dropped first, so Detonate does not cancel the wait whose callback is running.
    self->lifetimeCountdown_.reset();
    self->Detonate();
  });
}

void PaintseedCannonball::FixedUpdate() {
  if (!_initialized || !myRigidbody) return;
  myRigidbody->SetVelocity(myRigidbody->velocity() - _gravity * Engine::Time::fixedDeltaTime());
}

void PaintseedCannonball::SetParticleColors(Engine::Color color) {
  float h = 0, s = 0, v = 0;
  Engine::Color::RGBToHSV(color, h, s, v);
  Engine::Color smoke = HSVColor(h, s, v - 0.09f).Color();
  smoke.a = 1;
  // The lower limit keeps the flash of dark seeds visible: v = 0.8 would give 0.16 and is raised
  // to 0.2, while v = 1 gives 0.36.
  Engine::Color flash = HSVColor(h, s - 0.3f, Engine::Mathf::Clamp(v - 0.64f, 0.2f, 1.0f)).Color();
  flash.a = 0.5f;
  // A template without one of the systems colours the others.
  if (burstParticle) CoreParticleSystemExtensions::SetStartColor(burstParticle.get(), color);
  if (smokeParticle) CoreParticleSystemExtensions::SetStartColor(smokeParticle.get(), smoke);
  if (flashParticle) CoreParticleSystemExtensions::SetStartColor(flashParticle.get(), flash);
}

void PaintseedCannonball::Detonate() {
  // A burst before the lifetime ends must stop the countdown, or it would call Detonate a second
  // time.
  if (lifetimeCountdown_) {
    lifetimeCountdown_->Cancel();
    lifetimeCountdown_.reset();
  }
  if (myRigidbody) myRigidbody->SetIsKinematic(true);
  if (_collider) _collider->SetEnabled(false);
  // Keeps FixedUpdate from writing velocities to the body now that it is kinematic.
  _initialized = false;
  if (paintSeed) paintSeed->gameObject()->SetActive(false);
  if (explosionFx) explosionFx->SetActive(true);
  // The delayed removal holds the game object and not this component, and tests it again because
  // it may already be gone when the wait ends.
  const Engine::Ref<Engine::GameObject> object = gameObject();
  OV::Waiters::WaitController::DoAfterWait(kRemoveAfterBurst, [object] {
    if (object) Engine::Object::Destroy(object.get());
  });
  if (PhantomWaveController::IsLocalPlayerEngaged() && explosionSfx) CoreAudioManager::PlaySound(explosionSfx.get());
}
