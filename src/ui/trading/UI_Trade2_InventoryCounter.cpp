/*
 * Turns a list of trade slots into a row of icon counters and total labels. The container clones
 * one counter per requested type under its grid, and each refresh recounts all slots from scratch
 * and pushes the sums into the clones by their type. The clones remember their last number, which
 * is how they know when to rock. Setup runs by itself on the first refresh, so callers may start
 * with UpdateCounters.
 */
#include "ui/trading/UI_Trade2_InventoryCounter.h"

#include "core/routines/WaitController.h"
#include "data/defs/IPurchasable.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/trading/UI_Trade_Item.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

std::string UI_Trade2_InventoryCounterItem::ImageDefId(CounterType type) {
  switch (type) {
    case CounterType::MemberOnly: return "57203";
    case CounterType::Rare: return "60060";
    case CounterType::Premium: return "29498";
    case CounterType::Total: return "57357";
    case CounterType::None: break;
  }
  return "";
}

void UI_Trade2_InventoryCounterItem::Setup(CounterType type) {
  counterType_ = type;
  if (label) label->text = "0";
  if (!texture) return;
  // The width is read before the icon is requested and put back when it arrives, so a width of 64
  // in the layout stays 64 and the height follows from the picture's aspect ratio.
  const int32_t width = texture->width;
  Engine::Ref<Engine::UITexture> icon = texture;
  SharedUtils::SetIconUsingImageDefID(
      ImageDefId(type), texture.get(), SharedUtils::EImageQuality::High,
      [icon, width](Engine::Texture*) {
        // The picture may arrive after the counter is gone; the captured Ref then tests false.
        if (!icon) return;
        icon->keepAspectRatio = Engine::AspectRatioSource::BasedOnWidth;
        icon->width = width;
      },
      true, true, true);
}

void UI_Trade2_InventoryCounterItem::UpdateCount(int32_t count) {
  // The previous count starts at 0, so a first refresh with 0 items stays still while one with 3
  // rocks; a repeated 3 does not.
  if (count != _prevCount) Jiggle();
  _prevCount = count;
  if (label) label->text = Invariant::ToString(count);
}

void UI_Trade2_InventoryCounterItem::Jiggle() {
  ++jiggles_;
  if (texture) TweenShortcutsAddon::DoRock(texture->transform(), 22.0f, 0.5f, true);
}

void UI_Trade2_InventoryCounter::Setup(const std::vector<CounterType>& types) {
  if (grid) {
    Engine::Transform* parent = grid->transform();
    // Runs from the last child down, so the indexes still to visit hold even if a child leaves the
    // list at once.
    for (int32_t i = parent->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(parent->GetChild(i)->gameObject());
  }
  _spawnedCounterItems.clear();
  for (const CounterType type : types) SpawnCounterItem(type);
  Engine::Ref<Engine::UIGrid> layout = grid;
  // The layout request waits three frames and holds its own Ref, so a grid destroyed in the
  // meantime is skipped.
  OV::Waiters::WaitController::DoAfterFrames(3, [layout] {
    if (layout) layout->repositionNow = true;
  });
  _setup = true;
}

void UI_Trade2_InventoryCounter::SpawnCounterItem(CounterType type) {
  if (!inventoryCounterItem) return;
  Engine::GameObject* go = Engine::GameObject::Instantiate(*inventoryCounterItem.get());
  Engine::Transform* t = go->transform();
  if (grid) t->SetParent(grid->transform(), false);
  // Position, rotation and scale are reset because the clone starts with the template's own
  // values; the grid places it afterwards.
  t->SetLocalPosition(Engine::Vector3{});
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3(1, 1, 1));
  if (!go->activeSelf()) go->SetActive(true);
  auto* counter = go->GetComponent<UI_Trade2_InventoryCounterItem>();
  if (!counter) return;
  counter->Setup(type);
  _spawnedCounterItems.emplace_back(counter);
}

void UI_Trade2_InventoryCounter::UpdateCounters(const std::vector<UI_Trade_Item*>& slots) {
  // The flag, not the number of counters, marks the set-up as done, so an empty typesToDisplay
  // does not repeat it on each refresh.
  if (!_setup) Setup(typesToDisplay);
  int32_t total = 0, memberOnly = 0, rare = 0, premium = 0;
  for (const UI_Trade_Item* slot : slots) {
    if (!slot || !slot->def) continue;
    ++total;
    // The categories overlap: one rare premium item and one plain item give total 2, rare 1 and
    // premium 1, so the parts need not add up to the total.
    memberOnly += slot->def->isMemberOnly();
    rare += slot->def->isRare();
    premium += slot->def->IsPremium();
  }
  for (const auto& counter : _spawnedCounterItems) {
    if (!counter) continue;
    switch (counter->counterType()) {
      case CounterType::MemberOnly: counter->UpdateCount(memberOnly); break;
      case CounterType::Rare: counter->UpdateCount(rare); break;
      case CounterType::Premium: counter->UpdateCount(premium); break;
      case CounterType::Total: counter->UpdateCount(total); break;
      case CounterType::None: counter->UpdateCount(0); break;
    }
  }
  // These labels show the total even when no Total counter is among the displayed types.
  for (const auto& l : totalItemLabels)
    if (l) l->text = Invariant::ToString(total);
}

Engine::MemberTable UI_Trade2_InventoryCounterItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Trade2_InventoryCounterItem>("UI_Trade2_InventoryCounterItem")
      .Field("texture", &UI_Trade2_InventoryCounterItem::texture)
      .Field("label", &UI_Trade2_InventoryCounterItem::label)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Trade2_InventoryCounterItem);

Engine::MemberTable UI_Trade2_InventoryCounter::MakeMemberTable() {
  using C = UI_Trade2_InventoryCounter;
  return Engine::MemberTableBuilder<C>("UI_Trade2_InventoryCounter")
      .Field("typesToDisplay", &C::typesToDisplay)
      .Field("inventoryCounterItem", &C::inventoryCounterItem)
      .Field("grid", &C::grid)
      .Field("totalItemLabels", &C::totalItemLabels)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Trade2_InventoryCounter);
