/*
 * Feeds a callback from elapsed game time, one call per pass of the coroutine.
 */
#include "util/core/SceneBehaviourExt.h"

#include "engine/Time.h"

Engine::Routine SceneBehaviourExt::OverTime(Engine::Behaviour* /*behaviour*/, float duration,
                                            std::function<float(float)> mapping, std::function<void(float)> action) {
  const float start = Engine::Time::time();
  while (true) {
    const float elapsed = Engine::Time::time() - start;
    // A duration of 0 or less leaves on the first pass, before the division.
    if (elapsed >= duration) break;
    action(mapping(elapsed / duration));
    co_yield nullptr;
  }
  action(mapping(1.0f));
}
