/*
 * Keeps the client's view of a den shop in step with its replies and forwards gift station,
 * display case and teleporter replies. The shop handlers share static state in DenStoreXtHandler:
 * the current shop's state and inventory id, and the lists of items waiting to be added or
 * removed. An update reply settles those lists, and a sale moves the item in or out of the
 * player's inventory. Each shop handler finishes its changes before it posts the message by type.
 */
#include <algorithm>
#include <memory>
#include <string_view>

#include "core/messaging/CoreMessageManager.h"
#include "model/DenAccessoryInfo.h"
#include "model/InventoryItemInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/handlers/den/DenHandler.h"
#include "net/replies/den/DenItemHolderMessages.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "net/replies/den/DenStoreMessages.h"
#include "net/requests/DenStoreXtHandler.h"

namespace Xt {

namespace {

// Serves as the last step of the shop handlers and, instantiated per message type, as the complete
// handler for replies that need no other work.
template <class T>
void PostByType(const std::shared_ptr<T>& message) {
  CoreMessageManager::SendMessage(*message);
}

// T is deduced from the handler's parameter, so a route's message type cannot differ from what its
// handler accepts.
template <class T>
void BindShop(std::string_view code, std::string_view handlerClass, void (*handler)(const std::shared_ptr<T>&),
          XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  XtRouter::AddRoute<T>(code, handlerClass, handler, rule, allowRedundant);
}

}  // namespace

void DenHandler::HandleDenStoreInfo(const std::shared_ptr<DenStoreInfoMessage>& message) {
  // A failed reply empties the stored state, so that of an earlier shop does not linger.
  DenStoreXtHandler::_currentDenStoreState = message->Success ? message->StoreState : std::string();
  PostByType(message);
}

// Settles the pending changes. Suppose items 5, 6 and 7 wait to be added and a partial success
// lists 6 with its type: 6 is dropped from the list, and 5 and 7 are marked with the shop's id. On
// complete failure no item is marked, yet both lists are still emptied.
void DenHandler::HandleDenStoreUpdate(const std::shared_ptr<DenStoreUpdateMessage>& message) {
  DenStoreXtHandler::_currentDenStoreState = message->NewState;
  auto& updates = DenStoreXtHandler::_pendingUpdateItems;
  if (message->PartialSuccess) {
    for (const auto& [invId, type] : message->Pairs) {
      // Id and type must both agree, so an entry with the same id but another type stays in the
      // list.
      const auto found = std::find_if(updates.begin(), updates.end(), [&](const auto& entry) {
        return entry && entry->ItemType == type && entry->InvId() == invId;
      });
      // The listed item may not be pending, and erasing the end iterator would be undefined.
      if (found != updates.end()) updates.erase(found);
    }
  }
  if (message->Success || message->PartialSuccess) {
    for (const auto& entry : updates) {
      if (entry && entry->Info) entry->Info->playerStoreInvId = DenStoreXtHandler::_currentDenStoreInvId;
    }
    for (const auto& entry : DenStoreXtHandler::_pendingRemoveItems) {
      // Zero takes the item out of the shop; the loop above sets the shop's own id instead.
      if (entry && entry->Info) entry->Info->playerStoreInvId = 0;
    }
  }
  // This is a reference to the shared list, so clearing it keeps settled entries from being
  // applied again by the next update.
  updates.clear();
  DenStoreXtHandler::_pendingRemoveItems.clear();
  PostByType(message);
}

void DenHandler::HandleDenStoreBuy(const std::shared_ptr<DenStoreBuyMessage>& message) {
  if (message->Success) {
    DenStoreXtHandler::_currentDenStoreState = message->NewState;
    // A successful reply must carry an Item, as it is dereferenced without a check; only its Info
    // may be empty.
    const DenStoreItemEntry& item = *message->Item;
    if (item.Info) {
      // The same reply serves both sides of a sale: the seller loses the item and the buyer gains
      // it.
      if (message->IsMySale) UserInfo::Me::RemoveItemFromInventory(item.ItemType, item.Info);
      else UserInfo::Me::AddItemToInventory(item.ItemType, item.Info);
    }
    // Balance and currency type are passed separately, because the type comes from the item sold.
    SendCurrencyUpdate(message->NewCurrencyBalance, item.CurrencyType);
  }
  PostByType(message);
}

void DenHandler::HandleDenStoreName(const std::shared_ptr<DenStoreNameMessage>& message) {
  // With no current shop the name is not stored, but the message is still posted.
  if (const auto store = DenStoreXtHandler::CurrentDenStore()) store->Name = message->Name;
  PostByType(message);
}

bool BindDenShopRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                      bool allowRedundant) {
  // The generic lambda accepts handlers of different message types, so each branch below names
  // only its handler. A match falls through to the final return of true.
  const auto bind = [&](auto handler) { BindShop(code, handlerClass, handler, rule, allowRedundant); };
  if (code == "dsi") bind(&DenHandler::HandleDenStoreInfo);
  else if (code == "dsu") bind(&DenHandler::HandleDenStoreUpdate);
  else if (code == "dsb") bind(&DenHandler::HandleDenStoreBuy);
  else if (code == "dsn") bind(&DenHandler::HandleDenStoreName);
  else if (code == "gsag") bind(&PostByType<GiftStationAddGiftMessage>);
  else if (code == "gsrg") bind(&PostByType<GiftStationRedeemGiftMessage>);
  else if (code == "gsre") bind(&PostByType<GiftStationDiscardMessage>);
  else if (code == "gsin") bind(&PostByType<GiftStationUpdateMessage>);
  else if (code == "gscs") bind(&PostByType<GiftStationSettingsMessage>);
  else if (code == "dcsc") bind(&PostByType<DisplayCaseSetCatalogMessage>);
  else if (code == "dcgc") bind(&PostByType<DisplayCaseGetCatalogMessage>);
  else if (code == "dcgi") bind(&PostByType<DisplayCaseGetDisplayedItemMessage>);
  else if (code == "tsi") bind(&PostByType<TeleporterSetInfoMessage>);
  else return false;
  return true;
}

}  // namespace Xt
