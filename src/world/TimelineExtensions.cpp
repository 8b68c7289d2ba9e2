/*
 * Plays a timeline backwards as a coroutine on the extension host, stepping the director's time by
 * hand and evaluating it each frame. The director's own update mode is set aside during the run
 * and put back at the end.
 */
#include "world/TimelineExtensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/PlayableDirector.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "world/ExtensionObject.h"

bool TimelineExtensions::ApproxEquals(double a, float b) { return ApproxEquals(a, static_cast<double>(b)); }

bool TimelineExtensions::ApproxEquals(double a, double b) {
  const float x = static_cast<float>(a);
  const float y = static_cast<float>(b);
  // The tolerance grows with the values: around 10 it is about 0.00001. The tiny second term keeps
  // it above zero, so 0 equals 0 under the strict comparison.
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(x), std::fabs(y)), 8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(y - x) < tolerance;
}

void TimelineExtensions::ReversePlay(Engine::PlayableDirector* timeline) {
  if (ExtensionObject* host = ExtensionObject::Instance(); host && timeline)
    host->StartCoroutine(Reverse(Engine::Ref<Engine::PlayableDirector>(timeline)));
}

Engine::Routine TimelineExtensions::Reverse(Engine::Ref<Engine::PlayableDirector> timeline) {
  if (!timeline) co_return;
  const Engine::DirectorUpdateMode mode = timeline->timeUpdateMode;
  timeline->timeUpdateMode = Engine::DirectorUpdateMode::Manual;
  const double duration = timeline->duration();
  // A timeline resting at either end starts from its last frame.
  if (ApproxEquals(timeline->time(), duration) || ApproxEquals(timeline->time(), 0.0)) timeline->SetTime(duration);
  timeline->Evaluate();
  co_yield Engine::WaitForEndOfFrame{};
  // The director may be destroyed while the routine waits, so it is checked after each yield.
  if (!timeline) co_return;
  float t = static_cast<float>(duration);
  while (t > 0) {
    t -= Engine::Time::deltaTime();
    // The last step usually overshoots: 0.01 left minus a 0.016 frame gives -0.006, which is set
    // as 0.
    timeline->SetTime(std::max(t, 0.0f));
    timeline->Evaluate();
    co_yield Engine::WaitForEndOfFrame{};
    if (!timeline) co_return;
  }
  timeline->SetTime(0);
  timeline->Evaluate();
  timeline->timeUpdateMode = mode;
  timeline->Stop();
}
