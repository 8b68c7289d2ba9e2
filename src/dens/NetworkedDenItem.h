#pragma once
// Base of den gadgets run by the interactable den item behaviour: the behaviour finds the first
// one under the item, sets it up once (Setup stores the behaviour and runs OnSetup), asks
// CanBeUsed before sending a use request on a tap with GetInteractData's extra values, and hands
// every use the server reports to Interact (OnInteract).
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Component;
}

class NetworkedDenItem : public ManagedBehaviour {
  KVRT_TYPE(NetworkedDenItem, ManagedBehaviour, "NetworkedDenItem")
  KVRT_MEMBERS(NetworkedDenItem)

 public:
  NetworkedDenItem() = default;
  NetworkedDenItem(const NetworkedDenItem& other) = default;

  // The interactable behaviour authored on the item, and the one that set this gadget up.
  Engine::Ref<Engine::Component> interactableScript;
  bool useTouch = false;
  bool useTimeline = false;
  bool timelineLoopable = false;
  bool timelineRandom = false;
  bool actorChangeColorOnLastStep = false;
  int32_t actorChangeColorOnLastStepDelay = 0;
  Engine::Ref<Engine::Component> dAB;

  void Setup(Engine::Component* behaviour) {
    dAB = behaviour;
    OnSetup();
  }
  void Interact() { OnInteract(); }

  virtual void OnSetup() = 0;
  virtual bool CanBeUsed() const { return true; }
  virtual void OnInteract() = 0;
  virtual std::vector<std::string> GetInteractData() const { return {}; }
};
