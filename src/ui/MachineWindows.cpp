/*
 * Forwards what the room's machines ask for to the feature windows, so that machine code needs
 * only this one interface and none of the UI headers. Data goes one way: a request's strings,
 * lists and callbacks are handed on to the window, and the player's answer comes back later
 * through the callback given, not through a return value. The queries report whether a window is
 * open or exists at the moment of the call. No state is kept here; it all lives in the window
 * classes.
 */
#include "world/machines/MachineWindows.h"

// The feature windows' answers to what the room's machines ask of them.
#include <cstdint>
#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "model/PetInfo.h"
#include "ui/customize/UI_Popup_PetAdoption.h"
#include "ui/customize/UI_Window_EggHatchingStage.h"
#include "ui/customize/UI_Window_GrowUpConfirm.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/inventory/UI_SortMenu.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/journey/UI_Window_LoreBookBrowser.h"
#include "ui/microgames/UI_Window_ZudareziveraGiftCalendar.h"
#include "ui/pets/UI_Window_WishBuilder.h"
#include "ui/stores/UI_Window_QuickSale.h"
#include "ui/stores/UI_Window_Upsell.h"

void MachineWindows::ChoosePet(std::string title, std::vector<std::shared_ptr<InventoryItemInfo>> pets, Chosen chosen) {
  // The list, title and callback are moved on, so nothing of them is left here after the call. The
  // sort type is passed as a plain int32_t, hence the cast of the scoped enum.
  UI_Window_ChooseItem::OpenWindowChooseFromInventoryItemList(std::move(title), std::move(pets), std::move(chosen),
                                                              static_cast<int32_t>(UI_SortMenu::Type::Pets));
}

void MachineWindows::ChooseOwned(const std::shared_ptr<PurchasableDef>& def, Chosen chosen) {
  UI_Window_ChooseItem::OpenWindowChoosePurchasableFromInventory(def, std::move(chosen));
}

void MachineWindows::ChoosePetToken(std::vector<std::shared_ptr<InventoryItemInfo>> tokens, Chosen chosen) {
  UI_Window_ChooseItem::OpenWindowChoosePetToken(std::move(tokens), std::move(chosen));
}

void MachineWindows::CloseChooser() { UI_Window_ChooseItem::CloseWindow(); }

void MachineWindows::OpenPetAdoption(std::shared_ptr<PetInfo> pet, std::string ownerName) {
  // The log line must come before the moves below, which leave both arguments emptied. It accepts
  // a null pet and an empty owner name: invId 12 with owner "abc" logs "pet 12, owner abc", while
  // null and "" log "pet none, no owner name".
  Dbg::Log("#Certificate# pet " + (pet ? std::to_string(pet->invId) : std::string("none")) +
           (ownerName.empty() ? std::string(", no owner name") : ", owner " + ownerName));
  UI_Popup_PetAdoption::Open(std::move(pet), std::move(ownerName));
}

bool MachineWindows::PetAdoptionOpen() { return UI_Popup_PetAdoption::IsOpen(); }

void MachineWindows::OpenGrowUpConfirm(std::function<void()> confirm, std::function<void()> cancel) {
  UI_Window_GrowUpConfirm::OpenWindow(std::move(confirm), std::move(cancel));
}

void MachineWindows::OpenEggHatchingStage(DinoEggHatchingStage* stage) { UI_Window_EggHatchingStage::OpenWindow(stage); }
bool MachineWindows::EggHatchingStageOpen() { return UI_Window_EggHatchingStage::IsOpen(); }
void MachineWindows::CloseEggHatchingStage() { UI_Window_EggHatchingStage::CloseWindow(); }

void MachineWindows::OpenLoreBookBrowser(std::vector<std::string> books, std::optional<std::string> title) {
  UI_Window_LoreBookBrowser::OpenWindow(std::move(books), std::move(title));
}

void MachineWindows::OpenCreateAccountUpsell() {
  UI_Window_Upsell::Open(UI_Window_Upsell::ETYPE::CREATEACCOUNT, UI_Window_Upsell::ECreateAccountFocus::GENERAL);
}

void MachineWindows::OpenQuickSale(const std::string& storeDefId, const std::string& listDefId) {
  UI_Window_QuickSale::OpenWindow(storeDefId, listDefId);
}

bool MachineWindows::WishBuilderExists() { return UI_Window_WishBuilder::exists; }
void MachineWindows::OpenWishBuilder(WishingWell* well) { UI_Window_WishBuilder::OpenWindow(well); }
// Writes the shared display flag and nothing else: the window is not closed by this, which is what
// CloseWishBuilder is for.
void MachineWindows::HideWishBuilderDisplay() { UI_Window_WishBuilder::displayRootShown = false; }
void MachineWindows::CloseWishBuilder() { UI_Window_WishBuilder::CloseWindow(); }

bool MachineWindows::GiftCalendarExists() { return UI_Window_ZudareziveraGiftCalendar::exists; }

void MachineWindows::OpenGiftCalendar(ZudareziveraGiftCalendar* calendar) {
  UI_Window_ZudareziveraGiftCalendar::OpenWindow(calendar);
}

// Looked up by window id on each call and handed back as the base KVRTWindow, so callers need not
// know the popup's own type.
KVRTWindow* MachineWindows::GiftPopup() {
  return KVRTWindowManager::GetWindow<UI_Popup_Gift>(UI_Popup_Gift::_windowId);
}

KVRTWindow* MachineWindows::EggHatchingStageWindow() { return UI_Window_EggHatchingStage::instance(); }
