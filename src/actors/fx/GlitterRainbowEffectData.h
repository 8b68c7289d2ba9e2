#pragma once
// The settings of the glitter-rainbow pattern: the range of its texture scale and the base scale
// of the unicorn variant. The scale is drawn from a seeded generator that every client seeds the
// same way for the same look, so all of them show the same pattern. Threads: main thread only.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Math.h"

namespace JavaUtils {
class JavaRandom;
}

class GlitterRainbowEffectData : public SceneBehaviour {
  KVRT_TYPE(GlitterRainbowEffectData, SceneBehaviour, "GlitterRainbowEffectData")
  KVRT_MEMBERS(GlitterRainbowEffectData)

 public:
  GlitterRainbowEffectData() = default;
  GlitterRainbowEffectData(const GlitterRainbowEffectData& other) = default;

  Engine::Vector2 scaleMinMax{1, 4};
  float unicornModRainbowGlitterBaseScale = 15;

  // min + next float × (max − min); the unicorn variant times the base scale.
  float GetRandomUVScale(JavaUtils::JavaRandom& random, bool unicorn) const;
};
