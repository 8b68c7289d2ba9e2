#pragma once
// The one road by which the client reports progress on a mission task ("miup"): nothing goes out
// for a mission the missions chart does not hold (logged), a disabled one, one that is neither
// the active mission nor a hidden achievement, or a task already complete. The fixed hooks send
// one step for their mission and task only while that mission is the active one and the task is
// open. Main thread only.
#include <cstdint>
#include <string>

struct MissionTask {
  std::string missionId;
  std::string missionTaskId;
  const std::string& MissionId() const { return missionId; }
  const std::string& TaskId() const { return missionTaskId; }
};

class Missions {
 public:
  static void UpdateMissionProgress(const std::string& missionId, const std::string& taskId, int32_t progress);
  static void UpdateMissionProgress(const MissionTask& task, int32_t progress) {
    UpdateMissionProgress(task.missionId, task.missionTaskId, progress);
  }

  // Only in the level "1451".
  static void OnTheaterWindowClosed();
  static void OnPreviewClothingItem();
  static void OnPaintInPaintingActivity();
  static void OnCreateMasterblock();
  static void OnCreateMastertrack();
};
