#pragma once
// What the chat senders, the reply router and the status-effect requests read of the room's
// actors, without their classes: the local avatar, its pets and the users of the registered
// avatars. The actors' folder defines these (actors/NetActors.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Actor_Pet;
class UserInfo;

struct NetActors {
  static bool LocalAvatarExists();
  // The local avatar's primary or secondary pet actor; null without the avatar or the pet.
  static Actor_Pet* LocalAvatarPet(bool secondary);
  // The pet actor shows the emote when it is the pet of that inventory id.
  static void ShowPetEmote(Actor_Pet* actor, int32_t petInvId, const std::string& emoteDefId);
  // The user records of the avatars registered in the room, in their server ids' order; avatars
  // without one are left out.
  static std::vector<std::shared_ptr<UserInfo>> RegisteredAvatarUsers();
};
