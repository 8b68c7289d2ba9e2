#pragma once
// The pet expeditions, least form: whether the expedition ship is sailing and the pet the player
// selected for an expedition (none until set), both plain values the code that receives them
// sets.
#include <memory>

class PetInfo;

class ExpeditionManager {
 public:
  inline static bool sailing = false;
  inline static std::shared_ptr<PetInfo> SelectedPet;
};
