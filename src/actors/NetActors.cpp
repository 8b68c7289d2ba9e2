/*
 * Answers the network code's questions about live actors from two sources: the local avatar
 * instance with its two active pets, and the avatar manager's register of avatars.
 */
#include "net/NetActors.h"

// The actors' answers to the chat senders, the reply router and the status-effect requests.
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "model/PetInfo.h"
#include "actors/AvatarManager.h"

bool NetActors::LocalAvatarExists() { return Avatar_Local::instance() != nullptr; }

Actor_Pet* NetActors::LocalAvatarPet(bool secondary) {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return nullptr;
  return secondary ? avatar->ActivePetSecondary.get() : avatar->ActivePetPrimary.get();
}

void NetActors::ShowPetEmote(Actor_Pet* actor, int32_t petInvId, const std::string& emoteDefId) {
  // The id check drops an emote meant for a different pet than the one this actor now shows.
  if (actor && actor->Info() && actor->Info()->invId == petInvId) actor->ShowEmote(emoteDefId);
}

std::vector<std::shared_ptr<UserInfo>> NetActors::RegisteredAvatarUsers() {
  std::vector<std::shared_ptr<UserInfo>> users;
  for (const auto& [id, actor] : AvatarManager::registeredAvatars) {
    const ActorBase* avatar = actor.get();
    // Entries whose actor is gone or has no user info are left out, so the result holds no null
    // users and may be shorter than the register.
    if (avatar && avatar->userInfo) users.push_back(avatar->userInfo);
  }
  return users;
}
