/*
 * Decides by the layer of the direct parent alone; a null object or one without a parent counts as
 * outside.
 */
#include "ui/widgets/WidgetContext.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

bool WidgetContext::InUserInterface(const Engine::GameObject* object) {
  if (object == nullptr) return false;
  Engine::Transform* parent = object->transform()->parent();
  return parent != nullptr && parent->gameObject()->layer() == Engine::LayerMask::NameToLayer("UI");
}
