#pragma once
// Named pools of inactive copies of template objects, keyed by the template's object name (every
// copy carries that name, so a copy names its pool). A spawn takes the oldest ready copy (or
// makes one when the pool may grow), places and activates it; a give-back deactivates it, moves
// it under the manager again when the pool says so and queues it once. Failures are logged, never
// thrown: a second pool of a name, a spawn or give-back of a name without a pool (the copy is then
// destroyed). The pool of the name asked last is remembered beside the map, so a run of hand-outs
// and give-backs of one kind compares the name once instead of hashing it; each ready entry keeps
// its copy's place in `all`, and the pool remembers the copy it handed out last with its place, so
// a hand-out and its give-back need no look-up of the copy. Any other give-back finds the place in
// a small table over the copy's address and reads its queued flag (only an object the pool did not
// make, given back under its name, is looked for in the ready queue). Pools leave the map only
// through RemovePool and RemoveAllPools.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"

class SceneObjectPoolManager : public SceneBehaviour {
  KVRT_TYPE(SceneObjectPoolManager, SceneBehaviour, "SceneObjectPoolManager")
  KVRT_MEMBERS(SceneObjectPoolManager)

 public:
  // Where each copy of a pool sits in `all`: open addressing over the copy's address, only ever
  // added to (a pool loses its copies all at once, when it is removed).
  class CopySlots {
   public:
    void Add(const Engine::GameObject* copy, uint32_t slot);
    // The copy's place in `all`, or -1 for an object the pool did not make.
    int64_t Find(const Engine::GameObject* copy) const;

   private:
    size_t Home(const Engine::GameObject* copy) const;
    std::vector<std::pair<const Engine::GameObject*, uint32_t>> cells_;
    size_t used_ = 0;
  };

  // A ready object and its place in `all` (-1 for one the pool did not make).
  struct ReadyCopy {
    Engine::Ref<Engine::GameObject> copy;
    int64_t slot = -1;
    Engine::GameObject* get() const { return copy.get(); }
  };

  struct ObjectPool {
    KVRT_MEMBERS(ObjectPool)
   public:
    Engine::Ref<Engine::GameObject> poolTemplate;  // the design's `template`, a C++ keyword
    int32_t poolSize = 0;
    bool reparentToPoolManager = true;
    std::deque<ReadyCopy> unused;
    std::vector<Engine::Ref<Engine::GameObject>> all;
    // Per copy of `all`: 1 while it is in the ready queue.
    std::vector<uint8_t> queued;
    CopySlots slots;
    // The copy handed out last and its place in `all` (only compared, never followed).
    const Engine::GameObject* lastOut = nullptr;
    int64_t lastOutSlot = -1;
  };

  SceneObjectPoolManager() = default;
  SceneObjectPoolManager(const SceneObjectPoolManager& other)
      : SceneBehaviour(other), allowPoolsToGrow(other.allowPoolsToGrow), objectsToPool(other.objectsToPool) {}

  bool allowPoolsToGrow = true;
  std::vector<ObjectPool> objectsToPool;
  // Made at the first pool creation.
  std::unique_ptr<std::unordered_map<std::string, ObjectPool>> objectPools;

  void CreatePool(Engine::GameObject* templateObject, int32_t poolSize, bool reparentToPoolManager = true);
  bool HasPool(const std::string& name) const;
  bool HasPool(const Engine::GameObject* templateObject) const;
  Engine::GameObject* Spawn(const std::string& name, Engine::Vector3 position, Engine::Quaternion rotation);
  Engine::GameObject* Spawn(const Engine::GameObject* templateObject, Engine::Vector3 position,
                            Engine::Quaternion rotation);
  template <class T>
  T* Spawn(const std::string& name, Engine::Vector3 position, Engine::Quaternion rotation) {
    Engine::GameObject* copy = Spawn(name, position, rotation);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  void Despawn(Engine::GameObject* copy);
  void Despawn(const std::string& name, Engine::GameObject* copy);
  void ResetPool(const std::string& name);
  void ResetPool(const Engine::GameObject* templateObject);
  void ResetAllPools();
  void RemovePool(const std::string& name);
  void RemovePool(const Engine::GameObject* templateObject);
  void RemoveAllPools();
  void SetObjectActive(Engine::GameObject* copy, bool active, const ObjectPool& pool);
  void InitializePools();

 protected:
  void Start() override { InitializePools(); }

 private:
  // The pool found last when the name is its key, else the map's answer (remembered).
  ObjectPool* Find(const std::string& name) const {
    if (lastPool_ && SameName(*lastName_, name)) return lastPool_;
    return FindInMap(name);
  }
  ObjectPool* FindInMap(const std::string& name) const;
  // Pool names are short: a plain loop, where string equality calls the library's memcmp.
  static bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  void ForgetLastFound() const {
    lastName_ = nullptr;
    lastPool_ = nullptr;
  }
  Engine::GameObject* InstantiateForPool(ObjectPool& pool);
  void ReturnToPool(ObjectPool& pool, Engine::GameObject* copy);

  // The pool found last and its key in the map (map nodes stay in place until erased).
  mutable const std::string* lastName_ = nullptr;
  mutable ObjectPool* lastPool_ = nullptr;
};
