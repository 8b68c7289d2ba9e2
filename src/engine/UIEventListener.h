#pragma once
// The kit's event listener of an object: lists run when a press on the object's widget begins
// or ends (press) and when it ends as a click. Get makes one when the object has none.
#include "engine/Behaviour.h"
#include "engine/Delegate.h"

namespace Engine {

class GameObject;

class UIEventListener final : public Behaviour {
  KVRT_TYPE(UIEventListener, Behaviour, "Engine.UIEventListener")

 public:
  UIEventListener() = default;
  UIEventListener(const UIEventListener& other) : Behaviour(other) {}
  static UIEventListener* Get(GameObject* object);
  Delegate<void(GameObject*)> onClick;
  Delegate<void(GameObject*, bool)> onPress;
  // A press begins (true) or ends (false) on the object: the press list with the object.
  void Press(bool pressed);
  // A click on the object: the click list with the object.
  void Click();
};

}  // namespace Engine
