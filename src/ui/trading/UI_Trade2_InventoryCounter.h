#pragma once
// The counters of a list of trade slots: member-only, rare, premium and total items, each with its
// icon. Created from typesToDisplay on the first refresh and reused; only slots with a def count;
// a counter whose number changes rocks its icon (22 degrees over 0.5 s, left first).
#include <cstdint>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

namespace Engine {
class GameObject;
class UIGrid;
class UILabel;
class UITexture;
}  // namespace Engine
class UI_Trade_Item;

class UI_Trade2_InventoryCounterItem : public ManagedBehaviour {
  KVRT_TYPE(UI_Trade2_InventoryCounterItem, ManagedBehaviour, "UI_Trade2_InventoryCounterItem")
  KVRT_MEMBERS(UI_Trade2_InventoryCounterItem)

 public:
  enum class CounterType : int32_t { None = 0, MemberOnly = 1, Rare = 2, Premium = 3, Total = 4 };
  UI_Trade2_InventoryCounterItem() = default;
  UI_Trade2_InventoryCounterItem(const UI_Trade2_InventoryCounterItem& other) = default;

  // The icon's image def id of a type; empty for None.
  static std::string ImageDefId(CounterType type);
  void Setup(CounterType type);
  void UpdateCount(int32_t count);
  void Jiggle();
  CounterType counterType() const { return counterType_; }
  int32_t jiggles() const { return jiggles_; }

  Engine::Ref<Engine::UITexture> texture;
  Engine::Ref<Engine::UILabel> label;

 private:
  CounterType counterType_ = CounterType::None;
  int32_t _prevCount = 0;
  int32_t jiggles_ = 0;
};

class UI_Trade2_InventoryCounter : public ManagedBehaviour {
  KVRT_TYPE(UI_Trade2_InventoryCounter, ManagedBehaviour, "UI_Trade2_InventoryCounter")
  KVRT_MEMBERS(UI_Trade2_InventoryCounter)

 public:
  using CounterType = UI_Trade2_InventoryCounterItem::CounterType;
  UI_Trade2_InventoryCounter() = default;
  UI_Trade2_InventoryCounter(const UI_Trade2_InventoryCounter& other) = default;

  void Setup(const std::vector<CounterType>& types);
  void SpawnCounterItem(CounterType type);
  void Refresh(const std::vector<UI_Trade_Item*>& slots) { UpdateCounters(slots); }
  void UpdateCounters(const std::vector<UI_Trade_Item*>& slots);
  const std::vector<Engine::Ref<UI_Trade2_InventoryCounterItem>>& Counters() const { return _spawnedCounterItems; }

  std::vector<CounterType> typesToDisplay;
  Engine::Ref<Engine::GameObject> inventoryCounterItem;
  Engine::Ref<Engine::UIGrid> grid;
  std::vector<Engine::Ref<Engine::UILabel>> totalItemLabels;

 private:
  std::vector<Engine::Ref<UI_Trade2_InventoryCounterItem>> _spawnedCounterItems;
  bool _setup = false;
};
