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

namespace {
// Inlined into the sample, which keeps its product in registers.
inline Color FinalColor(const Actor_FakeLight& light) {
  if (!light.animated) return light.color;
  return light.color + (light.color2 - light.color) * std::clamp(light.animatedLerp, 0.0f, 1.0f);
}
}  // namespace

Color Actor_FakeLight::GetFinalColor() const { return FinalColor(*this); }

// The registered lights in list order with their world positions and radii, so that a sample
// reaches no light through its handle and transform. Valid while no transform took a new version
// (the poses and scales read are the same), no object was destroyed (the pointers live) and the
// list did not change since it was made.
struct Actor_FakeLight::PackedLights {
  struct Light {
    Vector3 position;
    float radius = 0;
    // The squared radius of a finite radius of 0 or more, within which the fade is 1; else -1.
    float innerSquared = -1;
    const Actor_FakeLight* light = nullptr;
  };
  std::vector<Light> lights;
  std::uint64_t transformVersion = 0;
  std::uint64_t destroyed = 0;
  std::uint64_t listChanges = 0;
  bool made = false;
};

Actor_FakeLight::PackedLights Actor_FakeLight::packed;

const Actor_FakeLight::PackedLights& Actor_FakeLight::Packed() {
  if (packed.made && packed.transformVersion == Engine::Transform::currentVersion() &&
      packed.destroyed == Engine::Object::DestroyedCount() && packed.listChanges == listChanges)
    return packed;
  return Repack();
}

const Actor_FakeLight::PackedLights& Actor_FakeLight::Repack() {
  if (std::erase_if(activeInScene, [](const Ref<Actor_FakeLight>& light) { return !light; }) > 0) ++listChanges;
  packed.lights.clear();
  for (const Ref<Actor_FakeLight>& entry : activeInScene) {
    const Actor_FakeLight* light = entry.get();
    const Engine::Transform* at = light->transform();
    const float r = at->localScale().x;
    packed.lights.push_back({at->position(), r, r >= 0 && std::isfinite(r) ? r * r : -1.0f, light});
  }
  // Taken after the reads, which may work stale poses out.
  packed.transformVersion = Engine::Transform::currentVersion();
  packed.destroyed = Engine::Object::DestroyedCount();
  packed.listChanges = listChanges;
  packed.made = true;
  return packed;
}

Actor_FakeLight::Sample Actor_FakeLight::GetColorsForPosition(Vector3 position) {
  Color product{1, 1, 1, 1};
  bool animated = false;
  for (const PackedLights::Light& entry : Packed().lights) {
    const Actor_FakeLight& light = *entry.light;
    const float r = entry.radius;
    const float f = light.falloff;
    // The squared test first: most lights are out of reach.
    const float reach = f > 0 ? r + f : r;
    const float d2 = (position - entry.position).sqrMagnitude();
    if (d2 > reach * reach) continue;
    // Within the radius the fade below is exactly 1 (the root of a squared radius is the radius).
    const float t = f > 0 && !(d2 <= entry.innerSquared)
                        ? std::clamp(1 - (std::clamp(std::sqrt(d2), r, r + f) - r) / f, 0.0f, 1.0f)
                        : 1.0f;
    const Color c = FinalColor(light);
    product = product * ((c - Color{1, 1, 1, 1}) * t + Color{1, 1, 1, 1});
    if (light.animated) animated = true;
  }
  return {product, animated};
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
  if (!listed) {
    activeInScene.emplace_back(this);
    ++listChanges;
  }
  if (animated)
    if (GCR* runner = GCR::instance()) flicker_ = runner->StartCoroutine(Flicker(Ref<Actor_FakeLight>(this)));
}

void Actor_FakeLight::OnDisable() {
  ManagedBehaviour::OnDisable();
  if (std::erase_if(activeInScene, [this](const Ref<Actor_FakeLight>& entry) { return entry.get() == this; }) > 0)
    ++listChanges;
  if (flicker_.IsRunning())
    if (GCR* runner = GCR::InstanceIfExists()) runner->StopCoroutine(flicker_);
  flicker_ = {};
}
