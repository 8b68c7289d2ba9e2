#include "dens/DenItemState.h"

#include <algorithm>

#include "dens/DenItemManager.h"
#include "model/DenAccessoryInfo.h"

namespace {

uint32_t Field(int32_t packed, uint32_t shift, uint32_t mask) { return static_cast<uint32_t>(packed) >> shift & mask; }
bool Bit(int32_t packed, uint32_t bit) { return Field(packed, bit, 1u) != 0; }

float Angle(int32_t packed, uint32_t shift) { return static_cast<float>(std::min(Field(packed, shift, 511u), 359u)); }

float OffsetAxis(uint32_t code, float limit) {
  if (code == 1023u) return limit;
  return static_cast<float>(code) / 1024.0f * (limit + limit) - limit;
}

float ScaleAxis(uint32_t code, float minScale, float maxScale) {
  const float t = code == 1023u ? 1.0f : static_cast<float>(code) / 1024.0f;
  if (t >= 0.5f) return 1.0f + (2.0f * t - 1.0f) * (maxScale - 1.0f);
  return minScale + 2.0f * t * (1.0f - minScale);
}

}  // namespace

DenItemState::DenItemState(std::shared_ptr<DenAccessoryInfo> record, bool inUse, Placement placement)
    : record_(std::move(record)), inUse_(inUse), placement_(std::move(placement)) {
  if (record_) {
    record_->portalDbUserId = placement_.portalDbUserId;
    record_->portalUsername = placement_.portalUsername;
  }
}

int32_t DenItemState::invId() const { return record_ ? record_->invId : invId_; }

std::shared_ptr<DenItemState> DenItemState::FromDenStateResponse(XtReader& reader) {
  std::shared_ptr<DenItemState> state;
  DenAccessoryInfo::FromDenStateResponse(reader, state);
  return state;
}

Engine::Vector3 DenItemState::UnpackRotation(int32_t packed) {
  return {Angle(packed, 0), Angle(packed, 9), Angle(packed, 18)};
}

Engine::Vector3 DenItemState::UnpackRotation(int32_t packed, bool& centered, bool& newRotation) {
  centered = Bit(packed, 27);
  newRotation = packed == 0 || Bit(packed, 28);
  return UnpackRotation(packed);
}

Engine::Vector3 DenItemState::UnpackOffset(int32_t packed, bool& collisionToggled) {
  collisionToggled = false;
  if (packed == -1) return {0, 0, 0};
  collisionToggled = Bit(packed, 30);
  const float limit = DenItemManager::MinMaxOffset();
  return {OffsetAxis(Field(packed, 0, 1023u), limit), OffsetAxis(Field(packed, 10, 1023u), limit),
          OffsetAxis(Field(packed, 20, 1023u), limit)};
}

Engine::Vector3 DenItemState::UnpackScale(int32_t packed, bool& centered) {
  centered = false;
  if (packed == -1) return {1, 1, 1};
  centered = Bit(packed, 30);
  const float minScale = DenItemManager::MinScale(), maxScale = DenItemManager::MaxScale();
  return {ScaleAxis(Field(packed, 0, 1023u), minScale, maxScale), ScaleAxis(Field(packed, 10, 1023u), minScale, maxScale),
          ScaleAxis(Field(packed, 20, 1023u), minScale, maxScale)};
}
