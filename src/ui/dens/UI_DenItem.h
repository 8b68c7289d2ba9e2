#pragma once
// The tiles of the decorating window's drawers.
//
// UI_DenItem shows one owned den item (through the shared item tile, scale 0.8) and marks it
// current while it is placed (a look-up in the item manager's placed set, or the record is the
// den's wallpaper or flooring). A tap places it (logging "den_item_added", or for a surface
// "den_floor_changed"/"den_wallpaper_changed" with the old id or "-1") or, when placed, takes it
// out ("den_item_removed"; a surface reverts to the default with the new id "-1"). A drag out of
// the tile places it under the finger: only for items that are not fish, wallpaper or flooring,
// not yet placed, while the avatar moves freely, and only when the drag since the press is at
// least as vertical as horizontal (a flatter one scrolls the drawer). A my-animal item beyond the
// limit "65276" is refused with the OK popup "65277" (the limit, the item that reached it). A
// tile without a record logs "inInfo is NULL for: " + its name and stays empty. Its button
// "btn_DenItem" is the tap.
//
// UI_Btn_DenSelectItem shows one owned den room; a tap on another room than the active one sends
// the pending changes ("dda" then "ds"), takes every placed item out without recording, asks the
// server for the room ("dc") and logs "den_switched". With shop listings and global "73645" on it
// asks first ("73928", yes "35444", no "2561") and empties the listings on yes.
// Its child button "btn_DenRoom" is the tap. It is marked current for the active room and new while
// the HUD's new den rooms hold its record; the switch hides the new mark.
#include <cstdint>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/inventory/UI_InventoryItem.h"

class DenAccessoryInfo;
class DenRoomItemInfo;
class PurchasedItemInfo;
class UI_PageSystemItem;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class UI_DenItem : public ManagedBehaviour {
  KVRT_TYPE(UI_DenItem, ManagedBehaviour, "UI_DenItem")
  KVRT_MEMBERS(UI_DenItem)

 public:
  UI_DenItem() = default;
  UI_DenItem(const UI_DenItem& other)
      : ManagedBehaviour(other), modelParent(other.modelParent), scaleTransform(other.scaleTransform) {}

  Engine::Ref<Engine::Transform> modelParent;
  Engine::Ref<Engine::GameObject> scaleTransform;
  std::shared_ptr<DenAccessoryInfo> denAccessoryInfo;
  int32_t inventoryIndex = 0;
  bool IsNewItem = false;

  void Setup(std::shared_ptr<DenAccessoryInfo> inInfo, int32_t inIndex, UI_PageSystemItem* inPageSystemItem);
  bool canDragOut() const { return _canDragOut; }
  bool spawnedInWorld() const { return _spawnedInWorld; }
  UI_InventoryItem* invItem() const { return _invItem.get(); }

  // The press and the drag out of the tile at these screen positions (the buttons pass the
  // touch manager's current one).
  void OnPress(Engine::Vector2 pointer);
  void OnDragOut(Engine::Vector2 pointer);
  void BtnClicked_OnPress();
  void BtnClicked_OnDragOut();
  void BtnClicked_OnDragOver() {}
  void BtnClicked_Select();
  // True (with the popup queued) when one more my-animal item would pass the limit.
  bool IsAtMyAnimalLimit();
  void SetNotNew() { IsNewItem = false; }

  void MUpdate() override;

 private:
  static Engine::Routine SpawnDenItemInWorld(Engine::Ref<UI_DenItem> self, bool drag);
  void StartSpawn(bool drag);
  Engine::Ref<UI_PageSystemItem> _pageSystemItem;
  Engine::Ref<UI_InventoryItem> _invItem;
  bool _canDragOut = false, _spawnedInWorld = false;
  Engine::Vector2 _pressPosition;
};

class UI_Btn_DenSelectItem : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_DenSelectItem, ManagedBehaviour, "UI_Btn_DenSelectItem")
  KVRT_MEMBERS(UI_Btn_DenSelectItem)

 public:
  UI_Btn_DenSelectItem() = default;
  UI_Btn_DenSelectItem(const UI_Btn_DenSelectItem& other) : ManagedBehaviour(other) {}

  void Setup(std::shared_ptr<PurchasedItemInfo> inInfo, UI_PageSystemItem* inPageSystemItem);
  void BtnClicked_DenSelectedItem();
  // Sends the pending changes, empties the den and asks the server for this room.
  void SetDenState();
  const std::shared_ptr<DenRoomItemInfo>& denRoomItemInfo() const { return _denRoomItemInfo; }
  UI_InventoryItem* invItem() const { return _invItem.get(); }

 private:
  std::shared_ptr<DenRoomItemInfo> _denRoomItemInfo;
  Engine::Ref<UI_PageSystemItem> _pageSystemItem;
  Engine::Ref<UI_InventoryItem> _invItem;
};
