#include "world/lights/Actor_FakeLight.h"

#include <algorithm>
#include <cmath>

#include "core/CorePlatformManager.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using Engine::Color;
using Engine::Ref;
using Engine::Vector3;

Engine::MemberTable Actor_FakeLight::MakeMemberTable() {
  return Engine::MemberTableBuilder<Actor_FakeLight>("Actor_FakeLight")
      .Field("falloff", &Actor_FakeLight::falloff)
      .Field("color", &Actor_FakeLight::color)
      .Field("animated", &Actor_FakeLight::animated)
      .Field("animationSpeed", &Actor_FakeLight::animationSpeed)
      .Field("randomSpeed", &Actor_FakeLight::randomSpeed)
      .Field("color2", &Actor_FakeLight::color2)
      .Field("lowerRandomRange", &Actor_FakeLight::lowerRandomRange)
      .Field("upperRandomRange", &Actor_FakeLight::upperRandomRange)
      .Field("animatedIncrement", &Actor_FakeLight::animatedIncrement)
      .Field("animatedLowerCap", &Actor_FakeLight::animatedLowerCap)
      .Field("animatedUpperCap", &Actor_FakeLight::animatedUpperCap)
      .Field("animatedLerp", &Actor_FakeLight::animatedLerp)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Actor_FakeLight);

Actor_FakeLight::Actor_FakeLight(const Actor_FakeLight& other)
    : ManagedBehaviour(other), falloff(other.falloff), color(other.color), animated(other.animated),
      animationSpeed(other.animationSpeed), randomSpeed(other.randomSpeed), color2(other.color2),
      lowerRandomRange(other.lowerRandomRange), upperRandomRange(other.upperRandomRange),
      animatedIncrement(other.animatedIncrement), animatedLowerCap(other.animatedLowerCap),
      animatedUpperCap(other.animatedUpperCap), animatedLerp(other.animatedLerp) {
  SetFrameEvents(0);
}

float Actor_FakeLight::Radius() const { return transform()->localScale().x; }

Color Actor_FakeLight::GetFinalColor() const {
  if (!animated) return color;
  return color + (color2 - color) * std::clamp(animatedLerp, 0.0f, 1.0f);
}

Actor_FakeLight::Sample Actor_FakeLight::GetColorsForPosition(Vector3 position) {
  Sample sample;
  bool destroyed = false;
  for (const Ref<Actor_FakeLight>& entry : activeInScene) {
    const Actor_FakeLight* light = entry.get();
    if (!light) {
      destroyed = true;
      continue;
    }
    const Engine::Transform* at = light->transform();
    const float r = at->localScale().x;
    const float f = light->falloff;
    // The squared test first: most lights are out of reach.
    const float reach = f > 0 ? r + f : r;
    const float d2 = (position - at->position()).sqrMagnitude();
    if (d2 > reach * reach) continue;
    const float t = f > 0 ? std::clamp(1 - (std::clamp(std::sqrt(d2), r, r + f) - r) / f, 0.0f, 1.0f) : 1.0f;
    const Color c = light->GetFinalColor();
    sample.color = sample.color * ((c - Color{1, 1, 1, 1}) * t + Color{1, 1, 1, 1});
    if (light->animated) sample.animated = true;
  }
  if (destroyed) std::erase_if(activeInScene, [](const Ref<Actor_FakeLight>& light) { return !light; });
  return sample;
}

float Actor_FakeLight::DrawSwingSpeed() const { return Engine::Random::Range(1 - randomSpeed, 1 + randomSpeed); }

void Actor_FakeLight::FlickerStep(float frameTime) {
  animatedLerp += animatedIncrement * (animationSpeed * frameTime);
  if (animatedLerp >= animatedUpperCap) {
    animatedIncrement = -DrawSwingSpeed();
    animatedLowerCap = Engine::Random::Range(0.0f, lowerRandomRange);
  } else if (animatedLerp <= animatedLowerCap) {
    animatedIncrement = DrawSwingSpeed();
    animatedUpperCap = Engine::Random::Range(1 - upperRandomRange, 1.0f);
  }
}

Engine::Routine Actor_FakeLight::Flicker(Ref<Actor_FakeLight> self) {
  if (!self) co_return;
  self->randomSpeed = std::clamp(self->randomSpeed, 0.0f, 0.9f);
  co_yield nullptr;
  while (self) {
    self->FlickerStep(Engine::Time::deltaTime());
    co_yield nullptr;
  }
}

void Actor_FakeLight::OnEnable() {
  ManagedBehaviour::OnEnable();
  if (CorePlatformManager::DeviceQuality() < static_cast<DeviceQualityLevel>(11)) return;
  const bool listed = std::any_of(activeInScene.begin(), activeInScene.end(),
                                  [this](const Ref<Actor_FakeLight>& entry) { return entry.get() == this; });
  if (!listed) activeInScene.emplace_back(this);
  if (animated)
    if (GCR* runner = GCR::instance()) flicker_ = runner->StartCoroutine(Flicker(Ref<Actor_FakeLight>(this)));
}

void Actor_FakeLight::OnDisable() {
  ManagedBehaviour::OnDisable();
  std::erase_if(activeInScene, [this](const Ref<Actor_FakeLight>& entry) { return entry.get() == this; });
  if (flicker_.IsRunning())
    if (GCR* runner = GCR::InstanceIfExists()) runner->StopCoroutine(flicker_);
  flicker_ = {};
}
