#pragma once
// The timing-tap battle pieces, least form: the grade windows and their grading
// (`TBTM_Data::CalculateTapResult`), and a tap button that times its ring from its set-up and
// reports one result through the shared `OnTapResult`: a press of the widget button on its
// object reports the grade of the last frame's ring time (a don't-tap button: Failure), a ring
// that runs out reports Failure with time -1 (a don't-tap button: Perfect). What it records:
// every result it reported, in order. No ring, colours, icons, sounds, touch collider, arena
// phantom figure, paint-seed projectile or camera shake.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"

namespace MiniGames::PhD {

enum class TapResult : int32_t { Ok = 0, Good = 1, Great = 2, Perfect = 3, Failure = 4 };
enum class TBTM_SequenceMode : int32_t { Random = 0, Sequence = 1 };

// One grade window: the upper end of its ring time (0 to 1) and the grade inside it.
struct TBTM_ResultTarget {
  KVRT_MEMBERS(TBTM_ResultTarget)

 public:
  float percent = 0;
  TapResult result = TapResult::Ok;
};

// One phantom's battle difficulty.
struct TBTM_Data {
  KVRT_MEMBERS(TBTM_Data)

 public:
  int32_t difficultyLevel = 1;
  float duration = 0;
  float standaloneDuration = 0;
  TBTM_SequenceMode sequenceMode = TBTM_SequenceMode::Random;
  int32_t sequenceCount = 0;
  int32_t tapsPerSequence = 0;
  int32_t maxFakeTapsPerSequence = 0;
  float timeBetweenTaps = 1;
  float timeBetweenSequences = 1;
  bool scoresAreReversed = false;
  std::vector<TBTM_ResultTarget> resultTargets;

  // The ring time of a phone build.
  float Duration() const { return duration; }
  // The window t falls in: the first target after the first whose `percent` is at least t (a
  // boundary belongs to the window ending there), else the last; with one target, that one.
  // An empty list grades Failure.
  TapResult CalculateTapResult(float t) const;
};

class TimingBasedTapUI : public SceneBehaviour {
  KVRT_TYPE(TimingBasedTapUI, SceneBehaviour, "MiniGames.PhD.TimingBasedTapUI")
  KVRT_MEMBERS(TimingBasedTapUI)

 public:
  TimingBasedTapUI() = default;
  TimingBasedTapUI(const TimingBasedTapUI& other) : SceneBehaviour(other), autoSetup(other.autoSetup) {}
  ~TimingBasedTapUI() override;

  // Shared by every tap button: (result, normalised ring time).
  static Engine::Delegate<void(TapResult, float)>& OnTapResult();

  bool autoSetup = true;
  TBTM_Data timingData;
  bool hasTimingData = false;
  bool IsFakeTap = false;

  // Recorded: every reported result with its time.
  std::vector<std::pair<TapResult, float>> reported;

  void Setup(const TBTM_Data& data);
  // A press of the button (its widget button's click).
  void Press();
  bool Finished() const { return _finished; }
  TapResult Result() const { return _currentResult; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void HandleResult(TapResult result, float t);
  float FakeTapTime() const;

  float _time = 0;
  TapResult _currentResult = TapResult::Ok;
  float _currentNormalizedTime = 0;
  bool _finished = true;
  uint64_t clickToken_ = 0;
};

}  // namespace MiniGames::PhD
