#pragma once
// The kit's event listener of an object: lists run when a press on the object's widget ends as a
// click. Get makes one when the object has none.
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
  // A click on the object: the click list with the object.
  void Click();
};

}  // namespace Engine
