#include "model/PetInfo.h"

std::shared_ptr<PetInfo> PetInfo::FromServer(std::shared_ptr<BaseDef> inDef, XtReader& reader) {
  return InventoryItemInfo::FromServer<PetInfo>(std::move(inDef), reader);
}
