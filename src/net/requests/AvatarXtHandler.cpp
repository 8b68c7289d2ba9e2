#include "net/requests/AvatarXtHandler.h"

#include "core/logging/Dbg.h"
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

void AvatarXtHandler::RequestAvatarGet(const std::string& userName, bool isSearch) {
  // The native build has no managed call stack to append; the report names the request.
  if (userName.empty()) return Dbg::Report("RequestAvatarGet username was empty stackTrace=");
  NetworkManager::MakeRequest("ag", {userName, isSearch ? "1" : "0"}, true, false, true, false);
}
