/*
 * Moves a canvas window through opening and closing, with a tween group as the animation and a
 * waiter to tell when it has run. Open leads through OnOpen and PlayOpenAnimation to
 * OnOpenComplete, and OnClose through PlayCloseAnimation to OnCloseComplete; without a usable
 * tween the completion runs inside the same call. Each step sets _currentState before its events
 * and messages go out, so listeners see the new state, and the waiter callbacks that complete a
 * step check that state first. ListOpen keeps the shared list of windows in line with these steps.
 */
#include "ui/framework/UI_Window.h"

#include <algorithm>
#include <exception>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "core/routines/WaitController.h"
#include "core/routines/Waiter.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/CoreWindowManager.h"
#include "ui/framework/WindowMessages.h"
#include "util/core/CoreSharedUtils.h"

using OV::Waiters::UpdateType;
using OV::Waiters::WaitController;

namespace {

// Both the empty string and the default "0" mean that no tween group is assigned.
bool HasTweenId(const std::string& id) { return !id.empty() && id != "0"; }

// The tween of group `id` with the greatest duration (loops excluded) plus or minus its delay.
std::shared_ptr<Engine::Tween> LongestOf(const std::string& id, float delaySign) {
  std::shared_ptr<Engine::Tween> best;
  float bestLength = 0;
  for (const Engine::TweenPtr& t : Engine::TweenLibrary::TweensById(Engine::TweenId(id))) {
    // With a 0.5 s tween delayed by 0.2 s and a 0.6 s tween without delay, sign 1 picks the first
    // (0.7 against 0.6) and sign -1 the second (0.3 against 0.6).
    const float length = t->Duration(false) + delaySign * t->Delay();
    // The test for no best yet accepts the first tween even if its length is zero or negative; on
    // a tie the earlier one stays.
    if (!best || length > bestLength) {
      best = t;
      bestLength = length;
    }
  }
  return best;
}

template <class M>
void SendWindowMessage(UI_Window* window) {
  if (!MessageManager::instance()) return;
  CoreMessageManager::SendTaggedMessage(M::Create(window->GetType().name, window));
}

}  // namespace

// Copies the scene data only. Event listeners, state, chosen tweens and waiters start fresh, so a
// copy of an open window is Closed, is not in the open list and looks up its own tweens.
UI_Window::UI_Window(const UI_Window& other)
    : UI_Panel(other),
      _canvas(other._canvas),
      _raycaster(other._raycaster),
      _focusOnOpen(other._focusOnOpen),
      _openTweenID(other._openTweenID),
      _closeTweenID(other._closeTweenID),
      _delayOpenAnimation(other._delayOpenAnimation),
      _openSoundSource(other._openSoundSource),
      _closeSoundSource(other._closeSoundSource),
      _backButtonBehavior(other._backButtonBehavior),
      _clearAssetsOnClose(other._clearAssetsOnClose),
      _destroyOnClose(other._destroyOnClose),
      _uiLayer(other._uiLayer) {}

UI_Window::~UI_Window() { CancelWaiters(); }

Engine::Canvas* UI_Window::canvas() const { return _canvas.get(); }
Engine::GraphicRaycaster* UI_Window::Raycaster() const { return _raycaster.get(); }

// Only weak references to the tweens are held, so callers must expect null once a tween is gone.
std::shared_ptr<Engine::Tween> UI_Window::longestOpen() const { return _longestOpenTween.lock(); }
std::shared_ptr<Engine::Tween> UI_Window::longestClose() const { return _longestCloseTween.lock(); }

void UI_Window::ListOpen(bool open) {
  // Removing the window before adding it prevents duplicates and moves a reopened one to the end,
  // which keeps the opening order. Dead references are swept out on the way.
  std::erase_if(openWindows_, [this](const Engine::Ref<UI_Window>& w) { return !w || w.get() == this; });
  if (open) openWindows_.emplace_back(this);
}

void UI_Window::CancelWaiters() {
  for (std::shared_ptr<OV::Waiters::Waiter>* w : {&_openWaiter, &_closeWaiter, &delayWaiter_})
    if (*w) {
      (*w)->Cancel();
      w->reset();
    }
}

// ---- wake and tweens

void UI_Window::MAwake() {
  UI_Panel::MAwake();
  SetInstanceInternal();
  ChooseLongestTweens();
}

void UI_Window::ChooseLongestTweens() {
  tweensChosen_ = true;
  // An empty close ID means closing by the open group, which PlayCloseAnimation then runs
  // backwards.
  if (_closeTweenID.empty()) _closeTweenID = _openTweenID;
  _longestOpenTween.reset();
  _longestCloseTween.reset();
  if (HasTweenId(_openTweenID)) _longestOpenTween = LongestOf(_openTweenID, 1);
  if (_closeTweenID == _openTweenID && longestOpen()) {
    std::shared_ptr<Engine::Tween> open = longestOpen();
    // In a shared group played backwards a delay counts against a tween, hence the choice by
    // duration minus delay; if the longest open tween has no delay it serves for closing too.
    _longestCloseTween = open->Delay() == 0 ? open : LongestOf(_openTweenID, -1);
    return;
  }
  if (HasTweenId(_closeTweenID)) _longestCloseTween = LongestOf(_closeTweenID, 1);
}

// ---- open

void UI_Window::Open(bool force, bool animate) {
  if (!force && !CanOpen()) return;
  // An exception from a subclass step or a listener ends the opening at that point and is logged
  // instead of reaching the caller.
  try {
    OnOpen(animate);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Error during window OnOpen: ") + e.what());
  }
}

void UI_Window::OnOpen(bool inAnimate) {
  // Kept in a field because PlayOpenAnimation may read it frames later, after a delayed start.
  _useOpenAnimation = inAnimate;
  OnOpen();
}

void UI_Window::OnOpen() {
  // A new opening makes the asset release due again for the next time the window goes.
  _assetsCleared = false;
  gameObject()->SetActive(true);
  if (_openSoundSource) CoreAudioManager::PlayUISound(_openSoundSource.get());
  // Tween animators below the window make their tweens when enabled: look again if none were found.
  if (!tweensChosen_ || (HasTweenId(_openTweenID) && !longestOpen())) ChooseLongestTweens();
  // A window reopened while Closing still has its close tween running.
  if (std::shared_ptr<Engine::Tween> close = longestClose()) close->Pause();
  // OnCloseComplete pops this entry by binding the same method to the same window, so the two
  // bindings must stay alike.
  if (_backButtonBehavior != BackButtonBehavior::None) BackButtonHandler::Push(BackAction::Bind(this, &UI_Window::BackButtonPressed));
  _currentState = WindowState::Opening;
  ListOpen(true);
  if (_delayOpenAnimation) _openAnimationIsDelaying = true;
  OnOpenEvent.Invoke(this);
  SendWindowMessage<WindowOpenedMessage>(this);
  if (_openAnimationIsDelaying)
    DoDelayedOpenAnimation();
  else
    PlayOpenAnimation();
}

void UI_Window::DoDelayedOpenAnimation() {
  if (delayWaiter_) delayWaiter_->Cancel();
  Engine::Ref<UI_Window> self(this);
  // The window may be destroyed during the two frames, so the callback tests its reference first.
  delayWaiter_ = WaitController::DoAfterFrames(2, [self] {
    if (self) self->PlayOpenAnimation();
  }, this);
}

void UI_Window::PlayOpenAnimation() {
  if (_openAnimationIsDelaying) {
    _openAnimationIsDelaying = false;
    OnOpenAnimationDelayCompleteEvent.Invoke(this);
  }
  // Drops a close waiter left from an interrupted closing, and the delay waiter that may have led
  // here.
  CancelWaiters();
  std::shared_ptr<Engine::Tween> open = longestOpen();
  if (!open || open->Duration(false) <= 0) {
    OnOpenComplete();
    return;
  }
  for (const Engine::TweenPtr& t : Engine::TweenLibrary::TweensById(Engine::TweenId(_openTweenID))) {
    t->Restart();
    t->PlayForward();
    // Without animation the tweens still run through their group but jump straight to their end
    // values.
    if (!_useOpenAnimation) t->Complete();
  }
  Engine::Ref<UI_Window> self(this);
  // OnClose(false) completes without cancelling this waiter, so the state test is what keeps a
  // window closed in the meantime from being marked Open.
  _openWaiter = WaitController::DoAfterWait(open->Duration(false), [self] {
    if (self && self->IsOpening()) self->OnOpenComplete();
  }, this);
  // Real time lets the opening complete even while the game's time scale is zero.
  _openWaiter->SetUpdateType(UpdateType::TimescaleIndependent);
}

void UI_Window::OnOpenComplete() {
  _currentState = WindowState::Open;
  if (_focusOnOpen) CoreWindowManager::FocusPanel(this, false);
  OnOpenCompleteEvent.Invoke(this);
  SendWindowMessage<WindowOpenCompleteMessage>(this);
}

// ---- close

void UI_Window::Close(bool force, bool animate) {
  if (force || CanClose()) OnClose(animate);
}

void UI_Window::Toggle(bool animate) {
  // CanOpen holds for Closed and Closing, so toggling during the close animation opens the window
  // again; toggling during the opening closes it.
  if (CanOpen())
    Open(false, animate);
  else
    OnClose(animate);
}

void UI_Window::OnClose(bool inAnimate) {
  if (_closeSoundSource) CoreAudioManager::PlayUISound(_closeSoundSource.get());
  _currentState = WindowState::Closing;
  // The window leaves the list when closing starts, not when the animation ends.
  ListOpen(false);
  OnCloseEvent.Invoke(this);
  SendWindowMessage<WindowClosedMessage>(this);
  if (inAnimate)
    PlayCloseAnimation();
  else
    OnCloseComplete();
}

void UI_Window::PlayCloseAnimation() {
  CancelWaiters();
  std::shared_ptr<Engine::Tween> close = longestClose();
  std::shared_ptr<Engine::Tween> open = longestOpen();
  // Closing is immediate when there is nothing to animate, and also when the open tween is absent
  // or has not advanced, since the window never left its starting pose.
  if (!close || close->Duration(false) <= 0 || !open || open->Elapsed() <= 0) {
    OnCloseComplete();
    return;
  }
  const bool sameGroup = _closeTweenID == _openTweenID;
  for (const Engine::TweenPtr& t : Engine::TweenLibrary::TweensById(Engine::TweenId(_closeTweenID))) {
    if (sameGroup) {
      // A shared group turns round from where it stands, while a separate close group is rewound
      // so that it plays from its beginning.
      t->PlayBackwards();
    } else {
      t->Rewind();
      t->PlayForward();
    }
  }
  Engine::Ref<UI_Window> self(this);
  _closeWaiter = WaitController::DoAfterWait(close->Duration(false), [self] {
    if (self && self->IsClosing()) self->OnCloseComplete();
  }, this);
  _closeWaiter->SetUpdateType(UpdateType::TimescaleIndependent);
}

void UI_Window::OnCloseComplete() {
  if (!gameObject()) {
    if (CoreWindowManager* m = CoreWindowManager::coreInstance()) m->LogError("OnCloseComplete called on null object");
    return;
  }
  if (_backButtonBehavior != BackButtonBehavior::None) BackButtonHandler::Pop(BackAction::Bind(this, &UI_Window::BackButtonPressed));
  _currentState = WindowState::Closed;
  // Repeats the removal made in OnClose; ListOpen does nothing harmful for a window no longer
  // listed.
  ListOpen(false);
  OnCloseCompleteEvent.Invoke(this);
  CoreWindowManager::DefocusPanel(this);
  SendWindowMessage<WindowCloseCompleteMessage>(this);
  // OnDestroy reaches this point through OnClose(false), and an object already going away must be
  // neither destroyed again nor deactivated.
  if (destroying_) return;
  if (_destroyOnClose)
    Engine::Object::Destroy(gameObject());
  else
    gameObject()->SetActive(false);
}

void UI_Window::MUpdate() {
  UI_Panel::MUpdate();
  if (_currentState != WindowState::Closing) return;
  std::shared_ptr<Engine::Tween> close = longestClose();
  // While Closing, the longest close tween should be playing. If something stopped it, the closing
  // is completed here so the window does not hang; without a close tween there is nothing to
  // watch.
  if (!close || close->IsPlaying()) return;
  if (CoreWindowManager* m = CoreWindowManager::coreInstance())
    m->LogError("Window has not closed properly. State is set to Closing but the longest close tween is not playing! " + name());
  OnCloseComplete();
}

// ---- back, show, hide

void UI_Window::BackButtonPressed() {
  // Back presses are ignored during both transitions.
  if (IsOpening() || IsClosing()) return;
  OnBackButton();
  _onBackButtonEvent.Invoke(this);
  // The state is tested again because OnBackButton or a listener may already have closed the
  // window.
  if (_backButtonBehavior == BackButtonBehavior::Close && IsOpen()) OnClose(true);
}

void UI_Window::Show() {
  if (!_canvas) Dbg::LogError("No Canvas assigned to " + name() + "! Cannot show properly");
  if (!_raycaster) Dbg::LogError("No Graphic Raycaster assigned to " + name() + "! Cannot show properly");
  // A missing canvas or raycaster is logged, but the rest of the showing goes on.
  if (_canvas) _canvas->SetEnabled(true);
  if (_raycaster) _raycaster->SetEnabled(true);
  if (Engine::RectTransform* r = GetComponent<Engine::RectTransform>()) r->FillParent();
  transform()->SetLocalPosition({0, 0, 0});
  transform()->SetLocalScale({1, 1, 1});
  OnShow();
}

void UI_Window::Hide() {
  if (!_canvas) Dbg::LogError("No Canvas assigned to " + name() + "! Cannot hide properly");
  if (!_raycaster) Dbg::LogError("No Graphic Raycaster assigned to " + name() + "! Cannot hide properly");
  // Hiding only switches off drawing and input; _currentState is untouched, so a hidden window
  // still counts as open.
  if (_canvas) _canvas->SetEnabled(false);
  if (_raycaster) _raycaster->SetEnabled(false);
  OnHide();
}

void UI_Window::OnShow() { SendWindowMessage<WindowShownMessage>(this); }
void UI_Window::OnHide() { SendWindowMessage<WindowHiddenMessage>(this); }

// ---- going away

void UI_Window::ClearAssetsIfDue() {
  // Both disable paths and OnDestroy call this, and the flag limits them to one release per
  // opening.
  if (!_clearAssetsOnClose || _assetsCleared) return;
  CoreSharedUtils::ClearAssets(false, true);
  _assetsCleared = true;
}

void UI_Window::MOnDisable() {
  UI_Panel::MOnDisable();
  ClearAssetsIfDue();
}

void UI_Window::OnDisable() {
  UI_Panel::OnDisable();
  ClearAssetsIfDue();
}

void UI_Window::MOnDestroy() { UI_Panel::MOnDestroy(); }

void UI_Window::OnDestroy() {
  // Must come first: it stops OnCloseComplete, run by the close below, from touching the object's
  // life.
  destroying_ = true;
  // Listeners still get the close events and messages when an open window is destroyed without
  // being closed.
  if (IsOpenOrOpening()) OnClose(false);
  // Needed as well for windows that skipped the close above; it also clears dead entries.
  ListOpen(false);
  CancelWaiters();
  UnsetInstanceInternal();
  if (IsFocused()) CoreWindowManager::DefocusPanel(this);
  CoreWindowManager::RemoveWindow(this);
  ClearAssetsIfDue();
  UI_Panel::OnDestroy();
}

Engine::MemberTable UI_Window::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Window>("UI_Window")
      .Field("_canvas", &UI_Window::_canvas)
      .Field("_raycaster", &UI_Window::_raycaster)
      .Field("_focusOnOpen", &UI_Window::_focusOnOpen)
      .Field("_openTweenID", &UI_Window::_openTweenID)
      .Field("_closeTweenID", &UI_Window::_closeTweenID)
      .Field("_delayOpenAnimation", &UI_Window::_delayOpenAnimation)
      .Field("_backButtonBehavior", &UI_Window::_backButtonBehavior)
      .Field("_clearAssetsOnClose", &UI_Window::_clearAssetsOnClose)
      .Field("_destroyOnClose", &UI_Window::_destroyOnClose)
      .Field("_uiLayer", &UI_Window::_uiLayer)
      .Build();
}
