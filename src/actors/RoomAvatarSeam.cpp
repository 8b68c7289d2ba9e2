/*
 * Gives the room code its view of the local avatar and control over it, without exposing the actor
 * classes. Each call looks the avatar up anew and keeps nothing, so results follow its creation
 * and destruction. Most queries answer false or null without an avatar, and most commands then do
 * nothing. The body queries separate a body still being built from one that is ready and from one
 * that will not build.
 */
#include "world/RoomAvatarSeam.h"

#include <memory>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/AvatarManager.h"
#include "actors/Avatar_Local.h"
#include "actors/Avatar_Network.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/ActorInfo.h"
#include "model/AvatarInfo.h"

namespace {

// Null without a local avatar, so callers need a single check for both avatar and mover.
Actor_Mover_World* LocalAvatarMover() {
  Avatar_Local* local = Avatar_Local::instance();
  return local ? local->Mover() : nullptr;
}

// The local avatar's body, while it is one that builds: an avatar whose appearance record is
// missing (or names no animal) has nothing to build from and is never waited for.
ActorMesh* BuildingLocalBody() {
  Avatar_Local* avatar = Avatar_Local::instance();
  ActorMesh* body = avatar ? avatar->Mesh() : nullptr;
  if (!body) return nullptr;
  // Both the record and its definition are required; if either is missing, the two building
  // queries below answer false and a wait on them ends.
  const auto model = avatar->CurrentModelInfo();
  return model && model->Def() ? body : nullptr;
}

}  // namespace

bool RoomAvatarSeam::LocalExists() { return Avatar_Local::instance() != nullptr; }

Engine::Transform* RoomAvatarSeam::LocalTransform() {
  Avatar_Local* local = Avatar_Local::instance();
  return local ? local->transform() : nullptr;
}

Engine::GameObject* RoomAvatarSeam::LocalObject() {
  Avatar_Local* local = Avatar_Local::instance();
  return local ? local->gameObject() : nullptr;
}

std::shared_ptr<AvatarInfo> RoomAvatarSeam::LocalInfo() {
  Avatar_Local* local = Avatar_Local::instance();
  return local ? local->Info() : nullptr;
}

void RoomAvatarSeam::CreateLocal(Engine::Vector3 position, Engine::Quaternion rotation) {
  AvatarManager::CreateLocal(position, rotation);
}

void RoomAvatarSeam::DestroyLocal() { Avatar_Local::DestroyInstance(); }

bool RoomAvatarSeam::LocalHasBody() {
  Avatar_Local* local = Avatar_Local::instance();
  return local && local->Mesh();
}

bool RoomAvatarSeam::LocalBodyBuilds() { return BuildingLocalBody() != nullptr; }

// False has two meanings: the body is finished, or there is none that builds. Use LocalBodyBuilt
// to learn whether a body is really there.
bool RoomAvatarSeam::LocalBodyBuilding() {
  const ActorMesh* body = BuildingLocalBody();
  return body && !body->finishedBuilding();
}

bool RoomAvatarSeam::LocalBodyAccessoriesBuilding() {
  const ActorMesh* body = BuildingLocalBody();
  // Accessories have their own flag, so this can still be true after LocalBodyBuilding has turned
  // false.
  return body && !body->finishedBuildingAccessories;
}

// Looks at the mesh directly, without asking for an appearance record, and also requires the mesh
// object, so a finished build that produced no object does not count.
bool RoomAvatarSeam::LocalBodyBuilt() {
  Avatar_Local* local = Avatar_Local::instance();
  const ActorMesh* body = local ? local->Mesh() : nullptr;
  return body && body->finishedBuilding() && body->MeshObject();
}

bool RoomAvatarSeam::LocalMovesInWorld() {
  const Actor_Mover_World* mover = LocalAvatarMover();
  return mover && mover->State() == ActorMoverState::MoveInWorld;
}

// Stricter than LocalMovesInWorld: an avatar moving in the world still does not trigger gates
// while noTriggerGateUntilTeleport is set. LocalResumeMoveInWorld clears that flag.
bool RoomAvatarSeam::LocalGateArmed() {
  const Actor_Mover_World* mover = LocalAvatarMover();
  return mover && mover->State() == ActorMoverState::MoveInWorld && !mover->noTriggerGateUntilTeleport;
}

bool RoomAvatarSeam::LocalFlying() {
  Avatar_Local* local = Avatar_Local::instance();
  return local && local->Mover()->State() == ActorMoverState::Flight;
}

// Writes `touch` only when it returns true; otherwise the caller's value is left as it was.
bool RoomAvatarSeam::LocalTouchNavigating(Engine::Vector3& touch) {
  const Actor_Mover_World* mover = LocalAvatarMover();
  if (!mover || !mover->navTouching) return false;
  touch = mover->lastTouchVector;
  return true;
}

void RoomAvatarSeam::LocalResumeMoveInWorld() {
  Avatar_Local* local = Avatar_Local::instance();
  if (!local) return;
  Actor_Mover_World* mover = local->Mover();
  // The gate block and the old exit target are cleared before the state changes, so the mover
  // enters MoveInWorld without leftovers from an exit.
  mover->noTriggerGateUntilTeleport = false;
  mover->exitDestination = nullptr;
  mover->SetState(ActorMoverState::MoveInWorld);
}

// `synced` only selects which of the two exit states the mover enters.
void RoomAvatarSeam::LocalStartWorldExit(bool synced) {
  if (Actor_Mover_World* mover = LocalAvatarMover())
    mover->SetState(synced ? ActorMoverState::WorldExitTransition : ActorMoverState::WorldExitTransitionNoSync);
}

void RoomAvatarSeam::LocalNavigateTo(Engine::Vector3 position) {
  if (Avatar_Local* local = Avatar_Local::instance()) local->NavigateToPos(position);
}

void RoomAvatarSeam::LocalExitTo(Engine::Transform* destination) {
  if (Avatar_Local* local = Avatar_Local::instance()) local->ExitToPos(destination);
}

void RoomAvatarSeam::LocalTeleport(Engine::Transform* point, Engine::Transform* destination, bool usePointRotation) {
  if (Avatar_Local* local = Avatar_Local::instance()) local->Teleport(point, destination, usePointRotation);
}

// Call this only while LocalExists is true; the routine is taken directly from the avatar
// instance.
Engine::Routine RoomAvatarSeam::LocalShowPendingPersistentEmote() {
  return Avatar_Local::instance()->ShowPendingPersistentEmote();
}

std::vector<Engine::Transform*> RoomAvatarSeam::PlayerAvatarTransforms() {
  std::vector<Engine::Transform*> out;
  // The manager's list may hold other kinds of actor; the casts keep only local and network player
  // avatars, in list order.
  for (ActorBase* actor : AvatarManager::Avatars())
    if (dynamic_cast<Avatar_Local*>(actor) || dynamic_cast<Avatar_Network*>(actor)) out.push_back(actor->transform());
  return out;
}
