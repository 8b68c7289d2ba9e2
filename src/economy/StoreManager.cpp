#include "economy/StoreManager.h"

#include "model/ClothingInfo.h"

std::shared_ptr<ClothingInfo> StoreManager::GetAvatarAccessoryInfo(const std::shared_ptr<BaseDef>& accessoryDef) {
  if (!accessoryDef) return nullptr;
  return std::make_shared<ClothingInfo>(accessoryDef, "", "", "", "");
}
