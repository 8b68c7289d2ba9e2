#pragma once
// A player-customised accessory, least form: what repainting asks of it. The accessory's own
// colouring comes with the actor appearance.
#include "core/SceneBehaviour.h"

class AvatarAccessoryCustom : public SceneBehaviour {
  KVRT_TYPE(AvatarAccessoryCustom, SceneBehaviour, "AvatarAccessoryCustom")

 public:
  AvatarAccessoryCustom() = default;
  AvatarAccessoryCustom(const AvatarAccessoryCustom& other) = default;
  // Re-applies the accessory's custom colours.
  virtual void RefreshColors() {}
};
