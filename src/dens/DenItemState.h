#pragma once
// The wire record of one placed den item: the record it places, the in-use flag,
// the four placement flags, the portal target, the position and the rotation, offset, scale and
// wall rotation unpacked from the den-state reply's words. Its constructor also stores the
// portal target on the record.
//
// Words: rotation x | y << 9 | z << 18 in whole degrees (each capped at 359), centred at bit 27,
// new rotation at bit 28 (or a word of 0). Offset and scale: three 10-bit codes at bits 0, 10
// and 20 with a flag at bit 30 (collision toggled, centred scale); -1 is no offset (0, 0, 0) or
// scale (1, 1, 1). An offset code f is +L for 1023, else f / 1024 * 2L - L, with L the den's
// largest offset; a scale code gives t = 1 for 1023, else f / 1024, then 1 + (2t - 1)(max - 1)
// from t = 0.5 up and min + 2t(1 - min) below (DenItemManager's limits).
//
// The writer packs the same words: rotations clamped to 0..359 and truncated; an offset code
// round((v + L) / 2L * 1023) and a scale code round(t * 1023), ties to even, each clamped to
// 0..1023 so that a value outside the limits cannot spill into the next field (logged as a
// warning); no offset (and no collision toggle) and no scale are -1. A position is the coordinate
// x 100 truncated, sent as a signed 16-bit number: beyond -327.68..327.67 it is clamped to the
// nearest end with a warning; a value that is not a number is sent as 0, logged.
//
// Two states differ in what is shown when their in-use flags differ, their positions are at
// least DIST_CHECK apart, or their rotations, offsets, scales, centring flags or wall rotations
// differ (squared length of the difference not below 1e-10); the collision toggle and the
// rotation scheme are not compared.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class DenAccessoryInfo;
class XtReader;

class DenItemState {
 public:
  static constexpr float DIST_CHECK = 0.1f;

  struct Placement {
    bool centeredRotation = false;
    bool centeredScale = false;
    bool collisionToggled = false;
    bool newRotation = false;
    int32_t portalDbUserId = 0;
    Engine::Vector3 position;
    Engine::Vector3 rotation;
    Engine::Vector3 offset;
    Engine::Vector3 scale{1, 1, 1};
    Engine::Vector3 wallRotation;
    std::string portalUsername;
  };

  DenItemState(std::shared_ptr<DenAccessoryInfo> record, bool inUse, Placement placement);
  // A state not in use for an item taken out of the den: no record, default placement.
  explicit DenItemState(int32_t invId) : inUse_(false), invId_(invId) {}

  // One den-state entry through DenAccessoryInfo::FromDenStateResponse; none for a missing def.
  static std::shared_ptr<DenItemState> FromDenStateResponse(XtReader& reader);

  // A signed 16-bit number of hundredths.
  static float PositionShortToFloat(int32_t value) { return static_cast<float>(static_cast<int16_t>(value)) / 100.0f; }
  static int16_t PositionFloatToShort(float value);
  static int32_t PackRotation(const Engine::Vector3& rotation);
  static int32_t PackRotation(const Engine::Vector3& rotation, bool centered, bool newRotation);
  static int32_t PackOffset(const Engine::Vector3& offset, bool collisionToggled);
  static int32_t PackScale(const Engine::Vector3& scale, bool centered);
  static Engine::Vector3 UnpackRotation(int32_t packed);
  static Engine::Vector3 UnpackRotation(int32_t packed, bool& centered, bool& newRotation);
  static Engine::Vector3 UnpackOffset(int32_t packed, bool& collisionToggled);
  static Engine::Vector3 UnpackScale(int32_t packed, bool& centered);

  static bool IsDifferent(const DenItemState& a, const DenItemState& b);

  const std::shared_ptr<DenAccessoryInfo>& record() const { return record_; }
  bool inUse() const { return inUse_; }
  // The record's inventory id, or the id a state not in use was made for.
  int32_t invId() const;
  const Placement& placement() const { return placement_; }
  // Overwrites a pending change of the same item: in use and placement (the portal target goes
  // to the record as in the constructor).
  void Update(bool inUse, Placement placement);

  // Inventory id, "1"/"0" in use, and in use: x, y, z, rotation, offset, scale, wall rotation
  // and the portal's user id (ten elements, two for an item put away).
  void AddToServerResponse(std::vector<std::string>& out) const;

 private:
  std::shared_ptr<DenAccessoryInfo> record_;
  bool inUse_;
  Placement placement_;
  int32_t invId_ = 0;
};
