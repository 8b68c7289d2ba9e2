/*
 * Turns actor bodies crossing a trigger into shakes of the player camera, and gives a second
 * component a one-off shake through the object shaker. The trigger events keep the list of bodies
 * inside and the flag for the local player; Update reads both to decide whether the social shake
 * should run. Every camera call passes the component itself, which is how a queued shake is found
 * again and removed.
 */
#include "world/camera/CameraShake.h"

#include <algorithm>

// The volume counts actor bodies and compares them with the local avatar's.
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "util/CoreStringExtensions.h"
#include "util/scene/ObjectShaker.h"
#include "world/PlayerCamera.h"

namespace {

ActorMesh* BodyOf(Engine::Collider* other) {
  return other && other->gameObject() ? other->gameObject()->GetComponent<ActorMesh>() : nullptr;
}

bool IsLocalBody(const ActorMesh* body) {
  Avatar_Local* local = Avatar_Local::instance();
  return local && body && local->Mesh() == body;
}

}  // namespace

void CameraShake::QueueShake() {
  if (PlayerCamera* camera = PlayerCamera::instance()) camera->ShakeCamera(*this, intensity, time, delayBetweenShakes);
}

void CameraShake::OnTriggerEnter(Engine::Collider* other) {
  ActorMesh* body = BodyOf(other);
  if (!body) return;
  _actors.emplace_back(body);
  if (triggerOnColliderEnter) QueueShake();
  if (IsLocalBody(body)) _localPlayerIsAvailable = true;
}

void CameraShake::OnTriggerExit(Engine::Collider* other) {
  ActorMesh* body = BodyOf(other);
  if (!body) return;
  // The same pass drops references that have gone null, which no later exit could match.
  std::erase_if(_actors, [body](const Engine::Ref<ActorMesh>& a) { return !a || a.get() == body; });
  if (triggerOnColliderExit) QueueShake();
  if (IsLocalBody(body)) {
    if (PlayerCamera* camera = PlayerCamera::instance()) camera->RemoveShake(*this);
    _localPlayerIsAvailable = false;
  }
}

void CameraShake::Update() {
  // A required count of zero or less turns the social shake off, where an empty volume would
  // otherwise satisfy it.
  if (!triggerOnSocial || !_localPlayerIsAvailable || socialRequirement.count <= 0) return;
  int total = 0;
  for (const auto& actor : _actors) {
    ActorMesh* body = actor.get();
    if (!body) continue;
    const std::string playing = CoreStringExtensions::ToLowerInvariant(body->CurrentAnimationName());
    for (const Socials& social : socialRequirement.socialActions) {
      const auto action = AvatarActionChartData::GetDefWithDefID(social.socialID, false);
      // With a required count of 3, two actors playing a listed action give 2 and no shake; a
      // third starts it. Ids without a definition add nothing.
      if (action && CoreStringExtensions::ToLowerInvariant(action->animationName) == playing) ++total;
    }
  }
  PlayerCamera* camera = PlayerCamera::instance();
  if (total < socialRequirement.count) {
    if (_playingSocialShake) {
      if (camera) camera->RemoveShake(*this);
      _playingSocialShake = false;
    }
  } else if (camera && !camera->ShakeCameraInQueue(*this)) {
    // Reached only when the camera does not already hold this shake, so passing frames do not pile
    // up copies.
    QueueShake();
    _playingSocialShake = true;
  }
}

void CameraShake::OnDestroy() {
  if (PlayerCamera* camera = PlayerCamera::instance()) camera->RemoveShake(*this);
  _localPlayerIsAvailable = false;
  SceneBehaviour::OnDestroy();
}

void OnActivateCameraShake::OnEnable() {
  Engine::GameObject* target = nullptr;
  if (usePlayerCamera) {
    if (PlayerCamera* camera = PlayerCamera::instance()) target = camera->gameObject();
  } else {
    target = cameraObj.get();
  }
  if (target) ObjectShaker::Shake(target, shakeTime, shakeRotationIntensity, shakeIntensity, &shakeCurve);
}
