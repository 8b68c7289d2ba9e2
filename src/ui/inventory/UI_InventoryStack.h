#pragma once
// The stack counter on an item tile, least form: the set-ups asked of it, counted and logged
// ("UI_InventoryStack Setup"), with the def and whether add and remove actions came with the
// last one.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/SceneBehaviour.h"
#include "core/logging/Dbg.h"

class PurchasableDef;
class UI_Trade_Item;

class UI_InventoryStack : public SceneBehaviour {
  KVRT_TYPE(UI_InventoryStack, SceneBehaviour, "UI_InventoryStack")

 public:
  using SlotAction = std::function<void(UI_Trade_Item*)>;
  using DefAction = std::function<void(const std::shared_ptr<PurchasableDef>&)>;

  UI_InventoryStack() = default;
  UI_InventoryStack(const UI_InventoryStack& other) = default;

  // The trade-slot form.
  void Setup(const SlotAction& add, const SlotAction& remove) { Record(nullptr, add != nullptr, remove != nullptr); }
  // The def form.
  void Setup(std::shared_ptr<PurchasableDef> inDef, const DefAction& add, const DefAction& remove) {
    Record(std::move(inDef), add != nullptr, remove != nullptr);
  }

  std::shared_ptr<PurchasableDef> def;
  bool withAdd = false, withRemove = false;
  int32_t setups = 0;

 private:
  void Record(std::shared_ptr<PurchasableDef> inDef, bool add, bool remove) {
    def = std::move(inDef);
    withAdd = add;
    withRemove = remove;
    ++setups;
    Dbg::Log("UI_InventoryStack Setup");
  }
};
