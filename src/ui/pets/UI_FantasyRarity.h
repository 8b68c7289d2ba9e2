#pragma once
// A fantasy pet's rarity tag, least form: the rarity and maximum label width of its last set-up,
// counted.
#include <cstdint>

#include "core/ManagedBehaviour.h"

class UI_FantasyRarity : public ManagedBehaviour {
  KVRT_TYPE(UI_FantasyRarity, ManagedBehaviour, "UI_FantasyRarity")

 public:
  UI_FantasyRarity() = default;
  UI_FantasyRarity(const UI_FantasyRarity& other) = default;
  void Setup(int32_t inRarity, int32_t inMaxLabelWidth) {
    rarity = inRarity;
    maxLabelWidth = inMaxLabelWidth;
    ++setups;
  }
  int32_t rarity = 0;
  int32_t maxLabelWidth = 0;
  int32_t setups = 0;
};
