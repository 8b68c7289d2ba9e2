#pragma once
// A button that closes its own window (ParentWindow: `_window`, else the nearest UI_Window above,
// only while it can close), the windows of `_windowIDs` in order (SpecificWindows), or every
// window of the included layers (AllWindows). The click listener is added when the object starts.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class OVButton;
class UI_Window;

class UI_CloseButton : public SceneBehaviour {
  KVRT_TYPE(UI_CloseButton, SceneBehaviour, "UI_CloseButton")

 public:
  enum class CloseButtonType : int32_t { ParentWindow = 0, SpecificWindows = 1, AllWindows = 2 };
  UI_CloseButton() = default;
  UI_CloseButton(const UI_CloseButton&) = default;

  CloseButtonType _closeButtonType = CloseButtonType::ParentWindow;
  Engine::Ref<OVButton> _button;
  Engine::Ref<UI_Window> _window;
  std::vector<std::string> _windowIDs;
  bool _includeWindowLayer = true;
  bool _includeOverlayLayer = true;
  bool _includePopupLayer = true;

 protected:
  void Start() override;
};
