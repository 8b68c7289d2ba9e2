#pragma once
// What the room's machines ask of the feature windows above them, without their classes: the item
// chooser, the pet certificate, the offers and each machine's own window. The feature windows
// define these (ui/MachineWindows.cpp).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DinoEggHatchingStage;
class InventoryItemInfo;
class KVRTWindow;
class PetInfo;
class PurchasableDef;
class WishingWell;
class ZudareziveraGiftCalendar;

struct MachineWindows {
  using Chosen = std::function<void(std::shared_ptr<InventoryItemInfo>)>;

  // The item chooser over a list of pets (with the pets' sort menu), over the owned items of a
  // def and over pet tokens; its close forgets the opening's actions.
  static void ChoosePet(std::string title, std::vector<std::shared_ptr<InventoryItemInfo>> pets, Chosen chosen);
  static void ChooseOwned(const std::shared_ptr<PurchasableDef>& def, Chosen chosen);
  static void ChoosePetToken(std::vector<std::shared_ptr<InventoryItemInfo>> tokens, Chosen chosen);
  static void CloseChooser();

  // The pet's adoption certificate.
  static void OpenPetAdoption(std::shared_ptr<PetInfo> pet, std::string ownerName);
  static bool PetAdoptionOpen();

  // The conversion machine's grow-up confirmation.
  static void OpenGrowUpConfirm(std::function<void()> confirm, std::function<void()> cancel);

  // The egg hatching stage's window.
  static void OpenEggHatchingStage(DinoEggHatchingStage* stage);
  static bool EggHatchingStageOpen();
  static void CloseEggHatchingStage();

  // The lore-book browser over the given books, with its title id or none.
  static void OpenLoreBookBrowser(std::vector<std::string> books, std::optional<std::string> title);

  // The create-account offer (general focus) a guest meets at the trade machine.
  static void OpenCreateAccountUpsell();

  // The quick-sale window over a store and its sale list.
  static void OpenQuickSale(const std::string& storeDefId, const std::string& listDefId);

  // The wishing well's wish builder: whether it exists, its opening, its display root hidden and
  // its close.
  static bool WishBuilderExists();
  static void OpenWishBuilder(WishingWell* well);
  static void HideWishBuilderDisplay();
  static void CloseWishBuilder();

  // The gift calendar's window, and the gift popup's window (none while it is not loaded).
  static bool GiftCalendarExists();
  static void OpenGiftCalendar(ZudareziveraGiftCalendar* calendar);
  static KVRTWindow* GiftPopup();

  // Egg hatching stage: the stage window, none while it is not loaded.
  static KVRTWindow* EggHatchingStageWindow();
};
