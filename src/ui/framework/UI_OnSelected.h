#pragma once
// Turns the event system's select and deselect of its object into scene events.
#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/EventSystem.h"

class UI_OnSelected : public SceneBehaviour, public Engine::ISelectHandler {
  KVRT_TYPE(UI_OnSelected, SceneBehaviour, "UI_OnSelected")

 public:
  UI_OnSelected() = default;
  UI_OnSelected(const UI_OnSelected& other) : SceneBehaviour(other), Engine::ISelectHandler(other) {}
  Engine::Delegate<void()> onSelectedEvent, onDeselectedEvent;
  void OnSelectEvent() override { onSelectedEvent.Invoke(); }
  void OnDeselectEvent() override { onDeselectedEvent.Invoke(); }
};
