#pragma once
// The point from which the ranged sounds measure their distance, the local avatar, without the
// avatar's class: defined with it (actors/AudioRangeSeam.cpp).
#include <optional>

#include "engine/Math.h"

struct AudioRangeSeam {
  // The local avatar's world position; none without a local avatar.
  static std::optional<Engine::Vector3> ListenerPosition();
};
