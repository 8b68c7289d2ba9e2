#pragma once
// The component on an animation group object: the clips of one group of one animal, bound by
// the actor mesh over its controller's placeholder clips of the same names. A bundle writes the
// clips out as records ("animationClips": name, wrap mode, curves); a list entry may be empty.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/MemberTable.h"

class ActorAnimationClipsDataObject : public SceneBehaviour {
  KVRT_TYPE(ActorAnimationClipsDataObject, SceneBehaviour, "ActorAnimationClipsDataObject")
  KVRT_MEMBERS(ActorAnimationClipsDataObject)

 public:
  ActorAnimationClipsDataObject() { SetFrameEvents(0); }
  ActorAnimationClipsDataObject(const ActorAnimationClipsDataObject& other);

  std::vector<Engine::AnimationClipPtr> animationClips;

  // The records a bundle wrote; setting them makes one clip per record (an unnamed record makes
  // an empty entry).
  const std::vector<Engine::AnimationClipRecord>& clipRecords() const { return clipRecords_; }
  void SetClipRecords(std::vector<Engine::AnimationClipRecord> records);

 private:
  std::vector<Engine::AnimationClipRecord> clipRecords_;
};
