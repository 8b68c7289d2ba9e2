#pragma once
// A store tile, least form: the holder, store def and index of each set-up, and how often it was
// asked to refresh.
#include <cstdint>
#include <memory>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class PurchasableDef;
class UI_PageSystemItem;

class UI_ShopItem : public SceneBehaviour {
  KVRT_TYPE(UI_ShopItem, SceneBehaviour, "UI_ShopItem")

 public:
  UI_ShopItem() = default;
  UI_ShopItem(const UI_ShopItem& other) = default;

  void Setup(UI_PageSystemItem* holder, std::shared_ptr<PurchasableDef> def, int32_t index) {
    pageSystemItem = holder;
    purchasableDef = std::move(def);
    setupIndex = index;
    ++setups;
  }
  void Refresh() { ++refreshes; }

  UI_PageSystemItem* pageSystemItem = nullptr;  // the holder of the last set-up
  std::shared_ptr<PurchasableDef> purchasableDef;
  int32_t setupIndex = -1;
  int32_t setups = 0;
  int32_t refreshes = 0;
};
