#pragma once
// What every player avatar shares: the bus handlers of avatar switches, pet switches, avatar data,
// flight and clothing changes, and the registration of them under the avatar's user id. The local
// and the remote avatar register the handlers in their own orders and remove them with the same
// tags.
//
// Until the mover's flight exists, an avatar switch to an animal that cannot fly only clears the
// local avatar's flight flag (the instant landing is the mover's).
#include <string>
#include <string_view>
#include <vector>

#include "actors/ActorBase.h"

class AvatarDataMessage;
class AvatarFlightMessage;
class AvatarSwitchMessage;
class ChatEmoteMessage;
class ChatHostPvpMessage;
class ClothingChangedListMessage;
class ClothingInUseListMessage;
class PetClothingChangedListMessage;
class PetClothingInUseListMessage;
class PetSwitchMessage;

class AvatarBase : public ActorBase {
  KVRT_TYPE(AvatarBase, ActorBase, "AvatarBase")

 public:
  AvatarBase() = default;
  AvatarBase(const AvatarBase& other) = default;
  void OnClothingChangedList() { UpdateAccessoriesFromInfo(); }
  void OnClothingChangedList(ClothingChangedListMessage&) { OnClothingChangedList(); }
  void OnClothingInUseList(ClothingInUseListMessage&) { OnClothingChangedList(); }
  void OnPetClothingChanged(PetClothingChangedListMessage&) { OnPetClothingChangedList(); }
  void OnPetClothingInUse(PetClothingInUseListMessage&) { OnPetClothingChangedList(); }
  void OnAvatarFlight(bool flying) { SetIsFlying(flying); }
  void OnAvatarFlight(AvatarFlightMessage& message);
  // Ignored unless the switch succeeded: the record becomes the user's current one and the look
  // is rebuilt from it.
  void OnAvatarSwitch(AvatarSwitchMessage& message);
  void OnPetSwitch(PetSwitchMessage& message);
  void OnAvatarData(AvatarDataMessage& message);
  // Another player's emote (AvatarBaseEmotes.cpp): "-1" hides the emote, "-2" the persistent
  // one; a persistent emote becomes the record's with its data, and any known emote shows (a
  // still one sent by the local avatar showed when sent). Recorded in `calls` as well.
  void OnShowEmote(ChatEmoteMessage& message);
  // Host announcements over the avatar come with the avatar's actions; recorded in `calls`
  // until then.
  void OnHostPVP(ChatHostPvpMessage&) { calls.emplace_back("OnHostPVP"); }
  std::vector<std::string> calls;

 protected:
  // The shared rows of the listener table, each under `tag`; Remove takes out the same rows.
  enum class Listener { Switch, PetSwitch, Data, ClothingChanged, ClothingInUse, HostPvp, Emote, PetClothingChanged,
                        PetClothingInUse, Flight };
  void AddListener(Listener which, const std::string& tag);
  void RemoveListener(Listener which, const std::string& tag);
};
