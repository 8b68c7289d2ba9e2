#pragma once
// The restoration statue: it shows the world-wide count of defeated phantom copies (server
// global "73871") against the goal (global setting "74408") as a bar and a percentage while the
// statue is broken, the restored statue once the goal is reached, and, when the goal is crossed
// while the player is here, the return timeline 8 s later for 30 s, ignoring updates meanwhile.
// A defeat room event ("74649") is re-posted as the variable's reply for every listener.
#include <cstdint>
#include <optional>
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class PlayableDirector;
class UILabel;
class UIProgressBar;
}  // namespace Engine
class GlobalVarGetMessage;
class RoomEventMessage;

class SelchaStatue : public ManagedBehaviour {
  KVRT_TYPE(SelchaStatue, ManagedBehaviour, "SelchaStatue")
  KVRT_MEMBERS(SelchaStatue)

 public:
  static constexpr const char* kDefeatedVar = "73871";
  static constexpr const char* kGoalSetting = "74408";
  static constexpr const char* kEventCalendar = "74384";
  static constexpr const char* kDefeatedEvent = "74649";
  static constexpr const char* kPhantomLevel = "52025";
  static constexpr float kTimelineDelaySeconds = 8;
  static constexpr float kTimelineSeconds = 30;

  SelchaStatue() = default;
  SelchaStatue(const SelchaStatue& other);
  ~SelchaStatue() override;

  Engine::Ref<Engine::GameObject> groupOnOff;
  Engine::Ref<Engine::GameObject> phantomFX;
  Engine::Ref<Engine::UIProgressBar> progressBar;
  Engine::Ref<Engine::UILabel> percentText;
  Engine::Ref<Engine::GameObject> groupOnIfNotRestored;
  Engine::Ref<Engine::GameObject> groupOnIfRestored;
  Engine::Ref<Engine::GameObject> groupOffIfRestored;
  Engine::Ref<Engine::PlayableDirector> selchaReturnsDirector;
  bool PlayingSelchaReturnsTimeline = false;
  int32_t LastSelchaDefeatedCount = 0;

  static bool EventInProgress();
  // The percentage text of a count against a goal: halves to even on two decimals, 0.01 for any
  // count above 0, 99.99 below the goal, in the shortest form, then "%".
  static std::string PercentText(int32_t count, int32_t goal);
  // count / goal clamped to 0..1; a goal of 0 or below is full for any count above 0.
  static float Fill(int32_t count, int32_t goal);

  void OnSelchaDefeatedCount(GlobalVarGetMessage& message);
  void OnRoomEvent(RoomEventMessage& message);
  void UpdateStatus(int32_t defeatedCount, bool fake);
  void UpdateProgressBar(int32_t defeatedCount);
  void Debug_FakeRestore() { UpdateStatus(goal_, true); }
  void Debug_ResetToCurrent() { UpdateStatus(LastSelchaDefeatedCount, false); }

  std::optional<bool> Restored() const { return restored_; }
  int32_t Goal() const { return goal_; }

  void MStart() override;
  void MOnDisable() override;

 private:
  void PlayReturnSequence();
  std::optional<bool> restored_;
  int32_t goal_ = 0;
  bool listeningVar_ = false;
  bool listeningRoom_ = false;
};
