/*
 * Forwards calls from the networking side to the den classes, so that side can pass states and
 * items around without knowing their members. Most functions are a single call; the exceptions
 * search the placed items or change den state.
 */
#include "net/NetDens.h"

// The dens' answers to the den requests and replies.
#include <memory>
#include <string>
#include <vector>

#include "dens/DenAssignedPetItemState.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "model/DenAccessoryInfo.h"

void NetDens::AddToRequest(const DenItemState& state, std::vector<std::string>& params) {
  state.AddToServerResponse(params);
}

const std::shared_ptr<DenAccessoryInfo>& NetDens::StateRecord(const DenItemState& state) { return state.record(); }

bool NetDens::StateInUse(const DenItemState& state) { return state.inUse(); }

int32_t NetDens::StateInvId(const DenItemState& state) { return state.invId(); }

void NetDens::AddToRequest(const DenAssignedPetItemState& state, std::vector<std::string>& params) {
  state.AddToServerResponse(params);
}

std::shared_ptr<DenAssignedPetItemState> NetDens::ReadAssignedPetState(XtReader& reader) {
  return std::make_shared<DenAssignedPetItemState>(reader);
}

// Compares inventory ids, skips items without a record and returns null when no placed item
// matches.
std::shared_ptr<DenAccessoryInfo> NetDens::PlacedItemRecord(int32_t invId) {
  for (const auto& item : DenItemManager::denItems())
    if (item && item->denAccessoryInfo && item->denAccessoryInfo->invId == invId) return item->denAccessoryInfo;
  return nullptr;
}

// The change is noted first and sent second; the send takes no arguments, so it depends on what
// was noted before it.
void NetDens::SendItemStateChange(const DenItem& item) {
  DenItemManager::ModifyDenState(item.denAccessoryInfo, &item, true, false, -1, "");
  DenItemManager::SendDenStateChange();
}

void NetDens::MarkChangingDen() { DenManager::IsChangingDen = true; }
