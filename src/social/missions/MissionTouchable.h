#pragma once
// Reports mission progress when the player touches the object: one step for every task of a list
// when its touch event (start, release, hold, tap) happens on the object's Touchable; an empty
// list registers nothing.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"
#include "world/Missions.h"

class Touchable;

class MissionTouchable : public ManagedBehaviour {
  KVRT_TYPE(MissionTouchable, ManagedBehaviour, "MissionTouchable")

 public:
  MissionTouchable() = default;
  MissionTouchable(const MissionTouchable& other) = default;

  std::vector<MissionTask> touchStartTasks;
  std::vector<MissionTask> touchEndTasks;
  std::vector<MissionTask> touchHoldTasks;
  std::vector<MissionTask> tapTasks;

  void MStart() override;

 private:
  Engine::Ref<Touchable> touchable_;
};
