/*
 * Runs one player's side of the live trade, with the same class serving the local user and the
 * partner. Setup decides which one it is by comparing login names, and that flag then steers slot
 * modes, clicks, requests and message handling. Local changes show at once and are sent to the
 * server, to be undone if a failure comes back, while the partner's panel changes its slots from
 * the partner's messages. Readiness is read from the shared TradeManager::currentTrade, not stored
 * here. MUpdate derives the visibility of buttons and groups from this state on each update, so
 * other methods need not touch them.
 */
#include "ui/trading/UI_Trade2_Player.h"

#include <algorithm>
#include <utility>

#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/defs/AvatarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/trade/TradeMessages.h"
#include "net/requests/TradeXtHandler.h"
#include "social/TradeManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/trading/UI_Trade2_InventoryCounter.h"
#include "ui/trading/UI_Trade2_PlayerViewer.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_Trade2.h"
#include "ui/widgets/UI_SimplePageSystem.h"
#include "util/SharedUtils.h"

namespace {

// Touches the object only when its state differs, since MUpdate calls this for several objects on
// each update.
void Trade2Show(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

// Compares by type and inventory id, because an item from a message need not be the same object as
// the one in a slot. A null item or one without info matches nothing, not even another such item.
bool Trade2SameItem(const TradeItem* a, const TradeItem* b) {
  return a && b && a->type == b->type && a->info && b->info && a->info->invId == b->info->invId;
}

}  // namespace

// Copies the wired references and itemSize only. User, slots, pending request and listener flag
// start fresh, so a clone needs its own Setup and does not take itself for registered.
UI_Trade2_Player::UI_Trade2_Player(const UI_Trade2_Player& other)
    : ManagedBehaviour(other),
      simplePageSystem(other.simplePageSystem),
      itemSize(other.itemSize),
      viewer(other.viewer),
      inventoryCounter(other.inventoryCounter),
      buttonReady(other.buttonReady),
      buttonNotReady(other.buttonNotReady),
      labelUserName(other.labelUserName),
      labelEmptyPartnerOffer(other.labelEmptyPartnerOffer),
      groupEmptyLocalOffer(other.groupEmptyLocalOffer),
      groupEmptyPartnerOffer(other.groupEmptyPartnerOffer),
      groupOfferWithItems(other.groupOfferWithItems),
      groupEditList(other.groupEditList) {}

void UI_Trade2_Player::MAwake() {
  ManagedBehaviour::MAwake();
  const Engine::Ref<UI_Trade2_Player> self(this);
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true)) {
    Engine::GameObject* object = button->gameObject();
    // Buttons inside a trade slot are left alone; slots report their clicks through the listener
    // set in AddItem.
    if (object->GetComponentInParent<UI_Trade_Item>()) continue;
    // Both ready buttons share one handler, because BtnClicked_Ready works out the new state
    // itself.
    if (object == buttonReady.get() || object == buttonNotReady.get())
      button->onClick.Add([self] {
        if (self) self->BtnClicked_Ready();
      });
    else if (object->name() == "btn_AddItems")
      button->onClick.Add([self] {
        if (self) self->BtnClicked_AddItems();
      });
  }
}

void UI_Trade2_Player::MStart() {
  ManagedBehaviour::MStart();
  Listen(true);
}

void UI_Trade2_Player::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  Listen(false);
}

void UI_Trade2_Player::Listen(bool on) {
  // The flag makes repeated calls harmless, so MStart, Setup and MOnDestroy can each call this
  // without counting registrations.
  if (on == _registeredForListeners) return;
  _registeredForListeners = on;
  if (on) {
    // The login name is the listener's tag, so _username must not change between adding and
    // removing; Setup takes the listeners off before it changes the name.
    CoreMessageManager::AddListener(this, &UI_Trade2_Player::OnTradeItemUpdateMessage, _username);
    // Failed updates come without a tag, so the local panel needs this second registration to hear
    // them.
    if (_isLocalPlayer) CoreMessageManager::AddListener(this, &UI_Trade2_Player::OnTradeItemUpdateMessage);
    CoreMessageManager::AddListener(this, &UI_Trade2_Player::OnTradeReadyMessage);
  } else {
    CoreMessageManager::RemoveListener(this, &UI_Trade2_Player::OnTradeItemUpdateMessage, _username);
    CoreMessageManager::RemoveListener(this, &UI_Trade2_Player::OnTradeItemUpdateMessage);
    CoreMessageManager::RemoveListener(this, &UI_Trade2_Player::OnTradeReadyMessage);
  }
}

bool UI_Trade2_Player::ready() const {
  const auto& trade = TradeManager::currentTrade;
  if (!trade) return false;
  return _isLocalPlayer ? trade->iAmReady : trade->theyAreReady;
}

std::string UI_Trade2_Player::UsernameForDisplay() {
  // Filled on first need and then kept; Setup replaces it when the user changes.
  if (_usernameForDisplay.empty() && _userInfo) _usernameForDisplay = _userInfo->GetUserName(true);
  return _usernameForDisplay;
}

std::vector<UI_Trade_Item*> UI_Trade2_Player::tradeItems() const {
  std::vector<UI_Trade_Item*> out;
  for (const auto& slot : _tradeItems)
    if (slot) out.push_back(slot.get());
  return out;
}

// Counts what hangs in the grid, not what _tradeItems holds: with three slots offered, ClearGrid
// brings this to 0 while tradeItems() still returns three. Without a grid the live slots are
// counted instead.
int32_t UI_Trade2_Player::SlotWidgetCount() const {
  const Engine::Transform* grid = simplePageSystem ? simplePageSystem->GridTransform() : nullptr;
  return grid ? grid->childCount() : static_cast<int32_t>(tradeItems().size());
}

void UI_Trade2_Player::ClearGrid() {
  // Detaching shortens the child list, so it goes backwards: with three children it takes 2, 1, 0,
  // whereas counting up would skip some.
  if (Engine::Transform* grid = simplePageSystem ? simplePageSystem->GridTransform() : nullptr)
    for (int32_t i = grid->childCount() - 1; i >= 0; --i) grid->GetChild(i)->SetParent(nullptr, false);
}

// Can be called again for another user or by Rebuild. Old slots go first, then the identity
// changes with the listeners off, and only then are items added, because AddItem chooses the
// slot's mode from _isLocalPlayer.
void UI_Trade2_Player::Setup(const std::shared_ptr<UserInfo>& user,
                             const std::vector<std::shared_ptr<TradeItem>>& startingItems) {
  if (simplePageSystem) simplePageSystem->Clear();
  for (const auto& slot : _tradeItems)
    if (slot) Engine::Object::Destroy(slot->gameObject());
  _tradeItems.clear();
  const bool wasListening = _registeredForListeners;
  if (wasListening) Listen(false);
  _userInfo = user;
  _username = user ? user->GetUserName(false) : std::string();
  _usernameForDisplay = user ? user->GetUserName(true) : std::string();
  // An empty name is never local, so a panel without a user can't pass for the local one even when
  // the account's own name is empty.
  _isLocalPlayer = !_username.empty() && _username == UserInfo::Me::UserName();
  if (wasListening) Listen(true);
  Engine::Ref<UI_Trade2_Player> self(this);
  // AddItem needs the trade window's slot template, so the starting items wait until a window
  // exists. The lambda owns a copy of the list, as the caller's may be gone by then, and sends
  // nothing for these items.
  OV::Waiters::WaitController::DoAfter([] { return UI_Window_Trade::instance() != nullptr; },
                                       [self, startingItems] {
                                         if (!self) return;
                                         for (const auto& item : startingItems) self->AddItem(item, false);
                                       });
  if (viewer && user) viewer->Setup(user->CurrentAvInfo, _usernameForDisplay);
  if (labelUserName) labelUserName->text = _usernameForDisplay;
  // The partner's buttons stay visible as a ready indicator but take no clicks.
  if (buttonReady)
    if (auto* b = buttonReady->GetComponent<Engine::UIButton>()) b->isEnabled = _isLocalPlayer;
  if (buttonNotReady)
    if (auto* b = buttonNotReady->GetComponent<Engine::UIButton>()) b->isEnabled = _isLocalPlayer;
  _setup = true;
  if (simplePageSystem) simplePageSystem->Refresh(true, false);
  UpdateCounters();
}

void UI_Trade2_Player::Rebuild() {
  std::vector<std::shared_ptr<TradeItem>> items;
  // The items are gathered before Setup, which destroys the slots that hold them. A null item is
  // passed along and comes back as an unassigned slot.
  for (const UI_Trade_Item* slot : tradeItems()) items.push_back(slot->item());
  Setup(_userInfo, items);
}

bool UI_Trade2_Player::AddTradeItem(const std::shared_ptr<PurchasedItemInfo>& record, bool sendRequest) {
  AddItem(TradeItem::CreateFromInfo(record, UserInfo::Me::UserName()), sendRequest);
  // The result is constant and does not tell whether AddItem found a window and made a slot.
  return true;
}

// Clones a slot from the window's template, places it, registers it and then fills it. Without a
// window or template nothing is added, and a null item gives an empty, unassigned slot.
void UI_Trade2_Player::AddItem(const std::shared_ptr<TradeItem>& item, bool sendRequest) {
  const UI_Window_Trade* window = UI_Window_Trade::instance();
  if (!window || !window->tradeItemTemplate) return;
  Engine::GameObject* go = Engine::GameObject::Instantiate(*window->tradeItemTemplate.get());
  auto* slot = go->GetComponent<UI_Trade_Item>();
  if (!slot) return Engine::Object::Destroy(go);
  Engine::Transform* t = go->transform();
  Engine::Transform* grid = simplePageSystem ? simplePageSystem->GridTransform() : nullptr;
  // Without a page system the slot hangs directly under this panel, which is also why
  // SlotWidgetCount has a second way of counting.
  t->SetParent(grid ? grid : transform(), false);
  t->SetLocalPosition(Engine::Vector3{});
  t->SetLocalScale(itemSize);
  t->SetLocalRotation(Engine::Quaternion::identity());
  if (!go->activeSelf()) go->SetActive(true);
  _tradeItems.emplace_back(slot);
  slot->SetMode(_isLocalPlayer ? UI_Trade_Item::Mode::Edit_TradeList : UI_Trade_Item::Mode::Request);
  slot->inventoryItemScale = 0.5f;
  if (slot->spriteCloseIcon) slot->spriteCloseIcon->SetActive(_isLocalPlayer);
  Engine::Ref<UI_Trade2_Player> self(this);
  slot->SetListener([self](UI_Trade_Item* clicked) {
    if (self) self->OnTradeItemClicked(clicked);
  });
  if (item) {
    slot->SetAssigned(item);
    // Only the local side ever sends, so the message handler can pass sendRequest as true for the
    // partner's items without echoing them to the server.
    if (sendRequest && _isLocalPlayer) TradeManager::AddItemToMyTrade(item);
  } else {
    slot->SetUnassigned();
  }
  Engine::Ref<UI_Trade_Item> slotRef(slot);
  // The slot's inventory tile may appear later than the slot. The wait also ends when the slot is
  // destroyed, so it does not go on forever, and the action then does nothing.
  OV::Waiters::WaitController::DoAfter([slotRef] { return !slotRef || slotRef->invItem() != nullptr; },
                                       [slotRef] {
                                         if (!slotRef) return;
                                         UI_InventoryItem* tile = slotRef->invItem();
                                         if (tile->groupIsInTradeList) tile->groupIsInTradeList->SetActive(false);
                                         if (tile->groupIsInMyShop) tile->groupIsInMyShop->SetActive(false);
                                         tile->SetCurrent(false);
                                       });
  UpdateCounters();
}

void UI_Trade2_Player::RemoveItem(const std::shared_ptr<TradeItem>& item, bool sendRequest) {
  // Returns at the first match, which is required as well as quick: the other overload erases from
  // the vector this loop walks. When nothing matches, nothing changes.
  for (const auto& slot : _tradeItems)
    if (slot && Trade2SameItem(slot->item().get(), item.get())) return RemoveItem(slot.get(), sendRequest);
}

void UI_Trade2_Player::RemoveItem(UI_Trade_Item* slot, bool sendRequest) {
  // While the ready request is pending the local offer is frozen, since that request already
  // carried the list of items given.
  if (_isLocalPlayer && _requestingReadyUpdate) return;
  const auto it = std::find_if(_tradeItems.begin(), _tradeItems.end(),
                               [slot](const Engine::Ref<UI_Trade_Item>& held) { return held.get() == slot; });
  if (it != _tradeItems.end()) {
    if (_isLocalPlayer) {
      // The item goes back to the window's inventory at the slot's old index while the slot still
      // holds its data; the partner's items never enter the local inventory.
      if (UI_Window_Trade* window = UI_Window_Trade::instance()) window->AddItem(slot->purchasedItemInfo, slot->index);
      if (sendRequest) TradeManager::RemoveItemFromMyTrade(slot->item());
    }
    // Drops the held Ref before the object is destroyed, so the counters below no longer see this
    // slot.
    _tradeItems.erase(it);
    Engine::Object::Destroy(slot->gameObject());
  }
  UpdateCounters();
}

void UI_Trade2_Player::UpdateCounters() {
  if (inventoryCounter) inventoryCounter->UpdateCounters(tradeItems());
}

void UI_Trade2_Player::OnTradeItemClicked(UI_Trade_Item* slot) {
  // Clicks are ignored while the page system is loading, which BtnClicked_Ready switches on until
  // the reply comes.
  if (!slot || (simplePageSystem && simplePageSystem->loading())) return;
  if (!_isLocalPlayer) {
    // Clicking a partner's item opens its preview, except for avatars; a slot without item info
    // fails the cast and still reaches PreviewItem.
    const auto* avatarDef = slot->purchasedItemInfo ? dynamic_cast<const AvatarDef*>(slot->purchasedItemInfo->def.get()) : nullptr;
    if (!avatarDef) SharedUtils::PreviewItem(slot);
    return;
  }
  UI_Window_Trade* window = UI_Window_Trade::instance();
  if (!slot->assigned()) {
    if (window) window->ToggleInventoryPanel(true);
    return;
  }
  // RemoveItem would refuse here too, but without this check the window would still be told of a
  // removal that did not happen.
  if (_requestingReadyUpdate) return;
  RemoveItem(slot, true);
  if (window) window->OnMyTradeListItemRemoved(slot);
}

void UI_Trade2_Player::BtnClicked_AddItems() {
  if (UI_Window_Trade* window = UI_Window_Trade::instance()) window->ToggleInventoryPanel(true);
}

void UI_Trade2_Player::BtnClicked_Ready() {
  if (!_isLocalPlayer) return;
  // Lack of inventory space stops the request before anything is locked, so the user can still
  // change the offer.
  if (!TradeManager::HasInventorySpaceForTrade()) {
    KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString("3121"), "");
    return;
  }
  // The request carries both sides as this client shows them, skipping slots without an item. With
  // no partner panel the receive list is empty.
  std::vector<std::shared_ptr<TradeItem>> give, receive;
  for (const UI_Trade_Item* slot : tradeItems())
    if (slot->item()) give.push_back(slot->item());
  const UI_Window_Trade_Trade2* view = UI_Window_Trade_Trade2::instance();
  if (view && view->player_remote)
    for (const UI_Trade_Item* slot : view->player_remote->tradeItems())
      if (slot->item()) receive.push_back(slot->item());
  // Sends the opposite of the current state: with iAmReady false it asks for true, and a second
  // click after the reply asks for false.
  TradeXtHandler::SetReadyForTrade(!ready(), &give, &receive);
  if (simplePageSystem) simplePageSystem->Loading(true);
  // Stays set until OnTradeReadyMessage brings the local user's reply; until then RemoveItem and
  // item clicks do nothing.
  _requestingReadyUpdate = true;
}

void UI_Trade2_Player::OnTradeItemUpdateMessage(TradeItemUpdateMessage& message) {
  if (message.Success) {
    // The local panel needs nothing on success, as its slot changed when the request was made. The
    // partner's panel takes only messages that name its user.
    if (_isLocalPlayer || message.Username != _username) return;
    if (message.Added) AddItem(message.Item, true);
    else RemoveItem(message.Item, true);
    return;
  }
  // A failure names no user and says not which change failed: a slot still holding the item
  // means its addition failed; none means its removal did, and the server still holds it.
  if (!_isLocalPlayer || !message.Item || !message.Item->info) return;
  for (const auto& slot : _tradeItems) {
    if (!slot || !Trade2SameItem(slot->item().get(), message.Item.get())) continue;
    if (TradeManager::currentTrade) {
      auto& mine = TradeManager::currentTrade->myItems;
      // The removal compares pointers, so it uses the slot's own item, which AddItem handed to
      // TradeManager, and not the message's item.
      mine.erase(std::remove(mine.begin(), mine.end(), slot->item()), mine.end());
    }
    // Passes false because the server never took the item; the window's inventory still gets it
    // back.
    return RemoveItem(slot.get(), false);
  }
  // Undoes a failed removal in three places: the slot returns, the trade's own list regains the
  // item, since AddItem without a request does not touch it, and the inventory gives up the entry
  // that RemoveItem had put back.
  AddItem(message.Item, false);
  if (TradeManager::currentTrade) TradeManager::currentTrade->myItems.push_back(message.Item);
  if (UI_Window_Trade* window = UI_Window_Trade::instance()) window->RemoveItem(message.Item->info);
}

void UI_Trade2_Player::OnTradeReadyMessage(TradeReadyMessage& message) {
  // The partner's ready messages arrive here too and must not end the local wait.
  if (!_isLocalPlayer || message.Username != _username) return;
  _requestingReadyUpdate = false;
  if (simplePageSystem) simplePageSystem->Loading(false);
}

void UI_Trade2_Player::MUpdate() {
  ManagedBehaviour::MUpdate();
  const bool isReady = ready();
  Trade2Show(buttonReady, isReady);
  Trade2Show(buttonNotReady, !isReady);
  if (labelEmptyPartnerOffer) labelEmptyPartnerOffer->text = ItemDefs::LocalizedFormat("60063", {UsernameForDisplay()});
  // One count drives all the groups: at 0 the empty hint of the matching side shows, above 0 the
  // offer group does, so the two never show together.
  const int32_t widgets = SlotWidgetCount();
  Trade2Show(groupEmptyLocalOffer, _isLocalPlayer && widgets == 0);
  Trade2Show(groupEmptyPartnerOffer, !_isLocalPlayer && widgets == 0);
  Trade2Show(groupOfferWithItems, widgets > 0);
  const UI_Window_Trade* window = UI_Window_Trade::instance();
  // The edit button group makes sense only for a filled local offer, and it hides while the
  // inventory panel is already open.
  Trade2Show(groupEditList, _isLocalPlayer && widgets > 0 && window && !window->InventoryPanelShown());
}

Engine::MemberTable UI_Trade2_Player::MakeMemberTable() {
  using P = UI_Trade2_Player;
  // itemSize has no entry here, so it keeps its default of 0.8 unless code or a copy sets it.
  return Engine::MemberTableBuilder<P>("UI_Trade2_Player")
      .Field("simplePageSystem", &P::simplePageSystem)
      .Field("viewer", &P::viewer)
      .Field("inventoryCounter", &P::inventoryCounter)
      .Field("buttonReady", &P::buttonReady)
      .Field("buttonNotReady", &P::buttonNotReady)
      .Field("labelUserName", &P::labelUserName)
      .Field("labelEmptyPartnerOffer", &P::labelEmptyPartnerOffer)
      .Field("groupEmptyLocalOffer", &P::groupEmptyLocalOffer)
      .Field("groupEmptyPartnerOffer", &P::groupEmptyPartnerOffer)
      .Field("groupOfferWithItems", &P::groupOfferWithItems)
      .Field("groupEditList", &P::groupEditList)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Trade2_Player);
