#pragma once
// Changes the device's shadow distance and projection for as long as a game's scene object
// lives: the current values are saved when it starts and put back when it is destroyed.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/QualitySettings.h"

namespace MiniGames {

class QualitySettingsOverride : public SceneBehaviour {
  KVRT_TYPE(QualitySettingsOverride, SceneBehaviour, "MiniGames.QualitySettingsOverride")
  KVRT_MEMBERS(QualitySettingsOverride)

 public:
  struct OverrideValues {
    KVRT_MEMBERS(OverrideValues)

   public:
    float shadowDistance = 20;
    Engine::ShadowProjection shadowProjectionOverride = Engine::ShadowProjection::StableFit;
  };

  QualitySettingsOverride() = default;
  QualitySettingsOverride(const QualitySettingsOverride& other) = default;

  OverrideValues overrides;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void Apply(const OverrideValues& values);

  OverrideValues _savedValues;
  bool _started = false;
};

}  // namespace MiniGames
