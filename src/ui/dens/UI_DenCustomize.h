#pragma once
// The den decorating window ("UI_Window_DenCustomize"): while it is open the den is in
// decorating mode and every edit of a den item is a pending change of the den item manager.
// Four drawers: furniture (the player's den items, sort tag "2002", as a paged grid of den item
// tiles), den rooms, den music and den pets (the last three are their own windows, opened and
// closed by SetMenu). Pending changes are sent ("dda", then "ds") when the drawer changes, when
// the window closes or is disabled, on ForceCloseDenCustomize and on
// SendDenAndPetStateAndResetDenItem.
//
// The placed-item counter: placed items, plus one for a wallpaper and one for a flooring, padded
// to three digits, "/" and the den's room limit. Reset asks first ("Reset Changes") and puts the
// den back to its last saved state; clear all asks "37690" (yes "2563", no "2561"), logs
// "den_clear" with "den_id" and takes every item out, recorded. Put away logs "den_item_removed"
// (or "den_pet_removed") and removes the selected item, recorded.
//
// Replies while open: "Network.dir" rebuilds the drawer (one arriving during a rebuild marks it
// stale, and the running rebuild is followed by one more); a successful sale from the player's
// own shop ("dsb") takes the sold item out of the den and rebuilds the drawer, a sale of another
// player's shop changes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

class CoreAudioSource;
class DenItem;
class DenItemRecycleMessage;
class DenStoreBuyMessage;
class Message;
class PageSystemInfo;
namespace Engine {
class GameObject;
class Transform;
class UILabel;
}  // namespace Engine

class UI_DenCustomize : public KVRTWindow {
  KVRT_TYPE(UI_DenCustomize, KVRTWindow, "UI_DenCustomize")
  KVRT_MEMBERS(UI_DenCustomize)

 public:
  static constexpr const char* _windowId = "UI_Window_DenCustomize";
  enum class Menu : int32_t { Furniture = 0, Switch = 1, Music = 2, Pets = 3 };

  UI_DenCustomize() = default;
  UI_DenCustomize(const UI_DenCustomize& other);
  ~UI_DenCustomize() override;

  static UI_DenCustomize* instance() { return _instance.get(); }
  static void SetInstance(UI_DenCustomize* window) { _instance = window; }
  using KVRTWindow::Open;
  // Opens the window from its bundle and, three frames later, on the start drawer.
  static void Open(Menu inStartMenu);
  // The drawers asked of `Open`, in order (reset by ResetOpenings).
  static const std::vector<Menu>& Openings() { return _openings; }
  static void ResetOpenings() { _openings.clear(); }
  static void ForceCloseDenCustomize();
  static void UpdatePlacedItemCount();
  // "007/30": the count padded to three digits, a slash and the limit.
  static std::string PlacedItemCountText(int32_t count, int32_t limit);

  // --- template references ---
  Engine::Ref<Engine::UILabel> labelPlacedItemCount, labelInventoryCount;
  Engine::Ref<Engine::GameObject> groupEdit, groupMove, groupFurniture, groupDenLocked, groupDenUnlocked;
  // The den item tile the furniture drawer's grid is built of, and where the grid stands.
  Engine::Ref<Engine::GameObject> denItemTemplate;
  Engine::Ref<Engine::Transform> pageSystemParent;
  Engine::Ref<CoreAudioSource> itemRemovedSound;

  // --- state ---
  Menu currentMenu = Menu::Furniture;
  bool isVisible = true;
  bool isVisible_Inventory = true;
  bool flipAlignment = false;
  bool populating() const { return _populating; }
  // A rebuild was asked while one ran: one more follows it.
  bool drawerStale() const { return _stale; }
  const std::shared_ptr<PageSystemInfo>& pageSystemInfo() const { return _pageSystemInfo; }
  // Drawer rebuilds started, counted.
  int32_t rebuilds() const { return _rebuilds; }
  DenItem* targetDenItem() const;

  void SetMenu(Menu menu);
  void External_PopulateAccessoriesUI();
  void External_ClearAccessoriesUI() { ClearAccessoriesUI(); }
  void ClearAccessoriesUI();
  void DragDenItem();
  void ReleaseDenItem();
  void SendDenAndPetStateAndResetDenItem();

  // --- buttons ---
  void BtnCLicked_MenuFurniture() { SetMenu(Menu::Furniture); }
  void BtnClicked_MenuSwitchDen() { SetMenu(Menu::Switch); }
  void BtnClicked_MenuDenMusic() { SetMenu(Menu::Music); }
  void BtnClicked_MenuDenPets() { SetMenu(Menu::Pets); }
  void BtnClicked_Mode_CustomizeClose();
  void BtnClicked_Mode_CustomizeReset();
  void BtnClicked_ClearDenAccessories();
  void BtnClicked_RotateItem();
  void BtnClicked_RotateItemL();
  void BtnClicked_RotateItemR();
  void BtnClicked_PutAway();
  void BtnClicked_FlipAlignment() { flipAlignment = !flipAlignment; }
  void BtnClicked_DenLockToggle();

  // --- replies ---
  void OnDenAccessoryRecycle(DenItemRecycleMessage& message);
  void OnDenStoreBuy(DenStoreBuyMessage& message);

  void OnOpen() override;
  void OnClose() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;

 private:
  static Engine::Routine StartMenu(Engine::Ref<UI_DenCustomize> self, Menu menu);
  static Engine::Routine PopulateAccessoriesUI(Engine::Ref<UI_DenCustomize> self);
  void BindButtons();
  void Listen(bool on);

  inline static Engine::Ref<UI_DenCustomize> _instance;
  inline static std::vector<Menu> _openings;
  std::shared_ptr<PageSystemInfo> _pageSystemInfo;
  Engine::Ref<DenItem> _targetDenItem;
  bool _populating = false, _stale = false, _listening = false, _buttonsBound = false;
  int32_t _rebuilds = 0;
};
