/*
 * Holds one shop listing and derives the rest from it: the def is looked up at construction, the
 * shop entry is built when the item's record arrives, and the expiry is computed on demand.
 */
#include "net/requests/MyShopExplorerItem.h"

#include <utility>

#include "data/defs/PurchasableDef.h"
#include "model/InventoryItemInfo.h"
#include "model/ItemDefs.h"
#include "net/replies/den/DenStoreItemEntry.h"
#include "util/SharedUtils.h"

MyShopExplorerItem::MyShopExplorerItem(int32_t id, std::string defId, std::string username, bool moderatedUsername,
                                       int32_t price, CurrencyType currencyType, DateTime listedTime)
    : Id(id),
      DefID(std::move(defId)),
      Def(SharedUtils::GetPurchasableDefFromDefID(DefID)),
      Username(std::move(username)),
      ModeratedUsername(moderatedUsername),
      Price(price),
      CurrencyEType(currencyType),
      ListedTime(listedTime) {}

void MyShopExplorerItem::SetInfo(std::shared_ptr<InventoryItemInfo> info) {
  Info = std::move(info);
  // A listing whose def was not found still gets an entry, with the type Unknown.
  const InventoryType type = Def ? Def->ItemType() : InventoryType::Unknown;
  DenStoreEntry = std::make_shared<DenStoreItemEntry>(Info, type, CurrencyEType, Price);
}

DateTime MyShopExplorerItem::Expiration() const {
  // The global is read on each call. With the default 72, a listing made on day 1 at 10:00 expires
  // on day 4 at 10:00.
  return ListedTime.AddHours(ItemDefs::GlobalInt("74076", kDefaultListingHours));
}
