#pragma once
// Base of every widget-kit window and popup: the open and close life cycle (activation, open and
// close tweens found by tween id, the window's stack and depth, its back-button entry, analytics,
// the emote shown while open, skins, asset release).
//
// Open pushes the window on its stack and the back-button stack, logs "window_opened" (not for
// popups), closes the on-screen keyboard, raises OnOpenEvent and plays the open tween; without
// one (empty or "0" id, zero length) OnOpenComplete runs before Open returns. A close with the
// open tween's id plays it backwards from where it is; OnCloseComplete follows one tween duration
// later (real time). A new open cancels a pending close completion and the reverse. Close(true,
// false) on a closed window still raises both close events. The animation-complete calls bind
// through a weak handle: one that finds its window gone logs "OnCloseComplete called on null
// object" and still runs the count and re-check steps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/DataAsset.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "engine/Delegate.h"
#include "engine/Tween.h"

namespace Engine {
class GameObject;
class Texture;
class UIGrid;
class UIPanel;
}  // namespace Engine
namespace OV::Waiters {
class TimeWaiter;
}
class CoreAudioSource;
class KVRTWindow;
class UIWindowStack;

enum class BackButtonBehavior : int32_t { None = 0, Close = 1, Custom = 2 };
enum class StackType : int32_t { Window = 0, HUD = 10, Popup = 20, Keyboard = 30 };

using UIWindowEvent = Engine::Delegate<void(KVRTWindow*)>;

struct WindowABTestParams {
  std::string testName;
  std::vector<Engine::Ref<Engine::GameObject>> onObjects;
  std::vector<Engine::Ref<Engine::GameObject>> offObjects;
  Engine::Ref<Engine::UIGrid> testGrid;
};

// A skin (a data asset of a level's skin bundle): textures that replace the window textures of the
// same name.
class WindowSkin final : public Engine::DataAsset {
  KVRT_TYPE(WindowSkin, DataAsset, "WindowSkin")
  KVRT_MEMBERS(WindowSkin)

 public:
  WindowSkin() = default;
  WindowSkin(const WindowSkin&) = default;
  std::vector<Engine::Ref<Engine::Texture>> skinTextures;
};

class KVRTWindow : public ManagedBehaviour {
  KVRT_TYPE(KVRTWindow, ManagedBehaviour, "QXL.UI.KVRTWindow")
  KVRT_MEMBERS(KVRTWindow)

 public:
  KVRTWindow() = default;
  KVRTWindow(const KVRTWindow& other) = default;
  ~KVRTWindow() override;

  Engine::Ref<Engine::UIPanel> _panel;
  bool OpenOnStart = false;
  int32_t OpenTweenGroup = 1;
  int32_t CloseTweenGroup = 2;
  bool dontCountTowardsGlobalOpenWindowCount = false;
  std::string OpenTweenID;
  std::string CloseTweenID;
  bool doNotCloseKeyboardOnOpen = false;
  bool doNotCloseOnCloseAll = false;
  // UI sounds played on open and close.
  Engine::Ref<CoreAudioSource> openSoundSource, closeSoundSource;
  std::string activeEmoteDefID;
  UIWindowEvent OnOpenEvent, OnOpenCompleteEvent, OnCloseEvent, OnCloseCompleteEvent;
  BackButtonBehavior backButtonBehavior = BackButtonBehavior::Close;
  UIWindowEvent OnBackButtonEvent;
  bool _assetsCleared = false;
  bool ClearAssetsOnClose = true;
  Engine::Ref<Engine::Transform> _depthTransform;
  std::vector<WindowABTestParams> abTestParamsList;
  float OpenAnimDuration = 0;
  float CloseAnimDuration = 0;
  StackType stackType = StackType::Window;

  // --- life cycle ---
  virtual void Open(bool force);
  virtual void OnOpen();
  virtual void OnOpenAnimComplete();
  virtual void OnOpenComplete();
  virtual void Close(bool inForceClose, bool inAnimate);
  virtual void OnClose();
  virtual void OnCloseAnimComplete();
  virtual void OnCloseComplete();
  virtual void OnBackButton() {}
  // Popups are not logged and always load afresh.
  virtual bool IsPopup() const { return false; }
  void Close() { Close(false, true); }
  void CloseUI() { Close(false, true); }
  void Toggle();

  // --- state ---
  bool IsOpen() const { return isOpen_; }
  void SetIsOpen(bool open) { isOpen_ = open; }
  bool IsOpening() const;
  bool IsClosing() const;
  bool IsAnimating() const { return IsOpening() || IsClosing(); }
  bool IsOpenOrOpening() const;
  bool CanOpen() const { return !isOpen_ && !IsOpening(); }
  bool CanClose() const { return (isOpen_ || IsOpening()) && !IsClosing(); }
  bool IsManaged() const;
  bool DestroyOnClose() const { return destroyOnClose_; }
  void SetDestroyOnClose(bool destroy) { destroyOnClose_ = destroy; }
  int32_t Depth() const;
  void SetDepth(int32_t depth);
  Engine::UIPanel* panel() const;
  UIWindowStack* WindowStack() const;
  void SetWindowStack(UIWindowStack* stack);
  const Engine::TweenPtr& LongestOpenTween() const { return live_.longestOpen; }
  const Engine::TweenPtr& LongestCloseTween() const { return live_.longestClose; }

  virtual void OnPop() {}
  void BackButtonPressed();
  // Applies the current level's skin (`LevelBase::windowSkinBundleID`) to the object: the skin is
  // loaded through the object cache on the global runner and applied a frame later, unless the
  // level changed meanwhile.
  void SetSkin();
  static void SetSkin(Engine::GameObject* sceneObject);
  static Engine::Routine DownloadAndSetSkin(std::string bundleIdDefine, Engine::Ref<Engine::GameObject> sceneObject);
  static Engine::Routine DownloadAndSetSkin(Engine::Ref<WindowSkin> skin, Engine::Ref<Engine::GameObject> sceneObject);
  static void SetUITextures(const WindowSkin* skin, Engine::GameObject* sceneObject, const std::string& currentLevelId);
  void ClearAssets();
  // Re-reads the window's open and close tweens (after its contents were rebuilt).
  void InitTweens();
  // Shows, on every texture widget of `root` (inactive ones too), the skin texture named like the
  // texture it shows, when that is another texture.
  static void SetUITextures(const WindowSkin& skin, Engine::GameObject* root);

 protected:
  void MAwake() override;
  void MStart() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  // The wake steps (panel, tweens, sub-panels, A/B tests), run once: at wake, or at the first
  // open when a freshly loaded window opens before its managed wake.
  virtual void WakeWindow();

 private:
  // Run-time state: a copied window starts without it.
  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    Engine::TweenPtr longestOpen, longestClose;
    std::shared_ptr<OV::Waiters::TimeWaiter> openWaiter, closeWaiter;
    std::vector<Engine::Ref<Engine::UIPanel>> subPanels;
    std::vector<int32_t> subPanelDepthOffsets;
    bool woken = false;
  };
  void EnsureWoken();
  void CollectSubPanels();
  void ApplyABTests();
  void CancelWaiters();
  static Engine::TweenPtr LongestTweenOf(const std::string& id);
  static void AfterCloseComplete();

  bool isOpen_ = false;
  bool destroyOnClose_ = false;
  Engine::Ref<UIWindowStack> windowStack_;
  Live live_;
};
