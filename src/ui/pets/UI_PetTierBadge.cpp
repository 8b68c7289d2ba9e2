/*
 * Keeps the record under both types; the cast must precede the move.
 */
#include "ui/pets/UI_PetTierBadge.h"

#include "model/PetInfo.h"

void UI_PetTierBadge::Setup(std::shared_ptr<const ActorInfo> actor, bool effects) {
  pet_ = std::dynamic_pointer_cast<const PetInfo>(actor);
  actor_ = std::move(actor);
  effects_ = effects;
}
