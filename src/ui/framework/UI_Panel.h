#pragma once
// A canvas panel that can hold the focus of the canvas window manager's focus stack. Losing the
// focus remembers the event system's selected object (and clears the selection unless one is
// being made); gaining it selects that object again, or `_selectOnFocus` (not on mobile, not
// while a selection is being made).
#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}

class UI_Panel : public ManagedBehaviour {
  KVRT_TYPE(UI_Panel, ManagedBehaviour, "UI_Panel")
  // Canvas panels live across scenes: they take their managed calls from the canvas window manager.
  KVRT_MANAGED_BY("CoreWindowManager")

 public:
  UI_Panel() = default;
  UI_Panel(const UI_Panel&) = default;

  Engine::Ref<Engine::GameObject> _selectOnFocus;

  virtual void OnReceiveFocus();
  virtual void OnLoseFocus();
  bool IsFocused() const;
  Engine::GameObject* previouslySelectedObject() const;

 protected:
  // A panel destroyed while it holds the focus is defocused.
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::GameObject> _previouslySelectedObject;
};
