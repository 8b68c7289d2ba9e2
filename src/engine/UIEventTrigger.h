#pragma once
// A widget-kit event trigger: runs its click list when its widget is pressed and released.
#include "engine/Behaviour.h"
#include "engine/Delegate.h"

namespace Engine {

class UIEventTrigger final : public Behaviour {
  KVRT_TYPE(UIEventTrigger, Behaviour, "Engine.UIEventTrigger")

 public:
  UIEventTrigger() = default;
  UIEventTrigger(const UIEventTrigger& other) : Behaviour(other) {}
  Delegate<void()> onClick;
  // A click: runs the list when enabled on an active object. False when ignored.
  bool Click();
};

}  // namespace Engine
