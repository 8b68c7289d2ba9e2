#pragma once
// The invasion rift's origin object, least form: only the two chest spawn transforms that the
// room item spawns read (the member's and the non-member's), and the bursts of its embedded seeds
// asked by the paint-seed launcher, counted.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

class RiftOrigin : public SceneBehaviour {
  KVRT_TYPE(RiftOrigin, SceneBehaviour, "RiftOrigin")
  KVRT_MEMBERS(RiftOrigin)

 public:
  RiftOrigin() = default;
  RiftOrigin(const RiftOrigin& other) = default;

  Engine::Ref<Engine::Transform> transformChestLocationMember, transformChestLocationNonMember;
  // Bursts the seeds embedded in the rift; counted only.
  void Detonate() { ++detonations; }
  int32_t detonations = 0;
};
