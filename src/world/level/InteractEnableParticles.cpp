/*
 * Turns a group of particle systems on while the local avatar moves in the world close to this
 * object, and off otherwise, with a sound for each change. MAwake collects the systems, switches
 * their emission off and, if asked, thins them for weaker devices. MUpdate then compares the
 * avatar's place and mover state with shown_ and calls SetEffect only when the answer changes.
 */
#include "world/level/InteractEnableParticles.h"

#include <cmath>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
// The effect follows the local avatar and its mover's state, which live in the actor layer above.
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"

namespace {

constexpr float kThinning = 0.3f;

// The constants are scaled in every mode; the curve modes also need their multiplier scaled, as
// the curve's shape is left untouched.
void Scale(Engine::MinMaxCurve& curve, float factor) {
  curve.constant *= factor;
  curve.constantMin *= factor;
  curve.constantMax *= factor;
  if (curve.mode == Engine::ParticleSystemCurveMode::Curve || curve.mode == Engine::ParticleSystemCurveMode::TwoCurves)
    curve.curveMultiplier *= factor;
}

// For a random range this is the upper end: a burst of 10 to 20 counts as 20, which Thin turns
// into 6.
float Maximum(const Engine::MinMaxCurve& curve) {
  return curve.mode == Engine::ParticleSystemCurveMode::Constant ? curve.constant : curve.constantMax;
}

}  // namespace

Engine::MemberTable InteractEnableParticles::MakeMemberTable() {
  using C = InteractEnableParticles;
  return Engine::MemberTableBuilder<C>("InteractEnableParticles")
      .Field("activationDistance", &C::activationDistance)
      .Field("particleParent", &C::particleParent)
      .Field("startSound", &C::startSound)
      .Field("endSound", &C::endSound)
      .Field("adjustEmissionforLQ", &C::adjustEmissionforLQ)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractEnableParticles);

InteractEnableParticles::InteractEnableParticles(const InteractEnableParticles& other)
    : ManagedBehaviour(other),
      activationDistance(other.activationDistance),
      particleParent(other.particleParent),
      startSound(other.startSound),
      endSound(other.endSound),
      adjustEmissionforLQ(other.adjustEmissionforLQ) {}

// Works in place, so it must run once per system; a second pass would leave 9 percent of the rate.
// All bursts are replaced by a single one at the first one's time, with 0.3 of its maximum
// rounded: 12 becomes 4, and 1 becomes 0.
void InteractEnableParticles::Thin(Engine::ParticleSystem& system) {
  Engine::ParticleEmissionModule& emission = system.emission();
  Scale(emission.rateOverTime, kThinning);
  const float count =
      emission.bursts.empty() ? 0.0f : std::nearbyint(Maximum(emission.bursts.front().count) * kThinning);
  Engine::Burst burst;
  burst.count = Engine::MinMaxCurve(count, count);
  if (!emission.bursts.empty()) burst.time = emission.bursts.front().time;
  emission.SetBursts({burst});
}

void InteractEnableParticles::MAwake() {
  ManagedBehaviour::MAwake();
  Engine::GameObject* parent = particleParent ? particleParent.get() : gameObject();
  systems_.clear();
  // The true takes in systems on inactive children as well.
  for (Engine::ParticleSystem* system : parent->GetComponentsInChildren<Engine::ParticleSystem>(true))
    systems_.emplace_back(system);
  SetEffect(false);
  if (adjustEmissionforLQ)
    for (const Engine::Ref<Engine::ParticleSystem>& system : systems_)
      if (system) Thin(*system);
}

void InteractEnableParticles::SetEffect(bool on) {
  const Engine::Vector3 at = transform()->position();
  for (const Engine::Ref<Engine::ParticleSystem>& system : systems_) {
    if (CoreAudioSource* sound = on ? startSound.get() : endSound.get()) CoreAudioManager::PlaySoundAtPosition(sound, at);
    // Only emission is switched; the system is not stopped and its object stays active.
    if (system) system->emission().enabled = on;
  }
}

void InteractEnableParticles::MUpdate() {
  ManagedBehaviour::MUpdate();
  Avatar_Local* avatar = Avatar_Local::instance();
  // Without an avatar the effect stays as it last was.
  if (!avatar) return;
  const Engine::Vector3 at = transform()->position();
  const Engine::Vector3 a = avatar->transform()->position();
  const Actor_Mover_World* mover = avatar->Mover();
  // The height test works one way: an avatar more than 5 units above is out even within
  // activationDistance, while one below is limited by distance alone. With this object at height
  // 2, an avatar at height 8 does not count as near.
  const bool near = a.y - at.y <= 5 && mover && mover->State() == ActorMoverState::MoveInWorld &&
                    Engine::Vector3::Distance(a, at) <= activationDistance;
  if (near && !shown_) {
    SetEffect(true);
    shown_ = true;
  } else if (!near && shown_) {
    SetEffect(false);
    shown_ = false;
  }
}
