#pragma once
// The throwing part of a worn launcher accessory. An own throw (`Launch` without throw data)
// waits at `spawnPoint` for `releaseTime`, then leaves from the local avatar's head (or from where
// the projectile is) along the avatar's heading plus `launchAngle`, and is announced as room
// event "63738" with eleven values: user name, position, angles, strength, seed colour. Another
// player's throw of that event is replayed at once from its start and angles by the copy of the
// accessory its thrower wears (a launcher with no wearer above it replays every other player's
// throw). A projectile's paint seed gets a random colour, the thrower's name and a 10-s burst.
// Threads: main thread only.
#include <cstdint>

#include "core/ManagedBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ActorBase;
class ActorMesh;
class CoreAudioSource;
class RoomEventMessage;
struct RoomEventData_PhantomRift_ThrowSeed;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class InteractiveAccessoryLauncher : public ManagedBehaviour {
  KVRT_TYPE(InteractiveAccessoryLauncher, ManagedBehaviour, "InteractiveAccessoryLauncher")
  KVRT_MEMBERS(InteractiveAccessoryLauncher)

 public:
  static constexpr const char* kThrowEvent = "63738";
  static constexpr float kSeedAutoDetonateSeconds = 10;

  InteractiveAccessoryLauncher() = default;
  InteractiveAccessoryLauncher(const InteractiveAccessoryLauncher&) = default;

  Engine::Ref<Engine::Transform> spawnPoint, launchPoint;
  Engine::Ref<Engine::GameObject> launchObject;
  bool useSeedPositionAsLaunchPosition = false;
  float maxForce = 800, objectMass = 1;
  float releaseTime = 0;
  int32_t currencyType = 0;
  Engine::Vector3 launchAngle{0, 0, 0}, launchHeadOffset{0, 0, 0};
  Engine::Ref<CoreAudioSource> audioThrow;

  // The launcher of the accessory `mesh` wears on its back: the first launcher under that
  // accessory's first, second or third centred piece, in that order; none without one.
  static InteractiveAccessoryLauncher* WornBy(ActorMesh* mesh);

  void MStart() override;
  void MOnDestroy() override;

  // Throws and hands the projectile back through `outLaunched` (none without a template).
  void Launch(float strength, Engine::GameObject*& outLaunched, const RoomEventData_PhantomRift_ThrowSeed* inThrow = nullptr);
  void PlayLaunchAnimation();
  void Release(Engine::GameObject* projectile, float strength, Engine::Vector3 position, Engine::Vector3 angles);
  void OnRoomEvent(RoomEventMessage& message);

  // Counted for the tests (also when no animation plays).
  int32_t launchAnimations = 0;

 private:
  void OwnRelease(Engine::Ref<Engine::GameObject> projectile, float strength, Engine::Vector3 seedColor);
  Engine::Ref<ActorBase> _parentActorBase;
  bool _listening = false;
};
