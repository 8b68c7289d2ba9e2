#pragma once
// The light-ray game's settings asset, least form: the values its turret reads (the firing
// time, how long a lit crystal keeps its colour, each round's button glow); the game's other
// tuning is not there.
#include <vector>

#include "engine/DataAsset.h"
#include "engine/MemberTable.h"

struct LightRayRoundSettings {
  float buttonGlowDuration = 0;  // seconds
  KVRT_MEMBERS(LightRayRoundSettings)
};

class LightRayGameSettings final : public Engine::DataAsset {
  KVRT_TYPE(LightRayGameSettings, DataAsset, "LightRayGameSettings")
  KVRT_MEMBERS(LightRayGameSettings)

 public:
  LightRayGameSettings() = default;
  LightRayGameSettings(const LightRayGameSettings&) = default;

  float lightRayFireDuration = 5;  // seconds of a firing, above 2
  float turretCrystalColorDuration = 1;
  std::vector<LightRayRoundSettings> roundSettings;
};
