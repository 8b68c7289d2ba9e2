#pragma once
// The level-wide day/night tint: listed materials (every scene copy, found by name + " (Instance)"
// once per level load), renderers and particle systems take the colour between each entry's day
// and night colours, the fog blends towards the night fog and the global actor light towards its
// night colour. It follows the cycle's blend (0 day, 1 night) unless the override toggle holds a
// local blend; a repeat of the last blend does nothing. Only in top-level, day/night and "17317"
// levels: elsewhere its object deactivates. Destroying it restores the day light and the fog.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class Material;
class MeshRenderer;
class ParticleSystem;
class Renderer;
}  // namespace Engine
class Message;
class DayNightCycleUpdateMessage;

class DayNightLevelTint : public SceneBehaviour {
  KVRT_TYPE(DayNightLevelTint, SceneBehaviour, "DayNightLevelTint")
  KVRT_MEMBERS(DayNightLevelTint)

 public:
  struct DayNightFogSettings {
    KVRT_MEMBERS(DayNightFogSettings)

   public:
    Engine::Color fogColor = Engine::Color::white();
    float fogStart = -1;  // -1: not set
    float fogEnd = -1;
  };

  struct DayNightTint {
    KVRT_MEMBERS(DayNightTint)

   public:
    Engine::Color dayColor{1, 1, 1, 1};
    Engine::Color nightColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<Engine::Ref<Engine::Material>> tintMaterials;
    std::vector<Engine::Ref<Engine::Renderer>> tintRenderers;
    std::vector<Engine::Ref<Engine::ParticleSystem>> tintParticleSystems;
    std::vector<Engine::Ref<Engine::Material>> _foundMaterials;

    // dayColor + (nightColor - dayColor) * clamp(blend, 0, 1).
    Engine::Color TintColor(float blend) const;
  };

  DayNightLevelTint() = default;
  DayNightLevelTint(const DayNightLevelTint& other);
  ~DayNightLevelTint() override;

  float _value = 0;
  Engine::Color nighttimeGlobalLight{0.2f, 0.2f, 0.3f, 1};
  Engine::Color daytimeGlobalLight{1, 1, 1, 0.1176471f};
  bool overrideFog = false;
  DayNightFogSettings overrideFogSettings;
  std::optional<DayNightFogSettings> _savedFogSettings;
  std::vector<DayNightTint> tintList;
  bool overrideBlendToggle = false;
  float overrideBlendAmount = 0;
  std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;

  float Value() const { return _value; }
  void DoDayNightCycleBlend(float blend);
  // What the "LevelLoaded" answer does: saves the fog, finds the materials, applies the blend.
  void OnLevelLoaded(Message& message);

  // The tint colour on a material: "_Color", "TINT_ON" on, "TINT_OFF" off.
  static void ApplyTint(Engine::Material* material, Engine::Color color);
  // Whether the current level takes level tints: top-level, day/night or "17317".
  static bool LevelQualifies();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static Engine::Routine StartRoutine(Engine::Ref<DayNightLevelTint> self);
  void FindMaterials();
  void SetFog(float t);
  void SetActorLight(float t);
  void OnCycleUpdate(DayNightCycleUpdateMessage& message);

  bool registered_ = false;
  // Every renderer material of the level by name, gathered with the renderers.
  std::unordered_map<std::string, std::vector<Engine::Ref<Engine::Material>>> materialsByName_;
};
