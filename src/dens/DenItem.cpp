/*
 * Builds and places one den object, either a furnishing or a pet. Setup runs once as a coroutine:
 * StartSetup launches Initialize, which creates the pivots, waits for LoadModel and then adds the
 * touch target and the extra parts. The placement setters each store a value, move the matching
 * transform and report the change to DenItemManager. Reports pass only while valuesLoaded_ is
 * true, so ApplyValues and server updates switch it off while they write many values. Placements
 * that arrive before the model wait in pendingValues_.
 */
#include "dens/DenItem.h"

#include <utility>

#include "actors/ActorMesh.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_StateMachine.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/defs/BaseDef.h"
#include "data/defs/DenDefs.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItemManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenReplyMessages.h"
#include "util/CoreSceneObjectExtensions.h"
#include "util/CoreTransformExtensions.h"
#include "util/GetLayer.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/Interactable.h"
#include "world/LevelBase.h"
#include "world/Touchable.h"

namespace {

Engine::Transform* DenItemPivot(const char* name, Engine::Transform* parent) {
  // The parent is set without keeping the world position, so a new pivot sits at its parent's
  // origin with no turn of its own.
  Engine::GameObject* pivot = Engine::GameObject::Create(name);
  pivot->transform()->SetParent(parent, false);
  return pivot->transform();
}

std::string DenItemDefName(const BaseDef* def) { return def ? def->defName : std::string(); }

}  // namespace

// The pivots, model and colliders are not taken from the other item, so the two never move the
// same scene objects.
DenItem::DenItem(const DenItem& other)
    : ManagedBehaviour(other), denAccDef(other.denAccDef), denAccessoryInfo(other.denAccessoryInfo),
      placement(other.placement) {}

// Makes the scene object and gives it its data; the model is loaded later by Initialize. A null
// def, or one that is not a DenAccessoryDef, still yields an item, named "DenItem" and left
// unscaled.
DenItem* DenItem::Create(std::shared_ptr<BaseDef> def, std::shared_ptr<DenAccessoryInfo> record,
                         DenItemState::Placement placement) {
  const auto* den = dynamic_cast<const DenAccessoryDef*>(def.get());
  Engine::GameObject* object = Engine::GameObject::Create(den && !den->bundleID.empty() ? den->bundleID : "DenItem");
  // A def without a usable scale (none in its chart row reads as 0) stays unscaled.
  if (den && den->scale > 0 && den->scale != 1) object->transform()->SetLocalScale({den->scale, den->scale, den->scale});
  auto* item = object->AddComponent<DenItem>();
  item->denAccDef = std::move(def);
  item->denAccessoryInfo = std::move(record);
  item->placement = std::move(placement);
  return item;
}

Engine::GameObject* DenItem::itemObject() const { return itemObject_.get(); }
Engine::Transform* DenItem::bottomPivot() const { return bottomPivot_.get(); }
Engine::Transform* DenItem::centerPivot() const { return centerPivot_.get(); }
Engine::Transform* DenItem::itemParent() const { return itemParent_.get(); }
Engine::GameObject* DenItem::loadingSpiral() const { return loadingSpiral_.get(); }
Engine::BoxCollider* DenItem::boxCollider() const { return boxCollider_.get(); }
Engine::MeshCollider* DenItem::meshCollider() const { return meshCollider_.get(); }
DenAccessoryDataObject* DenItem::dataObject() const { return dataObject_.get(); }

// Puts a model in place without LoadModel and marks the item as loaded. The box collider is
// searched for below the model, and a null model clears all of it again.
void DenItem::SetModelForTesting(Engine::GameObject* model, DenAccessoryDataObject* data) {
  itemObject_ = model;
  dataObject_ = data;
  itemLoaded_ = model != nullptr;
  boxCollider_ = model ? model->GetComponentInChildren<Engine::BoxCollider>(true) : nullptr;
}

std::shared_ptr<DenItemState> DenItem::ToState() const {
  return std::make_shared<DenItemState>(denAccessoryInfo, true, placement);
}

// denAccDef stays null for a pet, because its definition is read from petInfo->def.
DenItem* DenItem::CreatePet(std::shared_ptr<PetInfo> record, DenItemState::Placement placement) {
  Engine::GameObject* object = Engine::GameObject::Create("DenPet");
  auto* item = object->AddComponent<DenItem>();
  item->petInfo = std::move(record);
  item->placement = std::move(placement);
  return item;
}

Engine::Transform* DenItem::storePivot() const { return storePivot_.get(); }

void DenItem::SetInfo(const std::shared_ptr<PurchasedItemInfo>& record, bool /*isStub*/, bool inStore) {
  // The casts sort the record by type, so at most one of the two pointers is usually set. A null
  // record clears both but leaves denAccDef as it was.
  denAccessoryInfo = std::dynamic_pointer_cast<DenAccessoryInfo>(record);
  petInfo = std::dynamic_pointer_cast<PetInfo>(record);
  if (denAccessoryInfo) denAccDef = denAccessoryInfo->def;
  else if (petInfo) denAccDef = nullptr;
  // Must be set before the setup starts, because Initialize reads it to decide whether the
  // den-only parts are spawned.
  inStore_ = inStore;
  StartSetup();
}

void DenItem::StartSetup() {
  if (setupStarted_) return;
  GCR* runner = GCR::instance();
  // Without a runner the started flag stays false, so a later call can still begin the setup.
  if (!runner) return;
  setupStarted_ = true;
  // The routine runs on GCR and not on this item, so it can outlive the item; the Ref lets it
  // notice that after each yield.
  runner->StartCoroutine(Initialize(Engine::Ref<DenItem>(this)));
}

void DenItem::SetupPositioning(const DenItemState::Placement& where) {
  // The rotation mode is stored at once, even when the other values have to wait for the model. Of
  // several placements that arrive before then, the last one wins.
  placement.newRotation = where.newRotation;
  if (itemLoaded_) ApplyValues(where);
  else pendingValues_ = where;
}

void DenItem::OnDenStateFromServer(const DenItemState& state) {
  for (const auto& listener : onDenItemUpdated) listener(*this);
  // Silences Report while the server's values are written; otherwise each setter would send them
  // back as a local change.
  valuesLoaded_ = false;
  const DenItemState::Placement& where = state.placement();
  // ApplyValues does not copy the portal's target, so it is taken over here.
  placement.portalDbUserId = where.portalDbUserId;
  placement.portalUsername = where.portalUsername;
  ApplyValues(where);
  // ApplyValues switches reports on again when the model is loaded, so they are turned off once
  // more until the update is complete.
  valuesLoaded_ = false;
  // The contents are copied into the record already held, so others who share that record see the
  // update. When both pointers are the same there is nothing to copy.
  if (state.record() && denAccessoryInfo && state.record() != denAccessoryInfo) state.record()->CopyInto(*denAccessoryInfo);
  CoreMessageManager::SendTaggedMessage(DenItemStateMessage(std::make_shared<DenItemState>(state)));
  UpdateHasAdvancedDenChanges();
  valuesLoaded_ = true;
}

// --- placement values ---

bool DenItem::LocalPlayerIsMember() {
  const auto me = UserInfo::Me::User();
  return me && me->isMember();
}

// Brings each angle into 0 to 360 by whole turns: -90 becomes 270 and 725 becomes 5. Exactly 360
// stays 360.
Engine::Vector3 DenItem::ClampRotation(Engine::Vector3 angles) {
  for (float* axis : {&angles.x, &angles.y, &angles.z}) {
    while (*axis > 360) *axis -= 360;
    while (*axis < 0) *axis += 360;
  }
  return angles;
}

// Chooses which pivot carries the turn. Pets have no centre pivot and use the bottom one. The
// result is null until CreatePivots has run, so callers test it.
Engine::Transform* DenItem::RotationPivot() const {
  return !IsPet() && placement.centeredRotation ? centerPivot_.get() : bottomPivot_.get();
}

Engine::Transform* DenItem::ScalePivot() const {
  return placement.centeredScale ? centerPivot_.get() : bottomPivot_.get();
}

Engine::Vector3 DenItem::OffsetPosition() const { return placement.position + placement.offset; }

void DenItem::Report() {
  // While values are being loaded, neither the listeners nor the den manager hear of changes.
  if (valuesLoaded_) ModifyDenItemState(false);
}

void DenItem::ModifyDenItemState(bool fromDenState) {
  for (const auto& listener : onDenItemUpdated) listener(*this);
  if (DenItemManager::instance())
    DenItemManager::ModifyDenState(denAccessoryInfo, this, true, fromDenState, -1, "");
}

void DenItem::UpdateTransformPosition() {
  transform()->SetPosition(OffsetPosition());
  Report();
}

void DenItem::SetPosition(const Engine::Vector3& value) {
  placement.position = value;
  // For a non-member, moving an item drops its advanced changes. This comes before the transform
  // is updated, so the offset is already zero when the final position is worked out.
  if (valuesLoaded_ && !LocalPlayerIsMember() && hasAdvancedChanges_) ResetAdvancedDenChanges();
  UpdateTransformPosition();
}

void DenItem::SetOffset(const Engine::Vector3& value) {
  if (IsPet()) return;
  placement.offset = value;
  UpdateTransformPosition();
}

void DenItem::SetEulerRotation(const Engine::Vector3& value) {
  placement.rotation = ClampRotation(value);
  // The pivot takes the raw angles while the placement keeps the clamped ones; both describe the
  // same turn, such as -90 and 270.
  if (Engine::Transform* pivot = RotationPivot()) pivot->SetLocalRotation(Engine::Quaternion::Euler(value));
  // The reset runs after the new turn is set, so it keeps the new yaw and removes only the tilt
  // about x and z.
  if (valuesLoaded_ && !LocalPlayerIsMember() && hasAdvancedChanges_) ResetAdvancedDenChanges();
  Report();
}

void DenItem::SetRotation(const Engine::Quaternion& value) {
  placement.rotation = ClampRotation(value.eulerAngles());
  if (Engine::Transform* pivot = RotationPivot()) pivot->SetLocalRotation(value);
  Report();
}

// The wall rotation turns the item's own transform, and the pivots below add their local rotation
// to it.
void DenItem::SetEulerWallRotation(const Engine::Vector3& value) {
  placement.wallRotation = value;
  transform()->SetRotation(Engine::Quaternion::Euler(value));
  Report();
}

void DenItem::SetWallRotation(const Engine::Quaternion& value) {
  placement.wallRotation = ClampRotation(value.eulerAngles());
  transform()->SetRotation(value);
  // An item in the old mode holds its full yaw in rotation, so the wall's share is subtracted on
  // the first wall turn. A yaw of 90 on a wall at 30 leaves 60 for the pivot. The flag is set
  // first, so the report sent by SetEulerRotation already carries it.
  if (!placement.newRotation) {
    placement.newRotation = true;
    SetEulerRotation({0, placement.rotation.y - placement.wallRotation.y, 0});
  }
  Report();
}

// Moves the present turn from one pivot to the other and sets the old one straight, so the turn is
// not applied twice. An unchanged value returns early, without a report.
void DenItem::SetCenteredRotation(bool value) {
  if (value == placement.centeredRotation || IsPet()) return;
  const Engine::Quaternion turned = Engine::Quaternion::Euler(placement.rotation);
  if (centerPivot_) centerPivot_->SetLocalRotation(value ? turned : Engine::Quaternion::identity());
  if (bottomPivot_) bottomPivot_->SetLocalRotation(value ? Engine::Quaternion::identity() : turned);
  placement.centeredRotation = value;
  Report();
}

void DenItem::SetScale(const Engine::Vector3& value) {
  if (IsPet()) return;
  placement.scale = value;
  if (Engine::Transform* pivot = ScalePivot()) pivot->SetLocalScale(value);
  Report();
}

// Works like SetCenteredRotation: the scale moves to the chosen pivot and the other goes back to
// 1, since scales on both would multiply.
void DenItem::SetCenteredScale(bool value) {
  if (value == placement.centeredScale || IsPet()) return;
  const Engine::Vector3 one{1, 1, 1};
  if (centerPivot_) centerPivot_->SetLocalScale(value ? placement.scale : one);
  if (bottomPivot_) bottomPivot_->SetLocalScale(value ? one : placement.scale);
  placement.centeredScale = value;
  Report();
}

void DenItem::SetCollisionToggled(bool value) {
  placement.collisionToggled = value;
  UpdateMeshCollisionActive();
  Report();
}

bool DenItem::CanClimb() const {
  const auto* def = dynamic_cast<const DenAccessoryDef*>(denAccDef.get());
  // The toggle inverts the definition: a climbable item stops being climbable when toggled, and
  // one that is not climbable becomes so. Without an accessory definition the answer is false.
  return def && (def->canClimb != placement.collisionToggled);
}

void DenItem::UpdateMeshCollisionActive() {
  if (!meshCollider_) return;
  const auto* def = dynamic_cast<const DenAccessoryDef*>(denAccDef.get());
  // The collider's whole object is switched, and it stays on if the item can be stacked on, even
  // when climbing is off.
  meshCollider_->gameObject()->SetActive((def && def->canStackOn) || CanClimb());
}

// Records whether the placement uses more than a position, a yaw and a wall rotation. The setters
// read the flag to decide whether a non-member's edit has anything to reset.
void DenItem::UpdateHasAdvancedDenChanges() {
  const auto differs = [](const Engine::Vector3& a, const Engine::Vector3& b) {
    const Engine::Vector3 d = a - b;
    // Squared lengths are compared, so 1e-10 means a distance of about 0.00001; smaller rounding
    // differences count as equal.
    return d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
  };
  const DenItemState::Placement& p = placement;
  hasAdvancedChanges_ = (p.newRotation && (p.rotation.x != 0 || p.rotation.z != 0)) || differs(p.offset, {0, 0, 0}) ||
                        differs(p.scale, {1, 1, 1}) || p.centeredRotation || p.centeredScale || p.collisionToggled;
}

// Brings the item back to its plain placement, keeping position, yaw and wall rotation. Callers
// test hasAdvancedChanges_ first, so it runs only when there is something to undo.
void DenItem::ResetAdvancedDenChanges() {
  DenItemState::Placement& p = placement;
  p.rotation.x = 0;
  p.rotation.z = 0;
  p.offset = {0, 0, 0};
  if (p.centeredRotation) {
    p.centeredRotation = false;
    if (centerPivot_) centerPivot_->SetRotation(Engine::Quaternion::identity());
  }
  if (bottomPivot_) bottomPivot_->SetRotation(Engine::Quaternion::Euler(0, p.rotation.y, 0));
  // ScalePivot depends on centeredScale, so the pivot must be reset before that flag is cleared
  // below.
  if (Engine::Transform* pivot = ScalePivot()) pivot->SetLocalScale({1, 1, 1});
  p.scale = {1, 1, 1};
  p.centeredScale = false;
  if (p.collisionToggled) {
    p.collisionToggled = false;
    const auto* def = dynamic_cast<const DenAccessoryDef*>(denAccDef.get());
    if (meshCollider_) meshCollider_->gameObject()->SetActive(def && def->canClimb);
  }
  // Cleared before the final report, so later edits do not run the reset again.
  hasAdvancedChanges_ = false;
  UpdateTransformPosition();
}

void DenItem::ApplyValues(const DenItemState::Placement& where) {
  const bool wasLoaded = valuesLoaded_;
  // With the flag off, the setters below neither report nor apply the non-member reset, so a saved
  // placement is restored as it is.
  valuesLoaded_ = false;
  placement.position = where.position;
  if (!IsPet()) placement.offset = where.offset;
  UpdateTransformPosition();
  // The centring flags go first because SetEulerRotation and SetScale use them to pick the pivot
  // they write to.
  SetCenteredRotation(where.centeredRotation);
  SetCenteredScale(where.centeredScale);
  SetEulerRotation(where.rotation);
  SetScale(where.scale);
  SetEulerWallRotation(where.wallRotation);
  SetCollisionToggled(where.collisionToggled);
  placement.newRotation = where.newRotation;
  UpdateHasAdvancedDenChanges();
  // Reports start once the model is loaded, and stay on if they were on before the call.
  valuesLoaded_ = wasLoaded || itemLoaded_;
  // LoadModel leaves the model inactive, so it first shows here, with its placement already
  // applied.
  if (itemLoaded_ && itemObject_) itemObject_->SetActive(true);
}

// Builds the chain that the model hangs from. A pet gets bottom pivot and item parent; a
// furnishing has a centre pivot between them, so it can turn or scale about its middle. The test
// on bottomPivot_ makes further calls do nothing.
void DenItem::CreatePivots() {
  if (bottomPivot_) return;
  if (IsPet()) {
    bottomPivot_ = DenItemPivot("Pivot", transform());
    itemParent_ = DenItemPivot("Item Parent", bottomPivot_.get());
    return;
  }
  bottomPivot_ = DenItemPivot("Bottom Pivot", transform());
  centerPivot_ = DenItemPivot("Center Pivot", bottomPivot_.get());
  itemParent_ = DenItemPivot("Item Parent", centerPivot_.get());
}

void DenItem::Loading(bool loading) {
  if (!loading) {
    if (loadingSpiral_) Engine::Object::Destroy(loadingSpiral_.get());
    loadingSpiral_ = nullptr;
    return;
  }
  // At most one spiral exists at a time; a second request keeps the first.
  if (loadingSpiral_) return;
  Engine::GameObject* spiral = Engine::GameObject::Create("loadingSpiral: " + DenItemDefName(denAccDef.get()));
  spiral->transform()->SetParent(transform(), false);
  spiral->transform()->SetLocalPosition(placement.offset);
  spiral->transform()->SetLocalScale({0.003f, 0.003f, 0.003f});
  loadingSpiral_ = spiral;
}

Engine::Routine DenItem::Initialize(Engine::Ref<DenItem> self) {
  if (!self || self->initialized_) co_return;
  self->CreatePivots();
  // Setup holds here until the object and its parents are active. The item may be destroyed during
  // any yield, so self is tested again after each one.
  while (!self->gameObject()->activeInHierarchy()) {
    co_yield nullptr;
    if (!self) co_return;
  }
  self->Loading(true);
  // Set before the load begins, so another run of this routine returns at its first line.
  self->initialized_ = true;
  const bool hasRecord = self->denAccessoryInfo || self->petInfo;
  const bool hasDef = self->IsPet() ? self->petInfo->def != nullptr : self->denAccDef != nullptr;
  // A pet needs petInfo with a def, a furnishing its record and denAccDef. If one is missing, the
  // spiral is removed and setup ends, leaving the item without a model.
  if (!hasRecord || !hasDef) {
    Dbg::LogError(std::string(hasRecord ? "NULL purchasedItemInfo.def for " : "NULL purchasedItemInfo for ") +
                  self->gameObject()->name());
    self->Loading(false);
    co_return;
  }
  co_yield LoadModel(self);
  co_yield nullptr;
  if (!self) co_return;
  Touchable* touch =
      Interactable::CreateTouchable(self->gameObject(), dynamic_cast<const DenAccessoryDef*>(self->denAccDef.get()));
  // The trigger box sits on the model's "box_collider" node, below the object of the touch target.
  if (touch) touch->SetColliderRef(self->boxCollider_.get());
  // An item shown in the store gets its model and touch target but none of the parts that work
  // only in a den.
  if (!self->inStore_) {
    self->SpawnSocialEmote();
    self->SpawnPortal();
    self->SpawnInteractive();
    self->SpawnAttachments();
    self->SetupDenAccessoryBehaviours();
    self->DisableInteractive();
    if (!self->interactiveObjects_.empty() || !self->attachedObjects_.empty())
      DBG_LOG("#Den# " + DenItemDefName(self->denAccDef.get()) + " parts: " +
              Invariant::ToString(static_cast<int32_t>(self->interactiveObjects_.size())) + " social spots, " +
              Invariant::ToString(static_cast<int32_t>(self->attachedObjects_.size())) + " attachments");
  }
  self->AddSocialActions();
  // Comes after the pivots, colliders and parts are made, so that children added to the item by
  // then get the layer too.
  CoreSceneObjectExtensions::SetLayerRecursively(self->gameObject(), GetLayer::InteractableCollision());
  self->Loading(false);
  // A failed load has had its spiral removed by now, and there is no placed model to log.
  if (!self->itemLoaded_) co_return;
  const Engine::Vector3 at = self->transform()->position();
  const BaseDef* shownDef = self->IsPet() ? self->petInfo->def.get() : self->denAccDef.get();
  const int32_t shownId = self->IsPet() ? self->petInfo->invId : self->denAccessoryInfo ? self->denAccessoryInfo->invId : -1;
  DBG_LOG("#Den# " + std::string(self->IsPet() ? "pet " : "") + DenItemDefName(shownDef) + " (" +
          Invariant::ToString(shownId) + ") stands at " +
          Invariant::ToString(at.x, "F2") + " " + Invariant::ToString(at.y, "F2") + " " + Invariant::ToString(at.z, "F2") +
          ", touch layer " + (touch ? touch->UsesTouchLayerID() : std::string("none")));
}

// Creates the pet's actor and hangs it under the item. Returns null without a level, a pet record
// or a usable actor, which LoadModel treats as a failed load.
Engine::GameObject* DenItem::CreatePetModel() {
  LevelBase* level = LevelBase::instance();
  if (!level || !petInfo) return nullptr;
  Engine::Transform* spawn = level->spawnPoint();
  const Engine::Vector3 at = spawn ? spawn->position() : Engine::Vector3::zero();
  // The spawn position and this random yaw serve only for the creation; the local position and
  // rotation are set to zero further down.
  const float yaw = 180.0f + static_cast<float>(Engine::Random::Range(-25, 25));
  ActorBase* made = AvatarManager::CreateAvatarNow("27873", petInfo, at, Engine::Quaternion::Euler({0, yaw, 0}), nullptr,
                                                   nullptr);
  auto* pet = dynamic_cast<Actor_Pet*>(made);
  // An actor of another type is destroyed, since nothing else here would hold or remove it.
  if (!pet) {
    if (made) Engine::Object::Destroy(made->gameObject());
    return nullptr;
  }
  if (auto* brain = pet->gameObject()->GetComponent<Actor_Pet_StateMachine>()) brain->Init();
  pet->RegisterForPerch("invId" + Invariant::ToString(petInfo->invId));
  pet->transform()->SetParent(transform(), false);
  pet->transform()->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
  if (DenItemManager* manager = DenItemManager::instance()) manager->AddActivePet(pet);
  pet->gameObject()->SetName(petInfo->LocalizedNameText());
  return pet->gameObject();
}

Engine::Routine DenItem::LoadModel(Engine::Ref<DenItem> self) {
  self->dataObject_ = nullptr;
  if (self->IsPet()) {
    // A pet has no data object: its model is its actor.
    Engine::GameObject* model = self->CreatePetModel();
    if (!model) {
      Dbg::LogError("Asset is NULL - Breaking");
      co_return;
    }
    // The parent changes with the world position kept, so the item does not jump when it moves
    // under the manager.
    if (DenItemManager* manager = DenItemManager::instance())
      self->transform()->SetParent(manager->transform(), true);
    model->transform()->SetParent(self->itemParent_.get(), false);
    model->transform()->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
    model->transform()->SetLocalScale({1, 1, 1});
    CoreSceneObjectExtensions::SetLayerRecursively(model, GetLayer::InteractableCollision());
    // Stays hidden until ApplyValues has put it in its place.
    model->SetActive(false);
    auto* body = self->gameObject()->GetComponent<Engine::Rigidbody>();
    if (!body) body = self->gameObject()->AddComponent<Engine::Rigidbody>();
    Interactable::SetRigidbodyValues(body);
    Engine::GameObject* store = Engine::GameObject::Create("storepivot");
    store->transform()->SetParent(self->bottomPivot_.get(), false);
    self->storePivot_ = store->transform();
    self->boxCollider_ = Interactable::CreateBoxCollider(model, true);
    // The box moves from the model to the bottom pivot, so it follows the item's turn and scale
    // but is no longer a child of the pet's actor.
    if (Engine::BoxCollider* box = self->boxCollider_.get()) box->transform()->SetParent(self->bottomPivot_.get(), false);
    self->itemObject_ = model;
    co_yield nullptr;
    if (!self || !self->itemObject_) co_return;
    self->itemLoaded_ = true;
    // A placement that arrived during the load wins over the one the item was created with.
    // itemLoaded_ must already be true, or ApplyValues would leave the model hidden.
    self->ApplyValues(self->pendingValues_.value_or(self->placement));
    self->pendingValues_.reset();
    co_return;
  }
  const auto def = std::dynamic_pointer_cast<DenAccessoryDef>(self->denAccDef);
  const std::string path = Interactable::DataObjectPath(def.get());
  // The callback shares ownership of this holder, so it has a valid place to write to even if this
  // routine has ended.
  auto data = std::make_shared<Engine::Ref<DenAccessoryDataObject>>();
  if (def) {
    Engine::Routine load = Interactable::GetDenAccessoryDataObject(
        def, Engine::Ref<Engine::GameObject>(self->gameObject()), [data](DenAccessoryDataObject* d) { *data = d; });
    co_yield std::move(load);
  }
  // Also reached when the definition is not an accessory one: no load is started then, and the
  // holder stays empty.
  if (!self || !data->get()) {
    Dbg::LogError("Stopping Load Model " + path);
    co_return;
  }
  self->dataObject_ = *data;
  const auto* modelTemplate = dynamic_cast<const Engine::GameObject*>((*data)->asset.get());
  if (!modelTemplate) {
    Dbg::LogError("Missing asset for " + path);
    Dbg::LogError("Asset is NULL - Breaking");
    co_return;
  }
  // The loaded asset is a shared template, so each item works on its own instance.
  Engine::GameObject* model = Engine::GameObject::Instantiate(*modelTemplate);
  if (!model) {
    Dbg::LogError("Asset is NULL - Breaking");
    co_return;
  }
  model->transform()->SetPositionAndRotation({0, -100000, 0}, Engine::Quaternion::identity());
  model->SetName(def->bundleID);
  if (DenItemManager* manager = DenItemManager::instance())
    self->transform()->SetParent(manager->transform(), true);
  model->transform()->SetParent(self->itemParent_.get(), false);
  model->transform()->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
  model->transform()->SetLocalScale({1, 1, 1});
  CoreTransformExtensions::SplitAllMaterials(model->transform());
  CoreSceneObjectExtensions::SetLayerRecursively(model, GetLayer::InteractableCollision());
  model->SetActive(false);

  auto* body = self->gameObject()->GetComponent<Engine::Rigidbody>();
  if (!body) body = self->gameObject()->AddComponent<Engine::Rigidbody>();
  Interactable::SetRigidbodyValues(body);
  self->meshCollider_ = Interactable::CreateMeshCollider(model, def.get(), false);
  self->boxCollider_ = Interactable::CreateBoxCollider(model, false);
  self->itemObject_ = model;

  co_yield nullptr;
  // Both the item and its model may have been destroyed during the frame just given up.
  if (!self || !self->itemObject_) co_return;
  if (const auto& record = self->denAccessoryInfo)
    SharedUtils::ChangeColor(model, record->color1DefID(), record->color2DefID(), record->color3DefID(),
                             record->color4DefID());
  if (Engine::BoxCollider* box = self->boxCollider_.get()) {
    // The centre height is the box node's height plus the box's own centre: 0.5 and 0.75 give
    // 1.25.
    self->centerY_ = box->transform()->localPosition().y + box->center().y;
    self->centerPivot_->SetLocalPosition({0, self->centerY_, 0});
  }
  // Cancels the centre pivot's lift, 1.25 up and 1.25 down, so the model stays where it was while
  // turns and scales now work about its middle.
  if (self->itemParent_) self->itemParent_->SetLocalPosition({0, -self->centerY_, 0});
  self->itemLoaded_ = true;
  self->ApplyValues(self->pendingValues_.value_or(self->placement));
  self->pendingValues_.reset();
}

// Searches the children once and keeps the result; while nothing is found, the next call searches
// again. Renderers added after that are not in the list, and entries may become null, so users
// test each one.
const std::vector<Engine::Ref<Engine::Renderer>>& DenItem::GetRenderers() {
  if (renderers_.empty())
    for (Engine::Renderer* renderer : gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
      renderers_.emplace_back(renderer);
  return renderers_;
}

void DenItem::SetCastingShadow(bool value) {
  // MUpdate calls this every time it runs, so the renderers are touched only when the value
  // changes.
  if (value == castingShadow_) return;
  castingShadow_ = value;
  for (const auto& renderer : GetRenderers())
    if (renderer) renderer->SetShadowCastingMode(value ? Engine::ShadowCastingMode::On : Engine::ShadowCastingMode::Off);
}

void DenItem::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (Avatar_Local* avatar = Avatar_Local::instance()) {
    ActorMesh* mesh = avatar->Mesh();
    Engine::Transform* feet = mesh ? mesh->OffsetBase() : nullptr;
    // Measured from the mesh's base, or from the avatar's own position while it has no mesh.
    const float base = feet ? feet->position().y : avatar->transform()->position().y;
    // An item casts a shadow up to one unit above the avatar's feet: with the feet at 2.0, an item
    // at 2.9 casts one and an item at 3.1 does not.
    SetCastingShadow(transform()->position().y <= base + 1.0f);
  }
  // Without actors counted nearby, only the tap-emote spots show outside decorating.
  const bool decorating = isCustomizing();
  // Attachments and social spots are hidden while the den is being decorated and shown again
  // afterwards. Entries may have been destroyed, so each is tested.
  for (const auto& part : attachedObjects_)
    if (part) part->SetActive(!decorating);
  for (const auto& spot : interactiveObjects_)
    if (spot) spot->SetActive(!decorating);
  UpdateSocialActions(0);
  if (Engine::GameObject* emote = socialEmote_.get()) emote->SetActive(!decorating);
}
