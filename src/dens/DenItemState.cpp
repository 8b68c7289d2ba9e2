#include "dens/DenItemState.h"

#include "model/DenAccessoryInfo.h"

DenItemState::DenItemState(std::shared_ptr<DenAccessoryInfo> record, bool inUse, Placement placement)
    : record_(std::move(record)), inUse_(inUse), placement_(std::move(placement)) {
  if (record_) {
    record_->portalDbUserId = placement_.portalDbUserId;
    record_->portalUsername = placement_.portalUsername;
  }
}

std::shared_ptr<DenItemState> DenItemState::FromDenStateResponse(XtReader& reader) {
  std::shared_ptr<DenItemState> state;
  DenAccessoryInfo::FromDenStateResponse(reader, state);
  return state;
}

void DenItemState::RotationFlags(int32_t packed, bool& centered, bool& newRotation) {
  centered = (packed >> 27 & 1) != 0;
  newRotation = packed == 0 || (packed >> 28 & 1) != 0;
}
