/*
 * Switches a joint between two stored local poses. RecordInitialTransform has to run while the
 * joint still stands in its own pose, since SetShow returns to whatever was recorded then. The
 * offset pose comes from the member table, SetOffsetData or RecordLocalTransform.
 */
#include "actors/ActorMesh_JointOffset.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"

Engine::MemberTable ActorMesh_JointOffset::MakeMemberTable() {
  return Engine::MemberTableBuilder<ActorMesh_JointOffset>("ActorMesh_JointOffset")
      .Field("_offsetLocalPosition", &ActorMesh_JointOffset::_offsetLocalPosition)
      .Field("_offsetLocalRotation", &ActorMesh_JointOffset::_offsetLocalRotation)
      .Field("_offsetLocalScale", &ActorMesh_JointOffset::_offsetLocalScale)
      .Field("_overrideJsonData", &ActorMesh_JointOffset::_overrideJsonData)
      .Build();
}

KVRT_BUNDLE_COMPONENT(ActorMesh_JointOffset);

namespace {
// Compared with squared lengths, so a vector shorter than 0.00001 counts as zero.
constexpr float kZeroSquared = 1e-10f;
}

void ActorMesh_JointOffset::SetOffsetData(Engine::Vector3 position, Engine::Vector3 rotation, Engine::Vector3 scale) {
  if (_overrideJsonData) return;
  _offsetLocalPosition = position;
  _offsetLocalRotation = rotation;
  _offsetLocalScale = scale;
}

void ActorMesh_JointOffset::RecordInitialTransform() {
  Engine::Transform* t = transform();
  if (!t) return;
  _initialLocalPosition = t->localPosition();
  _initialLocalRotation = t->localRotation();
  _initialLocalScale = t->localScale();
}

void ActorMesh_JointOffset::RecordLocalTransform() {
  Engine::Transform* t = transform();
  if (!t) return;
  _offsetLocalPosition = t->localPosition();
  _offsetLocalRotation = t->localEulerAngles();
  _offsetLocalScale = t->localScale();
}

void ActorMesh_JointOffset::SetShow(bool showing) {
  // A repeated call does nothing, so an offset changed while shown reaches the joint only after
  // hiding and showing it again.
  if (showing == _showing) return;
  _showing = showing;
  Engine::Transform* t = transform();
  if (!t) return;
  if (showing) {
    // Position has no zero fallback: a zero offset puts the joint at its parent's origin, whereas
    // zero rotation or scale keeps the recorded value.
    t->SetLocalPosition(_offsetLocalPosition);
    t->SetLocalRotation(_offsetLocalRotation.sqrMagnitude() < kZeroSquared ? _initialLocalRotation
                                                                           : Engine::Quaternion::Euler(_offsetLocalRotation));
    t->SetLocalScale(_offsetLocalScale.sqrMagnitude() < kZeroSquared ? _initialLocalScale : _offsetLocalScale);
  } else {
    t->SetLocalPosition(_initialLocalPosition);
    t->SetLocalRotation(_initialLocalRotation);
    t->SetLocalScale(_initialLocalScale);
  }
}
