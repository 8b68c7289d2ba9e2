#pragma once
// A hot-spot location's agent graph: on awaking it collects, in child order, the points on its
// object's direct children (deeper descendants are not collected).
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DenAI_NavPoint;

class DenAI_NavSystem final : public ManagedBehaviour {
  KVRT_TYPE(DenAI_NavSystem, ManagedBehaviour, "DenAI_NavSystem")
  KVRT_MEMBERS(DenAI_NavSystem)

 public:
  DenAI_NavSystem() = default;
  DenAI_NavSystem(const DenAI_NavSystem& other) = default;
  const std::vector<Engine::Ref<DenAI_NavPoint>>& navPoints() const { return _navPoints; }
  void MAwake() override;
  void CollectPoints();

 private:
  std::vector<Engine::Ref<DenAI_NavPoint>> _navPoints;
};
