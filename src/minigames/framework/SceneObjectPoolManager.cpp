#include "minigames/framework/SceneObjectPoolManager.h"

#include <algorithm>

#include "core/logging/Dbg.h"

SceneObjectPoolManager::ObjectPool* SceneObjectPoolManager::Find(const std::string& name) const {
  if (!objectPools) return nullptr;
  const auto it = objectPools->find(name);
  return it == objectPools->end() ? nullptr : &it->second;
}

void SceneObjectPoolManager::InitializePools() {
  for (const ObjectPool& pool : objectsToPool)
    CreatePool(pool.poolTemplate.get(), pool.poolSize, pool.reparentToPoolManager);
}

void SceneObjectPoolManager::CreatePool(Engine::GameObject* templateObject, int32_t poolSize,
                                        bool reparentToPoolManager) {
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
  for (int32_t i = 0; i < poolSize; ++i) pool.unused.emplace_back(InstantiateForPool(pool));
  objectPools->emplace(name, std::move(pool));
}

Engine::GameObject* SceneObjectPoolManager::InstantiateForPool(ObjectPool& pool) {
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*pool.poolTemplate);
  copy->SetName(pool.poolTemplate->name());
  copy->transform()->SetParent(transform(), false);
  SetObjectActive(copy, false, pool);
  pool.all.emplace_back(copy);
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
  while (!copy && !pool->unused.empty()) {  // a copy destroyed by its game is passed over
    copy = pool->unused.front().get();
    pool->unused.pop_front();
  }
  if (!copy) {
    if (!allowPoolsToGrow || !pool->poolTemplate) return nullptr;
    copy = InstantiateForPool(*pool);
  }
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
  if (pool.reparentToPoolManager) copy->transform()->SetParent(transform(), false);
  SetObjectActive(copy, false, pool);
  const bool queued = std::any_of(pool.unused.begin(), pool.unused.end(),
                                  [copy](const Engine::Ref<Engine::GameObject>& ready) { return ready.get() == copy; });
  if (!queued) pool.unused.emplace_back(copy);
}

void SceneObjectPoolManager::ResetPool(const std::string& name) {
  ObjectPool* pool = Find(name);
  if (!pool) return;
  pool->unused.clear();
  for (const Engine::Ref<Engine::GameObject>& made : pool->all)
    if (Engine::GameObject* copy = made.get()) ReturnToPool(*pool, copy);
}

void SceneObjectPoolManager::ResetPool(const Engine::GameObject* templateObject) {
  if (templateObject) ResetPool(templateObject->name());
}

void SceneObjectPoolManager::ResetAllPools() {
  if (!objectPools) return;
  for (auto& [name, pool] : *objectPools) ResetPool(name);
}

void SceneObjectPoolManager::RemovePool(const std::string& name) {
  ObjectPool* pool = Find(name);
  if (!pool) return;
  for (const Engine::Ref<Engine::GameObject>& made : pool->all)
    if (Engine::GameObject* copy = made.get()) Engine::Object::Destroy(copy);
  objectPools->erase(name);
}

void SceneObjectPoolManager::RemovePool(const Engine::GameObject* templateObject) {
  if (templateObject) RemovePool(templateObject->name());
}

void SceneObjectPoolManager::RemoveAllPools() {
  if (!objectPools) return;
  for (auto& [name, pool] : *objectPools)
    for (const Engine::Ref<Engine::GameObject>& made : pool.all)
      if (Engine::GameObject* copy = made.get()) Engine::Object::Destroy(copy);
  objectPools->clear();
}

void SceneObjectPoolManager::SetObjectActive(Engine::GameObject* copy, bool active, const ObjectPool& /*pool*/) {
  if (copy) copy->SetActive(active);
}
