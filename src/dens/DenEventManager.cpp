/*
 * Receives den replies from the message bus and passes each one on only when its handler is ready.
 * A listener copies its message into a coroutine, which runs one of the wait routines and then
 * calls a small function that hands the copy to the manager concerned. Listen adds and removes the
 * listeners as one set, guarded by listening_. The den room record takes another path: OnItemInfo
 * waits for the den switch to end, stores the record and then listens for metadata under a tag
 * made from it.
 */
#include "dens/DenEventManager.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/CoreLoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "dens/HotSpotManager.h"
#include "engine/Routine.h"
#include "model/InventoryItemInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/ItemMessages.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/replies/den/DenReplyMessages.h"
#include "util/InvariantNumber.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"

namespace {

// Covers both a load that is queued and one that is running, since either can still replace the
// managers the waits look for.
bool NoDenLoad() { return !CoreLoadingManager::LoadPending() && !CoreLoadingManager::IsLoading(); }

Engine::Routine WaitForDenItemManager() {
  // Each yield of nullptr gives up one frame, so the condition below is first tested after three
  // frames.
  for (int frame = 0; frame < 3; ++frame) co_yield nullptr;
  co_yield Engine::WaitUntil{[] { return DenItemManager::instance() != nullptr && NoDenLoad(); }};
}

Engine::Routine WaitForDenManager() {
  for (int frame = 0; frame < 3; ++frame) co_yield nullptr;
  co_yield Engine::WaitUntil{
      [] { return DenManager::instance() != nullptr && NoDenLoad() && PlayerCamera::instance() != nullptr; }};
}

Engine::Routine WaitForHotSpotManager() {
  co_yield Engine::WaitUntil{[] { return HotSpotManager::instance() != nullptr && NoDenLoad(); }};
}

Engine::Routine WaitForDenItemThenHotSpotManager() {
  // The waits run one after the other, so the three frames and the item manager come before the
  // test for the hot-spot manager.
  co_yield WaitForDenItemManager();
  co_yield WaitForHotSpotManager();
}

// The message copied into the routine, which hands it over once `wait` has run to its end.
template <class M>
Engine::Routine DenEventHandOver(Engine::Routine (*wait)(), std::shared_ptr<M> message, void (*hand)(M&)) {
  // The wait is a plain function pointer called here, so each held message gets a fresh wait
  // routine of its own.
  co_yield wait();
  hand(*message);
}

template <class M>
void DenEventHold(DenEventManager* self, Engine::Routine (*wait)(), M& message, void (*hand)(M&)) {
  // The caller's message is only a reference and the routine outlives this call, so it works on a
  // shared copy. Starting it on this object ties the pending hand-over to the event manager.
  self->StartCoroutine(DenEventHandOver<M>(wait, std::make_shared<M>(message), hand));
}

}  // namespace

// Covers an object destroyed without MOnDestroy. If that has already run, listening_ is false and
// the call returns at once.
DenEventManager::~DenEventManager() { Listen(false); }

void DenEventManager::MStart() {
  SingletonManagerBase::MStart();
  Listen(true);
}

void DenEventManager::MOnDestroy() {
  SingletonManagerBase::MOnDestroy();
  Listen(false);
}

void DenEventManager::Listen(bool on) {
  // Repeated calls with the same value change nothing, so listeners are added and removed in
  // matching pairs.
  if (on == listening_) return;
  listening_ = on;
  using M = CoreMessageManager;
  M::SetListener(on, NetworkEventID::OnDenState, this, &DenEventManager::OnDenState);
  M::SetListener(on, NetworkEventID::OnDenStateError, this, &DenEventManager::OnDenStateError);
  M::SetListener(on, NetworkEventID::OnDenAudioSwitch, this, &DenEventManager::OnDenAudioSwitched);
  M::SetListener(on, NetworkEventID::OnDenAssignedPets, this, &DenEventManager::OnDenAssignedPets);
  M::SetListener(on, NetworkEventID::OnHotspotState, this, &DenEventManager::OnHotSpotState);
  M::SetListener(on, NetworkEventID::OnDenStatusEffect, this, &DenEventManager::OnDenStatusEffect);
  if (on) {
    M::AddListener(this, &DenEventManager::OnItemInfo);
    return;
  }
  M::RemoveListener(this, &DenEventManager::OnItemInfo);
  // Metadata listeners were added one per tag, so they must be removed tag by tag before the list
  // that remembers them is emptied.
  for (const std::string& tag : metaDataTags_) M::RemoveListener(this, &DenEventManager::OnMetaData, tag);
  metaDataTags_.clear();
}

void DenEventManager::OnDenState(DenStateMessage& message) {
  DenEventHold<DenStateMessage>(this, &WaitForDenItemManager, message, [](DenStateMessage& m) {
    if (DenItemManager::instance()) DenItemManager::OnDenState(m.StateList);
  });
}

void DenEventManager::OnDenStateError(DenStateErrorMessage& message) {
  DenEventHold<DenStateErrorMessage>(this, &WaitForDenItemManager, message, [](DenStateErrorMessage& m) {
    if (DenItemManager* items = DenItemManager::instance()) items->OnDenStateError_External(m);
  });
}

void DenEventManager::OnDenAudioSwitched(DenAudioSwitchMessage& message) {
  DenEventHold<DenAudioSwitchMessage>(this, &WaitForDenItemManager, message, [](DenAudioSwitchMessage& m) {
    if (DenItemManager* items = DenItemManager::instance()) items->OnDenAudioSwitched(m, true);
  });
}

void DenEventManager::OnDenAssignedPets(DenAssignedPetsMessage& message) {
  DenEventHold<DenAssignedPetsMessage>(this, &WaitForDenItemManager, message, [](DenAssignedPetsMessage& m) {
    if (DenItemManager* items = DenItemManager::instance()) items->OnDenAssignedPets(m);
  });
}

void DenEventManager::OnHotSpotState(DenHotspotStateMessage& message) {
  DenEventHold<DenHotspotStateMessage>(this, &WaitForDenItemThenHotSpotManager, message, [](DenHotspotStateMessage& m) {
    if (HotSpotManager* hotSpots = HotSpotManager::instance()) hotSpots->OnHotSpotState_External(m);
  });
}

void DenEventManager::OnDenStatusEffect(DenStatusEffectMessage& message) {
  DenEventHold<DenStatusEffectMessage>(this, &WaitForDenManager, message, [](DenStatusEffectMessage& m) {
    if (DenManager* den = DenManager::instance()) den->OnDenStatusEffect(m);
  });
}

void DenEventManager::OnItemInfo(ItemInfoMessage& message) {
  // Item records also arrive for other users and other item types; only the den room of the
  // current den's owner matters here.
  if (message.Username != RoomManager::CurrentDenUserName || message.ItemType != InventoryType::DenRoom) return;
  // A record of another type gives null here, and that null is what gets stored below.
  auto record = std::dynamic_pointer_cast<DenRoomItemInfo>(message.ItemInfo);
  // For example, the user "Ann" with a den room of inventory id 42 gives "Ann.DenRoom.42"; a
  // message without a record uses id 0.
  const std::string tag = message.Username + "." + ItemDefs::InventoryTypeName(message.ItemType) + "." +
                          Invariant::ToString(message.ItemInfo ? message.ItemInfo->invId : 0);
  // The wait can outlast this manager, so the callback holds a Ref and tests it before touching
  // the listeners or the tag list.
  Engine::Ref<DenEventManager> self(this);
  OV::Waiters::WaitController::DoAfter([] { return !DenManager::IsChangingDen; }, [self, record, tag] {
    // denInfo is set only while a den manager exists, but CachedDenInfo is set in either case.
    if (DenManager::instance()) DenManager::denInfo = record;
    DenManager::CachedDenInfo = record;
    if (!self) return;
    CoreMessageManager::AddListener(self.get(), &DenEventManager::OnMetaData, tag);
    // The same record can arrive again, so its tag is stored once and Listen handles it once on
    // removal.
    if (std::find(self->metaDataTags_.begin(), self->metaDataTags_.end(), tag) == self->metaDataTags_.end())
      self->metaDataTags_.push_back(tag);
  });
}

void DenEventManager::OnMetaData(ItemMetaDataValueMessage& /*message*/) {
  // The wall and floor re-apply and the role-play panel come with the hot-spot dens and the
  // role-play stages; nothing of them is built yet.
}
