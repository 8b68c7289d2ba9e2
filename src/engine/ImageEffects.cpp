/*
 * Copies settings between effect components of the same type and lists the members that bundle
 * content can set. The two lists are separate: CopyUserSettingsFrom covers more members than the
 * member table does. A new setting therefore has to be added to each list it belongs in, since
 * nothing here checks one against the other.
 */
#include "engine/ImageEffects.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

namespace Engine {

// Assigns member by member, so a setting missing from this list silently keeps its old value in
// the receiving effect.
void ColorGradingEffect::CopyUserSettingsFrom(const ColorGradingEffect& o) {
  lookupTexture = o.lookupTexture;
  lookupTextureBlend = o.lookupTextureBlend;
  blend = o.blend;
  intensity = o.intensity;
  qualityLevel = o.qualityLevel;
  maskTexture = o.maskTexture;
  depthMask = o.depthMask;
  depthMaskCurve = o.depthMaskCurve;
  toneMapping = o.toneMapping;
  exposure = o.exposure;
  whitePoint = o.whitePoint;
  dithering = o.dithering;
  // From here on the settings are copied between effects but do not appear in the member table, so
  // a template does not set them through it.
  useVolumes = o.useVolumes;
  exitVolumeBlendTime = o.exitVolumeBlendTime;
  triggerVolumeProxy = o.triggerVolumeProxy;
  volumeCollisionMask = o.volumeCollisionMask;
  effectFlags = o.effectFlags;
}

// Covers the bloom settings one by one, including many that the member table omits, such as
// softKnee, radius and the strengths of the lens features.
void BloomEffect::CopyUserSettingsFrom(const BloomEffect& o) {
  intensity = o.intensity;
  threshold = o.threshold;
  softKnee = o.softKnee;
  radius = o.radius;
  antiFlicker = o.antiFlicker;
  bokehFilter = o.bokehFilter;
  lensFlare = o.lensFlare;
  lensGlare = o.lensGlare;
  lensDirt = o.lensDirt;
  lensStarburst = o.lensStarburst;
  separateFeatureThreshold = o.separateFeatureThreshold;
  temporalFiltering = o.temporalFiltering;
  highPrecision = o.highPrecision;
  bokehFilterStrength = o.bokehFilterStrength;
  lensFlareStrength = o.lensFlareStrength;
  lensGlareStrength = o.lensGlareStrength;
  lensDirtStrength = o.lensDirtStrength;
  lensStarburstStrength = o.lensStarburstStrength;
  maskTexture = o.maskTexture;
  targetTexture = o.targetTexture;
  lensDirtTexture = o.lensDirtTexture;
  lensStarburstTexture = o.lensStarburstTexture;
  bloomParameters = o.bloomParameters;
  bloomRange = o.bloomRange;
  bloomScale = o.bloomScale;
  downsampleCount = o.downsampleCount;
  precisionMode = o.precisionMode;
  featureSource = o.featureSource;
  featureThreshold = o.featureThreshold;
  mainThresholdSize = o.mainThresholdSize;
  temporalFilteringValue = o.temporalFilteringValue;
  temporalFilteringCurve = o.temporalFilteringCurve;
  upscaleBlurRadius = o.upscaleBlurRadius;
  upscaleQuality = o.upscaleQuality;
}

// The settings an effect template in a bundle sets.
MemberTable ColorGradingEffect::MakeMemberTable() {
  // Each string is the name used in content and is independent of the C++ member beside it:
  // renaming a member leaves existing content readable, while changing a string does not.
  return MemberTableBuilder<ColorGradingEffect>("Engine.ColorGradingEffect")
      .Field("lookupTexture", &ColorGradingEffect::lookupTexture)
      .Field("lookupTextureBlend", &ColorGradingEffect::lookupTextureBlend)
      .Field("blend", &ColorGradingEffect::blend)
      .Field("intensity", &ColorGradingEffect::intensity)
      .Field("qualityLevel", &ColorGradingEffect::qualityLevel)
      .Field("maskTexture", &ColorGradingEffect::maskTexture)
      .Field("depthMask", &ColorGradingEffect::depthMask)
      .Field("depthMaskCurve", &ColorGradingEffect::depthMaskCurve)
      .Field("toneMapping", &ColorGradingEffect::toneMapping)
      .Field("exposure", &ColorGradingEffect::exposure)
      .Field("whitePoint", &ColorGradingEffect::whitePoint)
      .Field("dithering", &ColorGradingEffect::dithering)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ColorGradingEffect);

MemberTable BloomEffect::MakeMemberTable() {
  // A deliberately checked match matters here too: each name must stay paired with its own member,
  // because swapping two of the same type, such as lensFlare and lensGlare if both are flags,
  // would still compile.
  return MemberTableBuilder<BloomEffect>("Engine.BloomEffect")
      .Field("intensity", &BloomEffect::intensity)
      .Field("threshold", &BloomEffect::threshold)
      .Field("bokehFilter", &BloomEffect::bokehFilter)
      .Field("lensFlare", &BloomEffect::lensFlare)
      .Field("lensGlare", &BloomEffect::lensGlare)
      .Field("lensDirt", &BloomEffect::lensDirt)
      .Field("lensStarburst", &BloomEffect::lensStarburst)
      .Field("lensDirtTexture", &BloomEffect::lensDirtTexture)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BloomEffect);

}  // namespace Engine
