#pragma once
// A list panel of the trade window: the player's chosen items as trade slots in a paged grid,
// with counters. In TradeListEdit additions are held to the panel's maximum (the global named by
// MaxTradeItemsDefId; missing, every addition is refused as full) and to tradeable defs. Slots
// added in TradeListEdit are named from a running number that starts at 10000 and goes down;
// elsewhere every added slot is named "10000". Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "ui/trading/UI_Trade_Item.h"

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine
class DenStoreItemEntry;
class PurchasedItemInfo;
class UI_SimplePageSystem;
class UI_Trade2_InventoryCounter;
class UI_Window_Trade;
struct TradeItem;

class UI_Window_Trade_List_Base : public ManagedBehaviour {
  KVRT_TYPE(UI_Window_Trade_List_Base, ManagedBehaviour, "UI_Window_Trade_List_Base")
  KVRT_MEMBERS(UI_Window_Trade_List_Base)

 public:
  UI_Window_Trade_List_Base() = default;
  UI_Window_Trade_List_Base(const UI_Window_Trade_List_Base& other);

  std::string MaxTradeItemsDefId, MaxTradeItemsErrorDefId;
  Engine::Ref<Engine::GameObject> tradeItemTemplate;
  Engine::Ref<UI_SimplePageSystem> simplePageSystem;
  Engine::Ref<UI_Trade2_InventoryCounter> counterInventoryType;
  Engine::Ref<Engine::GameObject> groupNoItems;
  Engine::Ref<Engine::UILabel> labelItemCount;
  Engine::Ref<Engine::GameObject> groupTrade, groupMyShop;
  Engine::Ref<Engine::UILabel> labelShopName, labelNoItems;
  Engine::Ref<Engine::GameObject> groupLoading;

  // With checks in TradeListEdit (a popup and false when refused).
  bool AddTradeItem(const std::shared_ptr<PurchasedItemInfo>& record, UI_Trade_Item::Mode slotMode);
  // Without checks; the record is not used.
  void AddTradeItem(const std::shared_ptr<TradeItem>& entry, UI_Trade_Item::Mode slotMode,
                    const std::shared_ptr<PurchasedItemInfo>& record, const std::shared_ptr<DenStoreItemEntry>& listing);
  void AddMyShopItem(const std::shared_ptr<TradeItem>& entry, UI_Trade_Item::Mode slotMode,
                     const std::shared_ptr<PurchasedItemInfo>& record, const std::shared_ptr<DenStoreItemEntry>& listing) {
    AddTradeItem(entry, slotMode, record, listing);
  }
  // Removes the last slot of the same trade type and record id; the counters refresh either way.
  void RemoveItem(UI_Trade_Item* slot);
  void OnTradeItemClicked(UI_Trade_Item* slot);
  void Loading(bool value);
  void ResetScroll();
  bool TradeListFull() const { return static_cast<int32_t>(_tradeItems.size()) >= _maxTradeItems; }
  std::vector<UI_Trade_Item*> tradeItems() const;
  UI_Window_Trade* parentTradeWindow();
  int32_t maxTradeItems() const { return _maxTradeItems; }

 protected:
  void MStart() override;
  void MUpdate() override;
  virtual void OnTradeItemAdded(UI_Trade_Item* slot);
  virtual void OnTradeItemRemoved(UI_Trade_Item* slot);
  // A slot from the template under the grid, named `name`, in `slotMode`, holding `entry`.
  UI_Trade_Item* MakeSlot(const std::shared_ptr<TradeItem>& entry, UI_Trade_Item::Mode slotMode,
                          const std::string& name);
  void ClearSlots();
  void RefreshCounters();

  std::vector<Engine::Ref<UI_Trade_Item>> _tradeItems;

 private:
  int32_t _tradeItemNumber = 10000;
  Engine::Ref<UI_Window_Trade> _parentTradeWindow;
  int32_t _maxTradeItems = 0;
};
