#pragma once
// A trigger script of a level's peg toys: it notices pegs entering and does nothing with them.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

namespace Engine {
class Collider;
}

class InteractiveKlinker : public ManagedBehaviour {
  KVRT_TYPE(InteractiveKlinker, ManagedBehaviour, "InteractiveKlinker")
  KVRT_MEMBERS(InteractiveKlinker)

 public:
  InteractiveKlinker() = default;
  InteractiveKlinker(const InteractiveKlinker& other) = default;

  // Physics callbacks.
  void OnTriggerEnter(Engine::Collider* other) override;
};
