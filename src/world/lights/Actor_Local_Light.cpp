/*
 * Ties a light zone's place in the global light's list to its being enabled. Enabling appends it,
 * so its overrides are the ones that count; disabling takes it out, and the light listed before it
 * counts again.
 */
#include "world/lights/Actor_Local_Light.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "world/lights/Actor_Global_Light.h"

Engine::MemberTable Actor_Local_Light::MakeMemberTable() {
  return Engine::MemberTableBuilder<Actor_Local_Light>("Actor_Local_Light")
      .Field("overrideDefaultLightPosition", &Actor_Local_Light::overrideDefaultLightPosition)
      .Field("lightPosition", &Actor_Local_Light::lightPosition)
      .Field("overrideDefaultLightColor", &Actor_Local_Light::overrideDefaultLightColor)
      .Field("lightColor", &Actor_Local_Light::lightColor)
      .Field("overrideDefaultShadowLightRotation", &Actor_Local_Light::overrideDefaultShadowLightRotation)
      .Field("shadowLightRotation", &Actor_Local_Light::shadowLightRotation)
      .Field("overrideDefaultShadowLightColor", &Actor_Local_Light::overrideDefaultShadowLightColor)
      .Field("shadowLightColor", &Actor_Local_Light::shadowLightColor)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Actor_Local_Light);

// Pushes no values itself: the global light reads the public fields on each update, so changes
// made while enabled take effect too.
void Actor_Local_Light::OnEnable() {
  SceneBehaviour::OnEnable();
  Actor_Global_Light::RegisterLocalLight(this);
}

void Actor_Local_Light::OnDisable() {
  SceneBehaviour::OnDisable();
  Actor_Global_Light::UnregisterLocalLight(this);
}
