#pragma once
// A receiver of animation events that carry an id: the base only tells whether the event's id is
// its own; the level objects derived from it act on the event. Threads: main thread only.
#include <string>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class AnimationEventTrigger : public SceneBehaviour {
  KVRT_TYPE(AnimationEventTrigger, SceneBehaviour, "AnimationEventTrigger")
  KVRT_MEMBERS(AnimationEventTrigger)

 public:
  AnimationEventTrigger() = default;
  AnimationEventTrigger(const AnimationEventTrigger& other) = default;

  std::string id;

  // Called by name from an animation event with its string argument; answers whether it is `id`.
  virtual bool OnAnimEvent(const std::string& eventId);
};
