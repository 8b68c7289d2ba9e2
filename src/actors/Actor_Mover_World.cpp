/*
 * Moves one actor through the world by a queue of update nodes (walk points, turns, actions,
 * rides), by drag or joystick steering, or by following targets, at most one of these in a frame.
 * The navigation calls turn a target into nodes dropped onto the ground; MUpdate works them off
 * and then runs the falling, physics, base offset and animation steps. The mover's state decides
 * which calls are refused and which steps are left out. MUpdate notes the position before anything
 * moves and compares it at the end, which drives the local player's network updates and suit
 * sound.
 */
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Mover_WorldMath.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorPhysics.h"
#include "actors/Avatar_Local.h"
#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarActionChartData.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/MemberTableBuilder.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/AvatarXtHandler.h"
#include "ui/framework/IHud.h"
#include "world/ITouchManager.h"
#include "util/GetLayer.h"
#include "util/InvariantNumber.h"
#include "world/PlayerCamera.h"
#include "data/defs/LevelDef.h"
#include "world/RoomManager.h"
#include "world/Touchable.h"
#include "world/audio/SuitAudioPlayer.h"
#include "data/defs/AvatarAccessoryDef.h"

using Engine::NavMesh;
using Engine::NavMeshHit;
using Engine::NavMeshPath;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {

using ActorMoverMath::AngleBetween;
using ActorMoverMath::Leaving;
using ActorMoverMath::PlaceText;

constexpr float kNearNode = 0.1f;
constexpr float kFullPathSlack = 0.1f;
// Caps the time one frame can walk, so after a long hitch the actor advances a tenth of a second's
// worth instead of leaping along its path.
constexpr float kMaxStepTime = 0.1f;
constexpr float kSlowDownDistance = 3;
constexpr float kTapSampleRadius = 2;
constexpr float kTapMaxAngleVariation = 20;
constexpr int kWalkableAreas = 1;

// States in which something else controls the actor's place, so QueuedNavigateToPos adds nothing.
// Slide is not listed: NavigateToPos and the tap and drag handlers turn it away themselves.
bool RefusesPaths(ActorMoverState s) {
  using S = ActorMoverState;
  return s == S::SlideTransition || s == S::ParentedToAnimatedTransform || s == S::Switch || s == S::HotSpot ||
         s == S::ThirdPersonController || s == S::Frozen;
}


bool Sliding(ActorMoverState s) { return s == ActorMoverState::Slide || s == ActorMoverState::SlideTransition; }

Quaternion YawRotation(float degrees) { return Quaternion::Euler(0, degrees, 0); }

bool SameRotation(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Yaw of a rotation, 0..360.
float YawOf(Quaternion q) {
  // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
  float yaw = std::fmod(q.eulerAngles().y, 360.0f);
  if (yaw < 0) yaw += 360;
  return yaw;
}


}  // namespace

std::string ToString(ActorMoverState state) {
  static constexpr const char* kNames[] = {"Initializing",
                                           "MoveInWorld",
                                           "WorldEnterTransition",
                                           "WorldExitTransition",
                                           "WorldExitTransitionNoSync",
                                           "Slide",
                                           "SlideTransition",
                                           "ParentedToAnimatedTransform",
                                           "Switch",
                                           "HotSpot",
                                           "Flight",
                                           "TapOnly",
                                           "ThirdPersonController",
                                           "Frozen"};
  // The state's value is the index, so the names must keep the enum's order. A value outside the
  // table, a negative one included, is printed as its number.
  const auto index = static_cast<size_t>(state);
  return index < std::size(kNames) ? kNames[index] : std::to_string(static_cast<int32_t>(state));
}

Engine::MemberTable Actor_Mover_World::MakeMemberTable() {
  return Engine::MemberTableBuilder<Actor_Mover_World>("Actor_Mover_World")
      .Field("ignoreTouchNavigation", &Actor_Mover_World::ignoreTouchNavigation)
      .Field("navMaxSpeed", &Actor_Mover_World::navMaxSpeed)
      .Field("allowMovementOffset", &Actor_Mover_World::allowMovementOffset)
      .Field("smoothFollowIgnoreGround", &Actor_Mover_World::smoothFollowIgnoreGround)
      .Build();
}

KVRT_BUNDLE_COMPONENT(Actor_Mover_World);

// A copy takes over the settings, state and navigation type only. Queues, cached components, the
// physics record and the listener flag belong to the source's own object and start fresh.
Actor_Mover_World::Actor_Mover_World(const Actor_Mover_World& other)
    : ManagedBehaviour(other), ignoreTouchNavigation(other.ignoreTouchNavigation), navMaxSpeed(other.navMaxSpeed),
      ForcedSpeedOverride(other.ForcedSpeedOverride), _state(other._state), _navType(other._navType) {
  smoothFollowIgnoreGround = other.smoothFollowIgnoreGround;
  allowMovementOffset = other.allowMovementOffset;
}

Actor_Mover_World::Actor_Mover_World() = default;
Actor_Mover_World::~Actor_Mover_World() = default;

float Actor_Mover_World::VelocityMaxSpeedPercent() const {
  return navMaxSpeed > 0 ? Engine::Mathf::Clamp01(VelocityMagnitude / navMaxSpeed) : 0.0f;
}

// The states listed first take the actor off its path, so leftover nodes must not carry it on
// afterwards. When the local player enters the exit without sync, the updates still waiting for
// the network are dropped as well.
void Actor_Mover_World::SetState(ActorMoverState state) {
  _state = state;
  using S = ActorMoverState;
  if (state == S::Slide || state == S::ParentedToAnimatedTransform || state == S::Switch || state == S::Frozen)
    ClearNavigationQueue();
  else if (state == S::WorldExitTransitionNoSync && IsLocal())
    AvatarXtHandler::ClearAvatarUpdateQueue();
}

// The queue is emptied before the switch, because nodes are paced and turned differently under
// each type.
void Actor_Mover_World::SetNavType(ActorMoverNavType type) {
  ClearNavigationQueue();
  _navType = type;
}

// The answer is kept only once a local avatar exists. Until then it is false without being
// remembered, so an early call cannot fix a wrong answer for good.
bool Actor_Mover_World::IsLocal() {
  if (_isLocal) return *_isLocal;
  Avatar_Local* local = Avatar_Local::instance();
  if (!local) return false;
  _isLocal = local->Mesh() != nullptr && local->Mesh() == Mesh();
  return *_isLocal;
}

ActorMesh* Actor_Mover_World::Mesh() {
  // The flag marks the search as done even when it finds nothing, so a missing mesh is logged once
  // and not every frame.
  if (!_meshChecked) {
    _meshChecked = true;
    _mesh = gameObject()->GetComponent<ActorMesh>();
    if (!_mesh) Dbg::LogError(gameObject()->name() + " is missing ActorMesh");
  }
  return _mesh.get();
}

ActorBase* Actor_Mover_World::Actor() {
  // Unlike the mesh, the actor is searched for again on each call while none is found, so one
  // added later is picked up.
  if (!_actor) _actor = gameObject()->GetComponent<ActorBase>();
  return _actor.get();
}

Engine::CharacterController* Actor_Mover_World::CharController() {
  if (!_charControllerChecked) {
    _charControllerChecked = true;
    _charController = gameObject()->GetComponent<Engine::CharacterController>();
  }
  return _charController.get();
}

int32_t Actor_Mover_World::WholeYaw(Quaternion rotation) { return static_cast<int32_t>(YawOf(rotation)); }

// Maps a stick axis to -1..1 with a dead zone below 0.1 and full deflection from 0.9. An input of
// 0.5 gives (0.5 - 0.1) / 0.8 = 0.5, and with ramp 0.5 × 0.5 = 0.25; the fabs keeps the sign, so
// -0.5 gives -0.25.
float Actor_Mover_World::MapClampAndRamp(float value, bool ramp) {
  constexpr float kDead = 0.1f, kFull = 0.9f;
  if (value > -kDead && value < kDead) return 0;
  float mapped = value > 0 ? (value - kDead) / (kFull - kDead) : (value + kDead) / (kFull - kDead);
  mapped = std::clamp(mapped, -1.0f, 1.0f);
  return ramp ? mapped * std::fabs(mapped) : mapped;
}

// --- life cycle ---

void Actor_Mover_World::MStart() {
  ManagedBehaviour::MStart();
  _registeredForListeners = true;
  CoreMessageManager::AddListener("LevelLoaded", this, &Actor_Mover_World::OnLevelLoaded);
  CoreMessageManager::AddListener("OnDenModified", this, &Actor_Mover_World::OnDenModified);
  _actorPhysics = std::make_unique<ActorPhysics>(CharController(), transform());
  // The local player carries a wide, very thin collider at its own height on the local touch
  // layer. NavigatePlayerOnWorldTap casts against that layer too, so a tap that misses the world's
  // colliders can still yield a point level with the avatar.
  if (IsLocal() && !_touchLocalPlane) {
    Engine::GameObject* plane = Engine::GameObject::Create("TouchLocalPlane");
    plane->AddComponent<Engine::BoxCollider>();
    plane->transform()->SetParent(transform(), false);
    plane->transform()->SetLocalPosition(Vector3::zero());
    plane->SetLayer(GetLayer::TouchCollisionLocal());
    plane->transform()->SetLocalScale({100, 0.0001f, 100});
    _touchLocalPlane = plane;
  }
}

void Actor_Mover_World::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  _lastPosition = transform()->position();
  _lastRotation = transform()->rotation();
  // The ground is read here because MUpdate reads it again only after a move or in dens, and an
  // actor that never moves would otherwise have no ground point.
  RaycastToGround(transform(), Vector3::zero(), _groundPoint, _groundNormal);
  if (Mesh()) EnsureMovementAnimation();
}

void Actor_Mover_World::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // The object can be destroyed before MStart ran, and then there are no listeners to take off.
  if (_registeredForListeners) {
    CoreMessageManager::RemoveListener("LevelLoaded", this, &Actor_Mover_World::OnLevelLoaded);
    CoreMessageManager::RemoveListener("OnDenModified", this, &Actor_Mover_World::OnDenModified);
  }
  _registeredForListeners = false;
}

void Actor_Mover_World::OnLevelLoaded(Message&) {
  // Only the local player is put back to MoveInWorld, half a second after the load; the routine
  // checks its handle because the actor can be gone by then.
  if (IsLocal()) StartCoroutine(AllowMoveInWorldAfterLevelLoad(Engine::Ref<Actor_Mover_World>(this)));
  RaycastToGround(transform(), Vector3::zero(), _groundPoint, _groundNormal);
}

Engine::Routine Actor_Mover_World::AllowMoveInWorldAfterLevelLoad(Engine::Ref<Actor_Mover_World> self) {
  co_yield Engine::WaitForSeconds{0.5f};
  if (self) self->SetState(ActorMoverState::MoveInWorld);
}

// --- per frame ---

void Actor_Mover_World::MUpdate() {
  ManagedBehaviour::MUpdate();
  _lastPosition = transform()->position();
  _lastRotation = transform()->rotation();
  ActorMesh* mesh = Mesh();
  RoomManager* rooms = RoomManager::instance();
  // Until the mesh is built nothing below runs, so queued nodes, a Destroy among them, wait in the
  // queue.
  if (!mesh || !rooms || !mesh->finishedBuilding()) return;
  // These states return before the physics, animation and network steps. A flyer still follows its
  // node queue, a slider reads only the slide queue, and a frozen actor does nothing.
  switch (_state) {
    case ActorMoverState::Frozen: return;
    case ActorMoverState::Flight: ProcessUpdateNodeQueue(); return;
    case ActorMoverState::Slide: MUpdateOnSlide(); return;
    default: break;
  }
  const LevelDef* level = rooms->CurrentLevelDef();
  // In dens and hideouts the ground is read every frame, since it can change under an actor that
  // stands still; elsewhere the last reading holds until the actor moves.
  const bool denLike = level && (level->levelType == ELevelType::DEN || level->levelType == ELevelType::HIDEOUT);
  if (_movedLastUpdate || denLike) RaycastToGround(transform(), Vector3::zero(), _groundPoint, _groundNormal);
  if (mesh->UsesMovementOffset()) MovementOffsetStep();
  GroundAndAccessorySpeedStep();
  StatusEffectSpeedStep();
  const bool local = IsLocal();
  // Queued nodes come before dragging, the joystick and following. Steering therefore has no
  // effect until the queue is empty, which is why NavigatePlayerOnWorldDrag clears it.
  if (!_updateNodeQueue.empty()) {
    ProcessUpdateNodeQueue();
  } else if (local && _navDragMoveVector != Vector3::zero()) {
    SteerStep(_navDragMoveVector);
  } else if (local && _state == ActorMoverState::ThirdPersonController && _joystickMoveVector != Vector3::zero()) {
    SteerStep(_joystickMoveVector);
  } else if (_navType == ActorMoverNavType::SmoothFollowTarget && !followTargets.empty()) {
    SmoothFollowStep();
  }
  // A Destroy node or a ride or action started by the queue may have taken the object away, and
  // everything below needs it.
  if (!gameObject()) return;
  const bool localPet = !local && IsLocalOwnedPet();
  if ((local || localPet) && CharController() && _state != ActorMoverState::Flight) FallingCheck();
  if (_actorPhysics) {
    Avatar_Local* me = Avatar_Local::instance();
    _actorPhysics->Execute(me != nullptr, me && me->isFlying(), Engine::Time::deltaTime());
  }
  OffsetBase(_isAboveAccessory ? _groundPoint : transform()->position() + accessoryYoffset);
  if (_isSnappingRotation) SnapStep();
  if (!local && !localPet) LevelOfDetailStep();
  MovementAnimationStep();
  const Vector3 now = transform()->position();
  // The limit is a squared distance, so the local player reports moves from 0.00001 units on,
  // while the moved flag below needs more than 0.01. Slides and the exit without sync are not
  // reported.
  if (local && _state != ActorMoverState::WorldExitTransitionNoSync && !Sliding(_state) &&
      Vector3::SqrMagnitude(now - _lastPosition) >= 1e-10f)
    AvatarXtHandler::QueueMoveUpdateNode(now, WholeYaw(transform()->rotation()), VelocityMagnitude);
  const bool moved = Vector3::Distance(now, _lastPosition) > 0.01f;
  // Must run before _movedLastUpdate is overwritten, because the sound starts and stops on the
  // difference between the two flags.
  if (local) SuitAudioStep(moved);
  _movedLastUpdate = moved;
  _lastMovementPosition = transform()->localPosition();
}

void Actor_Mover_World::TurnToward(Vector3 direction) {
  Engine::Transform* t = transform();
  const Quaternion current = t->rotation();
  // The angles are read again only when the rotation is not the one they were read from.
  if (!_turnAngles.known || !SameRotation(current, _turnAngles.rotation)) {
    _turnAngles.rotation = current;
    _turnAngles.euler = current.eulerAngles();
    _turnAngles.known = true;
  }
  const Vector3 euler = _turnAngles.euler;
  // The heading of a look rotation along the direction, read straight from its level part; a
  // walk toward one node keeps its direction from frame to frame.
  if (!_turnAngles.headingKnown || !(direction == _turnAngles.direction)) {
    _turnAngles.direction = direction;
    _turnAngles.heading =
        direction == Vector3::zero() ? 0.0f : std::atan2(direction.x, direction.z) * Engine::Mathf::Rad2Deg;
    _turnAngles.headingKnown = true;
  }
  float diff = 0;
  // Finds the shorter way round. From yaw 350 to heading 10 the difference is -340, which becomes
  // 20, so the smoothing aims at 370; from 10 to 350 it becomes -20. Aiming at the bare heading
  // would spin the actor the long way.
  if (_turnAngles.heading != euler.y) {
    diff = std::fmod(_turnAngles.heading - euler.y, 360.0f);
    if (diff < 0) diff += 360;
    if (diff > 180) diff -= 360;
  }
  // Facing the heading at rest, the smoothing answers the same yaw: nothing turns.
  if (diff == 0 && _navRotateSmoothVelocity == 0) return;
  const float yaw = Engine::Mathf::SmoothDamp(euler.y, euler.y + diff, _navRotateSmoothVelocity, _navRotateSmoothTime,
                                              Engine::Physics::kInfinity, Engine::Time::deltaTime());
  // Only the yaw changes; pitch and roll are written back as they were read.
  t->SetRotation(Quaternion::Euler(euler.x, yaw, euler.z));
}

// Changes the caller's vector: each call keeps nine tenths of it, so the actor glides to a halt
// when no new input arrives. From 1 unit per second it takes 29 calls to fall to 0.05 or less,
// where it is set to exact zero; MUpdate tests for that zero to end the steering.
void Actor_Mover_World::SteerStep(Vector3& velocity) {
  // The turn uses the velocity before a reverse drag negates it, so the actor keeps facing ahead
  // while it backs away.
  TurnToward({velocity.x, 0, velocity.z});
  Vector3 motion = velocity * _navCurrentSpeedMultiplier;
  if (_navDragMoveReverse) motion = motion * -1.0f;
  motion.y = 0;
  // The capsule is moved here rather than through the physics record's velocity: the sample
  // levels' yards have no world collision under every walkable place, and gravity would pull a
  // steered avatar through them.
  const Vector3 step = motion * Engine::Time::deltaTime();
  if (Engine::CharacterController* capsule = CharController()) capsule->Move(step);
  else transform()->SetPosition(transform()->position() + step);
  velocity = velocity * 0.9f;
  if (velocity.magnitude() <= 0.05f) velocity = Vector3::zero();
}

void Actor_Mover_World::EnsureMovementAnimation() {
  ActorMesh* mesh = Mesh();
  // The trigger is played only when another animation runs; callers ask for it on each frame of a
  // walk, and playing it again would restart it.
  if (mesh && mesh->CurrentAnimationName() != ActorMesh::_animationMovementTriggerName)
    mesh->PlayAnim(ActorMesh::_animationMovementTriggerName, false);
}

void Actor_Mover_World::StopAnim() {
  EnsureMovementAnimation();
  StopSnapRotation();
}

// --- node queues ---

void Actor_Mover_World::AddAvatarUpdateNode(const AvatarUpdateNode& node) {
  if (node.updateType == AvatarUpdateType::SlideAction) {
    _slideUpdateNodeQueue.push_back(node);
  } else if (node.updateType == AvatarUpdateType::Destroy) {
    _updateNodeQueue.push_back(node);
    _slideUpdateNodeQueue.push_back(node);
  } else {
    _updateNodeQueue.push_back(node);
  }
}

void Actor_Mover_World::QueuedNavigateToPos(const std::vector<Vector3>& points, std::optional<float> yaw,
                                            bool forceStart) {
  if (RefusesPaths(_state)) return;
  // A start timer of -1 means the delay has not begun. Adding to a queue that still holds nodes
  // leaves the timer alone, so a walk under way is not held up.
  if (forceStart) _updateNodeQueue.clear();
  else if (_updateNodeQueue.empty()) _navStartTimer = -1;
  // The total runs from the first point to the last and feeds the slowing down near the end; both
  // travelled distances start again with it.
  _navCurrentTotalDist = 0;
  for (size_t i = 1; i < points.size(); ++i) _navCurrentTotalDist += Vector3::Distance(points[i - 1], points[i]);
  _navCurrentSegmentTraveledDist = _navCurrentTraveledDist = 0;
  for (const Vector3& p : points) {
    AvatarUpdateNode& node = _updateNodeQueue.emplace_back();
    node.updateType = AvatarUpdateType::Move;
    node.pos = p;
  }
  // The closing turn is a node of its own at the last point, so it happens after the walk; the yaw
  // is cut to whole degrees.
  if (yaw && !points.empty()) {
    AvatarUpdateNode& node = _updateNodeQueue.emplace_back();
    node.updateType = AvatarUpdateType::Rotate;
    node.pos = points.back();
    node.rot = static_cast<int32_t>(*yaw);
  }
}

void Actor_Mover_World::ProcessUpdateNodeQueue() {
  const float dt = Engine::Time::deltaTime();
  const bool local = IsLocal();
  // The delay lets a remote actor's nodes gather so that it does not stop and start between them.
  // The local player, a path-finding actor and a queue of four or more nodes skip it.
  if (_navStartTimer == -1) _navStartTimer = _navStartTime;
  else _navStartTimer -= dt;
  if (local || _navType == ActorMoverNavType::StandardPathFind || _updateNodeQueue.size() >= 4) _navStartTimer = 0;
  if (_navStartTimer > 0 || _updateNodeQueue.empty()) return;

  // Near Move nodes are consumed at once.
  while (!_updateNodeQueue.empty()) {
    AvatarUpdateNode& first = _updateNodeQueue.front();
    if (first.updateType == AvatarUpdateType::Move) EnsureMovementAnimation();
    // The distance is measured once, when the node first reaches the front, and then kept:
    // progress and a remote actor's speed are both reckoned from this starting value.
    if (!first.calcDist) first.calcDist = Vector3::Distance(transform()->position(), first.pos);
    if (first.updateType != AvatarUpdateType::Move || *first.calcDist > kNearNode) break;
    _navCurrentSegmentTraveledDist += *first.calcDist;
    _navCurrentTraveledDist += *first.calcDist;
    _updateNodeQueue.pop_front();
    // A path ends on its last corner twice over (the corner, then the sampled target), so a
    // walk usually ends here, without the end stage.
    if (_updateNodeQueue.empty()) LogStop();
  }
  if (_updateNodeQueue.empty()) return;

  AvatarUpdateNode& n = _updateNodeQueue.front();
  Vector3 stepVector;
  bool reached = false;
  if (n.updateType == AvatarUpdateType::Destroy) {
    _updateNodeQueue.clear();
    Engine::Object::Destroy(gameObject());
    return;
  }
  // An initial position is a jump: no walking and no turn toward it, and the node counts as
  // reached in the same frame.
  if (n.updateType == AvatarUpdateType::InitPosition) {
    transform()->SetPosition(n.pos);
    reached = true;
  } else {
    const float stepTime = std::min(dt, kMaxStepTime);
    float speed = 0;
    if (local || _navType == ActorMoverNavType::StandardPathFind) {
      // Full speed until 3 units before the end, then down toward 1, never to 0, so the last node
      // is still reached. With navMaxSpeed 4 and 1.5 units left this is 1 + 3 × 0.5 = 2.5.
      _navCurrentSpeed = 1 + (navMaxSpeed - 1) * Engine::Mathf::Clamp01((_navCurrentTotalDist - _navCurrentTraveledDist) /
                                                                     kSlowDownDistance);
      speed = _navCurrentSpeedMultiplier * _navCurrentSpeed;
    } else {
      // A remote actor covers each node in about a quarter of a second whatever its distance: 2
      // units are walked at 8 units per second. Far nodes thus make it catch up.
      speed = 4 * *n.calcDist;
    }
    if (_navCurrentSegmentTraveledDist >= *n.calcDist) {
      reached = true;
    } else {
      const Vector3 before = transform()->position();
      const Vector3 toNode = n.pos - before;
      const float distance = toNode.magnitude();
      const Vector3 direction = distance <= 1e-5f ? Vector3::zero() : toNode * (1.0f / distance);
      const float step = stepTime * speed;
      stepVector = direction * step;
      Vector3 after = before + stepVector;
      // The local player is pulled onto the navigation mesh after each step, if there is mesh
      // within 1 unit; other actors take the straight step.
      if (local) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition(after, hit, 1, NavMesh::kAllAreas)) after = hit.position;
      }
      transform()->SetPosition(after);
      _navCurrentTraveledDist += step;
      _navCurrentSegmentTraveledDist += step;
      if (n.updateType == AvatarUpdateType::Move && *n.calcDist >= 0.05f) TurnToward(direction);
      // Any of three signs will do: the step covered what was left, the measured distance is used
      // up, or the node now lies behind the direction of the step. The last catches an overshoot
      // after the position was moved onto the mesh.
      reached = step >= distance || _navCurrentSegmentTraveledDist >= *n.calcDist ||
                Vector3::Dot(n.pos - after, stepVector) < 0;
    }
  }

  if (reached) {
    std::shared_ptr<AvatarActionDef> action;
    if (n.updateType == AvatarUpdateType::Action) action = AvatarActionChartData::GetDefWithDefID(n.actionDefID, false);
    // A reached node can stay at the front for many frames while the actor turns, so the flag
    // makes its ride or action start once only.
    if (!n.triggered) {
      n.triggered = true;
      ActorBase* actor = Actor();
      if (actor && n.updateType == AvatarUpdateType::Slide) actor->BeginSlide(n.slideID, 0);
      else if (actor && n.updateType == AvatarUpdateType::Teleporter) actor->BeginTeleporter(n.teleporterID);
      else if (actor && action) actor->ShowAction(*action);
    }
    // Starting a ride or an action may empty the queue or remove the object, so the front node is
    // fetched anew and n must not be used from here on.
    if (!gameObject() || _updateNodeQueue.empty()) return;
    AvatarUpdateNode& first = _updateNodeQueue.front();
    if (action && action->rotateTowardCamera) {
      first.rotateForward = true;
      first.rot = static_cast<int32_t>(action->rotateDegrees);
    }
    Quaternion target = YawRotation(static_cast<float>(first.rot));
    const Quaternion current = transform()->rotation();
    // The yaw is either 180 - rot or its negative, whichever is the smaller turn: with rot 150 the
    // choices are 30 and -30, and an actor facing 20 takes 30.
    if (first.rotateForward) {
      const Quaternion a = YawRotation(180.0f - static_cast<float>(first.rot));
      const Quaternion b = YawRotation(static_cast<float>(first.rot) - 180.0f);
      target = AngleBetween(current, a) < AngleBetween(current, b) ? a : b;
    }
    const float d = AngleBetween(current, target);
    const AvatarUpdateType type = first.updateType;
    // The local player turns in place only for actions. Remote actors do so only on the network
    // queue, for turns, actions and the last node left, but not for a slide. Half a degree or less
    // counts as facing the right way.
    const bool turns =
        d > 0.5f && ((local && type == AvatarUpdateType::Action) ||
                     (!local && _navType == ActorMoverNavType::NetworkQueue &&
                      (type == AvatarUpdateType::Rotate || type == AvatarUpdateType::Action ||
                       (type != AvatarUpdateType::Slide && _updateNodeQueue.size() == 1))));
    if (turns) {
      // Each frame turns a part of what is left, about a sixth at 60 frames per second, and the
      // return keeps the node at the front until the angle is small enough.
      transform()->SetRotation(Quaternion::Slerp(current, target, dt * 10));
      return;
    }
    // In a slide state the reached node stays where it is, already marked as triggered.
    if (Sliding(_state)) return;
    // Copied because taking the node off the queue ends the reference, and its place and yaw are
    // needed below.
    const AvatarUpdateNode last = first;
    _updateNodeQueue.pop_front();
    _navCurrentSegmentTraveledDist = 0;
    if (!_updateNodeQueue.empty()) return;
    // If the last step went past the final node, the actor is set back onto it with the node's
    // yaw. Without a step the vector is zero, the product is 0 and nothing is moved.
    if (Vector3::Dot(last.pos - transform()->position(), stepVector) < 0)
      transform()->SetPositionAndRotation(last.pos, YawRotation(static_cast<float>(last.rot)));
    _navStartTimer = -1;
    LogStop();
    // The cached action gets its turn at the end stage of a walk; a new tap, drag or joystick move
    // clears it first.
    if (local) AvatarXtHandler::ProcessCachedActionNode(transform()->position());
  }
}

void Actor_Mover_World::LogStop() {
  DBG_LOG("#Move# " + gameObject()->name() + " stopped at " + PlaceText(transform()->position()));
}

void Actor_Mover_World::MUpdateOnSlide() {
  _trampolineBounce = nullptr;
  if (_slideUpdateNodeQueue.empty()) return;
  // The node is copied and taken off before it is handled, since showing its action may change the
  // queue. One node is handled per frame.
  const AvatarUpdateNode node = _slideUpdateNodeQueue.front();
  _slideUpdateNodeQueue.pop_front();
  if (node.updateType == AvatarUpdateType::Destroy) {
    if (gameObject()) Engine::Object::Destroy(gameObject());
  } else if (node.updateType == AvatarUpdateType::SlideAction) {
    if (auto def = AvatarActionChartData::GetDefWithDefID(node.actionDefID, false))
      if (ActorBase* actor = Actor()) actor->ShowAction(*def);
  }
}

// --- paths ---

Vector3 Actor_Mover_World::SampleClosestWorldCollisionPoint(Vector3 point) {
  // The ray starts 2 units above the point, so a point slightly under the ground still finds it.
  // With nothing below, the point comes back unchanged.
  Engine::RaycastHit hit;
  if (Engine::Physics::Raycast(point + Vector3{0, 2, 0}, Vector3{0, -1, 0}, hit, Engine::Physics::kInfinity,
                               GetLayer::WorldCollision(true)))
    return hit.point;
  return point;
}

// A calculated path may end short of a place that cannot be reached, so success alone is not
// enough: its last corner has to lie within 0.1 of the target.
bool Actor_Mover_World::IsFullPath(const NavMeshPath& path, Vector3 target) {
  return !path.corners().empty() && Vector3::Distance(path.corners().back(), target) <= kFullPathSlack;
}

float Actor_Mover_World::GetPathLength(const NavMeshPath& path) {
  const auto& corners = path.corners();
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
  return length;
}

float Actor_Mover_World::GetNavPathAngleVariation(const NavMeshPath& path) {
  const auto& c = path.corners();
  if (c.size() < 3) return 0;
  auto angle = [](Vector3 p, Vector3 q) {
    const Vector2 a{p.x, p.y}, b{q.x, q.y};
    // A vector near zero has no angle and would divide by zero. The clamp keeps rounding from
    // handing acos a value just over 1, which would give NaN and spoil the sum.
    const float lengths = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    return std::acos(std::clamp(Vector2::Dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
  };
  float variation = 0;
  float previous = angle(c[0], c[1]);
  for (size_t i = 1; i + 1 < c.size(); ++i) {
    const float current = angle(c[i], c[i + 1]);
    variation += std::fabs(current - previous);
    previous = current;
  }
  return variation;
}

float Actor_Mover_World::GetNavPathLengthToPosition(Vector3 position) {
  NavMeshPath path;
  // -1 stands for no complete path, so callers have to test the sign before comparing lengths; 0
  // is a real length.
  if (!NavMesh::CalculatePath(transform()->position(), position, NavMesh::kAllAreas, path) ||
      !IsFullPath(path, position))
    return -1;
  return GetPathLength(path);
}

// The walk animation and its speed are set before the path is known, so they change even when no
// path is found.
void Actor_Mover_World::NavigateToPos(Vector3 position, std::optional<float> yaw, bool checkNav) {
  if (Leaving(_state) || _state == ActorMoverState::Slide) return;
  StopSnapRotation();
  EnsureMovementAnimation();
  if (ActorMesh* mesh = Mesh()) mesh->SetAnimationSpeed(1);
  SetNavDestination(position, yaw, checkNav);
}

void Actor_Mover_World::SetNavDestination(Vector3 position, std::optional<float> yaw, bool checkNav) {
  LastMoveToPosition = position;
  std::vector<Vector3> points;
  // A flyer heads straight for the ground point under the target; the navigation mesh is not
  // asked.
  if (_state == ActorMoverState::Flight) {
    points.push_back(SampleClosestWorldCollisionPoint(position));
  } else {
    const Vector3 here = transform()->position();
    const Vector3 target = SampleClosestWorldCollisionPoint(position);
    if (checkNav) {
      NavMeshPath path;
      // Without a path the present queue goes on as before, although LastMoveToPosition already
      // names the new target.
      if (!NavMesh::CalculatePath(SampleClosestWorldCollisionPoint(here), target, NavMesh::kAllAreas, path) ||
          path.corners().empty())
        return;
      Vector3 previous = here;
      for (const Vector3& corner : path.corners()) {
        const float g = Vector3::Distance(previous, corner);
        // Long legs are cut into pieces of at least 1 unit, each dropped onto the ground so the
        // walk follows slopes. A leg of 3.6 gives three points at 0, 1.2 and 2.4 from its start;
        // its end is left out here, and the path's last corner is added after the loop.
        const int n = static_cast<int>(g);
        if (n >= 1) {
          const Vector3 direction = g < 1e-5f ? Vector3::zero() : (corner - previous) * (1.0f / g);
          for (int j = 0; j < n; ++j)
            points.push_back(SampleClosestWorldCollisionPoint(previous + direction * (g / static_cast<float>(n)) *
                                                              static_cast<float>(j)));
        } else {
          points.push_back(SampleClosestWorldCollisionPoint(corner));
        }
        previous = corner;
      }
      points.push_back(SampleClosestWorldCollisionPoint(path.corners().back()));
    }
    points.push_back(target);
  }
  // The old queue is always replaced here, so a new target takes effect at once instead of after
  // the earlier one.
  QueuedNavigateToPos(points, yaw, true);
}

void Actor_Mover_World::NavigateStop() {
  // The node being walked to is kept, so the actor finishes that short piece and ends through the
  // normal reached stage.
  if (_updateNodeQueue.size() > 1) _updateNodeQueue.erase(_updateNodeQueue.begin() + 1, _updateNodeQueue.end());
  _navDragMoveVector = Vector3::zero();
  StopSnapRotation();
  _spinLock = false;
}

// The walk is queued before the state changes, because NavigateToPos refuses an actor that is
// leaving. Without a destination the actor enters the exit state where it stands.
void Actor_Mover_World::ExitToPos(Engine::Transform* destination) {
  if (destination) {
    exitDestination = destination;
    NavigateToPos(destination->position(), std::nullopt, true);
  }
  _state = ActorMoverState::WorldExitTransition;
}

// --- the local player's navigation ---

void Actor_Mover_World::ReleaseNavigationTouch() {
  navTouching = false;
  _navDragging = false;
  _spinLock = false;
}

// Moves the point onto walkable mesh within 2 units and asks for a complete path there. The output
// arguments are written only on success.
bool Actor_Mover_World::TryTapCandidate(Vector3 point, bool withVariation, Vector3& destination, float& length,
                                        float& variation) {
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(point, hit, kTapSampleRadius, kWalkableAreas)) return false;
  NavMeshPath path;
  if (!NavMesh::CalculatePath(transform()->position(), hit.position, NavMesh::kAllAreas, path) ||
      !IsFullPath(path, hit.position))
    return false;
  destination = hit.position;
  length = GetPathLength(path);
  variation = withVariation ? GetNavPathAngleVariation(path) : 0.0f;
  return true;
}

bool Actor_Mover_World::NavigatePlayerOnWorldTap(float screenX, float screenY) {
  AvatarXtHandler::ClearCachedAction();
  PlayerCamera* camera = PlayerCamera::instance();
  Engine::Camera* view = camera ? camera->CachedCamera() : nullptr;
  Avatar_Local* local = Avatar_Local::instance();
  if (!view || !local) return false;
  Actor_Mover_World* localMover = local->Mover();
  // The local avatar's own mover decides, whichever mover received the call; this one's state only
  // stands in when the avatar has none.
  const ActorMoverState s = localMover ? localMover->State() : _state;
  if (s == ActorMoverState::Slide || Leaving(s) || s == ActorMoverState::Flight ||
      s == ActorMoverState::ThirdPersonController)
    return false;
  if (IHud* hud = IHud::instance(); hud && hud->PrizePalOpeningLocal()) return false;
  StopSnapRotation();
  // A drag still fading out would steer the avatar again as soon as the tap's nodes were used up.
  _navDragMoveVector = Vector3::zero();

  const Engine::Ray ray = view->ScreenPointToRay({screenX, screenY, 0});
  Engine::RaycastHit worldHit, planeHit;
  bool hasWorld = Engine::Physics::Raycast(ray, worldHit, Engine::Physics::kInfinity, GetLayer::TouchCollision(true));
  bool hasPlane =
      Engine::Physics::Raycast(ray, planeHit, Engine::Physics::kInfinity, GetLayer::TouchCollisionLocal(true));
  Vector3 world = worldHit.point, plane = planeHit.point;
  bool hovering = false;
  if (ITouchManager* touch = ITouchManager::instance();
      touch && touch->CurrentSelectionState() == TouchSelectionState::Hovering && touch->ActiveTouchable()) {
    // With a touchable hovered, its position replaces both hits and is tried as the plane point
    // only. Its angle variation is not measured and stays 0, so the limit below cannot reject it.
    world = plane = touch->ActiveTouchable()->transform()->position();
    hovering = true;
    hasWorld = false;
    hasPlane = true;
  } else if (!hasPlane && !hasWorld) {
    return false;
  }
  Vector3 worldPoint, planePoint;
  float worldLength = 0, planeLength = 0, worldVariation = 0, planeVariation = 0;
  const bool worldValid = hasWorld && TryTapCandidate(world, false, worldPoint, worldLength, worldVariation);
  const bool planeValid = hasPlane && TryTapCandidate(plane, !hovering, planePoint, planeLength, planeVariation);
  Vector3 destination;
  // The world point is preferred. The plane point may lie far from what was tapped, so it counts
  // only when its path's variation is at most 20. A length of 0 means the actor is already there,
  // which is no walk.
  if (worldValid && worldLength > 0) destination = worldPoint;
  else if (planeValid && planeLength > 0 && planeVariation <= kTapMaxAngleVariation) destination = planePoint;
  else return false;

  DBG_LOG("#Move# Tap finds " + PlaceText(destination));
  ActorMesh* body = local->Mesh();
  // The tap counts as handled even when no walk starts, as with a body still being built.
  if (localMover && body && body->finishedBuilding() &&
      (localMover->State() == ActorMoverState::MoveInWorld || localMover->State() == ActorMoverState::TapOnly)) {
    DBG_LOG("#Move# Tap walks to " + PlaceText(destination));
    localMover->SetNavDestination(destination, std::nullopt, true);
  }
  return true;
}

// With fromInput, x and y are already a direction; otherwise they are a screen position, turned
// below into the offset from the actor to the touch in viewport units.
bool Actor_Mover_World::NavigatePlayerOnWorldDrag(float x, float y, bool fromInput) {
  AvatarXtHandler::ClearCachedAction();
  if (!fromInput && (ignoreTouchNavigation || !navTouching)) return false;
  if (Leaving(_state) || _state == ActorMoverState::Slide || _state == ActorMoverState::ThirdPersonController) return false;
  if (CoreLoadingManager::ProgressScreenIsVisible() || CoreLoadingManager::IsLoading()) return false;
  if (IHud* hud = IHud::instance(); hud && hud->PrizePalOpeningLocal()) return false;
  // Done before the distance tests, so even a touch too near to steer ends the walk in progress.
  ClearNavigationQueue();
  PlayerCamera* camera = PlayerCamera::instance();
  Engine::Camera* view = camera ? camera->CachedCamera() : nullptr;
  if (!fromInput) {
    if (!view) return false;
    const Vector3 actor = view->WorldToViewportPoint(transform()->position());
    const Vector3 touch = view->ScreenToViewportPoint({x, y, 0});
    const float d = Vector2::Distance({actor.x, actor.y}, {touch.x, touch.y});
    x = touch.x - actor.x;
    y = touch.y - actor.y;
    ActorMesh* mesh = Mesh();
    const std::string animation = mesh ? mesh->CurrentAnimationName() : std::string();
    const bool acting = animation != ActorMesh::_animationMovementTriggerName && animation.rfind("Idle", 0) != 0;
    // While another animation plays, a touch within 0.1 of the actor only turns it and leaves that
    // animation running. The lock keeps it so even if the finger moves farther out, until the
    // touch is released or navigation stops. Under 0.01 the direction is too uncertain to turn to.
    if (!_navDragging && (acting || _spinLock) && (d <= 0.1f || _spinLock)) {
      if (d >= 0.01f) SnapRotationTo(Quaternion::LookRotation({x, 0, y}, Vector3::up()));
      _spinLock = true;
      return false;
    }
    if (d <= 0.02f) return false;
    _navDragging = true;
  }
  lastTouchVector = {x, 0, y};
  StopSnapRotation();
  EnsureMovementAnimation();
  if (ActorMesh* body = Mesh()) body->SetAnimationSpeed(1);
  Vector3 velocity;
  // With this camera the forward share of the drag sets the pace, so a sideways drag hardly moves
  // the actor. A clearly backward drag walks in reverse at half strength: with navMaxSpeed 4, (0,
  // -0.1) gives 0.1 × 1 × 0.5 × 4 × 6 = 1.2, where (0, 0.1) gives 2.4.
  if (!fromInput && camera && camera->Mode() == PlayerCameraMode::TargetLocalPlayerTerrain) {
    const Vector3 raw{x, 0, y};
    const Vector3 unit = raw.magnitude() <= 1e-5f ? Vector3::zero() : raw.normalized();
    const float f = std::fabs(unit.z);
    _navDragMoveReverse = f >= 0.3f && y < 0;
    const float k = _navDragMoveReverse ? 0.5f : 1.0f;
    const Vector3 v = _navDragMoveReverse ? Vector3{-x, 0, -y} : raw;
    velocity = v * (f * k * navMaxSpeed * 6);
  } else {
    _navDragMoveReverse = false;
    velocity = Vector3{x, 0, y} * (navMaxSpeed * 2);
  }
  // Turns the screen direction by the camera's yaw, so that up on the screen leads away from the
  // camera.
  if (!ignoreTouchNavigation && camera) velocity = YawRotation(camera->transform()->eulerAngles().y) * velocity;
  const float length = velocity.magnitude();
  // Any drag that counts moves at 1 unit per second or more, and none faster than navMaxSpeed;
  // only an exact zero stays zero.
  if (length > 0 && length < 1) velocity = velocity.normalized();
  else if (length > navMaxSpeed) velocity = velocity.normalized() * navMaxSpeed;
  _navDragMoveVector = velocity;
  return true;
}

// The direction is only stored. MUpdate steers by it in the ThirdPersonController state alone and
// once the queue is empty, yet true is returned in other states too.
bool Actor_Mover_World::NavigatePlayerUsingJoystick(Vector3 direction) {
  AvatarXtHandler::ClearCachedAction();
  if (Leaving(_state) || _state == ActorMoverState::Slide) return false;
  if (CoreLoadingManager::ProgressScreenIsVisible() || CoreLoadingManager::IsLoading()) return false;
  EnsureMovementAnimation();
  _joystickMoveVector = direction;
  return true;
}

void Actor_Mover_World::SuitAudioStep(bool moved) {
  ActorMesh* mesh = Mesh();
  const auto& set = mesh ? mesh->ActiveAvatarAccessorySetDef() : nullptr;
  if (!set || set->specialPropertyType != SpecialPropertyType::Hover) return;
  // Acts on the change only, so the sound starts with the first moving frame and stops with the
  // first still one instead of being started anew each frame.
  if (moved && !_movedLastUpdate) SuitAudioPlayer::StartSuitAudio(set->defID);
  else if (!moved && _movedLastUpdate) SuitAudioPlayer::StopSuitAudio(set->defID);
}
