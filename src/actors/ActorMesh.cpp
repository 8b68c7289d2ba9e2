/*
 * Runs the model build as a chain of routines and keeps the state around it. StartBuild leads to
 * BuildActorRoutine, which awaits the body, eye and pattern steps, then applies looks and shows
 * the result. The objects hang as actor, OffsetBase, Animated, model; scale and visibility act on
 * Animated, which _baseTransform points to. The routines are static and hold a Ref to the mesh,
 * because it can be destroyed during any wait; they test Gone before touching it again. ClearAll
 * belongs before a rebuild, since the body step makes a new Animated and only replaces the
 * reference.
 */
#include "actors/ActorMesh.h"

#include <algorithm>
#include <utility>

#include "actors/ActorBase.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_PrizePal.h"
#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "content/BundleManager.h"
#include "content/cache/CacheManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "model/PetInfo.h"
#include "util/CoreTransformExtensions.h"
#include "util/core/CoreSharedUtils.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

int32_t ActorMesh::_clearAssetsCounter = 0;

namespace {

// The text becomes part of the cache key, so each level needs its own name. A value outside the
// enum falls through to its number, for example 7 gives "7".
std::string QualityName(AssetQualityLevel level) {
  switch (level) {
    case AssetQualityLevel::None: return "None";
    case AssetQualityLevel::Low: return "Low";
    case AssetQualityLevel::Medium: return "Medium";
    case AssetQualityLevel::High: return "High";
  }
  return std::to_string(static_cast<int32_t>(level));
}

// The pose is set after the parent, so it is relative to the new parent, and any offset the child
// brought along is dropped.
void PlaceUnder(Transform* child, Transform* parent, Vector3 scale) {
  child->SetParent(parent, false);
  child->SetLocalPosition(Vector3::zero());
  child->SetLocalRotation(Engine::Quaternion::identity());
  child->SetLocalScale(scale);
}

}  // namespace

Engine::MemberTable ActorMesh::MakeMemberTable() {
  return Engine::MemberTableBuilder<ActorMesh>("ActorMesh").Field("hideCape", &ActorMesh::hideCape).Build();
}

KVRT_BUNDLE_COMPONENT(ActorMesh);

ActorMesh::ActorMesh() { SetFrameEvents(kLateUpdate); }

// Members not named in the initialiser list take their defaults, so a new setting that copies
// should keep has to be added here.
ActorMesh::ActorMesh(const ActorMesh& other)
    : ManagedBehaviour(other), hideCape(other.hideCape), _qualityLevel(other._qualityLevel) {
  SetFrameEvents(kLateUpdate);
}

// A null def empties the id but keeps the last scale. An Animated object that already exists is
// not rescaled; SetAvatarScale does that.
void ActorMesh::SetAvatarDef(std::shared_ptr<::AvatarDef> def) {
  _avatarDef = std::move(def);
  _avatarDefID = _avatarDef ? _avatarDef->defID : std::string();
  if (_avatarDef) _avatarScale = _avatarDef->scale;
}

Engine::GameObject* ActorMesh::MeshObject() const { return _meshObject.get(); }
Engine::GameObject* ActorMesh::MeshSkinnedObject() const { return _meshSkinnedObject.get(); }
Engine::GameObject* ActorMesh::MeshSkinnedEyeObject() const { return _meshSkinnedEyeObject.get(); }
Engine::GameObject* ActorMesh::MeshSkinnedEyelashObject() const { return _meshSkinnedEyeLashObject.get(); }
Engine::GameObject* ActorMesh::AttachmentObject() const { return _attachmentGameObject.get(); }
Transform* ActorMesh::baseTransform() const { return _baseTransform.get(); }
Engine::Animator* ActorMesh::MeshAnimator() const { return _meshAnimator.get(); }

// The look-up runs once and a miss is remembered too: an ActorBase added after the first call is
// not found. The pet class test is stored along with it for IsPet.
ActorBase* ActorMesh::actorBase() {
  if (!_actorBaseChecked) {
    _actorBaseChecked = true;
    ActorBase* actor = gameObject() ? gameObject()->GetComponent<ActorBase>() : nullptr;
    _actorBase = actor;
    _actorIsPetClass = actor && actor->GetType().Is(Actor_Pet::StaticType());
  }
  return _actorBase.get();
}

// Searched once like actorBase, so a mover added after a failed first call stays unseen.
Actor_Mover_World* ActorMesh::Mover() {
  if (!_moverChecked) {
    _moverChecked = true;
    _mover = gameObject() ? gameObject()->GetComponent<Actor_Mover_World>() : nullptr;
  }
  return _mover.get();
}

// Made on first use and not destroyed by ClearAll, so successive models hang under the same
// object. If it has been destroyed, the Ref reads as null and a new one is made.
Transform* ActorMesh::OffsetBase() {
  if (!_offsetBase) {
    GameObject* offset = GameObject::Create("OffsetBase");
    PlaceUnder(offset->transform(), transform(), Vector3::one());
    offset->SetLayer(gameObject()->layer());
    _offsetBase = offset->transform();
  }
  return _offsetBase.get();
}

// Both scale setters write the product of the two stored factors: animal scale 0.8 and fantasy
// scale 1.5 give 1.2. Without a base only the factor is stored, and the body step applies it when
// it makes one.
void ActorMesh::SetAvatarScale(float scale) {
  if (scale != -1) _avatarScale = scale;
  if (Transform* base = _baseTransform.get()) base->SetLocalScale(Vector3::one() * (_avatarScale * _fantasySizeScale));
}

void ActorMesh::SetFantasySizeScale(float scale) {
  if (scale != -1) _fantasySizeScale = scale;
  if (Transform* base = _baseTransform.get()) base->SetLocalScale(Vector3::one() * (_avatarScale * _fantasySizeScale));
}

// Returns a reference to the member itself, so a caller that goes on to change the name must copy
// it first.
const std::string& ActorMesh::CurrentAnimationName() {
  if (_currentAnimationName.empty()) _currentAnimationName = _animationMovementTriggerName;
  return _currentAnimationName;
}

AssetQualityLevel ActorMesh::MeshQuality() {
  ActorBase* actor = actorBase();
  return actor ? actor->MeshQuality() : AssetQualityLevel::Low;
}

bool ActorMesh::IsLocal() {
  Avatar_Local* local = Avatar_Local::instance();
  return local && local->Mesh() == this;
}

// Needs both a def and an actor. _isPet is set late in the build from the actor's pet record, so
// an actor that is not of the pet class answers false until then.
bool ActorMesh::IsPet() {
  ActorBase* actor = actorBase();
  if (!_avatarDef || !actor) return false;
  return _actorIsPetClass || _isPet;
}

// The flag changes even when there is no base yet. The build relies on this: it hides first, so
// that the Show at its end does not return early and leave the new, inactive Animated object
// switched off.
void ActorMesh::Hide() {
  if (!_isVisible) return;
  _isVisible = false;
  if (Transform* base = _baseTransform.get()) base->gameObject()->SetActive(false);
}

void ActorMesh::Show() {
  if (_isVisible) return;
  _isVisible = true;
  if (Transform* base = _baseTransform.get()) base->gameObject()->SetActive(true);
}

// _isVisible and _finishedBuilding keep their values, and a running build is not stopped; the body
// step therefore tests _meshObject again after its long waits.
void ActorMesh::ClearAll() {
  if (Transform* base = _baseTransform.get()) Engine::Object::Destroy(base->gameObject());
  _baseTransform = nullptr;
  _meshObject = nullptr;
  ResetFastFindChildByName();
  _attachedAccessories.clear();
  _attachNodes.reset();
}

void ActorMesh::MStart() {
  ManagedBehaviour::MStart();
  _avatarNetwork = gameObject()->GetComponent<Avatar_Network>();
}

// The name of the state that was playing is dropped, so a build that follows starts from the
// movement state.
void ActorMesh::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  _currentAnimationName = _animationMovementTriggerName;
}

void ActorMesh::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  StopRunningBuild();
  // Ten destroyed meshes raise the counter from 0 to 10; the eleventh finds 10, sets it back to 0
  // and asks for the sweep. The counter is static, so all meshes share it.
  if (_clearAssetsCounter <= 9) {
    ++_clearAssetsCounter;
  } else {
    _clearAssetsCounter = 0;
    CoreSharedUtils::ClearAssets(false, true);
  }
  _meshAnimatorController = nullptr;
  _meshAnimator = nullptr;
}

// --- the build ---

bool ActorMesh::Gone(const Ref<ActorMesh>& self) { return !self || !self->gameObject(); }

// Stops the routine, then lifts the pending mark it may have left in the cache. Without that,
// other meshes waiting for the same key in LoadAndApplyBodyRoutine would wait on and on. With no
// mark set, the key is empty and the cache is not touched.
void ActorMesh::StopRunningBuild() {
  if (buildRoutine_.IsRunning())
    if (GCR* runner = GCR::InstanceIfExists()) runner->StopCoroutine(buildRoutine_);
  buildRoutine_ = {};
  if (!pendingKeySet_.empty()) {
    if (CacheManager* cache = CacheManager::instance()) cache->RemovePendingWithHash(CacheGroup::ActorMesh, pendingKeySet_);
    pendingKeySet_.clear();
  }
}

// Returns an empty handle when there is no runner; by then the earlier build has already been
// stopped.
Engine::Coroutine ActorMesh::StartBuild(AssetQualityLevel textureQuality, AssetQualityLevel shaderQuality) {
  StopRunningBuild();
  GCR* runner = GCR::instance();
  if (!runner) return {};
  buildRoutine_ = runner->StartCoroutine(BuildActor(textureQuality, shaderQuality));
  return buildRoutine_;
}

// Only creates the routine. Unlike StartBuild it neither stops an earlier build nor records a
// handle, so StopRunningBuild cannot stop a routine run this way.
Engine::Routine ActorMesh::BuildActor(AssetQualityLevel textureQuality, AssetQualityLevel shaderQuality) {
  return BuildActorRoutine(Ref<ActorMesh>(this), textureQuality, shaderQuality);
}

Engine::Routine ActorMesh::BuildActorRoutine(Ref<ActorMesh> self, AssetQualityLevel textureQuality,
                                             AssetQualityLevel shaderQuality) {
  self->_finishedBuilding = false;
  self->Hide();
  co_yield self->LoadAndApplyBody();
  if (Gone(self)) co_return;
  co_yield self->LoadAndApplyEye();
  if (Gone(self)) co_return;
  co_yield self->LoadAndApplyBodyPatternTexture(textureQuality);
  if (Gone(self)) co_return;
  // The attributes work on the base object: without one (no body) the build stops here and the
  // mesh stays hidden and unfinished.
  if (!self->_baseTransform) co_return;
  self->SetEyeLash(self->_eyeLashEnabled);
  self->SetAttributes();
  self->SetShaderQuality(shaderQuality);
  self->SetMultiShaderGlow(false);
  self->SetMultiShaderAlpha(false, 1);
  self->UpdateLighting(true);
  self->SetHornScale();
  self->ResetOptionalNodes();
  self->UpdateOptionalNodes(self->_extraOptions);
  // Gives up one turn between applying the looks and showing the model, which is why Gone is
  // tested again.
  co_yield nullptr;
  if (Gone(self)) co_return;
  self->SetProbeMultColor(Engine::Color{1, 1, 1, 1});
  self->Show();
  // Copied on purpose: CurrentAnimationName returns a reference to the member that the next line
  // empties.
  const std::string animation = self->CurrentAnimationName();
  self->_currentAnimationName = std::string();
  self->PlayAnim(animation, false);
  ActorBase* actor = self->actorBase();
  if (actor && actor->petInfo() && actor->petInfo()->Def()) {
    self->_isPet = true;
    const auto def = actor->petInfo()->Def();
    if (PetChartData::IsPrizePal(def.get())) {
      // Looked up before it is added, so building the same mesh again reuses the component and
      // just runs Setup anew.
      auto* prizePal = self->gameObject()->GetComponent<Actor_Pet_PrizePal>();
      if (!prizePal) prizePal = self->gameObject()->AddComponent<Actor_Pet_PrizePal>();
      prizePal->Setup(def, self.get());
    }
  }
  // Node look-ups give none while the mesh is unfinished, so earlier searches are forgotten just
  // before the flag goes up.
  self->ResetNodeSearches();
  self->_finishedBuilding = true;
}

Engine::Routine ActorMesh::LoadAndApplyBody() { return LoadAndApplyBodyRoutine(Ref<ActorMesh>(this)); }

// Body is required, with "LabDog" as a second name; the first error is logged even when that one
// is found. Eyes and eyelashes are optional, and a model without them leaves those references as
// they were. "EyeLash" does not contain "Eyes", so the two searches cannot pick the same object by
// that name.
bool ActorMesh::FindBody(const std::string& bundlePath) {
  Transform* model = _meshObject->transform();
  Transform* body = CoreTransformExtensions::FindSkinnedMeshObjectContainingName(model, "Body");
  if (!body) {
    body = CoreTransformExtensions::FindSkinnedMeshObjectContainingName(model, "LabDog");
    Dbg::LogError("Missing Body on " + bundlePath, this);
  }
  if (!body) {
    Dbg::LogError("Mesh has no Skinned Body mesh " + bundlePath, this);
    return false;
  }
  _meshSkinnedObject = body->gameObject();
  if (Transform* eyes = CoreTransformExtensions::FindSkinnedMeshObjectContainingName(model, "Eyes"))
    _meshSkinnedEyeObject = eyes->gameObject();
  if (Transform* lash = CoreTransformExtensions::FindSkinnedMeshObjectContainingName(model, "EyeLash"))
    _meshSkinnedEyeLashObject = lash->gameObject();
  return true;
}

Engine::Routine ActorMesh::LoadAndApplyBodyRoutine(Ref<ActorMesh> self) {
  if (self) {
    // Cleared before the checks below, so eye meshes and animation groups of the previous model
    // are dropped even if this build ends early.
    self->_eyeMeshes.clear();
    self->_searchedEyeMeshes.clear();
    self->UnloadAllAnimationGroups();
  }
  if (Gone(self)) {
    Dbg::LogError("ActorMesh is NULL!");
    co_return;
  }
  if (!self->_avatarDef) {
    Dbg::LogError("**************************** _avatarDef is NULL!", self.get());
    co_return;
  }
  CacheManager* cache = CacheManager::instance();
  BundleManager* bundles = BundleManager::instance();
  if (!cache) {
    Dbg::LogError("**************************** CacheManager is NULL!", self.get());
    co_return;
  }
  // Held locally so that a SetAvatarDef call during the waits cannot change the model, key and
  // jiggle settings halfway through.
  const std::shared_ptr<::AvatarDef> def = self->_avatarDef;
  const std::string bundlePath = def->fullBundleID;
  const AssetQualityLevel meshQuality = self->MeshQuality();
  // A bundleID of "Cat" at Medium gives "CatMedium", so each mesh quality has a cache entry of its
  // own.
  const std::string key = def->bundleID + QualityName(meshQuality);

  // Another mesh loading the same model: wait for its template.
  while (CacheManager::instance() && CacheManager::instance()->IsPendingWithHash(CacheGroup::ActorMesh, key)) {
    co_yield nullptr;
    if (Gone(self)) co_return;
  }
  // Fetched again because the manager may have gone during the wait; the same is done after the
  // load.
  cache = CacheManager::instance();
  if (!cache) co_return;
  GameObject* instance = cache->GetNewInstanceWithHash(CacheGroup::ActorMesh, key);
  if (!instance && bundles) {
    // No yield lies between the pending check and this mark, so two routines taking turns cannot
    // both claim the key. pendingKeySet_ lets StopRunningBuild lift the mark if the load is cut
    // off.
    cache->SetPendingWithHash(CacheGroup::ActorMesh, key);
    self->pendingKeySet_ = key;
    // Shared with the callback, so the slot stays valid even if the callback runs after this
    // routine is gone.
    auto loaded = std::make_shared<Ref<GameObject>>();
    // Made outside the yield: g++ 12 destroys a closure temporary of a co_yield twice.
    Engine::Routine load = bundles->LoadBundledAsset<GameObject>(
        bundlePath + "Model/", [loaded](GameObject* object) { *loaded = object; }, BundleLoadType::InstantiateAsset,
        BundleQueue::AvatarNetworkMesh, meshQuality);
    co_yield std::move(load);
    cache = CacheManager::instance();
    // MOnDestroy stops only a build started through StartBuild; a routine run another way can wake
    // here without its mesh. It then has to lift the mark and destroy the loaded object itself, as
    // nothing else holds it.
    if (Gone(self)) {
      if (cache) cache->RemovePendingWithHash(CacheGroup::ActorMesh, key);
      Dbg::LogError("ActorMesh was destroyed while its model loaded; removed the pending mark of " + key);
      if (GameObject* orphan = loaded->get()) Engine::Object::Destroy(orphan);
      co_return;
    }
    self->pendingKeySet_.clear();
    if (cache && loaded->get()) {
      // The loaded object goes into the cache as the template, and this mesh takes an instance of
      // it, just as the meshes waiting for the key do.
      cache->SetInstanceWithHash(CacheGroup::ActorMesh, key, loaded->get(), false);
      instance = cache->GetNewInstanceWithHash(CacheGroup::ActorMesh, key);
    }
  }
  if (!instance) {
    // Lifting the mark after a failed load lets a waiting mesh leave its loop and try the load
    // itself.
    if (cache) cache->RemovePendingWithHash(CacheGroup::ActorMesh, key);
    Dbg::LogError("Unable to load mesh", self.get());
    co_return;
  }

  instance->SetName(def->bundleID + "_MESH_OBJ");
  self->_meshObject = instance;
  auto* modelAnimator = instance->GetComponentInChildren<Engine::Animator>(true);
  if (!modelAnimator) {
    Dbg::LogError("_meshAnimator is NULL!");
    // The instance does not hang under the Animated base yet, so ClearAll would not reach it; it
    // is destroyed here.
    Engine::Object::Destroy(instance);
    self->_meshObject = nullptr;
    co_return;
  }
  self->_meshAnimator = modelAnimator;

  GameObject* animated = GameObject::Create("Animated");
  // Inactive from the start so that the half-built model stays unseen during the waits; Show
  // switches it on.
  animated->SetActive(false);
  PlaceUnder(animated->transform(), self->OffsetBase(), Vector3::one() * (self->_avatarScale * self->_fantasySizeScale));
  PlaceUnder(instance->transform(), animated->transform(), Vector3::one());
  self->_baseTransform = animated->transform();
  CoreTransformExtensions::SplitAllMaterials(animated->transform());

  std::string animatorPath = "/Avatars/Shared/Animators/World";
  ActorBase* actor = self->actorBase();
  // The controller's own animator replaces the World one only if its id is valid and has a def: a
  // path of "Fly" gives "/Avatars/Shared/Animators/Fly". An unknown id keeps World.
  if (actor && BaseDef::isValidDefID(actor->animatorBundleIDDefID)) {
    if (auto bundleDef = BundleIDChartData::GetDefWithDefID(actor->animatorBundleIDDefID)) {
      self->animatorBundleIDDef = bundleDef;
      animatorPath = "/Avatars/Shared/Animators/" + bundleDef->path;
    }
  }
  auto animatorObject = std::make_shared<Ref<GameObject>>();
  if (bundles) {
    Engine::Routine load = bundles->LoadBundledAsset<GameObject>(
        animatorPath, [animatorObject](GameObject* object) { *animatorObject = object; },
        BundleLoadType::InstantiateAsset, BundleQueue::AvatarNetworkAnim, AssetQualityLevel::None);
    co_yield std::move(load);
  }
  if (Gone(self) || !animatorObject->get()) {
    if (GameObject* orphan = animatorObject->get()) Engine::Object::Destroy(orphan);
    Dbg::LogError("Failed to load animator " + animatorPath);
    co_return;
  }
  GameObject* loadedAnimator = animatorObject->get();
  loadedAnimator->transform()->SetParent(self->transform(), false);
  auto* cAnimator = loadedAnimator->GetComponentInChildren<Engine::Animator>(true);
  if (!cAnimator) {
    Dbg::LogError(loadedAnimator->name() + " animator is NULL", self.get());
    Dbg::LogError("cAnimator is NULL!", self.get());
    Engine::Object::Destroy(loadedAnimator);
    co_return;
  }
  std::shared_ptr<Engine::RuntimeAnimatorController> controller = cAnimator->runtimeAnimatorController();
  // An override controller lets single clips be replaced without changing the base. One that is an
  // override already is used as it is, and a plain controller is wrapped in a new one for this
  // mesh.
  if (controller && !std::dynamic_pointer_cast<Engine::AnimatorOverrideController>(controller)) {
    if (auto base = std::dynamic_pointer_cast<Engine::AnimatorController>(controller))
      controller = std::make_shared<Engine::AnimatorOverrideController>(base);
  }
  self->_meshAnimatorController = controller;
  if (!controller) Dbg::LogError("_meshAnimatorController is NULL!", self.get());
  modelAnimator->SetRuntimeAnimatorController(controller);
  // Only the controller was wanted from this object; the shared pointer keeps it alive after the
  // object is destroyed.
  Engine::Object::Destroy(loadedAnimator);
  co_yield self->LoadAnimationGroupsForBuild();

  if (Gone(self) || !self->_meshObject) {
    Dbg::LogError("Broken!");
    co_return;
  }
  if (!self->FindBody(bundlePath)) co_return;
  // Uses the stored level for now; BuildActorRoutine sets the level asked for once the eyes and
  // pattern are done.
  self->SetShaderQuality(self->_qualityLevel);
  co_yield Engine::WaitForSeconds{0.1f};
  if (Gone(self)) co_return;
  self->UpdateBodyColors();
  co_yield self->LoadAndApplyTierEffects();
  if (Gone(self)) {
    Dbg::LogError("Tried to update destroyed actor!");
    co_return;
  }
  // OffsetBase took its layer when it was created and is reused between builds, so the actor's
  // present layer is applied again.
  CoreTransformExtensions::SetLayer(self->OffsetBase(), self->gameObject()->layer());
  ActorBase* owner = self->actorBase();
  // All three must allow it: the actor, the quality and the def. The local avatar passes the
  // quality test at any level, while another actor at Medium gets no jiggle.
  if (owner && owner->usesJiggle && (self->IsLocal() || self->MeshQuality() >= AssetQualityLevel::High) &&
      def->jiggleStrength != JiggleStrength::Off) {
    self->AddJiggle("L_Ear", false);
    self->AddJiggle("R_Ear", false);
    const bool pet = owner->petInfo() != nullptr;
    for (const char* node : pet ? std::initializer_list<const char*>{"Tail", "L_Antena", "R_Antena", "L_EyeBrow",
                                                                      "R_EyeBrow"}
                                : std::initializer_list<const char*>{"L_Ear01", "R_Ear01", "L_Ear_01", "R_Ear_01",
                                                                      "Tail"})
      self->AddJiggle(node, false);
  }
  if (def->hasAttachment) co_yield LoadAttachment(self, bundlePath + "Attachment/");
}

// The path is taken by value because the routine outlives the call expression that builds the
// string.
Engine::Routine ActorMesh::LoadAttachment(Ref<ActorMesh> self, std::string path) {
  if (GameObject* previous = self->_attachmentGameObject.get()) {
    Engine::Object::Destroy(previous);
    co_yield nullptr;
    if (Gone(self)) co_return;
  }
  BundleManager* bundles = BundleManager::instance();
  auto loaded = std::make_shared<Ref<GameObject>>();
  if (bundles) {
    Engine::Routine load = bundles->LoadBundledAsset<GameObject>(
        path, [loaded](GameObject* object) { *loaded = object; }, BundleLoadType::InstantiateAsset,
        BundleQueue::AvatarNetworkMesh, self->MeshQuality());
    co_yield std::move(load);
  }
  if (Gone(self)) {
    if (GameObject* orphan = loaded->get()) Engine::Object::Destroy(orphan);
    co_return;
  }
  GameObject* attachment = loaded->get();
  if (!attachment) {
    // A missing attachment is only logged; the body that has been built stays in use.
    Dbg::LogError(self->_avatarDef->defName + " has HasAttachment marked but an Attachment bundle couldn't be found",
                  self.get());
    co_return;
  }
  attachment->SetName("Attachment");
  Transform* model = self->_meshObject ? self->_meshObject->transform() : nullptr;
  // "Root" is preferred, and the waist node is tried only when the model has no such child.
  Transform* parent = model ? CoreTransformExtensions::FindChildByName(model, "Root", true, true, true) : nullptr;
  if (!parent && model) parent = CoreTransformExtensions::FindChildByName(model, "Waist_Accessory_Attach", true);
  PlaceUnder(attachment->transform(), parent, Vector3::one());
  CoreTransformExtensions::SetLayer(attachment->transform(), self->gameObject()->layer());
  self->_attachmentGameObject = attachment;
}
