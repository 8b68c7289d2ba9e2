#pragma once
// The kit's button colours: the normal, pressed and hover colours a button shows on its target
// (the button's `tweenTarget`, else its own object), read from the target's widget. The kit does
// not animate presses; `UpdateColor` puts the normal colour on the target's widget.
#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace Engine {

class GameObject;
class UIWidget;

class UIButtonColor final : public Behaviour {
  KVRT_TYPE(UIButtonColor, Behaviour, "Engine.UIButtonColor")

 public:
  UIButtonColor() = default;
  UIButtonColor(const UIButtonColor& other)
      : Behaviour(other), defaultColor(other.defaultColor), pressed(other.pressed), hover(other.hover) {}
  Color defaultColor = Color::white();
  Color pressed = Color::white();
  Color hover = Color::white();
  // The object coloured: the button's tween target on this object, else this object.
  GameObject* target() const;
  // The widget on the target, or none.
  UIWidget* targetWidget() const;
  // Shows the normal colour on the target's widget (presses are not animated, so at once either way).
  void UpdateColor(bool instant);
};

}  // namespace Engine
