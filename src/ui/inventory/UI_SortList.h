#pragma once
// The category buttons of an item list, least form: the current sort tag; the inventory kind,
// recycling flag and def count of its last `Setup`, and how often it was set up.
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
  InventoryType setupType = InventoryType::Unknown;
  bool setupForRecycling = false;
  int32_t setupDefCount = 0;
  int32_t setups = 0;
};
