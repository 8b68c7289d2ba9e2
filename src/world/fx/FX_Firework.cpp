/*
 * Runs a firework as three timers counted in Update: the start delay, the rise and the wait after
 * the burst. OnEnable launches at once or arms the delay. Launch resets the object and starts the
 * rise, whose end calls Explode; that arms the last timer, which leads to another Launch or to
 * Destroy. A riseTime_ above 0 marks the rise as running, while a flag each arms the other two
 * timers.
 */
#include "world/fx/FX_Firework.h"

#include <algorithm>
#include <cmath>

#include "core/CoreGlobalSettingsManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {
bool FireworkLowQuality() {
  // Without a settings instance the device counts as not low, so the systems keep their full
  // rates.
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  return settings && static_cast<int>(settings->quality) <= static_cast<int>(DeviceQualityLevel::Low);
}
}  // namespace

void FX_Firework::Awake() {
  for (Engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    _particleSystems.push_back(system);
  if (_particleSystems.empty()) Dbg::Log("No Particle Systems Found");
  // SetLQ scales the rates in place, so a second pass over the same systems would leave 0.09 of
  // them instead of 0.3.
  if (FireworkLowQuality()) SetLQ();
}

void FX_Firework::OnEnable() {
  if (delay <= 0) {
    Launch();
  } else {
    _delayTimer = delay;
    delaying_ = true;
  }
}

void FX_Firework::Update() {
  const float dt = Engine::Time::deltaTime();
  if (riseTime_ > 0) {
    riseElapsed_ += dt;
    // The cap at 1 makes the last step land exactly on riseTo_. Half way through the time, eased
    // is 1 - 0.5 * 0.5 = 0.75, so a rise from 0 to 4 is then at 3.
    const float t = std::min(1.0f, riseElapsed_ / riseTime_);
    const float eased = 1 - (1 - t) * (1 - t);
    Engine::Vector3 p = transform()->localPosition();
    p.y = riseFrom_ + (riseTo_ - riseFrom_) * eased;
    transform()->SetLocalPosition(p);
    if (t >= 1) {
      // Zero ends the rise, so the burst happens once per launch.
      riseTime_ = 0;
      Explode();
    }
  }
  if (destroying_) {
    _destroyTimer -= dt;
    if (_destroyTimer <= 0) {
      destroying_ = false;
      if (loop) Launch();
      else Destroy();
      return;
    }
  }
  if (delaying_) {
    _delayTimer -= dt;
    if (_delayTimer <= 0) {
      delaying_ = false;
      Launch();
    }
  }
}

void FX_Firework::Launch() {
  // Has to come first: Reset hides the groups, so the spark can be shown only after it, and it
  // sets the local y to 0, which riseFrom_ then reads.
  Reset();
  riseTime_ = Engine::Random::Range(1.5f, 2.5f);
  riseElapsed_ = 0;
  riseFrom_ = transform()->localPosition().y;
  riseTo_ = Engine::Random::Range(heightMin, heightMax);
  if (groupSpark) groupSpark->SetActive(true);
}

void FX_Firework::Reset() {
  HideAll();
  shown_ = ETYPE::RANDOM;
  Engine::Vector3 p = transform()->localPosition();
  p.y = 0;
  transform()->SetLocalPosition(p);
  SetColor();
}

void FX_Firework::SetColor() {
  for (const auto& system : _particleSystems) {
    if (!system) continue;
    Engine::Color c = color;
    // Drawn inside the loop, so each system gets its own random colour; those are opaque, while
    // the fixed colour keeps its alpha.
    if (randomColor) c = Engine::Color::HSVToRGB(Engine::Random::value(), Engine::Random::value(), Engine::Random::value());
    c.a = randomColor ? 1 : c.a;
    system->main().startColor = c;
  }
}

void FX_Firework::Explode() {
  _destroyTimer = Engine::Random::Range(4.0f, 5.0f);
  destroying_ = true;
  if (groupSpark) groupSpark->SetActive(false);
  if (groupFlash) groupFlash->SetActive(true);
  // RANDOM is resolved at each burst and type itself stays unchanged, so a looping firework can
  // change shape.
  const ETYPE burst = type == ETYPE::RANDOM ? SelectRandomType() : type;
  for (ETYPE each : {ETYPE::GENERIC, ETYPE::PAW, ETYPE::HEART, ETYPE::STAR, ETYPE::BUNNY, ETYPE::ROMANCANDLE})
    if (Engine::GameObject* g = GroupOf(each)) g->SetActive(each == burst);
  shown_ = burst;
  PlaySound(burst);
}

FX_Firework::ETYPE FX_Firework::SelectRandomType() {
  // RANDOM is left out of the table; its value 4 lies between STAR and BUNNY, so casting an index
  // of 0 to 5 would not do.
  static constexpr ETYPE kShapes[] = {ETYPE::GENERIC, ETYPE::PAW, ETYPE::HEART, ETYPE::STAR, ETYPE::BUNNY, ETYPE::ROMANCANDLE};
  return kShapes[Engine::Random::Range(0, 6)];
}

Engine::GameObject* FX_Firework::GroupOf(ETYPE burst) const {
  switch (burst) {
    case ETYPE::GENERIC: return groupGeneric.get();
    case ETYPE::PAW: return groupPaw.get();
    case ETYPE::HEART: return groupHeart.get();
    case ETYPE::STAR: return groupStar.get();
    case ETYPE::BUNNY: return groupBunny.get();
    case ETYPE::ROMANCANDLE: return groupRomanCandle.get();
    case ETYPE::RANDOM: return nullptr;
  }
  return nullptr;
}

void FX_Firework::PlaySound(ETYPE burst) {
  CoreAudioSource* sound = nullptr;
  switch (burst) {
    case ETYPE::GENERIC: sound = genericSound.get(); break;
    case ETYPE::PAW: sound = pawSound.get(); break;
    case ETYPE::HEART: sound = heartSound.get(); break;
    case ETYPE::STAR: sound = starSound.get(); break;
    case ETYPE::BUNNY: sound = bunnySound.get(); break;
    case ETYPE::ROMANCANDLE: sound = romanCandleSound.get(); break;
    case ETYPE::RANDOM: break;
  }
  // RANDOM and a shape without an assigned source stay silent.
  if (sound) CoreAudioManager::PlaySound(sound);
}

void FX_Firework::HideAll() {
  for (Engine::GameObject* g : {groupSpark.get(), groupFlash.get(), groupGeneric.get(), groupPaw.get(), groupHeart.get(),
                                groupStar.get(), groupBunny.get(), groupRomanCandle.get()})
    if (g) g->SetActive(false);
}

void FX_Firework::SetLQ() {
  for (const auto& system : _particleSystems)
    if (system) SetLQ(*system);
}

void FX_Firework::SetLQ(Engine::ParticleSystem& system) {
  Engine::ParticleEmissionModule& emission = system.emission();
  Engine::MinMaxCurve& rate = emission.rateOverTime;
  rate.constant *= 0.3f;
  rate.constantMin *= 0.3f;
  rate.constantMax *= 0.3f;
  // Without bursts the reduced rates are the whole change.
  if (emission.bursts.empty()) return;
  const Engine::MinMaxCurve& firstCount = emission.bursts.front().count;
  const float first = firstCount.mode == Engine::ParticleSystemCurveMode::Constant ? firstCount.constant : firstCount.constantMax;
  // Rounded to the nearest 16-bit count, ties to even.
  const float count = std::clamp(std::nearbyint(first * 0.3f), -32768.0f, 32767.0f);
  // Replaces the whole burst list: a first burst with a maximum of 40 and any later ones become a
  // single burst of 12.
  Engine::Burst one(0, count);
  one.count = Engine::MinMaxCurve(count, count);
  emission.SetBursts({one});
}

void FX_Firework::Destroy() { Engine::Object::Destroy(gameObject()); }
