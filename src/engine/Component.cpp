/*
 * Forwards a component's transform, tag and name to the object it is attached to, with a fallback
 * while it has none.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

// Unattached, the component stores the name in its own Object base.
void Component::SetName(std::string name) {
  if (gameObject_)
    gameObject_->SetName(std::move(name));
  else
    Object::SetName(std::move(name));
}

void Component::DestroyNow() { Runtime::Current().DestroyObjectNow({}, this); }

}  // namespace Engine
