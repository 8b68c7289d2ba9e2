/*
 * Turns the animation clip records a bundle carries into live clips, keeping list order. The
 * member table sets "animationClips" through SetClipRecords, so bundle data and calls from code
 * build clips the same way.
 */
#include "actors/ActorAnimationClipsDataObject.h"

#include <memory>
#include <utility>

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable ActorAnimationClipsDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<ActorAnimationClipsDataObject>("ActorAnimationClipsDataObject")
      .Property("animationClips", &ActorAnimationClipsDataObject::clipRecords,
                &ActorAnimationClipsDataObject::SetClipRecords)
      .Build();
}

KVRT_BUNDLE_COMPONENT(ActorAnimationClipsDataObject);

// The copy shares the clip objects with the original but has its own list and records.
ActorAnimationClipsDataObject::ActorAnimationClipsDataObject(const ActorAnimationClipsDataObject& other)
    : SceneBehaviour(other), animationClips(other.animationClips), clipRecords_(other.clipRecords_) {
  SetFrameEvents(0);
}

void ActorAnimationClipsDataObject::SetClipRecords(std::vector<Engine::AnimationClipRecord> records) {
  clipRecords_ = std::move(records);
  animationClips.clear();
  for (const Engine::AnimationClipRecord& record : clipRecords_) {
    // The null keeps clip and record indexes equal: records "Idle", "", "Run" give Idle, null,
    // Run.
    if (record.name.empty()) {
      animationClips.push_back(nullptr);
      continue;
    }
    auto clip = std::make_shared<Engine::AnimationClip>(record.name);
    clip->wrapMode = record.wrapMode;
    for (const Engine::AnimationCurveRecord& curve : record.curves)
      clip->SetCurve(curve.path, curve.type, curve.property, curve.curve);
    animationClips.push_back(std::move(clip));
  }
}
