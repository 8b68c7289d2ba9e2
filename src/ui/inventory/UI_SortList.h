#pragma once
// The category buttons of an item list, least form: the current sort tag; the inventory kind,
// recycling flag and def count of its last `Setup`, and how often it was set up; the kind and flag
// of its last reset and how often its button was pressed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "data/defs/PurchasableEnums.h"

class PurchasableDef;

class UI_SortList : public ManagedBehaviour {
  KVRT_TYPE(UI_SortList, ManagedBehaviour, "UI_SortList")

 public:
  UI_SortList() = default;
  UI_SortList(const UI_SortList& other) = default;
  std::string currentSortTag;
  const std::string& CurrentSortTag() const { return currentSortTag; }
  void Setup(InventoryType inType, bool inForRecycling, const std::vector<std::shared_ptr<PurchasableDef>>& inDefs) {
    setupType = inType;
    setupForRecycling = inForRecycling;
    setupDefCount = static_cast<int32_t>(inDefs.size());
    ++setups;
  }
  void SetSortTypeAndReset(InventoryType inType, bool inForRecycling) {
    resetType = inType;
    resetForRecycling = inForRecycling;
    ++resets;
  }
  void ButtonClick() { ++buttonClicks; }
  InventoryType resetType = InventoryType::Unknown;
  bool resetForRecycling = false;
  int32_t resets = 0;
  int32_t buttonClicks = 0;
  InventoryType setupType = InventoryType::Unknown;
  bool setupForRecycling = false;
  int32_t setupDefCount = 0;
  int32_t setups = 0;
};
