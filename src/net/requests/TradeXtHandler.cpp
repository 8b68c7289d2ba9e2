#include "net/TradeXtHandler.h"

#include <string>
#include <vector>

#include "data/defs/BaseDef.h"
#include "model/ItemDefs.h"
#include "model/WishlistItemInfo.h"
#include "net/connection/NetworkManager.h"

void TradeXtHandler::AddToWishlist(const WishlistItemInfo& entry) {
  std::vector<std::string> params;
  params.push_back(std::to_string(static_cast<int32_t>(ItemDefs::InventoryItemType(entry.def.get()))));
  params.push_back(entry.def ? entry.def->defID : std::string("-1"));
  params.push_back(entry.color1DefID());
  params.push_back(entry.color2DefID());
  params.push_back(entry.color3DefID());
  params.push_back(entry.color4DefID());
  params.push_back(entry.mintId);
  params.push_back(std::to_string(entry.mintSerial));
  params.push_back(std::to_string(entry.upgrades().size()));
  for (const std::string& id : entry.upgrades()) params.push_back(id);
  params.push_back(entry.activeUpgrade);
  NetworkManager::MakeRequest("twa", std::move(params), true, false, true, false);
}

void TradeXtHandler::RemoveFromWishlist(int32_t index) {
  NetworkManager::MakeRequest("twr", {std::to_string(index)}, true, false, true, false);
}
