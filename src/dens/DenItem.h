#pragma once
// A placed den item in the world: its record and def, its placement, and the object tree built
// for it: "Bottom Pivot" -> "Center Pivot" -> "Item Parent" -> model. SetInfo starts the set-up
// on the global routine runner (once): pivots, a wait until the object is active, the loading
// spiral ("loadingSpiral: " + def name at scale 0.003), then the model from the def's data
// object, kept inactive until the placement is applied. After the model: a touch target
// (selectable, draggable, rotatable, no delay before a drag; layer "34324" for stackable or
// def-less items, else "34327") and the whole tree on the interactable-collision layer; the
// spiral goes. A store preview gets its touch target only.
//
// Failures are logged and leave the item without the missing part: no record ("NULL
// purchasedItemInfo for " + name) or no def ("NULL purchasedItemInfo.def for " + name) ends the
// set-up; a missing data object logs "Data NOT FOUND for " ... and "Stopping Load Model " + path;
// a data object without a model "Missing asset for " + path and "Asset is NULL - Breaking".
//
// Placement values: the item object stands at its base point plus its offset (OffsetPosition),
// turned by its wall rotation; its Euler rotation sits on the centre pivot when the rotation is
// centred (never for pets), else on the bottom pivot, and its scale likewise with the centred-scale
// flag. SetupPositioning keeps the values and applies them once the model has loaded, then shows
// the model; from then on (valuesLoaded) each editing call reports the item's state once:
// onDenItemUpdated, then DenItemManager::ModifyDenState (in use, portal id -1, no name) when the
// manager exists. Values set before are applied silently. A local player who is not a member
// keeps no advanced changes (Euler x and z, offset, scale, centring, toggled collision) on an
// item he moves or turns; values being applied (set-up, a state from the server) are no such
// edit and keep them. The first wall rotation of an item of the older rotation scheme turns
// its absolute yaw into one relative to the wall. OnDenStateFromServer applies a state silently,
// copies its record into the item's and posts a DenItemStateMessage tagged with the inventory id.
// Every frame the item casts shadows only while it stands at most one unit above the local
// avatar's feet.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "dens/DenItemState.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BaseDef;
class DenAccessoryDataObject;
class DenAccessoryInfo;
class DenItemScale;
class PetInfo;
class PurchasedItemInfo;
class Touchable;
namespace Engine {
class BoxCollider;
class GameObject;
class MeshCollider;
class Renderer;
class Transform;
}  // namespace Engine

class DenItem : public ManagedBehaviour {
  KVRT_TYPE(DenItem, ManagedBehaviour, "DenItem")
  KVRT_MEMBERS(DenItem)

 public:
  DenItem() = default;
  DenItem(const DenItem& other);

  // A new object named after the def's bundle id (or "DenItem") with a den item holding the
  // record and placement, scaled by the def's scale on every axis (a scale of 0 or below leaves
  // it unscaled); nothing is loaded until SetInfo.
  static DenItem* Create(std::shared_ptr<BaseDef> def, std::shared_ptr<DenAccessoryInfo> record,
                         DenItemState::Placement placement);

  std::shared_ptr<BaseDef> denAccDef;
  std::shared_ptr<DenAccessoryInfo> denAccessoryInfo;
  // The record when the item is a den pet, else none.
  std::shared_ptr<PetInfo> petInfo;
  DenItemState::Placement placement;
  // Raised before each report and when a state from the server is applied.
  std::vector<std::function<void(DenItem&)>> onDenItemUpdated;

  bool IsPet() const { return petInfo != nullptr; }
  const Engine::Vector3& Position() const { return placement.position; }
  void SetPosition(const Engine::Vector3& value);
  Engine::Vector3 OffsetPosition() const;
  void SetOffset(const Engine::Vector3& value);
  const Engine::Vector3& EulerRotation() const { return placement.rotation; }
  // Least form: the item stands level (no tilt about x or z); a pet on it may wander.
  bool IsPetOnFloor() const {
    const auto level = [](float a) { return std::fmod(std::fabs(a), 360.0f) < 0.01f; };
    return level(placement.rotation.x) && level(placement.rotation.z);
  }
  void SetEulerRotation(const Engine::Vector3& value);
  void SetRotation(const Engine::Quaternion& value);
  void SetEulerWallRotation(const Engine::Vector3& value);
  void SetWallRotation(const Engine::Quaternion& value);
  void SetCenteredRotation(bool value);
  void SetScale(const Engine::Vector3& value);
  void SetCenteredScale(bool value);
  void SetCollisionToggled(bool value);
  // The def's climbable flag XOR the toggle; false without a def.
  bool CanClimb() const;
  bool HasAdvancedDenDecoratingChanges() const { return hasAdvancedChanges_; }
  bool valuesLoaded() const { return valuesLoaded_; }
  // Each axis into 0..360 (360 itself stays).
  static Engine::Vector3 ClampRotation(Engine::Vector3 angles);
  void UpdateHasAdvancedDenChanges();
  void ResetAdvancedDenChanges();
  void ModifyDenItemState(bool fromDenState);

  // The item's current state, in use.
  std::shared_ptr<DenItemState> ToState() const;

  // Takes the record (a den item's or a pet's) and starts the set-up (on the global routine
  // runner, once). The pet form: "Pivot" -> "Item Parent" -> the pet's actor (template "27873") at the level's
  // spawn point, turned 180 plus -25..24 degrees, registered for perches as "invId" + its
  // inventory id and listed with the item manager's active pets; a new trigger box at (0, 0.5, 0)
  // and a new "storepivot" under "Pivot". No data object, colours, parts or behaviours.
  void SetInfo(const std::shared_ptr<PurchasedItemInfo>& record, bool isStub, bool inStore);
  // A new object "DenPet" with a den item holding the pet record and placement.
  static DenItem* CreatePet(std::shared_ptr<PetInfo> record, DenItemState::Placement placement);
  Engine::Transform* storePivot() const;
  void SetupPositioning(const DenItemState::Placement& where);
  // A state from the server for an item already placed: its placement, applied at once.
  void OnDenStateFromServer(const DenItemState& state);

  void Loading(bool loading);
  bool IsCastingShadow() const { return castingShadow_; }
  void SetCastingShadow(bool value);
  const std::vector<Engine::Ref<Engine::Renderer>>& GetRenderers();

  bool isStorePreview() const { return inStore_; }
  bool itemLoaded() const { return itemLoaded_; }
  Engine::GameObject* itemObject() const;
  Engine::Transform* bottomPivot() const;
  Engine::Transform* centerPivot() const;
  Engine::Transform* itemParent() const;
  Engine::GameObject* loadingSpiral() const;
  Engine::BoxCollider* boxCollider() const;
  Engine::MeshCollider* meshCollider() const;
  DenAccessoryDataObject* dataObject() const;
  // A model and data object made elsewhere, taken as loaded (the data may come later); the
  // model's first box collider is the item's trigger box.
  void SetModelForTesting(Engine::GameObject* model, DenAccessoryDataObject* data);

  void MUpdate() override;

  // For a member-only def while the local player is no member: adds the item's show/hide scaler
  // once and shows the item (decorating) or hides it.
  void ToggleMembership(bool isCustomizer);
  DenItemScale* scaleScript() const;
  // The parts the data object asks for (DenItemParts.cpp): behaviours set up on the model in
  // order; interactive objects, one per social spot, inactive until enough actors interact;
  // attachments shown outside decorating; the animation names that count as interacting.
  void SetupDenAccessoryBehaviours();
  // The tap-emote part ("SocialEmote", when the data object lists tap emotes) and the portal
  // ("DenItemPortal-Main" under "Item Parent", when it has portal touchables).
  void SpawnSocialEmote();
  void SpawnPortal();
  Engine::GameObject* socialEmote() const;
  Engine::GameObject* portal() const;
  void SpawnInteractive();
  void SpawnAttachments();
  void AddSocialActions();
  void DisableInteractive();
  void UpdateSocialActions(int count);
  const std::vector<Engine::Ref<Engine::GameObject>>& interactiveObjects() const { return interactiveObjects_; }
  const std::vector<Engine::Ref<Engine::GameObject>>& attachedObjects() const { return attachedObjects_; }
  const std::vector<std::string>& socialActions() const { return socialActions_; }
  const std::vector<bool>& interacting() const { return interacting_; }
  // Decorating: the den manager's mode when it exists, else the hot-spot manager's, else false.
  static bool isCustomizing();
  // --- touches while decorating (DenItemTouch.cpp), bound by name by the item's touch target ---
  // Result of the last drag movement.
  bool validPlacement = false;
  // Outside decorating: the local avatar walks to the touch.
  void TouchStart(Touchable* touchable);
  void TouchHoverStart(Touchable* touchable);
  // Decorating: colliders off and the item selected; else the touch selection cleared.
  void TouchSelect(Touchable* touchable);
  void Touch(Touchable* touchable);
  void TouchDeselect(Touchable* touchable);
  void TouchRelease(Touchable* touchable);
  void TouchDragStart(Touchable* touchable);
  // The movement rule's place, applied wall rotation first.
  void TouchDrag(Touchable* touchable);
  void TouchDragRelease(Touchable* touchable);
  void TouchRotateStart(Touchable* /*touchable*/) {}
  void TouchRotate(Touchable* /*touchable*/) {}
  void TouchRotateRelease(Touchable* /*touchable*/) {}

 private:
  static Engine::Routine Initialize(Engine::Ref<DenItem> self);
  static Engine::Routine LoadModel(Engine::Ref<DenItem> self);
  // Step 3 of the model load for a pet: its actor's object, or none.
  Engine::GameObject* CreatePetModel();
  void StartSetup();
  void CreatePivots();
  // Applies every value of `where` without reporting, then marks the values loaded.
  void ApplyValues(const DenItemState::Placement& where);
  void Report();
  void UpdateTransformPosition();
  void UpdateMeshCollisionActive();
  Engine::Transform* RotationPivot() const;
  Engine::Transform* ScalePivot() const;
  static bool LocalPlayerIsMember();

  float centerY_ = 0;
  bool initialized_ = false, setupStarted_ = false, itemLoaded_ = false, inStore_ = false, castingShadow_ = true;
  bool valuesLoaded_ = false, hasAdvancedChanges_ = false;
  // Values to apply once the model has loaded.
  std::optional<DenItemState::Placement> pendingValues_;
  Engine::Ref<Engine::Transform> bottomPivot_, centerPivot_, itemParent_, storePivot_;
  Engine::Ref<Engine::GameObject> itemObject_, loadingSpiral_, socialEmote_, portal_;
  Engine::Ref<Engine::BoxCollider> boxCollider_;
  Engine::Ref<Engine::MeshCollider> meshCollider_;
  Engine::Ref<DenAccessoryDataObject> dataObject_;
  std::vector<Engine::Ref<Engine::Renderer>> renderers_;
  Engine::Ref<DenItemScale> scaleScript_;
  std::vector<Engine::Ref<Engine::GameObject>> interactiveObjects_, attachedObjects_;
  std::vector<std::string> socialActions_;
  std::vector<bool> interacting_;
};
