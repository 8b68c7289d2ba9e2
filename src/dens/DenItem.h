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
// Placement: SetupPositioning keeps the placement and, once the model has loaded, puts the item
// at its position with its rotation and shows the model. Every frame the item casts shadows only
// while it stands at most one unit above the local avatar's feet.
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "dens/DenItemState.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class BaseDef;
class DenAccessoryDataObject;
class DenAccessoryInfo;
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

 public:
  DenItem() = default;
  DenItem(const DenItem& other);

  // A new object named after the def's bundle id (or "DenItem") with a den item holding the
  // record and placement; nothing is loaded until SetInfo.
  static DenItem* Create(std::shared_ptr<BaseDef> def, std::shared_ptr<DenAccessoryInfo> record,
                         DenItemState::Placement placement);

  std::shared_ptr<BaseDef> denAccDef;
  std::shared_ptr<DenAccessoryInfo> denAccessoryInfo;
  DenItemState::Placement placement;

  // The item's current state, in use.
  std::shared_ptr<DenItemState> ToState() const;

  // Takes the record and starts the set-up (on the global routine runner, once).
  void SetInfo(std::shared_ptr<DenAccessoryInfo> record, bool isStub, bool inStore);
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

  void MUpdate() override;

 private:
  static Engine::Routine Initialize(Engine::Ref<DenItem> self);
  static Engine::Routine LoadModel(Engine::Ref<DenItem> self);
  void CreatePivots();
  void ApplyPlacement();

  float centerY_ = 0;
  bool initialized_ = false, setupStarted_ = false, itemLoaded_ = false, inStore_ = false, castingShadow_ = true;
  Engine::Ref<Engine::Transform> bottomPivot_, centerPivot_, itemParent_;
  Engine::Ref<Engine::GameObject> itemObject_, loadingSpiral_;
  Engine::Ref<Engine::BoxCollider> boxCollider_;
  Engine::Ref<Engine::MeshCollider> meshCollider_;
  Engine::Ref<DenAccessoryDataObject> dataObject_;
  std::vector<Engine::Ref<Engine::Renderer>> renderers_;
};
