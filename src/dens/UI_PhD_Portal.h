#pragma once
// The world display of a phantom portal den item, least form: the den's timed phantom attack
// marks whether this portal also sends phantoms at the avatar and stages its attack (counted);
// no balances, fades, lock button, waves, earthquake or phantoms.
#include <cstdint>

#include "core/SceneBehaviour.h"

class UI_PhD_Portal : public SceneBehaviour {
  KVRT_TYPE(UI_PhD_Portal, SceneBehaviour, "UI_PhD_Portal")

 public:
  UI_PhD_Portal() = default;
  UI_PhD_Portal(const UI_PhD_Portal& other) = default;

  bool spawnPhantomsToFight = false;
  int32_t attacks = 0;
  void PhantomAttack() { ++attacks; }
};
