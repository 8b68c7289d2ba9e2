/*
 * Keeps canvas windows by name and brings them up along two roads. The open road shows a
 * registered window at once, or starts a routine that blocks input, loads the window and opens it.
 * The queue road admits a window only when its level and those above are free, and otherwise
 * stores the request until a close frees the level. Both roads share LoadBundledWindow, which
 * registers what it loads before reporting it. Apart from this, a stack of panels decides who has
 * focus. Handles are used throughout because windows, panels and the manager itself can go away
 * between frames.
 */
#include "ui/framework/CoreWindowManager.h"

#include <algorithm>
#include <memory>

#include "core/Core.h"
#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/framework/UI_CanvasRoot.h"
#include "ui/framework/UI_LoadingBlocker.h"
#include "ui/framework/WindowSeams.h"
#include "util/InvariantNumber.h"

using OV::Waiters::WaitController;

namespace {

CoreWindowManager* Manager() { return CoreWindowManager::coreInstance(); }

bool LevelIsLoading() {
  // A function set in the seams takes the place of the loading manager's answer.
  const auto& f = WindowSeams::Get().isLoading;
  return f ? f() : CoreLoadingManager::IsLoading();
}

void Attach(UI_Window* window) {
  if (UI_CanvasRoot* root = UI_CanvasRoot::instance()) root->AttachWindow(window, window->GetType());
}

void StartOnRunner(Engine::Routine routine) {
  // Without a runner the routine is dropped unstarted, and the callback inside it never runs.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(std::move(routine));
}

}  // namespace

void CoreWindowManager::Awake() {
  CoreManagerBase::Awake();
  if (!inited) InitInternal();
  loaded = true;
}

void CoreWindowManager::OnDestroy() {
  if (inited) DeinitInternal();
  CoreManagerBase::OnDestroy();
}

std::vector<UI_Window*> CoreWindowManager::Windows() {
  std::vector<UI_Window*> out;
  if (CoreWindowManager* m = Manager())
    for (const auto& [id, w] : m->_windows)
      if (w) out.push_back(w.get());
  return out;
}

UI_Window* CoreWindowManager::GetWindow(const std::string& id) {
  CoreWindowManager* m = Manager();
  if (!m) return nullptr;
  auto it = m->_windows.find(id);
  // An entry whose handle is empty gives null just like an unknown id, so such a window is loaded
  // anew on the next open.
  return it == m->_windows.end() ? nullptr : it->second.get();
}

UI_Panel* CoreWindowManager::GetFocusedWindow() {
  CoreWindowManager* m = Manager();
  return m ? m->_focusedPanel.get() : nullptr;
}

bool CoreWindowManager::ExistsOrIsLoading(const std::string& id) {
  CoreWindowManager* m = Manager();
  if (!m) return false;
  // Only the open road's loads count here; ids being loaded for the queue are kept in a separate
  // list.
  return GetWindow(id) || std::find(m->_loadingWindows.begin(), m->_loadingWindows.end(), id) != m->_loadingWindows.end();
}

// ---- open, toggle, show, close

void CoreWindowManager::OpenWindow(const std::string& id, WindowCallback callback, bool animate) {
  if (Core::IsResetting()) return;
  if (!Manager()) {
    Dbg::LogError("No canvas window manager: cannot open " + id);
    return;
  }
  // A registered window needs no load: it is opened within this call, and the callback runs after
  // Open.
  if (UI_Window* w = GetWindow(id)) {
    Attach(w);
    w->Open(false, animate);
    if (callback) callback(w);
    return;
  }
  StartOnRunner(OpenBundledWindow(id, std::move(callback), animate));
}

UI_Window* CoreWindowManager::ToggleWindow(const std::string& id, bool animate) {
  if (!Manager()) return nullptr;
  if (UI_Window* w = GetWindow(id)) {
    w->Toggle(animate);
    return w;
  }
  // The window is only being requested here, so the caller gets null even if the load later
  // succeeds.
  OpenWindow(id, nullptr, animate);
  return nullptr;
}

void CoreWindowManager::ShowWindow(const std::string& id) {
  if (!Manager()) return;
  if (UI_Window* w = GetWindow(id))
    w->Show();
  else
    Dbg::LogError("Cannot show " + id + ". It probably has not been opened");
}

void CoreWindowManager::HideWindow(const std::string& id) {
  if (!Manager()) return;
  if (UI_Window* w = GetWindow(id))
    w->Hide();
  else
    Dbg::LogError("Cannot hide " + id + ". It probably has not been opened");
}

void CoreWindowManager::CloseWindow(const std::string& id, bool animate) {
  if (UI_Window* w = GetWindow(id)) w->Close(!animate, animate);
}

void CoreWindowManager::CloseAllWindows(UI_Window* exception, bool ignoreWindowLayer, bool ignoreOverlayLayer,
                                        bool ignorePopupLayer) {
  CoreWindowManager* m = Manager();
  if (!m) return;
  // Closing can remove windows from the registry, which would break a loop over the map itself.
  // The ids are copied first and each is looked up again, so a window that went away with an
  // earlier one is skipped.
  std::vector<std::string> ids;
  for (const auto& [id, w] : m->_windows) ids.push_back(id);
  for (const std::string& id : ids) {
    UI_Window* w = GetWindow(id);
    if (!w || !w->CanClose() || w == exception) continue;
    const UILayer layer = w->uiLayer();
    // Each flag spares one layer: with only ignorePopupLayer set, popups stay while closable
    // windows and overlays are closed without animation.
    if ((layer == UILayer::Window && ignoreWindowLayer) || (layer == UILayer::Overlay && ignoreOverlayLayer) ||
        (layer == UILayer::Popup && ignorePopupLayer))
      continue;
    w->Close(true, false);
  }
}

void CoreWindowManager::AddWindow(UI_Window* window) {
  // The object's name is the key, so it must be final before this call; a second window of the
  // same name replaces the first entry.
  if (CoreWindowManager* m = Manager(); m && window) m->_windows[window->name()] = window;
}

void CoreWindowManager::RemoveWindow(UI_Window* window) {
  if (window) RemoveWindow(window->name());
}

void CoreWindowManager::RemoveWindow(const std::string& id) {
  // Only forgets the entry; the window is neither closed nor destroyed here.
  if (CoreWindowManager* m = Manager()) m->_windows.erase(id);
}

// ---- bundle road

Engine::Routine CoreWindowManager::OpenBundledWindow(std::string id, WindowCallback callback, bool animate) {
  while (LevelIsLoading()) co_yield nullptr;
  // Looked up only after the wait, as the manager may have gone while the level was loading.
  CoreWindowManager* m = Manager();
  if (!m) {
    Dbg::LogError("No canvas window manager: cannot load bundled window " + id);
    co_return;
  }
  // A second request for an id still being loaded is refused, and its callback is not run.
  if (std::find(m->_loadingWindows.begin(), m->_loadingWindows.end(), id) != m->_loadingWindows.end()) {
    Dbg::LogError("Window already loading: " + id);
    co_return;
  }
  m->_loadingWindows.push_back(id);
  // Both early exits above come before block(true), so from here on the routine must reach
  // block(false) at its end, also when the load fails, or input would stay blocked.
  auto block = [](bool on) {
    if (UI_CanvasRoot* root = UI_CanvasRoot::instance()) root->BlockInput(on);
    if (UI_LoadingBlocker* blocker = UI_LoadingBlocker::instance()) {
      if (on)
        blocker->Show(0, 0);
      else
        blocker->Hide();
    }
  };
  block(true);
  // Shared between this routine and the callback; the handle also turns empty if the window is
  // destroyed before it is read.
  auto slot = std::make_shared<std::pair<bool, Engine::Ref<UI_Window>>>(false, nullptr);
  // Named, not a temporary of the yield expression (the compiler mishandles those in coroutines).
  WindowCallback delivered = [slot](UI_Window* w) {
    slot->first = true;
    slot->second = w;
  };
  co_yield LoadBundledWindow(id, delivered);
  Engine::Ref<UI_Window> window = slot->second;
  if (!window) {
    Dbg::LogError("Window is NULL: " + id);
  } else {
    window->Open(false, animate);
    if (callback) callback(window.get());
  }
  // The manager is fetched again because it may have been replaced or destroyed during the load.
  if (CoreWindowManager* now = Manager()) std::erase(now->_loadingWindows, id);
  // Input stays blocked while the open animation is still delayed. The handle is tested every
  // frame since the window can vanish during the wait.
  if (window) {
    while (window && window->OpenAnimationIsDelaying()) co_yield nullptr;
  } else {
    Dbg::LogError("loadedWindow is null " + id);
  }
  block(false);
}

Engine::Routine CoreWindowManager::LoadBundledWindow(std::string id, WindowCallback callback) {
  if (!Core::instance()) {
    Dbg::LogError("Core is NULL! Can't Load Bundled Window!");
    co_return;
  }
  // The loader may answer at once or frames later, so the result lies in shared memory. The flag,
  // not the pointer, ends the wait, because a failed load delivers null.
  auto slot = std::make_shared<std::pair<bool, Engine::Ref<Engine::GameObject>>>(false, nullptr);
  auto done = [slot](Engine::Object* o) {
    slot->first = true;
    slot->second = dynamic_cast<Engine::GameObject*>(o);
  };
  if (const auto& loader = WindowSeams::Get().loadAsset)
    loader("UI/Windows/" + id, WindowAssetLoad::Instantiate, done);
  else
    WindowSeams::LoadFromBundles("UI/Windows/" + id, WindowAssetLoad::Instantiate, done);
  while (!slot->first) co_yield nullptr;
  Engine::GameObject* go = slot->second.get();
  UI_Window* window = go ? go->GetComponent<UI_Window>() : nullptr;
  if (!window) {
    Dbg::LogError("Unable to load bundled window: " + id);
  } else {
    // The loaded object is renamed to the id first: AddWindow files it by name, and later lookups
    // use the id.
    go->SetName(id);
    Attach(window);
    AddWindow(window);
    // Windows inside the loaded one, inactive ones included, get entries of their own, but never
    // push out a window already registered under that name.
    for (UI_Window* nested : go->GetComponentsInChildren<UI_Window>(true))
      if (nested != window && !GetWindow(nested->name())) AddWindow(nested);
  }
  // Also runs with null after a failed load, which lets the queue take the id off its loading
  // list.
  if (callback) callback(window);
}

// ---- queue

void CoreWindowManager::Grow(size_t levels) {
  // The level is the index, so priority 10 needs 11 slots. Both lists grow together because a
  // position found in one is used in the other.
  if (_queuedWindows.size() < levels) _queuedWindows.resize(levels);
  if (_openQueuedWindows.size() < levels) _openQueuedWindows.resize(levels);
}

bool CoreWindowManager::QueuedWindowIsOpen(int32_t priority) const {
  // A window shown at level 10 blocks levels 0 to 10 and leaves 11 and up free.
  for (size_t i = static_cast<size_t>(priority); i < _openQueuedWindows.size(); ++i)
    if (_openQueuedWindows[i]) return true;
  return false;
}

bool CoreWindowManager::QueuedWindowIsLoading(int32_t priority) const {
  return std::any_of(_loadingQueuedWindowIDs.begin(), _loadingQueuedWindowIDs.end(),
                     [priority](const auto& p) { return p.first >= priority; });
}

void CoreWindowManager::QueueWindow(const std::string& id, int32_t priority, WindowCallback callback, bool animate) {
  CoreWindowManager* m = Manager();
  if (!m) {
    Dbg::LogError("No canvas window manager: cannot queue " + id);
    return;
  }
  // A negative level would become a huge index once converted to size_t.
  if (priority < 0) {
    Dbg::LogError("Negative queue priority " + Invariant::ToString(priority) + " for " + id + ", taken as 0");
    priority = 0;
  }
  m->Grow(static_cast<size_t>(priority) + 1);
  QueuedWindow entry{id, std::move(callback), priority, animate};
  // With a window shown at level 5, a request at 10 opens at once beside it, while one at 0 or 5
  // is stored.
  if (m->QueuedWindowIsOpen(priority) || m->QueuedWindowIsLoading(priority))
    m->_queuedWindows[static_cast<size_t>(priority)].push_back(std::move(entry));
  else
    m->OpenQueuedWindow(entry);
}

// Runs twice for a window that is not registered: the first pass starts the load, and the load's
// callback calls it again, now finding the window.
void CoreWindowManager::OpenQueuedWindow(const QueuedWindow& entry) {
  const size_t level = static_cast<size_t>(entry.priority);
  if (UI_Window* w = GetWindow(entry.windowID)) {
    auto it = std::find_if(_loadingQueuedWindowIDs.begin(), _loadingQueuedWindowIDs.end(),
                           [&](const auto& p) { return p.second == entry.windowID; });
    if (it != _loadingQueuedWindowIDs.end()) _loadingQueuedWindowIDs.erase(it);
    Grow(level + 1);
    _openQueuedWindows[level] = w;
    w->transform()->SetAsLastSibling();
    // Held by handle: the window may outlive the manager.
    Engine::Ref<CoreWindowManager> self(this);
    // The listener tells the queue when the level is free; its token is kept so that it can be
    // taken off after that close.
    queuedCloseTokens_[w] = w->OnCloseCompleteEvent.Add([self](UI_Window* closed) {
      if (self) self->OnQueuedWindowClosed(closed);
    });
    // Runs before Open, the reverse of the open road, so that the window is filled before it
    // shows.
    if (entry.OnWindowOpenedCallback) entry.OnWindowOpenedCallback(w);
    w->Open(false, entry.animate);
    return;
  }
  // Noted before the load starts, so that requests arriving meanwhile see the level as taken.
  _loadingQueuedWindowIDs.emplace_back(entry.priority, entry.windowID);
  Engine::Ref<CoreWindowManager> self(this);
  // The entry is copied into the callback, since the caller's one may be gone when the load ends.
  StartOnRunner(LoadBundledWindow(entry.windowID, [self, entry](UI_Window* w) {
    if (!self) return;
    if (!w) {
      auto it = std::find(self->_loadingQueuedWindowIDs.begin(), self->_loadingQueuedWindowIDs.end(),
                          std::pair<int32_t, std::string>(entry.priority, entry.windowID));
      if (it != self->_loadingQueuedWindowIDs.end()) self->_loadingQueuedWindowIDs.erase(it);
      return;
    }
    self->OpenQueuedWindow(entry);
  }));
}

void CoreWindowManager::OnQueuedWindowClosed(UI_Window* window) {
  // The listener goes first, so a later close of the same window outside the queue does not come
  // back here.
  if (auto token = queuedCloseTokens_.find(window); token != queuedCloseTokens_.end()) {
    window->OnCloseCompleteEvent.Remove(token->second);
    queuedCloseTokens_.erase(token);
  }
  auto it = std::find_if(_openQueuedWindows.begin(), _openQueuedWindows.end(), [window](const auto& w) { return w.get() == window; });
  if (it == _openQueuedWindows.end()) {
    Dbg::LogError("OnQueuedWindowClosed fired from a window that is not the current queued window!!!");
    return;
  }
  *it = nullptr;
  // Levels above the freed one were not held back by it, so the search goes down from there. If
  // level 10 closes with requests at 5 and 0, the one at 5 starts and the one at 0 keeps waiting.
  // If a window at 15 is still shown, nothing starts until it closes.
  for (int32_t level = static_cast<int32_t>(it - _openQueuedWindows.begin()); level >= 0; --level) {
    std::deque<QueuedWindow>& queue = _queuedWindows[static_cast<size_t>(level)];
    if (queue.empty() || QueuedWindowIsOpen(level) || QueuedWindowIsLoading(level)) continue;
    Engine::Ref<CoreWindowManager> self(this);
    WaitController::DoAfterFrames(1, [self, level] {
      // A frame has passed, so the manager and the queue are checked again. Within a level the
      // oldest request goes first.
      if (!self) return;
      std::deque<QueuedWindow>& q = self->_queuedWindows[static_cast<size_t>(level)];
      if (q.empty()) return;
      // Taken out of the queue before opening, because the opening callback may queue more windows
      // and move these lists.
      QueuedWindow next = std::move(q.front());
      q.pop_front();
      self->OpenQueuedWindow(next);
    });
    return;
  }
}

// ---- focus

void CoreWindowManager::FocusPanel(UI_Panel* panel, bool replaceCurrent) {
  CoreWindowManager* m = Manager();
  if (!m || !panel) return;
  // The replaced panel leaves the stack and will not regain focus later. With A, B stacked and B
  // focused, focusing C gives A, C when replacing and A, B, C otherwise.
  if (replaceCurrent && m->_focusedPanel && m->_focusedPanel.get() != panel)
    std::erase_if(m->_focusStack, [&](const auto& p) { return p.get() == m->_focusedPanel.get(); });
  // A panel already stacked moves to the top, so it is never listed twice.
  std::erase_if(m->_focusStack, [panel](const auto& p) { return p.get() == panel; });
  m->_focusStack.emplace_back(panel);
  m->RefreshFocus();
}

void CoreWindowManager::DefocusPanel(UI_Panel* panel) {
  CoreWindowManager* m = Manager();
  if (!m) return;
  const size_t before = m->_focusStack.size();
  std::erase_if(m->_focusStack, [panel](const auto& p) { return p.get() == panel; });
  // Removing a panel below the top changes no focus; removing the top one hands focus to the panel
  // beneath.
  if (m->_focusStack.size() != before) m->RefreshFocus();
}

void CoreWindowManager::RefreshFocus() {
  // Destroyed panels are dropped first, so focus falls to the topmost one still alive.
  std::erase_if(_focusStack, [](const auto& p) { return !p; });
  UI_Panel* top = _focusStack.empty() ? nullptr : _focusStack.back().get();
  if (top == _focusedPanel.get()) return;
  Engine::Ref<UI_Panel> old = _focusedPanel;
  // Stored before the notices go out, so a panel that asks for the focus, or changes it, in its
  // handler works on the new state. The old panel is told before the new one.
  _focusedPanel = top;
  if (old) old->OnLoseFocus();
  if (top) top->OnReceiveFocus();
}
