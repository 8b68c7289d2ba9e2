/*
 * Checks the row of inventory counters: given a set of trade slots, each counter must show how
 * many slots match its kind and must rock only when that number changes. The fixture builds the
 * widget by hand from bare game objects and links its parts itself. The test then calls Refresh
 * three times in a row on the same widget, because reuse of the counters and the jiggle totals
 * both carry over from one call to the next.
 */
#include "ui/trading/UI_Trade2_InventoryCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetTestHost.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "ui/trading/UI_Trade_Item.h"

namespace {

using CounterType = UI_Trade2_InventoryCounterItem::CounterType;

class UI_Trade2_InventoryCounterTest : public widgettest::WidgetTest {
 protected:
  UI_Trade2_InventoryCounterTest() {
    Engine::GameObject* root = Engine::GameObject::Create("Counters");
    counter = root->AddComponent<UI_Trade2_InventoryCounter>();
    counter->grid = widgettest::ChildWith<Engine::UIGrid>("Grid", root);
    Engine::GameObject* item = widgettest::ChildObject("CounterTemplate", root);
    auto* c = item->AddComponent<UI_Trade2_InventoryCounterItem>();
    c->label = widgettest::ChildWith<Engine::UILabel>("Count", item);
    item->SetActive(false);
    counter->inventoryCounterItem = item;
    counter->typesToDisplay = {CounterType::MemberOnly, CounterType::Rare, CounterType::Premium, CounterType::Total,
                               CounterType::None};
    // The second entry is left empty, so the list of total labels also holds a missing label.
    counter->totalItemLabels = {widgettest::ChildWith<Engine::UILabel>("Total", root), {}};
  }
  UI_Trade_Item* Slot(bool memberOnly, bool rare, bool premium, bool hasDef = true) {
    auto* slot = Engine::GameObject::Create("Slot")->AddComponent<UI_Trade_Item>();
    // Without a def the three flags are ignored.
    if (!hasDef) return slot;
    auto def = std::make_shared<DenAccessoryDef>();
    def->isMemberOnly_ = memberOnly;
    def->isRare_ = rare;
    // Premium has no flag of its own; it follows from the currency.
    def->_currencyType = premium ? CurrencyType::Sapphires : CurrencyType::Gems;
    slot->def = def;
    return slot;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& c : counter->Counters()) out.push_back(c->label->text);
    return out;
  }
  // Jiggles add up over a counter's life, so compare running totals, not the last refresh.
  std::vector<int32_t> Jiggles() const {
    std::vector<int32_t> out;
    for (const auto& c : counter->Counters()) out.push_back(c->jiggles());
    return out;
  }

  UI_Trade2_InventoryCounter* counter = nullptr;
};

TEST_F(UI_Trade2_InventoryCounterTest, CountsOnlySlotsWithADefAndRocksOnlyChangedNumbers) {
  // Showing the first 0 must not count as a change.
  counter->Refresh({});
  ASSERT_EQ(counter->Counters().size(), 5u) << "made from typesToDisplay on the first refresh";
  EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(Jiggles(), (std::vector<int32_t>{0, 0, 0, 0, 0}));

  // Three slots have a def: one member-only and rare, one premium, one plain, giving 1, 1, 1 and a
  // total of 3. The fourth sets each flag but has no def, so it adds to nothing.
  const std::vector<UI_Trade_Item*> slots{Slot(true, true, false), Slot(false, false, true), Slot(false, false, false),
                                          Slot(true, true, true, false)};
  counter->Refresh(slots);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "1", "1", "3", "0"}));
  EXPECT_EQ(counter->totalItemLabels[0]->text, "3");
  EXPECT_EQ(Jiggles(), (std::vector<int32_t>{1, 1, 1, 1, 0}));

  // The fourth slot now has a plain def, so the total goes from 3 to 4.
  counter->Refresh({slots[0], slots[1], slots[2], Slot(false, false, false)});
  EXPECT_EQ(counter->Counters().size(), 5u) << "reused";
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "1", "1", "4", "0"}));
  EXPECT_EQ(Jiggles(), (std::vector<int32_t>{1, 1, 1, 2, 0})) << "only the total changed";
}

TEST(UI_Trade2_InventoryCounterItemTest, EachTypeHasItsIcon) {
  EXPECT_EQ(UI_Trade2_InventoryCounterItem::ImageDefId(CounterType::MemberOnly), "57203");
  EXPECT_EQ(UI_Trade2_InventoryCounterItem::ImageDefId(CounterType::Rare), "60060");
  EXPECT_EQ(UI_Trade2_InventoryCounterItem::ImageDefId(CounterType::Premium), "29498");
  EXPECT_EQ(UI_Trade2_InventoryCounterItem::ImageDefId(CounterType::Total), "57357");
  EXPECT_EQ(UI_Trade2_InventoryCounterItem::ImageDefId(CounterType::None), "");
}

}  // namespace
