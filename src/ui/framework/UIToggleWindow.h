#pragma once
// A widget-kit toggle bound to a window by name; with a group the toggles act as tabs, one window
// open at a time (UIToggleWindowGroup). With WaitForAnimations the next tab's window opens when
// the previous one's close completes; switching on again meanwhile opens the newest tab at once
// and the skipped one never. An unknown window logs "Couldn't find window[<id>]" and the toggle
// stays disabled.
#include <string>

#include "core/ManagedBehaviour.h"
#include "engine/Delegate.h"

namespace Engine {
class UIToggle;
}
class KVRTWindow;
class UIToggleWindowGroup;

class UIToggleWindow : public ManagedBehaviour {
  KVRT_TYPE(UIToggleWindow, ManagedBehaviour, "QXL.UI.UIToggleWindow")

 public:
  UIToggleWindow() = default;
  UIToggleWindow(const UIToggleWindow& other) = default;

  std::string WindowId;
  Engine::Ref<UIToggleWindowGroup> Group;
  Engine::Delegate<void()> OnOpen, OnClose;
  Engine::Ref<Engine::UIToggle> Button;
  Engine::Ref<KVRTWindow> Window;

  void Open();
  void Close();
  void OnClick();
  void OpenAfterClose(KVRTWindow* window);

 protected:
  void MStart() override;
  void MOnEnable() override;
};

class UIToggleWindowGroup : public ManagedBehaviour {
  KVRT_TYPE(UIToggleWindowGroup, ManagedBehaviour, "QXL.UI.UIToggleWindowGroup")

 public:
  UIToggleWindowGroup() = default;
  UIToggleWindowGroup(const UIToggleWindowGroup& other)
      : ManagedBehaviour(other), IsRadioGroup(other.IsRadioGroup), WaitForAnimations(other.WaitForAnimations) {}

  bool IsRadioGroup = false;
  bool WaitForAnimations = true;
  UIToggleWindow* ActiveToggle() const { return mActive.get(); }
  void OnOpen(UIToggleWindow* toggle);
  void OnClose(UIToggleWindow* toggle);

 private:
  Engine::Ref<UIToggleWindow> mActive;
};
