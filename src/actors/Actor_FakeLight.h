#pragma once
// The level's fake lights, least form: the colour an actor at a position takes and whether that
// light is animated. Answers what `sampler` gives (none while unset: no level lights) and counts
// the samples taken.
#include <functional>
#include <optional>

#include "engine/Color.h"
#include "engine/Math.h"

class Actor_FakeLight {
 public:
  struct Sample {
    Engine::Color color{1, 1, 1, 1};
    bool animated = false;
  };
  static std::optional<Sample> GetColorsForPosition(Engine::Vector3 position) {
    ++samples;
    return sampler ? sampler(position) : std::nullopt;
  }
  inline static std::function<std::optional<Sample>(Engine::Vector3)> sampler;
  inline static int samples = 0;
  static void ResetStatics() {
    sampler = nullptr;
    samples = 0;
  }
};
