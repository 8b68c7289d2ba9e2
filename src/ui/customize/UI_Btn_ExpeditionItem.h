#pragma once
// The expedition tile, least form: the expedition defs it was set up with and the drag option of
// each, in order.
#include <memory>
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"

class ExpeditionDef;

class UI_Btn_ExpeditionItem : public SceneBehaviour {
  KVRT_TYPE(UI_Btn_ExpeditionItem, SceneBehaviour, "UI_Btn_ExpeditionItem")

 public:
  UI_Btn_ExpeditionItem() = default;
  UI_Btn_ExpeditionItem(const UI_Btn_ExpeditionItem& other) = default;

  void Setup(std::shared_ptr<ExpeditionDef> def, bool allowDrag) {
    setups.push_back(std::move(def));
    drags.push_back(allowDrag);
  }

  std::vector<std::shared_ptr<ExpeditionDef>> setups;
  std::vector<bool> drags;
};
