/*
 * Ties the field names in the settings data to the members that hold them. A round's settings have
 * their own member table because they are elements of the asset's list, while only the asset
 * itself is registered as a bundle type.
 */
#include "world/LightRayGameSettings.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable LightRayRoundSettings::MakeMemberTable() {
  return Engine::MemberTableBuilder<LightRayRoundSettings>("LightRayRoundSettings")
      .Field("buttonGlowDuration", &LightRayRoundSettings::buttonGlowDuration)
      .Build();
}

Engine::MemberTable LightRayGameSettings::MakeMemberTable() {
  return Engine::MemberTableBuilder<LightRayGameSettings>("LightRayGameSettings")
      .Field("lightRayFireDuration", &LightRayGameSettings::lightRayFireDuration)
      .Field("turretCrystalColorDuration", &LightRayGameSettings::turretCrystalColorDuration)
      .Field("roundSettings", &LightRayGameSettings::roundSettings)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(LightRayGameSettings);
