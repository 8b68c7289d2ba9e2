/*
 * Connects the four task lists to the matching events of the object's Touchable once, at start.
 */
#include "social/missions/MissionTouchable.h"

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "world/Touchable.h"

namespace {

// The tasks are captured by value, so the handler does not depend on this component staying alive,
// and list changes made after MStart have no effect on it.
Touchable::Callbacks::Function MissionTouchReport(const std::vector<MissionTask>& tasks) {
  return [tasks](Touchable*) {
    for (const MissionTask& task : tasks) Missions::UpdateMissionProgress(task, 1);
  };
}

}  // namespace

void MissionTouchable::MStart() {
  ManagedBehaviour::MStart();
  touchable_ = GetComponent<Touchable>();
  if (!touchable_) {
    Dbg::LogError("Mission touchable is attached to a Gameobject without a touchable object!");
    return;
  }
  if (!touchStartTasks.empty()) touchable_->AddTouchStartDelegate(MissionTouchReport(touchStartTasks));
  if (!touchEndTasks.empty()) touchable_->AddTouchReleaseDelegate(MissionTouchReport(touchEndTasks));
  if (!touchHoldTasks.empty()) touchable_->AddTouchHoldDelegate(MissionTouchReport(touchHoldTasks));
  if (!tapTasks.empty()) touchable_->AddTouchTapDelegate(MissionTouchReport(tapTasks));
}
