#pragma once
// Screen image effects on cameras, as records: colour grading by a lookup texture with a blend
// towards a second one, bloom, and an image-enhancement effect set by a profile. They are added
// to camera objects, enabled and configured; the rasteriser does not apply them.
#include <cstdint>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Behaviour.h"
#include "engine/MemberTable.h"
#include "engine/Texture.h"
#include "engine/Transform.h"

namespace Engine {

class ColorGradingEffect final : public Behaviour {
  KVRT_TYPE(ColorGradingEffect, Behaviour, "Engine.ColorGradingEffect")
  KVRT_MEMBERS(ColorGradingEffect)

 public:
  ColorGradingEffect() { SetFrameEvents(0); }
  ColorGradingEffect(const ColorGradingEffect&) = default;
  Ref<Texture> lookupTexture;
  Ref<Texture> lookupTextureBlend;  // the one blended towards
  float blend = 0;                  // 0: the first only, 1: the second
  float intensity = 1;
  int32_t qualityLevel = 0;
  Ref<Texture> maskTexture;
  bool depthMask = false;
  AnimationCurve depthMaskCurve = AnimationCurve::Linear(0, 0, 1, 1);
  int32_t toneMapping = 0;  // 0 none
  float exposure = 1;
  float whitePoint = 1;
  bool dithering = false;
  bool useVolumes = false;
  float exitVolumeBlendTime = 1;
  Ref<Transform> triggerVolumeProxy;
  int32_t volumeCollisionMask = 1;
  int32_t effectFlags = 0;

  // Every setting a user can change, the enabled state excepted.
  void CopyUserSettingsFrom(const ColorGradingEffect& other);
};

class BloomEffect final : public Behaviour {
  KVRT_TYPE(BloomEffect, Behaviour, "Engine.BloomEffect")
  KVRT_MEMBERS(BloomEffect)

 public:
  BloomEffect() { SetFrameEvents(0); }
  BloomEffect(const BloomEffect&) = default;
  float intensity = 3;  // overall
  float threshold = 0.5f;  // overall
  float softKnee = 0.5f;
  float radius = 4;
  bool antiFlicker = false;
  // Switches.
  bool bokehFilter = false;
  bool lensFlare = false;
  bool lensGlare = false;
  bool lensDirt = false;
  bool lensStarburst = false;
  bool separateFeatureThreshold = false;
  bool temporalFiltering = false;
  bool highPrecision = false;
  // Strengths.
  float bokehFilterStrength = 1;
  float lensFlareStrength = 1;
  float lensGlareStrength = 1;
  float lensDirtStrength = 1;
  float lensStarburstStrength = 1;
  // Textures.
  Ref<Texture> maskTexture;
  Ref<Texture> targetTexture;
  Ref<Texture> lensDirtTexture;
  Ref<Texture> lensStarburstTexture;
  // Parameters.
  Vector4 bloomParameters{1, 1, 1, 1};
  float bloomRange = 1;
  float bloomScale = 1;
  int32_t downsampleCount = 5;
  int32_t precisionMode = 0;
  int32_t featureSource = 0;
  float featureThreshold = 0.5f;
  int32_t mainThresholdSize = 0;
  float temporalFilteringValue = 0.05f;
  AnimationCurve temporalFilteringCurve = AnimationCurve::Linear(0, 0, 1, 1);
  float upscaleBlurRadius = 1;
  int32_t upscaleQuality = 0;

  // Every setting a user can change, the enabled state excepted.
  void CopyUserSettingsFrom(const BloomEffect& other);
};

// The settings an enhancement effect takes from its profile.
class EnhancementProfile final : public Asset {
  KVRT_TYPE(EnhancementProfile, Object, "Engine.EnhancementProfile")

 public:
  explicit EnhancementProfile(std::string name) : Asset(std::move(name)) {}
  EnhancementProfile(const EnhancementProfile&) = default;
  float sharpen = 0;
  float saturate = 0;
  float contrast = 1;
  float brightness = 1;
  float vignetting = 0;
};

class EnhancementEffect final : public Behaviour {
  KVRT_TYPE(EnhancementEffect, Behaviour, "Engine.EnhancementEffect")

 public:
  EnhancementEffect() { SetFrameEvents(0); }
  EnhancementEffect(const EnhancementEffect&) = default;
  Ref<EnhancementProfile> profile;

  void CopyUserSettingsFrom(const EnhancementEffect& other) { profile = other.profile; }
};

}  // namespace Engine
