/*
 * Start turns the configured entries into live pools in objectPools, and copies then circulate:
 * Spawn takes them from the front of a pool's ready queue, ReturnToPool puts them at the back.
 * Within a pool, `all`, `queued` and `slots` share one index per copy and grow together in
 * InstantiateForPool, so nothing else may add to them. Name look-ups go through Find, whose
 * remembered pool must be forgotten before a pool leaves the map.
 */
#include "minigames/framework/SceneObjectPoolManager.h"

#include <algorithm>
#include <cstdint>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable SceneObjectPoolManager::ObjectPool::MakeMemberTable() {
  using P = SceneObjectPoolManager::ObjectPool;
  return Engine::MemberTableBuilder<P>("SceneObjectPoolManager.ObjectPool")
      .Field("poolTemplate", &P::poolTemplate)
      .Field("poolSize", &P::poolSize)
      .Field("reparentToPoolManager", &P::reparentToPoolManager)
      .Build();
}

// Only configuration is listed here and in the pool's table; the queue, the copies and their flags
// are run-time state.
Engine::MemberTable SceneObjectPoolManager::MakeMemberTable() {
  using M = SceneObjectPoolManager;
  return Engine::MemberTableBuilder<M>("SceneObjectPoolManager")
      .Field("allowPoolsToGrow", &M::allowPoolsToGrow)
      .Field("objectsToPool", &M::objectsToPool)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SceneObjectPoolManager);

size_t SceneObjectPoolManager::CopySlots::Home(const Engine::GameObject* copy) const {
  // Fibonacci hashing of the address: the low bits of an allocation carry no information.
  const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(copy)) * 0x9E3779B97F4A7C15ull;
  // The mask works as a remainder only because the cell count is a power of two (16, 32, 64 and so
  // on). The table must not be empty here: Add grows it first and Find checks.
  return static_cast<size_t>(bits >> 32) & (cells_.size() - 1);
}

void SceneObjectPoolManager::CopySlots::Add(const Engine::GameObject* copy, uint32_t slot) {
  // With 16 cells the eighth copy still fits (8 * 2 = 16), and the ninth doubles the table to 32.
  // The free cells are what end the probing loops here and in Find.
  if ((used_ + 1) * 2 > cells_.size()) {  // at most half full
    std::vector<std::pair<const Engine::GameObject*, uint32_t>> old(std::max<size_t>(cells_.size() * 2, 16));
    // A copy's home cell depends on the table size, so the old entries are added afresh. The
    // doubled table has room for them, so these calls do not grow it again.
    old.swap(cells_);
    used_ = 0;
    for (const auto& [made, at] : old)
      if (made) Add(made, at);
  }
  size_t i = Home(copy);
  while (cells_[i].first && cells_[i].first != copy) i = (i + 1) & (cells_.size() - 1);
  if (!cells_[i].first) ++used_;
  // An address already in the table gets the new slot, which covers a new copy made where a
  // destroyed one used to be.
  cells_[i] = {copy, slot};
}

int64_t SceneObjectPoolManager::CopySlots::Find(const Engine::GameObject* copy) const {
  if (cells_.empty()) return -1;
  // The first free cell proves the copy absent, which holds only because entries are never taken
  // out singly.
  for (size_t i = Home(copy); cells_[i].first; i = (i + 1) & (cells_.size() - 1))
    if (cells_[i].first == copy) return cells_[i].second;
  return -1;
}

SceneObjectPoolManager::ObjectPool* SceneObjectPoolManager::FindInMap(const std::string& name) const {
  if (!objectPools) return nullptr;
  const auto it = objectPools->find(name);
  if (it == objectPools->end()) return nullptr;
  // Only a hit is remembered; a miss leaves the earlier pool in place.
  lastName_ = &it->first;
  lastPool_ = &it->second;
  return lastPool_;
}

void SceneObjectPoolManager::InitializePools() {
  for (const ObjectPool& pool : objectsToPool)
    CreatePool(pool.poolTemplate.get(), pool.poolSize, pool.reparentToPoolManager);
}

void SceneObjectPoolManager::CreatePool(Engine::GameObject* templateObject, int32_t poolSize,
                                        bool reparentToPoolManager) {
  // A configured entry without a template is skipped silently.
  if (!templateObject) return;
  if (!objectPools) objectPools = std::make_unique<std::unordered_map<std::string, ObjectPool>>();
  const std::string& name = templateObject->name();
  if (objectPools->count(name)) {
    Dbg::LogError("A Pool with name (" + name + ") already exists! Pool creation failed!");
    return;
  }
  ObjectPool pool;
  pool.poolTemplate = templateObject;
  pool.poolSize = poolSize;
  pool.reparentToPoolManager = reparentToPoolManager;
  // The size is only the starting stock: 0 makes an empty pool, and Spawn does not treat it as a
  // limit.
  for (int32_t i = 0; i < poolSize; ++i) {
    Engine::GameObject* copy = InstantiateForPool(pool);
    pool.unused.push_back({copy, static_cast<int64_t>(pool.all.size() - 1)});
    // InstantiateForPool records a copy as not queued, so the flag is set here to match the push
    // above.
    pool.queued.back() = 1;
  }
  objectPools->emplace(name, std::move(pool));
}

Engine::GameObject* SceneObjectPoolManager::InstantiateForPool(ObjectPool& pool) {
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*pool.poolTemplate);
  copy->SetName(pool.poolTemplate->name());
  copy->transform()->SetParent(transform(), false);
  SetObjectActive(copy, false, pool);
  // The slot is the size before the copy is appended, so this has to come before the emplace_back.
  pool.slots.Add(copy, static_cast<uint32_t>(pool.all.size()));
  pool.all.emplace_back(copy);
  pool.queued.push_back(0);
  return copy;
}

bool SceneObjectPoolManager::HasPool(const std::string& name) const { return Find(name) != nullptr; }

bool SceneObjectPoolManager::HasPool(const Engine::GameObject* templateObject) const {
  return templateObject && HasPool(templateObject->name());
}

Engine::GameObject* SceneObjectPoolManager::Spawn(const std::string& name, Engine::Vector3 position,
                                                  Engine::Quaternion rotation) {
  ObjectPool* pool = Find(name);
  if (!pool) {
    Dbg::LogError("Trying to spawn " + name +
                  "which isn't part of the Object Pool! Must call CreateTilePool() First!");
    return nullptr;
  }
  Engine::GameObject* copy = nullptr;
  int64_t slot = -1;
  while (!copy && !pool->unused.empty()) {  // a copy destroyed by its game is passed over
    copy = pool->unused.front().get();
    slot = pool->unused.front().slot;
    pool->unused.pop_front();
  }
  // Slot -1 marks an object the pool did not make, which has no flag to clear.
  if (copy && slot >= 0) pool->queued[static_cast<size_t>(slot)] = 0;
  if (!copy) {
    if (!allowPoolsToGrow || !pool->poolTemplate) return nullptr;
    copy = InstantiateForPool(*pool);
    slot = static_cast<int64_t>(pool->all.size() - 1);
  }
  pool->lastOut = copy;
  pool->lastOutSlot = slot;
  // Placed while still inactive, so whatever runs on activation finds the copy at its new
  // position.
  copy->transform()->SetPositionAndRotation(position, rotation);
  SetObjectActive(copy, true, *pool);
  return copy;
}

Engine::GameObject* SceneObjectPoolManager::Spawn(const Engine::GameObject* templateObject, Engine::Vector3 position,
                                                  Engine::Quaternion rotation) {
  return templateObject ? Spawn(templateObject->name(), position, rotation) : nullptr;
}

void SceneObjectPoolManager::Despawn(Engine::GameObject* copy) {
  if (copy) Despawn(copy->name(), copy);
}

void SceneObjectPoolManager::Despawn(const std::string& name, Engine::GameObject* copy) {
  if (!copy) return;
  ObjectPool* pool = Find(name);
  if (!pool) {
    Dbg::LogError("Trying to despawn object " + name + ", that isn't part of the Object Pool! Destroying instead.");
    Engine::Object::Destroy(copy);
    return;
  }
  ReturnToPool(*pool, copy);
}

void SceneObjectPoolManager::ReturnToPool(ObjectPool& pool, Engine::GameObject* copy) {
  if (pool.reparentToPoolManager && copy->parentObject() != gameObject()) copy->transform()->SetParent(transform(), false);
  SetObjectActive(copy, false, pool);
  // The slot can be -1 here, so the cast below is used only after the check on found.
  const int64_t found = copy == pool.lastOut ? pool.lastOutSlot : pool.slots.Find(copy);
  const auto slot = static_cast<size_t>(found);
  // An address alone can belong to a newer object after a copy is destroyed, so the reference kept
  // in `all` has to confirm it.
  if (found >= 0 && pool.all[slot].get() == copy) {
    if (pool.queued[slot]) return;
    pool.queued[slot] = 1;
    pool.unused.push_back({copy, found});
    return;
  }
  if (std::any_of(pool.unused.begin(), pool.unused.end(),  // not made by this pool
                  [copy](const ReadyCopy& ready) { return ready.get() == copy; }))
    return;
  pool.unused.push_back({copy, -1});
}

void SceneObjectPoolManager::ResetPool(const std::string& name) {
  ObjectPool* pool = Find(name);
  if (!pool) return;
  pool->unused.clear();
  // The flags must be cleared along with the queue; otherwise ReturnToPool would take the copies
  // for queued ones and leave them out.
  std::fill(pool->queued.begin(), pool->queued.end(), 0);
  for (const Engine::Ref<Engine::GameObject>& made : pool->all)
    if (Engine::GameObject* copy = made.get()) ReturnToPool(*pool, copy);
}

void SceneObjectPoolManager::ResetPool(const Engine::GameObject* templateObject) {
  if (templateObject) ResetPool(templateObject->name());
}

void SceneObjectPoolManager::ResetAllPools() {
  if (!objectPools) return;
  // ResetPool does not alter the map, so calling it inside this loop is allowed.
  for (auto& [name, pool] : *objectPools) ResetPool(name);
}

void SceneObjectPoolManager::RemovePool(const std::string& name) {
  ObjectPool* pool = Find(name);
  if (!pool) return;
  for (const Engine::Ref<Engine::GameObject>& made : pool->all)
    if (Engine::GameObject* copy = made.get()) Engine::Object::Destroy(copy);
  // The remembered name and pool point into the map entry that is about to be erased.
  ForgetLastFound();
  objectPools->erase(name);
}

void SceneObjectPoolManager::RemovePool(const Engine::GameObject* templateObject) {
  if (templateObject) RemovePool(templateObject->name());
}

// Destroys the copies directly instead of calling RemovePool, whose erase would invalidate the
// loop over the map.
void SceneObjectPoolManager::RemoveAllPools() {
  if (!objectPools) return;
  for (auto& [name, pool] : *objectPools)
    for (const Engine::Ref<Engine::GameObject>& made : pool.all)
      if (Engine::GameObject* copy = made.get()) Engine::Object::Destroy(copy);
  ForgetLastFound();
  objectPools->clear();
}

void SceneObjectPoolManager::SetObjectActive(Engine::GameObject* copy, bool active, const ObjectPool& /*pool*/) {
  if (copy) copy->SetActive(active);
}
