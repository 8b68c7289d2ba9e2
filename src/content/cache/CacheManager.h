#pragma once
// Loaded scene objects (actor models, actor animation sets) kept under string hashes, so that the
// next actor of the same look takes a copy or a shared reference instead of loading again.
//
// Groups evict in the managed update: a count-evicted group drops its oldest instance (at most
// one a frame) while it holds more than maxCount and the oldest hash is not pending; a
// reference-evicted group counts an unreferenced, non-pending instance's timer down by the
// frame's step and drops it at zero, then forgets referrers that no longer exist. A pending
// mark lets one loader fetch a hash while others wait. Cached objects sit inactive under the
// group's holder, below the cache root "CacheManagerGroup". ClearCache destroys them all and
// empties the groups; the game's restart runs it. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

enum class CacheGroup : int32_t { Default = 0, ActorMesh = 1, ActorAnimationGroup = 2 };

struct CachedInstance {
  std::string hash;
  Engine::Ref<Engine::GameObject> gameObject;
  float timer = 0;
  std::vector<Engine::Ref<Engine::GameObject>> references;
};

struct CachedInstanceGroup {
  std::string editorGroupName;
  Engine::Transform* transform = nullptr;
  bool useReferences = false;
  int32_t maxCount = 10;
  float timeout = 0;
  std::vector<std::string> pendingHashes;
  std::vector<CachedInstance> instances;

  ::CacheGroup CacheGroup() const { return cacheGroup_; }
  // Also names the group after the value.
  void SetCacheGroup(::CacheGroup group);

 private:
  ::CacheGroup cacheGroup_ = ::CacheGroup::Default;
};

class CacheManager : public SingletonManagerBase<CacheManager> {
  KVRT_TYPE(CacheManager, SingletonManagerBase<CacheManager>, "CacheManager")

 public:
  CacheManager() = default;
  CacheManager(const CacheManager& other) : SingletonManagerBase(other) {}

  static const char* GroupName(::CacheGroup group);
  // The cache root, made on first use.
  static Engine::GameObject* CacheGroupGameObject();

  // The root (an existing one is logged and replaced), the three groups and their holders.
  void Init() override;
  // One eviction pass over every group, with the frame's time step.
  void MUpdate() override;
  void Evict(float deltaTime);

  CachedInstanceGroup* GetCachedInstanceGroup(::CacheGroup group);
  CachedInstance* GetCachedInstanceWithHash(::CacheGroup group, std::string_view hash);
  // Clears the pending mark; a hash already cached keeps its object (the offered one stays the
  // caller's). With `clone` a copy is cached instead of the object.
  void SetInstanceWithHash(::CacheGroup group, std::string_view hash, Engine::GameObject* object, bool clone);
  // A new active copy that belongs to the caller; none when not cached. Restarts the timer.
  Engine::GameObject* GetNewInstanceWithHash(::CacheGroup group, std::string_view hash);
  // The cached object itself, shared; the referrer is recorded. Restarts the timer.
  Engine::GameObject* GetReferenceWithHash(::CacheGroup group, std::string_view hash, Engine::GameObject* referrer);
  void DereferenceWithHash(::CacheGroup group, std::string_view hash, Engine::GameObject* referrer);
  void SetPendingWithHash(::CacheGroup group, std::string_view hash);
  void RemovePendingWithHash(::CacheGroup group, std::string_view hash);
  bool IsPendingWithHash(::CacheGroup group, std::string_view hash);
  void ClearCache();

  const std::vector<CachedInstanceGroup>& groups() const { return _cachedInstanceGroups; }
  static void ResetStatics() { _cacheGroupGameObject = nullptr; }

 private:
  static void EvictByReferences(CachedInstanceGroup& group, float deltaTime);
  static void EvictByCount(CachedInstanceGroup& group);

  std::vector<CachedInstanceGroup> _cachedInstanceGroups;
  inline static Engine::Ref<Engine::GameObject> _cacheGroupGameObject;
};

// The camera's manager: no state beyond the manager base.
class CameraManager : public SingletonManagerBase<CameraManager> {
  KVRT_TYPE(CameraManager, SingletonManagerBase<CameraManager>, "CameraManager")

 public:
  CameraManager() = default;
  CameraManager(const CameraManager& other) : SingletonManagerBase(other) {}
};
