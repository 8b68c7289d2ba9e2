#pragma once
// A drop container of the widget kit: a drag released over this object or one below it
// (UIDragDropItem) is offered to it. acceptRule decides (no rule: every item is accepted); an
// accepted item moves under reparentTarget, or under the container's own object without one.
// Threads: main thread only.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Engine {

class Transform;
class UIDragDropItem;

class UIDragDropContainer final : public Behaviour {
  KVRT_TYPE(UIDragDropContainer, Behaviour, "Engine.UIDragDropContainer")

 public:
  UIDragDropContainer() = default;
  UIDragDropContainer(const UIDragDropContainer& other)
      : Behaviour(other), reparentTarget(other.reparentTarget), acceptRule(other.acceptRule) {}

  Ref<Transform> reparentTarget;
  std::function<bool(const UIDragDropItem&)> acceptRule;

  bool Accepts(const UIDragDropItem& item) const { return !acceptRule || acceptRule(item); }
  // Where an accepted item goes.
  Transform* dropTarget() const;
  // The nearest enabled container on the object or its parents; none for none.
  static UIDragDropContainer* Find(GameObject* object);
};

}  // namespace Engine
