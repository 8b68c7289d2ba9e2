#pragma once
// The widget-kit window manager: the registry of windows by object name, opening by name
// (re-opening a registered window, else loading "UI/Windows/<name>" into its layer of the UI root),
// closing by name and all at once, the open-window count, the global atlases, fonts and shared
// templates, and the popup queue that shows one popup at a time.
//
// Kept as callers know them: a second open of a name whose load is under way is dropped (logged,
// its callback never called); a registered popup name always loads a new instance. A window
// loaded from the bundles gets its set-up callback before its OnOpen, a registered one after.
// `_currentOpenWindowCount` is the count as last recomputed (end of a bundle open, removals,
// popup closes). Registry calls do nothing, and look-ups give none, without a manager.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/QueuedPopup.h"

class PopupAndCallbackMessage;
class UIWindowStack;

class KVRTWindowManager : public SingletonManagerBase<KVRTWindowManager> {
  KVRT_TYPE(KVRTWindowManager, SingletonManagerBase<KVRTWindowManager>, "KVRTWindowManager")

 public:
  using WindowResult = std::function<void(KVRTWindow*)>;
  using ButtonResult = std::function<void(const std::string&)>;
  // Takes the window component of the wanted type from a loaded object (nullptr when none).
  using WindowFinder = KVRTWindow* (*)(Engine::GameObject*);
  template <class T>
  static KVRTWindow* FindWindowOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
  }

  KVRTWindowManager() = default;
  KVRTWindowManager(const KVRTWindowManager& other) = default;

  // --- registry ---
  static KVRTWindow* GetWindow(std::string_view id);
  template <class T>
  static T* GetWindow(std::string_view id) {
    return dynamic_cast<T*>(GetWindow(id));
  }
  static void AddWindow(KVRTWindow* window);
  static void RemoveWindow(KVRTWindow* window);
  static void RemoveWindow(std::string_view id);
  std::vector<KVRTWindow*> Windows() const;

  // --- opening and closing ---
  static KVRTWindow* OpenWindow(std::string_view id, WindowResult onResult, WindowFinder finder = &FindWindowOf<KVRTWindow>);
  template <class T>
  static T* OpenWindow(std::string_view id, std::function<void(T*)> onResult = nullptr) {
    return dynamic_cast<T*>(OpenWindow(id, Typed<T>(std::move(onResult)), &FindWindowOf<T>));
  }
  // Routines for the global routine runner.
  static Engine::Routine OpenBundledWindow(std::string name, WindowResult onResult,
                                           WindowFinder finder = &FindWindowOf<KVRTWindow>);
  // Starts `OpenBundledWindow` on the global routine runner (nothing without one); the typed form
  // passes the loaded window as T (none when the object has no such window).
  static void StartBundledWindow(std::string name, WindowResult onResult,
                                 WindowFinder finder = &FindWindowOf<KVRTWindow>);
  template <class T>
  static void StartBundledWindow(std::string name, std::function<void(T*)> onResult) {
    StartBundledWindow(std::move(name), Typed<T>(std::move(onResult)), &FindWindowOf<T>);
  }
  static Engine::Routine LoadBundledWindow(std::string name, WindowResult onResult,
                                           WindowFinder finder = &FindWindowOf<KVRTWindow>);
  static void CloseWindow(std::string_view id, bool inAnimate, bool inForce);
  static void CloseAll(bool windowsOnly, KVRTWindow* inExceptionWindow);
  static KVRTWindow* ToggleWindow(std::string_view id);

  // --- counting ---
  int32_t OpenWindowCount() const { return _currentOpenWindowCount; }
  void UpdateOpenWindowCount();
  // The instance's count, 0 without a manager.
  static int32_t currentOpenWindowCount();
  int32_t CurrentOpenPopupCount() const;

  // --- globals ---
  Engine::Routine DownloadGlobal(std::string path, std::function<void(Engine::Object*)> onResult);
  Engine::GameObject* inventoryItemTemplate() const { return templates_[0].get(); }
  Engine::GameObject* uiActorLoadingTemplate() const { return templates_[1].get(); }
  Engine::GameObject* uiActorTemplate() const { return templates_[2].get(); }
  Engine::GameObject* uiActorSpinArrowTemplate() const { return templates_[3].get(); }
  Engine::GameObject* uiBtnEnterStoreTemplate() const { return templates_[4].get(); }
  const std::vector<std::string>& DownloadingGlobalPathList() const { return _downloadingGlobalPathList; }

  // --- popup queue ---
  static QueuedPopupPtr QueuePopup(std::string id, std::string title, std::string message, ButtonResult callback,
                                   std::vector<std::string> buttons);
  static QueuedPopupPtr QueuePopupOK(std::string message, std::string title = "", ButtonResult callback = nullptr,
                                     std::string okButtonText = "");
  static QueuedPopupPtr QueuePopupYesNo(std::string message, std::string title = "", ButtonResult callback = nullptr,
                                        std::string yesButtonText = "", std::string noButtonText = "");
  static QueuedPopupPtr QueuePopupSendAnim(std::string message, std::string title, ButtonResult callback,
                                           std::string yesButtonText = "", std::string noButtonText = "");
  static QueuedPopupPtr QueuePopupAcceptedBuddyRequest(std::string message, std::string title, ButtonResult callback,
                                                       std::string yesButtonText = "", std::string noButtonText = "");
  static QueuedPopupPtr QueuePopupNeedSapphires(std::string message, std::string title);
  static QueuedPopupPtr QueuePopupNeedTickets(std::string message, std::string title);
  static QueuedPopupPtr QueuePopupNeedGems(std::string message, std::string title);
  static QueuedPopupPtr QueuePopupCodeRedemptionMoreGifts(std::string title, std::string message, ButtonResult callback);
  static QueuedPopupPtr QueuePopupMessage(std::string text);
  static QueuedPopupPtr QueueWindow(std::string inWindowId, WindowResult inResultCallback);
  static KVRTWindow* ShowPopup(std::string id, std::string title, std::string message, ButtonResult callback,
                               std::vector<std::string> buttons);
  static KVRTWindow* ShowPopupNowOK(std::string message, std::string title = "", ButtonResult callback = nullptr,
                                    std::string okButtonText = "");
  static KVRTWindow* ShowPopupNowYesNo(std::string message, std::string title = "", ButtonResult callback = nullptr,
                                       std::string yesButtonText = "", std::string noButtonText = "");
  static void ClearPopupQueue();
  static bool IsInPopupQueue(std::string_view inWindowId);
  static Engine::Routine KillAllGameInvites();
  // The shown popup while it exists, else none.
  static KVRTWindow* CurrentPopup();
  const std::string& DownloadingPopupId() const { return downloadingPopupId_; }
  const std::vector<QueuedPopupPtr>& QueuedPopups() const { return mQueuedPopups; }
  void OnPopupAndCallback(PopupAndCallbackMessage& message);
  void OnPopupClosed(KVRTWindow* window);

  // --- manager hooks ---
  void Init() override;
  bool HasFinishRoutine() override { return true; }
  Engine::Routine FinishRoutine() override;
  void MOnDestroy() override;
  void Deinit() override;

 private:
  template <class T>
  static WindowResult Typed(std::function<void(T*)> onResult) {
    if (!onResult) return nullptr;
    return [cb = std::move(onResult)](KVRTWindow* w) { cb(dynamic_cast<T*>(w)); };
  }
  static KVRTWindow* ShowEntry(const QueuedPopupPtr& entry);
  static QueuedPopupPtr Enqueue(QueuedPopupPtr entry);
  static std::vector<std::string> YesNoLabels(const std::string& yes, const std::string& no);
  Engine::Routine DownloadGlobals();
  Engine::Routine LoadTemplates();
  static Engine::Routine WaitThenPopup(QueuedPopupPtr entry);
  void InstallHooks();

  std::vector<std::string> _openingWindows;
  int32_t _currentOpenWindowCount = 0;
  Engine::Ref<Engine::GameObject> _globalAtlasRef, _globalAtlasHQ, _sharedAtlasRef, _sharedAtlasHQ;
  std::vector<std::string> _downloadingGlobalPathList;
  std::map<std::string, Engine::Ref<KVRTWindow>, std::less<>> mWindows;
  std::vector<Engine::Ref<UIWindowStack>> windowStacks;
  bool windowStacksSet_ = false;
  Engine::Ref<Engine::GameObject> templates_[5];
  Engine::Ref<KVRTWindow> currentPopup_;
  std::string downloadingPopupId_;
  std::vector<QueuedPopupPtr> mQueuedPopups;
};
