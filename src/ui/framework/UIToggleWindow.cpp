/*
 * Ties a toggle's on and off state to opening and closing a window, directly or through a group.
 * MStart has to resolve the window and the toggle before clicks can act through OnClick. In a
 * group, mActive names the current tab and decides whether a delayed open still counts.
 */
#include "ui/framework/UIToggleWindow.h"

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"

void UIToggleWindow::MStart() {
  ManagedBehaviour::MStart();
  Window = KVRTWindowManager::GetWindow(WindowId);
  if (!Window) {
    Dbg::LogError("Couldn't find window[" + WindowId + "]", this);
    SetEnabled(false);
    return;
  }
  Button = GetComponent<Engine::UIToggle>();
  if (Button && Group && Group->IsRadioGroup) Button->group = Group->GetInstanceID();
  if (Button && Button->value()) Open();
}

void UIToggleWindow::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (Window && Button && Button->value() && !Window->IsOpen()) Open();
}

void UIToggleWindow::OnClick() {
  if (!Button) return;
  if (Button->value())
    Open();
  else
    Close();
}

void UIToggleWindow::Open() {
  if (UIToggleWindowGroup* g = Group.get())
    g->OnOpen(this);
  else if (Window)
    Window->Open(false);
  OnOpen.Invoke();
}

void UIToggleWindow::Close() {
  if (Button) Button->Set(false);
  if (UIToggleWindowGroup* g = Group.get())
    g->OnClose(this);
  else if (Window)
    Window->Close();
  OnClose.Invoke();
}

void UIToggleWindow::OpenAfterClose(KVRTWindow* window) {
  // Unsubscribes on its first call; otherwise each later close of that window could open this one
  // again.
  if (window) window->OnCloseCompleteEvent.Remove(this, &UIToggleWindow::OpenAfterClose);
  if ((!Group || Group->ActiveToggle() == this) && Window) Window->Open(false);
}

void UIToggleWindowGroup::OnOpen(UIToggleWindow* toggle) {
  if (UIToggleWindow* active = mActive.get(); active && active != toggle) {
    bool waiting = false;
    KVRTWindow* old = active->Window.get();
    if (WaitForAnimations && old && (old->IsOpen() || old->IsOpening())) {
      old->OnCloseCompleteEvent.Add(toggle, &UIToggleWindow::OpenAfterClose);
      waiting = true;
    }
    // Comes back into OnClose, which clears mActive and closes the old window. The new toggle is
    // then recorded even when its window has to wait, since OpenAfterClose checks for it.
    active->Close();
    mActive = toggle;
    if (waiting) return;
  }
  mActive = toggle;
  if (toggle->Window) toggle->Window->Open(false);
}

void UIToggleWindowGroup::OnClose(UIToggleWindow* toggle) {
  if (mActive.get() == toggle) mActive = nullptr;
  if (toggle->Window) toggle->Window->Close();
}
