#pragma once
// Base of the canvas windows: the open and close life cycle with open and close tween groups,
// the back-button entry, the window messages, showing and hiding the window's canvas, and the
// release of assets when the window goes.
//
// States: Closed → Opening (OnOpen) → Open (OnOpenComplete) → Closing (OnClose) → Closed
// (OnCloseComplete). `Open` starts only from Closed or Closing unless forced; `Close` only from
// Open or Opening unless forced. A window without tweens opens and closes inside the call. The
// tween completions run after the longest tween's duration in real time and only if the state
// is still the one they complete. On close completion the window is destroyed (`_destroyOnClose`,
// the default) or deactivated.
//
// `Windows()` lists the windows that are Open or Opening, in opening order (the loading manager
// closes them on a level change).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/framework/UI_Panel.h"

namespace Engine {
class Canvas;
class GraphicRaycaster;
class Tween;
}  // namespace Engine
class CoreAudioSource;
namespace OV::Waiters {
class Waiter;
}

class UI_Window : public UI_Panel {
  KVRT_TYPE(UI_Window, UI_Panel, "UI_Window")
  KVRT_MEMBERS(UI_Window)

 public:
  enum class WindowState : int32_t { Open = 0, Opening = 1, Closed = 2, Closing = 3 };
  enum class BackButtonBehavior : int32_t { None = 0, Close = 1, Custom = 2 };
  enum class UILayer : int32_t { Window = 0, Overlay = 10, Popup = 20, Recording = 30 };
  using WindowEvent = Engine::Delegate<void(UI_Window*)>;

  UI_Window() = default;
  UI_Window(const UI_Window& other);
  ~UI_Window() override;

  // --- scene data ---
  Engine::Ref<Engine::Canvas> _canvas;
  Engine::Ref<Engine::GraphicRaycaster> _raycaster;
  bool _focusOnOpen = true;
  std::string _openTweenID = "0";
  std::string _closeTweenID = "0";
  bool _delayOpenAnimation = false;
  // Played as interface sounds when the window starts opening and closing (none: silent).
  Engine::Ref<CoreAudioSource> _openSoundSource, _closeSoundSource;
  WindowEvent OnOpenEvent, OnOpenAnimationDelayCompleteEvent, OnOpenCompleteEvent, OnCloseEvent, OnCloseCompleteEvent;
  BackButtonBehavior _backButtonBehavior = BackButtonBehavior::Close;
  WindowEvent _onBackButtonEvent;
  bool _clearAssetsOnClose = true;
  bool _destroyOnClose = true;
  UILayer _uiLayer = UILayer::Window;

  // --- state ---
  bool IsOpen() const { return _currentState == WindowState::Open; }
  bool IsOpening() const { return _currentState == WindowState::Opening; }
  bool IsClosing() const { return _currentState == WindowState::Closing; }
  bool IsOpenOrOpening() const { return IsOpen() || IsOpening(); }
  bool CanOpen() const { return _currentState == WindowState::Closed || _currentState == WindowState::Closing; }
  bool CanClose() const { return IsOpenOrOpening(); }
  WindowState CurrentState() const { return _currentState; }
  UILayer uiLayer() const { return _uiLayer; }
  Engine::Canvas* canvas() const;
  Engine::GraphicRaycaster* Raycaster() const;
  const std::string& OpenTweenID() const { return _openTweenID; }
  const std::string& CloseTweenID() const { return _closeTweenID; }
  bool DelayOpenAnimation() const { return _delayOpenAnimation; }
  bool OpenAnimationIsDelaying() const { return _openAnimationIsDelaying; }

  // --- operations ---
  void Open(bool force, bool animate);
  void Close(bool force, bool animate);
  void Close(bool force) { Close(force, true); }
  void CloseInstant(bool force) { Close(force, false); }
  void Toggle(bool animate);
  void Show();
  void Hide();
  void BackButtonPressed();

  // --- steps subclasses extend (call the base) ---
  virtual void OnOpen();
  virtual void OnOpen(bool inAnimate);
  virtual void DoDelayedOpenAnimation();
  virtual void PlayOpenAnimation();
  virtual void OnOpenComplete();
  virtual void OnClose(bool inAnimate);
  virtual void PlayCloseAnimation();
  virtual void OnCloseComplete();
  virtual void OnShow();
  virtual void OnHide();
  virtual void OnBackButton() {}

  void MAwake() override;
  void MUpdate() override;
  void MOnDisable() override;
  void MOnDestroy() override;

  static const std::vector<Engine::Ref<UI_Window>>& Windows() { return openWindows_; }
  static void ResetWindows() { openWindows_.clear(); }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ChooseLongestTweens();
  void CancelWaiters();
  void ClearAssetsIfDue();
  void ListOpen(bool open);
  std::shared_ptr<Engine::Tween> longestOpen() const;
  std::shared_ptr<Engine::Tween> longestClose() const;

  bool _openAnimationIsDelaying = false;
  bool _assetsCleared = false;
  WindowState _currentState = WindowState::Closed;
  std::weak_ptr<Engine::Tween> _longestOpenTween, _longestCloseTween;
  bool tweensChosen_ = false;
  std::shared_ptr<OV::Waiters::Waiter> _openWaiter, _closeWaiter, delayWaiter_;
  bool _useOpenAnimation = true;
  bool destroying_ = false;
  inline static std::vector<Engine::Ref<UI_Window>> openWindows_;
};
