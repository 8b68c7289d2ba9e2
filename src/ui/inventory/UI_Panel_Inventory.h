#pragma once
// The inventory panel that slides up over a trading window, least form: the open panel
// (`instance`, set by `Open` and cleared by `Close`, both counted), the owner's usability check
// that item tiles ask (`ItemIsUsable`, false when the owner passed none) and the selection the
// owner keeps through the selection calls, in the order chosen.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

class PurchasedItemInfo;

class UI_Panel_Inventory : public ManagedBehaviour {
  KVRT_TYPE(UI_Panel_Inventory, ManagedBehaviour, "UI_Panel_Inventory")

 public:
  using Record = std::shared_ptr<PurchasedItemInfo>;
  using RecordAction = std::function<void(const Record&)>;
  using RecordCheck = std::function<bool(const PurchasedItemInfo&)>;

  UI_Panel_Inventory() = default;
  UI_Panel_Inventory(const UI_Panel_Inventory& other) = default;

  static UI_Panel_Inventory* instance() { return instance_.get(); }
  void Open(RecordAction onItemSelected, RecordAction onItemDeselected, RecordAction onInvalidItemSelected,
            RecordCheck selectableItemCheck, RecordCheck itemFilter) {
    instance_ = this;
    _onItemSelected = std::move(onItemSelected);
    _onItemDeselected = std::move(onItemDeselected);
    _onInvalidItemSelected = std::move(onInvalidItemSelected);
    _selectableItemCheck = std::move(selectableItemCheck);
    _itemFilter = std::move(itemFilter);
    ++openings;
  }
  void Close() {
    if (instance_.get() == this) instance_ = nullptr;
    ++closings;
  }
  bool ItemIsUsable(const PurchasedItemInfo& record) const { return _selectableItemCheck && _selectableItemCheck(record); }

  // A copy of the open panel's selection; empty without an open panel.
  static std::vector<Record> SelectedItems() {
    const UI_Panel_Inventory* open = instance();
    return open ? open->_selectedItems : std::vector<Record>{};
  }
  void AddToSelection(const Record& record) {
    if (record && std::find(_selectedItems.begin(), _selectedItems.end(), record) == _selectedItems.end())
      _selectedItems.push_back(record);
  }
  void RemoveFromSelection(const Record& record) {
    _selectedItems.erase(std::remove(_selectedItems.begin(), _selectedItems.end(), record), _selectedItems.end());
  }
  void ResetSelection(bool /*refreshItems*/) { _selectedItems.clear(); }

  int32_t openings = 0;
  int32_t closings = 0;

 private:
  RecordAction _onItemSelected, _onItemDeselected, _onInvalidItemSelected;
  RecordCheck _selectableItemCheck, _itemFilter;
  std::vector<Record> _selectedItems;
  inline static Engine::Ref<UI_Panel_Inventory> instance_;
};
