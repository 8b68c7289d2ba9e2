#pragma once
// The wire record of one placed den item, least form: the record it places, the in-use flag,
// the four placement flags, the portal target, the position and the packed rotation, offset,
// scale and wall rotation as the den-state reply sent them. Its constructor also stores the
// portal target on the record.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"

class DenAccessoryInfo;
class XtReader;

class DenItemState {
 public:
  struct Placement {
    bool centeredRotation = false;
    bool centeredScale = false;
    bool collisionToggled = false;
    bool newRotation = false;
    int32_t portalDbUserId = 0;
    Engine::Vector3 position;
    int32_t rotation = 0;
    int32_t offset = -1;
    int32_t scale = -1;
    int32_t wallRotation = 0;
    std::string portalUsername;
  };

  DenItemState(std::shared_ptr<DenAccessoryInfo> record, bool inUse, Placement placement);

  // One den-state entry through DenAccessoryInfo::FromDenStateResponse; none for a missing def.
  static std::shared_ptr<DenItemState> FromDenStateResponse(XtReader& reader);

  // A signed 16-bit number of hundredths.
  static float PositionShortToFloat(int32_t value) { return static_cast<float>(static_cast<int16_t>(value)) / 100.0f; }
  // Centred flag (bit 27) and new-rotation flag (bit 28, or a packed value of 0).
  static void RotationFlags(int32_t packed, bool& centered, bool& newRotation);
  // Collision-toggled flag of a packed offset (bit 30).
  static bool OffsetCollisionToggled(int32_t packed) { return packed != -1 && (packed >> 30 & 1) != 0; }
  // Centred-scale flag of a packed scale (bit 30).
  static bool ScaleCentered(int32_t packed) { return packed != -1 && (packed >> 30 & 1) != 0; }

  const std::shared_ptr<DenAccessoryInfo>& record() const { return record_; }
  bool inUse() const { return inUse_; }
  const Placement& placement() const { return placement_; }

 private:
  std::shared_ptr<DenAccessoryInfo> record_;
  bool inUse_;
  Placement placement_;
};
