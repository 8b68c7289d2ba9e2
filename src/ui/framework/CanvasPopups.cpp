/*
 * Fills the two popups with their texts and callback, and builds templates for them in code. The
 * static open and queue calls pack the arguments into a function and hand it to the window
 * manager, which runs it with the window once that is registered or loaded. That function calls
 * Setup, which stores the caller's callback until a button handler runs it and closes the popup. A
 * popup that is still registered is filled again instead of loaded, so Setup has to cope with what
 * an earlier call left behind.
 */
#include "ui/framework/CanvasPopups.h"

#include <utility>

#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/CanvasLayout.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/framework/CoreWindowManager.h"
#include "ui/framework/OVControls.h"

using OV::Waiters::WaitController;

namespace {

// Level 0: a popup queued by the static QueueWindow methods here waits while a queued window of
// any level is shown or loading.
constexpr int32_t kLowest = static_cast<int32_t>(CoreWindowManager::QueuePriority::Lowest);

// For optional texts: an empty string means "leave the label as it is", so it cannot be used to
// clear one.
void SetIfGiven(OVRichTextLabel* label, const std::string& text) {
  if (label && !text.empty()) label->SetText(text);
}

Engine::GameObject* Part(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  Engine::EnsureRectTransform(go);
  return go;
}

OVRichTextLabel* Label(const std::string& name, Engine::GameObject* parent, const char* text) {
  auto* label = Part(name, parent)->AddComponent<OVRichTextLabel>();
  label->SetText(text);
  return label;
}

}  // namespace

// ---- member tables (what a template sets; the buttons' handlers by name)

Engine::MemberTable SizeBucket::MakeMemberTable() {
  return Engine::MemberTableBuilder<SizeBucket>("SizeBucket")
      .Field("heightThreshold", &SizeBucket::heightThreshold)
      .Field("width", &SizeBucket::width)
      .Build();
}

// The strings are the names by which templates reach the members, so a renamed string no longer
// matches templates that use the old one. The callback is not listed: it comes only from Setup.
Engine::MemberTable UI_Window_OkPopup::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_OkPopup>("UI_Window_OkPopup")
      .Base<UI_Window>()
      .Field("_rootLayout", &UI_Window_OkPopup::_rootLayout)
      .Field("_body", &UI_Window_OkPopup::_body)
      .Field("_titleText", &UI_Window_OkPopup::_titleText)
      .Field("_messageText", &UI_Window_OkPopup::_messageText)
      .Field("_okBtnText", &UI_Window_OkPopup::_okBtnText)
      .Field("_sizeBuckets", &UI_Window_OkPopup::_sizeBuckets)
      .Method("BtnClicked_Ok", &UI_Window_OkPopup::BtnClicked_Ok)
      .Build();
}

Engine::MemberTable UI_Window_YesNoPopup::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window_YesNoPopup>("UI_Window_YesNoPopup")
      .Base<UI_Window>()
      .Field("_headerGroup", &UI_Window_YesNoPopup::_headerGroup)
      .Field("_titleText", &UI_Window_YesNoPopup::_titleText)
      .Field("_messageText", &UI_Window_YesNoPopup::_messageText)
      .Field("_yesBtnText", &UI_Window_YesNoPopup::_yesBtnText)
      .Field("_noBtnText", &UI_Window_YesNoPopup::_noBtnText)
      .Method("BtnClicked_Response", &UI_Window_YesNoPopup::BtnClicked_Response)
      .Build();
}

KVRT_BUNDLE_COMPONENT(UI_Window_OkPopup);
KVRT_BUNDLE_COMPONENT(UI_Window_YesNoPopup);

// ---- OK popup

void UI_Window_OkPopup::Setup(const std::string& title, const std::string& message, const std::string& okText,
                              std::function<void()> onOk) {
  SetIfGiven(_titleText.get(), title);
  // Written even when empty, unlike the title and the button text, so that a reused popup does not
  // keep its previous message.
  if (_messageText) _messageText->SetText(message);
  SetIfGiven(_okBtnText.get(), okText);
  _okCallback = std::move(onOk);
  // The wait below can last longer than the popup, so it holds a handle instead of a bare this.
  Engine::Ref<UI_Window_OkPopup> self(this);
  // The queue runs Setup before it opens the window, so the popup may still be inactive here and
  // its body is sized only once it is active. A popup that is gone also ends the wait, and the
  // action then does nothing.
  WaitController::DoAfter([self] { return !self || self->gameObject()->activeInHierarchy(); }, [self] {
    if (self) self->RefreshBodySize();
  });
  if (_rootLayout) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_rootLayout.get());
}

// Picks the body's width from its height. With buckets {100, 300} and {200, 450} and a preferred
// height of 150, the first is skipped as 100 < 150 and the second sets the width to 450. The first
// match wins, so thresholds must be listed in ascending order. When the height exceeds every
// threshold, the width stays as it was.
void UI_Window_OkPopup::RefreshBodySize() {
  if (_sizeBuckets.empty() || !_body) return;
  // The height is read from the layout, so the layout must first take in the new message. It is
  // measured at the body's present width, which may come from an earlier bucket.
  Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_body.get());
  const float height = Engine::LayoutUtility::GetPreferredSize(*_body, 1);
  for (const SizeBucket& bucket : _sizeBuckets) {
    if (bucket.heightThreshold < height) continue;
    _body->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, bucket.width);
    // The new width changes how the message wraps, so the body is laid out once more.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_body.get());
    return;
  }
}

// The callback runs before the close starts, and it stays stored until the next Setup replaces it.
void UI_Window_OkPopup::BtnClicked_Ok() {
  if (_okCallback) _okCallback();
  OnClose(true);
}

void UI_Window_OkPopup::OpenWindow(const std::string& title, const std::string& message, const std::string& okText,
                                   std::function<void()> onOk) {
  // Everything is captured by value, because a load can finish long after the caller's strings are
  // gone. The pointer is null when the window registered under this id is of another type.
  CoreWindowManager::OpenWindow<UI_Window_OkPopup>([=](UI_Window_OkPopup* w) {
    if (w) w->Setup(title, message, okText, onOk);
  });
}

void UI_Window_OkPopup::QueueWindow(const std::string& title, const std::string& message, const std::string& okText,
                                    std::function<void()> onOk) {
  CoreWindowManager::QueueWindow<UI_Window_OkPopup>(kLowest, [=](UI_Window_OkPopup* w) {
    if (w) w->Setup(title, message, okText, onOk);
  });
}

void UI_Window_OkPopup::CloseWindow() { CoreWindowManager::CloseWindow<UI_Window_OkPopup>(true); }

UI_Window_OkPopup* UI_Window_OkPopup::BuildTemplate(std::vector<SizeBucket> buckets) {
  Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Window_OkPopup");
  Engine::EnsureRectTransform(go);
  auto* popup = go->AddComponent<UI_Window_OkPopup>();
  // Puts the popup in the layer that CloseAllWindows spares when asked to ignore popups.
  popup->_uiLayer = UILayer::Popup;
  Engine::GameObject* layout = Part("Layout", go);
  popup->_rootLayout = layout->GetComponent<Engine::RectTransform>();
  popup->_titleText = Label("Title", layout, "Notice");
  Engine::GameObject* body = Part("Body", layout);
  // The size RefreshBodySize first measures at, and the one that remains when no bucket fits.
  body->GetComponent<Engine::RectTransform>()->SetSizeDelta({300, 0});
  auto* group = body->AddComponent<Engine::VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  popup->_body = body->GetComponent<Engine::RectTransform>();
  popup->_messageText = Label("Message", body, "");
  // Wrapping makes a long message grow in height instead of width, and that height is what the
  // buckets are chosen by.
  popup->_messageText->wrap = true;
  popup->_okBtnText = Label("Label", Part("btn_ok", layout), "OK");
  popup->_sizeBuckets = std::move(buckets);
  return popup;
}

// ---- yes/no popup

void UI_Window_YesNoPopup::Setup(const std::string& title, const std::string& message, const std::string& yesText,
                                 const std::string& noText, std::function<void(bool)> onResponse) {
  if (title.empty() && _headerGroup) _headerGroup->SetActive(false);
  // Set even when empty: in the built template the title sits inside the header that was just
  // hidden.
  if (_titleText) _titleText->SetText(title);
  if (_messageText) _messageText->SetText(message);
  SetIfGiven(_yesBtnText.get(), yesText);
  SetIfGiven(_noBtnText.get(), noText);
  _responseCallback = std::move(onResponse);
}

// The argument carries the answer, so one handler can serve both buttons. As in the OK popup, the
// callback gets it before the close starts.
void UI_Window_YesNoPopup::BtnClicked_Response(bool answer) {
  if (_responseCallback) _responseCallback(answer);
  OnClose(true);
}

void UI_Window_YesNoPopup::OpenWindow(const std::string& title, const std::string& message, const std::string& yesText,
                                      const std::string& noText, std::function<void(bool)> onResponse) {
  CoreWindowManager::OpenWindow<UI_Window_YesNoPopup>([=](UI_Window_YesNoPopup* w) {
    if (w) w->Setup(title, message, yesText, noText, onResponse);
  });
}

void UI_Window_YesNoPopup::QueueWindow(const std::string& title, const std::string& message, const std::string& yesText,
                                       const std::string& noText, std::function<void(bool)> onResponse) {
  CoreWindowManager::QueueWindow<UI_Window_YesNoPopup>(kLowest, [=](UI_Window_YesNoPopup* w) {
    if (w) w->Setup(title, message, yesText, noText, onResponse);
  });
}

void UI_Window_YesNoPopup::CloseWindow() { CoreWindowManager::CloseWindow<UI_Window_YesNoPopup>(true); }

UI_Window_YesNoPopup* UI_Window_YesNoPopup::BuildTemplate() {
  Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Window_YesNoPopup");
  Engine::EnsureRectTransform(go);
  auto* popup = go->AddComponent<UI_Window_YesNoPopup>();
  popup->_uiLayer = UILayer::Popup;
  // The header holds nothing but the title, so hiding it leaves the message and the buttons in
  // place.
  Engine::GameObject* header = Part("Header", go);
  popup->_headerGroup = header;
  popup->_titleText = Label("Title", header, "Question");
  popup->_messageText = Label("Message", go, "");
  popup->_yesBtnText = Label("Label", Part("btn_yes", go), "Yes");
  popup->_noBtnText = Label("Label", Part("btn_no", go), "No");
  return popup;
}

// ---- manager shortcuts

void CoreWindowManager::QueueOkWindow(const std::string& title, const std::string& message, const std::string& okText,
                                      QueuePriority priority, std::function<void()> onOk, bool animate) {
  // Same filling as the popup's own QueueWindow, but at the caller's level: at Medium (10) it
  // waits for queued windows of levels 10 and up, and not for one at Low (5).
  QueueWindow<UI_Window_OkPopup>(static_cast<int32_t>(priority), [=](UI_Window_OkPopup* w) {
    if (w) w->Setup(title, message, okText, onOk);
  }, animate);
}

void CoreWindowManager::QueueYesNoWindow(const std::string& title, const std::string& message, const std::string& yesText,
                                         const std::string& noText, QueuePriority priority,
                                         std::function<void(bool)> onResponse, bool animate) {
  QueueWindow<UI_Window_YesNoPopup>(static_cast<int32_t>(priority), [=](UI_Window_YesNoPopup* w) {
    if (w) w->Setup(title, message, yesText, noText, onResponse);
  }, animate);
}
