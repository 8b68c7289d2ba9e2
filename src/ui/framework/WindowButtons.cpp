/*
 * Turns clicks on widget-kit buttons into window closes, window opens and a bus message. Each
 * behaviour binds its click method in Awake to the button on its own object, so without a button
 * nothing is bound. The open-on-click path can span frames: a press closes windows, may wait on
 * the close-complete event of one of them, and opens the others from that callback, with
 * `mPressed` turning further presses away in between.
 */
#include "ui/framework/WindowButtons.h"

#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/InvariantNumber.h"

namespace {

constexpr float kMinimumPressInterval = 0.1f;

// Adds `fn` of `self` to the click list of the button on the same object.
template <class T>
void ListenToClick(T* self, void (T::*fn)()) {
  // The click list holds a Ref instead of the bare pointer, so a click that comes after the
  // behaviour is destroyed finds null and does nothing.
  if (auto* button = self->template GetComponent<Engine::UIButton>())
    button->onClick.Add([ref = Engine::Ref<T>(self), fn] {
      if (T* t = ref.get()) (t->*fn)();
    });
}

}  // namespace

// --- close button ---

void UICloseButton::Awake() { ListenToClick(this, &UICloseButton::OnClick); }

void UICloseButton::Start() {
  if (_groupNotAvailable) StartCoroutine(NotAvailableCountdown());
}

Engine::Routine UICloseButton::NotAvailableCountdown() {
  if (_groupNotAvailable) _groupNotAvailable->SetActive(true);
  int32_t count = _notAvailableTimerDuration;
  while (true) {
    if (_notAvailableTimer) _notAvailableTimer->text = Invariant::ToString(count);
    // Tested after the label is written, so a duration of 3 shows 3, 2, 1, 0 at one-second steps
    // and the overlay goes together with the 0. A duration of 0 or less hides it on the first
    // pass.
    if (count < 1) {
      if (_groupNotAvailable) _groupNotAvailable->SetActive(false);
      co_return;
    }
    co_yield Engine::WaitForSeconds{1.0f};
    --count;
  }
}

void UICloseButton::OnClick() {
  if (_groupNotAvailable && _groupNotAvailable->activeInHierarchy()) return;
  if (KVRTWindow* window = GetComponentInParent<KVRTWindow>()) window->Close(false, true);
}

void UICloseButton_SpecificWindows::Awake() { ListenToClick(this, &UICloseButton_SpecificWindows::OnClick); }

void UICloseButton_SpecificWindows::OnClick() {
  for (const std::string& id : windowID)
    if (!id.empty()) KVRTWindowManager::CloseWindow(id, false, false);
}

// --- open on click ---

void UIOpenOnClick::Awake() {
  ManagedBehaviour::Awake();
  ListenToClick(this, &UIOpenOnClick::OnClick);
}

void UIOpenOnClick::OnClick() {
  if (mPressed) return;
  const float now = Engine::Time::time();
  // `_lastPress` starts at the lowest float, so the first press passes whatever the clock reads.
  if (now - _lastPress <= kMinimumPressInterval) return;
  _lastPress = now;
  if (!ToClose.empty()) {
    KVRTWindow* longest = nullptr;
    for (const std::string& id : ToClose) {
      KVRTWindow* w = KVRTWindowManager::GetWindow(id);
      if (!w) continue;
      w->Close(false, true);
      // On equal durations the earlier id in `ToClose` stays the one waited for.
      if (!longest || w->CloseAnimDuration > longest->CloseAnimDuration) longest = w;
    }
    mPressed = true;
    // A window whose close already completed (no close tween) raises nothing more: open now.
    if (WaitForClose && longest && longest->IsClosing()) {
      mLongestClosingWindow = longest;
      longest->OnCloseCompleteEvent.Add(this, &UIOpenOnClick::OnCloseComplete);
      return;
    }
  }
  Open();
}

void UIOpenOnClick::Open() {
  for (const std::string& id : ToOpen) KVRTWindowManager::OpenWindow<KVRTWindow>(id, nullptr);
  mPressed = false;
}

void UIOpenOnClick::OnCloseComplete(KVRTWindow* /*window*/) {
  // Unsubscribed before the opens, so a later close of the same window does not run them again.
  if (KVRTWindow* w = mLongestClosingWindow.get()) w->OnCloseCompleteEvent.Remove(this, &UIOpenOnClick::OnCloseComplete);
  mLongestClosingWindow = nullptr;
  if (mPressed) Open();
}

// --- HUD button ---

void UIHUDButton::Awake() { ListenToClick(this, &UIHUDButton::OnClick); }

void UIHUDButton::OnClick() { CoreMessageManager::SendMessageOld("OnHUDButtonPress", {}); }

// WindowUtils' shortcuts are defined beside the windows they open (ui/hud/UI_Window_Emotes.cpp and
// ui/hud/UI_Window_Actions.cpp).
