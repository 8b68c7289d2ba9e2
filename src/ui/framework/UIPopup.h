#pragma once
// A popup window: title, message and buttons. Every button reports its object's name: first to
// OnConfirmButton, then (after closing when CloseOnAnyButton) to OnConfirmEvent. A top-level popup
// is destroyed on close; one nested in another window is only hidden. A popup titled with the
// slow-internet text ("21161") turns its master buttons GREEN with CHECK. With closeOnEnter, the
// Return or keypad Enter key closes the manager's current popup.
#include <functional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

class UIPopup : public KVRTWindow {
  KVRT_TYPE(UIPopup, KVRTWindow, "QXL.UI.UIPopup")
  KVRT_MEMBERS(UIPopup)

 public:
  UIPopup() = default;
  UIPopup(const UIPopup& other) = default;

  Engine::Ref<Engine::UILabel> _title;
  Engine::Ref<Engine::UILabel> _message;
  std::vector<Engine::Ref<Engine::UIButton>> _buttons;
  Engine::Ref<Engine::GameObject> _groupTitle;
  bool closeOnEnter = false;
  bool CloseOnAnyButton = true;
  bool _greenButtonsOnly = false;
  std::string _slowInternetTitle;
  Engine::Delegate<void(const std::string&)> OnConfirmEvent;

  std::string Title() const;
  void SetTitle(const std::string& text);
  std::string Message() const;
  void SetMessage(const std::string& text);

  // Opens; an empty title or message leaves the template's; labels go to the first label under
  // each of the first buttons.
  void Open(const std::string& title, const std::string& message, const std::vector<std::string>& buttonLabels);
  using KVRTWindow::Open;
  void CheckTitle();
  void SetGreenButtonsOnly();
  void OnButton();
  virtual void OnConfirmButton(const std::string& /*button*/) {}
  bool IsPopup() const override { return true; }

 protected:
  void WakeWindow() override;
  void MUpdate() override;
};
