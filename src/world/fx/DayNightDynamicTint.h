#pragma once
// A per-object day/night tint: its entries' renderers, particle systems and camera backgrounds
// take the colour between day and night; textures and object groups switch at blend 0.5 (day at
// or below). It follows the cycle's blend unless the override toggle holds a local blend; a repeat
// of the last blend does nothing. Without a room manager its object deactivates unless
// `doNotDisable`.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Camera;
class GameObject;
class ParticleSystem;
class Renderer;
class Texture;
}  // namespace Engine
class Message;
class DayNightCycleUpdateMessage;

class DayNightDynamicTint : public SceneBehaviour {
  KVRT_TYPE(DayNightDynamicTint, SceneBehaviour, "DayNightDynamicTint")
  KVRT_MEMBERS(DayNightDynamicTint)

 public:
  struct DayNightTint {
    KVRT_MEMBERS(DayNightTint)

   public:
    Engine::Color dayColor{1, 1, 1, 1};
    Engine::Color nightColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<Engine::Ref<Engine::Renderer>> tintRenderers;
    std::vector<Engine::Ref<Engine::ParticleSystem>> tintParticleSystems;
    Engine::Ref<Engine::Camera> tintCameraBG;
    Engine::Ref<Engine::Texture> textureDay;
    Engine::Ref<Engine::Texture> textureNight;
    Engine::Ref<Engine::GameObject> groupDay;
    Engine::Ref<Engine::GameObject> groupNight;
  };

  DayNightDynamicTint() = default;
  DayNightDynamicTint(const DayNightDynamicTint& other);
  ~DayNightDynamicTint() override;

  std::vector<DayNightTint> tintList;
  bool doNotDisable = false;
  bool ignoreFX = false;
  bool overrideBlendToggle = false;
  float overrideBlendAmount = 0;
  float _overrideBlendAmount = 0;

  void DoDayNightCycleBlend(float blend);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded(Message& message);
  void OnCycleUpdate(DayNightCycleUpdateMessage& message);
  bool registered_ = false;
};
