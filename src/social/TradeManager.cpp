#include "social/TradeManager.h"

#include "core/messaging/CoreMessageManager.h"
#include "model/UserInfo.h"
#include "net/replies/trade/TradeMessages.h"

void TradeManager::CloseTrade() {
  currentTrade.reset();
  CoreMessageManager::SendMessage(TradeCloseMessage());
}

void TradeManager::OnTradeInitiated(const TradeInitiateMessage& message) {
  auto trade = std::make_shared<TradeInfo>();
  trade->state = TradeState::Requested;
  trade->otherUser = message.UserInfo;
  trade->noTradeChat = message.TradeChatDisabled;
  trade->myItems = message.RequestedItems;
  trade->theirItems = message.OfferedItems;
  currentTrade = std::move(trade);
  lastTradePartner = {message.Username, message.NameStatus};
}

void TradeManager::OnTradeInitiateAccepted(const TradeInitiateAcceptMessage&) {
  if (currentTrade) currentTrade->state = TradeState::Trading;
}

void TradeManager::OnTradeItemUpdate(const TradeItemUpdateMessage& message) {
  if (!message.Success || !currentTrade) return;
  currentTrade->iAmReady = false;
  currentTrade->theyAreReady = false;
}

void TradeManager::OnReady(const TradeReadyMessage& message) {
  if (!currentTrade) return;
  if (message.Success) {
    (message.IsMine() ? currentTrade->iAmReady : currentTrade->theyAreReady) = message.Ready;
    if (currentTrade->iAmReady && currentTrade->theyAreReady) currentTrade->state = TradeState::Confirming;
  } else if (message.SyncError()) {
    currentTrade->myItems = message.ActualItemsToGive;
    currentTrade->theirItems = message.ActualItemsToReceive;
  }
}

void TradeManager::OnConfirmationReject(const TradeReadyRejectMessage&) {
  if (!currentTrade) return;
  currentTrade->iAmReady = false;
  currentTrade->theyAreReady = false;
}

void TradeManager::OnTradeComplete(const TradeCompleteMessage&) { CloseTrade(); }

void TradeManager::OnTradeInitiateFailed(const TradeInitiateFailMessage&) { CloseTrade(); }

void TradeManager::OnTradeFailed(const TradeFailMessage&) { CloseTrade(); }

void TradeManager::Reset() {
  currentTrade.reset();
  lastTradePartner = {};
}
