#include "dens/DenItemManager.h"

#include <algorithm>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAssignedPetItemState.h"
#include "dens/DenManager.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/EventID.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/requests/DenRoomXtHandler.h"
// The membership-expired popup is a store window, a layer above; it is opened from here.
#include "ui/stores/UI_Popup_Member_Expired.h"
#include "util/InvariantNumber.h"

namespace {

void DestroyDenItemObject(const Engine::Ref<DenItem>& item) {
  if (item) Engine::Object::Destroy(item->gameObject());
}

}  // namespace

Engine::MemberTable DenItemManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenItemManager>("DenItemManager")
      .Build();
}
KVRT_BUNDLE_COMPONENT(DenItemManager);

const DenItemManager::Limits& DenItemManager::ReadLimits() {
  if (!limits_)
    limits_ = Limits{GlobalChartData::GetFloatWithDefID("89324"), GlobalChartData::GetFloatWithDefID("89323"),
                     GlobalChartData::GetFloatWithDefID("89322")};
  return *limits_;
}

float DenItemManager::MinMaxOffset() { return ReadLimits().minMaxOffset; }
float DenItemManager::MinScale() { return ReadLimits().minScale; }
float DenItemManager::MaxScale() { return ReadLimits().maxScale; }

void DenItemManager::Reset() {
  for (const auto& item : denItems_) DestroyDenItemObject(item);
  denItems_.clear();
  changedStates_.clear();
  changedPetStates_.clear();
  previousStates_.clear();
  limits_.reset();
}

void DenItemManager::ModifyDenState(const std::shared_ptr<DenAccessoryInfo>& record, const DenItem* item, bool inUse,
                                    bool /*fromDenState*/, int32_t portalInvId, const std::string& portalUserName) {
  DenItemState::Placement placement = item ? item->placement : DenItemState::Placement{};
  int32_t portalId = portalInvId != -1 ? portalInvId : record ? record->portalDbUserId : -1;
  std::string portalName = !portalUserName.empty() ? portalUserName : record ? record->portalUsername : std::string();
  if (!inUse || portalUserName == "null") {
    portalId = 0;
    portalName.clear();
  }
  placement.portalDbUserId = portalId;
  placement.portalUsername = portalName;
  if (item && item->denAccessoryInfo) {
    item->denAccessoryInfo->portalDbUserId = portalId;
    item->denAccessoryInfo->portalUsername = portalName;
  }
  if (record) {
    const auto pending = std::find_if(changedStates_.begin(), changedStates_.end(),
                                      [&](const auto& state) { return state->invId() == record->invId; });
    if (pending != changedStates_.end()) (*pending)->Update(inUse, std::move(placement));
    else changedStates_.push_back(std::make_shared<DenItemState>(record, inUse, std::move(placement)));
  }
  CoreMessageManager::SendMessage(EventID::OnDenModified);
}

void DenItemManager::SendDenStateChange() {
  if (changedStates_.empty()) return;
  DenRoomXtHandler::RequestDenStateChanges(changedStates_);
  const bool eco = std::any_of(changedStates_.begin(), changedStates_.end(), [](const auto& state) {
    const auto* def = state->record() ? dynamic_cast<const DenAccessoryDef*>(state->record()->def.get()) : nullptr;
    return def && def->IsEcoItem();
  });
  if (eco) CoreMessageManager::SendMessage(EventID::OnLocalDenEcoItemUpdated);
  previousStates_.clear();
  for (const auto& item : denItems_)
    if (item) previousStates_.push_back(item->ToState());
  changedStates_.clear();
}

void DenItemManager::SendAssignedPetStateChange() {
  if (changedPetStates_.empty()) return;
  DenRoomXtHandler::RequestPetAssign(changedPetStates_);
  changedPetStates_.clear();
}

void DenItemManager::RecycleDenAccessory(int32_t invId) {
  std::erase_if(changedStates_, [invId](const auto& state) { return state->invId() == invId; });
  std::erase_if(denItems_, [invId](const Engine::Ref<DenItem>& item) {
    if (!item || !item->denAccessoryInfo || item->denAccessoryInfo->invId != invId) return false;
    DestroyDenItemObject(item);
    return true;
  });
}

void DenItemManager::OnDenStateError(const States& stateList) {
  Dbg::LogError("OnDenStateError_External");
  for (auto it = denItems_.rbegin(); it != denItems_.rend(); ++it) DestroyDenItemObject(*it);
  denItems_.clear();
  changedStates_.clear();
  OnDenState(stateList);
}

void DenItemManager::OnDenState(const States& stateList) {
  const bool myDen = DenManager::MyDen();
  const auto owner = DenManager::Owner();
  const bool ownerIsMember = owner && owner->isMember();
  bool memberOnlyMet = false;
  int32_t placedCount = 0, movedCount = 0, removedCount = 0;
  std::erase_if(denItems_, [](const Engine::Ref<DenItem>& item) { return !item; });
  for (const auto& state : stateList) {
    if (!state) continue;
    const int32_t invId = state->invId();
    const auto placed = std::find_if(denItems_.begin(), denItems_.end(), [invId](const Engine::Ref<DenItem>& item) {
      return item && item->denAccessoryInfo && item->denAccessoryInfo->invId == invId;
    });
    if (placed != denItems_.end()) {
      if (state->inUse()) {
        (*placed)->OnDenStateFromServer(*state);
        ++movedCount;
      } else {
        DestroyDenItemObject(*placed);
        denItems_.erase(placed);
        ++removedCount;
      }
      continue;
    }
    if (!state->inUse() || !state->record()) continue;
    const auto* def = dynamic_cast<const DenAccessoryDef*>(state->record()->def.get());
    if (!def) continue;
    if (def->isMemberOnly()) {
      memberOnlyMet = true;
      if (!ownerIsMember && !myDen) continue;
    }
    DenItem* item = DenItem::Create(state->record()->def, state->record(), state->placement());
    denItems_.emplace_back(item);
    item->SetInfo(state->record(), false, false);
    item->SetupPositioning(state->placement());
    ++placedCount;
  }
  if (myDen && !ownerIsMember && memberOnlyMet && !UserInfo::Me::GetUserVarBit("20515", 23))
    UI_Popup_Member_Expired::OpenWindow("", "57353");
  previousStates_ = stateList;
  DBG_LOG("#Den# Den state of " + Invariant::ToString(static_cast<int32_t>(stateList.size())) + " entries: " +
          Invariant::ToString(placedCount) + " placed, " + Invariant::ToString(movedCount) + " moved, " +
          Invariant::ToString(removedCount) + " taken out");
}

void DenItemManager::OnDenStateError_External(DenStateErrorMessage& message) { OnDenStateError(message.StateList); }

void DenItemManager::OnDenAssignedPets(DenAssignedPetsMessage& message) {
  for (const auto& pet : message.States) {
    if (!pet) continue;
    if (!pet->inUse) {
      assignedPetStates_.erase(pet->invId);
      continue;
    }
    const auto known = assignedPetStates_.find(pet->invId);
    if (known != assignedPetStates_.end()) known->second->Update(*pet);
    else assignedPetStates_.emplace(pet->invId, pet);
  }
}

void DenItemManager::OnDenAudioSwitched(DenAudioSwitchMessage& message, bool /*fromServer*/) {
  denAudioDefId_ = message.AudioDefID;
}
