#pragma once
// Reports mission progress from a trigger volume: every enter task when the local player's avatar
// enters, and each action task once per stay when the player performs its action (default
// "Dance") inside. It follows the local avatar's OnAction from the avatar's appearance and again
// on every entry, and leaves no handler behind when destroyed.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"
#include "world/Missions.h"

class AvatarActionDef;
class Avatar_Local;

namespace Engine {
class Collider;
}

class MissionTrigger : public ManagedBehaviour {
  KVRT_TYPE(MissionTrigger, ManagedBehaviour, "MissionTrigger")

 public:
  struct ActionMissionTask {
    std::string actionID = "Dance";
    MissionTask task;
    bool HasBeenTriggered = false;
  };

  MissionTrigger() = default;
  MissionTrigger(const MissionTrigger& other)
      : ManagedBehaviour(other), triggerEnterTasks(other.triggerEnterTasks), actionInTriggerTasks(other.actionInTriggerTasks) {}

  std::vector<MissionTask> triggerEnterTasks;
  std::vector<ActionMissionTask> actionInTriggerTasks;
  bool LocalPlayerInTrigger = false;

  void OnAction(const AvatarActionDef& action);

  void MStart() override;
  void MOnDestroy() override;
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

 private:
  static Avatar_Local* LocalAvatarOf(Engine::Collider* other);
  void Follow(Avatar_Local* avatar);
  std::vector<Engine::Ref<Avatar_Local>> followed_;
};
