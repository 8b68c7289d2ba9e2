/*
 * Tells whether the avatar def has a positive movement offset and whether either of two fixed
 * accessory ids is worn, and disables the animator while the mesh is static.
 */
#include "actors/ActorMeshLaterSteps.h"

#include "actors/ActorMesh.h"
#include "data/defs/AvatarDef.h"
#include "engine/Animator.h"

bool ActorMesh::UsesMovementOffset() const { return _avatarDef && _avatarDef->movementOffset > 0; }

void ActorMesh::SetIsStatic(bool on) {
  _isStatic = on;
  if (Engine::Animator* animator = MeshAnimator()) animator->SetEnabled(!on);
}

bool ActorMesh::HasPetSaddle() const {
  return GetAttachedAccessoryWithDefID("61524") != nullptr || GetAttachedAccessoryWithDefID("64445") != nullptr;
}
