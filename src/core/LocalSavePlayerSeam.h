#pragma once
// The signed-in player whose id begins the per-player local save keys, without the player's
// record: defined with it (model/LocalSavePlayerSeam.cpp).
#include <cstdint>

struct LocalSavePlayerSeam {
  // The signed-in player's database id; 0 before log-in.
  static int32_t DbUserId();
};
