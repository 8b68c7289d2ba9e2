#pragma once
// An actor's material look (potion, ghost and token looks), least form: the set-ups asked of it
// (record and ghost-off flag, the fantasy element look) and the number of dropped looks. No
// material is changed.
#include <memory>
#include <utility>
#include <vector>

#include "core/ManagedBehaviour.h"

class ActorInfo;
class ActorMesh;

class ActorMesh_ShaderOverride : public ManagedBehaviour {
  KVRT_TYPE(ActorMesh_ShaderOverride, ManagedBehaviour, "ActorMesh_ShaderOverride")

 public:
  ActorMesh_ShaderOverride() = default;
  ActorMesh_ShaderOverride(const ActorMesh_ShaderOverride& other) = default;
  void Setup(ActorMesh* mesh, std::shared_ptr<ActorInfo> record, bool noGhostEffect) {
    setups.emplace_back(std::move(record), noGhostEffect);
    (void)mesh;
  }
  void SetupFantasyElement() { ++fantasySetups; }
  void ClearDownloadedLook() { ++clears; }
  std::vector<std::pair<std::shared_ptr<ActorInfo>, bool>> setups;
  int fantasySetups = 0;
  int clears = 0;
};
