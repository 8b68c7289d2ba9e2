#pragma once
// The wish-list toggle on item views, least form: the wish-list entries it was set up with, in
// order, and the colour indexes it was moved to.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"

class WishlistItemInfo;

class UI_Btn_WishlistItem : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_WishlistItem, ManagedBehaviour, "UI_Btn_WishlistItem")

 public:
  UI_Btn_WishlistItem() = default;
  UI_Btn_WishlistItem(const UI_Btn_WishlistItem& other) = default;
  void Setup(std::shared_ptr<WishlistItemInfo> entry) { setups.push_back(std::move(entry)); }
  void UpdateSelectedColorViaChartIndex(int32_t inColorIndex) { colorIndexes.push_back(inColorIndex); }

  std::vector<std::shared_ptr<WishlistItemInfo>> setups;
  std::vector<int32_t> colorIndexes;
};
