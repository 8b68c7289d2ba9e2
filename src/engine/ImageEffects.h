#pragma once
// Screen image effects on cameras, as records: colour grading by a lookup texture with a blend
// towards a second one, bloom, and an image-enhancement effect set by a profile. They are added
// to camera objects, enabled and configured; the rasteriser does not apply them.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Texture.h"

namespace Engine {

class ColorGradingEffect final : public Behaviour {
  KVRT_TYPE(ColorGradingEffect, Behaviour, "Engine.ColorGradingEffect")

 public:
  ColorGradingEffect() { SetFrameEvents(0); }
  ColorGradingEffect(const ColorGradingEffect&) = default;
  Ref<Texture> lookupTexture;
  Ref<Texture> lookupTextureBlend;  // the one blended towards
  float blend = 0;                  // 0: the first only, 1: the second
  float intensity = 1;
};

class BloomEffect final : public Behaviour {
  KVRT_TYPE(BloomEffect, Behaviour, "Engine.BloomEffect")

 public:
  BloomEffect() { SetFrameEvents(0); }
  BloomEffect(const BloomEffect&) = default;
  float intensity = 3;
  float threshold = 0.5f;
  float softKnee = 0.5f;
  float radius = 4;
  bool antiFlicker = false;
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
};

}  // namespace Engine
