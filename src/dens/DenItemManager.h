#pragma once
// The den item manager, least form: the den items placed in the current den, the pending
// changes of the den's layout and the editing limits of offsets and scales. The limits come from
// global settings "89324" (largest offset per axis), "89323" (smallest scale) and "89322"
// (largest scale), read on first use until Reset.
//
// Changes: ModifyDenState records one pending state per inventory id (a second change of the
// same item overwrites the first, in the order of first change) and posts "OnDenModified";
// SendDenStateChange sends them as "ds", posts "OnLocalDenEcoItemUpdated" once when one of them
// is an eco item, keeps the placed items' states as the previous states and forgets the pending
// ones. Pending pet placements go out as "dda" with SendAssignedPetStateChange. A refused "ds"
// ("dsERR", OnDenStateError) takes every placed item out, forgets the pending item changes (not
// the pets) and applies the reply's list: that list is the whole den.
//
// The manager object exists while a den level carries it; the den event manager hands it the den
// replies. OnDenState applies a state list: an item already placed is moved (a state not in use
// destroys it), a new state in use is placed as a new den item object, set up and positioned at
// the state's placement, when its def is a den item def, unless the den is
// a visited den of a non-member and the def is member-only; items the list does not mention stay.
// In the own den of a non-member a member-only item opens the membership-expired popup ("57353")
// unless bit 23 of user variable "20515" is set. The list becomes the previous states. Assigned
// pets ("Network.dpa") are kept per inventory id (not in use: removed; known: updated; new:
// added), unless IgnoreNextPetChange drops the push once, and the pet actors are brought in line
// (SpawnPetsInDen). The music switch is only kept as its def id.
//
// The ids of the placed items are kept in a set beside them (IsPlaced is a look-up). RoomInDen
// counts the placed items, the wallpaper and the flooring against SharedUtils'
// DenAccessoriesRoomMax (the own den only): at the limit it logs "No room in den: " count "/"
// limit and opens the OK popup "17385" (the limit filled in) titled "17386", refusing silently
// while that popup is open. ResetDenChanges puts the den back to the previous states: known items
// take their state, items not in them (or not in use) go, states of items not placed are spawned;
// the pending item changes are forgotten (not the pets') and the selection cleared.
// VerifyItemsInDen, three frames later, takes out of the den (recorded) every placed item, and
// puts back the wallpaper or flooring, that the player no longer owns.
//
// UpdateHotSpotTextures (none of its listeners get a message) runs when a den state is applied,
// when the den changes are reset and after a flooring change. Applying a den state hands the den
// manager the number of player-art states that are not a wallpaper or flooring.
//
// Selection while decorating: SetDenItem selects an item (or none, which clears the touch
// selection); a newly selected item records its state unless being destroyed. DenItemRotate turns
// the selected item by 45 degrees (a rotate button) or by its touch target's twist, and records it.
#include <cstdint>
#include <map>
#include <unordered_set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonManagerBase.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItem.h"
#include "dens/DenItemState.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "engine/Physics.h"

class Actor_Pet;
class BaseDef;
class CoreAudioSource;
class DenAccessoryInfo;
class DenAssignedPetItemState;
class MasterpieceItemInfo;
class PetInfo;
namespace Engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace Engine
class DenAssignedPetsMessage;
class DenAudioSwitchMessage;
class DenStateErrorMessage;
class ItemMetaDataValueMessage;
class QueuedPopup;

class DenItemManager : public SingletonManagerBase<DenItemManager> {
  KVRT_TYPE(DenItemManager, SingletonManagerBase<DenItemManager>, "DenItemManager")
  KVRT_MEMBERS(DenItemManager)

 public:
  DenItemManager() = default;
  DenItemManager(const DenItemManager& other) = default;

  using States = std::vector<std::shared_ptr<DenItemState>>;
  using PetStates = std::vector<std::shared_ptr<DenAssignedPetItemState>>;

  static std::vector<Engine::Ref<DenItem>>& denItems() { return denItems_; }
  // The pet actors standing in the den (their den items are not in denItems).
  const std::vector<Engine::Ref<Actor_Pet>>& activePets() const { return activePets_; }
  // Once per actor; none is ignored.
  void AddActivePet(Actor_Pet* pet);
  // An active pet's record has that inventory id.
  bool PetExistsInWorld(int32_t petInvId) const;
  // Brings the pet actors in line with the assigned pet states: an active pet whose id has no
  // state is removed (recorded); a state's pets (active, or put out and still loading) take its
  // placement; a state with none is spawned as a new pet item from its record.
  void SpawnPetsInDen();
  // Out of the active pets; a live actor's den item is removed (with `recordChange` a pet state
  // not in use is recorded) and the actor's object destroyed.
  void RemoveActivePet(Actor_Pet* pet, bool recordChange);
  // The first active pet whose record has that inventory id, as above.
  void RemoveActivePet(int32_t petInvId, bool recordChange);
  // Every active pet with that inventory id, recorded.
  void RemovePetFromWorld(int32_t petInvId);
  // True outside the own den and below SharedUtils' DenPetsRoomMax active pets; at the limit logs
  // "No room for pet: " count "/" limit and opens the OK popup "34427" (the limit filled in)
  // titled "17386", refusing silently while that popup is open.
  bool RoomForPet();
  static const std::shared_ptr<QueuedPopup>& roomForPetPopup() { return roomForPetPopup_; }
  static const States& changedStates() { return changedStates_; }
  static PetStates& changedPetStates() { return changedPetStates_; }
  static const States& previousStates() { return previousStates_; }

  // Records the pending state of a record: the item's placement (none: the default placement,
  // as for wallpaper, flooring and items taken out). Portal: an id of -1 and an empty name take
  // the record's target; in use the name "null" clears it; not in use there is none. Without a
  // record nothing is recorded. The from-den-state flag has no effect.
  static void ModifyDenState(const std::shared_ptr<DenAccessoryInfo>& record, const DenItem* item, bool inUse,
                             bool fromDenState, int32_t portalInvId, const std::string& portalUserName);
  static void SendDenStateChange();
  static void SendAssignedPetStateChange();
  // Takes the placed item of that inventory id out of the den (its object destroyed) and drops
  // its pending change.
  static void RecycleDenAccessory(int32_t invId);
  static void OnDenStateError(const States& stateList);
  // Takes the item out of the den (its object destroyed); with `recordChange` a state not in use
  // is recorded for its record.
  static void RemoveDenItem(DenItem* item, bool recordChange);
  static bool IsPlaced(int32_t invId) { return placedIds_.contains(invId); }
  // Any placed item carries advanced-decoration changes.
  static bool DenContainsAdvDDChanges();
  static bool RoomInDen();
  // The open popup saying the den has no room, or none.
  static const std::shared_ptr<QueuedPopup>& roomInDenPopup() { return roomInDenPopup_; }
  static void ResetDenChanges();
  static void VerifyItemsInDen();
  static bool ItemIsOwned(const std::vector<std::shared_ptr<DenAccessoryInfo>>& owned, const DenAccessoryInfo& record);
  // The den's wallpaper and flooring records (none while the den has its own surfaces).
  inline static std::shared_ptr<DenAccessoryInfo> currentWallpaper, currentFlooring;

  static DenItem* denItem() { return selected_.get(); }
  static bool canEdit() { return selected_.get() != nullptr; }
  static void SetDenItem(DenItem* item, bool destroying);
  static void TouchDenItem(DenItem* item) { SetDenItem(item, false); }
  static void ResetDenItem() { SetDenItem(nullptr, false); }
  static void DenItemRotate(bool button, bool clockwise);

  // --- editing while decorating (DenItemManagerEditing.cpp) ---
  // Pending placement of a pet item (one entry per pet inventory id); posts "OnDenModified".
  static void ModifyPetState(const DenItem* item, bool inUse);
  static bool isMoving() { return isMoving_; }
  static void SetMoving(bool moving) { isMoving_ = moving; }
  // Global "29595": how far above the last ground hit an item may stand and still be dragged.
  static float maxStackDistance();
  // Point of the latest hit on the den's own surfaces ("DenCollision").
  static const Engine::Vector3& groundHeight() { return groundHeight_; }
  // Where the current touch puts a dragged item: false (with its current position and wall
  // rotation) unless decorating with one finger down, the move ray finds a usable hit, the item
  // has a box collider and it stands at most maxStackDistance above the ground hit.
  static bool DenItemGetMovement(DenItem* item, Engine::Vector3& position, Engine::Quaternion& rotation);
  // The move ray: through the touch (a zero screen point) or the screen centre; the hits in the
  // physics query's order, the first stackable target (a canStackOn item, not a trigger, when the
  // moved item may stack or is a pet) at once, else the last non-item hit walked.
  static bool DenItemRayAll(const DenItem& item, Engine::RaycastHit& hit, Engine::Vector2 screenPoint);
  // The spawn ray of a record: the hits within 200 units farthest first; the ground hit kept; a
  // stackable record stops on the first canStackOn item (not a trigger), else the nearest non-item
  // hit wins.
  static bool DenItemRayAll(const DenAccessoryInfo& record, Engine::RaycastHit& hit, Engine::Vector2 screenPoint);
  static Engine::Quaternion AllAccessoryRotation(const DenItem& item, Engine::Vector3 normal);
  static Engine::Quaternion AllAccessoryRotation(const DenItem& item, Engine::Vector3 normal, Engine::Quaternion rotation);
  // More than 50 degrees apart; false when either has zero length.
  static bool MovingBetweenGroundAndWall(Engine::Vector3 currentUp, Engine::Vector3 normal);
  static bool IsOnGround(Engine::Vector3 normal) { return normal.y >= 0.5f; }
  // Colliders off for a drag (on after it): mesh, box, animation reset, isMoving, state recorded.
  static void DenItemSetCollider(DenItem* item, bool active);
  static void DenItemSetBoxCollider(DenItem* item, bool active);
  static void DenItemSetMeshCollider(DenItem* item, bool active);
  // Points a portal item at a buddy's den (id and the name the buddy list gives), or clears it
  // (no buddy: id -1, name "null"); records the change and sends the den state at once.
  static void SetPortal(DenItem* item, std::optional<int32_t> buddyDbUserId, const std::string& buddyName);
  // Both halves of the send: pet assignments ("dda"), then item states ("ds").
  static void SendDenState();
  // Puts an item from the drawer into the den (when there is room) where the spawn ray meets a
  // surface (through the touch when dragged, else the screen centre); failing that on a canStackOn
  // item or the den's surfaces under the screen centre, then sphere casts of radius 5 to 25, then
  // just under the local avatar. A new item is turned (0, 180, 0) and recorded; once its touch
  // target is there it is selected and, dragged, handed to the touch manager to follow the finger.
  // Returns the new item or none.
  static DenItem* External_SpawnDenItemInWorld(const std::shared_ptr<DenAccessoryInfo>& record, bool drag);
  // A pet put out of the pets drawer (when it is not out yet and the den has room for a pet), where
  // the spawn ray meets a surface as for an item, a canStackOn item taking it; turned (0, 180, 0)
  // and recorded as a pending pet placement. Returns the new pet item or none.
  static DenItem* External_SpawnDenItemInWorld(const std::shared_ptr<PetInfo>& record, bool drag);
  static bool HasPetChanges() { return !changedPetStates_.empty(); }
  inline static bool IgnoreNextPetChange = false;
  void On_TappedNothing() { ResetDenItem(); }
  // The box around the selected item (set in the scene): parented beside the item's box
  // collider, at its centre and of its size, in the active colour; hidden under the manager
  // while nothing is selected.
  Engine::Ref<Engine::GameObject> PlacementObject;
  void SetPlacementObject();
  void ResetPlacementObject();
  void MUpdate() override;
  void MOnDestroy() override;
  void OnDisable() override;
  // Sounds of the selection while decorating (set by the den level).
  Engine::Ref<CoreAudioSource> itemPlacedSound, itemRemovedSound;

  inline static Engine::Delegate<void(ItemMetaDataValueMessage*)> UpdateHotSpotTextures;
  // The den replies, handed over by the den event manager.
  static void OnDenState(const States& stateList);
  void OnDenStateError_External(DenStateErrorMessage& message);
  void OnDenAssignedPets(DenAssignedPetsMessage& message);
  void OnDenAudioSwitched(DenAudioSwitchMessage& message, bool fromServer);
  const std::map<int32_t, std::shared_ptr<DenAssignedPetItemState>>& AssignedPetStates() const { return assignedPetStates_; }
  const std::string& denAudioDefId() const { return denAudioDefId_; }

  static float MinMaxOffset();
  static float MinScale();
  static float MaxScale();
  // Sets the limits instead of reading them (a den without chart data, tests).
  static void SetLimits(float minMaxOffset, float minScale, float maxScale) {
    limits_ = Limits{minMaxOffset, minScale, maxScale};
  }
  // Destroys the placed items' objects; forgets them, the pending and previous states and the
  // limits read.
  static void Reset();

  // Wallpaper and flooring (DenItemManagerSurfaces.cpp). A wallpaper or flooring record is no
  // object in the world: its data object is put on the den's walls or floors (DenManager), and
  // the record is recorded in use. The two player-art defs "74049" and "74050" show the
  // picture's texture (an unapproved picture the den's placeholder). Reverting puts the default
  // def's data object back (loaded when the manager starts) with a record of the default def
  // in its first colour. The def ids of the defaults are set in the scene.
  std::string defaultFlooring, defaultWallpaper;
  inline static Engine::Ref<DenAccessoryDataObject> wallpaperData, flooringData, defaultWallpaperData,
      defaultFlooringData;
  inline static Engine::Ref<Engine::Texture> MPWallpaperTexture, MPFlooringTexture;
  static const std::shared_ptr<MasterpieceItemInfo>& GetMPWallpaperInfo() { return mpWallpaperInfo_; }
  static const std::shared_ptr<MasterpieceItemInfo>& GetMPFlooringInfo() { return mpFlooringInfo_; }
  static bool CanGetDefaultWallpaperFlooringInfo() { return defaultWallpaperData && defaultFlooringData; }
  static void SetWallpaperTexture(DenAccessoryDataObject* data);
  static void SetFlooringTexture(DenAccessoryDataObject* data);
  // The player-art texture when set, else the current (or default) data object's asset when it is
  // a texture; none otherwise.
  static Engine::Texture* GetWallpaperTexture();
  static Engine::Texture* GetFlooringTexture();
  // The record on a wallpaper ("wallpaper" in the id, any case) or flooring hot-spot location
  // whose index occurs in the id; without a hot-spot manager the current surface record.
  static std::shared_ptr<DenAccessoryInfo> GetFWHotspot(const std::string& hotspotID);
  static Engine::Routine UpdateWallpaperOrFloor(int32_t itemType, std::shared_ptr<DenAccessoryInfo> record,
                                                std::shared_ptr<BaseDef> def, bool fromDenState);
  static void ChangeWallpaperOrFlooring(int32_t itemType, DenAccessoryDataObject* data, bool fromDenState,
                                        std::shared_ptr<MasterpieceItemInfo> picture);
  static void RevertWallpaper(bool modifyDenState);
  static void RevertFlooring(bool modifyDenState);
  // Loads the default surfaces' data objects, flooring first.
  static Engine::Routine SetupWallpaperFlooring(std::string flooringDefId, std::string wallpaperDefId);
  void MStart() override;

  // The den item on the transform or its nearest parent that has one.
  static DenItem* FindDenItem(Engine::Transform* transform);
  // Removes the placed item of that inventory id as RemoveDenItem does and returns it; none when
  // no such item is placed.
  static DenItem* RemoveDenItem(int32_t invId, bool recordChange);
  // Removes every placed item and den pet (last to first); recording, also puts the default
  // flooring and wallpaper back.
  static void ClearAllDenItems(bool recordChange);

 private:
  struct Limits {
    float minMaxOffset;
    float minScale;
    float maxScale;
  };
  static const Limits& ReadLimits();
  // The spawn point of a record put out and the normal of its surface; false (logged) when
  // nothing lies under the camera or the avatar.
  // Once the put-out item has its touch target: selected, and either dragged under the finger or
  // made the touch selection.
  static Engine::Routine SelectPutOutItem(Engine::Ref<DenItem> item, bool drag);
  static bool SpawnPoint(const std::string& name, bool mayStack, bool drag, Engine::Vector3& position,
                         Engine::Vector3& normal);
  // The spawn ray's walk (DenItemRayAll of a record) for a record that may or may not stack.
  static bool SpawnRayAll(bool mayStack, Engine::RaycastHit& hit, Engine::Vector2 screenPoint);
  // A new den item object for a state in use, placed and set up; none for a def that is no den
  // item def or a member-only item left out of a non-member's visited den.
  static DenItem* SpawnFromState(const DenItemState& state, bool myDen, bool ownerIsMember, bool& memberOnlyMet);
  // A new pet item of the record at that placement, not yet an active pet (it joins them once its
  // actor is made); kept among the spawning pets until then.
  static DenItem* SpawnPetItem(const std::shared_ptr<PetInfo>& record, const DenItemState::Placement& where);
  static void DropPendingChange(int32_t invId);
  static void Forget(const Engine::Ref<DenItem>& item);
  inline static std::unordered_set<int32_t> placedIds_;
  inline static bool isMoving_ = false;
  inline static Engine::Vector3 groundHeight_;
  inline static std::shared_ptr<QueuedPopup> roomInDenPopup_, roomForPetPopup_;
  // Pet items put out or spawned from a state whose actor is not made yet.
  inline static std::vector<Engine::Ref<DenItem>> spawningPets_;
  inline static Engine::Ref<DenItem> selected_;
  inline static std::vector<Engine::Ref<DenItem>> denItems_;
  inline static States changedStates_;
  inline static PetStates changedPetStates_;
  inline static States previousStates_;
  inline static std::optional<Limits> limits_;
  inline static std::shared_ptr<MasterpieceItemInfo> mpWallpaperInfo_, mpFlooringInfo_;
  inline static std::shared_ptr<DenAccessoryInfo> defaultWallpaperInfo_, defaultFlooringInfo_;
  void SubscribeTapNothing();
  void UnsubscribeTapNothing();
  Engine::Ref<Engine::Renderer> placementObjectRenderer_;
  // The touch manager whose tap on nothing deselects, while subscribed.
  Engine::Ref<Engine::Object> tapNothingSource_;
  std::map<int32_t, std::shared_ptr<DenAssignedPetItemState>> assignedPetStates_;
  std::vector<Engine::Ref<Actor_Pet>> activePets_;
  std::string denAudioDefId_;
};
