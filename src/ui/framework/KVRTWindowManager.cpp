/*
 * Keeps the windows registered by name, loads missing ones from bundles, and opens, closes and
 * counts them. OpenWindow uses a registered window at once or starts a coroutine that waits for
 * loading to end, loads the window, places it in the layer of its stack type, registers it and
 * opens it. Coroutines check after their waits that the manager still exists before they touch its
 * members. Init starts the global downloads and installs the hooks that Deinit takes out again;
 * FinishRoutine waits for those downloads before it swaps atlases and loads the templates.
 * Functions set in WindowSeams take the place of the platform and loading calls.
 */
#include "ui/framework/KVRTWindowManager.h"

#include <algorithm>

#include "content/CoreBundleManager.h"
#include "core/Core.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLoadingManager.h"
#include "core/CorePlatformManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/CoreMessages.h"
#include "core/routines/GCR.h"
#include "engine/Material.h"
#include "engine/WidgetKit.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/UIWindowStack.h"
#include "ui/framework/WindowHandOver.h"
#include "ui/framework/WindowSeams.h"
#include "ui/framework/WindowWorld.h"
#include "ui/framework/FeatureWindows.h"
#include "util/core/CoreSharedUtils.h"

namespace {

constexpr std::string_view kInputBlocker = "UI_Window_InputBlocker";
constexpr int32_t kDeviceQualityLow = 10;

bool IsLoading() {
  const auto& f = WindowSeams::Get().isLoading;
  return f ? f() : CoreLoadingManager::IsLoading();
}

// The seams when set, else the platform's quality and the global settings' bundle mode (no
// settings manager: local files).
bool UseHighQualityAtlases() {
  const auto& s = WindowSeams::Get();
  const int32_t quality = s.deviceQuality ? s.deviceQuality() : static_cast<int32_t>(CorePlatformManager::DeviceQuality());
  bool download = false;
  if (s.downloadBundles) {
    download = s.downloadBundles();
  } else if (CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance()) {
    download = settings->bundleMode == BundleManagerMode::DownloadBundles;
  }
  // Both conditions must hold: quality 10 gets the normal atlases, 11 the high-quality ones, and
  // neither gets them with local files.
  return quality > kDeviceQualityLow && download;
}

void ClearAssetsNow() {
  if (const auto& clear = WindowSeams::Get().clearAssets)
    clear(true, false);
  else
    CoreSharedUtils::ClearAssets(true, false);
}

// Reports the asset at `path` into `slot` (shared, so a late report after the routine ended is safe).
struct LoadSlot {
  // Tells a load that brought nothing from one that has not reported yet, since object is null in
  // both cases.
  bool done = false;
  Engine::Ref<Engine::Object> object;
};
// With `handOver`, a window it finds in the instantiated object waits with its start from then on.
std::shared_ptr<LoadSlot> StartLoad(const std::string& path, WindowAssetLoad load,
                                    KVRTWindowManager::WindowFinder handOver = nullptr) {
  auto slot = std::make_shared<LoadSlot>();
  auto report = [slot, handOver](Engine::Object* o) {
    slot->object = o;
    slot->done = true;
    // The hold begins inside the report, as soon as the object exists. The polling routine may
    // resume only after the window's start would have run.
    if (auto* go = dynamic_cast<Engine::GameObject*>(o); go && handOver)
      if (KVRTWindow* window = handOver(go)) WindowHandOver::Begin(window);
  };
  if (const auto& loader = WindowSeams::Get().loadAsset) {
    loader(path, load, report);
    return slot;
  }
  WindowSeams::LoadFromBundles(path, load, report);
  return slot;
}

// The layer object a window of `type` is placed in.
const char* LayerPath(StackType type) {
  switch (type) {
    case StackType::HUD: return "UI Root/Camera/Non-Windows";
    case StackType::Keyboard: return "UI Root/Camera/Keyboard";
    case StackType::Popup: return "UI Root/CameraPopups/Popups";
    case StackType::Window:
    default: return "UI Root/Camera/Windows";
  }
}

// A layer with a UIWindowStack makes the window managed. On a layer without one it is only
// parented, and its open and close then skip the push and pop. If the layer is not in the scene,
// the window stays where it was created.
void Place(KVRTWindow* window) {
  Engine::GameObject* layer = Engine::GameObject::Find(LayerPath(window->stackType));
  if (!layer) return;
  if (UIWindowStack* stack = layer->GetComponent<UIWindowStack>()) {
    window->SetWindowStack(stack);
    return;
  }
  window->transform()->SetParent(layer->transform(), false);
  window->transform()->SetLocalScale({1, 1, 1});
}

Engine::Routine LoadWindowForOpen(std::string name, KVRTWindowManager::WindowResult onResult,
                                  KVRTWindowManager::WindowFinder finder, bool forOpen);

}  // namespace

// --- registry ---

KVRTWindow* KVRTWindowManager::GetWindow(std::string_view id) {
  // Null stands for no manager, no entry, a destroyed window or one about to be destroyed; callers
  // need not tell these apart.
  KVRTWindowManager* m = instance();
  if (!m) return nullptr;
  auto it = m->mWindows.find(id);
  if (it == m->mWindows.end()) return nullptr;
  // A window whose destruction is under way counts as gone: it must not be shown again.
  KVRTWindow* w = it->second.get();
  return w && !w->gameObject()->IsDestroyPending() ? w : nullptr;
}

void KVRTWindowManager::AddWindow(KVRTWindow* window) {
  KVRTWindowManager* m = instance();
  if (!m || !window) return;
  // The key is the object's name at this moment, so renaming has to come first, as in
  // LoadWindowForOpen. A later window of the same name takes over the entry.
  m->mWindows[window->name()] = window;
}

void KVRTWindowManager::RemoveWindow(KVRTWindow* window) {
  if (window) RemoveWindow(window->name());
}

void KVRTWindowManager::RemoveWindow(std::string_view id) {
  KVRTWindowManager* m = instance();
  if (!m) return;
  if (auto it = m->mWindows.find(id); it != m->mWindows.end()) m->mWindows.erase(it);
  // Recounts even when no entry was found.
  m->UpdateOpenWindowCount();
}

// Leaves out windows already gone but, unlike GetWindow, keeps those whose destruction is pending.
std::vector<KVRTWindow*> KVRTWindowManager::Windows() const {
  std::vector<KVRTWindow*> out;
  for (const auto& [name, w] : mWindows)
    if (w) out.push_back(w.get());
  return out;
}

// --- opening ---

KVRTWindow* KVRTWindowManager::OpenWindow(std::string_view id, WindowResult onResult, WindowFinder finder) {
  WindowWorld::StopLocalAvatar(true);
  KVRTWindow* w = GetWindow(id);
  // The registered window is used only if the caller's finder picks that very window on its
  // object; otherwise the request goes on to a load.
  if (w && finder(w->gameObject()) == w) {
    if (!w->IsOpen() && !w->IsOpening()) w->Open(false);
    if (onResult) onResult(w);
    return w;
  }
  // The id is copied into a string because the coroutine can outlive the caller's view.
  StartBundledWindow(std::string(id), std::move(onResult), finder);
  // Null here does not mean failure: a window that has to be loaded is handed over through
  // onResult.
  return nullptr;
}

void KVRTWindowManager::StartBundledWindow(std::string name, WindowResult onResult, WindowFinder finder) {
  // Without the global runner the request ends here and onResult is not called.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(OpenBundledWindow(std::move(name), std::move(onResult), finder));
}

Engine::Routine KVRTWindowManager::OpenBundledWindow(std::string name, WindowResult onResult, WindowFinder finder) {
  WindowWorld::StopLocalAvatar(false);
  while (IsLoading()) co_yield nullptr;
  // Fetched after the wait, during which the manager may have come or gone.
  KVRTWindowManager* m = instance();
  if (!m) co_return;
  // One open per name at a time: a second request made while the first is running ends here,
  // without a call to onResult.
  if (std::find(m->_openingWindows.begin(), m->_openingWindows.end(), name) != m->_openingWindows.end()) {
    Dbg::ReleaseLog("Window already opening, request dropped: " + name);
    co_return;
  }
  m->_openingWindows.push_back(name);
  Engine::Ref<KVRTWindow> blocker = GetWindow(kInputBlocker);
  // Remembers whether this call opens the blocker, so that it later closes only what it opened
  // itself.
  const bool blocked = blocker && !blocker->IsOpen() && !blocker->IsOpening();
  if (blocked) blocker->Open(true);

  // Looked up afresh, since the window may have been registered during the wait. A popup is loaded
  // again even if it was found.
  Engine::Ref<KVRTWindow> window = GetWindow(name);
  if (window && finder(window->gameObject()) != window.get()) window = nullptr;
  if (!window || window->IsPopup()) {
    // Stays empty after a failed load, also where the loader ends without calling back, so the one
    // null check below covers every failure.
    auto loaded = std::make_shared<Engine::Ref<KVRTWindow>>();
    Engine::Routine load = LoadWindowForOpen(name, [loaded](KVRTWindow* w) { *loaded = w; }, finder, true);
    co_yield std::move(load);
    window = *loaded;
  }
  m = instance();
  if (!window) {
    if (m) m->LogError("Window is NULL: " + name);
  } else {
    window->gameObject()->SetActive(true);
    window->OpenOnStart = true;
    // A window whose start already ran while its bundle loaded opens now; the others at their start.
    if (window->managedStarted && !window->IsOpen() && !window->IsOpening()) window->Open(true);
    // From now on closing destroys the window instead of hiding it, so the next open loads it
    // again.
    window->SetDestroyOnClose(true);
    if (onResult) onResult(window.get());
  }
  // Forced and without animation, so the blocker is gone within this call even if its own open
  // tween is still playing.
  if (blocked && blocker) blocker->Close(true, false);
  if (m) {
    // Has to run after a failed load too, or the name would stay listed and later requests for
    // this window would be dropped.
    std::erase(m->_openingWindows, name);
    m->UpdateOpenWindowCount();
  }
}

// Loads, places and registers the window without opening it. The name is not listed as opening and
// the input blocker stays out of it.
Engine::Routine KVRTWindowManager::LoadBundledWindow(std::string name, WindowResult onResult, WindowFinder finder) {
  return LoadWindowForOpen(std::move(name), std::move(onResult), finder, false);
}

namespace {

// The load, for an open (`forOpen`) or not. The window's start is held from its instantiation to
// the hand-over; a start held meanwhile runs then, unless the window is being opened (the opener
// opens it).
Engine::Routine LoadWindowForOpen(std::string name, KVRTWindowManager::WindowResult onResult,
                                  KVRTWindowManager::WindowFinder finder, bool forOpen) {
  if (!Core::instance()) {
    Dbg::LogError("Core is NULL!");
    co_return;
  }
  auto slot = StartLoad("UI/Windows/" + name, WindowAssetLoad::Instantiate, finder);
  while (!slot->done) co_yield nullptr;
  // Null after a failed load and also for an asset that is not a game object.
  auto* go = dynamic_cast<Engine::GameObject*>(slot->object.get());
  if (!go) {
    Dbg::LogError("Unable to load bundled window: " + name);
    if (onResult) onResult(nullptr);
    co_return;
  }
  // The name must be set before AddWindow, which uses it as the key; the window also removes
  // itself by name when destroyed.
  go->SetName(name);
  KVRTWindow* window = finder(go);
  if (!window) {
    Dbg::LogError("No UIWindow found: " + name);
    co_return;
  }
  Place(window);
  KVRTWindowManager::AddWindow(window);
  // Windows inside the loaded one are registered as well, inactive ones included, but do not
  // displace a live window already registered under the same name.
  for (KVRTWindow* nested : go->GetComponentsInChildren<KVRTWindow>(true))
    if (nested != window && !KVRTWindowManager::GetWindow(nested->name())) KVRTWindowManager::AddWindow(nested);
  // End stands first in the condition because the hold has to be lifted in either case; with
  // forOpen first, an open would skip it.
  if (WindowHandOver::End(window) && !forOpen) WindowHandOver::RunStart(*window);
  if (onResult) onResult(window);
}

}  // namespace

// --- closing ---

void KVRTWindowManager::CloseWindow(std::string_view id, bool inAnimate, bool inForce) {
  // The two flags change places: this method takes animate before force, Close takes force before
  // animate.
  if (KVRTWindow* w = GetWindow(id)) w->Close(inForce, inAnimate);
}

void KVRTWindowManager::CloseAll(bool windowsOnly, KVRTWindow* inExceptionWindow) {
  KVRTWindowManager* m = instance();
  if (!m) return;
  // Works on a copy, because a close can run listeners and teardown that add or remove entries
  // while the loop is running.
  const auto copy = m->mWindows;
  KVRTWindow* hud = GetWindow(UIWindowId::HUD);
  for (const auto& [name, ref] : copy) {
    KVRTWindow* w = ref.get();
    // An earlier close in this loop may have emptied a handle in the copy, hence the null test.
    // CanClose passes over windows that are closed or already closing.
    if (!w || w->doNotCloseOnCloseAll || !w->CanClose()) continue;
    if (w == inExceptionWindow || w == hud) continue;
    if (windowsOnly && w->stackType != StackType::Window) continue;
    w->Close();
  }
}

KVRTWindow* KVRTWindowManager::ToggleWindow(std::string_view id) {
  KVRTWindow* w = GetWindow(id);
  // Unlike OpenWindow, this does not load a window that is not registered.
  if (!w) {
    Dbg::LogError("Unable to toggle window: " + std::string(id));
    return nullptr;
  }
  // A window in the middle of closing passes CanOpen and is opened again; one still opening is
  // closed.
  if (w->CanOpen())
    w->Open(false);
  else
    w->Close();
  return w;
}

// --- counting ---

void KVRTWindowManager::UpdateOpenWindowCount() {
  // Counted from scratch, so a missed change is put right at the next call. Three open windows of
  // which one is marked as not counting give 2. The result is 0 until Init has gathered the
  // stacks.
  int32_t n = 0;
  if (windowStacksSet_)
    for (const auto& [name, w] : mWindows)
      if (w && w->IsOpenOrOpening() && !w->dontCountTowardsGlobalOpenWindowCount) ++n;
  _currentOpenWindowCount = n;
}

int32_t KVRTWindowManager::currentOpenWindowCount() {
  KVRTWindowManager* m = instance();
  // The value of the last UpdateOpenWindowCount, not a fresh count.
  return m ? m->_currentOpenWindowCount : 0;
}

// Counted live from the first stack named "Popups"; 0 if there is none.
int32_t KVRTWindowManager::CurrentOpenPopupCount() const {
  for (const auto& stack : windowStacks) {
    if (!stack || stack->name() != "Popups") continue;
    int32_t n = 0;
    for (const auto& w : stack->Stack())
      if (w && w->IsOpenOrOpening()) ++n;
    return n;
  }
  return 0;
}

// --- initialisation, globals and templates ---

void KVRTWindowManager::Init() {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(DownloadGlobals());
  // Emptied first, so a second Init does not list the stacks twice.
  windowStacks.clear();
  for (UIWindowStack* s : Engine::FindObjectsOfType<UIWindowStack>(true)) windowStacks.emplace_back(s);
  windowStacksSet_ = true;
  CoreMessageManager::AddListener<KVRTWindowManager, PopupAndCallbackMessage>(CoreEventID::PopupAndCallback, this,
                                                                             &KVRTWindowManager::OnPopupAndCallback);
  InstallHooks();
}

// Gives CoreSharedUtils its way to the popups through stored functions. Whatever is set here must
// also be cleared in Deinit.
void KVRTWindowManager::InstallHooks() {
  auto& env = CoreSharedUtils::Env();
  env.closeCurrentPopup = [] {
    KVRTWindow* popup = CurrentPopup();
    if (!popup) return false;
    // The answer is true whenever there is a popup, even one that cannot close just now because it
    // is already closing.
    if (popup->CanClose()) popup->Close();
    return true;
  };
  env.sceneCoreExists = [] { return Core::instance() != nullptr; };
  env.queuePopupYesNo = [](const std::string& message, const std::string& title, ButtonResult callback,
                           const std::string& yes, const std::string& no) {
    QueuePopupYesNo(message, title, std::move(callback), yes, no);
  };
}

Engine::Routine KVRTWindowManager::DownloadGlobals() {
  GCR* runner = GCR::instance();
  if (!runner) co_return;
  auto start = [&](const char* path, Engine::Ref<Engine::GameObject>* slot) {
    // The slot is a member of this manager, so the callback may write to it only after the handle
    // shows that the manager still exists.
    Engine::Ref<KVRTWindowManager> self = this;
    runner->StartCoroutine(DownloadGlobal(path, [self, slot](Engine::Object* o) {
      if (self) *slot = dynamic_cast<Engine::GameObject*>(o);
    }));
  };
  // FinishRoutine makes the same test, and its swap relies on the high-quality atlases started
  // here.
  const bool hq = UseHighQualityAtlases();
  start("UI/Global_Atlas_HUD_Reference", &_globalAtlasRef);
  if (hq) start("UI/Global_Atlas_HUD_HQ", &_globalAtlasHQ);
  start("UI/Global_Atlas_Shared_Reference", &_sharedAtlasRef);
  if (hq) start("UI/Global_Atlas_Shared_HQ", &_sharedAtlasHQ);
  // No callback: these assets are not stored in a slot here, but FinishRoutine still waits for
  // them.
  for (const char* path : {"UI/Global_Shared_Logo_LQ", "UI/Global_Font_1", "UI/Global_Font_2", "UI/Global_Font_2_backup",
                           "UI/Global_Font_3"})
    runner->StartCoroutine(DownloadGlobal(path, nullptr));
  if (Engine::GameObject* root = Engine::GameObject::Find("/UI Root")) {
    for (KVRTWindow* w : root->GetComponentsInChildren<KVRTWindow>(true)) {
      if (w->OpenOnStart) w->gameObject()->SetActive(true);
      AddWindow(w);
    }
  }
}

Engine::Routine KVRTWindowManager::DownloadGlobal(std::string path, std::function<void(Engine::Object*)> onResult) {
  // The path stays listed until its load has ended, which is what FinishRoutine waits on.
  _downloadingGlobalPathList.push_back(path);
  Engine::Ref<KVRTWindowManager> self = this;
  auto slot = StartLoad(path, WindowAssetLoad::GlobalAsset);
  while (!slot->done) co_yield nullptr;
  // A failed load is logged but still counts as finished: the callback gets null and the path
  // leaves the list, so one absent asset does not hold up FinishRoutine.
  if (!slot->object) Dbg::LogError("GLOBAL " + path + " IS NULL");
  if (onResult) onResult(slot->object.get());
  if (self) std::erase(self->_downloadingGlobalPathList, path);
}

namespace {

Engine::UIAtlas* AtlasOf(const Engine::Ref<Engine::GameObject>& holder) {
  return holder ? holder->GetComponent<Engine::UIAtlas>() : nullptr;
}

// Drops the reference atlas's earlier replacement (its sprite material first).
void DropReplacement(Engine::UIAtlas* reference) {
  if (!reference || !reference->replacement) return;
  Engine::UIAtlas* old = reference->replacement.get();
  if (old->spriteMaterial) Engine::Object::Destroy(old->spriteMaterial.get());
  old->spriteMaterial = nullptr;
  Engine::Object::Destroy(old);
  reference->replacement = nullptr;
}

}  // namespace

Engine::Routine KVRTWindowManager::FinishRoutine() {
  while (!_downloadingGlobalPathList.empty()) co_yield nullptr;
  if (UseHighQualityAtlases()) {
    Engine::Ref<KVRTWindowManager> self = this;
    const std::pair<Engine::Ref<Engine::GameObject>*, Engine::Ref<Engine::GameObject>*> swaps[2] = {
        {&_globalAtlasRef, &_globalAtlasHQ}, {&_sharedAtlasRef, &_sharedAtlasHQ}};
    for (const auto& [reference, hq] : swaps) {
      DropReplacement(AtlasOf(*reference));
      co_yield nullptr;
      // The pointers in swaps lead into this manager and must not be followed once it is gone.
      if (!self) co_return;
      // Looked up again, because the reference atlas may have disappeared during the frame just
      // waited.
      Engine::UIAtlas* ref = AtlasOf(*reference);
      if (ref) ref->replacement = AtlasOf(*hq);
    }
    // Once, after both swaps, when the earlier replacements have been dropped.
    ClearAssetsNow();
  }
  Engine::Routine load = LoadTemplates();
  co_yield std::move(load);
}

Engine::Routine KVRTWindowManager::LoadTemplates() {
  static constexpr const char* kPaths[5] = {"UI/Windows/UI_Inventory_Item", "UI/Windows/UI_Actor_Loading",
                                            "UI/Windows/UI_Actor", "UI/Actor_SpinArrow", "UI/Windows/UI_Btn_EnterStore"};
  // Loads one template after another. templates_[i] belongs to kPaths[i], so reordering the paths
  // changes which template sits at which index. A failed load leaves null in its place and the
  // loop goes on.
  for (int i = 0; i < 5; ++i) {
    Engine::Ref<Engine::GameObject>* slot = &templates_[i];
    Engine::Routine one = DownloadGlobal(kPaths[i], [slot](Engine::Object* o) { *slot = dynamic_cast<Engine::GameObject*>(o); });
    co_yield std::move(one);
  }
}

void KVRTWindowManager::MOnDestroy() { FeatureWindows::ClearGiftQueue(); }

// Takes back the listener and the three hooks from Init; the registry, the stacks and running
// downloads are left as they are.
void KVRTWindowManager::Deinit() {
  CoreMessageManager::RemoveListener<KVRTWindowManager, PopupAndCallbackMessage>(CoreEventID::PopupAndCallback, this,
                                                                                &KVRTWindowManager::OnPopupAndCallback);
  auto& env = CoreSharedUtils::Env();
  env.closeCurrentPopup = nullptr;
  env.sceneCoreExists = nullptr;
  env.queuePopupYesNo = nullptr;
}
