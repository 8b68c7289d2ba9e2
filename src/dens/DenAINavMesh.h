#pragma once
// A trigger volume beside a den agent graph: on starting it adds a trigger box to its object
// (at least one unit high) and switches the object's renderer off.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class BoxCollider;
}

class DenAINavMesh final : public ManagedBehaviour {
  KVRT_TYPE(DenAINavMesh, ManagedBehaviour, "DenAINavMesh")
  KVRT_MEMBERS(DenAINavMesh)

 public:
  DenAINavMesh() = default;
  DenAINavMesh(const DenAINavMesh& other) = default;
  std::string navMeshName = "Nav1";
  Engine::Ref<Engine::BoxCollider> boxCollider;
  void MStart() override;
};
