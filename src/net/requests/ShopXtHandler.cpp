/*
 * Builds the positional text fields of the store requests and hands them to BuyRequests::Send,
 * keeping no state between calls. The exchange-shop purchase and the cart checkout first have
 * their custom data checked, and a refusal there ends the call before anything is sent.
 */
#include "net/requests/ShopXtHandler.h"

#include "core/logging/Dbg.h"
#include "data/defs/IPurchasable.h"
#include "data/defs/PurchasableDef.h"
#include "model/StoreShoppingCartItem.h"
#include "util/InvariantNumber.h"

namespace {

std::string Text(int32_t value) { return Invariant::ToString(value); }

// An item without a def, or whose def has no shared def, gives empty text, so the entry keeps its
// number of fields and the later ones stay in place.
std::string SharedDefId(const StoreShoppingCartItem& item) {
  const PurchasableDef* def = item.purchasableDef ? item.purchasableDef->sharedPurchasableDef() : nullptr;
  return def ? def->defID : std::string();
}

}  // namespace

void ShopXtHandler::RequestCurrencyExchange(int32_t exchangeDefId) { BuyRequests::Send("$cx", {Text(exchangeDefId)}); }

void ShopXtHandler::RequestInventorySlotIncrease(InventoryType type) {
  BuyRequests::Send("$is", {Text(static_cast<int32_t>(type))});
}

void ShopXtHandler::RequestBundleBuy(const std::string& bundleDefId, int32_t colorIndex) {
  BuyRequests::Send("$bb", {bundleDefId, Text(colorIndex)});
}

void ShopXtHandler::RequestExchangeShopBuy(const std::string& shopDefID, const std::string& shopEntryDefID,
                                           const std::string& colorIndex, const std::vector<int32_t>* invIds,
                                           const ItemCustomData* customData) {
  if (!BuyRequests::CustomDataIsSafe("esb", customData)) return;
  std::vector<std::string> params{shopEntryDefID, shopDefID, colorIndex};
  // A null list and an empty one differ here: null writes an empty field, empty writes "0". Ids 7
  // and 9 become "2", "7", "9".
  params.push_back(invIds ? Invariant::ToString(static_cast<int64_t>(invIds->size())) : std::string());
  if (invIds)
    for (const int32_t id : *invIds) params.push_back(Text(id));
  BuyRequests::AppendCustomData(params, customData);
  BuyRequests::Send("esb", std::move(params));
}

void ShopXtHandler::RequestShoppingCartPurchase(const std::vector<StoreShoppingCartItem>& cartItems,
                                                const std::string& storeDefID) {
  // The whole cart is checked before any field is built, so one refused item stops the checkout
  // instead of leaving that item out.
  for (const auto& item : cartItems)
    if (!BuyRequests::CustomDataIsSafe("$sc", item.customData ? &*item.customData : nullptr)) return;
  std::vector<std::string> params{storeDefID, Invariant::ToString(static_cast<int64_t>(cartItems.size()))};
  for (const auto& item : cartItems) {
    // The order def id, count, colour, custom data must hold for each entry, since the fields are
    // told apart by position alone.
    params.push_back(SharedDefId(item));
    params.push_back(Text(item.itemCount));
    params.push_back(Text(item.colorIndex));
    BuyRequests::AppendCustomData(params, item.customData ? &*item.customData : nullptr);
  }
  BuyRequests::Send("$sc", std::move(params), true);
}
