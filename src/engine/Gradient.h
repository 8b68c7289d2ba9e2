#pragma once
// A colour over 0..1 from colour keys and alpha keys (at most 8 of each, sorted by time).
// Blend mode interpolates linearly between neighbouring keys; fixed mode takes the first key at or
// after the time. Outside the keys the nearest key holds. No colour keys give white, no alpha keys
// opaque.
#include <vector>

#include "engine/Color.h"
#include "engine/MemberTable.h"

namespace Engine {

struct GradientColorKey {
  Color color;  // alpha ignored
  float time = 0;
  KVRT_MEMBERS(GradientColorKey)
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  KVRT_MEMBERS(GradientAlphaKey)
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
 public:
  // White at 0 and 1, opaque at 0 and 1.
  Gradient();
  static constexpr size_t kMaxKeys = 8;

  Color Evaluate(float time) const;
  // Keys are sorted; beyond the eighth they are dropped.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  GradientMode mode = GradientMode::Blend;

  // Read from content ("colorKeys", "alphaKeys", "mode"): a read is refused with more than 8 keys
  // of a kind, a time outside 0..1 or a mode other than 0 and 1; the keys are sorted.
  KVRT_MEMBERS(Gradient)

 private:
  static bool CheckRead(void* object, std::string& error);
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace Engine
