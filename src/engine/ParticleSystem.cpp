/*
 * Runs particle systems as a list of remaining lifetimes plus a small play state. Construction
 * registers a system with the effects clock; Tick then watches whether its object is active,
 * starts or resets it, and passes scaled time to Advance. Advance ages the particles first, then
 * turns elapsed time, bursts and distance moved into Spawn calls, carrying fractions of a particle
 * between steps. Random draws come from the system's own generator, so the order of draws is part
 * of what a fixed seed reproduces. The member tables at the end name the fields a bundle record
 * can set.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/BundleTypes.h"
#include "engine/EffectsClock.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

std::atomic<uint32_t> gAutoSeeds{0x9E3779B9u};

// Both constants are odd, so the seeds do not repeat until the 32-bit counter wraps. One of them
// is zero, which Restart replaces with 1 for the generator.
uint32_t NextAutoSeed() { return gAutoSeeds.fetch_add(0x6D2B79F5u) * 2654435761u; }

// Burst times are spread at least this far apart, so a zero interval cannot spin.
constexpr float kMinInterval = 0.0001f;
// Rates summed over many small steps fall just short of whole particles; this much counts as whole.
constexpr float kCarrySlack = 1e-4f;

}  // namespace

// A range of 2 to 6 with `random` 0.5 gives 4. The curve modes ignore `random` and give their
// multiplier.
float MinMaxCurve::Evaluate(float random) const {
  switch (mode) {
    case ParticleSystemCurveMode::Constant: return constant;
    case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * random;
    case ParticleSystemCurveMode::Curve:
    case ParticleSystemCurveMode::TwoCurves: return curveMultiplier;
  }
  return constant;
}

ParticleSystem::ParticleSystem() { EffectsClock::Add(this); }

// Copies the settings but no running state: the copy starts stopped, without particles and without
// the source's `stopped` handlers, and its own first active Tick decides whether it plays.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      main_(o.main_),
      emission_(o.emission_),
      shape_(o.shape_),
      colorOverLifetime_(o.colorOverLifetime_),
      sizeOverLifetime_(o.sizeOverLifetime_),
      velocityOverLifetime_(o.velocityOverLifetime_),
      noise_(o.noise_),
      textureSheet_(o.textureSheet_),
      collision_(o.collision_),
      seed_(o.seed_),
      autoSeed_(o.autoSeed_) {
  EffectsClock::Add(this);
}

ParticleSystem::~ParticleSystem() { EffectsClock::Remove(this); }

// Spawn keeps the count within maxParticles, so the list does not grow past this room unless the
// limit is raised later. A negative limit reserves nothing.
void ParticleSystem::OnAttached() { lives_.reserve(static_cast<size_t>(std::max(main_.maxParticles, 0))); }

void ParticleSystem::SetRandomSeed(uint32_t seed) {
  seed_ = seed;
  // Xorshift never leaves a zero state, so seed 0 runs as 1.
  rng_ = seed ? seed : 1u;
}

float ParticleSystem::Random01() {
  // xorshift32: the system's own sequence.
  if (rng_ == 0) rng_ = seed_ ? seed_ : 1u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, which keeps the result below 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren || !gameObject()) return;
  // The list can contain this system itself; without the check `f` would run on it twice.
  for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (child != this) f(*child);
}

// Living particles are kept; a caller that wants an empty start clears them first, as Simulate
// does. The generator must be seeded before the delay is drawn.
void ParticleSystem::Restart() {
  if (autoSeed_) seed_ = NextAutoSeed();
  rng_ = seed_ ? seed_ : 1u;
  time_ = 0;
  rateCarry_ = 0;
  distanceCarry_ = 0;
  burstCycles_.assign(emission_.bursts.size(), 0);
  delayLeft_ = main_.startDelay.Evaluate(Random01());
  emitting_ = true;
  state_ = State::Playing;
  stopActionDone_ = false;
  // Without this, the way moved since the last run would count as distance emission.
  if (transform()) lastPosition_ = transform()->position();
  // Plays one whole cycle ahead in steps of at most 0.02 s. The delay is set aside because Advance
  // would otherwise spend the warm-up waiting; it is put back afterwards and holds off further
  // emission.
  if (main_.prewarm && main_.loop && main_.duration > 0) {
    const float delay = delayLeft_;
    delayLeft_ = 0;
    for (float t = 0; t < main_.duration; t += 0.02f) Advance(std::min(0.02f, main_.duration - t));
    delayLeft_ = delay;
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // A paused system resumes where it was. One that is stopped, or only letting its last
    // particles die, restarts, and one still emitting is left alone.
    if (s.state_ == State::Paused)
      s.state_ = State::Playing;
    else if (!s.isEmitting())
      s.Restart();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Playing) s.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
    s.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.lives_.clear();
    // Tick skips paused systems, so the remaining particles could not die out without this. With
    // none left the system stops at once, and as the stop action is run by Tick on its own
    // transition, it does not run here.
    if (s.state_ == State::Paused) s.state_ = State::Playing;
    if (s.lives_.empty()) s.state_ = State::Stopped;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.lives_.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [t, restart](ParticleSystem& s) {
    if (restart) {
      s.lives_.clear();
      s.Restart();
    }
    // Advance emits only in the Playing state. Without a restart, a system whose emission has
    // ended merely ages its particles.
    s.state_ = State::Playing;
    // A `t` of 0.05 runs as steps of 0.02, 0.02 and about 0.01.
    for (float done = 0; done < t; done += 0.02f) s.Advance(std::min(0.02f, t - done));
    if (s.state_ == State::Playing) s.state_ = State::Paused;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (isEmitting() || !lives_.empty()) return true;
  if (!withChildren || !gameObject()) return false;
  for (const ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (child != this && (child->isEmitting() || !child->lives_.empty())) return true;
  return false;
}

void ParticleSystem::Spawn(int count) {
  // Room is negative when the limit was lowered below the living count; the loop then does
  // nothing. A lifetime of zero or less uses up its draw but adds no particle.
  const int room = main_.maxParticles - static_cast<int>(lives_.size());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    const float life = main_.startLifetime.Evaluate(Random01());
    if (life > 0) lives_.push_back(life);
  }
}

// The fired counter, not the start of the step, tells which burst times are due. With time 0,
// interval 0.5 and 3 cycles, a step up to 0.6 fires the bursts at 0 and 0.5. The end is exclusive,
// so a burst placed exactly at a positive duration does not fire.
void ParticleSystem::EmitFromBursts(float, float to) {
  // The burst list can be changed through emission() while playing; added bursts start with no
  // cycles fired.
  if (burstCycles_.size() != emission_.bursts.size()) burstCycles_.resize(emission_.bursts.size(), 0);
  for (size_t i = 0; i < emission_.bursts.size(); ++i) {
    const Burst& b = emission_.bursts[i];
    const float interval = std::max(b.repeatInterval, kMinInterval);
    int& fired = burstCycles_[i];
    while ((b.cycleCount <= 0 || fired < b.cycleCount) && b.time + static_cast<float>(fired) * interval < to) {
      ++fired;  // a burst time the step jumped over still fires
      // A burst that fails its probability still counts as a fired cycle.
      if (Random01() < b.probability) Spawn(static_cast<int>(std::lround(b.count.Evaluate(Random01()))));
    }
  }
}

// Ageing comes first, so particles born in this step keep their full lifetime, and it goes on
// after emission has ended.
void ParticleSystem::Advance(float dt) {
  for (size_t i = 0; i < lives_.size();) {
    lives_[i] -= dt;
    if (lives_[i] <= 0) {
      // Filling the gap with the last entry avoids shifting the list; order means nothing here.
      // The index stays, as the moved entry has not been aged yet.
      lives_[i] = lives_.back();
      lives_.pop_back();
    } else {
      ++i;
    }
  }
  if (state_ != State::Playing || !emitting_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Only the time beyond the delay is played: 0.03 s left and a step of 0.05 s leave 0.02 s.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  const float duration = main_.duration;
  float from = time_, to = time_ + dt;
  // Each pass covers the part of the step inside one cycle. With duration 5, time 4.9 and a step
  // of 0.3, the first pass emits for 0.1 s up to 5, the second for 0.2 s from 0, and the time ends
  // at 0.2.
  while (emitting_) {
    const float end = duration > 0 ? std::min(to, duration) : to;
    if (emission_.enabled) {
      // A rate of 10 over 0.02 s adds 0.2, so a particle comes every fifth step. The slack can
      // leave the carry slightly below zero, which the next step makes up.
      rateCarry_ += emission_.rateOverTime.Evaluate(Random01()) * (end - from);
      const int n = static_cast<int>(rateCarry_ + kCarrySlack);
      rateCarry_ -= static_cast<float>(n);
      Spawn(n);
      EmitFromBursts(from, end);
    }
    if (duration <= 0 || to < duration) {
      time_ = to;
      break;
    }
    if (!main_.loop) {
      time_ = duration;
      // Only emission ends here; Tick stops the system once the last particle is gone.
      emitting_ = false;
      break;
    }
    to -= duration;
    from = 0;
    // Each loop fires its bursts afresh.
    std::fill(burstCycles_.begin(), burstCycles_.end(), 0);
  }
  if (emission_.enabled && transform()) {
    const Vector3 p = transform()->position();
    // The rate is per unit moved: 2 over 0.25 units adds half a particle to the carry.
    distanceCarry_ += emission_.rateOverDistance.Evaluate(Random01()) * (p - lastPosition_).magnitude();
    lastPosition_ = p;
    const int n = static_cast<int>(distanceCarry_ + kCarrySlack);
    distanceCarry_ -= static_cast<float>(n);
    Spawn(n);
  }
}

void ParticleSystem::RunStopAction() {
  if (stopActionDone_) return;
  // Set before the action runs, so a callback that plays the system again keeps the cleared flag
  // from Restart and gets another stop action later.
  stopActionDone_ = true;
  switch (main_.stopAction) {
    case ParticleSystemStopAction::None: return;
    case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); return;
    case ParticleSystemStopAction::Destroy: Object::Destroy(gameObject()); return;
    case ParticleSystemStopAction::Callback: stopped_.Invoke(); return;
  }
}

// Acts on changes of activity first: leaving the active state drops all particles and forgets the
// awake start, so the system can play on awake again when it returns.
void ParticleSystem::Tick(float scaled, float unscaled) {
  GameObject* go = gameObject();
  const Scene* scene = go ? go->scene() : nullptr;
  const bool active = go && scene && scene->live() && go->activeInHierarchy() && !go->IsDestroyPending();
  if (active != wasActive_) {
    wasActive_ = active;
    if (!active) {
      lives_.clear();
      state_ = State::Stopped;
      emitting_ = false;
      awakePlayed_ = false;
      return;
    }
    // Children are left out because each system is registered with the clock and makes its own
    // awake start.
    if (main_.playOnAwake && !awakePlayed_) Play(false);
    awakePlayed_ = true;
    return;  // the first active frame only starts
  }
  if (!active || state_ == State::Paused) return;
  // Particles emitted by hand into a stopped system still pass this check and age.
  if (state_ == State::Stopped && lives_.empty()) return;
  const float dt = (main_.useUnscaledTime ? unscaled : scaled) * main_.simulationSpeed;
  Advance(dt);
  if (state_ == State::Playing && !emitting_ && lives_.empty()) {
    // The state changes before the action, so a callback that restarts the system is not
    // overwritten.
    state_ = State::Stopped;
    RunStopAction();
  }
}

// --- bundle records ---

MemberTable MinMaxCurve::MakeMemberTable() {
  return MemberTableBuilder<MinMaxCurve>("Engine.MinMaxCurve")
      .Field("mode", &MinMaxCurve::mode)
      .Field("constant", &MinMaxCurve::constant)
      .Field("constantMin", &MinMaxCurve::constantMin)
      .Field("constantMax", &MinMaxCurve::constantMax)
      .Field("curveMultiplier", &MinMaxCurve::curveMultiplier)
      .Build();
}
MemberTable Burst::MakeMemberTable() {
  return MemberTableBuilder<Burst>("Engine.Burst")
      .Field("time", &Burst::time)
      .Field("count", &Burst::count)
      .Field("cycleCount", &Burst::cycleCount)
      .Field("repeatInterval", &Burst::repeatInterval)
      .Field("probability", &Burst::probability)
      .Build();
}
MemberTable ParticleMainModule::MakeMemberTable() {
  using M = ParticleMainModule;
  return MemberTableBuilder<M>("Engine.ParticleMainModule")
      .Field("duration", &M::duration)
      .Field("loop", &M::loop)
      .Field("prewarm", &M::prewarm)
      .Field("startDelay", &M::startDelay)
      .Field("startLifetime", &M::startLifetime)
      .Field("startSpeed", &M::startSpeed)
      .Field("startSize", &M::startSize)
      .Field("startRotation", &M::startRotation)
      .Field("startColor", &M::startColor)
      .Field("gravityModifier", &M::gravityModifier)
      .Field("simulationSpace", &M::simulationSpace)
      .Field("simulationSpeed", &M::simulationSpeed)
      .Field("useUnscaledTime", &M::useUnscaledTime)
      .Field("playOnAwake", &M::playOnAwake)
      .Field("maxParticles", &M::maxParticles)
      .Field("stopAction", &M::stopAction)
      .Build();
}
MemberTable ParticleEmissionModule::MakeMemberTable() {
  using M = ParticleEmissionModule;
  return MemberTableBuilder<M>("Engine.ParticleEmissionModule")
      .Field("enabled", &M::enabled)
      .Field("rateOverTime", &M::rateOverTime)
      .Field("rateOverDistance", &M::rateOverDistance)
      .Field("bursts", &M::bursts)
      .Build();
}
MemberTable ParticleCollisionModule::MakeMemberTable() {
  using M = ParticleCollisionModule;
  return MemberTableBuilder<M>("Engine.ParticleCollisionModule")
      .Field("enabled", &M::enabled)
      .Field("sendCollisionMessages", &M::sendCollisionMessages)
      .Build();
}
// Shape, noise and the other modules are not in the table, so a record leaves them as they are.
MemberTable ParticleSystem::MakeMemberTable() {
  return MemberTableBuilder<ParticleSystem>("Engine.ParticleSystem")
      .Field("main", &ParticleSystem::main_)
      .Field("emission", &ParticleSystem::emission_)
      .Field("collision", &ParticleSystem::collision_)
      .Build();
}

// Reserves again, now with the particle limit the record has set.
void ParticleSystem::FieldsRead(Component* system) { static_cast<ParticleSystem*>(system)->OnAttached(); }

KVRT_BUNDLE_COMPONENT_THEN(ParticleSystem, ParticleSystem::FieldsRead);

}  // namespace Engine
