#pragma once
// The loot-box button of item views, least form: the set-ups asked of it (the loot-box kind, 0
// adoption token to 6 scare package, and the def), in order.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"

class PurchasableDef;

class UI_Btn_LootBoxNotify : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_LootBoxNotify, SceneBehaviour, "UI_Btn_LootBoxNotify")

 public:
  struct SetupCall {
    int32_t type = 0;
    std::shared_ptr<PurchasableDef> def;
  };
  UI_Btn_LootBoxNotify() = default;
  UI_Btn_LootBoxNotify(const UI_Btn_LootBoxNotify& other) = default;
  void Setup(int32_t type, std::shared_ptr<PurchasableDef> def) { setups.push_back({type, std::move(def)}); }

  std::vector<SetupCall> setups;
};
