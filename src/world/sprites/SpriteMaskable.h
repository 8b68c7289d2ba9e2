#pragma once
// A sprite clipped to a sprite mask, least form: the mask id the sprite answers to and whether the
// clipping is on (the component's enabled state). No stencil is written or drawn.
#include <cstdint>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class SpriteMaskable : public SceneBehaviour {
  KVRT_TYPE(SpriteMaskable, SceneBehaviour, "SpriteMaskable")
  KVRT_MEMBERS(SpriteMaskable)

 public:
  SpriteMaskable() = default;
  SpriteMaskable(const SpriteMaskable& other) = default;

  int32_t maskID = 0;

  // Drawn only inside the mask while enabled, everywhere while disabled.
  bool clipped() const { return enabled(); }
};
