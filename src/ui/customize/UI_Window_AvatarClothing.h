#pragma once
// The clothing window inside the customizer ("UI_Window_AvatarClothing"): the paged grid of the
// clothing the player owns for the actor the customizer edits, the bottom menu (Clothing,
// Switch, Outfits, Potions, Crafting, Hide, NONE), the part-of-a-set badge, and the customizer's
// top-right buttons by the edited actor (`UpdateTRButtons`: the wish certificate for a fantasy
// one, the certificate button, the prize-pal group for a prize pal, the zoom button in Avatar mode).
//
// A menu request only sets `_currentMenu`; the next update applies it (SetMenu). In the pet
// modes Outfits, Potions and Crafting fall back to Switch; opening Potions while that window is
// open closes it at once and opens it again; in a pet mode without an owned pet the Clothing
// button queues "UI_Popup_NeedPet" with "43897" and the menu stays. The grid (PopulateAccessories,
// one routine at a time on the global runner) lists the contest's items on level "21886", the
// avatar accessories in Avatar mode (sort type AvatarAccessory 2), the pet clothing in the pet
// modes (PetAccessory 9) and nothing in the other modes; without a stage avatar mesh it logs
// "UI_AvatarViewer.instance.spawnedPlayer is NULL" and stops. The window never sends anything.
// Disabling it sends "OnInventoryMenuOpened" with "message" = "avatarAccessory".
//
// Actions (UI_Window_AvatarClothingActions.cpp) dress only the shown actor's record and mesh:
// clear all after a yes ("22196"), a random outfit (one item per category of the sort tags
// "2213", "17278", "2214", "2215", "2218", "2216", first tag that matches wins; a member-only
// pick leaves its category empty for a non-member), the recycle hand-off by menu and mode, and
// the removal of one's own worn item sold through the player shop.
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Routine.h"
#include "ui/customize/UI_AvatarCustomizerModes.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class Transform;
class UIButton;
}  // namespace Engine
class ActorBase;
class AvatarAccessorySetDef;
class AvatarInfo;
class ClothingInfo;
class CoreAudioSource;
class DenStoreBuyMessage;
class Message;
class PetSwitchMessage;
class PageSystemInfo;
class StoreManager2D;
class UI_AvatarAccessoryItem;
class UI_AvatarCustomizer;
class UI_SortList;
class UI_Window_AnimalSwitch;

class UI_Window_AvatarClothing : public KVRTWindow {
  KVRT_TYPE(UI_Window_AvatarClothing, KVRTWindow, "UI_Window_AvatarClothing")
  KVRT_MEMBERS(UI_Window_AvatarClothing)

 public:
  using Menu = ClothingMenu;
  using Mode = CustomizerMode;

  UI_Window_AvatarClothing();
  UI_Window_AvatarClothing(const UI_Window_AvatarClothing& other);
  ~UI_Window_AvatarClothing() override;

  // --- template references ---
  std::shared_ptr<PageSystemInfo> pageSystemInfo;
  Engine::Ref<Engine::GameObject> tileTemplate;
  Engine::Ref<Engine::Transform> pageSystemParent;
  int32_t itemCountPerPage = 6;
  Engine::Ref<UI_SortList> sortListAccessories;
  Engine::Ref<Engine::GameObject> groupIsPartOfSet, setFXExplode, outfitCompletePanel, menuAvatarClothing, menuBar;
  Engine::Ref<Engine::UIButton> closeButton;
  Engine::Ref<UI_Window_AnimalSwitch> menuAvatarSwitch;  // the Switch menu's panel
  Engine::Ref<Engine::GameObject> groupPetIsPrizePal;
  Engine::Ref<CoreAudioSource> accessoryAttachSound, accessoryDetachSound;
  Engine::Ref<StoreManager2D> storePetAccessories;

  // --- the bottom menu ---
  void BtnCLicked_Clothing();
  void BtnCLicked_Animals() { _currentMenu = Menu::Switch; }
  void BtnClicked_Outfits() { _currentMenu = Menu::Outfits; }
  void BtnClicked_Potions() { _currentMenu = Menu::Potions; }
  void BtnClicked_Crafting() { _currentMenu = Menu::Crafting; }
  void SetNoMenu() { _currentMenu = Menu::Hide; }
  void SetMenu();
  Menu CurrenMenu() const { return _currentMenu; }
  Menu AppliedMenu() const { return _priorMenu; }
  void OnModeChanged(Mode mode);

  // --- the grid ---
  void PopulateAccessories();
  void UpdateAccessoryItemVisuals();
  void ClearAccessories();
  // The list the grid shows now, and the sort type it was given (InventoryType value, -1 none).
  const std::vector<std::shared_ptr<ClothingInfo>>& ShownList() const { return _shownList; }
  int32_t sortType = -1;
  int32_t populations = 0;

  // --- badges and buttons ---
  void SetAccessorySet(const std::shared_ptr<AvatarAccessorySetDef>& set);
  const std::shared_ptr<AvatarAccessorySetDef>& CurrentSet() const { return _currentSet; }
  static Engine::Routine UpdateTRButtons(Engine::Ref<UI_Window_AvatarClothing> self);
  static Engine::Routine HandleEquippedPetStatus(Engine::Ref<UI_Window_AvatarClothing> self);
  // After an item was put on: its sound, the top-right buttons, and the stage avatar's ghost look.
  // After one was taken off: its sound and the top-right buttons.
  void OnAccessoryAttached();
  void OnAccessoryDetached();
  // The local player owns a saddle (avatar accessory of def "61524" or "64445").
  static bool UserHasPetSaddle();
  // The stage actor the window dresses: the stage avatar in Avatar mode, else the selected pet.
  static ActorBase* ShownActor();
  static ActorBase* SelectedPet();

  // --- actions ---
  void BtnClicked_ClearAllAccessories();
  void ClearAllConfirm(const std::string& button);
  static Engine::Routine Randomize(Engine::Ref<UI_Window_AvatarClothing> self);
  // The record argument is not used: the target is the shown actor.
  static Engine::Routine EquipRandomAccessories(Engine::Ref<UI_Window_AvatarClothing> self,
                                                std::shared_ptr<AvatarInfo> unused);
  void BtnClicked_RecycleItem();
  static Engine::Routine RecycleItem(Engine::Ref<UI_Window_AvatarClothing> self);
  static void CloseCustomizer();
  // Avatar mode: on the Switch menu the animal window in Purchase mode, and the customizer
  // closes; on the Clothing menu the store chooser for this window. Pet modes: on the Clothing
  // menu the pet-accessory store, on the Switch menu the switch panel's store. Nothing without a
  // customizer or on another menu.
  void BtnClicked_GoShopping();
  // In the pet modes: the prize-pal window for the stage's pet of the slot when the world's pet of
  // that slot carries a prize-pal add-on of the same record, else the OK popup "63283" with the
  // stage pet's name; the customizer closes at once in every mode.
  void BtnClicked_OpenPrizePal();
  void OnDenStoreBuy(DenStoreBuyMessage& message);
  // Red, green and blue each within 0.1; alpha is ignored.
  static bool AreSimilar(const Engine::Color& a, const Engine::Color& b);

 protected:
  void MAwake() override;
  void MOnEnable() override;
  void MOnDisable() override;
  void MOnDestroy() override;
  void MUpdate() override;

 private:
  static Engine::Routine PopulateRoutine(Engine::Ref<UI_Window_AvatarClothing> self);
  void Listen(bool on);
  void OnRefill(Message& message);
  void OnPetSwitch(PetSwitchMessage& message);
  void OnSelectPet(Message& message);
  static Mode CustomizerModeNow();

  Menu _currentMenu = Menu::Hide;
  Menu _priorMenu = Menu::NONE;
  std::shared_ptr<AvatarAccessorySetDef> _currentSet;
  std::vector<std::shared_ptr<ClothingInfo>> _shownList;
  Engine::Ref<UI_AvatarCustomizer> _customizer;
  int32_t _nonPermanentPotionCount = 0;
  int32_t _nonPermanentCraftingItemCount = 0;
  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    Engine::Coroutine population;
    bool listening = false;
  };
  Live live_;
};
