#pragma once
// What every player avatar shares: the switch, flight and clothing handlers. The bus
// registrations of the avatar kinds come with the networked avatars.
#include "actors/ActorBase.h"

class AvatarBase : public ActorBase {
  KVRT_TYPE(AvatarBase, ActorBase, "AvatarBase")

 public:
  AvatarBase() = default;
  AvatarBase(const AvatarBase& other) = default;
  void OnClothingChangedList() { UpdateAccessoriesFromInfo(); }
  void OnAvatarFlight(bool flying) { SetIsFlying(flying); }
};
