#pragma once
// The den item manager, least form: the den items placed in the current den and the editing
// limits of offsets and scales. The limits come from global settings "89324" (largest offset per
// axis), "89323" (smallest scale) and "89322" (largest scale), read on first use until Reset.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BaseDef;
class DenAccessoryInfo;

// One den item placed in the current den: its den def and its record.
struct DenItem {
  std::shared_ptr<BaseDef> denAccDef;
  std::shared_ptr<DenAccessoryInfo> denAccessoryInfo;
};

class DenItemManager {
 public:
  static std::vector<std::shared_ptr<DenItem>>& denItems() { return denItems_; }
  // Takes the placed item of that inventory id out of the den.
  static void RecycleDenAccessory(int32_t invId);
  static float MinMaxOffset();
  static float MinScale();
  static float MaxScale();
  // Sets the limits instead of reading them (a den without chart data, tests).
  static void SetLimits(float minMaxOffset, float minScale, float maxScale) {
    limits_ = Limits{minMaxOffset, minScale, maxScale};
  }
  // Forgets the placed items and the limits read.
  static void Reset();

 private:
  struct Limits {
    float minMaxOffset;
    float minScale;
    float maxScale;
  };
  static const Limits& ReadLimits();
  inline static std::vector<std::shared_ptr<DenItem>> denItems_;
  inline static std::optional<Limits> limits_;
};
