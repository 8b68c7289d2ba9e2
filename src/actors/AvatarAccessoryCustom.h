#pragma once
// A player-customised accessory, least form: what repainting and set-up ask of it. The
// accessory's own colouring comes with the actor appearance; set-ups are recorded in call order.
#include <utility>
#include <vector>

#include "core/SceneBehaviour.h"

class InventoryItemInfo;
class PurchasableDef;

class AvatarAccessoryCustom : public SceneBehaviour {
  KVRT_TYPE(AvatarAccessoryCustom, SceneBehaviour, "AvatarAccessoryCustom")

 public:
  AvatarAccessoryCustom() = default;
  AvatarAccessoryCustom(const AvatarAccessoryCustom& other) = default;
  // Re-applies the accessory's custom colours.
  virtual void RefreshColors() {}
  // Applies the item's custom data, or the defaults, to the customizable parts.
  virtual void Setup(const InventoryItemInfo* record, const PurchasableDef* def) { setups.emplace_back(record, def); }
  std::vector<std::pair<const InventoryItemInfo*, const PurchasableDef*>> setups;
};
