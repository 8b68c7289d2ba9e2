#include "actors/ActorMesh_FootFX.h"

#include <cmath>
#include <string>

#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "data/defs/AvatarDef.h"
#include "engine/Transform.h"

void ActorMesh_FootFX::MUpdate() {
  Avatar_Local* me = Avatar_Local::instance();
  if (!me || me->gameObject() != gameObject()) return;
  Actor_Mover_World* mover = me->Mover();
  const Engine::Vector3 now = transform()->position();
  const Engine::Vector3 last = _hasLast ? _lastPosition : now;
  _lastPosition = now;
  _hasLast = true;
  if (!mover || mover->State() != ActorMoverState::MoveInWorld || mover->CurrentGroundCollisionName().empty()) {
    _travelled = 0;
    return;
  }
  _travelled += std::hypot(now.x - last.x, now.z - last.z);
  if (_travelled < stepLength || stepLength <= 0) return;
  _travelled = std::fmod(_travelled, stepLength);
  ActorMesh* body = me->Mesh();
  const AvatarDef* def = body ? body->avatarDef().get() : nullptr;
  const int footType = def ? static_cast<int>(def->footstepSoundType) : 0;
  CoreAudioManager::PlayFootstepSound(std::to_string(footType), mover->CurrentGroundCollisionName(), now);
}
