#pragma once
// Moves one actor through a room: its state (which movement sources and navigation requests it
// takes), the local player's tap, drag and joystick navigation over the navigation mesh, and the
// queues of movement nodes (local path points and the nodes other players' clients report).
//
// Per frame (MUpdate): nothing without a built body or a room manager; Frozen stops there,
// Flight walks the node queue only, Slide runs the slide queue only. Otherwise exactly one source
// moves the actor: the node queue when it is not empty, else the local drag velocity, else the
// joystick (ThirdPersonController), else smooth following. The local avatar then queues a Move
// node for the server whenever its position changed (not while leaving or sliding), and the
// "MoveSpeed" animation value follows the speed of the frame.
//
// Node walk: a remote actor that stood still waits 0.5 s before walking a fresh queue (not with
// 4 or more nodes queued) and walks each node in 0.25 s; the local avatar walks its path at full
// speed, slowing to 1 unit per second over the last 3 units, and stays on the navigation mesh.
// A Move node within 0.1 is consumed at once; a reached node plays its effect once (slide,
// teleporter, action), remote actors turn to the node's yaw where the node asks for it, and the
// last node walked past places the actor exactly on it.
//
// Per frame, after the source moved the actor (Actor_Mover_WorldGround.cpp, Actor_Mover_WorldGait.cpp):
// the ground ray cast (when the actor moved last frame, or in dens and hideouts), the movement
// offset, the speed and gait of the ground surface, worn suits, forced speeds and trampolines,
// the falling check with its rescue, the physics step on the capsule, the easing of the mesh base,
// rotation snapping, the distance level of detail of other players' actors and the "MoveSpeed"
// blend. The late step turns the local avatar's head into turns, updates the mesh lighting and
// builds up or washes off dirt.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "data/features/WorldSurfaceDef.h"
#include "engine/Animation.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "net/requests/AvatarUpdateNode.h"

class ActorBase;
class ActorMesh;
class ActorPhysics;
class AvatarActionDef;
class LevelGate;
class Message;
class TrampolineBounce;
namespace Engine {
class CharacterController;
class GameObject;
class NavMeshPath;
class Transform;
}  // namespace Engine

enum class ActorMoverState : int32_t {
  Initializing = 0,
  MoveInWorld = 1,
  WorldEnterTransition = 2,
  WorldExitTransition = 3,
  WorldExitTransitionNoSync = 4,
  Slide = 5,
  SlideTransition = 6,
  ParentedToAnimatedTransform = 7,
  Switch = 8,
  HotSpot = 9,
  Flight = 10,
  TapOnly = 11,
  ThirdPersonController = 12,
  Frozen = 13,
};

std::string ToString(ActorMoverState state);

enum class ActorMoverNavType : int32_t { StandardPathFind = 0, NetworkQueue = 1, SmoothFollowTarget = 2 };

class Actor_Mover_World : public ManagedBehaviour {
  KVRT_TYPE(Actor_Mover_World, ManagedBehaviour, "Actor_Mover_World")
  KVRT_MEMBERS(Actor_Mover_World)

 public:
  static constexpr float _navRotateSmoothTime = 0.25f;
  static constexpr float _navStartTime = 0.5f;
  static constexpr float _navRunAtSpeedPercent = 0.6f;
  static constexpr float _lodUpdateTime = 0.2f;

  Actor_Mover_World();
  // A copy (a template's) starts with empty queues and no cached look-ups.
  Actor_Mover_World(const Actor_Mover_World& other);
  ~Actor_Mover_World() override;

  // --- tuning and state others read or set ---
  bool ignoreTouchNavigation = false;
  bool navTouching = false;
  float navMaxSpeed = 10;
  // Level gates ignore the local avatar while set; every teleport clears it.
  bool noTriggerGateUntilTeleport = false;
  Engine::Vector3 lastTouchVector;
  // The point ExitToPos walks to.
  Engine::Ref<Engine::Transform> exitDestination;
  Engine::Vector3 accessoryYoffset;  // the lift of worn foot accessories (y)
  std::vector<Engine::Ref<Engine::Transform>> followTargets;
  int32_t followTargetIndex = 0;
  float ForcedSpeedOverride = 1;
  // Speed over the last frame, units per second.
  float VelocityMagnitude = 0;
  Engine::Vector3 LastMoveToPosition;
  float VelocityMaxSpeedPercent() const;

  ActorMoverState State() const { return _state; }
  // Slide, ParentedToAnimatedTransform, Switch and Frozen empty the node queue;
  // WorldExitTransitionNoSync on the local avatar drops its unsent movement.
  void SetState(ActorMoverState state);
  ActorMoverNavType NavType() const { return _navType; }
  // Empties the node queue first.
  void SetNavType(ActorMoverNavType type);
  void ClearNavigationQueue() { _updateNodeQueue.clear(); }

  bool IsLocal();
  ActorMesh* Mesh();
  ActorBase* Actor();
  Engine::CharacterController* CharController();

  // --- the local player's navigation ---
  bool NavigatePlayerOnWorldTap(float screenX, float screenY);
  bool NavigatePlayerOnWorldDrag(float x, float y, bool fromInput);
  void BeginNavigationTouch() { navTouching = true; }
  void ReleaseNavigationTouch();
  bool NavigatePlayerUsingJoystick(Engine::Vector3 direction);
  void ResetJoystickMoveVector(Engine::Vector3 velocity) { _joystickMoveVector = velocity; }
  Engine::Vector3 DragMoveVector() const { return _navDragMoveVector; }
  bool SpinLock() const { return _spinLock; }
  void SetSpinLock(bool on) { _spinLock = on; }

  // --- paths ---
  void NavigateToPos(Engine::Vector3 position, std::optional<float> yaw = std::nullopt, bool checkNav = true);
  void SetNavDestination(Engine::Vector3 position, std::optional<float> yaw, bool checkNav);
  void QueuedNavigateToPos(const std::vector<Engine::Vector3>& points, std::optional<float> yaw, bool forceStart);
  // Keeps the node being walked, drops the rest, stops the drag and releases the spin lock.
  void NavigateStop();
  void ExitToPos(Engine::Transform* destination);
  // -1 without a full path.
  float GetNavPathLengthToPosition(Engine::Vector3 position);
  static bool IsFullPath(const Engine::NavMeshPath& path, Engine::Vector3 target);
  static float GetPathLength(const Engine::NavMeshPath& path);
  static float GetNavPathAngleVariation(const Engine::NavMeshPath& path);
  // The "WorldCollision" surface below the point (a ray from 2 units above), else the point.
  static Engine::Vector3 SampleClosestWorldCollisionPoint(Engine::Vector3 point);
  void StopAnim();
  // Dead zone 0.1, 0.1..0.9 onto 0..1, clamped; with ramp squared keeping the sign.
  static float MapClampAndRamp(float value, bool ramp);
  // Whole degrees of a rotation's yaw, 0..359.
  static int32_t WholeYaw(Engine::Quaternion rotation);

  // --- node queues ---
  // SlideAction to the slide queue, Destroy to both, the rest to the update queue.
  void AddAvatarUpdateNode(const AvatarUpdateNode& node);
  bool HasUpdateNodeQueue() const { return !_updateNodeQueue.empty(); }
  const std::deque<AvatarUpdateNode>& UpdateNodeQueue() const { return _updateNodeQueue; }
  const std::deque<AvatarUpdateNode>& SlideUpdateNodeQueue() const { return _slideUpdateNodeQueue; }
  float NavStartTimer() const { return _navStartTimer; }
  void UpdateNavStartTimer(float deltaTime) { _navStartTimer -= deltaTime; }
  void ResetNavStartTimer() { _navStartTimer = -1; }

  // Places the actor at once (turned to `rotation` when given), empties the node queue, clears
  // the gate guard and walks on to `destination` when given.
  void Teleport(Engine::Vector3 position, std::optional<Engine::Vector3> destination,
                std::optional<Engine::Quaternion> rotation);
  // --- flight and perches (Actor_Mover_WorldFlight.cpp) ---
  ActorMoverState FlyingState() const { return ActorMoverState::Flight; }
  bool FlightTransitionRunning = false;
  // Between walking and flying; the callback runs when the change has ended.
  void FlightTransition(bool toFlight, bool movePlayer, bool teleportPlayer, std::function<void()> callback);
  void Land(bool instant);
  void SetLanded();
  void DoPerch(const std::shared_ptr<AvatarActionDef>& currentAction);
  // Counted: a touch or key input while perched takes the avatar off again.
  int32_t perchStops = 0;
  void StopPerch();
  bool IsInFlightPerch() const { return _isInFlightPerch; }
  void TransitionToPerchFromFlight(const std::shared_ptr<AvatarActionDef>& currentAction);
  void TransitionToPerchFromFlight(Engine::Vector3 position, float yaw, bool onGround, bool landing,
                                   const std::shared_ptr<AvatarActionDef>& currentAction);
  void TransitionFromPerchToPerch(Engine::Vector3 position, float yaw);
  Engine::Vector3 FlightSampleNav(Engine::Vector3 position);
  Engine::Vector3 FlightSampleWorldCollision(Engine::Vector3 position);
  Engine::Vector3 FlightSpawnPointLocation();
  void TransitionToLevelGate(LevelGate* gate);
  void MovePlayerAndPet(Engine::Vector3 position);
  float GateSpeedTransition();
  float FlightSpeedTransition();
  float PerchPointOffsetCheckY();
  float FlightPerchDistanceMax();
  // Forgets the last ground name, switches the dirt shader flag off, casts for the ground and
  // updates the dirt.
  void ResetGround();
  // Back to the level's spawn point (its flight spawn while flight collision is active).
  void ResetWorldPosition();

  // --- ground (Actor_Mover_WorldGround.cpp) ---
  // The downward cast from `source` (+4 in a den, else +1) against the touch and interactable
  // layers; nothing in Slide or Flight or while not snapping to the ground.
  void RaycastToGround(Engine::Transform* source, Engine::Vector3 offset, Engine::Vector3& groundPoint,
                       Engine::Vector3& groundNormal);
  bool SnapToGround() const { return _snapToGround; }
  void SetSnapToGround(bool on) { _snapToGround = on; }
  bool IsAboveAccessory() const { return _isAboveAccessory; }
  Engine::Vector3 GroundPoint() const { return _groundPoint; }
  const std::string& CurrentGroundCollisionName() const { return _currentGroundCollisionName; }
  Engine::GameObject* CurrentGroundCollisionObject() const;
  // Global "35207" (default 0.25 s), read once.
  float FallTime();
  void OffsetBase(Engine::Vector3 desired);
  void ParentToTransform(Engine::Transform* parent);
  void UnParentFromTransform(Engine::Transform* parent, bool resetRotation);
  // Routine of the slide ride: the clip posed at 0.1 s, then the actor a child of `target` keeping
  // its world pose (the camera following `cameraTarget` when given), easing onto it over 1 s.
  static Engine::Routine ParentToAnimatedTransform(Engine::Ref<Actor_Mover_World> self,
                                                   Engine::Ref<Engine::Transform> target,
                                                   Engine::Ref<Engine::Animation> animation,
                                                   Engine::Ref<Engine::Transform> cameraTarget,
                                                   Engine::Ref<Engine::Animation> cameraAnimation);
  Engine::Animation* ParentedToTransformAnimation() const { return _parentedToTransformAnimation.get(); }
  void DetachFromAnimatedTransform();
  void SnapRotationForward(float degrees, std::optional<float> snapSpeed = std::nullopt);
  // Starts a snap toward the rotation (the drag's turn on the spot).
  void SnapRotationTo(Engine::Quaternion target, std::optional<float> snapSpeed = std::nullopt);
  void StopSnapRotation() { _isSnappingRotation = false; }
  bool IsSnappingRotation() const { return _isSnappingRotation; }
  bool smoothFollowIgnoreGround = false;
  bool allowMovementOffset = true;
  // The running trampoline bounce, or none.
  TrampolineBounce* trampolineBounce() const { return _trampolineBounce.get(); }

  // --- dirt ---
  void SetDirtColor(Engine::Color target, float acceleration, float amount);
  void ForceUpdateDirtColors();
  // The dirt effect "52190" from the status-effect manager: its percentage sets the alpha.
  void SetStatusEffects(const std::string& effectDefId, float percent);
  void RemoveStatusEffects(const std::string&) {}
  float DirtAccel() const;
  float DirtCurrentLerp() const;
  Engine::Color DirtTargetColor() const;
  bool DirtShaderEnabled() const { return _dirtShaderEnabled; }
  Engine::Color DirtCurrentColor() const { return _dirtCurrentColor; }

  // --- speed and gait (Actor_Mover_WorldGait.cpp) ---
  void ForceWalk(bool on) { _forceWalk = on; }
  // The mesh base's local height; 0 without a base node.
  float CurrentMovementOffset();
  void SetCurrentMovementOffset(float value);
  void SetMidairAnimation();
  void SetSloMoSpeeds();
  float CurrentSmoothVelocity = 0;
  float SpeedPercent() const { return _speedPercent; }
  float BlendToAnimSpeed() const { return _blendToAnimSpeed; }
  float NavCurrentSpeedMultiplier() const { return _navCurrentSpeedMultiplier; }
  std::optional<float> NavCurrentOverrideAnimationSpeed() const { return _navCurrentOverrideAnimationSpeed; }
  ActorMoverRunType NavCurrentRunType() const { return _navCurrentRunType; }
  // The late step: head turning, lighting and dirt.
  void LateUpdate() override;
  float CurrentHeadY() const { return _currentHeadY; }

  // Steps the per-frame order runs; public for the measure of bench/bench_actors.
  void GroundAndAccessorySpeedStep();
  void StatusEffectSpeedStep();
  void MovementOffsetStep();
  void MovementAnimationStep();
  void SmoothFollowStep();
  void HeadTurnStep(float deltaTime);
  ActorPhysics* Physics() { return _actorPhysics.get(); }
  bool IsLocalOwnedPet();

  // --- managed calls ---
  void MStart() override;
  void MOnEnable() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void ProcessUpdateNodeQueue();
  // The development log's line for a walk that ran out of nodes.
  void LogStop();
  void MUpdateOnSlide();
  // Turns the actor's yaw toward a direction with the critically damped smoothing.
  void TurnToward(Engine::Vector3 direction);
  // Drag and joystick: turn, move by the velocity, decay it.
  void SteerStep(Engine::Vector3& velocity);
  void EnsureMovementAnimation();
  void OnLevelLoaded(Message& message);
  void OnDenModified(Message& message);
  void FallingCheck();
  void SnapStep();
  void LevelOfDetailStep();
  void DirtStep(float deltaTime);
  const std::string& LowerCaseGroundName(const std::string& name);
  // The surface def of the ground name, or null; looked up again when the name or the chart's
  // surface map changes.
  const WorldSurfaceDef* GroundSurface();
  // A worn hover suit sounds while the local avatar moves: its start as it sets off, its stop as it halts.
  void SuitAudioStep(bool moved);
  static Engine::Routine NavigateAfterFinishedBuilding(Engine::Ref<Actor_Mover_World> self, Engine::Vector3 destination);
  void ReparentToGroup();
  // The flying primary pet's mover (none when the pet does not fly or the mesh has a saddle).
  Actor_Mover_World* FlyingPetMover();
  void SetStateWithFlyingPet(ActorMoverState state);
  static Engine::Routine FlightTransitionRoutine(Engine::Ref<Actor_Mover_World> self, bool toFlight,
                                                 bool teleportPlayer, std::function<void()> callback);
  static Engine::Routine TransitionToPerchFromFlightRoutine(Engine::Ref<Actor_Mover_World> self, Engine::Vector3 q,
                                                            float yaw, bool onGround, bool landing,
                                                            std::shared_ptr<AvatarActionDef> action);
  static Engine::Routine WaitForLandOrPerchCancel(Engine::Ref<Actor_Mover_World> self);
  static Engine::Routine TransitionFromPerchToPerchRoutine(Engine::Ref<Actor_Mover_World> self, Engine::Vector3 q,
                                                           float yaw);
  static Engine::Routine TransitionToLevelGateRoutine(Engine::Ref<Actor_Mover_World> self, Engine::Ref<LevelGate> gate);
  static Engine::Routine AllowMoveInWorldAfterLevelLoad(Engine::Ref<Actor_Mover_World> self);
  // A tap candidate: sampled point, path length and angle variation; false when not walkable.
  bool TryTapCandidate(Engine::Vector3 point, bool withVariation, Engine::Vector3& destination, float& length,
                       float& variation);

  ActorMoverState _state = ActorMoverState::MoveInWorld;
  ActorMoverNavType _navType = ActorMoverNavType::StandardPathFind;
  std::optional<bool> _isLocal;
  bool _meshChecked = false;
  Engine::Ref<ActorMesh> _mesh;
  bool _charControllerChecked = false;
  Engine::Ref<Engine::CharacterController> _charController;
  Engine::Ref<ActorBase> _actor;
  bool _registeredForListeners = false;
  bool _spinLock = false;
  bool _navDragMoveReverse = false;
  bool _navDragging = false;
  bool _movedLastUpdate = false;
  float _navStartTimer = -1;
  float _navCurrentSpeedMultiplier = 1;
  float _navCurrentSpeed = 0;
  float _navCurrentTotalDist = 0, _navCurrentTraveledDist = 0, _navCurrentSegmentTraveledDist = 0;
  float _navRotateSmoothVelocity = 0;
  float _blendToAnimSpeed = 0;  // the current "MoveSpeed" value
  Engine::Vector3 _lastPosition;
  Engine::Quaternion _lastRotation;
  // What the smoothed turn read last: the Euler angles of a rotation and the heading of a direction.
  struct TurnAngles {
    bool known = false, headingKnown = false;
    Engine::Quaternion rotation;
    Engine::Vector3 euler;
    Engine::Vector3 direction;
    float heading = 0;
  } _turnAngles;
  Engine::Vector3 _navDragMoveVector, _joystickMoveVector;
  Engine::Vector3 _navFollowTargetSmoothVelocity;
  Engine::Ref<Engine::GameObject> _touchLocalPlane;
  std::deque<AvatarUpdateNode> _updateNodeQueue;
  std::deque<AvatarUpdateNode> _slideUpdateNodeQueue;

  // ground and placement
  std::optional<bool> _isLocalOwnedPet;
  bool _snapToGround = true;
  bool _isAboveAccessory = false;
  bool _isSnappingRotation = false;
  std::optional<float> _snapSpeed;
  Engine::Quaternion _snapQuaternion;
  Engine::Vector3 _groundPoint, _groundNormal;
  std::string _currentGroundCollisionName, _lastGroundCollisionName;
  std::string _groundSurfaceName;
  const WorldSurfaceDef* _groundSurface = nullptr;
  uint64_t _groundSurfaceMap = 0;
  Engine::Ref<Engine::GameObject> _currentGroundCollisionObject;
  std::shared_ptr<TrampolineBounce> _trampolineBounce;
  Engine::Ref<Engine::Animation> _parentedToTransformAnimation;
  std::map<std::string, std::string, std::less<>> currentGroundCollisionNameToLowerDict;
  float _fallTime = 3;  // 3: not read yet
  float _fallingTimer = 0;
  float _lastTeleportTime = 0;
  Engine::Vector3 _lastGoodPosition;
  std::unique_ptr<ActorPhysics> _actorPhysics;
  // level of detail
  float _lodUpdateTimer = 0;
  std::optional<float> _lodMinDist, _lodMaxDist;
  Engine::Vector2 _lastCamPos, _lastAvatarPos;
  std::optional<double> _lastStaticTime;
  // dirt (the local avatar's and its pets' live in their classes' static records)
  float _dirtAccel = 0, _dirtCurrentLerp = 0;
  Engine::Color _dirtTargetColor = Engine::Color::white();
  Engine::Color _dirtCurrentColor = Engine::Color::white();
  bool _dirtShaderEnabled = false;
  float _dirtLastSetColorTime = 0, _dirtLastServerUpdateAlpha = 0, _dirtLastServerUpdateTime = 0;
  // speed and gait
  bool _forceWalk = false;
  float _navCurrentBlendAnimSpeedMultiplier = 3;
  std::optional<float> _navCurrentOverrideAnimationSpeed;
  ActorMoverRunType _navCurrentRunType = ActorMoverRunType::WalkAndRun;
  float _speedPercent = 0;
  Engine::Vector3 _lastMovementPosition;
  float _currentHeadY = 0, _lastHeadX = 0, _lastHeadZ = 0, _headRotationPercentage = 0;
  // flight
  bool _wasFlying = false, _isInFlightPerch = false;
  std::string _lastLevelFlightSpawnPoint;
  Engine::Vector3 _flightSpawnPointPosition;
  std::optional<float> _gateSpeedTransition, _flightSpeedTransition, _perchPointOffsetCheckY, _flightPerchDistanceMax;
};
