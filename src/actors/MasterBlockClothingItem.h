#pragma once
// Block-model clothing, least form: the owned records it was set up with, in call order (the
// block model it reads from their metadata comes with the creative studios).
#include <vector>

#include "core/SceneBehaviour.h"

class InventoryItemInfo;

class MasterBlockClothingItem : public SceneBehaviour {
  KVRT_TYPE(MasterBlockClothingItem, SceneBehaviour, "MasterBlockClothingItem")

 public:
  MasterBlockClothingItem() = default;
  MasterBlockClothingItem(const MasterBlockClothingItem& other) = default;

  virtual void Setup(const InventoryItemInfo* record) { setups.push_back(record); }
  std::vector<const InventoryItemInfo*> setups;
};
