#pragma once
// Handlers of the potion, status-effect and crafting replies. Each posts its payload under
// "Network." + its code; a successful "*pb" first adds the potion to the local inventory and
// then follows the payload with "Network.cu". "=su" and "=sr" are tagged with the player's
// server user id; "cci" posts by class name.
#include <memory>

class CraftItemMessage;
class PotionBuyMessage;
class PotionListMessage;
class PotionRecycleMessage;
class PotionUseMessage;
class StatusEffectListMessage;
class StatusEffectRemoveMessage;
class StatusEffectUpdateMessage;

namespace Xt {

class PotionHandler {
 public:
  static void HandlePotionBuy(const std::shared_ptr<PotionBuyMessage>& message);
  static void HandlePotionList(const std::shared_ptr<PotionListMessage>& message);
  static void HandlePotionRecycle(const std::shared_ptr<PotionRecycleMessage>& message);
  static void HandlePotionUse(const std::shared_ptr<PotionUseMessage>& message);
};

class StatusEffectHandler {
 public:
  static void HandleStatusEffectList(const std::shared_ptr<StatusEffectListMessage>& message);
  static void HandleStatusEffectRemove(const std::shared_ptr<StatusEffectRemoveMessage>& message);
  static void HandleStatusEffectUpdate(const std::shared_ptr<StatusEffectUpdateMessage>& message);
};

class CraftingHandler {
 public:
  static void HandleCraftItem(const std::shared_ptr<CraftItemMessage>& message);
};

}  // namespace Xt
