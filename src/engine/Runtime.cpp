#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/AnimationStage.h"
#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/CanvasLayout.h"
#include "engine/Check.h"
#include "engine/CameraImpulse.h"
#include "engine/GameObject.h"
#include "engine/ImmediateGui.h"
#include "engine/Log.h"
#include "engine/NavigationWorld.h"
#include "engine/PhysicsWorld.h"
#include "engine/PhysicsWorld2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/RenderStage.h"
#include "engine/RenderTexture.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SceneRegistry.h"
#include "engine/Shader.h"
#include "engine/TimeState.h"
#include "engine/Transform.h"

namespace Engine {

namespace {
Runtime* gCurrent = nullptr;

// The context is held through its anchor: the callback may destroy it.
template <class Fn>
void Guarded(Runtime& rt, const Object* context, Fn&& fn) {
  const std::shared_ptr<ObjectAnchor> anchor = context ? context->Anchor() : nullptr;
  try {
    fn();
  } catch (...) {
    rt.ReportException(std::current_exception(), anchor ? anchor->object : nullptr);
  }
}

// Callbacks may add, remove, move or destroy components and objects: walks go over a snapshot of
// their anchors. The snapshot is one range of the runtime's walk stack; nested walks stack their
// ranges above it and drop them on leaving, so the storage is reused and a walk allocates nothing
// once the stack has grown. Entries are read by index (a nested walk may move the storage).
class AnchorSnapshot {
 public:
  using Stack = std::vector<std::shared_ptr<ObjectAnchor>>;
  template <class T>
  AnchorSnapshot(Stack& stack, const std::vector<std::unique_ptr<T>>& items) : stack_(stack), begin_(stack.size()) {
    for (const auto& item : items) stack.push_back(item->Anchor());
    size_ = stack.size() - begin_;
  }
  AnchorSnapshot(const AnchorSnapshot&) = delete;
  AnchorSnapshot& operator=(const AnchorSnapshot&) = delete;
  ~AnchorSnapshot() { stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(begin_), stack_.end()); }
  size_t size() const { return size_; }
  // The anchor stays where it is while the snapshot holds it.
  ObjectAnchor* operator[](size_t i) const { return stack_[begin_ + i].get(); }

 private:
  Stack& stack_;
  size_t begin_;
  size_t size_ = 0;
};

// The walks' stack (main thread only; empty between walks). Never destroyed: a runtime that is
// itself a static is torn down by the exit handlers, after a static made on its first walk.
AnchorSnapshot::Stack& WalkStack() {
  static AnchorSnapshot::Stack& stack = *new AnchorSnapshot::Stack;
  return stack;
}

// A walked component as a behaviour, by its kind flag; none for a component destroyed meanwhile.
Behaviour* AsBehaviour(Object* component) {
  auto* c = static_cast<Component*>(component);
  return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}

bool AnyBehaviour(const std::vector<std::unique_ptr<Component>>& components) {
  return std::any_of(components.begin(), components.end(), [](const auto& c) { return c->isBehaviour(); });
}

bool IsLive(const GameObject* go) {
  const Scene* s = go->scene();
  return s && s->live();
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  if (gCurrent) throw std::logic_error("Only one Engine::Runtime can exist at a time");
  if (!options_.clock) options_.clock = std::make_shared<SimulatedClock>();
  if (options_.dataRoot.empty()) options_.dataRoot = std::filesystem::temp_directory_path() / "kvrt-data";
  persistentPath_ = options_.dataRoot / "persistent";
  cachePath_ = options_.dataRoot / "cache";
  std::error_code ec;
  std::filesystem::create_directories(persistentPath_, ec);
  std::filesystem::create_directories(cachePath_, ec);
  time_ = std::make_unique<TimeState>();
  time_->fixedDeltaTime = options_.fixedDeltaTime;
  time_->maximumDeltaTime = options_.maximumDeltaTime;
  time_->targetFrameRate = options_.targetFrameRate;
  time_->startReal = options_.clock->Now();
  time_->lastFrameReal = time_->startReal;
  gCurrent = this;
  Screen::Touch();
  settings_ = std::make_unique<SettingsStore>(persistentPath_ / options_.settingsFile);
  settings_->Load();
  scenes_ = std::make_unique<SceneRegistry>();
  routines_ = std::make_unique<RoutineScheduler>();
}

Runtime::~Runtime() {
  destroying_ = true;
  routines_->Clear();
  scenes_->DestroyAll();
  routines_->Clear();
  scenes_.reset();
  navigation_.reset();
  physics2D_.reset();
  physics_.reset();
  routines_.reset();
  for (FrameService* s : services_.TakeAll()) s->OnRuntimeDestroyed();
  RenderTexture::ClearTemporaries();
  ImpulseManager::Clear();
  AnimationStage::Reset();
  ImmediateGui::Reset();
  Shader::ResetGlobals();
  gCurrent = nullptr;
}

Runtime& Runtime::Current() {
  if (!gCurrent) throw std::logic_error("No Engine::Runtime is running");
  return *gCurrent;
}

bool Runtime::Exists() { return gCurrent != nullptr; }

SimulatedClock* Runtime::simulatedClock() { return dynamic_cast<SimulatedClock*>(options_.clock.get()); }

// ---- frame loop ----

void Runtime::Frame() {
  if (quit_) return;
  TimeState& t = *time_;
  // 1. begin frame
  options_.clock->BeginFrame();
  const double now = options_.clock->Now();
  double real = now - t.lastFrameReal;
  t.lastFrameReal = now;
  if (real < 0) real = 0;
  t.unscaledDeltaTime = static_cast<float>(std::min<double>(real, t.maximumDeltaTime));
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  ++t.frameCount;
  t.inFrame = true;
  services_.ForEach([&](FrameService* s) { Guarded(*this, nullptr, [&] { s->OnBeginFrame(); }); });

  // 2. scene loads
  scenes_->ApplyPending();

  // 3. fixed steps
  t.fixedAccumulator += t.deltaTime;
  while (t.fixedAccumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunList(kFixedList);
    StepWorlds(t.fixedDeltaTime);
    routines_->ResumeFixed();
    t.inFixedStep = false;
  }

  // 4. start pass, 5. updates
  StartPass();
  RunList(kUpdateList);
  MoveAgents(t.deltaTime);

  // 6. services, main-thread queue, routines
  services_.ForEach([&](FrameService* s) { Guarded(*this, nullptr, [&] { s->OnFrame(); }); });
  DrainMainThreadQueue();
  routines_->ResumeFrame();

  // 6b. animation pass: animators, legacy animations, directors
  Guarded(*this, nullptr, [] { AnimationStage::Run(); });

  // 6c. layout stage: the canvas layouts marked for rebuild (before the late pass, so what it
  // marks from there is seen by the late pass of this frame)
  Guarded(*this, nullptr, [] { Engine::LayoutRebuilder::RebuildMarked(); });

  // 7. late updates
  RunList(kLateList);

  // 7b. render stage: brains, then cameras with a target texture; then the immediate-mode GUI
  // when it is switched on
  Guarded(*this, nullptr, [] { RenderStage::Run(); });
  if (ImmediateGui::IsEnabled()) Guarded(*this, nullptr, [] { ImmediateGui::RunPass(); });

  // 8. end of frame
  routines_->ResumeEndOfFrame();
  for (size_t i = 0; i < endOfFrame_.size(); ++i) {
    auto fn = std::move(endOfFrame_[i]);
    Guarded(*this, nullptr, fn);
  }
  endOfFrame_.clear();
  RunDestroys(true);
  CompactLists();
  t.inFrame = false;
  options_.clock->EndFrame(t.targetFrameRate);
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) Frame();
}

bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !quit_; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void Runtime::StartPass() {
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Object* o = pendingStart_[i]->object;
    auto* b = static_cast<Behaviour*>(o);
    if (!b || b->started_ || !b->enableDelivered_) continue;
    b->started_ = true;
    Guarded(*this, b, [&] { b->Start(); });
  }
  pendingStart_.clear();
}

void Runtime::RunList(List list) {
  auto& v = lists_[list];
  for (size_t i = 0; i < v.size(); ++i) {
    Behaviour* b = v[i];
    if (!b || !b->started_) continue;
    try {
      switch (list) {
        case kUpdateList: b->Update(); break;
        case kLateList: b->LateUpdate(); break;
        case kFixedList: b->FixedUpdate(); break;
      }
    } catch (...) {
      // A destroyed behaviour has left its slot.
      ReportException(std::current_exception(), v[i] == b ? b : nullptr);
    }
  }
}

void Runtime::CompactLists() {
  if (!listsDirty_) return;
  for (int k = 0; k < 3; ++k) {
    auto& v = lists_[k];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
      if (!v[r]) continue;
      v[r]->slots_[k] = static_cast<int32_t>(w);
      v[w++] = v[r];
    }
    v.resize(w);
  }
  listsDirty_ = false;
}

void Runtime::AddToLists(Behaviour* b) {
  static constexpr uint8_t bits[3] = {Behaviour::kUpdate, Behaviour::kLateUpdate, Behaviour::kFixedUpdate};
  for (int k = 0; k < 3; ++k) {
    if (!(b->frameEvents_ & bits[k]) || b->slots_[k] >= 0) continue;
    auto& v = lists_[k];
    // Back into the slot it left, while still empty: re-enabled in one frame, it keeps its place
    // and is updated once.
    const int32_t left = -2 - b->slots_[k];
    if (left >= 0 && static_cast<size_t>(left) < v.size() && !v[static_cast<size_t>(left)]) {
      v[static_cast<size_t>(left)] = b;
      b->slots_[k] = left;
      continue;
    }
    b->slots_[k] = static_cast<int32_t>(v.size());
    v.push_back(b);
  }
}

void Runtime::RemoveFromLists(Behaviour* b) {
  for (int k = 0; k < 3; ++k) {
    if (b->slots_[k] < 0) continue;
    lists_[k][static_cast<size_t>(b->slots_[k])] = nullptr;
    b->slots_[k] = -2 - b->slots_[k];
    listsDirty_ = true;
  }
}

// ---- physics and navigation ----

PhysicsWorld& Runtime::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
  return *physics_;
}

PhysicsWorld2D& Runtime::physics2D() {
  if (!physics2D_) physics2D_ = std::make_unique<PhysicsWorld2D>();
  return *physics2D_;
}

void Runtime::StepWorlds(float dt) {
  if (physics_) Guarded(*this, nullptr, [&] { physics_->Step(dt); });
  if (physics2D_) Guarded(*this, nullptr, [&] { physics2D_->Step(dt); });
}

NavigationWorld& Runtime::navigation() {
  if (!navigation_) navigation_ = std::make_unique<NavigationWorld>();
  return *navigation_;
}

void Runtime::MoveAgents(float dt) {
  if (navigation_) Guarded(*this, nullptr, [&] { navigation_->Update(dt); });
}

// ---- activation ----

void Runtime::Activate(Behaviour* b) {
  GameObject* go = b->gameObject();
  if (!b->awoken_) {
    b->awoken_ = true;
    const auto anchor = b->Anchor();
    Guarded(*this, b, [&] { b->Awake(); });
    if (!anchor->object) return;
  }
  if (b->enabled_ && !b->enableDelivered_ && go->activeInHierarchy() && !b->IsDestroyPending() &&
      b->gameObject() == go) {
    b->enableDelivered_ = true;
    AddToLists(b);
    if (!b->started_) pendingStart_.push_back(b->Anchor());
    Guarded(*this, b, [&] { b->OnEnable(); });
  }
}

void Runtime::Deactivate(Behaviour* b) {
  if (!b->enableDelivered_) return;
  b->enableDelivered_ = false;
  RemoveFromLists(b);
  Guarded(*this, b, [&] { b->OnDisable(); });
}

void Runtime::OnBehaviourFreed(RuntimeKey, Behaviour* b) { RemoveFromLists(b); }

void Runtime::ResumeActivation(RuntimeKey) {
  KVRT_CHECK(suspendActivation_ > 0, "activation resumed more often than suspended");
  --suspendActivation_;
}

void Runtime::OnBehaviourAttached(RuntimeKey, Behaviour* b) {
  GameObject* go = b->gameObject();
  if (ActivationSuspended() || !IsLive(go) || !go->activeInHierarchy()) return;
  Activate(b);
}

// An object without behaviours and children (a pooled copy, a plain part) has nothing to walk:
// no callback can run, so neither its anchor nor a snapshot is taken.
void Runtime::WakeHierarchy(RuntimeKey, GameObject* root) {
  if (!root->activeInHierarchy()) return;
  const bool behaviours = AnyBehaviour(root->components_);
  if (!behaviours && root->children_.empty()) return;
  const auto anchor = root->Anchor();
  if (behaviours) {
    const AnchorSnapshot components(WalkStack(), root->components_);
    for (size_t i = 0; i < components.size(); ++i) {
      if (!anchor->object || !root->activeInHierarchy()) return;
      if (Behaviour* b = AsBehaviour(components[i]->object)) Activate(b);
    }
  }
  if (!anchor->object) return;
  const AnchorSnapshot children(WalkStack(), root->children_);
  for (size_t i = 0; i < children.size(); ++i) {
    if (!anchor->object) return;
    auto* child = static_cast<GameObject*>(children[i]->object);
    if (child && child->parent_ == root) WakeHierarchy({}, child);
  }
}

void Runtime::OnObjectActivated(RuntimeKey key, GameObject* go) { WakeHierarchy(key, go); }

void Runtime::OnObjectDeactivated(RuntimeKey, GameObject* go) {
  const bool behaviours = AnyBehaviour(go->components_);
  if (!behaviours && go->children_.empty()) return;
  const auto anchor = go->Anchor();
  if (behaviours) {
    const AnchorSnapshot components(WalkStack(), go->components_);
    for (size_t i = 0; i < components.size(); ++i) {
      if (!anchor->object) return;
      ObjectAnchor* a = components[i];
      if (Behaviour* b = AsBehaviour(a->object)) {
        Deactivate(b);
        if (a->object && b->routineCount_ > 0) routines_->StopAll(b);
      }
    }
  }
  if (!anchor->object) return;
  const AnchorSnapshot children(WalkStack(), go->children_);
  for (size_t i = 0; i < children.size(); ++i) {
    if (!anchor->object) return;
    auto* child = static_cast<GameObject*>(children[i]->object);
    if (child && child->parent_ == go && child->activeSelf_) OnObjectDeactivated({}, child);
  }
}

void Runtime::OnBehaviourEnabledChanged(RuntimeKey, Behaviour* b) {
  GameObject* go = b->gameObject();
  if (!IsLive(go) || !go->activeInHierarchy() || !b->awoken_) return;
  if (b->enabled_)
    Activate(b);
  else
    Deactivate(b);
}

// ---- destruction ----

void Runtime::ScheduleDestroy(RuntimeKey, Object* object, float delaySeconds) {
  if (object->IsDestroyPending() && delaySeconds <= 0) return;
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Debug::LogError("Destroying the transform of '" + t->gameObject()->name() +
                    "' is not permitted; destroy the scene object instead");
    return;
  }
  if (delaySeconds <= 0) object->MarkDestroyPending();
  pendingDestroy_.push_back({object->Anchor(), delaySeconds > 0 ? time_->time + delaySeconds : 0.0});
}

void Runtime::RunDestroys(bool) {
  if (pendingDestroy_.empty()) return;
  const SceneRegistry::DestroyPass destroying(*scenes_);
  // Destroys requested by the OnDestroy calls of a pass are taken by the next (a few passes).
  for (int pass = 0; pass < 4 && !pendingDestroy_.empty(); ++pass) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) (p.when <= time_->time ? due : later).push_back(std::move(p));
    pendingDestroy_ = std::move(later);
    if (due.empty()) return;
    for (auto& p : due)
      if (p.anchor->object) DestroyObjectNow({}, p.anchor->object);
  }
}

void Runtime::DeliverDestroy(Behaviour* b) {
  if (b->destroyDelivered_) return;
  b->destroyDelivered_ = true;
  const auto anchor = b->Anchor();
  Deactivate(b);
  if (anchor->object && b->routineCount_ > 0) routines_->StopAll(b);
  if (anchor->object && b->awoken_) Guarded(*this, b, [&] { b->OnDestroy(); });
  if (anchor->object) RemoveFromLists(b);
}

void Runtime::DeliverDestroy(GameObject* go) {
  go->MarkDestroyPending();
  const bool live = IsLive(go);
  const auto anchor = go->Anchor();
  const AnchorSnapshot components(WalkStack(), go->components_);
  if (live) {
    for (size_t i = 0; i < components.size(); ++i) {
      if (!anchor->object) return;
      if (Behaviour* b = AsBehaviour(components[i]->object)) Deactivate(b);
    }
  }
  for (size_t i = 0; i < components.size(); ++i) {
    if (!anchor->object) return;
    if (Behaviour* b = AsBehaviour(components[i]->object)) {
      if (live)
        DeliverDestroy(b);
      else
        b->destroyDelivered_ = true;
    }
  }
  if (!anchor->object) return;
  const AnchorSnapshot children(WalkStack(), go->children_);
  for (size_t i = 0; i < children.size(); ++i) {
    if (!anchor->object) return;
    auto* child = static_cast<GameObject*>(children[i]->object);
    if (child && child->parent_ == go) DeliverDestroy(child);
  }
}

void Runtime::DestroyObjectNow(RuntimeKey, Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyPending_ && !go->Anchor()->object) return;
    auto anchor = go->Anchor();
    DeliverDestroy(go);
    if (!anchor->object) return;  // destroyed during its own callbacks
    std::unique_ptr<GameObject> owned;
    if (go->parent_) {
      auto& from = go->parent_->children_;
      auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == go; });
      if (it == from.end()) return;
      owned = std::move(*it);
      from.erase(it);
    } else {
      owned = go->scene_->TakeRoot(go, scenes_->inDestroyPass());
      if (!owned) return;
    }
    GameObject::Restructured();
    owned.reset();
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) return;
    GameObject* go = c->gameObject();
    auto anchor = c->Anchor();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      if (IsLive(go))
        DeliverDestroy(b);
      else
        b->destroyDelivered_ = true;
    }
    if (!anchor->object) return;
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
    if (it == comps.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    comps.erase(it);
    GameObject::Restructured();
    owned.reset();
    return;
  }
  if (Asset::Release(object)) return;
  Debug::LogError("Destroy: unsupported object '" + object->name() + "'");
}

// ---- events, queue, services ----

void Runtime::ReportException(std::exception_ptr e, const Object* context) { Debug::LogException(e, context); }

void Runtime::ForEachLiveBehaviour(const std::function<void(Behaviour*)>& fn) {
  std::vector<std::shared_ptr<ObjectAnchor>> anchors;
  std::function<void(GameObject*)> walk = [&](GameObject* go) {
    for (auto& c : go->components_)
      if (c->isBehaviour()) anchors.push_back(c->Anchor());
    for (auto& child : go->children_) walk(child.get());
  };
  for (auto& scene : scenes_->loaded())
    for (GameObject* root : scene->GetRootGameObjects()) walk(root);
  for (GameObject* root : scenes_->dontDestroyOnLoad().GetRootGameObjects()) walk(root);
  for (auto& a : anchors)
    if (a->object) {
      auto* b = static_cast<Behaviour*>(a->object);
      if (b->isActiveAndEnabled()) fn(b);
    }
}

void Runtime::Quit(int exitCode) {
  if (quit_ || quitting_) return;
  quitting_ = true;
  exitCode_ = exitCode;
  ForEachLiveBehaviour([&](Behaviour* b) { Guarded(*this, b, [&] { b->OnApplicationQuit(); }); });
  Guarded(*this, nullptr, [&] { Application::quitting().Invoke(); });
  settings_->Save();
  quit_ = true;
}

void Runtime::RequestQuit() {
  if (quit_ || quitting_) return;
  if (quitRequestedEvent_.Empty()) {
    Quit(0);
    return;
  }
  Guarded(*this, nullptr, [&] { quitRequestedEvent_.Invoke(); });
}

void Runtime::SetPaused(bool paused) {
  ForEachLiveBehaviour([&](Behaviour* b) { Guarded(*this, b, [&] { b->OnApplicationPause(paused); }); });
  if (paused) settings_->Save();
}

void Runtime::SetFocused(bool focused) {
  focused_ = focused;
  ForEachLiveBehaviour([&](Behaviour* b) { Guarded(*this, b, [&] { b->OnApplicationFocus(focused); }); });
  Guarded(*this, nullptr, [&] { Application::focusChanged().Invoke(focused); });
}

void Runtime::Post(std::function<void()> fn) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

void Runtime::PostEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void Runtime::DrainMainThreadQueue() {
  {
    std::lock_guard lock(queueMutex_);
    queueWork_.swap(queue_);
  }
  for (auto& fn : queueWork_) Guarded(*this, nullptr, fn);
  queueWork_.clear();
}

void Runtime::AddFrameService(FrameService* service) {
  if (!services_.Contains(service)) services_.Add(service);
}

void Runtime::RemoveFrameService(FrameService* service) { services_.Remove(service); }

size_t Runtime::LiveObjectCount() const { return Object::LiveCount(); }
size_t Runtime::RunningRoutineCount() const { return routines_->Count(); }

}  // namespace Engine
