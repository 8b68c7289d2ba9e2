#pragma once
// A joint's offset pose: shown, the joint takes the offset position, rotation (its own when the
// offset rotation is zero) and scale (its own when the offset scale is zero); hidden, its own
// recorded pose. Scene data may set `_overrideJsonData` to keep its pose against the animal's
// JSON.
#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class ActorMesh_JointOffset : public ManagedBehaviour {
  KVRT_TYPE(ActorMesh_JointOffset, ManagedBehaviour, "ActorMesh_JointOffset")
  KVRT_MEMBERS(ActorMesh_JointOffset)

 public:
  ActorMesh_JointOffset() = default;
  ActorMesh_JointOffset(const ActorMesh_JointOffset&) = default;

  Engine::Vector3 _offsetLocalPosition;
  Engine::Vector3 _offsetLocalRotation;  // Euler degrees
  Engine::Vector3 _offsetLocalScale;
  bool _overrideJsonData = false;
  Engine::Vector3 _initialLocalPosition;
  Engine::Quaternion _initialLocalRotation = Engine::Quaternion::identity();
  Engine::Vector3 _initialLocalScale = Engine::Vector3::one();
  bool _showing = false;

  // Ignored while `_overrideJsonData` is set.
  void SetOffsetData(Engine::Vector3 position, Engine::Vector3 rotation, Engine::Vector3 scale);
  void RecordInitialTransform();
  void Setup() { RecordInitialTransform(); }
  // The joint's current local pose becomes the offset pose.
  void RecordLocalTransform();
  void SetShow(bool showing);
};
