#pragma once
// The canvas window manager: the registry of canvas windows by id (the object's name), opening by
// id (a registered window, else its template "UI/Windows/<id>" from the bundles), the priority
// queue of windows (one shown per level; a level waits while a queued window at it or above is
// shown or loading), closing all windows of chosen layers, and the focus stack of panels.
//
// No core lists it: the first scene places it, and it registers itself when it wakes (and
// de-registers when it goes). Having no core to mark it loaded, it counts as loaded from then
// on, so its windows get their managed calls while "Main"'s core is loaded. Every static operation does nothing (or returns
// none) without the manager; `QueueWindow` and `OpenBundledWindow` then log an error.
// Typed operations use the type's full name as the window id.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreManagerBase.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/UI_Window.h"

class UI_Panel;

class CoreWindowManager : public CoreManagerBase<CoreWindowManager> {
  KVRT_TYPE(CoreWindowManager, CoreManagerBase<CoreWindowManager>, "CoreWindowManager")

 public:
  using UILayer = UI_Window::UILayer;
  enum class QueuePriority : int32_t { Lowest = 0, Low = 5, Medium = 10, High = 15, Highest = 20 };
  using WindowCallback = std::function<void(UI_Window*)>;

  struct QueuedWindow {
    std::string windowID;
    WindowCallback OnWindowOpenedCallback;
    int32_t priority = 0;
    bool animate = true;
  };

  CoreWindowManager() = default;
  CoreWindowManager(const CoreWindowManager&) : CoreWindowManager() {}

  template <class T>
  static std::string GetTypeName() {
    return std::string(T::StaticType().fullName);
  }

  static std::vector<UI_Window*> Windows();
  static UI_Window* GetWindow(const std::string& id);
  template <class T>
  static T* GetWindow(const std::string& id) {
    UI_Window* w = GetWindow(id);
    return w && w->GetType().Is(T::StaticType()) ? static_cast<T*>(w) : nullptr;
  }
  template <class T>
  static T* GetWindow() {
    return GetWindow<T>(GetTypeName<T>());
  }
  static UI_Panel* GetFocusedWindow();
  static bool ExistsOrIsLoading(const std::string& id);

  static void OpenWindow(const std::string& id, WindowCallback callback, bool animate = true);
  template <class T>
  static void OpenWindow(std::function<void(T*)> callback, bool animate = true) {
    OpenWindow(GetTypeName<T>(), Typed<T>(std::move(callback)), animate);
  }
  static UI_Window* ToggleWindow(const std::string& id, bool animate = true);
  static void ShowWindow(const std::string& id);
  static void HideWindow(const std::string& id);
  static void CloseWindow(const std::string& id, bool animate = true);
  template <class T>
  static void CloseWindow(bool animate = true) {
    CloseWindow(GetTypeName<T>(), animate);
  }
  static void CloseAllWindows(UI_Window* exception, bool ignoreWindowLayer, bool ignoreOverlayLayer, bool ignorePopupLayer);
  static void AddWindow(UI_Window* window);
  static void RemoveWindow(UI_Window* window);
  static void RemoveWindow(const std::string& id);

  static void QueueWindow(const std::string& id, int32_t priority, WindowCallback callback, bool animate = true);
  template <class T>
  static void QueueWindow(int32_t priority, std::function<void(T*)> callback, bool animate = true) {
    QueueWindow(GetTypeName<T>(), priority, Typed<T>(std::move(callback)), animate);
  }
  static void QueueOkWindow(const std::string& title, const std::string& message, const std::string& okText,
                            QueuePriority priority, std::function<void()> onOk, bool animate = true);
  static void QueueOkWindow(const std::string& title, const std::string& message, QueuePriority priority,
                            std::function<void()> onOk, bool animate = true) {
    QueueOkWindow(title, message, "", priority, std::move(onOk), animate);
  }
  static void QueueOkWindow(const std::string& message, QueuePriority priority, std::function<void()> onOk, bool animate = true) {
    QueueOkWindow("", message, "", priority, std::move(onOk), animate);
  }
  static void QueueYesNoWindow(const std::string& title, const std::string& message, const std::string& yesText,
                               const std::string& noText, QueuePriority priority, std::function<void(bool)> onResponse,
                               bool animate = true);

  static void FocusPanel(UI_Panel* panel, bool replaceCurrent);
  static void DefocusPanel(UI_Panel* panel);

  // Routines on the global runner.
  static Engine::Routine OpenBundledWindow(std::string id, WindowCallback callback, bool animate);
  static Engine::Routine LoadBundledWindow(std::string id, WindowCallback callback);

  // Queue state (read by tests and the dump).
  const std::vector<Engine::Ref<UI_Window>>& openQueuedWindows() const { return _openQueuedWindows; }
  size_t queuedCount(int32_t priority) const {
    return priority >= 0 && static_cast<size_t>(priority) < _queuedWindows.size() ? _queuedWindows[static_cast<size_t>(priority)].size() : 0;
  }

 protected:
  void Init() override {}
  void Deinit() override {}
  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T>
  static WindowCallback Typed(std::function<void(T*)> callback) {
    if (!callback) return nullptr;
    return [cb = std::move(callback)](UI_Window* w) { cb(w && w->GetType().Is(T::StaticType()) ? static_cast<T*>(w) : nullptr); };
  }
  void Grow(size_t levels);
  bool QueuedWindowIsOpen(int32_t priority) const;
  bool QueuedWindowIsLoading(int32_t priority) const;
  void OpenQueuedWindow(const QueuedWindow& entry);
  void OnQueuedWindowClosed(UI_Window* window);
  void RefreshFocus();

  std::map<std::string, Engine::Ref<UI_Window>> _windows;
  std::vector<std::deque<QueuedWindow>> _queuedWindows;
  std::vector<Engine::Ref<UI_Window>> _openQueuedWindows;
  std::vector<std::pair<int32_t, std::string>> _loadingQueuedWindowIDs;
  std::vector<std::string> _loadingWindows;
  // The close listeners added to shown queued windows, by window.
  std::map<const UI_Window*, uint64_t> queuedCloseTokens_;
  Engine::Ref<UI_Panel> _focusedPanel;
  std::vector<Engine::Ref<UI_Panel>> _focusStack;
};

// The game's canvas window manager.
class WindowManager final : public CoreWindowManager {
  KVRT_TYPE(WindowManager, CoreWindowManager, "WindowManager")

 public:
  WindowManager() = default;
  WindowManager(const WindowManager& other) : CoreWindowManager(other) {}
  static WindowManager* instance() { return instance_.get(); }

 protected:
  void AssignInstanceSlots(ManagerBase* value) override {
    CoreWindowManager::AssignInstanceSlots(value);
    instance_ = static_cast<WindowManager*>(value);
  }

 private:
  inline static Engine::Ref<WindowManager> instance_;
};
