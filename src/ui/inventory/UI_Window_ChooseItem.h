#pragma once
// The item chooser, least form: the last opening over the player's owned items of a purchasable
// def (the def id and the action that takes the chosen item, which a caller's test runs), and the
// closings asked of it, counted; whether a chooser window exists (`hasInstance`), set by an opening
// and cleared by a closing. No window is shown and nothing is chosen by itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class InventoryItemInfo;

class UI_Window_ChooseItem {
 public:
  using Chosen = std::function<void(std::shared_ptr<InventoryItemInfo>)>;
  inline static bool hasInstance = false;
  inline static std::string openedForDef;
  inline static Chosen onChosen;
  inline static int32_t closings = 0;

  static void OpenWindowChoosePurchasableFromInventory(std::string defId, Chosen chosen) {
    openedForDef = std::move(defId);
    onChosen = std::move(chosen);
    hasInstance = true;
  }
  static void CloseWindow() {
    ++closings;
    hasInstance = false;
    onChosen = nullptr;
  }
};
