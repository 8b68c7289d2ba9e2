#include "engine/AnimationStage.h"

#include <vector>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PlayableDirector.h"
#include "engine/Time.h"
#include "engine/VideoPlayer.h"

namespace Engine {

namespace {
// One component failing is logged; the others still run. Walks a snapshot (reused: no
// allocation per frame once grown) so that callbacks may enable, disable or destroy any of them.
template <class T, class Fn>
void RunEach(const std::vector<T*>& live, Fn&& fn) {
  static std::vector<Ref<T>> snapshot;
  snapshot.assign(live.begin(), live.end());
  for (const Ref<T>& r : snapshot) {
    T* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      fn(*c);
    } catch (...) {
      Debug::LogException(std::current_exception(), c);
    }
  }
  snapshot.clear();
}
}  // namespace

void AnimationStage::Run() {
  const float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  RunEach(Animator::All(), [&](Animator& a) {
    a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
  });
  RunEach(Animation::All(), [&](Animation& a) { a.Step(dt); });
  RunEach(PlayableDirector::All(), [&](PlayableDirector& d) {
    if (d.timeUpdateMode != DirectorUpdateMode::Manual)
      d.Step(d.timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? unscaled : dt);
  });
  AudioSettings::Advance(unscaled);
  // Stepping a source runs no code of the program, so the live list is walked as it is, and
  // idle sources are passed over before the activity check.
  if (AudioSource::VoicedCount() > 0)
    for (AudioSource* s : AudioSource::All())
      if (s->voiceCount() > 0 && s->isActiveAndEnabled()) s->Step(unscaled);
  RunEach(SequencerClock::All(), [&](SequencerClock& c) { c.Step(unscaled); });
  RunEach(Sequencer::All(), [](Sequencer& s) { s.Step(); });
  RunEach(VideoPlayer::All(), [&](VideoPlayer& v) { v.Step(dt); });
}

void AnimationStage::Reset() {
  AudioSettings::Reset();
  VideoPlayer::SetUrlTable({});
}

}  // namespace Engine
