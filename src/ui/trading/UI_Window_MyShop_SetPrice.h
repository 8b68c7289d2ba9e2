#pragma once
// The player-shop price window, least form: each opening asked of it (the record to list and the
// action that receives the new listing) and each price edit asked (the slot and the action that
// receives the edited listing), in order. No window opens and no price is chosen; a caller's test
// hands a listing to an action itself.
#include <functional>
#include <memory>
#include <vector>

class DenStoreItemEntry;
class PurchasedItemInfo;
class UI_Trade_Item;

class UI_Window_MyShop_SetPrice {
 public:
  using Result = std::function<void(const std::shared_ptr<DenStoreItemEntry>&)>;
  struct Opening {
    std::shared_ptr<PurchasedItemInfo> record;
    Result onAdded;
  };
  struct Edit {
    UI_Trade_Item* slot;
    Result onEdited;
  };
  static void OpenWindow(const std::shared_ptr<PurchasedItemInfo>& record, Result onAdded) {
    openings.push_back({record, std::move(onAdded)});
  }
  static void EditItemPrice(UI_Trade_Item* slot, Result onEdited) { edits.push_back({slot, std::move(onEdited)}); }
  inline static std::vector<Opening> openings;
  inline static std::vector<Edit> edits;
};
