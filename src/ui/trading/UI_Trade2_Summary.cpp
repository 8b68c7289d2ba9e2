/*
 * Fills the two lists a player checks before confirming a live trade, and turns the buttons and
 * any late change into trade requests. The summary's Setup titles both lists and hands each its
 * slots; a list then groups them by def id, makes one small slot per def from the trade window's
 * template, and refreshes its counter and pages. Confirming sends the acceptance and opens the
 * waiting window, whose callback takes it back. Item updates and ready messages heard meanwhile
 * both end in AbortTrade.
 */
#include "ui/trading/UI_Trade2_Summary.h"

#include <set>
#include <string>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "net/replies/trade/TradeMessages.h"
#include "net/requests/TradeXtHandler.h"
#include "social/TradeManager.h"
#include "ui/framework/ButtonsByName.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/trading/UI_Trade2_InventoryCounter.h"
#include "ui/trading/UI_Trade2_Player.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_Trade2.h"
#include "ui/trading/UI_Window_WaitingForPlayer.h"
#include "ui/widgets/UI_SimplePageSystem.h"
#include "util/SharedUtils.h"

// --- one list ---

UI_Trade2_SummaryItem::UI_Trade2_SummaryItem(const UI_Trade2_SummaryItem& other)
    : ManagedBehaviour(other),
      simplePageSystem(other.simplePageSystem),
      itemCounter(other.itemCounter),
      labelTitle(other.labelTitle) {}

// A widget may already have been destroyed elsewhere, so each reference is tested first. Both
// vectors are emptied, which makes a repeated call harmless.
void UI_Trade2_SummaryItem::DestroyWidgets() {
  for (const auto& widget : _widgets)
    if (widget) Engine::Object::Destroy(widget->gameObject());
  _widgets.clear();
  _rows.clear();
}

// Enabling does not rebuild what is dropped here: after a disable rows() is empty until Setup runs
// again.
void UI_Trade2_SummaryItem::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  DestroyWidgets();
}

// Starts from an empty list, so it can be called again with other slots. Null slots and slots
// without an entry are skipped. Rows keep the order in which each def first appears: slots holding
// A, B, A give the rows (A, 2) and (B, 1).
void UI_Trade2_SummaryItem::Setup(const std::vector<UI_Trade_Item*>& slots) {
  DestroyWidgets();
  std::set<std::string> shown;
  for (const UI_Trade_Item* slot : slots) {
    if (!slot || !slot->item()) continue;
    const std::string defId = slot->item()->defId();
    // insert() reports false for an id already seen; its first slot has counted all the equal
    // ones, so the repeat adds no row.
    if (!shown.insert(defId).second) continue;
    int32_t count = 0;
    for (const UI_Trade_Item* other : slots)
      if (other && other->item() && other->item()->defId() == defId) ++count;
    AddItem(slot->item(), count);
  }
  // The counter gets the original slots, repeats included, not the grouped rows.
  if (itemCounter) itemCounter->Refresh(slots);
  if (simplePageSystem) simplePageSystem->Refresh(false, false);
}

// The row is recorded before the template is looked up, so rows() is complete even when no trade
// window exists and no widget can be made.
void UI_Trade2_SummaryItem::AddItem(const std::shared_ptr<TradeItem>& item, int32_t count) {
  _rows.push_back({item, count});
  const UI_Window_Trade* window = UI_Window_Trade::instance();
  if (!window || !window->tradeItemTemplate) return;
  Engine::GameObject* go = Engine::GameObject::Instantiate(*window->tradeItemTemplate.get());
  auto* slot = go->GetComponent<UI_Trade_Item>();
  // A template without the slot component is of no use here; the fresh object is destroyed so that
  // it does not stay behind without an owner.
  if (!slot) return Engine::Object::Destroy(go);
  Engine::Transform* t = go->transform();
  Engine::Transform* grid = simplePageSystem ? simplePageSystem->GridTransform() : nullptr;
  // Without a page system or its grid the slot hangs directly under this list. The local position,
  // scale and rotation are set after parenting, so they are relative to the new parent.
  t->SetParent(grid ? grid : transform(), false);
  t->SetLocalPosition(Engine::Vector3{});
  t->SetLocalScale(Engine::Vector3(0.5f, 0.5f, 0.5f));
  t->SetLocalRotation(Engine::Quaternion::identity());
  if (!go->activeSelf()) go->SetActive(true);
  _widgets.emplace_back(slot);
  // Mode and scale must be set before SetAssigned, which builds the tile from both. The tile is
  // made at scale 1 inside a slot scaled to 0.5, so it appears at half size relative to the grid.
  slot->SetMode(UI_Trade_Item::Mode::Request);
  slot->inventoryItemScale = 1;
  slot->SetListener([](UI_Trade_Item* clicked) { SharedUtils::PreviewItem(clicked); });
  if (item) slot->SetAssigned(item);
  else slot->SetUnassigned();
}

void UI_Trade2_SummaryItem::OnTradeItemClicked(UI_Trade_Item* slot) { SharedUtils::PreviewItem(slot); }

// --- the summary ---

UI_Trade2_Summary::UI_Trade2_Summary(const UI_Trade2_Summary& other)
    : ManagedBehaviour(other), summaryItemsGained(other.summaryItemsGained), summaryItemsLost(other.summaryItemsLost) {}

void UI_Trade2_Summary::MAwake() {
  ManagedBehaviour::MAwake();
  // The predicate picks out objects inside a trade slot; a slot wires its own button in
  // UI_Trade_Item::MAwake.
  BindButtonsByName<UI_Trade2_Summary>(
      this, {{"btn_Ready", &UI_Trade2_Summary::BtnClicked_Ready}, {"btn_Cancel", &UI_Trade2_Summary::BtnClicked_Cancel}},
      [](Engine::GameObject* object) { return object->GetComponentInParent<UI_Trade_Item>() != nullptr; });
}

void UI_Trade2_Summary::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (listening_) return;
  // Enabled while the reply that showed the summary is still being delivered: listen only
  // after it, so that reply does not reach these listeners.
  Engine::Ref<UI_Trade2_Summary> self(this);
  OV::Waiters::WaitController::DoAfterFrames(1, [self] {
    // A frame has passed, so the summary may be destroyed or hidden by now. The listening_ test
    // covers disabling and enabling again within that frame: two callbacks are then pending, and
    // only the first may add the listeners.
    if (!self || self->listening_ || !self->gameObject()->activeInHierarchy()) return;
    self->listening_ = true;
    CoreMessageManager::AddListener(self.get(), &UI_Trade2_Summary::OnTradeItemUpdateMessage);
    CoreMessageManager::AddListener(self.get(), &UI_Trade2_Summary::OnTradeReadyMessage);
  });
}

void UI_Trade2_Summary::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  // If the summary is disabled before the delayed callback has run, nothing was added yet and
  // nothing is removed; that callback then stops at its own active check.
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener(this, &UI_Trade2_Summary::OnTradeItemUpdateMessage);
  CoreMessageManager::RemoveListener(this, &UI_Trade2_Summary::OnTradeReadyMessage);
}

// `gained` fills the list titled "60058" and `given` the one titled "60057". Each list and title
// is optional, so a template lacking one still shows the rest.
void UI_Trade2_Summary::Setup(const std::vector<UI_Trade_Item*>& gained, const std::vector<UI_Trade_Item*>& given) {
  if (summaryItemsGained && summaryItemsGained->labelTitle)
    summaryItemsGained->labelTitle->text = ItemDefs::LocalizedString("60058");
  if (summaryItemsLost && summaryItemsLost->labelTitle)
    summaryItemsLost->labelTitle->text = ItemDefs::LocalizedString("60057");
  if (summaryItemsGained) summaryItemsGained->Setup(gained);
  if (summaryItemsLost) summaryItemsLost->Setup(given);
  Dbg::Log("#Trade# Summary: " + std::to_string(gained.size()) + " to gain, " + std::to_string(given.size()) + " to give");
}

// _ready flips on every press, but only the change from false to true goes on to send the
// acceptance. The change back to false sends nothing.
void UI_Trade2_Summary::BtnClicked_Ready() {
  const bool wasReady = _ready;
  _ready = !_ready;
  if (wasReady) return;
  TradeXtHandler::AcceptTradeConfirmation();
  const UI_Window_Trade_Trade2* view = UI_Window_Trade_Trade2::instance();
  Engine::Ref<UI_Trade2_Summary> self(this);
  // The callback can run after this summary or the trade view is gone, so it holds a Ref and looks
  // the view up again. The rejection is sent only while a current trade exists, whether or not the
  // summary still lives.
  UI_Window_WaitingForPlayer::OpenWindow(view && view->player_remote ? view->player_remote->userInfo() : nullptr, [self] {
    UI_Window_Trade_Trade2* live = UI_Window_Trade_Trade2::instance();
    if (self && live) live->ShowSummary(false);
    if (TradeManager::currentTrade) TradeManager::RejectTradeConfirmation();
  });
}

void UI_Trade2_Summary::BtnClicked_Cancel() {
  const UI_Window_Trade_Trade2* view = UI_Window_Trade_Trade2::instance();
  const std::string partner = view && view->player_remote ? view->player_remote->UsernameForDisplay() : "???";
  // Only "btn_yes" rejects; any other button leaves the trade as it is. The callback captures
  // nothing, so the popup may outlive the summary.
  KVRTWindowManager::QueuePopupYesNo(ItemDefs::LocalizedFormat("60042", {partner}), ItemDefs::LocalizedString("2696"),
                                     [](const std::string& button) {
                                       if (button == "btn_yes") TradeManager::RejectTradeConfirmation();
                                     },
                                     ItemDefs::LocalizedString("2550"), ItemDefs::LocalizedString("2551"));
}

// The not-ready request goes out in every case; the notice to the player needs a live view and a
// summary whose own active flag is still set.
void UI_Trade2_Summary::AbortTrade() {
  TradeXtHandler::SetNotReadyForTrade();
  UI_Window_Trade_Trade2* view = UI_Window_Trade_Trade2::instance();
  if (view && gameObject()->activeSelf()) view->ShowUserWantsToMakeChanges();
}

void UI_Trade2_Summary::OnTradeItemUpdateMessage(TradeItemUpdateMessage&) { AbortTrade(); }
void UI_Trade2_Summary::OnTradeReadyMessage(TradeReadyMessage&) { AbortTrade(); }

// Only the template references are listed; _rows and _widgets are runtime state that Setup fills.
Engine::MemberTable UI_Trade2_SummaryItem::MakeMemberTable() {
  using S = UI_Trade2_SummaryItem;
  return Engine::MemberTableBuilder<S>("UI_Trade2_SummaryItem")
      .Field("simplePageSystem", &S::simplePageSystem)
      .Field("itemCounter", &S::itemCounter)
      .Field("labelTitle", &S::labelTitle)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Trade2_SummaryItem);

Engine::MemberTable UI_Trade2_Summary::MakeMemberTable() {
  using S = UI_Trade2_Summary;
  return Engine::MemberTableBuilder<S>("UI_Trade2_Summary")
      .Field("summaryItemsGained", &S::summaryItemsGained)
      .Field("summaryItemsLost", &S::summaryItemsLost)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Trade2_Summary);
