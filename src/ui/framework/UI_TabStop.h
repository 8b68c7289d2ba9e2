#pragma once
// Moves the event system's selection with Tab (Shift+Tab backwards) from the selected tab stop:
// to the selectable below/above (Vertical), right/left (Horizontal) or to `manualNext`/
// `manualPrevious`, else the first interactable candidate (Manual). One Tab press moves the
// selection once, however many tab stops see it in that frame.
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/CanvasControls.h"

class UI_TabStop : public ManagedBehaviour {
  KVRT_TYPE(UI_TabStop, ManagedBehaviour, "UI_TabStop")

 public:
  enum class NavigationMode : int32_t { Vertical = 0, Horizontal = 1, Manual = 2 };
  // The late pass (clearing the Tab mark) comes from the engine; the rest from the manager.
  UI_TabStop() { SetFrameEvents(kLateUpdate); }
  UI_TabStop(const UI_TabStop& other)
      : ManagedBehaviour(other),
        navigation(other.navigation),
        manualPrevious(other.manualPrevious),
        manualNext(other.manualNext),
        manualPreviousCandidates(other.manualPreviousCandidates),
        manualNextCandidates(other.manualNextCandidates) {
    SetFrameEvents(kLateUpdate);
  }

  NavigationMode navigation = NavigationMode::Vertical;
  Engine::Ref<Engine::Selectable> manualPrevious, manualNext;
  std::vector<Engine::Ref<Engine::Selectable>> manualPreviousCandidates, manualNextCandidates;

  void MUpdate() override;
  void MOnEnable() override;

 protected:
  void LateUpdate() override { _hasTabbed = false; }

 private:
  Engine::Selectable* Target(bool backwards) const;
  Engine::Ref<Engine::Selectable> _selectable;
  inline static bool _hasTabbed = false;
};
