/*
 * Keeps the items and pets standing in a den in step with state lists from the server, and gathers
 * local edits until they are sent. An incoming list moves, spawns or destroys items by inventory
 * id and is kept as the saved state. Edits pass through ModifyDenState into one pending list,
 * which SendDenStateChange sends and ResetDenChanges discards in favour of the saved state. Pets
 * follow a parallel path: assigned states are merged by id, then SpawnPetsInDen matches them to
 * living actors. A new pet waits in a separate list until its actor reports through AddActivePet.
 */
#include "dens/DenItemManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "actors/Actor_Pet.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAssignedPetItemState.h"
#include "dens/DenManager.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "model/PetInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/MasterpieceItemInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/replies/den/DenReplyMessages.h"
#include "net/requests/DenRoomXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
// The membership-expired popup is a store window, a layer above; it is opened from here.
#include "engine/GameObject.h"
#include "ui/framework/FeatureWindows.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "world/ITouchManager.h"
#include "world/Touchable.h"

namespace {

// Destroys the whole object the item sits on, not just the component. Empty references are
// skipped, so lists with dead entries can be passed through it.
void DestroyDenItemObject(const Engine::Ref<DenItem>& item) {
  if (item) Engine::Object::Destroy(item->gameObject());
}

// Gives -1 when there is no item or it has no accessory record, so callers can compare or erase by
// id without checking for null first.
int32_t DenItemInvId(const DenItem* item) {
  return item && item->denAccessoryInfo ? item->denAccessoryInfo->invId : -1;
}

// Hands the den manager the number of player-art states that are no wallpaper or flooring.
void CountPictures(const DenItemManager::States& states) {
  DenManager* den = DenManager::instance();
  if (!den) return;
  const auto pictures = std::count_if(states.begin(), states.end(), [](const auto& state) {
    // The cast picks out player-art records; a missing state, a missing record or a record of
    // another kind gives null and is not counted.
    const auto* picture = state ? dynamic_cast<const MasterpieceItemInfo*>(state->record().get()) : nullptr;
    return picture && !picture->IsFlooringOrWallpaper();
  });
  den->SetMasterpieceCount(static_cast<int32_t>(pictures));
}

}  // namespace

Engine::MemberTable DenItemManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenItemManager>("DenItemManager")
      .Field("defaultFlooring", &DenItemManager::defaultFlooring)
      .Field("defaultWallpaper", &DenItemManager::defaultWallpaper)
      .Field("PlacementObject", &DenItemManager::PlacementObject)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DenItemManager);

// The three chart values are read on the first call and kept. Reset drops them, so the call after
// a Reset reads the chart again; changes to the chart in between are not noticed.
const DenItemManager::Limits& DenItemManager::ReadLimits() {
  if (!limits_)
    limits_ = Limits{GlobalChartData::GetFloatWithDefID("89324"), GlobalChartData::GetFloatWithDefID("89323"),
                     GlobalChartData::GetFloatWithDefID("89322")};
  return *limits_;
}

float DenItemManager::MinMaxOffset() { return ReadLimits().minMaxOffset; }
float DenItemManager::MinScale() { return ReadLimits().minScale; }
float DenItemManager::MaxScale() { return ReadLimits().maxScale; }

// Item objects are destroyed before their list is cleared, because the list is what leads to them.
// The selection is set directly instead of through SetDenItem, so no sound plays, no item reports
// and the placement object is not touched.
void DenItemManager::Reset() {
  for (const auto& item : denItems_) DestroyDenItemObject(item);
  denItems_.clear();
  placedIds_.clear();
  selected_ = nullptr;
  roomInDenPopup_.reset();
  roomForPetPopup_.reset();
  for (const auto& pet : spawningPets_) DestroyDenItemObject(pet);
  spawningPets_.clear();
  currentWallpaper.reset();
  currentFlooring.reset();
  wallpaperData = flooringData = defaultWallpaperData = defaultFlooringData = nullptr;
  MPWallpaperTexture = MPFlooringTexture = nullptr;
  mpWallpaperInfo_.reset();
  mpFlooringInfo_.reset();
  defaultWallpaperInfo_.reset();
  defaultFlooringInfo_.reset();
  changedStates_.clear();
  changedPetStates_.clear();
  previousStates_.clear();
  limits_.reset();
  isMoving_ = false;
  groundHeight_ = {};
  IgnoreNextPetChange = false;
}

// Notes an edit for later sending. The portal id comes from the argument, else from the record,
// else it is -1; the name falls back the same way. For example, with portalInvId -1, an empty name
// and a record holding 42, the state gets 42 and the record's name. If the item goes out of use,
// or the name passed is the text "null", the id becomes 0 and the name empty.
void DenItemManager::ModifyDenState(const std::shared_ptr<DenAccessoryInfo>& record, const DenItem* item, bool inUse,
                                    bool /*fromDenState*/, int32_t portalInvId, const std::string& portalUserName) {
  // Works on a copy, so the portal values set below do not reach the item's own placement. Without
  // an item, as on removal, the state gets a default placement.
  DenItemState::Placement placement = item ? item->placement : DenItemState::Placement{};
  int32_t portalId = portalInvId != -1 ? portalInvId : record ? record->portalDbUserId : -1;
  std::string portalName = !portalUserName.empty() ? portalUserName : record ? record->portalUsername : std::string();
  if (!inUse || portalUserName == "null") {
    portalId = 0;
    portalName.clear();
  }
  // A pet's edit is handed to ModifyPetState as well; the accessory list further down takes an
  // entry only when a record was passed.
  if (item && item->IsPet()) ModifyPetState(item, inUse);
  placement.portalDbUserId = portalId;
  placement.portalUsername = portalName;
  // The item's record takes the resolved portal too, so a later call without portal arguments
  // falls back to the same values.
  if (item && item->denAccessoryInfo) {
    item->denAccessoryInfo->portalDbUserId = portalId;
    item->denAccessoryInfo->portalUsername = portalName;
  }
  // There is one pending state per inventory id. Placing, moving and then removing item 7 leaves a
  // single entry holding the last values, not three.
  if (record) {
    const auto pending = std::find_if(changedStates_.begin(), changedStates_.end(),
                                      [&](const auto& state) { return state->invId() == record->invId; });
    if (pending != changedStates_.end()) (*pending)->Update(inUse, std::move(placement));
    else changedStates_.push_back(std::make_shared<DenItemState>(record, inUse, std::move(placement)));
  }
  // Sent for every call, also when no record was given and nothing was added to the list.
  CoreMessageManager::SendMessage(EventID::OnDenModified);
}

// Does nothing when no edit is pending. The request and the eco check both read the pending list,
// so it is cleared only after them. The saved states are rebuilt from the items as they stand now,
// which makes the sent layout the one a later ResetDenChanges returns to.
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
  RemoteAnalyticsManager::LogEventWithUUID("den_editing_completed");
}

// Pet assignments go out in a request of their own and, like the item edits, are cleared only
// after they have been handed over.
void DenItemManager::SendAssignedPetStateChange() {
  if (changedPetStates_.empty()) return;
  DenRoomXtHandler::RequestPetAssign(changedPetStates_);
  changedPetStates_.clear();
}

// Takes an item out without recording a removal: a pending edit for the id is dropped and nothing
// is added in its place. RemoveDenItem is the variant that can record one.
void DenItemManager::RecycleDenAccessory(int32_t invId) {
  std::erase_if(changedStates_, [invId](const auto& state) { return state->invId() == invId; });
  // The predicate also destroys the object. That works because erase_if calls it exactly once per
  // element.
  std::erase_if(denItems_, [invId](const Engine::Ref<DenItem>& item) {
    if (!item || !item->denAccessoryInfo || item->denAccessoryInfo->invId != invId) return false;
    DestroyDenItemObject(item);
    return true;
  });
  placedIds_.erase(invId);
}

// Deselects, unlists the id and destroys the object, in that order, since the id is read from the
// live item. The entry in denItems_ is left to the caller, which must remove it. Passing true for
// destroying keeps the deselection free of sound and reports.
void DenItemManager::Forget(const Engine::Ref<DenItem>& item) {
  if (selected_.get() == item.get()) SetDenItem(nullptr, true);
  placedIds_.erase(DenItemInvId(item.get()));
  DestroyDenItemObject(item);
}

void DenItemManager::DropPendingChange(int32_t invId) {
  std::erase_if(changedStates_, [invId](const auto& state) { return state->invId() == invId; });
}

// The record is copied out first, because the item must not be read once Forget has destroyed it.
// The change is therefore recorded with a null item, giving a not-in-use state with default
// placement and no portal.
void DenItemManager::RemoveDenItem(DenItem* item, bool recordChange) {
  if (!item) return;
  const Engine::Ref<DenItem> ref(item);
  const auto record = item->denAccessoryInfo;
  std::erase_if(denItems_, [&](const Engine::Ref<DenItem>& placed) { return placed.get() == item; });
  Forget(ref);
  if (recordChange && record) ModifyDenState(record, nullptr, false, false, -1, "");
  FeatureWindows::UpdateDenPlacedItemCount();
}

bool DenItemManager::ItemIsOwned(const std::vector<std::shared_ptr<DenAccessoryInfo>>& owned,
                                 const DenAccessoryInfo& record) {
  return std::any_of(owned.begin(), owned.end(), [&](const auto& mine) { return mine && mine->invId == record.invId; });
}

// A den that is not the local player's has no limit here. While the popup is up the answer is
// false without counting, so repeated tries do not queue a second one; closing it makes the check
// run again.
bool DenItemManager::RoomInDen() {
  if (!DenManager::MyDen()) return true;
  if (roomInDenPopup_) return false;
  std::erase_if(denItems_, [](const Engine::Ref<DenItem>& item) { return !item; });
  // Wallpaper and flooring count as one item each. With a limit of 100, 97 items plus both make 99
  // and there is room; 98 plus both make 100 and there is none.
  const int32_t count = static_cast<int32_t>(denItems_.size()) + (currentWallpaper ? 1 : 0) + (currentFlooring ? 1 : 0);
  const int32_t limit = SharedUtils::DenAccessoriesRoomMax();
  if (count < limit) return true;
  Dbg::Log("No room in den: " + Invariant::ToString(count) + "/" + Invariant::ToString(limit));
  roomInDenPopup_ = KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("17385", {limit}),
                                                    LocalizationChartData::GetString("17386"),
                                                    [](const std::string&) { roomInDenPopup_.reset(); });
  return false;
}

// Returns the den to the saved states and forgets pending edits. If items 1, 2 and 4 stand in the
// den and 1, 2 and 3 are saved as in use, then 1 and 2 move back, 3 is spawned and 4 is destroyed.
void DenItemManager::ResetDenChanges() {
  const bool myDen = DenManager::MyDen();
  const auto owner = DenManager::Owner();
  const bool ownerIsMember = owner && owner->isMember();
  std::erase_if(denItems_, [](const Engine::Ref<DenItem>& item) { return !item; });
  UpdateHotSpotTextures.Invoke(nullptr);
  CountPictures(previousStates_);
  // Copied before the loop, so items spawned during it are not in the copy and survive the
  // clean-up. Each item claimed by an in-use state is struck off; what is left has to go.
  std::vector<Engine::Ref<DenItem>> leftovers = denItems_;
  bool memberOnlyMet = false;
  for (const auto& state : previousStates_) {
    if (!state) continue;
    const int32_t invId = state->invId();
    if (currentWallpaper && currentWallpaper->invId == invId) {
      if (!state->inUse()) currentWallpaper.reset();
      continue;
    }
    if (currentFlooring && currentFlooring->invId == invId) {
      if (!state->inUse()) currentFlooring.reset();
      continue;
    }
    const auto placed = std::find_if(leftovers.begin(), leftovers.end(),
                                     [invId](const Engine::Ref<DenItem>& item) { return DenItemInvId(item.get()) == invId; });
    if (placed != leftovers.end()) {
      // An item whose saved state is not in use stays among the leftovers and is destroyed after
      // the loop.
      if (state->inUse()) {
        (*placed)->OnDenStateFromServer(*state);
        leftovers.erase(placed);
      }
      continue;
    }
    if (state->inUse()) SpawnFromState(*state, myDen, ownerIsMember, memberOnlyMet);
  }
  for (const auto& item : leftovers) {
    std::erase_if(denItems_, [&](const Engine::Ref<DenItem>& placed) { return placed.get() == item.get(); });
    Forget(item);
  }
  changedStates_.clear();
  // With no item there is nothing to report, so deselecting does not make an item record a new
  // edit after the list was cleared.
  SetDenItem(nullptr, false);
}

// Three frames later, compares what is placed with the local user's accessories by inventory id
// and takes out what is not among them. Without a user by then, nothing is touched.
void DenItemManager::VerifyItemsInDen() {
  OV::Waiters::WaitController::DoAfterFrames(3, [] {
    const auto me = UserInfo::Me::User();
    if (!me) return;
    const auto& owned = me->denAccessories();
    for (auto* surface : {&currentWallpaper, &currentFlooring})
      if (*surface && !ItemIsOwned(owned, **surface)) {
        DropPendingChange((*surface)->invId);
        surface->reset();
      }
    // A copy: removing an item must not skip the one after it.
    const std::vector<Engine::Ref<DenItem>> placed = denItems_;
    for (const auto& item : placed) {
      if (!item || !item->denAccessoryInfo || ItemIsOwned(owned, *item->denAccessoryInfo)) continue;
      // The old edit is dropped first, so the removal recorded next enters as a fresh not-in-use
      // state.
      DropPendingChange(item->denAccessoryInfo->invId);
      RemoveDenItem(item.get(), true);
    }
  });
}

// Selecting the item that is already selected does nothing. The new selection is stored before the
// touch manager is told, so a nested call with the same item ends at the first test. With
// destroying set, the item does not report and no sound plays. Without a manager instance the
// selection still changes, but the placement object and sound are skipped.
void DenItemManager::SetDenItem(DenItem* item, bool destroying) {
  if (item != selected_.get()) {
    selected_ = item;
    if (!item)
      if (ITouchManager* touch = ITouchManager::instance()) touch->SelectTouchable(nullptr);
    if (DenItemManager* manager = instance()) {
      if (item)
        manager->SetPlacementObject();
      else
        manager->ResetPlacementObject();
    }
    if (!destroying) {
      if (item) item->ModifyDenItemState(false);
      DenItemManager* manager = instance();
      if (manager && DenManager::IsCustomizing()) {
        const Engine::Ref<CoreAudioSource>& sound = item ? manager->itemPlacedSound : manager->itemRemovedSound;
        if (sound) CoreAudioManager::PlayUISound(sound.get());
      }
    }
  }
}

// A button press turns by 45 degrees, a gesture by the touch target's current rotation, or 0
// without a target. Clockwise adds to the yaw: from 90 a button press gives 135, the other way 45.
void DenItemManager::DenItemRotate(bool button, bool clockwise) {
  DenItem* item = selected_.get();
  if (!item) return;
  float turn = 45;
  if (!button) {
    const auto* touch = item->gameObject()->GetComponent<Touchable>();
    turn = touch ? touch->currentRotation : 0;
  }
  Engine::Vector3 rotation = item->EulerRotation();
  rotation.y += clockwise ? turn : -turn;
  item->SetEulerRotation(rotation);
  // The setter reports by itself only once the item's values are loaded; this call records the
  // turn before that too. When both happen, they update the same pending entry.
  ModifyDenState(item->denAccessoryInfo, item, true, false, -1, "");
  if (button)
    DBG_LOG("#Den# " + (item->denAccDef ? item->denAccDef->defName : std::string()) + " turned to " +
            Invariant::ToString(item->EulerRotation().y, "F0"));
}

// Rebuilds instead of reconciling: with every item and pending edit gone, OnDenState finds no
// match among the items and spawns those in use anew.
void DenItemManager::OnDenStateError(const States& stateList) {
  Dbg::LogError("OnDenStateError_External");
  for (auto it = denItems_.rbegin(); it != denItems_.rend(); ++it) Forget(*it);
  denItems_.clear();
  changedStates_.clear();
  OnDenState(stateList);
}

// Applies a full list from the server. Entries are handled in order: current wallpaper or flooring
// first, then items already placed, then new ones. Placed items that the list does not mention are
// left standing.
void DenItemManager::OnDenState(const States& stateList) {
  const bool myDen = DenManager::MyDen();
  const auto owner = DenManager::Owner();
  const bool ownerIsMember = owner && owner->isMember();
  bool memberOnlyMet = false;
  int32_t placedCount = 0, movedCount = 0, removedCount = 0;
  std::erase_if(denItems_, [](const Engine::Ref<DenItem>& item) { return !item; });
  UpdateHotSpotTextures.Invoke(nullptr);
  CountPictures(stateList);
  // The first placed item of each inventory id, as a search of the list in order finds it.
  std::unordered_map<int32_t, DenItem*> byId;
  byId.reserve(denItems_.size());
  // emplace leaves an existing key alone, so of two items with id 7 the earlier one stays in the
  // map.
  for (const Engine::Ref<DenItem>& item : denItems_)
    if (DenItem* live = item.get(); live && live->denAccessoryInfo) byId.emplace(live->denAccessoryInfo->invId, live);
  for (const auto& state : stateList) {
    if (!state) continue;
    const int32_t invId = state->invId();
    // Surfaces are not den items and would not be found in the map, so they are tested first. One
    // that is in use is already shown and needs nothing.
    if (currentWallpaper && currentWallpaper->invId == invId) {
      if (!state->inUse()) RevertWallpaper(true);
      continue;
    }
    if (currentFlooring && currentFlooring->invId == invId) {
      if (!state->inUse()) RevertFlooring(true);
      continue;
    }
    if (const auto placed = byId.find(invId); placed != byId.end()) {
      DenItem* item = placed->second;
      if (state->inUse()) {
        item->OnDenStateFromServer(*state);
        ++movedCount;
      } else {
        // The reference keeps the item reachable for Forget after its list entry is gone. The map
        // holds raw pointers, so its entry must go before the object is destroyed; a repeated id
        // later in the list would otherwise reach a dead item.
        const Engine::Ref<DenItem> gone(item);
        byId.erase(placed);
        std::erase_if(denItems_, [item](const Engine::Ref<DenItem>& entry) { return entry.get() == item; });
        Forget(gone);
        ++removedCount;
      }
      continue;
    }
    if (!state->inUse()) continue;
    if (DenItem* spawned = SpawnFromState(*state, myDen, ownerIsMember, memberOnlyMet)) {
      // A second entry for the same id then moves this item instead of spawning another.
      byId.emplace(invId, spawned);
      ++placedCount;
    }
  }
  // Shown only in the player's own den, when the owner is no member, a member-only item came up
  // for spawning and the user's bit is not yet set. Items that were merely moved do not trigger
  // it.
  if (myDen && !ownerIsMember && memberOnlyMet && !UserInfo::Me::GetUserVarBit("20515", 23))
    FeatureWindows::OpenMemberExpired("", "57353");
  previousStates_ = stateList;
  DBG_LOG("#Den# Den state of " + Invariant::ToString(static_cast<int32_t>(stateList.size())) + " entries: " +
          Invariant::ToString(placedCount) + " placed, " + Invariant::ToString(movedCount) + " moved, " +
          Invariant::ToString(removedCount) + " taken out");
}

// Returns the new item, or null when the record is missing, the def is no den accessory, a
// member-only item is withheld, or the state is a surface. memberOnlyMet is set before the
// membership test, so the caller learns of withheld items too; it is never set back to false here.
DenItem* DenItemManager::SpawnFromState(const DenItemState& state, bool myDen, bool ownerIsMember, bool& memberOnlyMet) {
  if (!state.record()) return nullptr;
  const auto* def = dynamic_cast<const DenAccessoryDef*>(state.record()->def.get());
  if (!def) return nullptr;
  if (def->isMemberOnly()) {
    memberOnlyMet = true;
    if (!ownerIsMember && !myDen) return nullptr;
  }
  // Wallpaper and flooring are applied by a routine and do not enter the item list. Without a
  // runner they are not applied.
  if (def->IsWallaperOrFlooring()) {
    if (GCR* runner = GCR::instance())
      runner->StartCoroutine(UpdateWallpaperOrFloor(static_cast<int32_t>(def->itemType), state.record(),
                                                    state.record()->def, true));
    return nullptr;
  }
  // The item is listed before its set-up starts, so a further state list finds it by id even while
  // its model is still loading. SetupPositioning holds the placement until the model is there.
  DenItem* item = DenItem::Create(state.record()->def, state.record(), state.placement());
  denItems_.emplace_back(item);
  placedIds_.insert(state.invId());
  item->SetInfo(state.record(), false, false);
  item->SetupPositioning(state.placement());
  // In the player's own den member-only items are spawned even without membership; this call then
  // hides them.
  if (myDen) item->ToggleMembership(false);
  return item;
}

void DenItemManager::OnDenStateError_External(DenStateErrorMessage& message) { OnDenStateError(message.StateList); }

// The pet leaves the waiting list before the duplicate test, so that happens even if the actor is
// already listed as active. Adding the same actor twice has no further effect.
void DenItemManager::AddActivePet(Actor_Pet* pet) {
  if (pet)
    if (DenItem* item = FindDenItem(pet->transform()))
      std::erase_if(spawningPets_, [item](const Engine::Ref<DenItem>& spawning) { return !spawning || spawning.get() == item; });
  if (!pet || std::find(activePets_.begin(), activePets_.end(), Engine::Ref<Actor_Pet>(pet)) != activePets_.end()) return;
  activePets_.emplace_back(pet);
}

bool DenItemManager::PetExistsInWorld(int32_t petInvId) const {
  return std::any_of(activePets_.begin(), activePets_.end(), [petInvId](const Engine::Ref<Actor_Pet>& pet) {
    const auto record = pet ? pet->Info() : nullptr;
    return record && record->invId == petInvId;
  });
}

// Merges the message into the assigned states: not-in-use entries are erased, known ones updated,
// others added. Pets the message does not name stay assigned. The ignore flag swallows one whole
// message and then clears itself.
void DenItemManager::OnDenAssignedPets(DenAssignedPetsMessage& message) {
  if (IgnoreNextPetChange) {
    IgnoreNextPetChange = false;
    DBG_LOG("#Den# Assigned pets dropped once after the den switch");
    return;
  }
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
  SpawnPetsInDen();
}

namespace {

int32_t DenPetInvId(const Engine::Ref<Actor_Pet>& pet) {
  const auto record = pet ? pet->Info() : nullptr;
  return record ? record->invId : -1;
}

}  // namespace

// First removes active pets that are no longer assigned, then moves each assigned pet that exists
// and spawns the rest. A pet without a record has id -1, so it normally matches no assignment and
// is removed.
void DenItemManager::SpawnPetsInDen() {
  std::erase_if(spawningPets_, [](const Engine::Ref<DenItem>& item) { return !item; });
  std::erase_if(activePets_, [](const Engine::Ref<Actor_Pet>& pet) { return !pet; });
  // Each removal takes the pet out of the list: the same place is looked at again.
  for (size_t i = 0; i < activePets_.size();) {
    if (assignedPetStates_.contains(DenPetInvId(activePets_[i]))) ++i;
    else RemoveActivePet(activePets_[i].get(), true);
  }
  int32_t moved = 0, spawned = 0;
  for (const auto& [invId, state] : assignedPetStates_) {
    if (!state) continue;
    // Only position and the rotation values come from the pet's state; the rest of the placement
    // keeps its defaults.
    DenItemState::Placement where;
    where.position = state->position;
    where.rotation = state->rotation;
    where.wallRotation = state->wallRotation;
    where.newRotation = state->usingNewRotation;
    bool matched = false;
    for (const Engine::Ref<Actor_Pet>& pet : activePets_) {
      if (DenPetInvId(pet) != invId) continue;
      if (DenItem* item = FindDenItem(pet->transform())) {
        item->SetupPositioning(where);
        matched = true;
      }
    }
    // A pet put out or spawned moments ago has no actor yet: it takes the placement too (a second
    // push meanwhile would otherwise put a second copy of it into the den).
    for (const Engine::Ref<DenItem>& item : spawningPets_) {
      // Empty entries were erased at the top of the method, so the reference can be followed
      // without a check.
      if (!item->petInfo || item->petInfo->invId != invId) continue;
      item->SetupPositioning(where);
      matched = true;
    }
    if (matched) {
      ++moved;
      continue;
    }
    if (!state->inUse || !state->petInfo) continue;
    SpawnPetItem(state->petInfo, where);
    ++spawned;
  }
  DBG_LOG("#Den# Den pets of " + Invariant::ToString(static_cast<int32_t>(assignedPetStates_.size())) +
          " assigned: " + Invariant::ToString(spawned) + " spawned, " + Invariant::ToString(moved) + " moved");
}

// The parent is set without keeping the world position, so the position is applied afterwards. The
// item must be on the waiting list before SetInfo starts the set-up, because AddActivePet takes it
// off again once the actor exists.
DenItem* DenItemManager::SpawnPetItem(const std::shared_ptr<PetInfo>& record, const DenItemState::Placement& where) {
  DenItem* item = DenItem::CreatePet(record, where);
  if (DenItemManager* manager = instance()) item->transform()->SetParent(manager->transform(), false);
  item->transform()->SetPosition(where.position);
  spawningPets_.emplace_back(item);
  item->SetInfo(record, false, false);
  item->SetupPositioning(where);
  return item;
}

// Empty entries leave the list along with the pet. An actor with no den item is simply destroyed
// and no change is recorded.
void DenItemManager::RemoveActivePet(Actor_Pet* pet, bool recordChange) {
  std::erase_if(activePets_, [pet](const Engine::Ref<Actor_Pet>& active) { return !active || active.get() == pet; });
  if (!pet) return;
  DenItem* item = FindDenItem(pet->transform());
  if (!item) {
    Engine::Object::Destroy(pet->gameObject());
    return;
  }
  // Must come before RemoveDenItem, which destroys the item this reads.
  if (recordChange) ModifyPetState(item, false);
  RemoveDenItem(item, recordChange);
}

void DenItemManager::RemoveActivePet(int32_t petInvId, bool recordChange) {
  const auto found = std::find_if(activePets_.begin(), activePets_.end(),
                                  [petInvId](const Engine::Ref<Actor_Pet>& pet) { return DenPetInvId(pet) == petInvId; });
  if (found != activePets_.end()) RemoveActivePet(found->get(), recordChange);
}

// Loops because several actors may carry the same id. Each pass takes the first match off the
// active list, so the loop ends.
void DenItemManager::RemovePetFromWorld(int32_t petInvId) {
  while (PetExistsInWorld(petInvId)) RemoveActivePet(petInvId, true);
}

// Works like RoomInDen, but counts living active pets. With a limit of 10, nine leave room and ten
// do not.
bool DenItemManager::RoomForPet() {
  if (!DenManager::MyDen()) return true;
  if (roomForPetPopup_) return false;
  std::erase_if(activePets_, [](const Engine::Ref<Actor_Pet>& pet) { return !pet; });
  const int32_t count = static_cast<int32_t>(activePets_.size());
  const int32_t limit = SharedUtils::DenPetsRoomMax();
  if (count < limit) return true;
  Dbg::Log("No room for pet: " + Invariant::ToString(count) + "/" + Invariant::ToString(limit));
  roomForPetPopup_ = KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("34427", {limit}),
                                                     LocalizationChartData::GetString("17386"),
                                                     [](const std::string&) { roomForPetPopup_.reset(); });
  return false;
}

// Only remembers the id; nothing is played or sent from here.
void DenItemManager::OnDenAudioSwitched(DenAudioSwitchMessage& message, bool /*fromServer*/) {
  denAudioDefId_ = message.AudioDefID;
}

bool DenItemManager::DenContainsAdvDDChanges() {
  for (const Engine::Ref<DenItem>& item : denItems_)
    if (item && item->HasAdvancedDenDecoratingChanges()) return true;
  return false;
}
