#pragma once
// The recycle window ("UI_Window_RecycleItem"), least form: a window opened by name that records
// the inventory types it was set up for, in order; nothing is listed or recycled.
#include <vector>

#include "data/defs/PurchasableEnums.h"
#include "ui/framework/KVRTWindow.h"

class UI_Window_RecycleItem : public KVRTWindow {
  KVRT_TYPE(UI_Window_RecycleItem, KVRTWindow, "UI_Window_RecycleItem")

 public:
  static constexpr const char* _windowId = "UI_Window_RecycleItem";
  UI_Window_RecycleItem() = default;
  UI_Window_RecycleItem(const UI_Window_RecycleItem& other) = default;

  void Setup(InventoryType type) { setups.push_back(type); }
  std::vector<InventoryType> setups;
};
