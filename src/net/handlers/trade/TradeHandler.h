#pragma once
// Handler of the trade answers. Each typed reply first goes to the trade service where it takes
// part, then is posted by type (tagged with the user name for "tls", "tlw", "tu" and "tr").
// Payloads whose user is unknown ("tls", "tlw", "tia", a partner's "tu", a sync-error "tr") are
// dropped, logged. The raw trader and fossil replies are read whole before the inventory changes.
#include <memory>
#include <string>
#include <vector>

class TradeCompleteMessage;
class TradeFailMessage;
class TradeInitiateAcceptMessage;
class TradeInitiateFailMessage;
class TradeInitiateMessage;
class TradeItemUpdateMessage;
class TradeReadyAcceptMessage;
class TradeReadyMessage;
class TradeReadyRejectMessage;
class TradeShowcaseListMessage;
class TradeWishlistMessage;

namespace Xt {

class TradeHandler {
 public:
  using Fields = std::shared_ptr<const std::vector<std::string>>;

  static void HandleShowcaseItems(const std::shared_ptr<TradeShowcaseListMessage>& message);
  static void HandleWishlistItems(const std::shared_ptr<TradeWishlistMessage>& message);
  static void HandleInitiate(const std::shared_ptr<TradeInitiateMessage>& message);
  static void HandleInitiateAccept(const std::shared_ptr<TradeInitiateAcceptMessage>& message);
  static void HandleInitiateFail(const std::shared_ptr<TradeInitiateFailMessage>& message);
  static void HandleTradeItemUpdate(const std::shared_ptr<TradeItemUpdateMessage>& message);
  static void HandleReady(const std::shared_ptr<TradeReadyMessage>& message);
  static void HandleConfirmationAccept(const std::shared_ptr<TradeReadyAcceptMessage>& message);
  static void HandleConfirmationReject(const std::shared_ptr<TradeReadyRejectMessage>& message);
  static void HandleTradeFail(const std::shared_ptr<TradeFailMessage>& message);
  static void HandleTradeComplete(const std::shared_ptr<TradeCompleteMessage>& message);
  static void HandleNPCTradeList(const Fields& data);
  static void HandleNPCTradeComplete(const Fields& data);
  static void HandleFossilExchange(const Fields& data);
};

}  // namespace Xt
