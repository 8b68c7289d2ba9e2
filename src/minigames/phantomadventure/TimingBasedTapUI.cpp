/*
 * Times a tap button and grades the press. `Setup` stores the difficulty data and restarts the
 * clock, and `Update` then turns the elapsed time into a 0 to 1 ring time and keeps its grade. A
 * press or the end of the ring goes to `HandleResult`, which closes the round and tells the shared
 * listeners. The button stays inert until the next `Setup`.
 */
#include "minigames/phantomadventure/TimingBasedTapUI.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"
#include "util/InvariantNumber.h"

namespace MiniGames::PhD {

Engine::MemberTable TBTM_ResultTarget::MakeMemberTable() {
  using R = TBTM_ResultTarget;
  return Engine::MemberTableBuilder<R>("MiniGames.PhD.TBTM_ResultTarget")
      .Field("percent", &R::percent)
      .Field("result", &R::result)
      .Build();
}

Engine::MemberTable TBTM_Data::MakeMemberTable() {
  using D = TBTM_Data;
  return Engine::MemberTableBuilder<D>("MiniGames.PhD.TBTM_Data")
      .Field("difficultyLevel", &D::difficultyLevel)
      .Field("duration", &D::duration)
      .Field("standaloneDuration", &D::standaloneDuration)
      .Field("sequenceMode", &D::sequenceMode)
      .Field("sequenceCount", &D::sequenceCount)
      .Field("tapsPerSequence", &D::tapsPerSequence)
      .Field("maxFakeTapsPerSequence", &D::maxFakeTapsPerSequence)
      .Field("timeBetweenTaps", &D::timeBetweenTaps)
      .Field("timeBetweenSequences", &D::timeBetweenSequences)
      .Field("scoresAreReversed", &D::scoresAreReversed)
      .Field("resultTargets", &D::resultTargets)
      .Build();
}

Engine::MemberTable TimingBasedTapUI::MakeMemberTable() {
  using T = TimingBasedTapUI;
  return Engine::MemberTableBuilder<T>("MiniGames.PhD.TimingBasedTapUI").Field("autoSetup", &T::autoSetup).Build();
}
KVRT_BUNDLE_COMPONENT(TimingBasedTapUI);

TapResult TBTM_Data::CalculateTapResult(float t) const {
  if (resultTargets.empty()) return TapResult::Failure;
  // With percents 0.2, 0.5 and 1.0, a t of 0.1 or 0.5 gives the second entry's grade, and 0.6 or
  // even 1.2 the third's. The entries are tried in list order without sorting.
  const TBTM_ResultTarget* upper = &resultTargets[0];
  for (size_t i = 1; i < resultTargets.size(); ++i) {
    upper = &resultTargets[i];
    if (t <= resultTargets[i].percent) break;
  }
  return upper->result;
}

Engine::Delegate<void(TapResult, float)>& TimingBasedTapUI::OnTapResult() {
  static Engine::Delegate<void(TapResult, float)> event;
  return event;
}

TimingBasedTapUI::~TimingBasedTapUI() = default;

void TimingBasedTapUI::Start() {
  if (auto* button = gameObject()->GetComponent<Engine::UIButton>())
    clickToken_ = button->onClick.Add([self = Engine::Ref<TimingBasedTapUI>(this)] {
      if (TimingBasedTapUI* tap = self.get()) tap->Press();
    });
}

void TimingBasedTapUI::OnEnable() {
  // Enabling the button again restarts the round with the stored data. `Setup` then receives its
  // own member, and the self-assignment leaves that unchanged.
  if (autoSetup && hasTimingData) Setup(timingData);
}

void TimingBasedTapUI::Setup(const TBTM_Data& data) {
  timingData = data;
  hasTimingData = true;
  _time = 0;
  // The grade that a press before the first `Update` reports.
  _currentResult = data.resultTargets.empty() ? TapResult::Failure : data.resultTargets[0].result;
  _finished = false;
}

void TimingBasedTapUI::Press() {
  if (_finished) return;
  if (IsFakeTap) return HandleResult(TapResult::Failure, FakeTapTime());
  HandleResult(_currentResult, _currentNormalizedTime);
}

void TimingBasedTapUI::Update() {
  if (_finished) return;
  const float dt = Engine::Time::deltaTime();
  if (dt < 0) Dbg::LogError("What!?!?!? How is this even possible!? Time.delta time is " + Invariant::ToString(dt));
  _time += dt;
  const float length = timingData.Duration();
  // Checked before grading, so the frame that reaches the end reports a timeout instead of a
  // grade. The -1 lies outside the 0 to 1 range of real ring times.
  if (_time >= length) {
    if (IsFakeTap) return HandleResult(TapResult::Perfect, FakeTapTime());
    return HandleResult(TapResult::Failure, -1);
  }
  const float t = length == 0 ? 0 : std::clamp(_time / length, 0.0f, 1.0f);
  _currentResult = timingData.CalculateTapResult(t);
  // Kept for `Press`, which does not read the clock itself: 0.5 s into a 2 s ring it reports 0.25.
  _currentNormalizedTime = t;
}

void TimingBasedTapUI::HandleResult(TapResult result, float t) {
  // Set before the listeners run, so a listener can call `Setup` for a new round without having it
  // closed again here.
  _finished = true;
  _currentResult = result;
  reported.emplace_back(result, t);
  OnTapResult().Invoke(result, t);
}

float TimingBasedTapUI::FakeTapTime() const {
  const auto& r = timingData.resultTargets;
  // A midpoint needs two windows; with fewer, the end of the scale is used.
  if (r.size() < 2) return timingData.scoresAreReversed ? 0.0f : 1.0f;
  if (timingData.scoresAreReversed) return r[0].percent + (r[1].percent - r[0].percent) / 2;
  // Middle of the last window: percents 0.2, 0.5 and 1.0 give 1.0 + (0.5 - 1.0) / 2 = 0.75. The
  // reversed case above gives 0.35, midway between the first two.
  return r[r.size() - 1].percent + (r[r.size() - 2].percent - r[r.size() - 1].percent) / 2;
}

}  // namespace MiniGames::PhD
