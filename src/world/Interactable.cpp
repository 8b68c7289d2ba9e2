#include "world/Interactable.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/cache/CoreObjectCacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/defs/DenDefs.h"
#include "data/features/BookDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "economy/StoreManager.h"
#include "data/features/FeatureNeighbours.h"
#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Rigidbody.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/CoreTransformExtensions.h"
#include "util/GetLayer.h"
#include "util/SharedUtils.h"
#include "world/InteractableSeam.h"
#include "world/Touchable.h"

namespace {

using Engine::GameObject;

// The root and every descendant whose lower-cased name contains the word.
std::vector<GameObject*> InteractableNodes(GameObject* model, const std::string& word) {
  std::vector<GameObject*> found;
  const std::string names[] = {word};
  for (Engine::Transform* node : CoreTransformExtensions::FindChildrenByName(model->transform(), names))
    found.push_back(node->gameObject());
  return found;
}

std::string InteractableLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void InteractableArtistError(const std::string& message, const GameObject* object) {
  Dbg::LogError(std::string(33, '*') + " " + message + object->name());
}

// Destroys every node of the word; several are an artist error.
void DestroyNodes(GameObject* model, const std::string& word, const std::string& tooMany) {
  if (!model) return;
  const std::vector<GameObject*> nodes = InteractableNodes(model, word);
  if (nodes.size() > 1) InteractableArtistError(tooMany, model);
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

Engine::MeshCollider* Interactable::CreateMeshCollider(GameObject* model, const DenAccessoryDef* def,
                                                      bool forceCollision) {
  if (!model) return nullptr;
  std::vector<GameObject*> nodes = InteractableNodes(model, "collision");
  if (nodes.empty()) {
    InteractableArtistError("@Artist -> No collision nodes on: ", model);
    return nullptr;
  }
  if (nodes.size() > 1) {
    std::erase_if(nodes, [](GameObject* node) {
      const std::string name = InteractableLower(node->name());
      return name.find("ice") != std::string::npos || name.find("dirt") != std::string::npos;
    });
    if (nodes.size() != 1) {
      InteractableArtistError("@Artist -> Too many collision nodes on: ", model);
      return nullptr;
    }
  }
  GameObject* node = nodes.front();
  auto* body = node->GetComponent<Engine::Rigidbody>();
  if (!body) body = node->AddComponent<Engine::Rigidbody>();
  SetRigidbodyValues(body);
  auto* collider = node->GetComponent<Engine::MeshCollider>();
  if (!collider) collider = node->AddComponent<Engine::MeshCollider>();
  if (const auto* filter = node->GetComponent<Engine::MeshFilter>(); filter && filter->sharedMesh())
    collider->SetSourceMesh(Engine::Ref<Engine::Mesh>(filter->sharedMesh()));
  if (auto* renderer = node->GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
  node->SetActive(forceCollision || (def && (def->canStackOn || def->canClimb)));
  return collider;
}

Engine::BoxCollider* Interactable::CreateBoxCollider(GameObject* model, bool isPet) {
  if (!model) return nullptr;
  if (isPet) {
    InteractableArtistError("Creating box collider for Pet ", model);
    GameObject* node = GameObject::Create("box_collider");
    node->transform()->SetParent(model->transform(), false);
    node->transform()->SetLocalPositionAndRotation({0, 0.5f, 0}, Engine::Quaternion::identity());
    auto* box = node->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    return box;
  }
  const std::vector<GameObject*> nodes = InteractableNodes(model, "box_collider");
  if (nodes.size() != 1) {
    InteractableArtistError(nodes.empty() ? "@Artist -> No boxcolliders nodes on: " : "@Artist -> Too many boxcolliders nodes on: ",
                model);
    return nullptr;
  }
  GameObject* node = nodes.front();
  if (auto* renderer = node->GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
  auto* box = node->AddComponent<Engine::BoxCollider>();
  box->SetIsTrigger(true);
  return box;
}

void Interactable::SetRigidbodyValues(Engine::Rigidbody* body) {
  if (!body) return;
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
}

Touchable* Interactable::CreateTouchable(GameObject* object, const DenAccessoryDef* def) {
  if (!object) return nullptr;
  auto* touchable = object->AddComponent<Touchable>();
  touchable->timeBeforeDrag = 0;
  touchable->isSelectable = true;
  touchable->isDraggable = true;
  touchable->isRotatable = true;
  touchable->passThroughToWorldOnDrag = true;
  touchable->SetUsesTouchLayerID(!def || def->canStack ? "34324" : "34327");
  return touchable;
}

void Interactable::DestroyBoxCollider(GameObject* model) {
  DestroyNodes(model, "box_collider", "@Artist -> Too many box_collider nodes on: ");
}

void Interactable::DestroyMeshCollider(GameObject* model) {
  DestroyNodes(model, "collision", "@Artist -> Too many collision nodes on: ");
}

DenAccessoryDataObject* Interactable::dataObject() const { return dataObject_.get(); }
