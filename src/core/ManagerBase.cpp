/*
 * Keeps one map from class names to managers and runs each manager's behaviours from a single
 * Update. InitInternal enters the manager in the map and its instance slots, while OnEnable and
 * Start launch routines that wait for a core before adding the manager to it or calling MStart.
 * Behaviours register into a list, and RunPass goes through the awake, enable, start and disable
 * steps before MUpdate and the behaviours' own updates. Two pending flags let it skip steps with
 * nothing new, so code that creates such work must raise them.
 */
#include "core/ManagerBase.h"

#include <algorithm>
#include <exception>
#include <map>

#include "core/Core.h"
#include "core/ManagedBehaviour.h"
#include "core/SplashCore.h"
#include "core/logging/Dbg.h"
#include "engine/GameObject.h"

namespace {

// Name registry: class name (and base class names) to manager.
std::map<std::string, Engine::Ref<ManagerBase>, std::less<>>& Registry() {
  // Never destroyed: managers of a runtime that is itself a static leave it from the exit handlers.
  static auto& registry = *new std::map<std::string, Engine::Ref<ManagerBase>, std::less<>>;
  return registry;
}

bool IsManagerBaseName(std::string_view name) { return name.find("ManagerBase") != std::string_view::npos; }

// Goes from the class itself up through its bases and stops at the first name containing
// "ManagerBase", which gets no entry. A class A over B over ManagerBase yields A, then B.
template <class Fn>
void ForEachRegisteredName(const Engine::TypeInfo& type, Fn&& fn) {
  for (const Engine::TypeInfo* t = &type; t && !IsManagerBaseName(t->name); t = t->base) fn(t->name);
}

// A result equal to list.size() means not found, so callers must test for it before using the
// index.
template <class T>
size_t IndexOf(const std::vector<Engine::Ref<T>>& list, const T* item) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == item) return i;
  return list.size();
}

}  // namespace

ManagerBase::ManagerBase() { SetFrameEvents(kUpdate); }

ManagerBase::ManagerBase(const ManagerBase& other) : SceneBehaviour(other), sceneManager(other.sceneManager) {
  SetFrameEvents(kUpdate);
}

ManagerBase::~ManagerBase() = default;

Engine::Routine ManagerBase::InitRoutine() { co_return; }
Engine::Routine ManagerBase::FinishRoutine() { co_return; }

// ---- registration ----

void ManagerBase::InitInternal() {
  if (inited) return;
  inited = true;
  SetInstance();
}

void ManagerBase::SetInstance() {
  ForEachRegisteredName(GetTypeCached(), [&](std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    // The latest manager takes over a name already present, so a shared base class name leads to
    // whichever manager registered last.
    if (it == registry.end())
      registry.emplace(std::string(name), Engine::Ref<ManagerBase>(this));
    else
      it->second = this;
  });
  AssignInstanceSlots(this);
}

void ManagerBase::UnsetInstance() {
  ForEachRegisteredName(GetTypeCached(), [&](std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it != registry.end()) registry.erase(it);
  });
  AssignInstanceSlots(nullptr);
}

void ManagerBase::DeinitInternal() {
  // Cleared first, so Update no longer runs the pass once tear-down has begun.
  loaded = false;
  UnsetInstance();
  Deinit();
}

ManagerBase* ManagerBase::GetInstanceForManagerName(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second.get();
}

void ManagerBase::ResetRegistry() { Registry().clear(); }

void ManagerBase::RegisterManagedBehaviour(ManagedBehaviour* behaviour) {
  if (!behaviour) return;
  // The counter covers the lists of all managers, so a positive value only makes the search
  // worthwhile; the search decides whether the behaviour is in this one.
  if (behaviour->registrations_ > 0 && IndexOf(registeredBehaviours, behaviour) < registeredBehaviours.size()) return;
  registeredBehaviours.emplace_back(behaviour);
  registeredBehaviourNames.push_back(behaviour->name());
  ++behaviour->registrations_;
  pendingFirstCalls_ = true;
  pendingEnable_ = true;
}

void ManagerBase::UnregisterManagedBehaviour(ManagedBehaviour* behaviour) {
  // A none behaviour is not registered (and must not match a destroyed entry).
  if (!behaviour) return;
  const size_t i = IndexOf(registeredBehaviours, behaviour);
  if (i >= registeredBehaviours.size()) return;
  registeredBehaviours.erase(registeredBehaviours.begin() + static_cast<std::ptrdiff_t>(i));
  // Names run parallel to the behaviours, so both erases must use the same index.
  registeredBehaviourNames.erase(registeredBehaviourNames.begin() + static_cast<std::ptrdiff_t>(i));
  --behaviour->registrations_;
  // MOnDisable is not called here but queued for the pass; the search keeps a behaviour that
  // registers and unregisters twice before then from being queued twice.
  if (IndexOf(registeredDisableBehaviours, behaviour) == registeredDisableBehaviours.size())
    registeredDisableBehaviours.emplace_back(behaviour);
}

const Engine::TypeInfo& ManagerBase::GetTypeCached() const {
  if (!cachedType_) cachedType_ = &GetType();
  return *cachedType_;
}

// ---- logging ----

bool ManagerBase::DebugVerbose() const { return Dbg::MIsVerbose(GetTypeCached()); }

const std::string& ManagerBase::DebugVerboseName() const {
  if (!debugVerboseNameSet_) {
    std::string n = name();
    constexpr std::string_view kWord = "Manager";
    // Each search resumes where the last erase happened, so repeats standing back to back go too.
    // An object named "RoomManager" gives "#Room# ".
    for (size_t pos = n.find(kWord); pos != std::string::npos; pos = n.find(kWord, pos)) n.erase(pos, kWord.size());
    debugVerboseName_ = "#" + n + "# ";
    debugVerboseNameSet_ = true;
  }
  return debugVerboseName_;
}

void ManagerBase::LogError(std::string_view text) const {
  std::string line = DebugVerboseName();
  line += " (Error) ";
  line += text;
  Dbg::LogError(line);
}

Engine::Routine ManagerBase::RefreshDebugVerbose() {
  while (true) {
    verbose = DebugVerbose();
    co_yield Engine::WaitForSeconds{1.0f};
  }
}

// ---- engine events ----

void ManagerBase::OnEnable() {
  SceneBehaviour::OnEnable();
  StartCoroutine(WaitForCoreAndInit());
}

void ManagerBase::Start() {
  SceneBehaviour::Start();
  StartCoroutine(WaitForLoadedAndStart());
}

void ManagerBase::OnDestroy() {
  SceneBehaviour::OnDestroy();
  if (routineOnCore_.IsRunning()) StopCoroutine(routineOnCore_);
  // Only a manager used in place asks to be removed, and the core may already be gone at shutdown.
  if (sceneManager)
    if (Core* core = Core::instance()) core->RemoveSceneManagerAndDeinit(this);
  MOnDestroy();
}

// Routines started on the manager stop with its object, so they may use `this`.
Engine::Routine ManagerBase::WaitForCoreAndInit() {
  while (!Core::Loaded()) co_yield nullptr;
  // OnEnable can run again after set-up, and the core may already hold a manager of this type; in
  // either case nothing is added.
  if (!inited && !Core::GetManagerInstance(GetTypeCached()))
    if (Core* core = Core::instance()) core->AddSceneManagerAndInit(this);
}

Engine::Routine ManagerBase::WaitForLoadedAndStart() {
  while (!((Core::Loaded() || SplashCore::Loaded()) && loaded)) co_yield nullptr;
  // Behaviours listed by now get MAwake ahead of the manager's MStart, and the mark keeps RunPass
  // from repeating it. The wait above also accepts a splash core, whereas Update needs
  // Core::Loaded.
  for (size_t i = 0; i < registeredBehaviours.size(); ++i) {
    ManagedBehaviour* b = registeredBehaviours[i].get();
    if (b && !b->managedAwoken) {
      b->managedAwoken = true;
      b->MAwake();
    }
  }
  MStart();
}

// ---- the per-frame pass ----

void ManagerBase::Update() {
  if (!inited || !loaded || !Core::Loaded()) return;
  try {
    RunPass();
  } catch (const std::exception& e) {
    // The exception may have left the pass after a flag was lowered, so both are raised for the
    // next frame to find the undelivered steps. The behaviour that threw was marked before its
    // call and does not get that same first call again.
    pendingFirstCalls_ = pendingEnable_ = true;
    Dbg::LogError("#Core# Exception in managed behaviour");
    Dbg::LogException(e);
  } catch (...) {
    pendingFirstCalls_ = pendingEnable_ = true;
    Dbg::LogError("#Core# Exception in managed behaviour");
    Dbg::LogException(std::current_exception());
  }
}

void ManagerBase::RunPass() {
  // Drop destroyed entries.
  for (size_t i = registeredBehaviours.size(); i-- > 0;) {
    // Walking backwards means an erase shifts only entries that were already checked.
    if (registeredBehaviours[i]) continue;
    registeredBehaviours.erase(registeredBehaviours.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < registeredBehaviourNames.size())
      registeredBehaviourNames.erase(registeredBehaviourNames.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = registeredDisableBehaviours.size(); i-- > 0;) {
    if (registeredDisableBehaviours[i]) continue;
    registeredDisableBehaviours.erase(registeredDisableBehaviours.begin() + static_cast<std::ptrdiff_t>(i));
    Dbg::LogError("Removing bad disable ManagedBehaviour");
  }

  // The lists may change inside the calls: walk by index, re-reading the length. Registrations
  // and enables during the pass raise the flags again for the steps still to come.
  const bool firstCalls = pendingFirstCalls_;
  // Lowered before the calls, not after, so that a registration made inside one of them is not
  // wiped out.
  pendingFirstCalls_ = false;
  for (size_t i = 0; (firstCalls || pendingFirstCalls_) && i < registeredBehaviours.size(); ++i) {
    ManagedBehaviour* b = registeredBehaviours[i].get();
    if (!b || b->managedAwoken) continue;
    b->managedAwoken = true;
    b->MAwake();
  }
  const bool enables = pendingEnable_;
  pendingEnable_ = false;
  for (size_t i = 0; (enables || pendingEnable_) && i < registeredBehaviours.size(); ++i) {
    ManagedBehaviour* b = registeredBehaviours[i].get();
    // An inactive behaviour is passed over unmarked while the flag is already down, so
    // MarkEnablePending has to raise it once the behaviour becomes active.
    if (!b || b->managedEnabled || !b->enabled()) continue;
    Engine::GameObject* go = b->gameObject();
    if (!go || !go->activeInHierarchy()) continue;
    b->managedEnabled = true;
    b->managedDisabled = false;
    b->MOnEnable();
  }
  // This step does not look at managedEnabled: a listed behaviour gets MStart once even while it
  // is inactive.
  for (size_t i = 0; (firstCalls || pendingFirstCalls_) && i < registeredBehaviours.size(); ++i) {
    ManagedBehaviour* b = registeredBehaviours[i].get();
    if (!b || b->managedStarted) continue;
    b->managedStarted = true;
    b->MStart();
  }
  for (size_t i = 0; i < registeredDisableBehaviours.size(); ++i) {
    ManagedBehaviour* b = registeredDisableBehaviours[i].get();
    // Only the enable step clears managedDisabled, so a behaviour that has had no MOnEnable since
    // its last MOnDisable is not told again.
    if (!b || b->managedDisabled) continue;
    b->managedEnabled = false;
    b->managedDisabled = true;
    pendingEnable_ = true;  // it may still be listed (registered again) and active
    b->MOnDisable();
  }
  registeredDisableBehaviours.clear();

  MUpdate();
  for (size_t i = 0; i < registeredBehaviours.size(); ++i) {
    ManagedBehaviour* b = registeredBehaviours[i].get();
    // A new behaviour registered during these updates is reached by the loop but still lacks its
    // marks, so its updates begin with a later pass.
    if (b && b->managedAwoken && b->managedStarted && b->managedEnabled) b->UpdateInternal();
  }
}
