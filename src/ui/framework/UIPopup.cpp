/*
 * Fills a popup's texts, reports button presses and closes on a press or the Enter key. Open shows
 * the window, writes the texts, then refreshes the title group and the cached slow-internet text
 * that MUpdate compares. Clicks wired in WakeWindow arrive at OnButton, which takes the pressed
 * object from the kit's hover state.
 */
#include "ui/framework/UIPopup.h"

#include <algorithm>

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Input.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UI_Btn_Master.h"
#include "ui/framework/WindowSeams.h"

Engine::MemberTable UIPopup::MakeMemberTable() {
  return Engine::MemberTableBuilder<UIPopup>("QXL.UI.UIPopup")
      .Base<KVRTWindow>()
      .Field("_title", &UIPopup::_title)
      .Field("_message", &UIPopup::_message)
      .Field("_buttons", &UIPopup::_buttons)
      .Field("_groupTitle", &UIPopup::_groupTitle)
      .Field("closeOnEnter", &UIPopup::closeOnEnter)
      .Field("CloseOnAnyButton", &UIPopup::CloseOnAnyButton)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UIPopup);

std::string UIPopup::Title() const { return _title ? _title->text : std::string(); }
void UIPopup::SetTitle(const std::string& text) {
  if (_title) _title->text = text;
}
std::string UIPopup::Message() const { return _message ? _message->text : std::string(); }
void UIPopup::SetMessage(const std::string& text) {
  if (_message) _message->text = text;
}

void UIPopup::WakeWindow() {
  KVRTWindow::WakeWindow();
  // Each click handler holds a Ref and tests it, so a click that arrives after the popup is gone
  // does nothing.
  for (const auto& b : _buttons)
    if (b) b->onClick.Add([self = Engine::Ref<UIPopup>(this)] {
        if (self) self->OnButton();
      });
  // The search starts at the parent because the popup is itself a KVRTWindow and must not count as
  // its own container.
  Engine::GameObject* parent = gameObject()->parentObject();
  if (!parent || !parent->GetComponentInParent<KVRTWindow>()) SetDestroyOnClose(true);
}

void UIPopup::Open(const std::string& title, const std::string& message, const std::vector<std::string>& buttonLabels) {
  KVRTWindow::Open(false);
  if (!title.empty()) SetTitle(title);
  if (!message.empty()) SetMessage(message);
  CheckTitle();
  // Surplus labels are dropped and surplus buttons keep their text: three labels on two buttons
  // set two. An empty button slot still uses up its label.
  const size_t n = std::min(buttonLabels.size(), _buttons.size());
  for (size_t i = 0; i < n; ++i) {
    if (!_buttons[i]) continue;
    if (Engine::UILabel* label = _buttons[i]->GetComponentInChildren<Engine::UILabel>(true)) label->text = buttonLabels[i];
  }
}

void UIPopup::CheckTitle() {
  if (_groupTitle) _groupTitle->SetActive(!Title().empty());
  const auto& localized = WindowSeams::Get().localized;
  _slowInternetTitle = localized ? localized("21161") : std::string();
}

void UIPopup::MUpdate() {
  KVRTWindow::MUpdate();
  // An empty slow-internet text (no localisation) never matches: an untitled popup keeps its look.
  if (!_greenButtonsOnly && !_slowInternetTitle.empty() && Title() == _slowInternetTitle) SetGreenButtonsOnly();
  if (closeOnEnter && KVRTWindowManager::CurrentPopup() == this &&
      (Engine::Input::GetKeyUp("return") || Engine::Input::GetKeyUp("enter")))
    Close();
}

void UIPopup::SetGreenButtonsOnly() {
  for (const auto& b : _buttons) {
    if (!b) continue;
    if (UI_Btn_Master* master = b->GetComponent<UI_Btn_Master>()) {
      master->type = UI_Btn_Master::EType::GREEN;
      master->icon = UI_Btn_Master::EIcon::CHECK;
      master->Setup();
    }
  }
  // Set whether or not a master was found, so MUpdate stops comparing titles after the first
  // match.
  _greenButtonsOnly = true;
}

void UIPopup::OnButton() {
  Engine::GameObject* pressed = Engine::WidgetKit::hoveredObject();
  const std::string name = pressed ? pressed->name() : std::string();
  if (pressed) OnConfirmButton(name);
  // Name and delegate are held in locals because Close may lead to this popup's destruction; no
  // member is read after it.
  const Engine::Delegate<void(const std::string&)> confirm = OnConfirmEvent;
  if (CloseOnAnyButton) Close();
  if (pressed) confirm.Invoke(name);
}
