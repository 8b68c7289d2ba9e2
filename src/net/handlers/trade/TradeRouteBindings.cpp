/*
 * Links trade and store reply codes to TradeHandler and ShopHandler, trying the trade codes first.
 * Most routes use Bind, whose handlers take a typed message. Three trade routes use BindRaw
 * instead, because their handlers take the raw fields and do the reading themselves. An unknown
 * code gives false.
 */
#include "net/handlers/trade/TradeRouteBindings.h"

#include <memory>

#include "net/handlers/ShopHandler.h"
#include "net/replies/XtRouteBindings.h"
#include "net/replies/store/StoreMessages.h"
#include "net/handlers/trade/TradeHandler.h"
#include "net/replies/trade/TradeMessages.h"

namespace Xt {

namespace {

bool BindTrade(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "tls") return b.Bind(&TradeHandler::HandleShowcaseItems);
  if (c == "tlw") return b.Bind(&TradeHandler::HandleWishlistItems);
  if (c == "ti") return b.Bind(&TradeHandler::HandleInitiate);
  if (c == "tia") return b.Bind(&TradeHandler::HandleInitiateAccept);
  if (c == "tif") return b.Bind(&TradeHandler::HandleInitiateFail);
  if (c == "tu") return b.Bind(&TradeHandler::HandleTradeItemUpdate);
  if (c == "tr") return b.Bind(&TradeHandler::HandleReady);
  if (c == "tra") return b.Bind(&TradeHandler::HandleConfirmationAccept);
  if (c == "trr") return b.Bind(&TradeHandler::HandleConfirmationReject);
  if (c == "trf") return b.Bind(&TradeHandler::HandleTradeFail);
  if (c == "tc") return b.Bind(&TradeHandler::HandleTradeComplete);
  // The handler's parameter decides the call: these three take Fields rather than a message
  // pointer, so moving one to Bind means changing its signature as well.
  if (c == "tnl") return b.BindRaw(&TradeHandler::HandleNPCTradeList);
  if (c == "tnt") return b.BindRaw(&TradeHandler::HandleNPCTradeComplete);
  if (c == "fex") return b.BindRaw(&TradeHandler::HandleFossilExchange);
  return false;
}

// Three of these codes start with "$" but "ess" does not, so the prefix alone does not mark a
// store code.
bool BindStore(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "$cx") return b.Bind(&ShopHandler::HandleCurrencyExchange);
  if (c == "$bb") return b.Bind(&ShopHandler::HandleBundleBuy);
  if (c == "ess") return b.Bind(&ShopHandler::HandleExchangeShopStatusMessage);
  if (c == "$sc") return b.Bind(&ShopHandler::HandleShoppingCartPurchase);
  return false;
}

}  // namespace

bool BindTradeAndStoreRoute(std::string_view code, std::string_view handlerClass,
                            XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  const RouteBinding binding{code, handlerClass, rule, allowRedundant};
  // "$sc" matches nothing in BindTrade, which returns false, and BindStore then binds it.
  return BindTrade(binding) || BindStore(binding);
}

}  // namespace Xt
