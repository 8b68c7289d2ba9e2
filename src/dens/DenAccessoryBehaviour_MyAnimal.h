#pragma once
// The den item behaviour that shows one of the player's animals, least form: a marker the
// overlay finds among an actor mesh's parents (a my-animal overlay).
#include "core/SceneBehaviour.h"

class DenAccessoryBehaviour_MyAnimal : public SceneBehaviour {
  KVRT_TYPE(DenAccessoryBehaviour_MyAnimal, SceneBehaviour, "DenAccessoryBehaviour_MyAnimal")

 public:
  DenAccessoryBehaviour_MyAnimal() = default;
  DenAccessoryBehaviour_MyAnimal(const DenAccessoryBehaviour_MyAnimal& other) = default;
};
