#pragma once
// The summary of a live trade: the items gained ("60058") and given ("60057"), equal defs shown
// once with their number. Confirm sends "tra" and opens the waiting window; a second press only
// clears the confirmation. Its listeners live while it is enabled: any later item update or
// ready reply sends "tr" not-ready and tells the player that the partner wants changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class UILabel;
}  // namespace Engine
class TradeItemUpdateMessage;
class TradeReadyMessage;
class UI_SimplePageSystem;
class UI_Trade2_InventoryCounter;
class UI_Trade_Item;
struct TradeItem;

class UI_Trade2_SummaryItem : public ManagedBehaviour {
  KVRT_TYPE(UI_Trade2_SummaryItem, ManagedBehaviour, "UI_Trade2_SummaryItem")
  KVRT_MEMBERS(UI_Trade2_SummaryItem)

 public:
  UI_Trade2_SummaryItem() = default;
  UI_Trade2_SummaryItem(const UI_Trade2_SummaryItem& other);

  Engine::Ref<UI_SimplePageSystem> simplePageSystem;
  Engine::Ref<UI_Trade2_InventoryCounter> itemCounter;
  Engine::Ref<Engine::UILabel> labelTitle;

  void Setup(const std::vector<UI_Trade_Item*>& slots);
  void AddItem(const std::shared_ptr<TradeItem>& item, int32_t count);
  void OnTradeItemClicked(UI_Trade_Item* slot);
  // The shown rows: each slot's entry and the number it stands for.
  struct Row {
    std::shared_ptr<TradeItem> item;
    int32_t count;
  };
  const std::vector<Row>& rows() const { return _rows; }

 protected:
  void MOnDisable() override;

 private:
  void DestroyWidgets();
  std::vector<Row> _rows;
  std::vector<Engine::Ref<UI_Trade_Item>> _widgets;
};

class UI_Trade2_Summary : public ManagedBehaviour {
  KVRT_TYPE(UI_Trade2_Summary, ManagedBehaviour, "UI_Trade2_Summary")
  KVRT_MEMBERS(UI_Trade2_Summary)

 public:
  UI_Trade2_Summary() = default;
  UI_Trade2_Summary(const UI_Trade2_Summary& other);

  Engine::Ref<UI_Trade2_SummaryItem> summaryItemsGained, summaryItemsLost;

  void Setup(const std::vector<UI_Trade_Item*>& gained, const std::vector<UI_Trade_Item*>& given);
  void BtnClicked_Ready();
  void BtnClicked_Cancel();
  void AbortTrade();
  void OnTradeItemUpdateMessage(TradeItemUpdateMessage& message);
  void OnTradeReadyMessage(TradeReadyMessage& message);
  bool ready() const { return _ready; }

 protected:
  void MAwake() override;
  void MOnEnable() override;
  void MOnDisable() override;

 private:
  bool _ready = false;
  bool listening_ = false;
};
