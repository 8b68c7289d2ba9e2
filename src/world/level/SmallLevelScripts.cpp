/*
 * Small independent scene behaviours that turn objects toward the player, emit particles from a
 * mesh, and vary timing, visibility, enabled components or texture offsets at random. Each exposes
 * its tunable values through a member table and is driven by its own lifecycle callbacks, with no
 * state shared between the classes. `ParticleTimer` and `RandomAppearingObject` keep cycling
 * through coroutines whose waits are drawn from `FloatRange` anew each round; the others act at
 * start, on enabling or on each update.
 */
#include "world/level/SmallLevelScripts.h"

#include <algorithm>
#include <string>

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "world/level/LevelTweens.h"
// The player-facing scripts read the local avatar, which lives in the actor layer above.
#include "actors/Avatar_Local.h"

Engine::MemberTable FloatRange::MakeMemberTable() {
  return Engine::MemberTableBuilder<FloatRange>("FloatRange").Field("min", &FloatRange::min).Field("max", &FloatRange::max).Build();
}

// Each call draws a new value, so a caller that needs one duration in several places must keep the
// result, as `ParticleTimer::Switch` does.
float FloatRange::Draw() const { return Engine::Random::Range(min, max); }

// --- LookAtLocalPlayer ---

Engine::MemberTable LookAtLocalPlayer::MakeMemberTable() {
  return Engine::MemberTableBuilder<LookAtLocalPlayer>("LookAtLocalPlayer").Build();
}
KVRT_BUNDLE_COMPONENT(LookAtLocalPlayer);

// The position is read anew on every update, so the object follows a moving avatar; with no avatar
// it keeps its last rotation.
void LookAtLocalPlayer::Update() {
  if (Avatar_Local* avatar = Avatar_Local::instance()) transform()->LookAt(avatar->transform()->position());
}

// --- MeshFX ---

Engine::MemberTable MeshFX::MakeMemberTable() {
  return Engine::MemberTableBuilder<MeshFX>("MeshFX")
      .Field("effectTemplate", &MeshFX::effectTemplate)
      .Field("startOn", &MeshFX::startOn)
      .Build();
}
KVRT_BUNDLE_COMPONENT(MeshFX);

void MeshFX::MStart() {
  ManagedBehaviour::MStart();
  Engine::MeshFilter* filter = GetComponent<Engine::MeshFilter>();
  Engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
  if (!mesh) {
    Dbg::LogError("MeshFX script attached to a gameobject that does not contain a mesh!");
    return;
  }
  const Engine::ParticleSystem* original = effectTemplate.get();
  if (!original) return;
  Engine::ParticleSystem* effect = Engine::GameObject::Instantiate(*original, transform());
  spawnedEffect = effect;
  // The clone is a child of this object but still carries the template's own scale and offset.
  // Resetting both makes the emission shape coincide with the mesh of this object.
  effect->transform()->SetLocalScale(Engine::Vector3::one());
  effect->transform()->SetLocalPosition(Engine::Vector3::zero());
  effect->shape().shapeType = Engine::ParticleSystemShapeType::Mesh;
  effect->shape().mesh = mesh;
  // Must come after `spawnedEffect` is stored, because `SetEmission` reaches the clone through it.
  SetEmission(startOn);
  Dbg::Log("#MeshFX# " + gameObject()->name() + " emits from its mesh" + (startOn ? "" : " (off)"));
}

// Does nothing while no clone exists, which is so before `MStart` and when the mesh or the
// template was absent.
void MeshFX::SetEmission(bool on) {
  if (Engine::ParticleSystem* effect = spawnedEffect.get()) effect->emission().enabled = on;
}

// --- ParticleTimer ---

Engine::MemberTable ParticleTimer::MakeMemberTable() {
  using C = ParticleTimer;
  return Engine::MemberTableBuilder<C>("ParticleTimer")
      .Field("startOn", &C::startOn)
      .Field("onTimerRange", &C::onTimerRange)
      .Field("offTimerRange", &C::offTimerRange)
      .Field("particleStartDelayRange", &C::particleStartDelayRange)
      .Field("particleEndDelayRange", &C::particleEndDelayRange)
      .Field("particles", &C::particles)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ParticleTimer);

ParticleTimer::ParticleTimer(const ParticleTimer& other)
    : SceneBehaviour(other),
      startOn(other.startOn),
      onTimerRange(other.onTimerRange),
      offTimerRange(other.offTimerRange),
      particleStartDelayRange(other.particleStartDelayRange),
      particleEndDelayRange(other.particleEndDelayRange),
      particles(other.particles) {}

void ParticleTimer::Start() { Switch(startOn); }

// Runs one half of the on/off cycle. Each call starts a `Timer` that later calls back with the
// opposite state, so the single call from `Start` keeps the cycle going. Running timers are not
// cancelled here, so a further call from elsewhere would add a second chain.
void ParticleTimer::Switch(bool on) {
  if (on) {
    // Drawn once for the whole phase, so the particle systems and the `Timer` measure against the
    // same length.
    const float onFor = onTimerRange.Draw();
    particlesOn = true;
    for (const auto& ref : particles) {
      Engine::ParticleSystem* system = ref.get();
      // A system that is already playing is not started again and gets no timed stop in this
      // phase; the off branch stops it.
      if (!system || system->isPlaying()) continue;
      const float startDelay = particleStartDelayRange.Draw();
      const float endDelay = particleEndDelayRange.Draw();
      // With `onFor` 10, start delay 2 and end delay 1, the system plays for 10 - 3 = 7 seconds,
      // from second 2 to second 9, and rests for the last one. If the delays add up to `onFor` or
      // more, `RunSystem` skips its second wait.
      StartCoroutine(RunSystem(system, startDelay, onFor - (startDelay + endDelay)));
    }
    StartCoroutine(Timer(this, onFor));
  } else {
    const float offFor = offTimerRange.Draw();
    particlesOn = false;
    for (const auto& ref : particles)
      if (Engine::ParticleSystem* system = ref.get(); system && !system->isStopped()) system->Stop();
    StartCoroutine(Timer(this, offFor));
  }
}

// Takes a `Ref` instead of a raw pointer because the system can be destroyed during either wait;
// it is tested again after each.
Engine::Routine ParticleTimer::RunSystem(Engine::Ref<Engine::ParticleSystem> system, float startDelay, float onFor) {
  if (startDelay > 0) co_yield Engine::WaitForSeconds{startDelay};
  if (!system) co_return;
  system->Play();
  if (onFor > 0) co_yield Engine::WaitForSeconds{onFor};
  if (system) system->Stop();
}

// Reads `particlesOn` when the wait ends, not when it begins, so the switch always flips the state
// of that moment.
Engine::Routine ParticleTimer::Timer(Engine::Ref<ParticleTimer> self, float seconds) {
  co_yield Engine::WaitForSeconds{seconds};
  if (self) self->Switch(!self->particlesOn);
}

// --- RandomAppearingObject ---

Engine::MemberTable RandomAppearingObject::MakeMemberTable() {
  using C = RandomAppearingObject;
  return Engine::MemberTableBuilder<C>("RandomAppearingObject")
      .Field("delayBetweenAppearance", &C::delayBetweenAppearance)
      .Field("lifeTime", &C::lifeTime)
      .Field("tweenInDuration", &C::tweenInDuration)
      .Field("objectToControl", &C::objectToControl)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RandomAppearingObject);

RandomAppearingObject::RandomAppearingObject(const RandomAppearingObject& other)
    : SceneBehaviour(other),
      delayBetweenAppearance(other.delayBetweenAppearance),
      lifeTime(other.lifeTime),
      tweenInDuration(other.tweenInDuration),
      objectToControl(other.objectToControl) {}

void RandomAppearingObject::Awake() {
  // The scale must be saved before `Disappear(true)` sets it to zero; in the other order `Appear`
  // would grow the object to nothing.
  if (Engine::GameObject* controlled = objectToControl.get()) startScale = controlled->transform()->localScale();
  Disappear(true);
}

void RandomAppearingObject::Start() {
  // The loop runs on the shared runner, not on this component, so its handle is kept for
  // `OnDestroy` to stop it.
  if (GCR* runner = GCR::instance()) loop_ = runner->StartCoroutine(Loop(this));
}

void RandomAppearingObject::OnDestroy() {
  if (GCR* runner = GCR::InstanceIfExists(); runner && loop_) runner->StopCoroutine(loop_);
}

void RandomAppearingObject::Appear(bool instant) {
  Engine::GameObject* controlled = objectToControl.get();
  if (!controlled) return;
  // Activated before the tween so the growth can be seen; the scale is zero at this point after a
  // finished `Disappear`.
  controlled->SetActive(true);
  if (instant) {
    controlled->transform()->SetLocalScale(startScale);
    return;
  }
  LevelTweens::LocalScale(controlled->transform(), startScale, tweenInDuration, Engine::Ease::OutBounce);
}

void RandomAppearingObject::Disappear(bool instant) {
  Engine::GameObject* controlled = objectToControl.get();
  if (!controlled) return;
  if (instant) {
    controlled->SetActive(false);
    controlled->transform()->SetLocalScale(Engine::Vector3::zero());
    return;
  }
  // The object stays active until the shrinking ends, and may be destroyed before then, so the
  // callback holds a `Ref` and tests it.
  const Engine::Ref<Engine::GameObject> target(controlled);
  LevelTweens::LocalScale(controlled->transform(), Engine::Vector3::zero(), tweenInDuration, Engine::Ease::InBack)
      ->callbacks()
      .onComplete = [target] {
    if (target) target->SetActive(false);
  };
}

// Both waits include the tween started just before them: with a `lifeTime` draw of 5 and a
// `tweenInDuration` of 0.5, the object stands at full size for about 4.5 seconds. Keep both ranges
// longer than the tween so that one ends before the next begins. `self` is tested after each wait
// since the component may be gone by then.
Engine::Routine RandomAppearingObject::Loop(Engine::Ref<RandomAppearingObject> self) {
  while (self) {
    co_yield Engine::WaitForSeconds{self->delayBetweenAppearance.Draw()};
    if (!self) co_return;
    self->Appear();
    co_yield Engine::WaitForSeconds{self->lifeTime.Draw()};
    if (!self) co_return;
    self->Disappear();
  }
}

// --- RandomComponentEnable ---

Engine::MemberTable RandomComponentEnable::MakeMemberTable() {
  using C = RandomComponentEnable;
  return Engine::MemberTableBuilder<C>("RandomComponentEnable")
      .Field("group1", &C::group1)
      .Field("group2", &C::group2)
      .Field("group1ActiveChance", &C::group1ActiveChance)
      .Field("recheckOnEnable", &C::recheckOnEnable)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RandomComponentEnable);

// Turns exactly one group on and the other off. With `group1ActiveChance` 30, rolls 0 to 29 choose
// group 1 and rolls from 30 up choose group 2.
void RandomComponentEnable::Apply(int roll) {
  const bool first = roll < group1ActiveChance;
  Dbg::Log("#RandomComponentEnable# " + gameObject()->name() + " rolled " + std::to_string(roll) + ": group " +
           (first ? "1" : "2") + " on");
  for (const auto& c : group1)
    if (Engine::Behaviour* b = c.get()) b->SetEnabled(first);
  for (const auto& c : group2)
    if (Engine::Behaviour* b = c.get()) b->SetEnabled(!first);
}

// `recheckOnEnable` decides which callback rolls: here on each enabling, or once in `Start`. The
// two tests are opposites, so the first activation never rolls twice.
void RandomComponentEnable::OnEnable() {
  if (recheckOnEnable) Apply(Engine::Random::Range(0, 101));
}

void RandomComponentEnable::Start() {
  if (!recheckOnEnable) Apply(Engine::Random::Range(0, 101));
}

// --- RandomTextureOffset ---

Engine::MemberTable RandomTextureOffset::MakeMemberTable() {
  return Engine::MemberTableBuilder<RandomTextureOffset>("RandomTextureOffset")
      .Field("randomOffsetValues", &RandomTextureOffset::randomOffsetValues)
      .Field("shaderVarName", &RandomTextureOffset::shaderVarName)
      .Build();
}
KVRT_BUNDLE_COMPONENT(RandomTextureOffset);

void RandomTextureOffset::MStart() {
  ManagedBehaviour::MStart();
  Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
  Engine::Material* material = renderer ? renderer->material() : nullptr;
  // The empty list has to be turned away here, since the draw below would have no valid index to
  // give.
  if (!material || randomOffsetValues.empty()) return;
  // The upper bound is exclusive: three offsets give index 0, 1 or 2, which the log shows as 1 to
  // 3.
  const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(randomOffsetValues.size())));
  material->SetTextureOffset(shaderVarName, randomOffsetValues[index]);
  Dbg::Log("#RandomTextureOffset# " + gameObject()->name() + " took offset " + std::to_string(index + 1) + " of " +
           std::to_string(randomOffsetValues.size()));
}
