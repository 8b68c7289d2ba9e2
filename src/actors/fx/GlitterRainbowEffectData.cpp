/*
 * Draws a random texture scale for the glitter-rainbow pattern from the configured range.
 */
#include "actors/fx/GlitterRainbowEffectData.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "util/misc/JavaRandom.h"

Engine::MemberTable GlitterRainbowEffectData::MakeMemberTable() {
  return Engine::MemberTableBuilder<GlitterRainbowEffectData>("GlitterRainbowEffectData")
      .Field("scaleMinMax", &GlitterRainbowEffectData::scaleMinMax)
      .Field("unicornModRainbowGlitterBaseScale", &GlitterRainbowEffectData::unicornModRainbowGlitterBaseScale)
      .Build();
}
KVRT_BUNDLE_COMPONENT(GlitterRainbowEffectData);

// Takes one float from the generator in both variants, so later draws stay in step. With the
// defaults a draw of 0.5 gives 1 + 0.5 * 3 = 2.5, or 37.5 for the unicorn.
float GlitterRainbowEffectData::GetRandomUVScale(JavaUtils::JavaRandom& random, bool unicorn) const {
  const float s = scaleMinMax.x + random.NextFloat() * (scaleMinMax.y - scaleMinMax.x);
  return unicorn ? s * unicornModRainbowGlitterBaseScale : s;
}
