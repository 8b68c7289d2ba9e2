/*
 * Adjusts effect objects from four inputs: device quality, the names of the transforms above, the
 * animator's speed and trigger contacts. The first two are settled once at the managed start. The
 * speed is read on each update and the contacts arrive as trigger calls, so those effects start
 * and stop for as long as the object lives. A component that finds no particle system or no node
 * leaves its object as it is.
 */
#include "world/fx/EffectSwitches.h"

#include <algorithm>

#include "core/CoreGlobalSettingsManager.h"
#include "core/logging/Dbg.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParentConstraint.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/CoreStringExtensions.h"

// Without a settings manager the device does not count as low, so collisions stay as they were
// set.
bool EffectLowQualityDevice() {
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  return settings && static_cast<int>(settings->quality) <= static_cast<int>(DeviceQualityLevel::Low);
}

Engine::MemberTable FXLowQualityDisableCollision::MakeMemberTable() {
  return Engine::MemberTableBuilder<FXLowQualityDisableCollision>("FXLowQualityDisableCollision")
      .Field("fx", &FXLowQualityDisableCollision::fx)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FXLowQualityDisableCollision);

void FXLowQualityDisableCollision::MStart() {
  if (!EffectLowQualityDevice()) return;
  // An assigned system is preferred; the one on this object is the fallback.
  Engine::ParticleSystem* system = fx ? fx.get() : gameObject()->GetComponent<Engine::ParticleSystem>();
  if (system) system->collision().enabled = false;
}

// The name is the outer loop, so the whole chain up to the root is searched for "gamenode" before
// "game_node" is tried: a distant "GameNode" wins over a parent called "Game_Node". A name matches
// when it contains the word, as "GameNode_01" does.
Engine::Transform* FX_ConstrainToGameNode::FindGameNode() const {
  for (const char* name : {"gamenode", "game_node"})
    for (Engine::Transform* t = transform(); t; t = t->parent())
      if (CoreStringExtensions::ToLowerInvariant(t->gameObject()->name()).find(name) != std::string::npos) return t;
  return nullptr;
}

void FX_ConstrainToGameNode::MStart() {
  Engine::Transform* node = FindGameNode();
  if (!node) {
    Dbg::LogError("Could not find GameNode transform to constrain " + gameObject()->name() + " to");
    return;
  }
  auto* constraint = gameObject()->AddComponent<Engine::ParentConstraint>();
  // The source and the weight are set before the constraint is made active, so it never runs
  // without a target.
  constraint->AddSource({node, 1});
  constraint->weight = 1;
  constraint->constraintActive = true;
}

Engine::MemberTable FX_EnableByAvatarAnimState::MakeMemberTable() {
  using C = FX_EnableByAvatarAnimState;
  return Engine::MemberTableBuilder<C>("FX_EnableByAvatarAnimState")
      .Field("moveSpeedEnable", &C::moveSpeedEnable)
      .Field("scaleEmission", &C::scaleEmission)
      .Field("emissionMin", &C::emissionMin)
      .Field("emissionMax", &C::emissionMax)
      .Field("timeToMaxEmission", &C::timeToMaxEmission)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FX_EnableByAvatarAnimState);

void FX_EnableByAvatarAnimState::MOnEnable() {
  // The rate is scale per second: a timeToMaxEmission of 4 gives 0.25, so the scale goes from 0 to
  // 1 in four seconds. With scaleEmission the time must not be 0.
  if (scaleEmission) emissionIncreaseRate = 1 / timeToMaxEmission;
  attachedAnimator = gameObject()->GetComponentInParent<Engine::Animator>();
  fx = gameObject()->GetComponent<Engine::ParticleSystem>();
}

void FX_EnableByAvatarAnimState::MUpdate() {
  Engine::Animator* animator = attachedAnimator.get();
  Engine::ParticleSystem* system = fx.get();
  if (!animator || !system) return;
  // The parameter is looked for before it is read, since the animator found above may have no
  // float "MoveSpeed". In that case the effect is left alone.
  const auto& parameters = animator->parameters();
  const bool hasSpeed = std::any_of(parameters.begin(), parameters.end(), [](const Engine::AnimatorControllerParameter& p) {
    return p.type == Engine::AnimatorControllerParameterType::Float && p.name == "MoveSpeed";
  });
  if (!hasSpeed) return;
  const float dt = Engine::Time::deltaTime();
  if (animator->GetFloat("MoveSpeed") > moveSpeedEnable) {
    if (scaleEmission) {
      currentEmissionScale += emissionIncreaseRate * dt;
      if (currentEmissionScale >= 1) currentEmissionScale = 1;
    }
    if (!system->isPlaying()) system->Play();
  } else {
    if (scaleEmission) {
      currentEmissionScale -= emissionIncreaseRate * dt;
      if (currentEmissionScale <= 0) currentEmissionScale = 0;
    }
    // With scaling, the stop waits until the scale has run down to 0, so the effect fades out;
    // without it the effect stops at once. The exact comparison works because the step above sets
    // the scale to 0 when it falls below.
    if (system->isPlaying() && (!scaleEmission || currentEmissionScale == 0)) system->Stop();
  }
  isPlaying = system->isPlaying();
  // Blends between the two limits: with emissionMin 10, emissionMax 50 and a scale of 0.25 the
  // rate is 20.
  if (scaleEmission)
    system->emission().rateOverTime = Engine::MinMaxCurve(emissionMin + (emissionMax - emissionMin) *
                                                                            std::clamp(currentEmissionScale, 0.0f, 1.0f));
}

Engine::MemberTable FX_EnableByCollision::MakeMemberTable() {
  return Engine::MemberTableBuilder<FX_EnableByCollision>("FX_EnableByCollision")
      .Field("FXToEnable", &FX_EnableByCollision::FXToEnable)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FX_EnableByCollision);

// The effects are stopped on each enable, so they wait for a new entry.
void FX_EnableByCollision::MOnEnable() { SetPlaying(false); }

void FX_EnableByCollision::OnTriggerEnter(Engine::Collider* other) {
  // Other triggers are ignored. The last solid collider to enter replaces the one remembered
  // before.
  if (!other || other->isTrigger()) return;
  collidedObj = other;
  SetPlaying(true);
}

void FX_EnableByCollision::OnTriggerExit(Engine::Collider* other) {
  // Only the remembered collider ends the effects: if A enters and then B, the exit of A is
  // ignored and the exit of B stops them.
  if (!other || other != collidedObj.get()) return;
  collidedObj = nullptr;
  SetPlaying(false);
}

void FX_EnableByCollision::SetPlaying(bool on) {
  for (const auto& system : FXToEnable) {
    if (!system) continue;
    if (on) system->Play();
    else system->Stop();
  }
}
