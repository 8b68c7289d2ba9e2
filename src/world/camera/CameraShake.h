#pragma once
// Camera shakes from the scene. CameraShake is a trigger volume that queues a shake of the
// player camera when an actor's body enters or leaves it, and, with `triggerOnSocial`, while
// enough actors inside play the listed social actions with the local player inside; its shake
// leaves the camera when the local player leaves or the volume goes. Objects without an actor
// body are ignored. OnActivateCameraShake shakes the player camera's object (or `cameraObj`) with
// the object shaker whenever its object is enabled.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/AnimationCurve.h"
#include "engine/Math.h"

class ActorMesh;

class CameraShake : public SceneBehaviour {
  KVRT_TYPE(CameraShake, SceneBehaviour, "CameraShake")

 public:
  struct Socials {
    std::string socialID = "Dance";  // an avatar action def id
  };
  struct SocialRequirement {
    std::vector<Socials> socialActions;
    int count = 0;
  };
  CameraShake() = default;
  CameraShake(const CameraShake& other)
      : SceneBehaviour(other), delayBetweenShakes(other.delayBetweenShakes), intensity(other.intensity),
        time(other.time), triggerOnColliderEnter(other.triggerOnColliderEnter),
        triggerOnColliderExit(other.triggerOnColliderExit), triggerOnSocial(other.triggerOnSocial),
        socialRequirement(other.socialRequirement) {}

  float delayBetweenShakes = 0;
  float intensity = 0.25f;
  float time = 0.25f;
  bool triggerOnColliderEnter = false;
  bool triggerOnColliderExit = false;
  bool triggerOnSocial = false;
  SocialRequirement socialRequirement;
  bool localPlayerIsAvailable() const { return _localPlayerIsAvailable; }
  bool playingSocialShake() const { return _playingSocialShake; }
  size_t actorsInside() const { return _actors.size(); }

  // The volume's trigger events (public for the scenes' physics and tests).
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void QueueShake();
  bool _playingSocialShake = false;
  std::vector<Engine::Ref<ActorMesh>> _actors;
  bool _localPlayerIsAvailable = false;
};

class OnActivateCameraShake : public SceneBehaviour {
  KVRT_TYPE(OnActivateCameraShake, SceneBehaviour, "OnActivateCameraShake")

 public:
  OnActivateCameraShake() = default;
  OnActivateCameraShake(const OnActivateCameraShake& other) = default;
  bool usePlayerCamera = false;
  Engine::Ref<Engine::GameObject> cameraObj;
  float shakeTime = 0;
  Engine::Vector3 shakeIntensity{};
  float shakeRotationIntensity = 0;
  Engine::AnimationCurve shakeCurve;

 protected:
  void OnEnable() override;
};
