#include "engine/WidgetKit.h"

#include "engine/GameObject.h"
#include "engine/RuntimeService.h"

namespace Engine {

namespace {

struct WidgetKitState : RuntimeService<WidgetKitState> {
  Ref<GameObject> hovered, selected, fallThrough;
};

}  // namespace

bool UIButton::Click() {
  if (!isEnabled || !isActiveAndEnabled()) return false;
  auto& s = WidgetKitState::Get();
  const Ref<GameObject> before = s.hovered;
  s.hovered = gameObject();
  onClick.Invoke();
  if (WidgetKitState::Existing()) WidgetKitState::Get().hovered = before;
  return true;
}

void UIToggle::Set(bool on) {
  if (on == value_) return;
  if (on && group != 0) {
    for (UIToggle* other : FindObjectsOfType<UIToggle>(true))
      if (other != this && other->group == group && other->value_) other->Set(false);
  }
  value_ = on;
  onChange.Invoke();
}

GameObject* WidgetKit::hoveredObject() { return WidgetKitState::Get().hovered.get(); }
void WidgetKit::SetHoveredObject(GameObject* object) { WidgetKitState::Get().hovered = object; }
GameObject* WidgetKit::selectedObject() { return WidgetKitState::Get().selected.get(); }
void WidgetKit::SetSelectedObject(GameObject* object) { WidgetKitState::Get().selected = object; }
GameObject* WidgetKit::fallThrough() { return WidgetKitState::Get().fallThrough.get(); }
void WidgetKit::SetFallThrough(GameObject* object) { WidgetKitState::Get().fallThrough = object; }

}  // namespace Engine
