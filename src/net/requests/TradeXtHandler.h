#pragma once
// Request senders of trading: the steps of a trade between players, the trade showcase and wish
// list, the trade privacy, the non-player trader and the fossil exchange. Every request goes to
// the world extension, outside a sub-room, restarting the keep-alive; items are named by a kind
// number and their inventory id. "tu" and "tr" have no resend interval (their routes allow
// redundancy); the others are subject to the default one. The senders check nothing.
//
// The three bus messages of the trader and the fossil exchange are built here and filled by the
// trade reply handlers; each is posted by type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/Message.h"
#include "data/defs/PurchasableEnums.h"

class PurchasedItemInfo;
class WishlistItemInfo;
class XtReader;
struct TradeItem;
enum class PrivacySetting : int32_t;
enum class TradeItemType : int32_t;

// The inventory kind of a trade kind: 2, 0, 7, 9, 1, 10 for trade kinds 0 to 5, else Unknown.
InventoryType TradeTypeToInventoryType(TradeItemType type);

class TradeXtHandler {
 public:
  using Items = std::vector<std::shared_ptr<TradeItem>>;

  // "tls", signed: one player's showcase.
  static void RequestShowcaseItems(const std::string& userName);
  // "tsu": the removals first, then the additions, each a count and (kind, id) pairs.
  static void UpdateShowcaseItems(const Items& itemsToAdd, const Items& itemsToRemove);
  static void RequestWishlistItems(const std::string& userName);
  // "twa": inventory type of the entry's def, def id, colours 1 to 4, mint id, mint serial, the
  // number of upgrades, each upgrade id and the active upgrade.
  static void AddToWishlist(const WishlistItemInfo& entry);
  // "twr" with the index.
  static void RemoveFromWishlist(int32_t index);
  // "ti": user name, wanted (trade kind, id) pairs, chat flag, offered (inventory kind, id)
  // pairs; no offered list (null) writes the single "0".
  static void InitiateTrade(const std::string& userName, const Items& wanted, bool tradeChatDisabled,
                            const Items* offered);
  static void AcceptTradeInitiate();
  static void RejectTradeInitiate();
  static void CancelTradeInitiate();
  // "tu": inventory id, trade kind, "1" added or "0" removed.
  static void AddItemToTrade(const TradeItem& item);
  static void RemoveItemFromTrade(const TradeItem& item);
  // "tr": ready flag, then the give and the receive block, each a count and (id, kind) pairs;
  // a null list is the single count 0.
  static void SetReadyForTrade(bool ready, const Items* toGive, const Items* toReceive);
  static void SetNotReadyForTrade();
  static void AcceptTradeConfirmation();
  static void RejectTradeConfirmation();
  static void ExitTrade();
  static void SetPrivacy(PrivacySetting setting);
  static void RequestNPCTradeList();
  // "tnt", signed: "0", "-1" and the coins given for the trader's item.
  static void DoNPCItemExchange(const std::vector<int32_t>& coinInvIds);
  // "tnt", signed: "1", the item given for trader coins, "0".
  static void DoNPCCoinExchange(int32_t itemInvId);
  static void DoNPCTradeRequest(bool isCoinExchange, int32_t itemInvId, const std::vector<int32_t>* coinInvIds);
  static void RequestFossilExchange(int32_t invId);
  static void RequestScarePackageRedeem(int32_t invId);
};

// The trader's offer of the day ("tnl"): read in sequence from element 2.
class NPCTradeListMessage : public Message {
  KVRT_TYPE(NPCTradeListMessage, Message, "NPCTradeListMessage")

 public:
  NPCTradeListMessage() = default;
  explicit NPCTradeListMessage(XtReader& reader);

  bool IsCoinDay = false;
  std::string TodaysCoinItemDefId;
  std::string TraderDefId;
};

// The records a trader exchange ("tnt") added, and their kind.
class NPCTradeCompleteMessage : public Message {
  KVRT_TYPE(NPCTradeCompleteMessage, Message, "NPCTradeCompleteMessage")

 public:
  NPCTradeCompleteMessage(std::vector<std::shared_ptr<PurchasedItemInfo>> inInfos, InventoryType inItemType)
      : infos(std::move(inInfos)), itemType(inItemType) {}

  std::vector<std::shared_ptr<PurchasedItemInfo>> infos;
  InventoryType itemType = InventoryType::Unknown;
};

// The def of the item a fossil exchange ("fex") gave.
class FossilExchangeCompleteMessage : public Message {
  KVRT_TYPE(FossilExchangeCompleteMessage, Message, "FossilExchangeCompleteMessage")

 public:
  explicit FossilExchangeCompleteMessage(std::string inDefID) : defID(std::move(inDefID)) {}

  std::string defID;
};
