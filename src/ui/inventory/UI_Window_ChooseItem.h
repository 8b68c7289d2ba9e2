#pragma once
// The item chooser, least form: the last opening over the player's owned items of a purchasable
// def (the def id and the action that takes the chosen item, which a caller's test runs) or over
// a given list (its title, items, sort menu type and close action), and the closings asked of it, counted;
// whether a chooser window exists (`hasInstance`), set by an opening and cleared by a closing. No
// window is shown and nothing is chosen by itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class InventoryItemInfo;

class UI_Window_ChooseItem {
 public:
  using Chosen = std::function<void(std::shared_ptr<InventoryItemInfo>)>;
  inline static bool hasInstance = false;
  inline static std::string openedForDef;
  inline static Chosen onChosen;
  inline static int32_t closings = 0;
  inline static std::string openedTitle;
  inline static std::vector<std::shared_ptr<InventoryItemInfo>> openedItems;
  inline static int32_t openedSortMenu = -1;
  // The list chooser's close and window-close action, run by a caller's test.
  inline static std::function<void()> onWindowClose;

  static void OpenWindowChoosePurchasableFromInventory(std::string defId, Chosen chosen) {
    openedForDef = std::move(defId);
    onChosen = std::move(chosen);
    hasInstance = true;
  }
  static void OpenWindowChooseFromInventoryItemList(std::string title, std::vector<std::shared_ptr<InventoryItemInfo>> list,
                                                    Chosen chosen, int32_t sortMenuType,
                                                    std::function<void()> onClose = {}) {
    openedTitle = std::move(title);
    onWindowClose = std::move(onClose);
    openedItems = std::move(list);
    openedSortMenu = sortMenuType;
    onChosen = std::move(chosen);
    hasInstance = true;
  }
  static void OpenWindowChoosePetToken(std::vector<std::shared_ptr<InventoryItemInfo>> tokens, Chosen chosen) {
    openedTitle.clear();
    openedItems = std::move(tokens);
    onChosen = std::move(chosen);
    hasInstance = true;
  }
  static void CloseWindow() {
    ++closings;
    hasInstance = false;
    onChosen = nullptr;
    onWindowClose = nullptr;
  }
};
