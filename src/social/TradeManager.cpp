#include "social/TradeManager.h"

#include "core/messaging/CoreMessageManager.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "net/replies/trade/TradeMessages.h"
#include "ui/framework/KVRTWindowManager.h"

namespace {

void ShowFailure(TradeFailureType reason) {
  const std::string textId = TradeManager::FailureTextId(reason);
  if (textId.empty()) return;
  const auto& trade = TradeManager::currentTrade;
  const UsernameInfo& last = TradeManager::lastTradePartner;
  const std::string partner = trade && trade->otherUser ? trade->otherUser->displayUserName()
                                                        : UserInfo::DisplayUserName(last.userName, last.status);
  KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedFormat(textId, {partner}), ItemDefs::LocalizedString("3126"));
}

}  // namespace

std::string TradeManager::FailureTextId(TradeFailureType reason) {
  const bool iInitiated = currentTrade && currentTrade->iInitiated;
  switch (reason) {
    case TradeFailureType::Rejected: return "3124";
    case TradeFailureType::Canceled:
    case TradeFailureType::Exit: return currentTrade ? "3123" : "60148";
    case TradeFailureType::UserBusy: return "3122";
    case TradeFailureType::SenderInventoryFull: return iInitiated ? "3121" : "60111";
    case TradeFailureType::RecipientInventoryFull: return iInitiated ? "60111" : "3121";
    case TradeFailureType::Expired:
    case TradeFailureType::UserNotAvailable:
    case TradeFailureType::ItemNotAvailable: return "3125";
    default: return {};
  }
}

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
    KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString("60240"));
  }
}

void TradeManager::OnConfirmationReject(const TradeReadyRejectMessage&) {
  if (!currentTrade) return;
  currentTrade->iAmReady = false;
  currentTrade->theyAreReady = false;
}

void TradeManager::OnTradeComplete(const TradeCompleteMessage&) { CloseTrade(); }

void TradeManager::OnTradeInitiateFailed(const TradeInitiateFailMessage& message) {
  ShowFailure(message.Reason);
  CloseTrade();
}

void TradeManager::OnTradeFailed(const TradeFailMessage& message) {
  ShowFailure(message.Reason);
  CloseTrade();
}

void TradeManager::Reset() {
  currentTrade.reset();
  lastTradePartner = {};
}
