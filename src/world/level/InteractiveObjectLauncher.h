#pragma once
// The paint-seed launcher on the local avatar: an aiming arrow whose texture offset is the power
// meter, driven by the HUD's launcher control (`Setup`, `SetState`, `Launch`, `Detonate`,
// `OverrideAimTarget`).
//
// While aiming, or while seeds fly, a held pointer casts a ray from the player camera and walks
// its hits in the order the query gives them: interface layers ("UI", "MiniGameUI") end the walk;
// a seed hit while Off is burst (the avatar held for 5 frames); while aiming, a
// "TouchCollisionLocal" hit (or the override target) becomes the point the avatar turns to.
// `Launch` needs a worn launcher accessory; it spends one paint seed at once, never going below
// none (offline a press needs no seed), posting the balance as "Network.cu"; switches the
// avatar's non-"Player" and its pets' colliders and the scene's obstacle colliders off for 1 s,
// and keeps the thrown seed in the HUD's list of launched seeds.
// `Detonate` empties that list and sends room event "63797", on which each seed bursts for its
// owner.
// Threads: main thread only.
#include <cstdint>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class ActorBase;
class Avatar_Local;
class CoreAudioSource;
class PaintSeed;
class TweenAnimator;
namespace Engine {
class Collider;
class GameObject;
class Renderer;
class Transform;
}  // namespace Engine

class InteractiveObjectLauncher : public ManagedBehaviour {
  KVRT_TYPE(InteractiveObjectLauncher, ManagedBehaviour, "InteractiveObjectLauncher")
  KVRT_MEMBERS(InteractiveObjectLauncher)

 public:
  enum class LauncherState : int32_t { Off = 0, Aim = 1, Power = 2, Launch = 3 };
  static constexpr const char* kDetonateEvent = "63797";
  static constexpr float kStateScale = 2, kStateScaleSeconds = 0.3f, kMeterColorSeconds = 0.2f;
  static constexpr float kTurnSeconds = 0.3f, kFlightSeconds = 1;
  static constexpr int32_t kHoldFrames = 5;

  InteractiveObjectLauncher() = default;
  InteractiveObjectLauncher(const InteractiveObjectLauncher&) = default;

  Engine::Ref<TweenAnimator> animator;
  bool arrowMeterActive = false;
  float minStrength = 0.2f;
  Engine::Ref<CoreAudioSource> audioDetonate, audioSeedExplosion, audioLaunch;
  bool setup = false;
  Engine::Ref<Engine::Transform> OverrideAimTarget;

  void MStart() override;
  void MUpdate() override;

  void Setup(ActorBase* actor);
  void SetState(LauncherState state);
  void Launch();
  void Detonate();

  LauncherState State() const { return _state; }
  // (the arrow material's main texture offset y − 0.5) × 2; 0 without an arrow material.
  float NormalizedOffset() const;
  float Strength() const;
  std::vector<Engine::Ref<PaintSeed>>& LaunchedSeeds();
  int32_t LaunchedSeedCount();
  Avatar_Local* LocalActor() const;
  // The avatar's colliders switched off for the last launch.
  const std::vector<Engine::Ref<Engine::Collider>>& LocalActorColliders() const { return _localActorColliders; }
  const std::vector<Engine::Ref<Engine::Collider>>& ObstacleColliders() const { return _obstacleColliders; }
  Engine::GameObject* arrow() const;
  ActorBase* ParentActor() const { return _parentActor.get(); }
  bool MeterRunning() const { return _meterRunning; }

 private:
  void AimAndTapSeeds();
  void TurnParentTo(Engine::Vector3 point);
  void EnableObstacles(bool on);

  Engine::Ref<Engine::Renderer> _arrowRenderer;
  Engine::Ref<ActorBase> _parentActor;
  std::vector<Engine::Ref<Engine::Collider>> _obstacleColliders, _localActorColliders;
  bool _meterRunning = false;
  LauncherState _state = LauncherState::Off;
};
