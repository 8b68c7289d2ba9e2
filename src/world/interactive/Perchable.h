#pragma once
// The perches of a placed accessory: at start it collects the nodes of its object (root included)
// whose lower-cased names contain "pet" (pet perches) or "attach" (perches), and gives every
// perch that is not a pet perch a PerchPoint of its own perch type.
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Transform;
}

class Perchable : public ManagedBehaviour {
  KVRT_TYPE(Perchable, ManagedBehaviour, "Perchable")
  KVRT_MEMBERS(Perchable)

 public:
  // Who may use the perches.
  enum class EPerchType : int32_t { ALL = 0, GROUND = 1, FLIGHT = 2 };

  Perchable() = default;
  Perchable(const Perchable& other) : ManagedBehaviour(other), perchType(other.perchType) {}

  const std::vector<Engine::Ref<Engine::Transform>>& petperches() const { return petperches_; }
  const std::vector<Engine::Ref<Engine::Transform>>& perches() const { return perches_; }
  // The pet perches, then the other perches.
  const std::vector<Engine::Ref<Engine::Transform>>& allPerches() const { return allPerches_; }
  EPerchType perchType = EPerchType::ALL;

  void MStart() override;
  // (Re)collects the three lists and the perch points.
  void GetPerches();

 private:
  std::vector<Engine::Ref<Engine::Transform>> petperches_, perches_, allPerches_;
};
