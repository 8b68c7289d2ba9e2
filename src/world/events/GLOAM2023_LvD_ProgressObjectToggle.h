#pragma once
// Switches scene objects and particle effects of the light-versus-dark event by progress: every
// toggle whose threshold the progress has reached fires (none is switched back when progress
// falls), and at progress 1 the end results of the winner (ties to the dark side) apply. Applies
// the record kept by the game UI manager when enabled, then every "84029" room event.
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/events/GLOAM2023_LvD.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

struct ProgressToggle {
  float triggerValue = 0;
  std::vector<Engine::Ref<Engine::GameObject>> onOnTrigger;
  std::vector<Engine::Ref<Engine::GameObject>> offOnTrigger;
  Engine::Ref<Engine::ParticleSystem> fxOnOnTrigger;
  Engine::Ref<Engine::ParticleSystem> fxOffOnTrigger;
  KVRT_MEMBERS(ProgressToggle)
};

struct EndEventResult {
  GLOAM2023_LvD::LvD winningSide = GLOAM2023_LvD::LvD::Lightside;
  std::vector<Engine::Ref<Engine::GameObject>> onIfEventResult;
  std::vector<Engine::Ref<Engine::GameObject>> offIfEventResult;
  Engine::Ref<Engine::ParticleSystem> fxOnOnTrigger;
  Engine::Ref<Engine::ParticleSystem> fxOffOnTrigger;
  KVRT_MEMBERS(EndEventResult)
};

class GLOAM2023_LvD_ProgressObjectToggle : public ManagedBehaviour {
  KVRT_TYPE(GLOAM2023_LvD_ProgressObjectToggle, ManagedBehaviour, "GLOAM2023_LvD_ProgressObjectToggle")
  KVRT_MEMBERS(GLOAM2023_LvD_ProgressObjectToggle)

 public:
  GLOAM2023_LvD_ProgressObjectToggle() = default;
  GLOAM2023_LvD_ProgressObjectToggle(const GLOAM2023_LvD_ProgressObjectToggle& other);
  ~GLOAM2023_LvD_ProgressObjectToggle() override;

  std::vector<ProgressToggle> toggles;
  std::vector<EndEventResult> endEventResults;

  void SetupWithProgressData(const std::shared_ptr<RoomEventData_LvDProgress>& data);
  void SetObjectsWithProgress(float progress, GLOAM2023_LvD::LvD winningSide);
  void OnProgressEnd(GLOAM2023_LvD::LvD winner);
  // Emission of every particle system on the system's object and its active descendants.
  static void ToggleParticleFX(Engine::ParticleSystem* system, bool on);
  void OnProgressEvent(RoomEventMessage& message);

  void MOnEnable() override;
  void MOnDisable() override;

 private:
  std::shared_ptr<RoomEventData_LvDProgress> progressData_;
  bool listening_ = false;
};
