/*
 * Start picks one close action from `_closeButtonType` and adds it to the button's click. A later
 * change of the type has no effect, while the id list and layer switches are read at each click.
 */
#include "ui/framework/UI_CloseButton.h"

#include "engine/GameObject.h"
#include "ui/framework/CoreWindowManager.h"
#include "ui/framework/OVControls.h"
#include "ui/framework/UI_Window.h"

void UI_CloseButton::Start() {
  switch (_closeButtonType) {
    case CloseButtonType::ParentWindow: {
      if (!_window) _window = GetComponentInParent<UI_Window>();
      if (!_button || !_window) return;
      Engine::Ref<UI_Window> window = _window;
      _button->onClick.Add([window] {
        if (UI_Window* w = window.get(); w && w->CanClose()) w->OnClose(true);
      });
      break;
    }
    case CloseButtonType::SpecificWindows:
      if (!_button) return;
      _button->onClick.Add([this] {
        // Closing a window may destroy this button along with its list, so the loop runs over a
        // copy.
        const std::vector<std::string> ids = _windowIDs;
        for (const std::string& id : ids) CoreWindowManager::CloseWindow(id, true);
      });
      break;
    case CloseButtonType::AllWindows:
      if (!_button) return;
      _button->onClick.Add([this] {
        // The fields say which layers to include, the call which to leave out, hence the
        // negations.
        CoreWindowManager::CloseAllWindows(nullptr, !_includeWindowLayer, !_includeOverlayLayer, !_includePopupLayer);
      });
      break;
  }
}
