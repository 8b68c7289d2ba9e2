/*
 * Swaps the engine's global shadow settings through one setter, Apply: Start passes it the
 * configured overrides, OnDestroy the saved values. Both sets share the OverrideValues struct, so
 * a setting added there must also be read in Start and written in Apply, or it will not be
 * restored.
 */
#include "minigames/framework/QualitySettingsOverride.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace MiniGames {

Engine::MemberTable QualitySettingsOverride::OverrideValues::MakeMemberTable() {
  return Engine::MemberTableBuilder<OverrideValues>("MiniGames.QualitySettingsOverride+OverrideValues")
      .Field("shadowDistance", &OverrideValues::shadowDistance)
      .Field("shadowProjectionOverride", &OverrideValues::shadowProjectionOverride)
      .Build();
}

Engine::MemberTable QualitySettingsOverride::MakeMemberTable() {
  return Engine::MemberTableBuilder<QualitySettingsOverride>("MiniGames.QualitySettingsOverride")
      .Field("overrides", &QualitySettingsOverride::overrides)
      .Build();
}
KVRT_BUNDLE_COMPONENT(QualitySettingsOverride);

void QualitySettingsOverride::Apply(const OverrideValues& values) {
  Engine::QualitySettings::SetShadowDistance(values.shadowDistance);
  Engine::QualitySettings::SetShadowProjection(values.shadowProjectionOverride);
}

void QualitySettingsOverride::Start() {
  // Reading has to come before Apply, which overwrites these global values; afterwards the getters
  // would give the overrides.
  _savedValues.shadowDistance = Engine::QualitySettings::shadowDistance();
  _savedValues.shadowProjectionOverride = Engine::QualitySettings::shadowProjection();
  _started = true;
  Apply(overrides);
}

void QualitySettingsOverride::OnDestroy() {
  // An object destroyed before it started changed nothing, so it puts nothing back.
  if (_started) Apply(_savedValues);
  SceneBehaviour::OnDestroy();
}

}  // namespace MiniGames
