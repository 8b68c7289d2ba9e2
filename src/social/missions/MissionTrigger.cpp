/*
 * Counts mission steps from trigger entries and from the local avatar's actions. Follow subscribes
 * OnAction to the avatar, and LocalPlayerInTrigger, set on entry and cleared on exit, decides
 * whether an action counts. MOnDestroy undoes the subscriptions recorded in followed_.
 */
#include "social/missions/MissionTrigger.h"

#include "actors/Avatar_Local.h"
#include "core/routines/WaitController.h"
#include "data/defs/AvatarLookDefs.h"
#include "engine/GameObject.h"
#include "engine/Collider.h"

void MissionTrigger::MStart() {
  ManagedBehaviour::MStart();
  // The wait may outlast this component, so the callback tests the Ref before using it.
  Engine::Ref<MissionTrigger> self = this;
  OV::Waiters::WaitController::DoAfter([] { return Avatar_Local::instance() != nullptr; },
                                       [self] {
                                         if (self) self->Follow(Avatar_Local::instance());
                                       });
}

void MissionTrigger::Follow(Avatar_Local* avatar) {
  if (!avatar) return;
  avatar->OnAction.Add(this, &MissionTrigger::OnAction);
  followed_.emplace_back(avatar);
}

void MissionTrigger::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // Follow runs on each entry, so one avatar may be subscribed several times; Remove is repeated
  // until it returns false.
  for (const auto& avatar : followed_)
    if (avatar)
      while (avatar->OnAction.Remove(this, &MissionTrigger::OnAction)) {
      }
  followed_.clear();
}

// Null for a collider without a game object or one that is not part of the current local avatar.
Avatar_Local* MissionTrigger::LocalAvatarOf(Engine::Collider* other) {
  if (!other || !other->gameObject()) return nullptr;
  Avatar_Local* avatar = other->gameObject()->GetComponentInParent<Avatar_Local>();
  return avatar && avatar == Avatar_Local::instance() ? avatar : nullptr;
}

void MissionTrigger::OnTriggerEnter(Engine::Collider* other) {
  Avatar_Local* avatar = LocalAvatarOf(other);
  if (!avatar) return;
  LocalPlayerInTrigger = true;
  for (ActionMissionTask& task : actionInTriggerTasks) task.HasBeenTriggered = false;
  Follow(avatar);
  for (const MissionTask& task : triggerEnterTasks) Missions::UpdateMissionProgress(task, 1);
}

void MissionTrigger::OnTriggerExit(Engine::Collider* other) {
  if (LocalAvatarOf(other)) LocalPlayerInTrigger = false;
}

void MissionTrigger::OnAction(const AvatarActionDef& action) {
  if (!LocalPlayerInTrigger) return;
  for (ActionMissionTask& task : actionInTriggerTasks) {
    // The flag also keeps a repeated subscription from counting one action twice.
    if (task.HasBeenTriggered || task.actionID != action.defID) continue;
    task.HasBeenTriggered = true;
    Missions::UpdateMissionProgress(task.task, 1);
  }
}
