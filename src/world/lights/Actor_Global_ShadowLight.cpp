/*
 * Makes the enabled shadow light reachable as the instance that the global light turns, or gives
 * it the level def's rotation when its flag asks for that.
 */
#include "world/lights/Actor_Global_ShadowLight.h"

#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "world/RoomManager.h"

Engine::MemberTable Actor_Global_ShadowLight::MakeMemberTable() {
  return Engine::MemberTableBuilder<Actor_Global_ShadowLight>("Actor_Global_ShadowLight")
      .Field("respectLevelChartLightRot", &Actor_Global_ShadowLight::respectLevelChartLightRot)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Actor_Global_ShadowLight);

void Actor_Global_ShadowLight::OnEnable() {
  ManagedBehaviour::OnEnable();
  instance_ = this;
  if (!respectLevelChartLightRot) return;
  // Read on enabling only; without a level def the rotation stays unchanged.
  if (const LevelDef* level = RoomManager::currentLevelDef.get())
    transform()->SetLocalEulerAngles(level->shadowLightRotation);
}

void Actor_Global_ShadowLight::OnDisable() {
  ManagedBehaviour::OnDisable();
  if (instance_.get() == this) instance_ = nullptr;
}
