#pragma once
// The trade service, least form: the trade in progress and the steps the trade replies drive.
// A request received makes a new trade in state Requested; an accepted request moves it to
// Trading; an offer change clears both ready flags; both ready flags move it to Confirming; a
// sync error takes the server's lists as both offers and queues the OK popup "60240"; a failure
// or a completed trade closes it. Closing posts TradeCloseMessage by type and forgets the trade. A failure of reason 1 to 9 first
// queues an OK popup titled "3126" whose text (FailureTextId) names the partner. The trading
// windows themselves belong to the trading interface and are not opened here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/UsernameInfo.h"

class TradeInitiateMessage;
class TradeInitiateAcceptMessage;
class TradeInitiateFailMessage;
class TradeItemUpdateMessage;
class TradeReadyMessage;
class TradeReadyRejectMessage;
class TradeCompleteMessage;
class TradeFailMessage;
class UserInfo;
struct TradeItem;

enum class TradeFailureType : int32_t;
enum class TradeState : int32_t { Requesting = 0, Requested = 1, Trading = 2, Confirming = 3 };

struct TradeInfo {
  TradeState state = TradeState::Requesting;
  std::shared_ptr<UserInfo> otherUser;
  bool iInitiated = false;
  bool iAmReady = false;
  bool theyAreReady = false;
  std::vector<std::shared_ptr<TradeItem>> myItems;
  std::vector<std::shared_ptr<TradeItem>> theirItems;
  bool noTradeChat = false;
};

class TradeManager {
 public:
  static bool isTrading() { return currentTrade != nullptr; }
  // Forgets the trade and posts TradeCloseMessage.
  static void CloseTrade();
  static void OnTradeInitiated(const TradeInitiateMessage& message);
  static void OnTradeInitiateAccepted(const TradeInitiateAcceptMessage& message);
  static void OnTradeItemUpdate(const TradeItemUpdateMessage& message);
  static void OnReady(const TradeReadyMessage& message);
  static void OnConfirmationReject(const TradeReadyRejectMessage& message);
  static void OnTradeComplete(const TradeCompleteMessage& message);
  static void OnTradeInitiateFailed(const TradeInitiateFailMessage& message);
  static void OnTradeFailed(const TradeFailMessage& message);
  static void Reset();
  // The popup text of a failure reason, by the current trade and who started it; empty outside
  // reasons 1 to 9.
  static std::string FailureTextId(TradeFailureType reason);

  inline static std::shared_ptr<TradeInfo> currentTrade;
  inline static UsernameInfo lastTradePartner;
};
