#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneRegistry.h"
#include "engine/StartupHooks.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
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

void DestroyRoots(RuntimeKey key, std::vector<std::unique_ptr<GameObject>>& roots) {
  std::vector<std::shared_ptr<ObjectAnchor>> anchors;
  for (auto& r : roots) anchors.push_back(r->Anchor());
  for (auto& a : anchors)
    if (a->object) Runtime::Current().DestroyObjectNow(key, a->object);
}
}  // namespace

void SceneRegistry::DestroyAll() {
  for (int pass = 0; pass < 4; ++pass) {
    for (auto& s : loaded_) DestroyRoots({}, s->roots_);
    DestroyRoots({}, keep_->roots_);
    DestroyRoots({}, templates_->roots_);
  }
  loaded_.clear();
  active_ = nullptr;
}

void SceneRegistry::ApplyPending() {
  if (pending.empty()) return;
  auto work = std::move(pending);
  pending.clear();
  for (auto& p : work) {
    if (p.unload) {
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
  for (int pass = 0; pass < 4 && !scene->roots_.empty(); ++pass) DestroyRoots({}, scene->roots_);
  scene->loaded_ = false;
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
  std::unique_ptr<Scene> owned = std::move(*it);
  loaded_.erase(it);
  if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
  Notify([&] { sceneUnloaded.Invoke(*owned); });
}

void SceneRegistry::Load(const Pending& p) {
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
  try {
    b->second(*scene);
  } catch (...) {
    rt.ReportException(std::current_exception(), nullptr);
  }
  rt.ResumeActivation({});
  if (p.mode == LoadSceneMode::Additive && previous) active_ = previous;
  scene->loaded_ = true;
  std::vector<std::shared_ptr<ObjectAnchor>> roots;
  for (auto& r : scene->roots_) roots.push_back(r->Anchor());
  // The builder may also have moved objects into the surviving scene or below its objects.
  for (auto& r : keep_->roots_) roots.push_back(r->Anchor());
  for (auto& a : roots)
    if (a->object) rt.WakeHierarchy({}, static_cast<GameObject*>(a->object));
  if (!startupHooksRun_) {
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
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == go; });
  if (it == from->roots_.end()) return;
  keep.roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  go->scene_ = &keep;
}

Scene& SceneManager::DontDestroyOnLoadScene() { return R().dontDestroyOnLoad(); }

std::vector<GameObject*> SceneManager::AllRootObjects() {
  std::vector<GameObject*> out;
  for (auto& s : R().loaded())
    for (auto& r : s->roots_) out.push_back(r.get());
  for (auto& r : R().dontDestroyOnLoad().roots_) out.push_back(r.get());
  return out;
}

Delegate<void(Scene&, LoadSceneMode)>& SceneManager::sceneLoaded() { return R().sceneLoaded; }
Delegate<void(Scene&)>& SceneManager::sceneUnloaded() { return R().sceneUnloaded; }

}  // namespace Engine
