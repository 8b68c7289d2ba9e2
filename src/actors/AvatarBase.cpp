/*
 * Applies server messages about an avatar to its look, object name, name bar, pet and flight
 * state. The handlers are reached through the message bus: AddListener connects one row of the
 * Listener table to its event, message type and handler under a tag, and RemoveListener takes the
 * same row out. Handlers that change the look write the shared record first where they own that
 * step, then call the rebuild methods inherited from ActorBase. A derived class chooses which rows
 * it adds and must remove each with the tag it used.
 */
#include "actors/AvatarBase.h"

#include "actors/ActorOverlay.h"
#include "actors/Actor_Pet.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/clothing/ClothingMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "net/replies/social/ChatMessages.h"
#include "ui/framework/IHud.h"

namespace {

// ActorUI is asked only when the actor uses a UI, and an actor without an overlay is skipped, so
// handlers can call this for every avatar.
void RefreshNameBarOf(ActorBase& actor) {
  if (UI_Actor* overlay = actor.usesActorUI ? actor.ActorUI() : nullptr) ActorOverlay::RefreshNameBar(overlay);
}

}  // namespace

// Unpacks the message and hands over to the bool overload, which is the one that sets the flag.
void AvatarBase::OnAvatarFlight(AvatarFlightMessage& message) { OnAvatarFlight(message.IsFlying); }

void AvatarBase::OnAvatarSwitch(AvatarSwitchMessage& message) {
  if (!message.Success() || !message.AvatarInfo) return;
  // Holds its own reference, so the record stays alive through the whole handler whatever happens
  // to the message.
  const std::shared_ptr<AvatarInfo> record = message.AvatarInfo;
  // The user's record is updated before the rebuild, so whatever reads the user's current avatar
  // while the look is being built already finds the new one. An avatar without a user still gets
  // the new look.
  if (userInfo) {
    userInfo->CurrentAvInfo = record;
    userInfo->CurrentAvatar = this;
  }
  // No completion callback is given. The last argument depends on the record's material override,
  // while the other handlers here pass false.
  UpdateAvatarInfo(record, nullptr, record->HasMaterialOverride(true));
  // The object was named after the earlier record, so the name has to follow the switch.
  gameObject()->SetName(record->LocalizedNameText());
  RefreshNameBarOf(*this);
  // The cast gives null for a record whose definition is not an AvatarDef, and flight is then left
  // as it was. Remote avatars are skipped here; their flag follows flight messages.
  const auto def = std::dynamic_pointer_cast<AvatarDef>(record->def);
  if (IsLocal() && def && !def->canFly()) SetIsFlying(false);
}

// When the avatar is shown as its pet, the pet is the avatar's own look, so the whole look is
// rebuilt from the avatar's record and the message's pet is not read. Otherwise the pet alone is
// updated, and only if this avatar uses pets and has a record.
void AvatarBase::OnPetSwitch(PetSwitchMessage& message) {
  if (IsPlayAsYourPet()) {
    UpdateAvatarInfo(avatarInfo(), nullptr, false);
    RefreshNameBarOf(*this);
  } else if (usesPets && avatarInfo()) {
    UpdatePetFromInfo(message.PetInfo, message.ForSecondaryPet);
  }
}

// The message may concern another avatar, so records are compared by inventory id and not by
// pointer: the message can carry a different object for the same item.
void AvatarBase::OnAvatarData(AvatarDataMessage& message) {
  const std::shared_ptr<AvatarInfo> own = avatarInfo();
  if (message.AvInfo && own && message.AvInfo->invId == own->invId) {
    // The actors registered with the old record are brought up to date first; then the actor the
    // user currently shows, which need not be this one, is rebuilt from the record in the message.
    own->ApplyChangesToRegisteredActors();
    const auto user = message.AvInfo->userInfo();
    if (ActorBase* current = user ? user->CurrentAvatar.get() : nullptr)
      current->UpdateAvatarInfo(message.AvInfo, nullptr, false);
  }
  // Runs for every data message, including those whose id does not match this avatar.
  if (IHud* hud = IHud::instance()) hud->UpdateTreasureHuntCount();
}

// The message type is spelled out in each row because some handlers are overloaded: OnAvatarFlight
// also takes a bool and OnClothingChangedList also takes nothing, and the type selects the right
// one.
void AvatarBase::AddListener(Listener which, const std::string& tag) {
  using M = CoreMessageManager;
  using N = NetworkEventID;
  // Without a default case, a compiler with switch warnings on can report a new Listener value
  // that has no row.
  switch (which) {
    case Listener::Switch:
      return M::AddListener<AvatarBase, AvatarSwitchMessage>(N::OnAvatarSwitch, this, &AvatarBase::OnAvatarSwitch, tag);
    case Listener::PetSwitch:
      return M::AddListener<AvatarBase, PetSwitchMessage>(N::OnPetSwitch, this, &AvatarBase::OnPetSwitch, tag);
    case Listener::Data:
      return M::AddListener<AvatarBase, AvatarDataMessage>(N::OnAvatarData, this, &AvatarBase::OnAvatarData, tag);
    case Listener::ClothingChanged:
      return M::AddListener<AvatarBase, ClothingChangedListMessage>(N::OnClothingChangedList, this,
                                                                    &AvatarBase::OnClothingChangedList, tag);
    // The changed and in-use events have separate handlers but both end in
    // UpdateAccessoriesFromInfo, so either one refreshes the accessories in full.
    case Listener::ClothingInUse:
      return M::AddListener<AvatarBase, ClothingInUseListMessage>(N::OnClothingInUseList, this,
                                                                  &AvatarBase::OnClothingInUseList, tag);
    case Listener::HostPvp:
      return M::AddListener<AvatarBase, ChatHostPvpMessage>(N::HostPVP, this, &AvatarBase::OnHostPVP, tag);
    case Listener::Emote:
      return M::AddListener<AvatarBase, ChatEmoteMessage>(N::AvatarEmote, this, &AvatarBase::OnShowEmote, tag);
    case Listener::PetClothingChanged:
      return M::AddListener<AvatarBase, PetClothingChangedListMessage>(N::OnPetClothingChangedList, this,
                                                                       &AvatarBase::OnPetClothingChanged, tag);
    case Listener::PetClothingInUse:
      return M::AddListener<AvatarBase, PetClothingInUseListMessage>(N::OnPetClothingInUseList, this,
                                                                     &AvatarBase::OnPetClothingInUse, tag);
    case Listener::Flight:
      return M::AddListener<AvatarBase, AvatarFlightMessage>(N::OnAvatarFlight, this, &AvatarBase::OnAvatarFlight, tag);
  }
}

// Must mirror AddListener row by row: event, message type, handler and tag are what identify the
// registration. When a row is added or changed there, change it here too, or the old registration
// stays behind.
void AvatarBase::RemoveListener(Listener which, const std::string& tag) {
  using M = CoreMessageManager;
  using N = NetworkEventID;
  switch (which) {
    case Listener::Switch:
      return M::RemoveListener<AvatarBase, AvatarSwitchMessage>(N::OnAvatarSwitch, this, &AvatarBase::OnAvatarSwitch,
                                                                tag);
    case Listener::PetSwitch:
      return M::RemoveListener<AvatarBase, PetSwitchMessage>(N::OnPetSwitch, this, &AvatarBase::OnPetSwitch, tag);
    case Listener::Data:
      return M::RemoveListener<AvatarBase, AvatarDataMessage>(N::OnAvatarData, this, &AvatarBase::OnAvatarData, tag);
    case Listener::ClothingChanged:
      return M::RemoveListener<AvatarBase, ClothingChangedListMessage>(N::OnClothingChangedList, this,
                                                                       &AvatarBase::OnClothingChangedList, tag);
    case Listener::ClothingInUse:
      return M::RemoveListener<AvatarBase, ClothingInUseListMessage>(N::OnClothingInUseList, this,
                                                                     &AvatarBase::OnClothingInUseList, tag);
    case Listener::HostPvp:
      return M::RemoveListener<AvatarBase, ChatHostPvpMessage>(N::HostPVP, this, &AvatarBase::OnHostPVP, tag);
    case Listener::Emote:
      return M::RemoveListener<AvatarBase, ChatEmoteMessage>(N::AvatarEmote, this, &AvatarBase::OnShowEmote, tag);
    case Listener::PetClothingChanged:
      return M::RemoveListener<AvatarBase, PetClothingChangedListMessage>(N::OnPetClothingChangedList, this,
                                                                          &AvatarBase::OnPetClothingChanged, tag);
    case Listener::PetClothingInUse:
      return M::RemoveListener<AvatarBase, PetClothingInUseListMessage>(N::OnPetClothingInUseList, this,
                                                                        &AvatarBase::OnPetClothingInUse, tag);
    case Listener::Flight:
      return M::RemoveListener<AvatarBase, AvatarFlightMessage>(N::OnAvatarFlight, this, &AvatarBase::OnAvatarFlight,
                                                                tag);
  }
}
