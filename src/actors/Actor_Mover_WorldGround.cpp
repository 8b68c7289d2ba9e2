// The mover's grounding and placement: the ground ray cast with climbable den items, dirt, the
// falling check and its rescues, teleports, the mesh base easing, parenting, rotation snapping,
// smooth following and the distance level of detail.
//
// This file reads the den managers (a higher layer): the cast starts higher in a den and climbs
// den items the manager knows.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorPhysics.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Mover_WorldMath.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/DenView.h"
#include "core/CoreLoadingManager.h"
#include "core/CorePlatformManager.h"
#include "core/logging/Dbg.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/WorldSurfaceChartData.h"
#include "engine/Animation.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/StatusEffectXtHandler.h"
#include "util/GetLayer.h"
#include "actors/AvatarManager.h"
#include "world/FlyingUtils.h"
#include "world/LevelBase.h"
#include "world/PlayerCamera.h"
#include "world/Touchable.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {

using ActorMoverMath::AngleBetween;
using ActorMoverMath::Leaving;

// Names the dirt among the status effects, both when it is sent and when one arrives.
constexpr const char* kDirtEffect = "52190";
constexpr float kDirtColorInterval = 0.25f;
constexpr float kFarGround = 10000000;

// The buffer every mover's ground cast collects into.
std::vector<Engine::RaycastHit>& GroundHits() {
  // Shared by all movers. RaycastToGround keeps pointers into it while it loops, so nothing called
  // from that loop may cast into it again.
  static std::vector<Engine::RaycastHit> hits(50);
  return hits;
}


Quaternion YawOnly(Quaternion q) { return Quaternion::Euler(0, q.eulerAngles().y, 0); }

}  // namespace

// The answer is cached from the first call that finds a local avatar; before that it is false and
// stays open. A later change of active pets is not noticed unless _isLocalOwnedPet is reset.
bool Actor_Mover_World::IsLocalOwnedPet() {
  if (_isLocalOwnedPet) return *_isLocalOwnedPet;
  Avatar_Local* local = Avatar_Local::instance();
  if (!local) return false;
  ActorMesh* mine = Mesh();
  const auto meshOf = [](ActorBase* pet) { return pet ? pet->Mesh() : nullptr; };
  // Testing mine first matters: a missing pet also yields a null mesh, and two nulls would compare
  // equal.
  _isLocalOwnedPet = mine && (meshOf(local->ActivePetPrimary.get()) == mine || meshOf(local->ActivePetSecondary.get()) == mine);
  return *_isLocalOwnedPet;
}

// --- ground ray cast ---

Engine::GameObject* Actor_Mover_World::CurrentGroundCollisionObject() const {
  return _currentGroundCollisionObject.get();
}

const std::string& Actor_Mover_World::LowerCaseGroundName(const std::string& name) {
  auto it = currentGroundCollisionNameToLowerDict.find(name);
  if (it == currentGroundCollisionNameToLowerDict.end()) {
    std::string lower = name;
    // The unsigned char parameter is required, since std::tolower is undefined for negative char
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    it = currentGroundCollisionNameToLowerDict.emplace(name, std::move(lower)).first;
  }
  return it->second;
}

// Casts straight down and writes the point and normal only when something fits, so callers keep
// their old ground otherwise. The ground name and object it records feed GroundSurface and
// DirtStep. During a slide, in flight or with snapping off it does nothing.
void Actor_Mover_World::RaycastToGround(Engine::Transform* source, Vector3 offset, Vector3& groundPoint,
                                        Vector3& groundNormal) {
  if (!source || _state == ActorMoverState::Slide || _state == ActorMoverState::Flight || !_snapToGround) return;
  const bool denLoaded = DenView::Loaded();
  const bool denItems = DenView::ItemsManaged();
  // The start height limits what can be climbed: with the feet at y 2 the ray begins at 6 in a den
  // and at 3 elsewhere, and a surface above that is missed.
  const Vector3 start = source->position() + offset + Vector3::up() * (denLoaded ? 4.0f : 1.0f);
  const int32_t touchLayer = GetLayer::TouchCollision();
  const int32_t interactableLayer = GetLayer::InteractableCollision();
  auto& hits = GroundHits();
  const int count = Engine::Physics::RaycastNonAlloc(start, Vector3{0, -1, 0}, hits, Engine::Physics::kInfinity,
                                                     GetLayer::TouchCollision(true) |
                                                         GetLayer::InteractableCollision(true));
  ActorMesh* mesh = Mesh();
  const bool petInDen = mesh && mesh->IsPet() && denItems;
  const bool own = source == transform();
  const Engine::RaycastHit* climb = nullptr;
  const Engine::RaycastHit* ground = nullptr;
  float nearest = kFarGround;
  for (int i = 0; i < count; ++i) {
    const Engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
    Engine::Collider* collider = hit.collider;
    Engine::GameObject* object = collider ? collider->gameObject() : nullptr;
    if (!object) continue;
    const bool interactable = object->layer() == interactableLayer;
    // A pet over a touchable den item gives up the whole cast, leaving point and normal as they
    // were.
    if (petInDen && interactable && object->GetComponent<Touchable>()) return;
    if (!collider->isTrigger() && interactable) {
      DenItem* item = DenView::ItemOn(object, false);
      if (!item && denItems) item = DenView::ItemOn(object, true);
      // Without managed den items any solid interactable can be stood on. With them the item must
      // be active and, for anyone but a pet, climbable.
      if (!denItems) {
        climb = &hit;
      } else if (!item) {
        if (denLoaded) Dbg::LogError("DenItem and Interactable are NULL - This should not happen");
      } else if (DenView::ItemActive(item) && ((mesh && mesh->IsPet()) || DenView::ItemClimbable(item))) {
        climb = &hit;
      }
    }
    // Name and object may come from an interactable, but only the touch layer sets the ground
    // point and moves nearest. With touch ground at 5 and then a solid item at 3, the name is the
    // item's while ground stays at 5.
    if (!collider->isTrigger() && hit.distance < nearest) {
      const std::string& lower = LowerCaseGroundName(object->name());
      if (lower != _currentGroundCollisionName) _currentGroundCollisionName = lower;
      _currentGroundCollisionObject = object;
      if (object->layer() == touchLayer) {
        nearest = hit.distance;
        ground = &hit;
      }
    }
  }
  // Over a void the old name must go, or the last surface would go on setting speed and dirt. A
  // cast from another transform leaves it alone.
  if (own && !ground) {
    _currentGroundCollisionObject = nullptr;
    _currentGroundCollisionName.clear();
  }
  if (own) _isAboveAccessory = false;
  // The higher surface wins: floor at 0 and item top at 1.2 put the mover at 1.2 and set
  // _isAboveAccessory. An item below the floor is ignored.
  if (climb && (!ground || climb->point.y > ground->point.y)) {
    groundPoint = climb->point;
    groundNormal = climb->normal;
    if (own) _isAboveAccessory = true;
  } else if (ground) {
    groundPoint = ground->point;
    groundNormal = ground->normal;
  }
}

// Forgetting the last name makes DirtStep judge the surface again even if it is the same, and
// clearing the flag makes it switch the dirt shader on again if dirt is still active. The cast
// comes first so that DirtStep sees the current ground.
void Actor_Mover_World::ResetGround() {
  _lastGroundCollisionName.clear();
  _dirtShaderEnabled = false;
  RaycastToGround(transform(), Vector3::zero(), _groundPoint, _groundNormal);
  DirtStep(Engine::Time::deltaTime());
}

// Den items may have come or gone underfoot while the mover stood still, so the ground is cast
// again.
void Actor_Mover_World::OnDenModified(Message&) {
  RaycastToGround(transform(), Vector3::zero(), _groundPoint, _groundNormal);
}

// --- dirt ---

namespace {
struct DirtRecord {
  float accel = 0, lerp = 0;
  Engine::Color target = Engine::Color::white();
};
}  // namespace

float Actor_Mover_World::DirtAccel() const { return _dirtAccel; }
float Actor_Mover_World::DirtCurrentLerp() const { return _dirtCurrentLerp; }
Engine::Color Actor_Mover_World::DirtTargetColor() const { return _dirtTargetColor; }

// Stores the values only; DirtStep puts them on the mesh. While the shader is off it takes an
// acceleration other than 0 to start it.
void Actor_Mover_World::SetDirtColor(Engine::Color target, float acceleration, float amount) {
  _dirtTargetColor = target;
  _dirtAccel = acceleration;
  _dirtCurrentLerp = amount;
}

// Puts the stored colour on the mesh at once, without waiting for DirtStep's colour interval.
void Actor_Mover_World::ForceUpdateDirtColors() {
  if (!_dirtShaderEnabled) return;
  if (ActorMesh* mesh = Mesh()) {
    mesh->SetMultiShaderDirty(true);
    mesh->SetMultiShaderDirtyColor(_dirtCurrentColor);
  }
}

void Actor_Mover_World::SetStatusEffects(const std::string& effectDefId, float percent) {
  if (effectDefId != kDirtEffect) return;
  // DirtStep compares this name with the ground's, so standing on anything else counts as having
  // just left mud.
  _lastGroundCollisionName = "collision_mud";
  // The sender wrote alpha × 100; the shader reads 0..1.
  _dirtCurrentColor.a = std::clamp(percent / 100.0f, 0.0f, 1.0f);
}

// Runs the dirt amount _dirtCurrentLerp up or down by _dirtAccel per second. Stepping onto another
// surface changes only the rate, the amount decides when the shader goes off, and the local avatar
// alone reports to the server.
void Actor_Mover_World::DirtStep(float deltaTime) {
  ActorMesh* mesh = Mesh();
  if (!mesh || !mesh->finishedBuildingAccessories) return;
  if (_currentGroundCollisionName != _lastGroundCollisionName) {
    const auto& surfaces = WorldSurfaceChartData::SurfaceDict();
    const auto found = surfaces.find(_currentGroundCollisionName);
    const WorldSurfaceDef* surface = found == surfaces.end() ? nullptr : found->second.get();
    if (surface && surface->surfaceType == WorldSurfaceType::Mud) {
      // At 0.5 per second an avatar is fully dirty after 2 seconds in mud.
      _dirtTargetColor = surface->mudColor;
      _dirtAccel = 0.5f;
    } else if (_dirtAccel != 0) {
      // From full dirt, water reaches the 0.25 cut-off in 3 seconds and other ground in 15. A rate
      // of 0 means clean, and is kept so that dry ground does not start the shader.
      _dirtAccel = surface && surface->surfaceType == WorldSurfaceType::Water ? -0.25f : -0.05f;
    }
    _lastGroundCollisionName = _currentGroundCollisionName;
  }
  const bool local = IsLocal();
  if (!_dirtShaderEnabled) {
    if (_dirtAccel == 0 || FlyingUtils::LocalPlayerAvatarIsFlyingOnFlightMesh()) return;
    _dirtShaderEnabled = true;
    mesh->SetMultiShaderDirty(true);
    // 0 stands for no colour written yet, so the colour below is set in this same frame instead of
    // after the interval.
    _dirtLastSetColorTime = 0;
  } else if (_dirtCurrentLerp <= 0.25f && _dirtAccel <= 0) {
    _dirtShaderEnabled = false;
    _dirtAccel = 0;
    mesh->SetMultiShaderDirty(false);
    _dirtLastSetColorTime = 0;
    if (local) StatusEffectXtHandler::RequestStatusEffectRemove(kDirtEffect);
    return;
  }
  _dirtLastServerUpdateTime += deltaTime;
  _dirtCurrentLerp = std::clamp(_dirtCurrentLerp + _dirtAccel * deltaTime, 0.0f, 1.0f);
  const float now = Engine::Time::time();
  if (_dirtLastSetColorTime == 0 || now - _dirtLastSetColorTime >= kDirtColorInterval) {
    _dirtLastSetColorTime = now;
    _dirtCurrentColor = _dirtTargetColor;
    _dirtCurrentColor.a = _dirtCurrentLerp * 0.95f;
    mesh->SetMultiShaderDirtyColor(_dirtCurrentColor);
    // Two limits hold back network traffic: over a second since the last report and an alpha
    // change of 0.15. In mud alpha gains 0.475 a second, so time decides; drying on plain ground
    // loses 0.0475, so a report takes a little over 3 seconds.
    if (local && _dirtLastServerUpdateTime > 1 &&
        std::fabs(_dirtCurrentColor.a - _dirtLastServerUpdateAlpha) >= 0.15f) {
      StatusEffectXtHandler::RequestStatusEffectAddOrUpdate(kDirtEffect, _dirtCurrentColor.a, -1, -1);
      _dirtLastServerUpdateTime = 0;
      _dirtLastServerUpdateAlpha = _dirtCurrentColor.a;
    }
  }
}

// --- falling and placement ---

float Actor_Mover_World::FallTime() {
  // 3 marks the value as not read yet; the chart is asked on first use.
  if (_fallTime == 3) _fallTime = GlobalChartData::GetFloatWithDefID("35207", 0.25f);
  return _fallTime;
}

// A fall counts only when the capsule is off the ground and no world collision lies anywhere
// below, so a jump or a long drop onto ground resets the timer. Transitions, slides, animated
// rides and flight are exempt, as they move the avatar by other means.
void Actor_Mover_World::FallingCheck() {
  using S = ActorMoverState;
  if (_state == S::WorldEnterTransition || _state == S::WorldExitTransition || _state == S::Slide ||
      _state == S::ParentedToAnimatedTransform || _state == S::Flight)
    return;
  Engine::CharacterController* capsule = CharController();
  // Without a "WorldCollision" layer nothing can tell ground from void: no rescue then.
  if (!capsule || GetLayer::WorldCollision(true) == 0) return;
  if (capsule->isGrounded()) {
    _lastGoodPosition = transform()->position();
    _fallingTimer = 0;
    return;
  }
  const Vector3 start = transform()->position() + Vector3::up();
  if (Engine::Physics::Raycast(start, Vector3{0, -1, 0}, Engine::Physics::kInfinity, GetLayer::WorldCollision(true))) {
    _lastGoodPosition = start;
    _fallingTimer = 0;
    return;
  }
  // Tested before this frame's time is added: with a limit of 0.25 and frames of 0.1 s the timer
  // reads 0, 0.1, 0.2, 0.3, and the rescue comes in the fourth frame.
  if (_fallingTimer >= FallTime()) {
    _fallingTimer = 0;
    LevelBase* level = LevelBase::instance();
    if (level && level->spawnPoint()) {
      DBG_LOG("#Move# " + gameObject()->name() + " fell: back to the spawn point");
      ResetWorldPosition();
    } else {
      DBG_LOG("#Move# " + gameObject()->name() + " fell: back to the origin");
      Teleport(Vector3::zero(), std::nullopt, std::nullopt);
    }
  }
  _fallingTimer += Engine::Time::deltaTime();
}

void Actor_Mover_World::ResetWorldPosition() {
  LevelBase* level = LevelBase::instance();
  Engine::Transform* spawn = level ? level->spawnPoint() : nullptr;
  // Does nothing without a spawn point, which is why FallingCheck looks for one first and
  // otherwise uses the origin.
  if (!spawn) return;
  Teleport(spawn->position(), std::nullopt, std::nullopt);
}

// Places the mover at once and drops queued and dragged navigation, which would pull it away
// again. With a destination it then walks there from the new position.
void Actor_Mover_World::Teleport(Vector3 position, std::optional<Vector3> destination,
                                 std::optional<Quaternion> rotation) {
  // This state keeps FallingCheck quiet until NavigateAfterFinishedBuilding sets MoveInWorld.
  if (destination) _state = ActorMoverState::WorldEnterTransition;
  noTriggerGateUntilTeleport = false;
  ClearNavigationQueue();
  _navDragging = false;
  _navDragMoveVector = Vector3::zero();
  transform()->SetPosition(position);
  if (rotation) transform()->SetRotation(*rotation);
  // Must follow SetPosition, because the cast starts from the transform's present position.
  RaycastToGround(transform(), Vector3::zero(), _groundPoint, _groundNormal);
  // Without this LateUpdate would take the jump for movement.
  _lastPosition = position;
  CurrentSmoothVelocity = 0;
  if (ActorMesh* mesh = Mesh())
    if (Engine::Transform* base = mesh->OffsetBase()) base->SetLocalPosition(Vector3::zero());
  if (destination) StartCoroutine(NavigateAfterFinishedBuilding(Engine::Ref<Actor_Mover_World>(this), *destination));
}

// Static and holding a Ref, because the mover can be destroyed while the routine waits; self is
// tested after each wait before it is used.
Engine::Routine Actor_Mover_World::NavigateAfterFinishedBuilding(Engine::Ref<Actor_Mover_World> self, Vector3 destination) {
  if (!self) co_return;
  {
    Engine::Transform* t = self->transform();
    const Vector3 to = destination - t->position();
    const Vector3 euler = t->rotation().eulerAngles();
    // Faces the destination on the level: an offset of 3 in x and 3 in z gives 45 degrees.
    // Straight above or below there is no direction, so the present yaw is kept instead of turning
    // to 0.
    const float yaw = Vector3{to.x, 0, to.z}.sqrMagnitude() > 0 ? std::atan2(to.x, to.z) * Engine::Mathf::Rad2Deg : euler.y;
    t->SetRotation(Quaternion::Euler(euler.x, yaw, euler.z));
    // Keeps this turn from being measured as a body turn by the head and gait steps.
    self->_lastRotation = t->rotation();
  }
  while (self && (!self->Mesh() || !self->Mesh()->finishedBuilding())) co_yield nullptr;
  while (self && CoreLoadingManager::IsLoading()) co_yield nullptr;
  if (!self) co_return;
  // An animal that cannot fly walks on as well: only a flyer is put straight at the destination.
  if (FlyingUtils::PlayerEnabledNoFlyMode() || !FlyingUtils::LocalPlayerIsFlyingAvatar())
    self->NavigateToPos(destination, std::nullopt, true);
  else self->Teleport(destination, std::nullopt, std::nullopt);
  // Ends the transition for walkers and flyers alike; the Teleport above has no destination, so it
  // starts no second routine.
  self->SetState(ActorMoverState::MoveInWorld);
}

// Eases the mesh base towards a world position, covering a fifth of the gap in a 0.02 s frame, and
// stops once within 0.00001 units.
void Actor_Mover_World::OffsetBase(Vector3 desired) {
  ActorMesh* mesh = Mesh();
  Engine::Transform* base = mesh ? mesh->OffsetBase() : nullptr;
  if (!base || (base->position() - desired).sqrMagnitude() < 1e-10f) return;
  ActorBase* actor = Actor();
  // A pet is left alone while its owner's mesh has a pet saddle.
  if (Actor_Pet* pet = actor && actor->GetType().Is(Actor_Pet::StaticType()) ? static_cast<Actor_Pet*>(actor) : nullptr)
    if (ActorBase* owner = pet->OwnerActor(); owner && owner->Mesh() && owner->Mesh()->HasPetSaddle()) return;
  base->SetPosition(Vector3::Lerp(base->position(), desired, Engine::Time::deltaTime() * 10));
}

// --- parenting ---

void Actor_Mover_World::ParentToTransform(Engine::Transform* parent) {
  // During an animated ride the parent belongs to that ride, and an ordinary platform must not
  // take it over.
  if (_state != ActorMoverState::ParentedToAnimatedTransform) transform()->SetParent(parent, true);
}

void Actor_Mover_World::ReparentToGroup() {
  Engine::Transform* group = nullptr;
  if (AvatarManager* avatars = AvatarManager::instance()) {
    ActorBase* actor = Actor();
    // The pet test comes first, so a pet goes to the pet group whatever IsLocal says. Without an
    // avatar manager the group stays null and the mover ends up with no parent.
    const ActorParentGroup kind = dynamic_cast<Actor_Pet*>(actor) ? ActorParentGroup::Pet
                                  : IsLocal()                    ? ActorParentGroup::AvatarLocal
                                                                 : ActorParentGroup::Avatar;
    group = avatars->GetActorGroupTransform(kind);
  }
  transform()->SetParent(group, true);
}

void Actor_Mover_World::UnParentFromTransform(Engine::Transform* parent, bool resetRotation) {
  // Lets go only of the parent it still has, so a late call for an old platform cannot pull the
  // mover off a new one.
  if (!parent || transform()->parent() != parent) return;
  ReparentToGroup();
  if (resetRotation) transform()->SetRotation(YawOnly(transform()->rotation()));
}

// Stops navigation, poses the ride's clip, attaches the mover to the target and then draws it into
// place over a second. It does not set _state itself. The Refs are tested again after the waits,
// as the mover or target may be gone by then.
Engine::Routine Actor_Mover_World::ParentToAnimatedTransform(Engine::Ref<Actor_Mover_World> self,
                                                             Engine::Ref<Engine::Transform> target,
                                                             Engine::Ref<Engine::Animation> animation,
                                                             Engine::Ref<Engine::Transform> cameraTarget,
                                                             Engine::Ref<Engine::Animation>) {
  if (!self) co_return;
  self->NavigateStop();
  self->_parentedToTransformAnimation = animation;
  if (!animation) {
    Dbg::LogError("_parentedToTransformAnimation is NULL");
    co_return;
  }
  Engine::AnimationState* clip = animation->FirstState();
  if (!clip || !clip->clip) {
    Dbg::LogError("_parentedToTransformAnimation.clip is NULL");
    co_return;
  }
  animation->SetEnabled(true);
  // Posed at 0.1 s without playing: the ride plays the clip from its start.
  clip->time = 0.1;
  // Sample applies only enabled states, so the clip is enabled for the pose and disabled again
  // before it can play.
  clip->enabled = true;
  animation->Sample();
  clip->enabled = false;
  co_yield Engine::WaitForEndOfFrame{};
  if (!self) {
    Dbg::LogError("Actor_Mover_World is NULL");
    co_return;
  }
  if (!target) {
    Dbg::LogError("transform is NULL");
    co_return;
  }
  Engine::Transform* own = self->transform();
  // Keeping the world position lets the loop below draw the avatar in from where it stands instead
  // of jumping.
  own->SetParent(target.get(), true);
  if (cameraTarget)
    if (PlayerCamera* camera = PlayerCamera::instance()) {
      camera->SetTargetTransform(cameraTarget.get());
      camera->SetMode(PlayerCameraMode::TargetTransformNoCollide);
    }
  for (float i = 0; i <= 1;) {
    co_yield nullptr;
    if (!self || !target) co_return;
    i += Engine::Time::deltaTime();
    // Each step starts from the current local position, so the gap closes faster than evenly. The
    // last pass has i above 1, clamped to 1, which lands exactly on zero.
    own->SetLocalPosition(Vector3::Lerp(own->localPosition(), Vector3::zero(), std::clamp(i, 0.0f, 1.0f)));
    own->SetLocalRotation(Engine::Quaternion::Slerp(own->localRotation(), Engine::Quaternion::identity(), i));
  }
}

// The state changes first because ParentToTransform refuses to act during a ride. The rotation is
// flattened after the parent is dropped, removing any tilt the ride left behind.
void Actor_Mover_World::DetachFromAnimatedTransform() {
  _parentedToTransformAnimation = nullptr;
  _state = ActorMoverState::MoveInWorld;
  ReparentToGroup();
  transform()->SetRotation(YawOnly(transform()->rotation()));
  if (!Mesh()) {
    Dbg::LogError("Mesh is NULL");
    return;
  }
  EnsureMovementAnimation();
}

// --- rotation snapping ---

void Actor_Mover_World::SnapRotationForward(float degrees, std::optional<float> snapSpeed) {
  // Picks the nearer of two yaws mirrored about 180. For 30 degrees these are 150 and -150: a
  // mover facing 100 turns to 150, one facing 250 turns to -150.
  _snapSpeed = snapSpeed;
  RaycastToGround(transform(), Vector3::zero(), _groundPoint, _groundNormal);
  _isSnappingRotation = true;
  const Quaternion current = transform()->rotation();
  const Quaternion a = Quaternion::Euler(0, 180 - degrees, 0);
  const Quaternion b = Quaternion::Euler(0, degrees - 180, 0);
  _snapQuaternion = AngleBetween(current, a) < AngleBetween(current, b) ? a : b;
}

void Actor_Mover_World::SnapRotationTo(Quaternion target, std::optional<float> snapSpeed) {
  _snapSpeed = snapSpeed;
  _isSnappingRotation = true;
  _snapQuaternion = target;
}

void Actor_Mover_World::SnapStep() {
  const Quaternion current = transform()->rotation();
  // Slerp covers only a share of the remaining angle each frame and would creep towards the end,
  // so the last half degree is set outright.
  if (AngleBetween(current, _snapQuaternion) <= 0.5f) {
    transform()->SetRotation(_snapQuaternion);
    _isSnappingRotation = false;
    return;
  }
  transform()->SetRotation(Quaternion::Slerp(current, _snapQuaternion, Engine::Time::deltaTime() * _snapSpeed.value_or(10)));
  if (IsLocal()) AvatarXtHandler::QueueRotateUpdateNode(transform()->position(), WholeYaw(transform()->rotation()));
}

// --- smooth following ---

void Actor_Mover_World::SmoothFollowStep() {
  // The index is forced into the list, so one past the end follows the last target. The list must
  // not be empty, as the upper bound would then be -1.
  const size_t index = static_cast<size_t>(
      std::clamp<int32_t>(followTargetIndex, 0, static_cast<int32_t>(followTargets.size()) - 1));
  Engine::Transform* target = followTargets[index].get();
  if (!target) return;
  Engine::Transform* t = transform();
  const Vector3 from = t->position();
  const Vector3 goal = target->position();
  // Unscaled time keeps the follower moving when game time is slowed. The smoothing velocity is
  // carried from frame to frame through the member passed in.
  Vector3 next = Vector3::SmoothDamp(from, goal, _navFollowTargetSmoothVelocity, 0.3f, navMaxSpeed,
                                     Engine::Time::unscaledDeltaTime());
  // Within 3 units and nearly still, the follower settles to a yaw of 180; otherwise it looks
  // where it is going.
  if (VelocityMagnitude <= 0.75f && (goal - from).sqrMagnitude() < 9) {
    const Vector3 euler = t->rotation().eulerAngles();
    const Quaternion facing = Quaternion::Euler(euler.x, 180, euler.z);
    if (AngleBetween(t->rotation(), facing) >= 0.05f)
      t->SetRotation(Quaternion::Slerp(t->rotation(), facing, Engine::Time::deltaTime() * 5));
  } else {
    TurnToward(goal - from);
  }
  const bool localPet = IsLocalOwnedPet();
  // Height comes from the ground cast, except when the ground is ignored or the local player's pet
  // is in water, where the damped height stays.
  if (!smoothFollowIgnoreGround && !(localPet && _lastGroundCollisionName == "collision_water")) next.y = _groundPoint.y;
  Engine::CharacterController* capsule = CharController();
  // Only the local player's pet with an active capsule moves through physics. Any other follower
  // is placed directly and loses its capsule.
  if (!localPet || !capsule || !capsule->enabled()) {
    if ((next - from).magnitude() > 0.01f) t->SetPosition(next);
    if (capsule) {
      // ActorPhysics must let go of the controller before it is destroyed, or it would keep a dead
      // pointer.
      if (_actorPhysics) _actorPhysics->ForgetController();
      Engine::Object::Destroy(capsule);
      _charController = nullptr;
    }
  } else if ((next - from).magnitude() >= 0.04f && _actorPhysics) {
    _actorPhysics->Move(next - from);
  }
}

// --- level of detail ---

void Actor_Mover_World::LevelOfDetailStep() {
  _lodUpdateTimer -= Engine::Time::deltaTime();
  if (_lodUpdateTimer > 0) return;
  // Set before the checks below, so a device above the lowest quality does no more than one cheap
  // test per period.
  _lodUpdateTimer = _lodUpdateTime - Engine::Time::deltaTime();
  if (CorePlatformManager::DeviceQuality() != DeviceQualityLevel::Lowest) return;
  ActorMesh* mesh = Mesh();
  PlayerCamera* camera = PlayerCamera::instance();
  if (!mesh || !camera) return;
  if (camera->Mode() == PlayerCameraMode::DenCustomize) {
    mesh->SetLODDistance(ActorMeshLODDistance::Close);
    return;
  }
  const Vector3 c = camera->transform()->position(), a = transform()->position();
  // Only x and z count, so a camera high above the avatar does not make it seem far away.
  _lastCamPos = {c.x, c.z};
  _lastAvatarPos = {a.x, a.z};
  if (!_lodMinDist) {
    const float lo = GlobalChartData::GetFloatWithDefID("33332", 0), hi = GlobalChartData::GetFloatWithDefID("33333", 0);
    // Limits are squared once so that no root is needed: a limit of 10 is stored as 100, and an
    // avatar 8 away compares 64 against it.
    _lodMinDist = lo * lo;
    _lodMaxDist = hi * hi;
  }
  const float s = (_lastCamPos - _lastAvatarPos).sqrMagnitude();
  const bool moving = mesh->CurrentAnimationName() == ActorMesh::_animationMovementTriggerName;
  ActorMeshLODDistance band = ActorMeshLODDistance::Medium;
  if (s <= *_lodMinDist) band = ActorMeshLODDistance::Close;
  else if (s < *_lodMaxDist) band = ActorMeshLODDistance::Medium;
  else band = moving ? ActorMeshLODDistance::Far : ActorMeshLODDistance::Medium;
  mesh->SetLODDistance(band);
  if (mesh->qualityLevel() > AssetQualityLevel::Low) return;
  const double now = Engine::Time::realtimeSinceStartupAsDouble();
  // A slow avatar in the Medium band first has the time noted; if it still fits at a check 2 or
  // more seconds later, the mesh is made static. The clock is real time, so slowed game time does
  // not stretch the wait.
  if (band == ActorMeshLODDistance::Medium && VelocityMagnitude <= 0.03f && moving && !mesh->IsStatic()) {
    if (!_lastStaticTime) {
      _lastStaticTime = now;
    } else if (now - *_lastStaticTime >= 2) {
      mesh->SetIsStatic(true);
      _lastStaticTime = now;
    }
  } else {
    if (mesh->IsStatic()) mesh->SetIsStatic(false);
    _lastStaticTime.reset();
  }
}
