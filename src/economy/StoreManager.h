#pragma once
// The store's record factory, least form: an accessory record of a def in its first colour set.
#include <memory>

class BaseDef;
class ClothingInfo;

class StoreManager {
 public:
  static std::shared_ptr<ClothingInfo> GetAvatarAccessoryInfo(const std::shared_ptr<BaseDef>& accessoryDef);
};
