/*
 * Turns the distance the local avatar covers into footfalls. MUpdate adds up its movement from
 * frame to frame and, once a step is full, hands the same ground name to PlaySurfaceFX and to the
 * audio manager. PlaySurfaceFX looks that name up in the surface chart and either starts an effect
 * or stops the running ones. The last position and the distance carried over link one frame to the
 * next.
 */
#include "actors/ActorMesh_FootFX.h"

#include <cmath>
#include <string>

#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "actors/fx/AttachedFX.h"
#include "core/audio/CoreAudioManager.h"
#include "data/charts/WorldSurfaceChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

AttachedFXController* ActorMesh_FootFX::FootAttachedFXController() {
  if (AttachedFXController* controller = _controller.get()) return controller;
  Engine::GameObject* holder = Engine::GameObject::Create("FootAttachedFXController");
  holder->transform()->SetParent(transform(), false);
  holder->transform()->SetLocalPosition(Engine::Vector3::zero());
  holder->transform()->SetLocalRotation(Engine::Quaternion::identity());
  holder->transform()->SetLocalScale(Engine::Vector3::one());
  holder->SetActive(true);
  _controller = holder->AddComponent<AttachedFXController>();
  return _controller.get();
}

void ActorMesh_FootFX::PlaySurfaceFX(const std::string& groundName) {
  const auto& surfaces = WorldSurfaceChartData::SurfaceDict();
  const auto found = surfaces.find(groundName);
  const WorldSurfaceDef* surface = found == surfaces.end() ? nullptr : found->second.get();
  // The chart writes "-1" for a surface without an effect; a def read without the column says "Missing".
  const bool none = !surface || surface->footFXBundleID.empty() || surface->footFXBundleID == "-1" ||
                    surface->footFXBundleID == "Missing";
  if (none) {
    // Reads _controller directly, so ground without an effect does not create the holder just to
    // stop nothing.
    if (AttachedFXController* controller = _controller.get()) controller->StopAllFX(false);
    return;
  }
  AttachedFXController* controller = FootAttachedFXController();
  controller->StartCoroutine(controller->PlayFXWithBundleID(surface->footFXBundleID, true, true, false, false));
}

void ActorMesh_FootFX::MUpdate() {
  Avatar_Local* me = Avatar_Local::instance();
  if (!me || me->gameObject() != gameObject()) return;
  Actor_Mover_World* mover = me->Mover();
  const Engine::Vector3 now = transform()->position();
  const Engine::Vector3 last = _hasLast ? _lastPosition : now;
  // Stored before the early return, so distance covered in other states is not counted as one leap
  // when walking resumes.
  _lastPosition = now;
  _hasLast = true;
  if (!mover || mover->State() != ActorMoverState::MoveInWorld || mover->CurrentGroundCollisionName().empty()) {
    _travelled = 0;
    return;
  }
  _travelled += std::hypot(now.x - last.x, now.z - last.z);
  if (_travelled < stepLength || stepLength <= 0) return;
  // Keeps the remainder: with a step of 0.35, 0.30 plus 0.10 gives a footfall and leaves 0.05. A
  // single frame of 0.80 still gives one footfall and leaves 0.10.
  _travelled = std::fmod(_travelled, stepLength);
  PlaySurfaceFX(mover->CurrentGroundCollisionName());
  ActorMesh* body = me->Mesh();
  const AvatarDef* def = body ? body->avatarDef().get() : nullptr;
  const int footType = def ? static_cast<int>(def->footstepSoundType) : 0;
  CoreAudioManager::PlayFootstepSound(std::to_string(footType), mover->CurrentGroundCollisionName(), now);
}
