/*
 * Connects reply codes to their static handlers at route registration time. BindClothingAndAdRoute
 * packs its arguments into one RouteBinding and offers it to two local lookup functions in turn,
 * one for clothing and one for ads, airdrops, inventory size and level updates. Each compares the
 * code with its own list and registers at most one route. A false result means that neither list
 * knows the code, so the caller can try elsewhere.
 */
#include "net/handlers/clothing/ClothingRouteBindings.h"

#include <functional>
#include <memory>

#include "net/handlers/PackHandler.h"
#include "net/handlers/ShopHandler.h"
#include "net/replies/XtRouteBindings.h"
#include "net/handlers/ads/AdHandler.h"
#include "net/replies/ads/AdMessages.h"
#include "net/replies/ads/GetCurrentAirdropsMessage.h"
#include "net/replies/ads/InventorySizeMessage.h"
#include "net/replies/ads/LevelUpdateMessage.h"
#include "net/handlers/clothing/ClothingHandler.h"
#include "net/replies/clothing/ClothingMessages.h"

namespace Xt {

namespace {

// Codes are compared whole, not by prefix, so "ib" does not catch "ibc" and the order of the tests
// does not affect the result. For example, "ilc" fails the first three tests and binds at the
// fourth.
bool BindClothing(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "ib") return b.Bind(&ClothingHandler::HandleClothingBuy);
  if (c == "ibc") return b.Bind(&ClothingHandler::HandleCustomClothingBuy);
  if (c == "ii") return b.Bind(&ClothingHandler::HandleInventory);
  if (c == "ilc") return b.Bind(&ClothingHandler::HandleClothingChangedList);
  if (c == "ilu") return b.Bind(&ClothingHandler::HandleClothingInUseList);
  if (c == "iol") return b.Bind(&ClothingHandler::HandleOutfitList);
  if (c == "ir") return b.Bind(&ClothingHandler::HandleClothingRecycle);
  if (c == "ira") return b.Bind(&ClothingHandler::HandleClothingRecycleAll);
  if (c == "iu") return b.Bind(&ClothingHandler::HandleClothingUse);
  if (c == "ipb") return b.Bind(&ClothingHandler::HandlePetClothingBuy);
  if (c == "iplc") return b.Bind(&ClothingHandler::HandlePetClothingChangedList);
  if (c == "iplu") return b.Bind(&ClothingHandler::HandlePetClothingInUseList);
  if (c == "ipi") return b.Bind(&ClothingHandler::HandlePetClothingInventory);
  if (c == "ipr") return b.Bind(&ClothingHandler::HandlePetClothingRecycle);
  if (c == "ipu") return b.Bind(&ClothingHandler::HandlePetClothingUse);
  if (c == "icn") return b.Bind(&ClothingHandler::HandleGetUsername);
  if (c == "iuf") return b.Bind(&ClothingHandler::HandleClothingUserFit);
  return false;
}

bool BindAdsAndLimits(const RouteBinding& b) {
  const std::string_view c = b.code;
  if (c == "ads") return b.Bind(&AdHandler::HandleStart);
  if (c == "admb") return b.Bind(&AdHandler::HandleMysteryBoxRedeem);
  if (c == "aca") return b.Bind(&AirdropHandler::HandleGetCurrentAirdrops);
  if (c == "$is") return b.Bind(&ShopHandler::HandleInventorySizeUpdate);
  if (c == "#lu") return b.Bind(&PackHandler::HandleLevelUpdate);
  if (c == "ari") {
    // Registers with the router directly instead of through Bind, so it has to pass the binding's
    // fields itself and report the match with its own return.
    XtRouter::AddRoute(c, b.handlerClass, &AirdropHandler::HandleAirdropItemRedeemSuccess, b.rule, b.allowRedundant);
    return true;
  }
  return false;
}

}  // namespace

bool BindClothingAndAdRoute(std::string_view code, std::string_view handlerClass,
                            XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  const RouteBinding binding{code, handlerClass, rule, allowRedundant};
  // The short circuit stops after a clothing match; the second list is consulted only when the
  // first returns false.
  return BindClothing(binding) || BindAdsAndLimits(binding);
}

}  // namespace Xt
