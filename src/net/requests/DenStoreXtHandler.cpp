/*
 * Runs a den store from the client's side. RequestDenStoreInfo records the store's id and owner,
 * and purchase, update and rename then act on that current store, so an info request has to come
 * first. A removal chains two exchanges: it asks for the listings, builds the entries to remove
 * from the reply, sends them through UpdateDenStore and completes a DenStoreRemoval that the
 * caller holds from the start. The static fields are shared by all these steps, and the requests
 * read them at the moment they are built.
 */
#include "net/requests/DenStoreXtHandler.h"

#include <utility>

#include "core/messaging/CoreMessageManager.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/NetDens.h"
#include "net/NetRoom.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "util/InvariantNumber.h"

// Zero until the first info request and again after Reset.
int32_t DenStoreXtHandler::_currentDenStoreInvId = 0;
std::shared_ptr<UserInfo> DenStoreXtHandler::_currentDenStoreOwner;
// Goes out unchanged with each purchase and update, beside the store id.
std::string DenStoreXtHandler::_currentDenStoreState;
// The entries of the last update sent, kept after the call so that they are at hand when its
// answer comes. A new update replaces both lists.
std::vector<std::shared_ptr<DenStoreItemEntry>> DenStoreXtHandler::_pendingUpdateItems;
std::vector<std::shared_ptr<DenStoreItemEntry>> DenStoreXtHandler::_pendingRemoveItems;
// The last record CurrentDenStore found; it serves only while its inventory id equals the current
// one.
std::shared_ptr<DenStoreItemInfo> DenStoreXtHandler::cachedStore_;

namespace {

std::string IntText(int32_t value) { return Invariant::ToString(value); }
std::string TypeText(InventoryType type) { return IntText(static_cast<int32_t>(type)); }

using Entries = std::vector<std::shared_ptr<DenStoreItemEntry>>;

// Asks for the listings, then sends the update `makeRemovals` builds from the info reply (none:
// the removal ends with no result).
std::shared_ptr<DenStoreRemoval> RunRemoval(int32_t storeInvId, const std::shared_ptr<UserInfo>& owner,
                                            std::function<Entries(const DenStoreInfoMessage&)> makeRemovals) {
  auto removal = std::make_shared<DenStoreRemoval>();
  // The wait is set up, with its handler, before the info request at the end goes out, so a reply
  // cannot arrive unheard.
  auto info = CoreMessageManager::AwaitMessage<DenStoreInfoMessage>(10000);
  // The handlers reach their operation through the argument: one holding its own operation
  // would keep it alive for ever.
  info->completed.Add([removal, makeRemovals = std::move(makeRemovals)](Engine::AsyncOperation& done) {
    const std::shared_ptr<DenStoreInfoMessage>& reply =
        static_cast<MessageAwait<DenStoreInfoMessage>&>(done).message();
    // No reply and a reply without success both give an empty list, so they end the removal the
    // same way as a store with nothing to remove.
    Entries removals = reply && reply->Success ? makeRemovals(*reply) : Entries();
    // Completing here matters: whoever waits on the removal would otherwise wait for ever. The
    // result stays unset, which tells this end from an answered update.
    if (removals.empty()) {
      removal->Complete();
      return;
    }
    // Again the wait comes before the send. The outer removal completes only once this second wait
    // does, and takes over the message it holds.
    auto update = CoreMessageManager::AwaitMessage<DenStoreUpdateMessage>(10000);
    update->completed.Add([removal](Engine::AsyncOperation& answered) {
      removal->result = static_cast<MessageAwait<DenStoreUpdateMessage>&>(answered).message();
      removal->Complete();
    });
    // Works on the current store, which the info request below has set to storeInvId.
    DenStoreXtHandler::UpdateDenStore({}, std::move(removals));
  });
  DenStoreXtHandler::RequestDenStoreInfo(storeInvId, owner);
  return removal;
}

}  // namespace

// Finds the record of the current store, or null if there is none or the item found is not a
// store.
std::shared_ptr<DenStoreItemInfo> DenStoreXtHandler::CurrentDenStore() {
  if (cachedStore_ && cachedStore_->invId == _currentDenStoreInvId) return cachedStore_;
  std::shared_ptr<DenStoreItemInfo> found;
  const auto me = UserInfo::Me::User();
  // The player's own store is looked up in the inventory, where it need not be placed; any other,
  // or one without an owner, is sought among the items placed in the den.
  if (_currentDenStoreOwner && _currentDenStoreOwner == me) {
    found = std::dynamic_pointer_cast<DenStoreItemInfo>(UserInfo::Me::GetDenAccessoryByInvId(_currentDenStoreInvId));
  } else {
    found = std::dynamic_pointer_cast<DenStoreItemInfo>(NetDens::PlacedItemRecord(_currentDenStoreInvId));
  }
  // A miss is stored as null, which fails the test at the top, so the next call searches again.
  cachedStore_ = found;
  return found;
}

void DenStoreXtHandler::RequestDenStoreInfo(const DenStoreItemInfo& store) {
  RequestDenStoreInfo(store.invId, store.userInfo());
}

// Id and owner change before the send, so later calls already mean this store. A null owner is
// allowed and goes out as an empty user name.
void DenStoreXtHandler::RequestDenStoreInfo(int32_t storeInvId, const std::shared_ptr<UserInfo>& owner) {
  _currentDenStoreInvId = storeInvId;
  _currentDenStoreOwner = owner;
  NetworkManager::MakeRequest("dsi", {owner ? owner->userName() : std::string(), IntText(storeInvId)}, true, false,
                              true, false);
}

void DenStoreXtHandler::RequestDenStoreInfo(int32_t storeInvId) {
  RequestDenStoreInfo(storeInvId, UserInfo::Me::User());
}

// The den is named by the room the player is in, not by _currentDenStoreOwner. The listing is
// named by item type and inventory id together. This request is signed, as is the update.
void DenStoreXtHandler::MakeDenStorePurchase(const DenStoreItemEntry& listing) {
  NetworkManager::MakeRequest("dsb",
                              {NetRoom::CurrentDenUserName(), IntText(_currentDenStoreInvId), _currentDenStoreState,
                               TypeText(listing.ItemType), IntText(listing.InvId())},
                              true, false, true, true);
}

// An update entry takes six fields and a removal three, each group behind its own count: one of
// each makes 3 + 6 + 1 + 3 = 13 parameters. Both counts are sent even when zero. The entries must
// not be null.
void DenStoreXtHandler::UpdateDenStore(Entries updates, Entries removals) {
  std::vector<std::string> params{IntText(_currentDenStoreInvId), _currentDenStoreState,
                                  IntText(static_cast<int32_t>(updates.size()))};
  for (const auto& entry : updates) {
    params.insert(params.end(), {TypeText(entry->ItemType), IntText(entry->InvId()),
                                 IntText(static_cast<int32_t>(entry->CurrencyType)), IntText(entry->Cost),
                                 entry->AddItemToExplorer ? "1" : "0", entry->itemDefID()});
  }
  params.push_back(IntText(static_cast<int32_t>(removals.size())));
  for (const auto& entry : removals) {
    params.insert(params.end(), {TypeText(entry->ItemType), IntText(entry->InvId()), entry->itemDefID()});
  }
  // Moved only now, since the loops above still read the lists, and before the send, so the
  // pending entries are in place when the answer is handled.
  _pendingUpdateItems = std::move(updates);
  _pendingRemoveItems = std::move(removals);
  NetworkManager::MakeRequest("dsu", std::move(params), true, false, true, true);
}

void DenStoreXtHandler::ChangeDenStoreName(const std::string& namePart1DefId, const std::string& namePart2DefId) {
  NetworkManager::MakeRequest("dsn", {IntText(_currentDenStoreInvId), namePart1DefId, namePart2DefId}, true, false,
                              true, false);
}

std::shared_ptr<DenStoreRemoval> DenStoreXtHandler::RemoveDenStoreItem(const DenStoreItemInfo& store,
                                                                       std::shared_ptr<InventoryItemInfo> item,
                                                                       InventoryType itemType) {
  return RemoveDenStoreItem(store.invId, store.userInfo(), std::move(item), itemType);
}

std::shared_ptr<DenStoreRemoval> DenStoreXtHandler::RemoveDenStoreItem(int32_t storeInvId,
                                                                       const std::shared_ptr<UserInfo>& owner,
                                                                       std::shared_ptr<InventoryItemInfo> item,
                                                                       InventoryType itemType) {
  // The item is captured because the entry is built later, when the reply arrives. Currency and
  // cost are mere fillers: a removal sends the type, the inventory id and the def id.
  return RunRemoval(storeInvId, owner, [item = std::move(item), itemType](const DenStoreInfoMessage&) {
    return Entries{std::make_shared<DenStoreItemEntry>(item, itemType, CurrencyType::Gems, 0)};
  });
}

std::shared_ptr<DenStoreRemoval> DenStoreXtHandler::RemoveAllDenStoreItems(const DenStoreItemInfo& store) {
  return RemoveAllDenStoreItems(store.invId, store.userInfo());
}

std::shared_ptr<DenStoreRemoval> DenStoreXtHandler::RemoveAllDenStoreItems(int32_t storeInvId,
                                                                           const std::shared_ptr<UserInfo>& owner) {
  // Removes what the reply lists, not what the client knew before. The list is copied, so it does
  // not depend on how long the message lives.
  return RunRemoval(storeInvId, owner, [](const DenStoreInfoMessage& reply) { return reply.Items; });
}

// Returns all six static fields to their starting values, letting go of the owner, the entries and
// the cached record.
void DenStoreXtHandler::Reset() {
  _currentDenStoreInvId = 0;
  _currentDenStoreOwner = nullptr;
  _currentDenStoreState.clear();
  _pendingUpdateItems.clear();
  _pendingRemoveItems.clear();
  cachedStore_ = nullptr;
}
