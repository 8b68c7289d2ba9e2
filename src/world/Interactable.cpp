#include "world/Interactable.h"

#include <vector>

#include "content/cache/CoreObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/defs/DenDefs.h"
#include "data/features/BookDefs.h"
#include "dens/DenAccessoryDataObject.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;

void FindNamed(Engine::Transform* node, const std::string& name, std::vector<GameObject*>& out) {
  for (int32_t i = 0; i < node->childCount(); ++i) {
    Engine::Transform* child = node->GetChild(i);
    if (child->gameObject()->name() == name) out.push_back(child->gameObject());
    FindNamed(child, name, out);
  }
}

std::vector<GameObject*> Named(GameObject* model, const std::string& name) {
  std::vector<GameObject*> found;
  if (model) FindNamed(model->transform(), name, found);
  return found;
}

void DestroyNamed(GameObject* model, const std::string& name) {
  if (!model) return;
  const std::vector<GameObject*> nodes = Named(model, name);
  if (nodes.empty()) Dbg::LogError("ARTIST ERROR: no " + name + " on " + model->name());
  if (nodes.size() > 1) Dbg::LogError("ARTIST ERROR: more than one " + name + " on " + model->name());
  for (GameObject* node : nodes) Engine::Object::Destroy(node);
}

}  // namespace

std::string Interactable::DataObjectPath(const BaseDef* def) {
  if (const auto* den = dynamic_cast<const DenAccessoryDef*>(def))
    return "DenAccessories" + SharedUtils::GetProperBundleID(den->bundleID) + "/Data";
  if (const auto* book = dynamic_cast<const EBookDef*>(def)) return book->bundleID + "/Data";
  return {};
}

Engine::Routine Interactable::GetDenAccessoryDataObject(std::shared_ptr<BaseDef> def, Engine::Ref<GameObject> requester,
                                                        std::function<void(DenAccessoryDataObject*)> callback) {
  const std::string path = DataObjectPath(def.get());
  if (path.empty()) co_return;
  auto loaded = std::make_shared<Engine::Ref<DenAccessoryDataObject>>();
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  GCR* runner = GCR::instance();
  if (cache && runner && requester) {
    Engine::Coroutine load = runner->StartCoroutine(cache->GetCachedObject<DenAccessoryDataObject>(
        path, requester.get(), BundleLoadType::LoadAsset, BundleQueue::DenItemData,
        [loaded](DenAccessoryDataObject* data) { *loaded = data; }));
    co_yield load;
  }
  if (!loaded->get()) Dbg::LogError("Data NOT FOUND for " + def->defName + " at path " + path);
  if (callback) callback(loaded->get());
}

Engine::Routine Interactable::GetDenAccessoryModel(std::shared_ptr<DenAccessoryDef> def,
                                                   Engine::Ref<GameObject> requester,
                                                   std::function<void(GameObject*)> callback) {
  if (!def) co_return;
  auto model = std::make_shared<Engine::Ref<GameObject>>();
  {
    Engine::Routine step = GetDenAccessoryDataObject(def, requester, [model](DenAccessoryDataObject* data) {
    if (data) *model = dynamic_cast<GameObject*>(data->asset.get());
  });
    co_yield std::move(step);
  }
  if (!model->get()) Dbg::LogError("GetDenAccessoryModel NULL " + def->defName);
  if (callback) callback(model->get());
}

void Interactable::CreateMeshCollider(GameObject* model, const DenAccessoryDef* def, bool forceCollision) {
  const bool solid = forceCollision || (def && def->canClimb);
  for (GameObject* node : Named(model, "collision")) {
    auto* collider = node->GetComponent<Engine::MeshCollider>();
    if (!collider) collider = node->AddComponent<Engine::MeshCollider>();
    collider->SetEnabled(solid);
  }
}

void Interactable::CreateBoxCollider(GameObject* model, bool isPet) {
  for (GameObject* node : Named(model, "box_collider")) {
    auto* collider = node->GetComponent<Engine::BoxCollider>();
    if (!collider) collider = node->AddComponent<Engine::BoxCollider>();
    collider->SetIsTrigger(isPet);
  }
}

void Interactable::DestroyBoxCollider(GameObject* model) { DestroyNamed(model, "box_collider"); }

void Interactable::DestroyMeshCollider(GameObject* model) { DestroyNamed(model, "collision"); }
