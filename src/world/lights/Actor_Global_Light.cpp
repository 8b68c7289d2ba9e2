/*
 * Works out which key light and shadow values hold for the room's actors and hands the changed
 * ones to the shaders and to the shadow light's transform. Local lights enter a static list shared
 * by every instance, so they may be enabled before or after the global light. The four getters ask
 * that list for its last living entry and test one override flag each, and the per-frame push
 * compares their results with the `_last` fields. Whoever writes one of these values elsewhere
 * must keep its `_last` field in step, or the change test goes wrong.
 */
#include "world/lights/Actor_Global_Light.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Shader.h"
#include "engine/Texture.h"
#include "world/lights/Actor_Global_ShadowLight.h"
#include "world/lights/Actor_Local_Light.h"

using Engine::Color;
using Engine::Ref;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;

Engine::MemberTable Actor_Global_Light::MakeMemberTable() {
  return Engine::MemberTableBuilder<Actor_Global_Light>("Actor_Global_Light")
      .Field("brdfTexture", &Actor_Global_Light::brdfTexture)
      .Field("eyeBrdfTexture", &Actor_Global_Light::eyeBrdfTexture)
      .Field("defaultLightPosition", &Actor_Global_Light::defaultLightPosition)
      .Field("defaultLightColor", &Actor_Global_Light::defaultLightColor)
      .Field("defaultShadowLightRotation", &Actor_Global_Light::defaultShadowLightRotation)
      .Field("defaultShadowLightColor", &Actor_Global_Light::defaultShadowLightColor)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Actor_Global_Light);

// Unlisted members take their own initial values here, which is what the `_last` fields need. A
// field added to the member table has to be added here too, or copies lose it.
Actor_Global_Light::Actor_Global_Light(const Actor_Global_Light& other)
    : SceneBehaviour(other), brdfTexture(other.brdfTexture), eyeBrdfTexture(other.eyeBrdfTexture),
      defaultLightPosition(other.defaultLightPosition), defaultLightColor(other.defaultLightColor),
      defaultShadowLightRotation(other.defaultShadowLightRotation),
      defaultShadowLightColor(other.defaultShadowLightColor) {}

// Drops destroyed lights first, so the entry at the back is alive: with A, B, C listed and C
// destroyed, B is returned. The shared list is thus changed even by the const getters.
Actor_Local_Light* Actor_Global_Light::LastLocalLight() {
  std::erase_if(_localLightList, [](const Ref<Actor_Local_Light>& light) { return !light; });
  return _localLightList.empty() ? nullptr : _localLightList.back().get();
}

// Each value falls back by itself: if the last light overrides only the colour, the position is
// the default, even when an earlier light overrides it.
Vector3 Actor_Global_Light::position() const {
  const Actor_Local_Light* local = LastLocalLight();
  return local && local->overrideDefaultLightPosition ? local->lightPosition : defaultLightPosition;
}

Color Actor_Global_Light::lightColor() const {
  const Actor_Local_Light* local = LastLocalLight();
  return local && local->overrideDefaultLightColor ? local->lightColor : defaultLightColor;
}

Vector3 Actor_Global_Light::shadowLightRotation() const {
  const Actor_Local_Light* local = LastLocalLight();
  return local && local->overrideDefaultShadowLightRotation ? local->shadowLightRotation : defaultShadowLightRotation;
}

Color Actor_Global_Light::shadowLightColor() const {
  const Actor_Local_Light* local = LastLocalLight();
  return local && local->overrideDefaultShadowLightColor ? local->shadowLightColor : defaultShadowLightColor;
}

void Actor_Global_Light::UpdateGlobals() {
  // Textures are compared by pointer, so new content in the same texture sends nothing.
  if (brdfTexture.get() != _lastBrdfTexture.get()) {
    _lastBrdfTexture = brdfTexture;
    Shader::SetGlobalTexture("_KV_Global_BRDF", brdfTexture.get());
  }
  if (eyeBrdfTexture.get() != _lastEyeBrdfTexture.get()) {
    _lastEyeBrdfTexture = eyeBrdfTexture;
    Shader::SetGlobalTexture("_KV_Global_Eye_BRDF", eyeBrdfTexture.get());
  }
  const Vector3 rotation = shadowLightRotation();
  Actor_Global_ShadowLight* shadow = Actor_Global_ShadowLight::instance();
  // While there is no shadow light, or it keeps the level's rotation, `_lastShadowLightRotation`
  // stays as it was, so the difference remains and is applied once a shadow light accepts it.
  if (!(rotation == _lastShadowLightRotation) && shadow && !shadow->respectLevelChartLightRot) {
    _lastShadowLightRotation = rotation;
    shadow->transform()->SetEulerAngles(rotation);
  }
  const Vector3 lightPosition = position();
  const Color light = lightColor();
  const Color shadowColor = shadowLightColor();
  // These three go out together when one differs. Being an early return, it would also skip
  // unrelated pushes placed below.
  if (lightPosition == _lastPosition && light == _lastLightColor && shadowColor == _lastShadowLightColor) return;
  _lastPosition = lightPosition;
  _lastLightColor = light;
  _lastShadowLightColor = shadowColor;
  Shader::SetGlobalVector("_KV_Global_Light_Pos", Vector4(lightPosition, 0));
  Shader::SetGlobalColor("_KV_Global_Light_Color", light);
  Shader::SetGlobalColor("_KV_Global_Shadow_Color", shadowColor);
}

void Actor_Global_Light::RegisterLocalLight(Actor_Local_Light* light) {
  if (!light) return;
  const bool listed = std::any_of(_localLightList.begin(), _localLightList.end(),
                                  [light](const Ref<Actor_Local_Light>& entry) { return entry.get() == light; });
  // A listed light keeps its place; only unregistering and registering again moves it to the end.
  if (!listed) _localLightList.emplace_back(light);
}

void Actor_Global_Light::UnregisterLocalLight(Actor_Local_Light* light) {
  std::erase_if(_localLightList, [light](const Ref<Actor_Local_Light>& entry) { return entry.get() == light; });
}

std::vector<Actor_Local_Light*> Actor_Global_Light::LocalLights() {
  std::vector<Actor_Local_Light*> lights;
  for (const Ref<Actor_Local_Light>& entry : _localLightList)
    if (entry) lights.push_back(entry.get());
  return lights;
}

void Actor_Global_Light::ResetStatics() {
  instance_ = nullptr;
  _localLightList.clear();
}

void Actor_Global_Light::OnEnable() {
  SceneBehaviour::OnEnable();
  instance_ = this;
}

void Actor_Global_Light::OnDisable() {
  SceneBehaviour::OnDisable();
  // If another global light was enabled meanwhile, the instance is already that one and must stay.
  if (instance_.get() == this) instance_ = nullptr;
}
