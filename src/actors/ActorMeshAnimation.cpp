// ActorMesh's animation: states by name, one-shots that fall back to "Movement", hand props,
// parameters with cached ids, the speed rules, and the animation groups that carry the clips.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "actors/ActorAnimationClipsDataObject.h"
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "content/BundleManager.h"
#include "content/cache/CacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "world/RoomManager.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;

namespace {

// Hand attachment points that PlayAcceptedAnim empties before a new state starts, so a prop shown
// for the last state does not stay in the hand.
constexpr const char* kPropNodes[] = {"PropNodes_Prop_Attach_01", "PropNodes_Prop_Attach_02",
                                      "PropNodes_Prop_Attach_03"};
// Idle triggers that PlayAcceptedAnim resets when movement is played, so an idle asked for earlier
// cannot still fire after it.
constexpr const char* kWorldIdles[] = {"World_Idle01", "World_Idle02", "World_Idle03", "World_Idle04"};

// The group of a state or clip: the text before the first "_" (the whole name without one).
std::string GroupOf(const std::string& name) { return name.substr(0, name.find('_')); }

// Gives null when the controller is missing or is a plain one without overrides; the group code
// then has no slots to fill and skips its clip work.
std::shared_ptr<Engine::AnimatorOverrideController> OverrideOf(
    const std::shared_ptr<Engine::RuntimeAnimatorController>& controller) {
  return std::dynamic_pointer_cast<Engine::AnimatorOverrideController>(controller);
}

// The placeholder clips of an override controller's base, each once.
std::vector<Engine::AnimationClipPtr> SlotClips(const Engine::AnimatorOverrideController& over) {
  // Read from the base controller because its clip names are the keys that Set takes when a group
  // fills or clears a slot.
  const auto& base = over.runtimeAnimatorController();
  return base ? base->animationClips() : std::vector<Engine::AnimationClipPtr>{};
}

}  // namespace

// An animator with a controller to run: parameters, speed and pause need one (a model's animator
// without a controller still records the state names asked of the mesh).
Engine::Animator* ActorMesh::ValidAnimator() const {
  Engine::Animator* animator = _meshAnimator.get();
  return animator && animator->runtimeAnimatorController() ? animator : nullptr;
}

// Puts the parameter ids back to -1, the "not hashed yet" mark that CachedID tests, and empties
// the map by name, so ids are computed again on next use.
void ActorMesh::ResetAnimationStatics() {
  _animationIDWalkType = _animationIDIdleType = _animationIDActionType = _animationIDRunType =
      _animationIDMoveSpeed = -1;
  _cachedAnimationIDs.clear();
}

// --- playing states ---

void ActorMesh::PlayAnim(const std::string& name, bool oneShot) {
  // A request on an inactive object is only stored, and MOnEnable plays it later. The name is
  // recorded at once in both cases, so CurrentAnimationName() reports the requested state before
  // the animator has entered it.
  if (!gameObject() || !_meshAnimator) return;
  // Without this test a stored request could get lost: it has already set _currentAnimationName,
  // so asking for the same state again once the object is active would look like a repeat and be
  // dropped.
  const bool pendingSame = _pendingAnimation && _pendingAnimation->first == name;
  // Compared with the stored name: the build clears it to play the shown state again.
  if (!oneShot && name == _currentAnimationName && !pendingSame) return;
  _currentAnimationName = name;
  if (!gameObject()->activeInHierarchy()) {
    _pendingAnimation = std::make_pair(name, oneShot);
    return;
  }
  _pendingAnimation.reset();
  PlayAcceptedAnim(name, oneShot);
}

// Starts a state that PlayAnim or MOnEnable has let through. Movement is triggered at once, while
// other states go through PlayAnimRoutine, which may first have to wait for their clips.
void ActorMesh::PlayAcceptedAnim(const std::string& name, bool oneShot) {
  // An older request may still be waiting for its group; left running, it would set its trigger
  // after the newer one and take the animator back.
  if (_playAnimRoutine.IsRunning()) StopCoroutine(_playAnimRoutine);
  _playAnimRoutine = {};
  for (const char* node : kPropNodes) AttachProp(-1, node, nullptr);
  DBG_LOG("#Anim# " + gameObject()->name() + " plays " + name + (oneShot ? " once" : ""));
  Engine::Animator* animator = ValidAnimator();  // none: no controller to take triggers
  if (name == _animationMovementTriggerName) {
    if (animator)
      for (const char* idle : kWorldIdles) animator->ResetTrigger(GetCachedAnimationIDWithName(idle));
    SetAnimationTrigger(_animationMovementTriggerName);
    return;
  }
  // A movement trigger not yet taken would otherwise pull the animator out of the state about to
  // start. The old one-shot watcher is stopped next, so that it cannot send the new state back to
  // movement.
  if (animator) animator->ResetTrigger(GetCachedAnimationIDWithName(_animationMovementTriggerName));
  if (_oneShotRoutine.IsRunning()) StopCoroutine(_oneShotRoutine);
  _oneShotRoutine = {};
  if (_meshAnimatorController) _playAnimRoutine = StartCoroutine(PlayAnimRoutine(name, oneShot));
}

void ActorMesh::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (!_pendingAnimation || !gameObject() || !gameObject()->activeInHierarchy() || !_meshAnimator) return;
  // Copied before the reset, which destroys the stored pair. The name is set again below because
  // it may have been cleared while the request waited.
  const auto [name, oneShot] = *_pendingAnimation;
  _pendingAnimation.reset();
  _currentAnimationName = name;
  PlayAcceptedAnim(name, oneShot);
}

Engine::Routine ActorMesh::PlayAnimRoutine(std::string name, bool oneShot) {
  return PlayAnimRoutineOf(Ref<ActorMesh>(this), std::move(name), oneShot);
}

// Prepares the animator, detail level and clips in that order, then fires the trigger. The mesh
// may be destroyed during a yield, so Gone(self) is tested after each one before self is used. The
// name is taken by value because the routine can outlive the caller's string.
Engine::Routine ActorMesh::PlayAnimRoutineOf(Ref<ActorMesh> self, std::string name, bool oneShot) {
  if (Gone(self)) co_return;
  if (Engine::Animator* animator = self->_meshAnimator.get(); animator && !animator->enabled()) {
    animator->SetEnabled(true);
    co_yield nullptr;
    if (Gone(self)) co_return;
  }
  // A far mesh is raised to medium before a state is played on it, with one frame for the change
  // to take effect.
  if (self->currentLODDistance && *self->currentLODDistance == ActorMeshLODDistance::Far) {
    self->SetLODDistance(ActorMeshLODDistance::Medium);
    co_yield nullptr;
    if (Gone(self)) co_return;
  }
  // "World_Idle01" gives the group "World", and a name without "_" is its own group.
  const std::string group = GroupOf(name);
  if (!self->_loadedAnimationGroupObjects.contains(group)) {
    if (GCR* runner = GCR::instance()) {
      // Started on GCR and not on the mesh, so stopping _playAnimRoutine for a newer state does
      // not target the load. That matters because the load holds a pending mark in the cache which
      // it has to clear itself. If the load fails, the state is still triggered.
      const Engine::Coroutine load = runner->StartCoroutine(self->LoadAnimationGroup(group));
      co_yield load;
    }
    if (Gone(self)) co_return;
    co_yield nullptr;
    if (Gone(self)) co_return;
  }
  self->ClearAnimationFloats();
  self->SetAnimationTrigger(name);
  if (oneShot) self->_oneShotRoutine = self->StartCoroutine(self->StopOneShotAnim(name));
}

Engine::Routine ActorMesh::StopOneShotAnim(std::string name) {
  return StopOneShotAnimOf(Ref<ActorMesh>(this), std::move(name));
}

// Watches a one-shot in two stages: wait for the state to begin, then wait for its end and return
// to movement. If the animator disappears or another state takes over in the second stage, it
// finishes without asking for movement.
Engine::Routine ActorMesh::StopOneShotAnimOf(Ref<ActorMesh> self, std::string name) {
  // Until the animator has entered the state.
  for (;;) {
    if (Gone(self)) co_return;
    Engine::Animator* animator = self->_meshAnimator.get();
    if (!animator) break;
    if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) break;
    co_yield nullptr;
  }
  for (;;) {
    if (Gone(self)) co_return;
    Engine::Animator* animator = self->_meshAnimator.get();
    if (!animator) break;
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (!state.IsName(name)) break;
    // Only the fraction counts, since normalizedTime's whole part is the number of finished loops:
    // 1.3 gives 0.3 and goes on, 0.95 or 2.95 gives 0.95 and ends. Stopping at 0.9 leaves the last
    // tenth for the change to movement.
    if (state.normalizedTime - std::floor(state.normalizedTime) >= 0.9) {
      // Cleared before movement is requested, so the handle no longer names this routine while
      // PlayAnim runs from inside it.
      self->_oneShotRoutine = {};
      self->SetIsMovementAnimation(true);
      co_return;
    }
    co_yield nullptr;
  }
  self->_oneShotRoutine = {};
}

bool ActorMesh::IsMovementAnimation() { return CurrentAnimationName() == _animationMovementTriggerName; }

// Both values lead to the movement state; false also logs an error, because movement is left only
// by playing another state.
void ActorMesh::SetIsMovementAnimation(bool on) {
  if (!on) Dbg::LogError("Movement State cannot be set false, play an animation to achieve this", this);
  if (CurrentAnimationName() != _animationMovementTriggerName) PlayAnim(_animationMovementTriggerName, false);
}

bool ActorMesh::IsIdleAnimation() { return CurrentAnimationName().find("Idle") != std::string::npos; }

// --- parameters ---

namespace {
// Hashes the name on first use and keeps the id in the caller's slot, where -1 means not computed
// yet.
int CachedID(int& slot, const char* name) {
  if (slot == -1) slot = Engine::Animator::StringToHash(name);
  return slot;
}
}  // namespace

int ActorMesh::AnimationIDWalkType() { return CachedID(_animationIDWalkType, "WalkType"); }
int ActorMesh::AnimationIDIdleType() { return CachedID(_animationIDIdleType, "IdleType"); }
int ActorMesh::AnimationIDActionType() { return CachedID(_animationIDActionType, "ActionType"); }
int ActorMesh::AnimationIDRunType() { return CachedID(_animationIDRunType, "RunType"); }
int ActorMesh::AnimationIDMoveSpeed() { return CachedID(_animationIDMoveSpeed, "MoveSpeed"); }

int ActorMesh::GetCachedAnimationIDWithName(const std::string& name) {
  const auto it = _cachedAnimationIDs.find(name);
  if (it != _cachedAnimationIDs.end()) return it->second;
  const int id = Engine::Animator::StringToHash(name);
  _cachedAnimationIDs.emplace(name, id);
  return id;
}

// True means the parameter was changed; false covers both an unchanged value and an animator
// without a controller. The current value is read from the animator, unlike SetAnimationFloat,
// which compares with its own record.
bool ActorMesh::SetAnimationBool(const std::string& name, bool value) {
  Engine::Animator* animator = ValidAnimator();
  if (!animator) return false;
  const int id = GetCachedAnimationIDWithName(name);
  if (animator->GetBool(id) == value) return false;
  animator->SetBool(id, value);
  return true;
}

bool ActorMesh::SetAnimationTrigger(const std::string& name) {
  Engine::Animator* animator = ValidAnimator();
  if (!animator) return false;
  animator->SetTrigger(GetCachedAnimationIDWithName(name));
  return true;
}

bool ActorMesh::SetAnimationFloat(int id, float value) {
  // The value sent last is checked first: an unchanged value needs nothing of the animator.
  auto it = std::find_if(_lastAnimationFloatValues.begin(), _lastAnimationFloatValues.end(),
                         [id](const auto& last) { return last.first == id; });
  if (it != _lastAnimationFloatValues.end() && it->second == value) return false;
  // Tested before the value is recorded: a value that could not be sent must not count as sent, or
  // the same value would be skipped once a controller is there.
  Engine::Animator* animator = ValidAnimator();
  if (!animator) return false;
  if (it == _lastAnimationFloatValues.end())
    _lastAnimationFloatValues.emplace_back(id, value);
  else
    it->second = value;
  animator->SetFloat(id, value);
  return true;
}

// --- speed and pause ---

void ActorMesh::SetAnimationSpeed(float speed) {
  Engine::Animator* animator = ValidAnimator();
  if (!animator || _overrideAnimationSpeed) return;
  if (const auto& set = _activeAvatarAccessorySetDef) {
    if (set->specialPropertyType == SpecialPropertyType::Dance) {
      const std::string& ref = set->specialPropertyRef;
      const size_t first = ref.find('&');
      if (first != std::string::npos) {
        // Takes the text between the first and second "&": for "a&wave&b", first is 1 and the next
        // "&" is at 6, so 6 - 1 - 1 = 4 characters give "wave". Without a second "&" the length
        // becomes huge and substr takes the rest. The factor applies only while that action's own
        // animation is current.
        const std::string actionId = ref.substr(first + 1, ref.find('&', first + 1) - first - 1);
        const auto action = AvatarActionChartData::GetDefWithDefID(actionId, true);
        if (action && action->animationName == CurrentAnimationName()) speed *= set->specialPropertyFloat;
      }
    }
    if (set->specialPropertyType == SpecialPropertyType::SlowMo) speed *= set->specialPropertyFloat;
  } else if (RoomManager* rooms = RoomManager::instance(); rooms && rooms->UseAstronautAnimation) {
    speed *= _sloMoSpeed;
  }
  animator->speed = speed;
}

// Sets the speed without scaling and makes SetAnimationSpeed ignore later calls. Passing -1 lifts
// that hold; the tolerance allows for float rounding.
void ActorMesh::SetAnimationSpeedRaw(float speed) {
  if (Engine::Animator* animator = ValidAnimator()) animator->speed = speed;
  _overrideAnimationSpeed = std::fabs(speed + 1) > 1e-5f;
}

void ActorMesh::SetAnimationCompletionPercentage(float percentage) {
  if (Engine::Animator* animator = ValidAnimator())
    animator->playbackTime = static_cast<float>(animator->GetCurrentAnimatorClipInfoCount(0)) * percentage;
}

// Pauses by disabling the animator. PlayAnimRoutineOf enables it again, so playing a state other
// than movement also ends the pause.
void ActorMesh::PauseAnimator() {
  if (Engine::Animator* animator = ValidAnimator()) animator->SetEnabled(false);
}

void ActorMesh::UnPauseAnimator() {
  if (Engine::Animator* animator = ValidAnimator()) animator->SetEnabled(true);
}

bool ActorMesh::VerifyMeshAnimator() const { return _meshObject && _meshAnimator; }

// --- hand props ---

void ActorMesh::AttachProp(int attach, const std::string& nodeName, GameObject* prop) {
  if (nodeName.empty()) return;
  Transform* node = GetNode({nodeName}, true);
  if (!node) return;
  const bool show = attach == 1 && prop;
  const bool hide = attach == 0 && prop;
  if (!show && !hide && attach != -1) return;
  bool shown = false;
  for (int i = node->childCount() - 1; i >= 0; --i) {
    GameObject* child = node->GetChild(i)->gameObject();
    if (attach == -1) {
      child->SetActive(false);
    } else if (child->name().find(prop->name()) != std::string::npos) {
      child->SetActive(show);
      shown = shown || show;
    }
  }
  if (show && !shown) GameObject::Instantiate(*prop, node);
}

// --- animation groups ---

Engine::Routine ActorMesh::LoadAnimationGroup(std::string group) {
  return LoadAnimationGroupOf(Ref<ActorMesh>(this), std::move(group));
}

// Loads a group's clips object once per avatar bundle through the shared cache, takes a reference
// for this mesh and puts the clips into the override slots with the same names. Returns early if
// the mesh already has the group.
Engine::Routine ActorMesh::LoadAnimationGroupOf(Ref<ActorMesh> self, std::string group) {
  if (Gone(self) || self->_loadedAnimationGroupObjects.contains(group) || !self->_avatarDef ||
      !CacheManager::instance())
    co_return;
  const std::shared_ptr<::AvatarDef> def = self->_avatarDef;
  // Bundle "b1" and group "World" give "b1_World". UnloadAnimationGroup builds the same key, so
  // the two must change together.
  const std::string key = def->bundleID + "_" + group;
  // Another load of the same key is under way; waiting for it avoids loading the bundle twice. The
  // manager is fetched anew on each pass because it may go away between frames.
  while (CacheManager::instance() && CacheManager::instance()->IsPendingWithHash(CacheGroup::ActorAnimationGroup, key)) {
    co_yield nullptr;
    if (Gone(self)) co_return;
  }
  if (self->_loadedAnimationGroupObjects.contains(group)) co_return;
  CacheManager* cache = CacheManager::instance();
  if (!cache) co_return;
  if (!cache->GetCachedInstanceWithHash(CacheGroup::ActorAnimationGroup, key)) {
    // Set before the first yield of the load, so that others asking for this key wait above. Each
    // way out after this has to end the pending state, or they would wait for ever.
    cache->SetPendingWithHash(CacheGroup::ActorAnimationGroup, key);
    // Shared between this routine and the callback, so the callback still has a valid place to
    // write even if the routine has ended.
    auto loaded = std::make_shared<Ref<GameObject>>();
    if (BundleManager* bundles = BundleManager::instance()) {
      // Made outside the yield: g++ 12 destroys a closure temporary of a co_yield twice.
      Engine::Routine load = bundles->LoadBundledAsset<GameObject>(
          def->fullBundleID + "AnimationGroup" + group + "/", [loaded](GameObject* object) { *loaded = object; },
          BundleLoadType::InstantiateAsset, BundleQueue::AvatarNetworkAnim, AssetQualityLevel::None);
      co_yield std::move(load);
    }
    cache = CacheManager::instance();
    if (!Gone(self) && loaded->get() && cache) {
      cache->SetInstanceWithHash(CacheGroup::ActorAnimationGroup, key, loaded->get(), false);
    } else {
      if (cache) cache->RemovePendingWithHash(CacheGroup::ActorAnimationGroup, key);
      // Nobody will take it: a mesh gone meanwhile must not leave the group object behind.
      if (GameObject* orphan = loaded->get()) Engine::Object::Destroy(orphan);
      if (Gone(self)) co_return;
      Dbg::LogWarning("Animation group " + key + " could not be loaded; its states play on placeholders",
                      self.get());
    }
  }
  if (!cache) co_return;
  // Other work ran during the yield, so the group may be recorded by now. Leaving here keeps it to
  // one reference per recorded group, which matches the single release on unload.
  if (self->_loadedAnimationGroupObjects.contains(group)) {
    cache->RemovePendingWithHash(CacheGroup::ActorAnimationGroup, key);
    co_return;
  }
  GameObject* object = cache->GetReferenceWithHash(CacheGroup::ActorAnimationGroup, key, self->gameObject());
  if (!object) co_return;
  // Recorded only once a reference is held, so a failed load leaves the group unrecorded and a
  // later request tries again. It is recorded before the clips are checked, so an object without
  // clips is not requested again.
  self->_loadedAnimationGroupObjects[group] = object;
  const auto* clips = object->GetComponent<ActorAnimationClipsDataObject>();
  const auto over = OverrideOf(self->_meshAnimatorController);
  if (!clips || !over) co_return;
  // The avatar's "World" group decides whether the actor may use the fly idle: off by default, on
  // when one of the clips has that name.
  if (group == "World")
    if (ActorBase* actor = self->actorBase()) {
      actor->FlyIdleEnabled = false;
      for (const Engine::AnimationClipPtr& clip : clips->animationClips)
        if (clip && clip->name.find("World_FlyIdle01") != std::string::npos) actor->FlyIdleEnabled = true;
    }
  for (const Engine::AnimationClipPtr& slot : SlotClips(*over))
    for (const Engine::AnimationClipPtr& clip : clips->animationClips)
      if (clip && clip->name == slot->name) {
        // The slot keeps its placeholder name as key and plays the loaded clip; the first clip
        // with a matching name wins.
        over->Set(slot->name, clip);
        break;
      }
}

void ActorMesh::UnloadAnimationGroup(const std::string& group) {
  if (_avatarDef && gameObject())
    if (CacheManager* cache = CacheManager::instance())
      cache->DereferenceWithHash(CacheGroup::ActorAnimationGroup, _avatarDef->bundleID + "_" + group, gameObject());
  const auto it = _loadedAnimationGroupObjects.find(group);
  if (it == _loadedAnimationGroupObjects.end()) return;
  // Copied because the erase below destroys the map entry. The object may already be gone after
  // the release above, so it is tested before its clips are read.
  const Ref<GameObject> object = it->second;
  _loadedAnimationGroupObjects.erase(it);
  const auto* clips = object ? object->GetComponent<ActorAnimationClipsDataObject>() : nullptr;
  const auto over = OverrideOf(_meshAnimatorController);
  if (!clips || !over) return;
  std::set<std::string> names;
  for (const Engine::AnimationClipPtr& clip : clips->animationClips) {
    if (!clip) {
      Dbg::LogError("Null clip found on " + (_avatarDef ? _avatarDef->defName : std::string()) + " AnimationClipsData",
                    this);
      continue;
    }
    names.insert(clip->name);
  }
  // Clears only the slots whose names occur in this group, so clips from other groups stay in
  // place.
  for (const Engine::AnimationClipPtr& slot : SlotClips(*over))
    if (names.contains(slot->name)) over->Set(slot->name, nullptr);
}

void ActorMesh::UnloadAllAnimationGroups() {
  // The names are collected first because UnloadAnimationGroup erases from the map, which must not
  // happen while it is being iterated.
  std::vector<std::string> groups;
  for (const auto& [group, object] : _loadedAnimationGroupObjects) groups.push_back(group);
  for (const std::string& group : groups) UnloadAnimationGroup(group);
  _loadedAnimationGroupObjects.clear();
}

Engine::Routine ActorMesh::LoadAnimationGroupsForBuild() { return LoadAnimationGroupsForBuildOf(Ref<ActorMesh>(this)); }

// Normally loads just "World" and waits for it, leaving other groups to be loaded when a state
// needs them. With loadAllAnimationGroups set, it starts every group at once and returns without
// waiting.
Engine::Routine ActorMesh::LoadAnimationGroupsForBuildOf(Ref<ActorMesh> self) {
  if (Gone(self)) co_return;
  ActorBase* actor = self->actorBase();
  if (!actor || !actor->loadAllAnimationGroups) {
    co_yield self->LoadAnimationGroup("World");
    co_return;
  }
  std::vector<std::string> groups;
  if (const auto over = OverrideOf(self->_meshAnimatorController))
    for (const Engine::AnimationClipPtr& clip : over->animationClips()) {
      // Many clips share a group, such as "World_Idle01" and "World_Idle02", so each group is
      // listed once and those already loaded are left out.
      const std::string group = GroupOf(clip->name);
      if (!self->_loadedAnimationGroupObjects.contains(group) &&
          std::find(groups.begin(), groups.end(), group) == groups.end())
        groups.push_back(group);
    }
  if (GCR* runner = GCR::instance())
    for (const std::string& group : groups) runner->StartCoroutine(self->LoadAnimationGroup(group));
}

// Frees groups fetched for single states once the mesh is back in movement, at most one per
// update, which spreads the work over frames. "World" stays, and so does everything when the actor
// asked for all groups.
void ActorMesh::UnloadOneIdleAnimationGroup() {
  if (CurrentAnimationName() != _animationMovementTriggerName) return;
  if (ActorBase* actor = actorBase(); actor && actor->loadAllAnimationGroups) return;
  for (const auto& [group, object] : _loadedAnimationGroupObjects)
    if (group != "World") {
      // Copied because group refers into the entry that the call erases. The loop must return
      // right after, since its iterator is no longer valid.
      const std::string name = group;
      UnloadAnimationGroup(name);
      return;
    }
}

void ActorMesh::MUpdate() {
  ManagedBehaviour::MUpdate();
  UnloadOneIdleAnimationGroup();
}

std::vector<Engine::Animation*> ActorMesh::GetAccessoryAnimations() {
  if (!gameObject()) return {};
  return gameObject()->GetComponentsInChildren<Engine::Animation>(false);
}
