#pragma once
// A trade slot: shows one trade entry through an item tile it makes inside itself, and reports
// clicks to the action its owner installs. The mode decides the tile's look: Edit_MyShop shows
// the listing's price, the close icon and the price button; NoButton disables the slot's button;
// Request shows the empty look without an entry. A click on a record whose def cannot be traded
// is refused with an OK popup ("89087"/"18154" while the trade window fills a display case, else
// "26657"/"17640"); in Edit_MyShop a click edits the price. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
class UIButton;
class UISprite;
}  // namespace Engine
class DenStoreItemEntry;
class IPurchasable;
class PurchasedItemInfo;
class UI_InventoryItem;
class UI_PageSystemItem;
class UI_Window_Trade;
struct TradeItem;

class UI_Trade_Item : public ManagedBehaviour {
  KVRT_TYPE(UI_Trade_Item, ManagedBehaviour, "UI_Trade_Item")
  KVRT_MEMBERS(UI_Trade_Item)

 public:
  enum class Mode : int32_t { None = 0, NoButton = 1, Request = 2, Edit = 3, Edit_MyShop = 4, Edit_TradeList = 5 };
  using SlotAction = std::function<void(UI_Trade_Item*)>;

  UI_Trade_Item() = default;
  UI_Trade_Item(const UI_Trade_Item& other);

  // --- template fields ---
  float inventoryItemScale = 0.5f;
  Engine::Ref<Engine::GameObject> spriteCloseIcon, groupAssigned, groupUnasssigned, groupPreviewButton,
      groupEditButton, countdown;

  // --- program state ---
  int32_t index = 0;
  UI_PageSystemItem* pageSystemItem = nullptr;
  std::shared_ptr<PurchasedItemInfo> purchasedItemInfo;
  std::shared_ptr<IPurchasable> def;

  // The paged grid's set-up of an inventory slot: the click goes to the trade window named by
  // the holder's page system (none: no action).
  void Setup(std::shared_ptr<PurchasedItemInfo> record, int32_t inIndex, UI_PageSystemItem* holder, int32_t inMode);
  const std::shared_ptr<TradeItem>& item() const { return _item; }
  // Also takes the entry's record and its def.
  void SetItem(std::shared_ptr<TradeItem> entry);
  bool assigned() const { return _item != nullptr; }
  Mode mode() const { return _mode; }
  void SetMode(Mode value);
  void SetModeNoButton(bool value);
  void SetModeEdit(bool value);
  void SetModeEditMyShop(bool value) { SetModeEdit(value); }
  void SetModeRequest(bool) {}
  UI_InventoryItem* invItem() const;
  void SetInvItem(UI_InventoryItem* tile);
  UI_Window_Trade* tradeWindow() const;

  void SetListener(SlotAction action) { _onClickEvent = std::move(action); }
  void SetListenerRemoveButton(SlotAction action) { _onRemoveButtonClickEvent = std::move(action); }
  // A given entry replaces the slot's; none keeps the current one (SetUnassigned).
  void SetAssigned(std::shared_ptr<TradeItem> entry);
  void SetUnassigned() { SetAssigned(nullptr); }
  void TogglePreviewButton(bool show);

  void BtnClicked_Item();
  void BtnClicked_EditPrice();
  void BtnClicked_Remove();
  void BtnClicked_PreviewItem();
  // The price window's result: the entry takes the new listing and is marked modified.
  void OnPriceEdit(const std::shared_ptr<DenStoreItemEntry>& listing);

 protected:
  void MAwake() override;

 private:
  void MakeTile();
  static void ShowSlotObject(const Engine::Ref<Engine::GameObject>& object, bool on);

  Engine::Ref<Engine::UIButton> _button;
  std::shared_ptr<TradeItem> _item;
  Mode _mode = Mode::None;
  Engine::Ref<UI_InventoryItem> _invItem;
  SlotAction _onClickEvent, _onRemoveButtonClickEvent;
  Engine::Ref<UI_Window_Trade> _tradeWindow;
};
