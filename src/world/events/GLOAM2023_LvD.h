#pragma once
// The light-versus-dark event's level object: it keeps the latest totals and progress of room
// event "84029", scrubs the crack timeline by the progress, shows the leading side's group (the
// light group on equal totals), holds the destruction timeline at its last frame once its object
// is active, closes every window when the progress first reaches 1, and offers the side colours
// and the winner to the light-ray turrets. One per event level; `instance` while enabled.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class PlayableDirector;
}  // namespace Engine
class RoomEventMessage;
struct RoomEventData_LvDProgress;

class GLOAM2023_LvD : public ManagedBehaviour {
  KVRT_TYPE(GLOAM2023_LvD, ManagedBehaviour, "GLOAM2023_LvD")
  KVRT_MEMBERS(GLOAM2023_LvD)

 public:
  enum class LvD : int32_t { Lightside = 0, Darkside = 1, None = 2 };
  enum class Event : int32_t { October = 0, November = 1 };
  static constexpr const char* kProgressEvent = "84029";

  GLOAM2023_LvD() = default;
  GLOAM2023_LvD(const GLOAM2023_LvD& other);
  ~GLOAM2023_LvD() override;

  static GLOAM2023_LvD* instance() { return instance_.get(); }

  Engine::Ref<Engine::PlayableDirector> vardunProgress;
  Engine::Ref<Engine::GameObject> groupDarkWinning;
  Engine::Ref<Engine::GameObject> groupLightWinning;
  Engine::Ref<Engine::PlayableDirector> directorDestruction;

  // Darkside when the dark total is at least the light total (ties go dark); the event is unused.
  LvD GetEventWinner(Event event = Event::October) const;
  int32_t GetOverallPointCount(LvD side) const;
  static Engine::Color GetColorByIndex(int32_t index);
  static Engine::Color GetColorForAlpha(int32_t index);
  void SetCrackTimelineWithNormalizedProgress(float progress);
  void BtnClicked_Leaderboard();
  void OnProgressEvent(RoomEventMessage& message);
  void ApplyProgress(const RoomEventData_LvDProgress& record);

  bool WaitingForResults() const { return waitingForResults_; }
  float Progress() const { return progress_; }

  void MOnEnable() override;
  void MOnDisable() override;

 private:
  inline static Engine::Ref<GLOAM2023_LvD> instance_;
  int32_t darksideTotal_ = 0;
  int32_t lightsideTotal_ = 0;
  float progress_ = 0;
  bool waitingForResults_ = false;
  bool listening_ = false;
};
