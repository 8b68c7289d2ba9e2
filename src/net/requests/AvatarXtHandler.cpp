#include "net/requests/AvatarXtHandler.h"

#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

void AvatarXtHandler::RequestSetItemMetaData(InventoryItemInfo& item, const std::string& key, const std::string& value,
                                             bool sendToRoom) {
  item.SetMetaData(key, value);
  const InventoryType type =
      dynamic_cast<PetInfo*>(&item) ? InventoryType::Pet : ItemDefs::InventoryItemType(item.def.get());
  NetworkManager::MakeRequest("aim",
                              {Invariant::ToString(item.invId), Invariant::ToString(static_cast<int32_t>(type)), key,
                               value, sendToRoom ? "1" : "0"},
                              true, false, true, false);
}
