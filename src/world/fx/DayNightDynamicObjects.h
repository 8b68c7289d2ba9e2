#pragma once
// Groups of particle systems, objects, audio sources and glowing hierarchies that switch between
// their day and night states when the day/night blend crosses each group's `switchTime` (day at
// or below). Only in a den or a top-level, day/night or "17317" level, and never under a "UI" or
// "UI3D" parent; elsewhere the object deactivates unless `doNotDisable`. The override toggle holds
// a local blend in place of the cycle's.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine
class CoreAudioSource;
class Message;
class DayNightCycleUpdateMessage;

class DayNightDynamicObjects : public SceneBehaviour {
  KVRT_TYPE(DayNightDynamicObjects, SceneBehaviour, "DayNightDynamicObjects")
  KVRT_MEMBERS(DayNightDynamicObjects)

 public:
  struct DynamicObjects {
    KVRT_MEMBERS(DynamicObjects)

   public:
    float switchTime = 0;
    std::vector<Engine::Ref<Engine::ParticleSystem>> dayParticles;
    std::vector<Engine::Ref<Engine::ParticleSystem>> nightParticles;
    std::vector<Engine::Ref<Engine::GameObject>> activeDay;
    std::vector<Engine::Ref<Engine::GameObject>> activeNight;
    std::vector<Engine::Ref<CoreAudioSource>> dayAudio;
    std::vector<Engine::Ref<CoreAudioSource>> nightAudio;
    std::vector<Engine::Ref<Engine::Transform>> glowObjects;
    bool isDay = true;
  };

  DayNightDynamicObjects() = default;
  DayNightDynamicObjects(const DayNightDynamicObjects& other);
  ~DayNightDynamicObjects() override;

  std::vector<DynamicObjects> dynamicObjects;
  bool doNotDisable = false;
  bool overrideBlendToggle = false;
  float overrideBlendAmount = 0;
  bool _registeredForListeners = false;

  void Refresh();
  void ToggleObjects(DynamicObjects& group, float blend);
  // A room manager exists and the player is in a den, or the level is top-level, day/night or
  // "17317".
  static bool PlaceQualifies();
  bool UnderUI() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static Engine::Routine StartRoutine(Engine::Ref<DayNightDynamicObjects> self);
  void OnLevelLoaded(Message& message);
  void OnCycleUpdate(DayNightCycleUpdateMessage& message);
};
