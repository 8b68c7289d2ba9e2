/*
 * Fills, hands out and thins the per-group lists of cached scene objects. A loader marks a hash as
 * pending, then SetInstanceWithHash clears the mark and stores the object; later callers take a
 * copy or a shared reference. Groups exist only between Init and ClearCache: outside that span
 * lookups find nothing and storing logs an error. Lookups return pointers into the vectors, so do
 * not keep one across a call that stores or evicts.
 */
#include "content/cache/CacheManager.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view hash) {
  return std::find(list.begin(), list.end(), hash) != list.end();
}

}  // namespace

void CachedInstanceGroup::SetCacheGroup(::CacheGroup group) {
  cacheGroup_ = group;
  editorGroupName = CacheManager::GroupName(group);
}

const char* CacheManager::GroupName(::CacheGroup group) {
  switch (group) {
    case ::CacheGroup::Default: return "Default";
    case ::CacheGroup::ActorMesh: return "ActorMesh";
    case ::CacheGroup::ActorAnimationGroup: return "ActorAnimationGroup";
  }
  return "Unknown";
}

Engine::GameObject* CacheManager::CacheGroupGameObject() {
  // The Ref also reads as empty once the root has been destroyed, so the next call builds a new
  // one.
  if (!_cacheGroupGameObject) {
    Engine::GameObject* root = Engine::GameObject::Create("CacheManagerGroup");
    Engine::SceneManager::DontDestroyOnLoad(root);
    root->transform()->SetLocalPosition({0, 0, 0});
    root->transform()->SetLocalRotation(Engine::Quaternion::identity());
    root->transform()->SetLocalScale({1, 1, 1});
    // SetInstanceWithHash does not deactivate what it stores; the inactive root above is what
    // keeps cached objects inactive.
    root->SetActive(false);
    _cacheGroupGameObject = root;
  }
  return _cacheGroupGameObject.get();
}

void CacheManager::Init() {
  if (Engine::GameObject* old = _cacheGroupGameObject.get()) {
    Dbg::LogError("_cacheGroupGameObject already exists!?");
    Engine::Object::DestroyImmediate(old);
    // Emptied so that the call below builds a new root instead of returning the old one.
    _cacheGroupGameObject = nullptr;
  }
  Engine::GameObject* root = CacheGroupGameObject();
  struct Setup {
    ::CacheGroup group;
    bool useReferences;
    int32_t maxCount;
    float timeout;
  };
  // Count-evicted groups go by maxCount, the reference-evicted one by timeout: ActorMesh settles
  // at 10 objects, while an unused animation group lasts for 1.0 of summed frame steps.
  constexpr Setup kGroups[] = {
      {::CacheGroup::Default, false, 20, 0},
      {::CacheGroup::ActorMesh, false, 10, 0},
      {::CacheGroup::ActorAnimationGroup, true, 10, 1.0f},
  };
  _cachedInstanceGroups.clear();
  for (const Setup& setup : kGroups) {
    CachedInstanceGroup group;
    group.SetCacheGroup(setup.group);
    group.useReferences = setup.useReferences;
    group.maxCount = setup.maxCount;
    group.timeout = setup.timeout;
    _cachedInstanceGroups.push_back(std::move(group));
  }
  for (CachedInstanceGroup& group : _cachedInstanceGroups) {
    Engine::GameObject* holder = Engine::GameObject::Create(group.editorGroupName);
    holder->transform()->SetParent(root->transform(), false);
    // A raw pointer that holds only as long as the holder does, and the holder goes when the root
    // is destroyed.
    group.transform = holder->transform();
  }
}

void CacheManager::MUpdate() { Evict(Engine::Time::deltaTime()); }

void CacheManager::Evict(float deltaTime) {
  for (CachedInstanceGroup& group : _cachedInstanceGroups) {
    if (group.useReferences)
      EvictByReferences(group, deltaTime);
    else
      EvictByCount(group);
  }
}

// The timer runs only while nobody refers to the instance and its hash is not pending. With a
// timer of 1.0 and steps of 0.4 it goes 0.6, 0.2, -0.2, so the third pass drops the instance. A
// timer already at zero drops it on the first such pass.
void CacheManager::EvictByReferences(CachedInstanceGroup& group, float deltaTime) {
  for (size_t i = 0; i < group.instances.size();) {
    CachedInstance& instance = group.instances[i];
    bool removed = false;
    if (instance.references.empty() && !Contains(group.pendingHashes, instance.hash)) {
      if (instance.timer > 0) instance.timer -= deltaTime;
      if (instance.timer <= 0) {
        if (Engine::GameObject* object = instance.gameObject.get()) Engine::Object::Destroy(object);
        group.instances.erase(group.instances.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
    // After the erase, `instance` no longer refers to this element and index i holds the next one,
    // so the pass goes on without touching it or advancing.
    if (removed) continue;
    // Runs after the check above, so an instance whose last referrer has just vanished starts its
    // countdown on the next pass.
    std::erase_if(instance.references, [](const Engine::Ref<Engine::GameObject>& r) { return !r; });
    ++i;
  }
}

void CacheManager::EvictByCount(CachedInstanceGroup& group) {
  // The clamp matters because a negative maxCount cast to size_t would become a huge limit. With a
  // limit of 10 and 12 instances, two passes are needed to get back to 10.
  if (group.instances.size() <= static_cast<size_t>(std::max(group.maxCount, 0))) return;
  // New instances are appended, so the front was stored first. Handing out copies does not change
  // its place.
  CachedInstance& oldest = group.instances.front();
  // A pending front blocks the whole pass; the second oldest is not tried in its place.
  if (Contains(group.pendingHashes, oldest.hash)) return;
  if (Engine::GameObject* object = oldest.gameObject.get()) Engine::Object::Destroy(object);
  group.instances.erase(group.instances.begin());
}

CachedInstanceGroup* CacheManager::GetCachedInstanceGroup(::CacheGroup group) {
  for (CachedInstanceGroup& g : _cachedInstanceGroups)
    if (g.CacheGroup() == group) return &g;
  return nullptr;
}

CachedInstance* CacheManager::GetCachedInstanceWithHash(::CacheGroup group, std::string_view hash) {
  CachedInstanceGroup* g = GetCachedInstanceGroup(group);
  if (!g) return nullptr;
  for (CachedInstance& instance : g->instances)
    if (instance.hash == hash) return &instance;
  return nullptr;
}

void CacheManager::SetInstanceWithHash(::CacheGroup group, std::string_view hash, Engine::GameObject* object,
                                       bool clone) {
  CachedInstanceGroup* g = GetCachedInstanceGroup(group);
  if (!g) {
    Dbg::LogError(std::string("CacheManager: no group ") + GroupName(group));
    return;
  }
  // Done before the early return below, so loaders waiting on the hash are released even when the
  // load gave no object.
  RemovePendingWithHash(group, hash);
  if (GetCachedInstanceWithHash(group, hash) || !object) return;
  // Without `clone` the cache takes over the object itself, and eviction will destroy it.
  Engine::GameObject* cached = clone ? Engine::GameObject::Instantiate(*object) : object;
  CachedInstance instance;
  instance.hash = std::string(hash);
  instance.gameObject = cached;
  instance.timer = g->timeout;
  g->instances.push_back(std::move(instance));
  cached->transform()->SetParent(g->transform, true);
  cached->SetName("Cached_" + std::string(hash));
}

Engine::GameObject* CacheManager::GetNewInstanceWithHash(::CacheGroup group, std::string_view hash) {
  CachedInstance* instance = GetCachedInstanceWithHash(group, hash);
  // The entry can outlast its object if something else destroyed it; that counts as not cached.
  if (!instance || !instance->gameObject) return nullptr;
  instance->timer = GetCachedInstanceGroup(group)->timeout;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*instance->gameObject.get());
  copy->SetActive(true);
  return copy;
}

// A referrer is recorded once however often it asks, so a single DereferenceWithHash releases it.
// A null referrer gets the object but does not hold it in the cache.
Engine::GameObject* CacheManager::GetReferenceWithHash(::CacheGroup group, std::string_view hash,
                                                       Engine::GameObject* referrer) {
  CachedInstance* instance = GetCachedInstanceWithHash(group, hash);
  if (!instance) return nullptr;
  instance->timer = GetCachedInstanceGroup(group)->timeout;
  const bool known = std::any_of(instance->references.begin(), instance->references.end(),
                                 [&](const Engine::Ref<Engine::GameObject>& r) { return r.get() == referrer; });
  if (referrer && !known) instance->references.emplace_back(referrer);
  return instance->gameObject.get();
}

// Only removes the referrer; destroying the object is left to EvictByReferences once the timer has
// run out.
void CacheManager::DereferenceWithHash(::CacheGroup group, std::string_view hash, Engine::GameObject* referrer) {
  CachedInstance* instance = GetCachedInstanceWithHash(group, hash);
  if (!instance || !referrer) return;
  const auto it = std::find_if(instance->references.begin(), instance->references.end(),
                               [&](const Engine::Ref<Engine::GameObject>& r) { return r.get() == referrer; });
  if (it != instance->references.end()) instance->references.erase(it);
}

void CacheManager::SetPendingWithHash(::CacheGroup group, std::string_view hash) {
  CachedInstanceGroup* g = GetCachedInstanceGroup(group);
  // Keeps each hash in the list once, so one removal clears the mark.
  if (g && !Contains(g->pendingHashes, hash)) g->pendingHashes.emplace_back(hash);
}

void CacheManager::RemovePendingWithHash(::CacheGroup group, std::string_view hash) {
  CachedInstanceGroup* g = GetCachedInstanceGroup(group);
  if (!g) return;
  const auto it = std::find(g->pendingHashes.begin(), g->pendingHashes.end(), hash);
  if (it != g->pendingHashes.end()) g->pendingHashes.erase(it);
}

bool CacheManager::IsPendingWithHash(::CacheGroup group, std::string_view hash) {
  CachedInstanceGroup* g = GetCachedInstanceGroup(group);
  return g && Contains(g->pendingHashes, hash);
}

void CacheManager::ClearCache() {
  // The holders and cached objects hang below the root and go with it, so afterwards only the
  // bookkeeping is left to empty.
  if (Engine::GameObject* root = _cacheGroupGameObject.get()) Engine::Object::DestroyImmediate(root);
  _cacheGroupGameObject = nullptr;
  for (CachedInstanceGroup& group : _cachedInstanceGroups) {
    group.instances.clear();
    group.pendingHashes.clear();
  }
  _cachedInstanceGroups.clear();
}
