#pragma once
// The den item behaviour of a player shop, least form: a marker the store item popup finds on a
// shown den item's model (a guest is offered an account instead of buying a player shop).
#include "core/SceneBehaviour.h"

class DenAccessoryBehaviour_MyShop : public SceneBehaviour {
  KVRT_TYPE(DenAccessoryBehaviour_MyShop, SceneBehaviour, "DenAccessoryBehaviour_MyShop")

 public:
  DenAccessoryBehaviour_MyShop() = default;
  DenAccessoryBehaviour_MyShop(const DenAccessoryBehaviour_MyShop& other) = default;
};
