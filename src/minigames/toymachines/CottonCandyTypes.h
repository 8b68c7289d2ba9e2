#pragma once
// The cotton-candy machine's choices: the cone shapes on the stand and the eight sugar colours
// of the boxes (also the layer colours of the emote).
#include <cstdint>

enum class ConeType : int32_t { Plain = 0, RedStripe = 1, Heart = 2, Lightning = 3, Star = 4, PolkaDot = 5 };

enum class SugarColor : int32_t {
  White = 0,
  Black = 1,
  Purple = 2,
  Blue = 3,
  Green = 4,
  Yellow = 5,
  Orange = 6,
  Red = 7
};
