/*
 * Drives the tint of a whole level from a single blend value. Start waits in a coroutine for the
 * core to load, then either registers the listeners or switches the object off. A loaded level
 * first saves the scene's fog and gathers its materials by name, because the blend that follows
 * reads both. From then on cycle messages or the local override feed DoDayNightCycleBlend, which
 * colours materials, renderers and particles, then fog and actor light. OnDestroy runs the fog and
 * light steps again at 0 to return to the day state.
 */
#include "world/fx/DayNightLevelTint.h"

#include <algorithm>
#include <string>
#include <string_view>

// The global actor light belongs to the actors, a layer above.
#include "core/Core.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "util/CoreParticleSystemExtensions.h"
#include "world/DayNightCycleManager.h"
#include "world/RoomManager.h"
#include "world/lights/Actor_Global_Light.h"

using Engine::Color;
using Engine::Ref;

Engine::MemberTable DayNightLevelTint::DayNightFogSettings::MakeMemberTable() {
  using F = DayNightFogSettings;
  return Engine::MemberTableBuilder<F>("DayNightLevelTint.DayNightFogSettings")
      .Field("fogColor", &F::fogColor)
      .Field("fogStart", &F::fogStart)
      .Field("fogEnd", &F::fogEnd)
      .Build();
}

Engine::MemberTable DayNightLevelTint::DayNightTint::MakeMemberTable() {
  using T = DayNightTint;
  return Engine::MemberTableBuilder<T>("DayNightLevelTint.DayNightTint")
      .Field("dayColor", &T::dayColor)
      .Field("nightColor", &T::nightColor)
      .Field("tintMaterials", &T::tintMaterials)
      .Field("tintRenderers", &T::tintRenderers)
      .Field("tintParticleSystems", &T::tintParticleSystems)
      .Build();
}

// The underscored members and the name map are rebuilt at run time and are not listed here.
Engine::MemberTable DayNightLevelTint::MakeMemberTable() {
  using L = DayNightLevelTint;
  return Engine::MemberTableBuilder<L>("DayNightLevelTint")
      .Field("nighttimeGlobalLight", &L::nighttimeGlobalLight)
      .Field("daytimeGlobalLight", &L::daytimeGlobalLight)
      .Field("overrideFog", &L::overrideFog)
      .Field("overrideFogSettings", &L::overrideFogSettings)
      .Field("tintList", &L::tintList)
      .Field("overrideBlendToggle", &L::overrideBlendToggle)
      .Field("overrideBlendAmount", &L::overrideBlendAmount)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightLevelTint);

Color DayNightLevelTint::DayNightTint::TintColor(float blend) const {
  // The clamp keeps a blend outside 0 to 1 from running past either colour. With the default
  // colours, blend 0.25 gives red 1 + (0.5 - 1) * 0.25 = 0.875.
  const float t = std::clamp(blend, 0.0f, 1.0f);
  return dayColor + (nightColor - dayColor) * t;
}

// The saved fog, last blend, name map and registration are not copied. Copied entries bring their
// _foundMaterials along, but the copy's name map is empty, so lookups by name yield nothing until
// its own FindMaterials runs.
DayNightLevelTint::DayNightLevelTint(const DayNightLevelTint& other)
    : SceneBehaviour(other),
      nighttimeGlobalLight(other.nighttimeGlobalLight),
      daytimeGlobalLight(other.daytimeGlobalLight),
      overrideFog(other.overrideFog),
      overrideFogSettings(other.overrideFogSettings),
      tintList(other.tintList),
      overrideBlendToggle(other.overrideBlendToggle),
      overrideBlendAmount(other.overrideBlendAmount) {}

DayNightLevelTint::~DayNightLevelTint() = default;

// The material must not be null; callers check before they call. Both keyword flags are gathered
// before either keyword is changed, so the list is not altered while it is being walked.
void DayNightLevelTint::ApplyTint(Engine::Material* material, Color color) {
  material->SetColor("_Color", color);
  // One pass over the keywords; a material already tinted (every blend after the first) is left.
  constexpr std::string_view kOn = "TINT_ON";
  constexpr std::string_view kOff = "TINT_OFF";
  bool on = false;
  bool off = false;
  for (const std::string& keyword : material->shaderKeywords()) {
    const std::string_view k = keyword;
    if (k == kOn) on = true;
    else if (k == kOff) off = true;
  }
  if (!on) material->EnableKeyword("TINT_ON");
  if (off) material->DisableKeyword("TINT_OFF");
}

bool DayNightLevelTint::LevelQualifies() {
  // Tested before the level definition, so this level qualifies even when no definition is set. A
  // missing level ID becomes an empty string and cannot match.
  if (RoomManager::currentLevelID.value_or("") == "17317") return true;
  const LevelDef* level = RoomManager::currentLevelDef.get();
  return level && (level->isTopLevel || level->doDayNightCycle);
}

void DayNightLevelTint::Start() { StartCoroutine(StartRoutine(Ref<DayNightLevelTint>(this))); }

// Takes a Ref instead of using `this`, because the object can be destroyed while the routine
// waits; self is therefore tested after each yield, before anything is read through it.
Engine::Routine DayNightLevelTint::StartRoutine(Ref<DayNightLevelTint> self) {
  while (!Core::Loaded()) {
    co_yield Engine::WaitForEndOfFrame{};
    if (!self) co_return;
  }
  if (RoomManager::instance() && LevelQualifies()) {
    CoreMessageManager::AddListener("LevelLoaded", self.get(), &DayNightLevelTint::OnLevelLoaded);
    CoreMessageManager::AddListener(self.get(), &DayNightLevelTint::OnCycleUpdate);
    self->registered_ = true;
  } else {
    Dbg::Log("#DayNightFX# level tint " + self->gameObject()->name() + " off: no day/night level");
    self->gameObject()->SetActive(false);
  }
}

void DayNightLevelTint::OnLevelLoaded(Message&) {
  // Must come before the blend below: SetFog mixes from these values, and OnDestroy returns to
  // them. They stand for the fog at blend 0.
  _savedFogSettings = DayNightFogSettings{Engine::RenderSettings::fogColor(), Engine::RenderSettings::fogStartDistance(),
                                          Engine::RenderSettings::fogEndDistance()};
  // Gives both light colours the same alpha, so the blend changes only red, green and blue.
  nighttimeGlobalLight.a = daytimeGlobalLight.a;
  FindMaterials();
  DoDayNightCycleBlend(DayNightCycleManager::GetDayNightBlendAmount());
}

// Rebuilds the name map from the mesh renderers present now; materials that appear later are not
// in it until the next level load. Old entries are cleared first so that nothing from the previous
// level remains.
void DayNightLevelTint::FindMaterials() {
  _renderers.clear();
  materialsByName_.clear();
  for (Engine::MeshRenderer* renderer : Engine::FindObjectsOfType<Engine::MeshRenderer>()) {
    _renderers.emplace_back(renderer);
    for (Engine::Material* material : renderer->materials())
      if (material) materialsByName_[material->name()].emplace_back(material);
  }
  size_t found = 0;
  for (DayNightTint& entry : tintList) {
    entry._foundMaterials.clear();
    for (const Ref<Engine::Material>& wanted : entry.tintMaterials) {
      if (!wanted) continue;
      // A listed material "Rock" matches scene materials named "Rock (Instance)", and all of those
      // sharing the name are taken.
      const auto it = materialsByName_.find(wanted->name() + " (Instance)");
      if (it == materialsByName_.end()) continue;
      entry._foundMaterials.insert(entry._foundMaterials.end(), it->second.begin(), it->second.end());
    }
    // Counts occurrences: a material reached through two renderers, or wanted by two entries,
    // counts twice.
    found += entry._foundMaterials.size();
  }
  Dbg::Log("#DayNightFX# level tint found " + std::to_string(found) + " materials on " +
           std::to_string(_renderers.size()) + " renderers");
}

void DayNightLevelTint::DoDayNightCycleBlend(float blend) {
  if (blend == _value) return;
  const float t = std::clamp(blend, 0.0f, 1.0f);
  for (const DayNightTint& entry : tintList) {
    // _foundMaterials serves here only as a quick test that the entry matched something; the
    // materials to colour come from the name map.
    if (entry._foundMaterials.empty()) continue;
    const Color color = entry.TintColor(blend);
    for (const Ref<Engine::Material>& wanted : entry.tintMaterials) {
      if (!wanted) continue;
      const auto it = materialsByName_.find(wanted->name() + " (Instance)");
      if (it == materialsByName_.end()) continue;
      for (const Ref<Engine::Material>& material : it->second)
        if (Engine::Material* m = material.get()) ApplyTint(m, color);
    }
  }
  // Runs after the materials found by name, so a material reached both ways keeps the renderer
  // entry's colour. Within each pass, a later entry in tintList wins over an earlier one.
  for (const DayNightTint& entry : tintList) {
    const Color color = entry.TintColor(blend);
    for (const Ref<Engine::Renderer>& renderer : entry.tintRenderers)
      if (Engine::Renderer* r = renderer.get())
        for (Engine::Material* material : r->materials())
          if (material) ApplyTint(material, color);
  }
  for (const DayNightTint& entry : tintList) {
    const Color color = entry.TintColor(blend);
    for (const Ref<Engine::ParticleSystem>& system : entry.tintParticleSystems)
      if (system) CoreParticleSystemExtensions::SetStartColor(system.get(), color);
  }
  SetFog(t);
  SetActorLight(t);
  // Has to be worked out before _value is replaced. It affects only the log, as everything above
  // blends smoothly with no switch at 0.5.
  const bool crossed = (_value <= 0.5f) != (blend <= 0.5f);
  _value = blend;
  if (crossed) Dbg::Log(std::string("#DayNightFX# level tint ") + (blend > 0.5f ? "night" : "day") + " at blend " + std::to_string(blend));
}

// Mixes from the saved fog to the override fog: a saved start of 10 and an override of 30 give 15
// at t 0.25. At t 0 the saved values come back unchanged. Does nothing until a level load has
// saved a fog.
void DayNightLevelTint::SetFog(float t) {
  if (!overrideFog || !_savedFogSettings) return;
  const DayNightFogSettings& saved = *_savedFogSettings;
  Engine::RenderSettings::SetFogColor(saved.fogColor + (overrideFogSettings.fogColor - saved.fogColor) * t);
  // If either distance is -1, both stay as they are and only the colour blends.
  if (overrideFogSettings.fogStart != -1 && overrideFogSettings.fogEnd != -1) {
    Engine::RenderSettings::SetFogStartDistance(saved.fogStart + (overrideFogSettings.fogStart - saved.fogStart) * t);
    Engine::RenderSettings::SetFogEndDistance(saved.fogEnd + (overrideFogSettings.fogEnd - saved.fogEnd) * t);
  }
}

// Writes the default colour of the global actor light, if there is one. With the default colours,
// red at t 0.5 is 1 + (0.2 - 1) * 0.5 = 0.6. Alpha is set from the day colour, whatever the mix
// gave.
void DayNightLevelTint::SetActorLight(float t) {
  Actor_Global_Light* light = Actor_Global_Light::instance();
  if (!light) return;
  Color color = daytimeGlobalLight + (nighttimeGlobalLight - daytimeGlobalLight) * t;
  color.a = daytimeGlobalLight.a;
  light->defaultLightColor = color;
}

void DayNightLevelTint::OnCycleUpdate(DayNightCycleUpdateMessage& message) {
  if (!overrideBlendToggle) DoDayNightCycleBlend(message.DayNightBlend);
}

// Polls the local blend so that a change to it shows on the next frame; while the toggle is on,
// cycle messages are ignored.
void DayNightLevelTint::Update() {
  if (overrideBlendToggle) DoDayNightCycleBlend(overrideBlendAmount);
}

void DayNightLevelTint::OnDestroy() {
  SetActorLight(0);
  if (_savedFogSettings) SetFog(0);
  // Still false if the object goes before the core has loaded or if the level did not qualify;
  // then there are no listeners to remove.
  if (registered_) {
    CoreMessageManager::RemoveListener("LevelLoaded", this, &DayNightLevelTint::OnLevelLoaded);
    CoreMessageManager::RemoveListener(this, &DayNightLevelTint::OnCycleUpdate);
    registered_ = false;
  }
}
