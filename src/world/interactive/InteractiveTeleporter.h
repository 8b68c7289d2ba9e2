#pragma once
// A teleporter of a level: a trigger volume that carries an actor to `targetPosition` with a short
// show. The local player walks in (not while sliding or flying): a teleporter node goes out with
// the next movement batch and the avatar begins the teleporter; other clients run the same show
// for that avatar when the node reaches them, finding the teleporter by its object's name. Pets
// go through with their owner.
//
// The show (TeleporterRoutine): 0.5 s pulled toward the centre; a pet waits 0.3 s more; the state
// becomes Slide, the local player's camera stops colliding and the start effects fire; 0.3 s
// shrinking toward 1 % while glowing white; the move; 1.5 s growing back while the glow fades; the
// end effects, the camera back and MoveInWorld.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/interactive/Interactive.h"

class ActorBase;
class CoreAudioSource;
namespace Engine {
class Collider;
class GameObject;
class Transform;
}  // namespace Engine

struct InteractiveTeleporterEffect {
  KVRT_MEMBERS(InteractiveTeleporterEffect)

 public:
  Engine::Ref<Engine::Transform> positionTransform;  // none: the actor
  Engine::Ref<Engine::GameObject> particleTemplate;
  Engine::Ref<CoreAudioSource> teleportSound;  // the local player's only

  void Fire(ActorBase* actor) const;
  // Removes the instance once none of its particle systems is alive.
  static Engine::Routine DestroyWhenFinished(Engine::Ref<Engine::GameObject> instance);
};

class InteractiveTeleporter : public Interactive {
  KVRT_TYPE(InteractiveTeleporter, Interactive, "InteractiveTeleporter")
  KVRT_MEMBERS(InteractiveTeleporter)

 public:
  static constexpr float kPullIn = 0.5f;
  static constexpr float kPetWait = 0.3f;
  static constexpr float kShrink = 0.3f;
  static constexpr float kGrow = 1.5f;

  InteractiveTeleporter() = default;
  InteractiveTeleporter(const InteractiveTeleporter& other)
      : Interactive(other), zephraAudio(other.zephraAudio), targetPosition(other.targetPosition),
        targetDestination(other.targetDestination), startEffects(other.startEffects), endEffects(other.endEffects) {}

  Engine::Ref<CoreAudioSource> zephraAudio;
  Engine::Ref<Engine::Transform> targetPosition;
  Engine::Ref<Engine::Transform> targetDestination;
  std::vector<InteractiveTeleporterEffect> startEffects, endEffects;

  // The first registered teleporter still alive whose object has that name; else logs and none.
  static InteractiveTeleporter* GetRegisteredTeleporterWithName(const std::string& name);
  static const std::vector<Engine::Ref<InteractiveTeleporter>>& RegisteredTeleporters() {
    return _registeredTeleporters;
  }
  static void ClearRegistry() { _registeredTeleporters.clear(); }

  void StartTeleporter(ActorBase* actor);
  // A yaw in whole degrees, toward zero, as the movement nodes carry it.
  static int32_t WholeDegrees(float yaw) { return static_cast<int32_t>(yaw); }

  void MOnEnable() override;
  void MOnDisable() override;

  // Physics callbacks.
  void OnTriggerEnter(Engine::Collider* other) override;

 private:
  static Engine::Routine TeleporterRoutine(Engine::Ref<InteractiveTeleporter> self, Engine::Ref<ActorBase> actor);

  inline static std::vector<Engine::Ref<InteractiveTeleporter>> _registeredTeleporters;
};
