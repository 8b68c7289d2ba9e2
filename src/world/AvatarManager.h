#pragma once
// The avatars in the room, least form: the actors registered by their owners' game-server user
// ids, the local player's included. A destroyed actor reads as none and is skipped by readers.
// CreateLocal makes the local player's avatar object ("Avatar_Local": the avatar and its body,
// built at once, with no model) at a position and yaw, and records the creation.
#include <cstdint>
#include <map>

#include "engine/Math.h"
#include "engine/Object.h"

class ActorBase;
class Avatar_Local;

class AvatarManager {
 public:
  // Server user id to actor, in id order.
  inline static std::map<int32_t, Engine::Ref<ActorBase>> registeredAvatars;
  // Registers the actor under its user's server id; an actor without a user is not registered.
  static void Register(ActorBase* actor);
  static void Unregister(int32_t serverUserId) { registeredAvatars.erase(serverUserId); }
  // The registered actor of that id; none when there is none or it was destroyed.
  static ActorBase* GetBySfsUserId(int32_t serverUserId);
  static void ClearRegistry() { registeredAvatars.clear(); }
  static Avatar_Local* CreateLocal(Engine::Vector3 position, Engine::Quaternion rotation);
  inline static int32_t localCreations = 0;
};
