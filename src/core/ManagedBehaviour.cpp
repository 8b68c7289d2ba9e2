/*
 * Ties a scene behaviour to the manager named for its class. Awake runs the managed awake once,
 * and OnEnable starts a routine on the global runner that waits for a core and the manager, then
 * registers the behaviour. OnDisable either takes the registration back or stops the routine and
 * runs the events the behaviour has missed; OnDestroy delivers a disable that is still waiting
 * before the destroy event. The second half finds children by name through a lazily built map,
 * with a slower part-of-name search behind it.
 */
#include "core/ManagedBehaviour.h"

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>
#include <unordered_map>

#include "core/Core.h"
#include "core/ManagerBase.h"
#include "core/SplashCore.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/GameObject.h"
#include "util/FastText.h"

namespace {

// Used for classes that carry no manager attribute.
constexpr std::string_view kDefaultManagerName = "PlatformManager";

// Class short name to manager name, shared by all behaviours. Never destroyed: behaviours of a
// runtime that is itself a static are destroyed by the exit handlers, after this map was made.
std::map<std::string, std::string, std::less<>>& ManagerNameMap() {
  static auto& map = *new std::map<std::string, std::string, std::less<>>;
  return map;
}

// Removes each "_jnt", also in the middle: "arm_jnt_l" becomes "arm_l". It matches lower case
// only, so callers lower the name first.
std::string WithoutJnt(std::string text) {
  constexpr std::string_view kJnt = "_jnt";
  for (size_t pos = text.find(kJnt); pos != std::string::npos; pos = text.find(kJnt, pos)) text.erase(pos, kJnt.size());
  return text;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// Maps lowered names without "_jnt" to transforms, the root included. The handles let
// FastFindMapped notice an entry whose transform is gone.
struct ManagedBehaviour::ChildNameMap {
  std::unordered_map<std::string, Engine::Ref<Engine::Transform>> byName;

  void Build(Engine::Transform* root) {
    byName.clear();
    if (root) Add(root);
  }
  void Add(Engine::Transform* t) {
    // try_emplace keeps the first of several equal names, and a parent is added before its
    // children, so the earliest in depth-first order wins.
    byName.try_emplace(WithoutJnt(FastToLower(t->gameObject()->name())), t);
    for (int i = 0; i < t->childCount(); ++i) Add(t->GetChild(i));
  }
};

ManagedBehaviour::ManagedBehaviour() { SetFrameEvents(0); }

// Copies only the base part; this class's own members start as in a new behaviour, so the copy
// does not take over the other's registration.
ManagedBehaviour::ManagedBehaviour(const ManagedBehaviour& other) : SceneBehaviour(other) { SetFrameEvents(0); }

// Defined here because destroying the child map's unique_ptr needs the complete ChildNameMap.
ManagedBehaviour::~ManagedBehaviour() = default;

void ManagedBehaviour::ResetManagerNameMap() { ManagerNameMap().clear(); }

// ---- manager look-up ----

ManagerBase* ManagedBehaviour::Manager() { return FindManager(true); }

// Tries the kept handle, then the kept name, then the map shared by class, so the attribute is
// read only for a class not yet in the map. A failed look-up is not remembered, and the next call
// tries again.
ManagerBase* ManagedBehaviour::FindManager(bool logMissing) {
  if (ManagerBase* m = manager_.get()) return m;
  if (managerName_.empty()) {
    const std::string_view className = GetType().name;
    auto& map = ManagerNameMap();
    auto it = map.find(className);
    if (it == map.end()) {
      managerAttribute_ = ManagerAttribute();
      const std::string_view name = managerAttribute_ ? managerAttribute_->managerName : kDefaultManagerName;
      it = map.emplace(std::string(className), std::string(name)).first;
    }
    managerName_ = it->second;
  }
  if (ManagerBase* m = ManagerBase::GetInstanceForManagerName(managerName_)) {
    manager_ = m;
    return m;
  }
  if (logMissing) Dbg::LogError("ManagedBehaviour " + name() + " has null Manager with name: " + managerName_, this);
  return nullptr;
}

// ---- engine events ----

void ManagedBehaviour::Awake() {
  SceneBehaviour::Awake();
  // Comes before MAwake so that the instance is already set when the managed awake runs.
  SetInstanceInternal();
  if (!managedAwoken) {
    managedAwoken = true;
    MAwake();
  }
  UAwake();
}

void ManagedBehaviour::OnEnable() {
  SceneBehaviour::OnEnable();
  // Uses only the handle already held, so a first enable neither looks for a manager nor logs a
  // missing one.
  if (ManagerBase* manager = manager_.get()) manager->MarkEnablePending();
  if (managedRegistered) return;
  if (GCR* runner = GCR::instance()) registerWithManagerRoutine_ = runner->StartCoroutine(RegisterWithManager(this));
}

// Runs on the global runner, which outlives the behaviour: it holds the behaviour by handle and
// ends when the behaviour is gone.
Engine::Routine ManagedBehaviour::RegisterWithManager(Engine::Ref<ManagedBehaviour> self) {
  if (!self || self->managedRegistered) co_return;
  // Set before the wait, so enabling again meanwhile does not start a second routine. While the
  // routine runs, the flag therefore means "under way", not "done".
  self->managedRegistered = true;
  // Either core is enough. The handle is tested after each yield because the behaviour can be
  // destroyed in between.
  while (!Core::Loaded() && !SplashCore::Loaded()) {
    co_yield nullptr;
    if (!self) co_return;
  }
  while (true) {
    if (ManagerBase* manager = self->Manager()) {
      manager->RegisterManagedBehaviour(self.get());
      co_return;
    }
    co_yield nullptr;
    if (!self) co_return;
  }
}

void ManagedBehaviour::UnregisterWithManager() {
  // Cleared ahead of the early return, so a later enable can register again.
  managedRegistered = false;
  // The manager it registered with is gone, and its lists with it: nothing to take back.
  if (Core::Quitting() || manager_.WasDestroyed()) return;
  if (ManagerBase* manager = Manager()) manager->UnregisterManagedBehaviour(this);
}

void ManagedBehaviour::OnDisable() {
  SceneBehaviour::OnDisable();
  if (Core::Quitting() || Core::IsResetting()) return;
  // Without a routine handle the registration is simply taken back; with one, the routine is
  // stopped and the missed events run below.
  if (managedRegistered && !registerWithManagerRoutine_) {
    UnregisterWithManager();
    return;
  }
  if (registerWithManagerRoutine_) {
    if (GCR* runner = GCR::InstanceIfExists()) {
      // Stopped before it registered: the next enable starts a new registration.
      if (registerWithManagerRoutine_.IsRunning()) managedRegistered = false;
      runner->StopCoroutine(registerWithManagerRoutine_);
    }
  }
  // The flags skip events that already ran. A behaviour disabled before its manager got to it
  // still has MStart, MOnEnable and MOnDisable, in that order.
  if (!managedStarted) {
    managedStarted = true;
    MStart();
  }
  if (!managedEnabled) {
    managedEnabled = true;
    // Lets the block below run, so this MOnEnable is paired with an MOnDisable.
    managedDisabled = false;
    MOnEnable();
  }
  if (!managedDisabled) {
    managedEnabled = false;
    managedDisabled = true;
    MOnDisable();
  }
}

void ManagedBehaviour::OnDestroy() {
  SceneBehaviour::OnDestroy();
  if (Core::Quitting() || manager_.WasDestroyed()) return;
  // One that never reached its manager (inactive since it was made) and outlives it has nothing
  // to take back: its manager going first is no fault.
  ManagerBase* manager = FindManager(managedRegistered);
  if (!manager) return;
  UnsetInstanceInternal();
  // Still being in this list means MOnDisable has not been delivered. It is called here so that it
  // comes before MOnDestroy, and the entry is removed so the manager does not keep a behaviour
  // that is going away.
  auto& waiting = manager->registeredDisableBehaviours;
  for (size_t i = 0; i < waiting.size(); ++i) {
    if (waiting[i].get() != this) continue;
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
    managedEnabled = false;
    managedDisabled = true;
    MOnDisable();
    break;
  }
  MOnDestroy();
}

// ---- child look-up ----

void ManagedBehaviour::ResetFastFindChildByName() { fastFindChildByNameDict_.reset(); }

// Expects the map to exist. An unknown name gives nullptr at once; an entry whose transform is
// gone causes one rebuild from `inParent` and a second look-up, since the rebuild invalidates the
// first iterator.
Engine::Transform* ManagedBehaviour::FastFindMapped(Engine::Transform* inParent, const std::string& wanted) {
  auto& byName = fastFindChildByNameDict_->byName;
  auto it = byName.find(wanted);
  if (it == byName.end()) return nullptr;
  if (Engine::Transform* hit = it->second.get()) return hit;
  Dbg::LogError("FastFindChild hit a null entry, rebuilding dictionary");
  fastFindChildByNameDict_->Build(inParent);
  auto again = byName.find(wanted);
  return again == byName.end() ? nullptr : again->second.get();
}

void ManagedBehaviour::FastFindChildrenByName(Engine::Transform* inParent, std::span<const std::string_view> names,
                                              std::span<Engine::Transform*> found) {
  // The map is built from the parent of the first search and shared by both look-ups until
  // ResetFastFindChildByName; a later call with another parent still reads it.
  if (!fastFindChildByNameDict_) {
    fastFindChildByNameDict_ = std::make_unique<ChildNameMap>();
    fastFindChildByNameDict_->Build(inParent);
  }
  // The children of `inParent` in the order of the fuzzy search (depth first), lowered once.
  std::vector<std::pair<Engine::Transform*, std::string>> walk;
  bool walked = false;
  auto walkFrom = [&walk](auto& self, Engine::Transform* t) -> void {
    walk.emplace_back(t, FastToLower(t->gameObject()->name()));
    for (int i = 0; i < t->childCount(); ++i) self(self, t->GetChild(i));
  };
  // Stops at the shorter span; further entries of `found` are left untouched.
  for (size_t n = 0; n < names.size() && n < found.size(); ++n) {
    const std::string wanted = FastToLower(names[n]);
    Engine::Transform* hit = FastFindMapped(inParent, wanted);
    found[n] = nullptr;
    // A name that maps to the parent itself gives nullptr without a fuzzy search, as
    // FastFindChildByName does when it excludes the parent.
    if (hit == inParent && hit) continue;
    if (hit) {
      found[n] = hit;
      continue;
    }
    if (!inParent) continue;
    // The tree is walked at most once per call, and only when some name is missing from the map.
    if (!walked) {
      walked = true;
      for (int i = 0; i < inParent->childCount(); ++i) walkFrom(walkFrom, inParent->GetChild(i));
    }
    for (const auto& [t, lower] : walk)
      if (Contains(lower, wanted)) {
        found[n] = t;
        break;
      }
  }
}

Engine::Transform* ManagedBehaviour::FastFindChildByName(Engine::Transform* inParent, std::string_view inFindName,
                                                         bool InExcludeParent, bool inFuzzySearch,
                                                         bool inShowMissingError) {
  if (!fastFindChildByNameDict_) {
    fastFindChildByNameDict_ = std::make_unique<ChildNameMap>();
    fastFindChildByNameDict_->Build(inParent);
  }
  const std::string& wanted = FastToLower(inFindName);
  Engine::Transform* hit = FastFindMapped(inParent, wanted);

  if (!InExcludeParent) {
    if (hit && hit == inParent) return inParent;
    // The parent is tested before a mapped child is returned: a fuzzy search for "arm" under
    // "Armature" returns the parent even if a child is called "arm".
    if (inFuzzySearch && inParent && Contains(WithoutJnt(FastToLower(inParent->gameObject()->name())), wanted)) {
      Dbg::LogError("Found child slow: " + std::string(inFindName) + " in " + name());
      return inParent;
    }
  } else if (hit && hit == inParent) {
    return nullptr;
  }
  if (hit) return hit;

  if (inFuzzySearch && inParent) {
    struct Search {
      const std::string& wanted;
      Engine::Transform* Find(Engine::Transform* t) const {
        // Names keep their "_jnt" here, unlike in the map: "hand_jnt" misses the map but matches a
        // child "Hand_jnt". The first match in depth-first order wins.
        if (Contains(FastToLower(t->gameObject()->name()), wanted)) return t;
        for (int i = 0; i < t->childCount(); ++i)
          if (Engine::Transform* found = Find(t->GetChild(i))) return found;
        return nullptr;
      }
    } search{wanted};
    for (int i = 0; i < inParent->childCount(); ++i)
      if (Engine::Transform* found = search.Find(inParent->GetChild(i))) return found;
  }
  if (inShowMissingError) Dbg::LogError("Failed to find child: " + std::string(inFindName) + " in " + name());
  return nullptr;
}
