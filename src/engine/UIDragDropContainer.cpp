#include "engine/UIDragDropContainer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

Transform* UIDragDropContainer::dropTarget() const {
  if (Transform* target = reparentTarget.get()) return target;
  return transform();
}

UIDragDropContainer* UIDragDropContainer::Find(GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    auto* container = t->gameObject()->GetComponent<UIDragDropContainer>();
    if (container && container->isActiveAndEnabled()) return container;
  }
  return nullptr;
}

}  // namespace Engine
