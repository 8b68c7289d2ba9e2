/*
 * Builds den accessories that stand directly in a level and supplies the loading and node helpers
 * used for that. A root object receives a def id and colours, MStart turns them into a record, and
 * InitializeDenItem loads the data object, puts the model under the root and adds the parts. The
 * build steps share denAccessoryInfo and dataObject_ and depend on their order: model before node
 * look-ups, box before sphere, sphere before social spots. Routines keep a Ref to the component
 * and test it again after a wait, because the object can be destroyed in between.
 */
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
#include "util/FastText.h"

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
  // std::tolower is undefined for negative values other than EOF, and a plain char may be negative
  // for non-ASCII bytes, hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The message and the object's name are joined without a separator, so callers end the message
// with a space. The object is dereferenced and must not be null.
void InteractableArtistError(const std::string& message, const GameObject* object) {
  Dbg::LogError(std::string(33, '*') + " " + message + object->name());
}

// Destroys every node of the word; several are an artist error.
void DestroyNodes(GameObject* model, const std::string& word, const std::string& tooMany) {
  if (!model) return;
  const std::vector<GameObject*> nodes = InteractableNodes(model, word);
  // Doubled nodes are only reported; the loop below still destroys all of them. No node at all is
  // accepted silently.
  if (nodes.size() > 1) InteractableArtistError(tooMany, model);
  for (GameObject* node : nodes) Engine::Object::Destroy(node);
}

}  // namespace

// The def's kind is found by dynamic_cast, so a null def matches neither kind and gives the empty
// path. Callers read an empty path as "no data object exists for this kind of def".
std::string Interactable::DataObjectPath(const BaseDef* def) {
  if (const auto* den = dynamic_cast<const DenAccessoryDef*>(def))
    return "DenAccessories" + SharedUtils::GetProperBundleID(den->bundleID) + "/Data";
  if (const auto* book = dynamic_cast<const EBookDef*>(def)) return book->bundleID + "/Data";
  return {};
}

// The parameters are taken by value because a coroutine outlives the call that started it: the def
// stays alive through its shared_ptr, and the requester can be tested as a Ref.
Engine::Routine Interactable::GetDenAccessoryDataObject(std::shared_ptr<BaseDef> def, Engine::Ref<GameObject> requester,
                                                        std::function<void(DenAccessoryDataObject*)> callback) {
  const std::string path = DataObjectPath(def.get());
  if (path.empty()) co_return;
  // The result lives in a shared holder that the cache callback also owns, so the callback has
  // valid storage to write to even if this routine's frame has already gone.
  auto loaded = std::make_shared<Engine::Ref<DenAccessoryDataObject>>();
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  GCR* runner = GCR::instance();
  // With no cache, runner or requester the load is skipped, not abandoned: the holder stays empty,
  // the error below is logged and the callback still runs with null, so a waiting caller gets an
  // answer.
  if (cache && runner && requester) {
    Engine::Coroutine load = runner->StartCoroutine(cache->GetCachedObject<DenAccessoryDataObject>(
        path, requester.get(), BundleLoadType::LoadAsset, BundleQueue::DenItemData,
        [loaded](DenAccessoryDataObject* data) { *loaded = data; }));
    co_yield load;
  }
  if (!loaded->get()) Dbg::LogError("Data NOT FOUND for " + def->defName + " at path " + path);
  if (callback) callback(loaded->get());
}

// Narrows GetDenAccessoryDataObject to a model. A DenAccessoryDef gives a non-empty path, so the
// inner routine reaches its callback; a missing data object and an asset of another kind both
// leave the holder empty and end in the same error and a null result.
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

// Picks one collision node, then makes it a kinematic body with a mesh collider. Existing
// Rigidbody and MeshCollider components are reused, so a second call on the same model does not
// stack up further ones.
Engine::MeshCollider* Interactable::CreateMeshCollider(GameObject* model, const DenAccessoryDef* def,
                                                      bool forceCollision) {
  if (!model) return nullptr;
  std::vector<GameObject*> nodes = InteractableNodes(model, "collision");
  if (nodes.empty()) {
    InteractableArtistError("@Artist -> No collision nodes on: ", model);
    return nullptr;
  }
  // The name filter runs only when there is a choice. Nodes "collision" and "collision_ice" leave
  // "collision"; a lone "collision_ice" is kept and used; two nodes without either word remain two
  // and give null.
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
  // The collider takes the mesh of the node's own MeshFilter. Without a filter or mesh, a collider
  // that was already there keeps the mesh it had.
  if (const auto* filter = node->GetComponent<Engine::MeshFilter>(); filter && filter->sharedMesh())
    collider->SetSourceMesh(Engine::Ref<Engine::Mesh>(filter->sharedMesh()));
  if (auto* renderer = node->GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
  // A null def counts as neither stackable nor climbable, so then only forceCollision activates
  // the node. The collider is returned either way, which means a non-null result does not imply
  // that it is active.
  node->SetActive(forceCollision || (def && (def->canStackOn || def->canClimb)));
  return collider;
}

Engine::BoxCollider* Interactable::CreateBoxCollider(GameObject* model, bool isPet) {
  if (!model) return nullptr;
  if (isPet) {
    InteractableArtistError("Creating box collider for Pet ", model);
    GameObject* node = GameObject::Create("box_collider");
    // With false the node keeps its local values under the new parent, so the offset set next is
    // measured from the pet and not from the world origin.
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
  // The node is modelled as a visible shape that only marks where the trigger belongs, so its
  // renderer is switched off while the node itself stays active.
  if (auto* renderer = node->GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
  auto* box = node->AddComponent<Engine::BoxCollider>();
  box->SetIsTrigger(true);
  return box;
}

// Kinematic bodies are not moved by forces or gravity, so the accessory stays where it was placed.
// InitializeDenItem applies this to the root and CreateMeshCollider to the collision node.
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
  // The test for a missing def comes first and guards the read of canStack.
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

// --- the component: its creation, its build routine and the build steps of its data object; the
// toolkit's pivots, sphere, perches, portal, tap emote and look-ups ---
namespace {

using Engine::GameObject;

std::vector<Engine::Transform*> PartNodes(GameObject* object, const char* word) {
  const std::string names[] = {word};
  return CoreTransformExtensions::FindChildrenByName(object->transform(), names);
}

// The spot's parent: the first node (depth first, root included) whose name contains the word,
// else the object.
Engine::Transform* PartParent(GameObject* object, const std::string& nodeName) {
  if (Engine::Transform* found = CoreTransformExtensions::FindChildByName(object->transform(), nodeName)) return found;
  return object->transform();
}

// One spot or attachment: the template's instance (an empty object of the fallback name when it
// is missing) under its parent at its local place.
GameObject* PlacePart(GameObject* object, const std::string& defName, const Engine::Ref<Engine::Object>& reference,
                      const std::string& nodeName, const std::string& fallback, const Engine::Vector3& position,
                      const Engine::Vector3& rotation) {
  GameObject* part = nullptr;
  if (const auto* templ = dynamic_cast<const GameObject*>(reference.get())) {
    part = GameObject::Instantiate(*templ);
  } else {
    Dbg::LogError("ObjectReference is NULL for " + defName + ": an empty object is created instead");
    part = GameObject::Create(fallback);
  }
  // The name is the owner's name followed by the fallback word, for example
  // "InteractablesocialInfo" for a social spot under a root made by NewRoot.
  part->SetName(object->name() + fallback);
  // The parent is set before the local position and angles, because those are meant relative to
  // the found node. Parts placed earlier already belong to the tree that PartParent searches.
  part->transform()->SetParent(PartParent(object, nodeName), false);
  part->transform()->SetLocalPosition(position);
  part->transform()->SetLocalEulerAngles(rotation);
  return part;
}

// Copies the parent's pose once and does not attach to it, so later movement of the parent is not
// followed. Only the local scale is taken over; scale from the parent's own ancestors is not
// included. A null parent leaves the new object's default pose.
GameObject* NewRoot(Engine::Transform* parent) {
  GameObject* object = GameObject::Create("Interactable");
  if (parent) {
    object->transform()->SetPositionAndRotation(parent->position(), parent->rotation());
    object->transform()->SetLocalScale(parent->localScale());
  }
  return object;
}

// Expects an angle already wrapped to 0..360, where a tilt of -20 degrees reads as 340. So 45 and
// 340 pass, while 90 and 270 fail; both limits are included.
bool WithinLevel(float degrees) { return degrees <= 60.0f || degrees >= 300.0f; }

}  // namespace

// The strings are the names under which the fields are bound and are independent of the C++ names,
// as "_colorIdx" for colorIdx shows. Renaming a member must not change its string. The override
// colours are not bound here and come only from code.
Engine::MemberTable Interactable::MakeMemberTable() {
  return Engine::MemberTableBuilder<Interactable>("Interactable")
      .Field("_stayTimeStep", &Interactable::stayTimeStep)
      .Field("denAccessoryRef", &Interactable::denAccessoryRef)
      .Field("_colorIdx", &Interactable::colorIdx)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Interactable);

// Lists exactly the settings that describe which item to build; the other members take their
// default initialisers. A new setting has to be added here or copies lose it, while handles to
// built parts must stay out, since they would point into the source's tree.
Interactable::Interactable(const Interactable& other)
    : ManagedBehaviour(other),
      stayTimeStep(other.stayTimeStep),
      denAccessoryRef(other.denAccessoryRef),
      colorIdx(other.colorIdx),
      overrideColors(other.overrideColors) {}

Interactable* Interactable::OnCreated(const std::string& defID, int32_t colorIndex, Engine::Transform* parent,
                                      const std::function<void(Interactable*)>& onCreated) {
  // The def id and colour index are assigned after AddComponent, so they are in place for MStart
  // only because it runs later. The optional callback sees both set and can supply its own
  // denAccessoryInfo, which MStart then keeps.
  auto* interactable = NewRoot(parent)->AddComponent<Interactable>();
  interactable->denAccessoryRef = defID;
  interactable->colorIdx = colorIndex;
  if (onCreated) onCreated(interactable);
  return interactable;
}

Interactable* Interactable::OnCreated(const std::string& defID, Engine::Transform* parent,
                                      const std::array<Engine::Color, 4>& colors,
                                      const std::function<void(Interactable*)>& onCreated) {
  auto* interactable = NewRoot(parent)->AddComponent<Interactable>();
  interactable->denAccessoryRef = defID;
  // The value -1 is the switch to override colours: MStart chooses the store manager call by it
  // and LoadDenAccessoryModel the way of colouring. Passing -1 to the other overload therefore
  // selects overrideColors at their default values.
  interactable->colorIdx = -1;
  interactable->overrideColors = colors;
  if (onCreated) onCreated(interactable);
  return interactable;
}

void Interactable::Spawn(const std::string& defID, int32_t colorIndex, Engine::Transform* parent) {
  OnCreated(defID, colorIndex, parent, nullptr);
}

void Interactable::Spawn(const std::string& defID, Engine::Transform* parent, const std::array<Engine::Color, 4>& colors) {
  OnCreated(defID, parent, colors, nullptr);
}

void Interactable::InstallSpawnNeighbours() {
  // Each lambda picks one of the two Spawn overloads by its parameter types. The hooks capture
  // nothing, so they do not depend on the lifetime of any object.
  FeatureNeighbours& env = FeatureNeighbours::Env();
  env.spawnInteractable = [](const std::string& defID, int32_t colorIndex, Engine::Transform* parent) {
    Spawn(defID, colorIndex, parent);
  };
  env.spawnInteractableWithColors = [](const std::string& defID, Engine::Transform* parent,
                                       const std::array<Engine::Color, 4>& colors) { Spawn(defID, parent, colors); };
}

bool Interactable::isCustomizing() { return InteractableSeam::IsCustomizing(); }

// The list is gathered once and then returned as it is, so renderers added after the first
// successful call are missing from it. An empty result is not remembered: a call made before the
// model is loaded simply leads to another search next time.
const std::vector<Engine::Ref<Engine::Renderer>>& Interactable::GetRenderers() {
  if (renderers_.empty())
    for (Engine::Renderer* renderer : gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
      renderers_.emplace_back(renderer);
  return renderers_;
}

void Interactable::MStart() {
  ManagedBehaviour::MStart();
  // A record set beforehand by a caller wins, and colorIdx is then not used to build one.
  if (!denAccessoryInfo)
    denAccessoryInfo = colorIdx == -1 ? StoreManager::GetDenAccessoryInfoWithOverrideColors(denAccessoryRef)
                                      : StoreManager::GetDenAccessoryInfo(denAccessoryRef, colorIdx);
  // Without a record the build routine is not started, so built() stays false for this component.
  if (!denAccessoryInfo) {
    Dbg::LogError("denAccInfo is NULL", gameObject());
    return;
  }
  // An object inactive in the hierarchy cannot run routines of its own: the global runner waits
  // for it instead.
  if (gameObject()->activeInHierarchy()) StartCoroutine(InitializeDenItem(Engine::Ref<Interactable>(this)));
  else if (GCR* runner = GCR::instance()) runner->StartCoroutine(InitializeDenItem(Engine::Ref<Interactable>(this)));
}

// A static routine with a Ref instead of a member function: it may be resumed after the component
// was destroyed, and then the Ref tests false where a plain this would dangle.
Engine::Routine Interactable::InitializeDenItem(Engine::Ref<Interactable> self) {
  while (self && !self->gameObject()->activeInHierarchy()) co_yield nullptr;
  if (!self) co_return;
  GameObject* object = self->gameObject();
  // The root needs its own body because FindInteractableFromCollider goes from a collider to its
  // body and expects the Interactable on that same object.
  auto* body = object->GetComponent<Engine::Rigidbody>();
  if (!body) body = object->AddComponent<Engine::Rigidbody>();
  SetRigidbodyValues(body);
  {
    Engine::Routine load = LoadDenAccessoryModel(self);
    co_yield std::move(load);
  }
  // Only the component's existence is tested, not the success of the load. After a failed load the
  // steps below still run and find no nodes or data, so built_ becomes true even for an item
  // without a model.
  if (!self) co_return;
  object = self->gameObject();
  // The store pivot, collision, box and attach nodes come with the model, so these look-ups have
  // to follow the load. The box is made before the sphere because the sphere copies its centre.
  self->storePivot = GetStorePivot(object, false);
  self->meshCollider = CreateMeshCollider(object, self->denAccessoryInfo.get());
  self->boxCollider = CreateBoxCollider(object, false);
  self->sphereCollider = CreateSphereCollider(object, self->dataObject(), self->boxCollider.get());
  AddPerches(object);
  co_yield Engine::WaitForEndOfFrame{};
  if (!self) co_return;
  // The social spots come after the sphere exists, since they set its radius. ResetAnimation
  // follows the steps that create parts, so its search covers the finished tree.
  self->SetupDenAccessoryBehaviours();
  self->SpawnDenAccessoryInteractive();
  self->SpawnPortal();
  self->SpawnDenAccessoryAttachments();
  self->AddDenAccessorySocialActions();
  self->ResetAnimation();
  // The layer is set after all spawning so that the recursion also reaches the spots, portal and
  // attachments; a part added later would keep its own layer.
  CoreSceneObjectExtensions::SetLayerRecursively(self->gameObject(), GetLayer::InteractableCollision());
  self->built_ = true;
}

Engine::Routine Interactable::LoadDenAccessoryModel(Engine::Ref<Interactable> self) {
  const std::shared_ptr<BaseDef> base = self->denAccessoryInfo ? self->denAccessoryInfo->def : nullptr;
  // The cast gives null both for a missing record or def and for a def of another kind, and all of
  // these end in the same error.
  const auto def = std::dynamic_pointer_cast<DenAccessoryDef>(base);
  if (!def) {
    Dbg::LogError("denAccDef is NULL", self->gameObject());
    co_return;
  }
  // Clearing the old data object first means that a failed reload leaves none, rather than the
  // data of an earlier load.
  self->dataObject_ = nullptr;
  auto loaded = std::make_shared<Engine::Ref<DenAccessoryDataObject>>();
  {
    Engine::Routine step = GetDenAccessoryDataObject(def, Engine::Ref<GameObject>(self->gameObject()),
                                                     [loaded](DenAccessoryDataObject* data) { *loaded = data; });
    co_yield std::move(step);
  }
  if (!self) co_return;
  self->dataObject_ = *loaded;
  const auto* asset = self->dataObject_ ? dynamic_cast<const GameObject*>(self->dataObject_->asset.get()) : nullptr;
  if (!asset) {
    Dbg::LogError("gLoadedAsset is NULL", self->gameObject());
    co_return;
  }
  GameObject* model = GameObject::Instantiate(*asset);
  model->transform()->SetPositionAndRotation(self->transform()->position(), Engine::Quaternion::identity());
  // Node look-ups go by name and include the model's own root, so a bundle id that contains a word
  // such as "attach" or "collision" matches as well.
  model->SetName(def->bundleID);
  model->transform()->SetParent(self->transform(), false);
  model->transform()->SetLocalScale({1, 1, 1});
  // Together with the unit scale above this drops any offset, turn or scale of the template
  // itself, leaving the root alone to decide how the model stands.
  model->transform()->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
  CoreTransformExtensions::SplitAllMaterials(model->transform());
  // Override colours are passed directly as four values; otherwise the record's four colour ids
  // are handed over. The record can be dereferenced there because def was obtained from it.
  if (self->colorIdx == -1) {
    const auto& c = self->overrideColors;
    SharedUtils::ChangeColor(model, std::optional(c[0]), std::optional(c[1]), std::optional(c[2]), std::optional(c[3]));
  } else {
    const DenAccessoryInfo& record = *self->denAccessoryInfo;
    SharedUtils::ChangeColor(model, record.color1DefID(), record.color2DefID(), record.color3DefID(),
                             record.color4DefID());
  }
}

void Interactable::SetupDenAccessoryBehaviours() {
  if (!dataObject_) return;
  for (const auto& behaviour : dataObject_->behaviourData)
    if (behaviour) behaviour->Setup(gameObject(), denAccessoryInfo, false, false);
}

void Interactable::SpawnDenAccessoryInteractive() {
  // A filled list means the spots were spawned before, so a repeated call adds nothing.
  if (!interactiveDenAccessoryObjects.empty() || !dataObject_ || dataObject_->socialInfo.empty()) return;
  const std::string defName = denAccessoryInfo && denAccessoryInfo->def ? denAccessoryInfo->def->defName : std::string();
  for (const DenSocialInfo& info : dataObject_->socialInfo) {
    GameObject* spot = PlacePart(gameObject(), defName, info.objectReference, info.attachNodeName, "socialInfo",
                                 info.localPosition, info.localRotation);
    if (info.customLogic == DenAccessoryCustomLogic::MINIGAME || info.customLogic == DenAccessoryCustomLogic::EBOOK)
      InteractableSeam::AddSplash(*spot, info.customLogic, info.minigameRef);
    // The single sphere is shared by all entries, so the last radius above 0 wins: radii 2, 0 and
    // 3 end with 3. The off and on switch leaves the sphere enabled whatever its state was.
    if (Engine::SphereCollider* sphere = sphereCollider.get(); sphere && info.interactiveRadius > 0) {
      sphere->SetRadius(info.interactiveRadius);
      sphere->SetEnabled(false);
      sphere->SetEnabled(true);
    }
    spot->SetActive(false);
    // One spot is appended per entry, in data order. UpdateSocialActions relies on spot i
    // belonging to socialInfo[i], so no entry may be skipped in this loop.
    interactiveDenAccessoryObjects.emplace_back(spot);
  }
}

void Interactable::SpawnPortal() { SpawnPortal(dataObject(), gameObject(), nullptr); }

// The list of attachments is the interactable's own (created with it), so they are always spawned.
void Interactable::SpawnDenAccessoryAttachments() {
  if (!attachedObjects.empty() || !dataObject_) return;
  const std::string defName = denAccessoryInfo && denAccessoryInfo->def ? denAccessoryInfo->def->defName : std::string();
  for (const DenAttachmentInfo& info : dataObject_->attachmentInfo)
    attachedObjects.emplace_back(PlacePart(gameObject(), defName, info.objectReference, info.attachNodeName,
                                           "attachmentInfo", info.localPosition, info.localRotation));
}

void Interactable::AddDenAccessorySocialActions() {
  if (!dataObject_) return;
  // Actions without a chart def are left out, and names shared by several actions are stored
  // repeatedly. The list is not cleared first, so each further call appends the names again.
  for (const DenSocialInfo& info : dataObject_->socialInfo)
    for (const DenInteractiveActions& action : info.interactiveActions)
      if (const auto def = AvatarActionChartData::GetDefWithDefID(action.interactiveAction, false))
        socialActions.push_back(FastToLower(def->animationName));
}

void Interactable::UpdateSocialActions(int32_t count) {
  if (!dataObject_) return;
  const auto& infos = dataObject_->socialInfo;
  // Before the spots are spawned the two lists differ in length and the call has no effect; this
  // also keeps the shared index i valid for both.
  if (infos.empty() || infos.size() != interactiveDenAccessoryObjects.size()) return;
  if (interacting_.size() < infos.size()) interacting_.resize(infos.size(), false);
  const bool decorating = isCustomizing();
  for (size_t i = 0; i < infos.size(); ++i) {
    // With an interactiveCount of 2, a count of 1 hides the spot and 2 or 3 shows it. An entry
    // with interactiveCount 0 stays hidden for every count.
    const bool shown = infos[i].interactiveCount >= 1 && count >= infos[i].interactiveCount;
    if (interactiveDenAccessoryObjects[i]) interactiveDenAccessoryObjects[i]->SetActive(shown && !decorating);
    // Stores the state without regard to decorating, so PlayAnimation still counts the entry as
    // interacting while its spot is hidden.
    interacting_[i] = shown;
  }
}

Engine::Animation* Interactable::FindAnimation() {
  // Only a hit is cached. A search made before the model exists is repeated on the next call, and
  // so is one whose cached animation was destroyed.
  if (!animation_) animation_ = gameObject()->GetComponentInChildren<Engine::Animation>(true);
  return animation_.get();
}

void Interactable::PlayAnimation() {
  if (!denAccessoryInfo) return;
  Engine::Animation* animation = FindAnimation();
  // A running animation is left alone, so repeated calls do not restart it from the beginning.
  if (!animation || animation->isPlaying()) return;
  // One reason is enough: the data object forces the animation, or at least one entry was marked
  // as interacting by the last UpdateSocialActions.
  bool play = dataObject_ && dataObject_->forceAnimate;
  for (bool on : interacting_) play = play || on;
  if (play) animation->Play();
}

void Interactable::ResetAnimation() {
  Engine::Animation* animation = FindAnimation();
  if (!animation) return;
  // Rewinds the default clip's state by name, then stops the animation unless the data object
  // forces it. A forced animation that is already running continues from time 0.
  if (animation->clip)
    if (Engine::AnimationState* state = animation->GetState(animation->clip->name)) state->time = 0;
  if (denAccessoryInfo && (!dataObject_ || !dataObject_->forceAnimate)) animation->Stop();
}

Engine::Routine Interactable::GetDenAccessoryTexture(std::shared_ptr<DenAccessoryDef> def,
                                                     Engine::Ref<GameObject> requester,
                                                     std::function<void(Engine::Texture*)> callback) {
  if (!def) co_return;
  auto texture = std::make_shared<Engine::Ref<Engine::Texture>>();
  {
    Engine::Routine step = GetDenAccessoryDataObject(def, requester, [texture](DenAccessoryDataObject* data) {
      // Leaving here for absent data or a missing asset also protects the name() call below, so
      // "is not a texture" is logged only for an asset that exists but has another type.
      if (!data || !data->asset) return;
      *texture = dynamic_cast<Engine::Texture*>(data->asset.get());
      if (!texture->get()) Dbg::LogError(data->asset->name() + " is not a texture");
    });
    co_yield std::move(step);
  }
  if (!texture->get()) Dbg::LogError("GetDenAccessoryTexture NULL " + def->defName);
  if (callback) callback(texture->get());
}

// Unwraps the record for the main overload with forceCollision off, so only the def's stack-on and
// climb flags decide whether the node is active. A record whose def is not a den accessory gives
// null without a log entry.
Engine::MeshCollider* Interactable::CreateMeshCollider(GameObject* model, const DenAccessoryInfo* record) {
  if (!model || !record) return nullptr;
  const auto* def = dynamic_cast<const DenAccessoryDef*>(record->def.get());
  if (!def) return nullptr;
  return CreateMeshCollider(model, def, false);
}

Engine::SphereCollider* Interactable::CreateSphereCollider(GameObject* object, const DenAccessoryDataObject* data,
                                                           Engine::BoxCollider* box) {
  if (!object || !data) return nullptr;
  bool withRadius = false;
  for (const DenSocialInfo& info : data->socialInfo) withRadius = withRadius || info.interactiveRadius > 0;
  // No sphere is made when no social entry has a radius, which is why SpawnDenAccessoryInteractive
  // tests the handle before using it.
  if (!withRadius) return nullptr;
  auto* sphere = object->AddComponent<Engine::SphereCollider>();
  // The radius starts at 0 and is raised by SpawnDenAccessoryInteractive. A missing box is logged,
  // yet the sphere is still returned with its default centre.
  sphere->SetRadius(0);
  sphere->SetIsTrigger(true);
  if (box) sphere->SetCenter(box->center());
  else Dbg::LogError("Box collider is NULL for: " + object->name());
  return sphere;
}

void Interactable::AddPerches(GameObject* object) {
  // The object is marked as perchable once, however many "attach" nodes it has.
  if (object && !PartNodes(object, "attach").empty()) InteractableSeam::AddPerchable(*object);
}

Engine::Transform* Interactable::GetStorePivot(GameObject* object, bool isPet) {
  if (!object) return nullptr;
  if (isPet) {
    GameObject* pivot = GameObject::Create("storepivot");
    pivot->transform()->SetParent(object->transform(), true);
    return pivot->transform();
  }
  const std::vector<Engine::Transform*> nodes = PartNodes(object, "storepivot");
  // Unlike the collider helpers, zero or several nodes give null without an artist error, so
  // callers must be ready for a missing pivot.
  return nodes.size() == 1 ? nodes.front() : nullptr;
}

// Without a den item the portal hangs under the object itself.
GameObject* Interactable::SpawnPortal(const DenAccessoryDataObject* data, GameObject* object, DenItem* denItem) {
  if (!data || !object || !data->portalInfo.HasPortal()) return nullptr;
  GameObject* portal = GameObject::Create("DenItemPortal-Main");
  Engine::Transform* parent = denItem ? InteractableSeam::DenItemParent(denItem) : nullptr;
  // The object's own transform also serves as the parent when a den item is given but has no item
  // parent.
  portal->transform()->SetParent(parent ? parent : object->transform(), false);
  portal->transform()->SetLocalPosition({0, 0, 0});
  portal->transform()->SetLocalEulerAngles({0, 0, 0});
  portal->transform()->SetLocalScale({1, 1, 1});
  // The portal gets one owner at most: the den item if there is one, otherwise the nearest
  // Interactable at or above the object, which may be null.
  InteractableSeam::SetUpPortal(*portal, denItem, denItem ? nullptr : FindInteractable(object->transform()),
                                data->portalInfo);
  return portal;
}

GameObject* Interactable::SpawnSocialEmote(const DenAccessoryDataObject* data, GameObject* object, DenItem* denItem) {
  if (!data || !object || data->socialEmote.tapEmoteIDs.empty()) return nullptr;
  GameObject* emote = GameObject::Create("SocialEmote");
  emote->transform()->SetParent(object->transform(), false);
  emote->transform()->SetLocalPosition({0, 0, 0});
  emote->transform()->SetLocalEulerAngles({0, 0, 0});
  emote->transform()->SetLocalScale({1, 1, 1});
  Engine::Vector3 center, size;
  // The centre and size are filled by DenItemBox and read only when it returns true. Without a den
  // item or box the emote gets no collider here.
  if (denItem && !emote->GetComponent<Engine::BoxCollider>() && InteractableSeam::DenItemBox(denItem, center, size)) {
    auto* box = emote->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(center);
    box->SetSize(size);
  }
  if (!emote->GetComponent<Touchable>()) {
    auto* touch = emote->AddComponent<Touchable>();
    touch->isTappable = true;
    touch->requiresTapToSelect = false;
    touch->passThroughToWorldOnDrag = true;
  }
  InteractableSeam::SetTapEmotes(*emote, data->socialEmote.tapEmoteIDs);
  return emote;
}

Interactable* Interactable::FindInteractable(Engine::Transform* transform) {
  for (; transform; transform = transform->parent())
    if (auto* found = transform->gameObject()->GetComponent<Interactable>()) return found;
  return nullptr;
}

Interactable* Interactable::FindInteractableFromCollider(Engine::Collider* collider) {
  // Goes only to the object that carries the collider's body and does not climb to its parents as
  // FindInteractable does. A null collider or one without a body gives null.
  Engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
  return body ? body->gameObject()->GetComponent<Interactable>() : nullptr;
}

bool Interactable::CanClimb(Interactable* interactable) {
  return interactable && CanClimb(interactable->gameObject(), interactable->denAccessoryInfo.get());
}

// Decides by the kind of def and the tilt alone; the def's canClimb flag is not read here but in
// CreateMeshCollider. With a valid record and no object there is no tilt to test, and the answer
// is true.
bool Interactable::CanClimb(GameObject* object, const DenAccessoryInfo* record) {
  if (!record || !dynamic_cast<const DenAccessoryDef*>(record->def.get())) return false;
  if (!object) return true;
  const Engine::Vector3 angles = object->transform()->eulerAngles();
  // The inner fmod keeps the sign of its input, so 360 is added and the remainder taken again: -20
  // becomes 340, and 725 becomes 5, then 365, then 5. Rotation about y is ignored because turning
  // on the spot does not tilt the item.
  const auto wrap = [](float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); };
  return WithinLevel(wrap(angles.z)) && WithinLevel(wrap(angles.x));
}
