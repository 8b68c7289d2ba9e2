/*
 * Drives a single trade from request to end through the shared currentTrade. The player's steps
 * change that object and send requests, while the On... methods apply the replies to it.
 * ExitTrade, a completed trade and both kinds of failure finish in CloseTrade; RejectTradeInitiate
 * and Reset drop the trade without those closing steps. Popup texts and partner names are read
 * from currentTrade, so a failure has to be shown before the trade is closed.
 */
#include "social/TradeManager.h"

#include <algorithm>
#include <map>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "model/ItemDefs.h"
#include "model/TradeItem.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/ChatXtHandler.h"
#include "net/replies/trade/TradeMessages.h"
#include "net/requests/TradeXtHandler.h"
#include "util/SharedUtils.h"
// Upward: the trade windows this service opens, set up and closes.
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/KeyboardManager.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_Success.h"
#include "ui/trading/UI_Window_Trade_Trade2.h"

namespace {

// The success popup is not in this list, so the deferred close after OnTradeComplete leaves it
// alone.
constexpr const char* kTradeWindowsClosed[] = {"UI_Window_Trade",         "UI_Window_Trade_Warning",
                                               "UI_Window_Trade_Requested", "UI_Window_Trade_Confirm",
                                               "UI_Window_WaitingForPlayer", "UI_Window_BubbleChat"};

// Must run while the trade is still current, since both the text id and the partner's name depend
// on it. A reason without a text id shows no popup.
void TradeShowFailure(TradeFailureType reason) {
  const std::string textId = TradeManager::FailureTextId(reason);
  if (textId.empty()) return;
  const auto& trade = TradeManager::currentTrade;
  // With no trade or no partner, the text is filled from an empty name with Unknown status.
  const std::string partner =
      trade && trade->otherUser
          ? SharedUtils::GetDisplayUserName(trade->otherUser->GetUserName(false), trade->otherUser->userNameStatus)
          : SharedUtils::GetDisplayUserName("", UserNameStatus::Unknown);
  KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedFormat(textId, {partner}), ItemDefs::LocalizedString("3126"));
}

// Guards the steps that dereference currentTrade; the step name is used only in the log line.
bool TradeNeedsCurrent(const char* step) {
  if (TradeManager::currentTrade) return true;
  Dbg::Log(std::string("TradeManager: ") + step + " without a current trade, ignored");
  return false;
}

// Reads nothing from currentTrade, so it can run frames after the trade was dropped.
void TradeCloseWindows() {
  for (const char* id : kTradeWindowsClosed) KVRTWindowManager::CloseWindow(id, false, true);
  KeyboardManager::Close();
}

}  // namespace

// The two inventory reasons name a role, not a player, so the text depends on who started the
// trade. SenderInventoryFull gives "3121" to the player who initiated and "60111" to the other
// one; RecipientInventoryFull is the mirror image. Without a current trade the player counts as
// not having initiated.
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

// The trade becomes current before the request goes out, so a reply finds it in state Requesting.
// It takes the place of a trade already held.
void TradeManager::InitiateTrade(const std::shared_ptr<UserInfo>& otherUser, const Items& selectedShowcaseItems,
                                 bool tradeChatDisabled, const Items& itemsToOffer) {
  if (!otherUser) return Dbg::LogError("TradeManager: a trade needs a partner");
  auto trade = std::make_shared<TradeInfo>();
  trade->state = TradeState::Requesting;
  trade->otherUser = otherUser;
  trade->iInitiated = true;
  // Both lists are seen from the local player: the offer is what this player gives, the showcase
  // selection is what is asked of the partner.
  trade->myItems = itemsToOffer;
  trade->theirItems = selectedShowcaseItems;
  trade->noTradeChat = tradeChatDisabled;
  currentTrade = std::move(trade);
  TradeXtHandler::InitiateTrade(otherUser->GetUserName(false), selectedShowcaseItems, tradeChatDisabled, &itemsToOffer);
}

void TradeManager::AcceptTradeInitiate() {
  if (!TradeNeedsCurrent("AcceptTradeInitiate")) return;
  TradeXtHandler::AcceptTradeInitiate();
  // The state changes first, so the window is set up with a trade that is already in Trading.
  currentTrade->state = TradeState::Trading;
  UI_Window_Trade::SetupTrade2(currentTrade, false);
}

// Has no guard: the rejection is sent even when no trade is current, and resetting an empty
// pointer does nothing.
void TradeManager::RejectTradeInitiate() {
  TradeXtHandler::RejectTradeInitiate();
  currentTrade.reset();
}

void TradeManager::ExitTrade() {
  if (!currentTrade) return;
  // The state decides which request tells the other side, so it has to be read before CloseTrade
  // drops the trade.
  switch (currentTrade->state) {
    case TradeState::Requested: TradeXtHandler::RejectTradeInitiate(); break;
    case TradeState::Requesting: TradeXtHandler::CancelTradeInitiate(); break;
    case TradeState::Trading:
    case TradeState::Confirming: TradeXtHandler::ExitTrade(); break;
  }
  CloseTrade();
}

// Also runs with no current trade, for example after a failure reply; the message and the window
// closing then still happen.
void TradeManager::CloseTrade() {
  ChatXtHandler::ClearPersistentEmote();
  static const std::function<void()> closeWindows = TradeCloseWindows;
  OV::Waiters::WaitController::DoAfterFrames(3, closeWindows);
  CoreMessageManager::SendMessage(TradeCloseMessage());
  currentTrade.reset();
}

// The list changes before any reply; the ready flags are left to OnTradeItemUpdate.
void TradeManager::AddItemToMyTrade(const std::shared_ptr<TradeItem>& item) {
  if (!item || !TradeNeedsCurrent("AddItemToMyTrade")) return;
  currentTrade->myItems.push_back(item);
  TradeXtHandler::AddItemToTrade(*item);
}

void TradeManager::RemoveItemFromMyTrade(const std::shared_ptr<TradeItem>& item) {
  if (!item || !TradeNeedsCurrent("RemoveItemFromMyTrade")) return;
  auto& mine = currentTrade->myItems;
  // Compares pointers, not contents: an equal item held in another object stays, while repeated
  // entries of the same object all go.
  mine.erase(std::remove(mine.begin(), mine.end(), item), mine.end());
  TradeXtHandler::RemoveItemFromTrade(*item);
}

// Counts each type as received minus given, because items given away free their places. Giving 2
// and receiving 3 of a type leaves 1 to fit; giving 2 and receiving 2 leaves 0, which is not
// checked. Null items are skipped, and with no trade the answer is true.
bool TradeManager::HasInventorySpaceForTrade() {
  if (!currentTrade) return true;
  std::map<TradeItemType, int32_t> net;
  for (const auto& item : currentTrade->myItems)
    if (item) --net[item->type];
  for (const auto& item : currentTrade->theirItems)
    if (item) ++net[item->type];
  for (const auto& [type, count] : net)
    if (count >= 1 && !UserInfo::Me::CanFitInInventory(TradeTypeToInventoryType(type), count)) return false;
  return true;
}

// The requested items are the ones this player would give, so they become myItems. iInitiated
// keeps its default false, which FailureTextId relies on. The trade is stored before the request
// window opens.
void TradeManager::OnTradeInitiated(const TradeInitiateMessage& message) {
  auto trade = std::make_shared<TradeInfo>();
  trade->state = TradeState::Requested;
  trade->otherUser = message.UserInfo;
  trade->noTradeChat = message.TradeChatDisabled;
  trade->myItems = message.RequestedItems;
  trade->theirItems = message.OfferedItems;
  currentTrade = std::move(trade);
  lastTradePartner = {message.Username, message.NameStatus};
  KVRTWindowManager::OpenWindow("UI_Window_Trade_Requested", nullptr);
}

void TradeManager::OnTradeInitiateAccepted(const TradeInitiateAcceptMessage&) {
  if (!TradeNeedsCurrent("tia")) return;
  currentTrade->state = TradeState::Trading;
  UI_Window_Trade::SetupTrade2(currentTrade, true);
}

// An unsuccessful update leaves the ready flags as they were. The item lists are not changed here.
void TradeManager::OnTradeItemUpdate(const TradeItemUpdateMessage& message) {
  if (!message.Success || !TradeNeedsCurrent("tu")) return;
  currentTrade->iAmReady = false;
  currentTrade->theyAreReady = false;
}

// The message sets only the flag of the player it belongs to, and Ready may be false to withdraw
// it. A failure that is not a sync error changes nothing.
void TradeManager::OnReady(const TradeReadyMessage& message) {
  if (!TradeNeedsCurrent("tr")) return;
  if (message.Success) {
    (message.IsMine() ? currentTrade->iAmReady : currentTrade->theyAreReady) = message.Ready;
    if (currentTrade->iAmReady && currentTrade->theyAreReady) {
      currentTrade->state = TradeState::Confirming;
      Dbg::Log("Trade: both players are ready");
      if (UI_Window_Trade_Trade2* view = UI_Window_Trade_Trade2::instance()) view->ShowSummary(true);
    }
  } else if (message.SyncError()) {
    currentTrade->myItems = message.ActualItemsToGive;
    currentTrade->theirItems = message.ActualItemsToReceive;
    // The popup is answered later, when the trade may be gone, so the callback tests currentTrade
    // again before refreshing the window.
    KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedString("60240"), "", [](const std::string&) {
      if (currentTrade) UI_Window_Trade::SetupTrade2(currentTrade, true);
    });
  }
}

// Both flags are cleared, not only one, so each player has to declare ready again.
void TradeManager::OnConfirmationReject(const TradeReadyRejectMessage&) {
  if (!TradeNeedsCurrent("trr")) return;
  currentTrade->iAmReady = false;
  currentTrade->theyAreReady = false;
  KVRTWindowManager::CloseWindow("UI_Window_WaitingForPlayer", false, true);
}

// The received items come from the message, not from currentTrade's lists.
void TradeManager::OnTradeComplete(const TradeCompleteMessage& message) {
  UI_Window_Trade_Success::Open(message.itemsReceived);
  CloseTrade();
}

void TradeManager::OnTradeInitiateFailed(const TradeInitiateFailMessage& message) {
  TradeShowFailure(message.Reason);
  CloseTrade();
}

void TradeManager::OnTradeFailed(const TradeFailMessage& message) {
  TradeShowFailure(message.Reason);
  CloseTrade();
}

// Clears the state silently: no request, no message and no window is closed.
void TradeManager::Reset() {
  currentTrade.reset();
  lastTradePartner = {};
}
