#include "engine/UIButtonColor.h"

#include "engine/GameObject.h"
#include "engine/WidgetKit.h"

namespace Engine {

GameObject* UIButtonColor::target() const {
  GameObject* go = gameObject();
  if (!go) return nullptr;
  if (const UIButton* button = go->GetComponent<UIButton>(); button && button->tweenTarget) return button->tweenTarget.get();
  return go;
}

UIWidget* UIButtonColor::targetWidget() const {
  GameObject* go = target();
  return go ? go->GetComponent<UIWidget>() : nullptr;
}

void UIButtonColor::UpdateColor(bool /*instant*/) {
  if (UIWidget* widget = targetWidget()) widget->color = defaultColor;
}

}  // namespace Engine
