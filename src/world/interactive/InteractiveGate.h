#pragma once
// A gate's world button: shown when the local avatar walks into the gate's trigger, hidden again
// by `DisableGate` when the button's action has ended.
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/interactive/Interactive.h"

class UI_ButtonLoadInteractive;
namespace Engine {
class Collider;
}  // namespace Engine

class InteractiveGate : public Interactive {
  KVRT_TYPE(InteractiveGate, Interactive, "InteractiveGate")
  KVRT_MEMBERS(InteractiveGate)

 public:
  InteractiveGate() = default;
  InteractiveGate(const InteractiveGate& other) : Interactive(other), button(other.button) {}

  // The world button (its object is shown and hidden).
  Engine::Ref<UI_ButtonLoadInteractive> button;

  void DisableGate();

  // Physics callbacks.
  void OnTriggerEnter(Engine::Collider* other) override;
};
