#pragma once
// The one live trade between the local player and another player. The player's own steps send
// through the trade request sender ("ti", "tia", "tir", "tic", "tu", "tx"); the trade reply
// handlers call the matching entry point before they post their payload. A request received
// makes a new trade in state Requested and opens "UI_Window_Trade_Requested"; an accepted
// request moves it to Trading; an offer change clears both ready flags; both ready flags move it
// to Confirming and show the summary; a sync error takes the server's lists and queues "60240";
// a failure queues at most one OK popup titled "3126" and closes the trade; a completed trade
// opens the success popup and closes it. Closing clears a persistent emote, posts one
// TradeCloseMessage while the trade is still current, forgets it and closes the trade windows
// and the keyboard three frames later. Steps that need a trade do nothing (logged) without one.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/wire/UsernameInfo.h"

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
  using Items = std::vector<std::shared_ptr<TradeItem>>;

  static bool isTrading() { return currentTrade != nullptr; }
  // --- the player's steps ---
  static void InitiateTrade(const std::shared_ptr<UserInfo>& otherUser, const Items& selectedShowcaseItems,
                            bool tradeChatDisabled, const Items& itemsToOffer);
  static void AcceptTradeInitiate();
  // Sends "tir" and forgets the trade without the close steps.
  static void RejectTradeInitiate();
  // By state: Requested "tir", Requesting "tic", Trading and Confirming "tx"; then CloseTrade.
  static void ExitTrade();
  static void RejectTradeConfirmation() { ExitTrade(); }
  static void AddItemToMyTrade(const std::shared_ptr<TradeItem>& item);
  static void RemoveItemFromMyTrade(const std::shared_ptr<TradeItem>& item);
  // Whether the local inventory takes the net gain of every item type.
  static bool HasInventorySpaceForTrade();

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
  // reasons 1 to 9. The partner's name fills it; empty when no trade is current.
  static std::string FailureTextId(TradeFailureType reason);

  inline static std::shared_ptr<TradeInfo> currentTrade;
  // The last requester, for the request window when its trade has vanished.
  inline static UsernameInfo lastTradePartner;
  static const std::string& lastTradeUsername() { return lastTradePartner.userName; }
  static UserNameStatus lastTradeUsernameStatus() { return lastTradePartner.status; }
};
