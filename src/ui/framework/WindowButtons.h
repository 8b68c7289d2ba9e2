#pragma once
// Behaviours for widget-kit buttons of window templates: close the button's window (after an
// optional "not yet" overlay), close named windows, close some windows and then open others, and
// announce a HUD button press. Each listens to the click list of the button on its own object.
#include <limits>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"

namespace Engine {
class UILabel;
}
class KVRTWindow;

// Closes the nearest window among its parents. With an overlay set, the overlay shows for
// `_notAvailableTimerDuration` seconds (counting down in the label) and clicks are ignored meanwhile.
class UICloseButton : public SceneBehaviour {
  KVRT_TYPE(UICloseButton, SceneBehaviour, "QXL.UI.UICloseButton")

 public:
  UICloseButton() = default;
  UICloseButton(const UICloseButton& other) = default;
  Engine::Ref<Engine::GameObject> _groupNotAvailable;
  Engine::Ref<Engine::UILabel> _notAvailableTimer;
  int32_t _notAvailableTimerDuration = 3;
  void OnClick();

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Routine NotAvailableCountdown();
};

class UICloseButton_SpecificWindows : public SceneBehaviour {
  KVRT_TYPE(UICloseButton_SpecificWindows, SceneBehaviour, "QXL.UI.UICloseButton_SpecificWindows")

 public:
  UICloseButton_SpecificWindows() = default;
  UICloseButton_SpecificWindows(const UICloseButton_SpecificWindows& other) = default;
  std::vector<std::string> windowID;
  void OnClick();

 protected:
  void Awake() override;
};

// Closes `ToClose`, then opens `ToOpen`; with WaitForClose, only once the longest-closing window
// has finished closing. Presses within 0.1 s of game time of the last accepted one, and presses
// while one is carried out, are ignored.
class UIOpenOnClick : public ManagedBehaviour {
  KVRT_TYPE(UIOpenOnClick, ManagedBehaviour, "QXL.UI.UIOpenOnClick")

 public:
  UIOpenOnClick() = default;
  UIOpenOnClick(const UIOpenOnClick& other)
      : ManagedBehaviour(other), ToOpen(other.ToOpen), ToClose(other.ToClose), WaitForClose(other.WaitForClose) {}
  std::vector<std::string> ToOpen;
  std::vector<std::string> ToClose;
  bool WaitForClose = true;
  bool mPressed = false;
  Engine::Ref<KVRTWindow> mLongestClosingWindow;
  float _lastPress = std::numeric_limits<float>::lowest();
  void OnClick();
  void Open();
  void OnCloseComplete(KVRTWindow* window);

 protected:
  void Awake() override;
};

// Sends "OnHUDButtonPress" on the bus.
class UIHUDButton : public SceneBehaviour {
  KVRT_TYPE(UIHUDButton, SceneBehaviour, "QXL.UI.UIHUDButton")

 public:
  UIHUDButton() = default;
  UIHUDButton(const UIHUDButton& other) = default;
  void OnClick();

 protected:
  void Awake() override;
};

// Shortcuts of other subsystems: the emotes and actions windows opened as from the HUD (defined
// beside those windows, in the feature layer).
class WindowUtils {
 public:
  static void OpenEmotes();
  static void OpenActions();
};
