#pragma once
// What the room core (the room manager, gates, the level, the player camera and the distance
// checks) asks of the local avatar and of the room's player avatars, without the actor classes.
// The actors define these (actors/RoomAvatarSeam.cpp). A call on the local avatar does nothing,
// or answers none or false, while there is no local avatar.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"

class AvatarInfo;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

struct RoomAvatarSeam {
  // --- the local avatar ---
  static bool LocalExists();
  static Engine::Transform* LocalTransform();
  static Engine::GameObject* LocalObject();
  // Its appearance record.
  static std::shared_ptr<AvatarInfo> LocalInfo();
  // Makes the local avatar from the default local template.
  static void CreateLocal(Engine::Vector3 position, Engine::Quaternion rotation);
  static void DestroyLocal();

  // Its body: it has one; the body is one that builds (its appearance record names an animal);
  // such a body has not finished building, or its accessories; the body is built with its mesh.
  static bool LocalHasBody();
  static bool LocalBodyBuilds();
  static bool LocalBodyBuilding();
  static bool LocalBodyAccessoriesBuilding();
  static bool LocalBodyBuilt();

  // Its mover: it walks in the world; it does and a gate may take it (no teleport pending); it
  // flies (the avatar has a mover); it follows a touch now, giving the touch's last vector.
  static bool LocalMovesInWorld();
  static bool LocalGateArmed();
  static bool LocalFlying();
  static bool LocalTouchNavigating(Engine::Vector3& touch);
  // Back to walking in the world after a failed room join: no gate block, no exit destination.
  static void LocalResumeMoveInWorld();
  // The walk out of the world through a gate, sent to the room or not.
  static void LocalStartWorldExit(bool synced);
  static void LocalNavigateTo(Engine::Vector3 position);
  static void LocalExitTo(Engine::Transform* destination);
  static void LocalTeleport(Engine::Transform* point, Engine::Transform* destination, bool usePointRotation);
  // The pending persistent emote's routine; asked only while the local avatar exists.
  static Engine::Routine LocalShowPendingPersistentEmote();

  // --- the room's player avatars ---
  // The registered local and networked avatars, in registration order.
  static std::vector<Engine::Transform*> PlayerAvatarTransforms();
};
