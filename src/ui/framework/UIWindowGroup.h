#pragma once
// Wakes the windows nested under it once: each inactive window not registered with the window
// manager is activated (a window that does not open on start deactivates itself again).
#include "core/ManagedBehaviour.h"

class UIWindowGroup : public ManagedBehaviour {
  KVRT_TYPE(UIWindowGroup, ManagedBehaviour, "QXL.UI.UIWindowGroup")

 public:
  UIWindowGroup() = default;
  UIWindowGroup(const UIWindowGroup& other) = default;

 protected:
  void MAwake() override;
};
