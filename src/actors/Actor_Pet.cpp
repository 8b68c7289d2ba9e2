/*
 * Keeps pets registered with AvatarManager from start to destruction, and turns a tagged den
 * message into a coroutine that searches for the named item before handing over to the pet's state
 * machine. A statue is frozen once its mesh is built, AvatarCheck polls the local avatar and may
 * load another level, and AvatarTrigger compares distances in its update. The coroutines take an
 * Engine::Ref to their owner and test it after resuming, because the object can be destroyed while
 * they wait.
 */
#include "actors/Actor_Pet.h"

#include <algorithm>

#include "actors/Actor_Pet_StateMachine.h"
#include "actors/Avatar_Local.h"
#include "actors/DenView.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/den/DenFurnishingMessages.h"
// The check waits while the avatar viewer window shows the player's animals.
#include "ui/framework/FeatureWindows.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

Engine::MemberTable Actor_Pet::MakeMemberTable() {
  return Engine::MemberTableBuilder<Actor_Pet>("Actor_Pet").Base<ActorBase>().Build();
}

KVRT_BUNDLE_COMPONENT(Actor_Pet);

void Actor_Pet::MStart() {
  ActorBase::MStart();
  AvatarManager::RegisterPet(this);
}

// The perch listener was added with this object as its target, so it has to go before the pet
// does.
void Actor_Pet::MOnDestroy() {
  ActorBase::MOnDestroy();
  StopPerchListening();
  AvatarManager::UnregisterPet(this);
}

// Dropping the old listener first matters because removal uses `_cachedTag`, which the next step
// overwrites.
void Actor_Pet::RegisterForPerch(const std::string& tag) {
  StopPerchListening();
  _cachedTag = tag;
  _registeredForPerch = true;
  CoreMessageManager::AddListener<Actor_Pet, DenPetPerchStateMessage>(NetworkEventID::OnDenPetPerch, this,
                                                                      &Actor_Pet::OnDenPetPerch, _cachedTag);
}

// Does nothing when no listener is registered, so both a new registration and destruction can call
// it. The tag must still be the one used in AddListener.
void Actor_Pet::StopPerchListening() {
  if (!_registeredForPerch) return;
  _registeredForPerch = false;
  CoreMessageManager::RemoveListener<Actor_Pet, DenPetPerchStateMessage>(NetworkEventID::OnDenPetPerch, this,
                                                                         &Actor_Pet::OnDenPetPerch, _cachedTag);
}

void Actor_Pet::OnDenPetPerch(DenPetPerchStateMessage& message) {
  const std::shared_ptr<PetInfo> mine = Info();
  if (userInfo && mine) {
    const std::shared_ptr<PetInfo> secondary = userInfo->CurrentPetInfoSecondary();
    if (secondary && secondary->invId == mine->invId) return;
  }
  // A search left from an earlier message could still find its own item and perch the pet there
  // after this newer message, so it is stopped before either branch.
  if (_perchRoutine.IsRunning()) StopCoroutine(_perchRoutine);
  _perchRoutine = {};
  if (message.InventoryId == -1 || !message.Added) {
    if (auto* machine = GetComponent<Actor_Pet_StateMachine>()) machine->StopPlayingWithDenItem();
    return;
  }
  _perchRoutine = StartCoroutine(FindDenItemToPerchOnThenChangeState(Engine::Ref<Actor_Pet>(this), message.InventoryId,
                                                                     message.PerchIndex, message.IsTeleport));
}

// Ten searches of the placed den items, one second apart.
Engine::Routine Actor_Pet::FindDenItemToPerchOnThenChangeState(Engine::Ref<Actor_Pet> self, int32_t inventoryId,
                                                               int32_t perchIndex, bool isTeleport) {
  // Each search comes after a one-second wait, so an item already placed is found after about one
  // second, and a missing one is given up after about ten.
  constexpr int kPerchSearches = 10;
  for (int tries = 0;;) {
    co_yield Engine::WaitForSeconds{1};
    if (!self) co_return;
    if (DenItem* item = DenView::PlacedItem(inventoryId)) {
      if (auto* machine = self->GetComponent<Actor_Pet_StateMachine>())
        machine->PerchOnDenItem(item, perchIndex, isTeleport);
      co_return;
    }
    // The counter goes up only after a failed search: the tenth failure makes it 10 and ends the
    // routine with an error, leaving the pet's state as it was.
    if (++tries >= kPerchSearches) {
      Dbg::LogError(self->gameObject()->name() + " giving up on perching on item " + std::to_string(inventoryId) +
                    " because it never showed up in the scene");
      co_return;
    }
  }
}

void Actor_Statue::MOnEnable() {
  ActorBase::MOnEnable();
  StartCoroutine(SetDirty(Engine::Ref<Actor_Statue>(this)));
}

// Waits for the body and then for the accessories, so that clips brought in by either are present
// when they are switched off.
Engine::Routine Actor_Statue::SetDirty(Engine::Ref<Actor_Statue> self) {
  while (self && !(self->Mesh() && self->Mesh()->finishedBuilding())) co_yield nullptr;
  while (self && self->Mesh() && !self->Mesh()->finishedBuildingAccessories) co_yield nullptr;
  // Both waits also end when the statue or its mesh is gone, so that case is sorted out here.
  if (!self || !self->Mesh()) co_return;
  for (Engine::Animation* clip : self->Mesh()->OffsetBase()->gameObject()->GetComponentsInChildren<Engine::Animation>(true))
    clip->SetEnabled(false);
  // One more frame passes between disabling the clips and setting `frozen`.
  co_yield nullptr;
  if (!self) co_return;
  self->frozen = true;
}

void AvatarCheck::MStart() {
  ManagedBehaviour::MStart();
  StartCoroutine(CheckAvatar(Engine::Ref<AvatarCheck>(this)));
}

// Every `_checkTimer` seconds, once the avatar viewer is closed and the local avatar's body is
// built: a level that requires a dino sends a player who is neither a dino nor playing one out
// to `failedCheckToLevel`, while the player stands or flies in the world, and the check ends.
Engine::Routine AvatarCheck::CheckAvatar(Engine::Ref<AvatarCheck> self) {
  while (self) {
    co_yield Engine::WaitForSeconds{self->_checkTimer};
    while (self && FeatureWindows::AvatarViewerShowing()) co_yield nullptr;
    // The local avatar is fetched afresh on each pass, since it may be missing or replaced while
    // the routine waits.
    while (self) {
      Avatar_Local* local = Avatar_Local::instance();
      if (local && local->Mesh() && local->Mesh()->finishedBuilding()) break;
      co_yield nullptr;
    }
    if (!self) co_return;
    // No yield lies between the loop that found the avatar and this call, so the instance is still
    // the one just tested.
    Actor_Mover_World* mover = Avatar_Local::instance()->Mover();
    const bool inWorld =
        mover && (mover->State() == ActorMoverState::MoveInWorld || mover->State() == ActorMoverState::Flight);
    if (inWorld && self->_requireDino && !SharedUtils::IsDinoLocal()) {
      RoomManager::LoadLevel(self->failedCheckToLevel);
      co_return;
    }
  }
}

// Compares squares to avoid a root: with range 3 the limit is 9, so an offset of (2, 2, 0),
// squared length 8, is inside. A distance equal to the range counts as inside.
bool AvatarTrigger::AvatarInRange(ActorBase* actor) {
  if (!actor) return false;
  const Engine::Vector3 d = actor->transform()->position() - transform()->position();
  return d.sqrMagnitude() <= range * range;
}

void AvatarTrigger::MUpdate() {
  ManagedBehaviour::MUpdate();
  // OnAvatarExited erases from `_avatarsInRange`, so the loop walks a copy. Exits are handled
  // before entries, which lets the sounds for a first entry play when one actor leaves as another
  // arrives.
  const auto inside = _avatarsInRange;
  for (const auto& actor : inside)
    if (!actor || !AvatarInRange(actor.get())) OnAvatarExited(actor.get());
  auto known = [this](ActorBase* actor) {
    return std::any_of(_avatarsInRange.begin(), _avatarsInRange.end(), [actor](const auto& a) { return a.get() == actor; });
  };
  if (useLocalAvatarOnly) {
    Avatar_Local* local = Avatar_Local::instance();
    if (local && !known(local) && AvatarInRange(local)) OnAvatarEntered(local);
    return;
  }
  for (ActorBase* actor : AvatarManager::Avatars())
    if (actor && !known(actor) && AvatarInRange(actor)) OnAvatarEntered(actor);
}

// The actor is added before the count is tested, so a size of 1 means the sphere was empty until
// now.
void AvatarTrigger::OnAvatarEntered(ActorBase* actor) {
  _avatarsInRange.emplace_back(actor);
  if (_avatarsInRange.size() == 1) {
    ToggleObjects();
    PlaySfx(playOnFirstActorEnter);
  } else {
    PlaySfx(playOnAnyActorEnter);
  }
}

void AvatarTrigger::OnAvatarExited(ActorBase* actor) {
  // Entries whose actor has been destroyed are dropped along with the named one, which is why a
  // null actor is accepted here.
  std::erase_if(_avatarsInRange, [actor](const auto& a) { return !a || a.get() == actor; });
  if (_avatarsInRange.empty()) {
    ToggleObjects();
    PlaySfx(playOnLastActorExit);
  } else {
    PlaySfx(playOnAnyActorExit);
  }
}

// Flips each object's own state instead of setting a common one, so a list with one active and one
// inactive object swaps the two.
void AvatarTrigger::ToggleObjects() {
  for (const auto& object : objectsToToggle)
    if (Engine::GameObject* go = object.get()) go->SetActive(!go->activeSelf());
}

void AvatarTrigger::PlaySfx(CoreAudioSource* source) {
  if (source) source->Play();
}
