/*
 * Routes explorer replies by trying two groups of codes in turn, shop explorer first, then mystery
 * trade and numbered items. Both groups read the same RouteBinding, built once from the arguments,
 * and every handler here takes a typed payload, so Bind is used throughout.
 */
#include "net/handlers/explorer/ExplorerRouteBindings.h"

#include <memory>

#include "net/replies/XtRouteBindings.h"
#include "net/handlers/explorer/MintHandler.h"
#include "net/replies/explorer/MintMessages.h"
#include "net/handlers/explorer/MyShopExplorerHandler.h"
#include "net/replies/explorer/MyShopExplorerMessages.h"
#include "net/handlers/explorer/MysteryTradeHandler.h"
#include "net/replies/explorer/MysteryTradeMessages.h"

namespace Xt {

namespace {

// Returns false for a code outside this group, which lets the caller go on to the next one. Codes
// are matched whole and by case: "mseGS" binds, "msegs" does not.
bool BindShopExplorer(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "mseGS") return b.Bind(&MyShopExplorerHandler::HandleGetMSEItemStatus);
  if (c == "mseGG") return b.Bind(&MyShopExplorerHandler::HandleGetMSEGroups);
  if (c == "mseGI") return b.Bind(&MyShopExplorerHandler::HandleGetMSEItems);
  if (c == "mseRI") return b.Bind(&MyShopExplorerHandler::HandleRemoveMSEItems);
  return false;
}

bool BindMysteryTradeAndMint(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "mto") return b.Bind(&MysteryTradeHandler::HandleOfferItem);
  if (c == "mtgi") return b.Bind(&MysteryTradeHandler::HandleGetItems);
  if (c == "mtci") return b.Bind(&MysteryTradeHandler::HandleClaimItem);
  if (c == "mir") return b.Bind(&MintHandler::HandleGetMintRoster);
  if (c == "mil") return b.Bind(&MintHandler::HandleGetMintItemList);
  if (c == "mig") return b.Bind(&MintHandler::HandleGetMintItemInfo);
  if (c == "mih") return b.Bind(&MintHandler::HandleGetMintItemHistory);
  return false;
}

}  // namespace

bool BindExplorerRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                       bool allowRedundant) {
  const RouteBinding binding{code, handlerClass, rule, allowRedundant};
  // The || stops at the first group that returns true, so the second is tried only when the first
  // did not bind. For "mto" the first returns false and the second binds the offer handler.
  return BindShopExplorer(binding) || BindMysteryTradeAndMint(binding);
}

}  // namespace Xt
