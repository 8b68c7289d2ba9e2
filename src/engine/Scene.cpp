/*
 * Keeps the root objects of scenes and carries out scene loads and unloads. The facade's load and
 * unload functions only queue requests; ApplyPending later takes them in order and hands them to
 * Load or Unload. A scene owns its roots, and taking one out may leave an empty slot that Roots()
 * closes before the list is walked. Callbacks run while objects are destroyed or woken can change
 * these lists, so those steps hold anchors instead of object pointers.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneRegistry.h"
#include "engine/StartupHooks.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  const RootList& roots = Roots();
  std::vector<GameObject*> out;
  out.reserve(roots.size());
  for (const auto& r : roots) out.push_back(r.get());
  return out;
}

// Closes the slots that TakeRoot emptied. Later roots move down, so the indexes in the slot table
// no longer fit and it is marked stale.
const Scene::RootList& Scene::Roots() const {
  if (gaps_ > 0) {
    std::erase_if(roots_, [](const auto& r) { return !r; });
    gaps_ = 0;
    slotsValid_ = false;
  }
  return roots_;
}

Scene::RootList& Scene::MutableRoots() {
  Roots();
  slotsValid_ = false;
  searches_ = 0;
  return roots_;
}

namespace {
// Searches up to this many roots one by one before a pass builds the slot table.
constexpr size_t kSearchesBeforeSlots = 8;
}  // namespace

// Returns the index of `go`, or roots_.size() when it is not a root here. From a zero count, eight
// calls scan from the newest root back; the ninth sorts (pointer, index) pairs and searches those
// by halves. `go` must not be null, since an emptied slot holds null and would match.
size_t Scene::FindRootSlot(const GameObject* go) {
  if (slotsValid_) {
    const auto it = std::lower_bound(slots_.begin(), slots_.end(), go, [](const auto& slot, const GameObject* key) {
      return std::less<const GameObject*>()(slot.first, key);
    });
    // The table keeps entries for roots taken since it was built, so a hit counts only if the slot
    // still holds `go`.
    if (it != slots_.end() && it->first == go && roots_[it->second].get() == go) return it->second;
    slotsValid_ = false;  // appended since: searched for, and the table made again after a few
    searches_ = 0;
  } else if (searches_ >= kSearchesBeforeSlots) {
    slots_.clear();
    slots_.reserve(roots_.size());
    for (size_t i = 0; i < roots_.size(); ++i)
      if (roots_[i]) slots_.emplace_back(roots_[i].get(), i);
    std::sort(slots_.begin(), slots_.end(),
              [](const auto& a, const auto& b) { return std::less<const GameObject*>()(a.first, b.first); });
    slotsValid_ = true;
    // Goes one level deep at most: the table is valid now, and a miss there falls through to the
    // scan.
    return FindRootSlot(go);
  }
  ++searches_;
  for (size_t i = roots_.size(); i-- > 0;)
    if (roots_[i].get() == go) return i;
  return roots_.size();
}

std::unique_ptr<GameObject> Scene::TakeRoot(const GameObject* go, bool leaveGap) {
  if (!leaveGap) {
    RootList& roots = MutableRoots();
    const auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == go; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    return owned;
  }
  const size_t slot = FindRootSlot(go);
  if (slot == roots_.size()) return nullptr;
  // The move below empties the slot but shifts nothing, so the table's other entries still fit;
  // the count tells Roots() to close it.
  ++gaps_;
  return std::move(roots_[slot]);
}

// ---- registry ----

SceneRegistry::SceneRegistry()
    : keep_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)),
      templates_(std::make_unique<Scene>("Templates", -2, false)) {
  keep_->loaded_ = true;
  // Objects made before the first load live in an unnamed scene that the first single load replaces.
  loaded_.push_back(std::make_unique<Scene>("", nextHandle_++, true));
  loaded_.back()->loaded_ = true;
  active_ = loaded_.back().get();
}

SceneRegistry::~SceneRegistry() = default;

namespace {
// Listeners of scene events and of operations must not end the frame.
template <class Fn>
void Notify(Fn&& fn) {
  try {
    fn();
  } catch (...) {
    Runtime::Current().ReportException(std::current_exception(), nullptr);
  }
}

// All anchors are taken first, because destroying one root can run callbacks that destroy others;
// those then show a null `object` and are skipped.
void DestroyRoots(RuntimeKey key, SceneRegistry& registry, const Scene& scene) {
  std::vector<std::shared_ptr<ObjectAnchor>> anchors;
  for (GameObject* r : scene.GetRootGameObjects()) anchors.push_back(r->Anchor());
  const SceneRegistry::DestroyPass pass(registry);
  for (auto& a : anchors)
    if (a->object) Runtime::Current().DestroyObjectNow(key, a->object);
}
}  // namespace

// OnDestroy can make new objects in a scene that was already emptied, so all scenes are gone
// through repeatedly. The limit of four ends this even if callbacks keep making more.
void SceneRegistry::DestroyAll() {
  for (int pass = 0; pass < 4; ++pass) {
    for (auto& s : loaded_) DestroyRoots({}, *this, *s);
    DestroyRoots({}, *this, *keep_);
    DestroyRoots({}, *this, *templates_);
  }
  loaded_.clear();
  active_ = nullptr;
}

void SceneRegistry::ApplyPending() {
  if (pending.empty()) return;
  // Requests queued by callbacks during the loop land in the emptied `pending` and wait for the
  // next call, so scenes that load each other cannot keep this loop running.
  auto work = std::move(pending);
  pending.clear();
  for (auto& p : work) {
    if (p.unload) {
      // With duplicate names only the first one loaded goes. When none matches, the operation
      // still completes, so its waiter is not left hanging.
      auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->name() == p.name; });
      if (it != loaded_.end()) Unload(it->get());
      if (p.op) Notify([&] { p.op->Complete(); });
    } else {
      Load(p);
    }
  }
}

void SceneRegistry::Unload(Scene* scene) {
  // Objects made by OnDestroy land in this scene too: a few passes take them as well.
  for (int pass = 0; pass < 4 && !scene->Roots().empty(); ++pass) DestroyRoots({}, *this, *scene);
  scene->loaded_ = false;
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
  // Keeps the scene alive until the listeners have returned, although it has already left the list
  // and is no longer active.
  std::unique_ptr<Scene> owned = std::move(*it);
  loaded_.erase(it);
  if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  Notify([&] { sceneUnloaded.Invoke(*owned); });
}

void SceneRegistry::Load(const Pending& p) {
  // Looked up before anything is unloaded, so an unknown name leaves the current scenes in place
  // even in Single mode.
  auto b = builders.find(p.name);
  if (b == builders.end()) {
    Debug::LogError("Scene '" + p.name + "' couldn't be loaded because it is not registered");
    if (p.op) Notify([&] { p.op->Complete(); });
    return;
  }
  if (p.mode == LoadSceneMode::Single) {
    while (!loaded_.empty()) Unload(loaded_.back().get());
  }
  loaded_.push_back(std::make_unique<Scene>(p.name, nextHandle_++, true));
  Scene* scene = loaded_.back().get();
  Scene* previous = active_;
  active_ = scene;
  Runtime& rt = Runtime::Current();
  rt.SuspendActivation({});
  // A builder that throws is logged and the load goes on with what it built; catching here also
  // lets ResumeActivation balance the suspension.
  try {
    b->second(*scene);
  } catch (...) {
    rt.ReportException(std::current_exception(), nullptr);
  }
  rt.ResumeActivation({});
  // Given back before objects wake, so a SetActiveScene call made while they wake holds. If no
  // scene was active before, the new one stays active.
  if (p.mode == LoadSceneMode::Additive && previous) active_ = previous;
  scene->loaded_ = true;
  std::vector<std::shared_ptr<ObjectAnchor>> roots;
  for (const auto& r : scene->Roots()) roots.push_back(r->Anchor());
  // The builder may also have moved objects into the surviving scene or below its objects.
  for (const auto& r : keep_->Roots()) roots.push_back(r->Anchor());
  for (auto& a : roots)
    if (a->object) rt.WakeHierarchy({}, static_cast<GameObject*>(a->object));
  if (!startupHooksRun_) {
    // Set before the call, so the hooks are not run again even if one throws. They come after the
    // first loaded scene has woken and before its sceneLoaded event.
    startupHooksRun_ = true;
    StartupHooks::RunAll();
  }
  Notify([&] { sceneLoaded.Invoke(*scene, p.mode); });
  if (p.op) Notify([&] { p.op->Complete(); });
}

// ---- facade ----

namespace {
SceneRegistry& R() { return Runtime::Current().scenes(); }
}  // namespace

// Registering a name again replaces its builder; a load already queued uses whichever builder is
// there when it is applied.
void SceneManager::RegisterScene(std::string name, Builder builder) { R().builders[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) { return R().builders.count(name) > 0; }

bool SceneManager::UnregisterScene(std::string_view name) {
  auto& builders = R().builders;
  auto it = builders.find(name);
  if (it == builders.end()) return false;
  builders.erase(it);
  return true;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  R().pending.push_back({std::string(name), mode, false, nullptr});
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  R().pending.push_back({std::string(name), mode, false, op});
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  R().pending.push_back({std::string(name), LoadSceneMode::Additive, true, op});
  return op;
}

Scene* SceneManager::GetActiveScene() { return R().active(); }

// isLoaded() turns true only after the builder has finished, so a scene still being built is
// refused here, though Load has made it active already.
bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene == &R().dontDestroyOnLoad()) return false;
  R().SetActive(scene);
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : R().loaded())
    if (s->name() == name) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(R().loaded().size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& l = R().loaded();
  return index >= 0 && index < static_cast<int>(l.size()) ? l[static_cast<size_t>(index)].get() : nullptr;
}

// Accepts a root object or a component on one. Ownership passes from the old scene's list to the
// surviving one, so the object is in neither list for a moment; a repeated call changes nothing.
void SceneManager::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (!go) return;
  if (go->parentObject()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + go->name() + "'");
    return;
  }
  Scene* from = go->scene_;
  Scene& keep = R().dontDestroyOnLoad();
  if (from == &keep || !from) return;
  std::unique_ptr<GameObject> owned = from->TakeRoot(go, false);
  if (!owned) return;
  keep.AddRoot(std::move(owned));
  go->scene_ = &keep;
}

Scene& SceneManager::DontDestroyOnLoadScene() { return R().dontDestroyOnLoad(); }

std::vector<GameObject*> SceneManager::AllRootObjects() {
  std::vector<GameObject*> out;
  for (auto& s : R().loaded())
    for (const auto& r : s->Roots()) out.push_back(r.get());
  for (const auto& r : R().dontDestroyOnLoad().Roots()) out.push_back(r.get());
  return out;
}

Delegate<void(Scene&, LoadSceneMode)>& SceneManager::sceneLoaded() { return R().sceneLoaded; }
Delegate<void(Scene&)>& SceneManager::sceneUnloaded() { return R().sceneUnloaded; }

}  // namespace Engine
