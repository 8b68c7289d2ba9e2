// The mover's speed and gait: the speed factor, animation speed and run type of the frame (forced
// walk, a trampoline bounce, forced speed, hover suits, slow motion, figure skates, the ground
// surface), the status effects' playback speed, the movement offset, the "MoveSpeed" blend, and
// the late step (head turning, lighting, dirt).
//
// This file reads the status-effect manager (a higher layer): a potion scales the playback speed.
#include <algorithm>
#include <cmath>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Mover_WorldMath.h"
#include "actors/Avatar_Local.h"
#include "core/logging/Dbg.h"
#include "data/charts/WorldSurfaceChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "economy/StatusEffectManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "net/connection/NetworkManager.h"
#include "world/InteractiveTrampoline.h"
#include "world/RoomManager.h"

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

using ActorMoverMath::AngleBetween;
using ActorMoverMath::Leaving;



// Yaw in degrees from the turned forward axis: 0 along +z, 90 along +x. Leaving out f.y keeps the
// tilt of a slope from counting as a turn.
float Heading(Quaternion q) {
  const Vector3 f = q * Vector3::forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

}  // namespace

// Reads the offset back from the base transform's local height, so there is no second copy to keep
// in step. Without a base the answer is 0.
float Actor_Mover_World::CurrentMovementOffset() {
  ActorMesh* mesh = Mesh();
  Engine::Transform* base = mesh ? mesh->baseTransform() : nullptr;
  if (!base) {
    if (!NetworkManager::IsFakeServerMode())
      Dbg::LogError("baseTransform is NULL - Avatar is probably not setup or is missing from your project");
    return 0;
  }
  return base->localPosition().y;
}

void Actor_Mover_World::SetCurrentMovementOffset(float value) {
  ActorMesh* mesh = Mesh();
  Engine::Transform* base = mesh ? mesh->baseTransform() : nullptr;
  // A write also sets local x and z to 0, so the base can hold nothing but a height; an equal
  // value is skipped.
  if (base && base->localPosition().y != value) base->SetLocalPosition({0, value, 0});
}

// Scales the multiplier already in place, so it must follow the frame's reset: a forced walk of
// 0.4 becomes 0.3 for an avatar of speed 1.
void Actor_Mover_World::SetSloMoSpeeds() {
  _navCurrentRunType = ActorMoverRunType::Run;
  _navCurrentSpeedMultiplier *= 0.75f;
}

void Actor_Mover_World::SetMidairAnimation() {
  ActorMesh* mesh = Mesh();
  if (!mesh) return;
  mesh->PlayAnim("World_Run", false);
  if (Engine::Animator* animator = mesh->MeshAnimator()) animator->speed = 0;
}

// Looks the surface up again only when the ground name or the table's serial changes. A miss is
// cached as null too. The pointer belongs to the table, so a rebuilt table must show a new serial
// or the pointer would dangle.
const WorldSurfaceDef* Actor_Mover_World::GroundSurface() {
  const uint64_t map = WorldSurfaceChartData::SurfaceDictSerial();
  if (map != _groundSurfaceMap || _groundSurfaceName != _currentGroundCollisionName) {
    const auto& surfaces = WorldSurfaceChartData::SurfaceDict();
    const auto found = surfaces.find(_currentGroundCollisionName);
    _groundSurface = found == surfaces.end() ? nullptr : found->second.get();
    _groundSurfaceName = _currentGroundCollisionName;
    _groundSurfaceMap = map;
  }
  return _groundSurface;
}

// Resets the frame's speed values, then lets the first matching case win: running bounce, forced
// speed, hover set, slow motion, skates, new trampoline contact, surface, plain ground. Each case
// returns, so moving one changes which rule beats another. Walk and run types live in the animator
// and are not reset at the top.
void Actor_Mover_World::GroundAndAccessorySpeedStep() {
  ActorMesh* mesh = Mesh();
  const AvatarDef* def = mesh ? mesh->avatarDef().get() : nullptr;
  const float defSpeed = def && def->speedMultiplier > 0 ? def->speedMultiplier : 1.0f;
  // An avatar of speed 1.5 that is forced to walk gets 0.4 × 1.5 = 0.6. A def speed of zero or
  // less counts as 1.
  _navCurrentSpeedMultiplier = (_forceWalk ? 0.4f : 1.0f) * defSpeed;
  _navCurrentOverrideAnimationSpeed.reset();
  _navCurrentBlendAnimSpeedMultiplier = 3;
  _navCurrentRunType = ActorMoverRunType::WalkAndRun;
  if (const TrampolineBounce* bounce = _trampolineBounce.get()) {
    const float offset = bounce->GetCurrentOffset();
    SetCurrentMovementOffset(offset);
    _navCurrentRunType = ActorMoverRunType::Walk;
    _navCurrentSpeedMultiplier *= 0.3f;
    // Offset 0 ends the bounce. It has been written to the base just before, so the avatar is not
    // left hanging in the air.
    if (offset == 0) _trampolineBounce = nullptr;
    return;
  }
  // 1 means no override. Any other value replaces the product above instead of scaling it, and
  // drives movement and animation alike.
  if (ForcedSpeedOverride != 1) {
    _navCurrentSpeedMultiplier = ForcedSpeedOverride;
    _navCurrentOverrideAnimationSpeed = ForcedSpeedOverride;
    return;
  }
  if (!mesh) return;
  const AvatarAccessorySetDef* set = mesh->activeAccessorySetDef.get();
  // With specialPropertyBool unset the set only walks, and its attachments show above a speed of
  // 0.1. With it set the avatar may run, the attachments show from 60% of top speed, and the blend
  // moves at 1 per second instead of 3. Both tests use the speed MovementAnimationStep last
  // measured.
  if (set && set->specialPropertyType == SpecialPropertyType::Hover) {
    if (!set->specialPropertyBool) {
      _navCurrentRunType = ActorMoverRunType::Walk;
      mesh->SetAnimationFloat(ActorMesh::AnimationIDWalkType(), set->specialPropertyFloat);
      mesh->SetAllSetAttachmentsActive(VelocityMagnitude > 0.1f);
    } else {
      _navCurrentRunType = ActorMoverRunType::WalkAndRun;
      mesh->SetAnimationFloat(ActorMesh::AnimationIDRunType(), set->specialPropertyFloat);
      mesh->SetAllSetAttachmentsActive(_speedPercent >= 0.6f);
      _navCurrentBlendAnimSpeedMultiplier = 1;
    }
    return;
  }
  RoomManager* rooms = RoomManager::instance();
  if ((set && set->specialPropertyType == SpecialPropertyType::SlowMo) || (rooms && rooms->UseAstronautAnimation)) {
    SetSloMoSpeeds();
    return;
  }
  if (set && set->specialPropertyString == "FigureSkater") {
    _navCurrentRunType = ActorMoverRunType::WalkAndRun;
    mesh->SetAnimationFloat(ActorMesh::AnimationIDWalkType(), 1);
    mesh->SetAnimationFloat(ActorMesh::AnimationIDRunType(), 1);
    return;
  }
  _trampolineBounce = nullptr;
  if (_currentGroundCollisionName == "collision_trampoline" && _currentGroundCollisionObject)
    if (auto* trampoline = _currentGroundCollisionObject->GetComponent<InteractiveTrampoline>()) {
      // The bounce found here takes effect on the next call, through the branch near the top; this
      // frame keeps the base speeds.
      _trampolineBounce = trampoline->GetBounce(_groundPoint);
      return;
    }
  const WorldSurfaceDef* found = GroundSurface();
  Avatar_Local* local = Avatar_Local::instance();
  if (found && local && !local->isFlying()) {
    const WorldSurfaceDef& surface = *found;
    _navCurrentSpeedMultiplier = surface.moveSpeedMultiplier() * defSpeed;
    _navCurrentOverrideAnimationSpeed = surface.animationSpeedMultiplier();
    _navCurrentRunType = surface.moveType;
    ActorBase* actor = Actor();
    // An actor shown as a pet model keeps its walk and run types, but still takes the surface's
    // speeds and gait.
    if (!actor || !actor->UsePetModelInsteadOfAvatar()) {
      mesh->SetAnimationFloat(ActorMesh::AnimationIDWalkType(), surface.controllerWalkType);
      mesh->SetAnimationFloat(ActorMesh::AnimationIDRunType(), surface.controllerRunType);
    }
    return;
  }
  // Plain ground has to write its own types, or those of the last surface or accessory set would
  // stay in the animator.
  mesh->SetAnimationFloat(ActorMesh::AnimationIDWalkType(), 0.5f);
  mesh->SetAnimationFloat(ActorMesh::AnimationIDRunType(), 0);
}

// Scales only an animation override that is already set, so it must run after
// GroundAndAccessorySpeedStep: an override of 1.2 and a factor of 1.5 give 1.8. Without an
// override, as on plain ground, nothing changes, and the movement multiplier is left alone in
// either case.
void Actor_Mover_World::StatusEffectSpeedStep() {
  ActorMesh* mesh = Mesh();
  ActorBase* actor = mesh ? Actor() : nullptr;
  const UserInfo* user = actor ? actor->userInfo.get() : nullptr;
  StatusEffectManager* effects = StatusEffectManager::instance();
  if (!user || !effects || !_navCurrentOverrideAnimationSpeed) return;
  const float multiplier = effects->SpeedMultiplier(user->sfsUserId());
  if (multiplier > 0) *_navCurrentOverrideAnimationSpeed *= multiplier;
}

// Moves the base from its height c towards t by the share r. As r stays within 0 and 1 the height
// cannot overshoot; with c 0, t 1 and a 0.02 s frame, walking lifts it to 0.02.
void Actor_Mover_World::MovementOffsetStep() {
  ActorMesh* mesh = Mesh();
  const AvatarDef* def = mesh ? mesh->avatarDef().get() : nullptr;
  const float o = def ? def->movementOffset : 0;
  const float c = CurrentMovementOffset();
  const float dt = Engine::Time::deltaTime();
  float t = 0, r = 0;
  // A positive o also proves that mesh is not null, which the animation test below relies on.
  if (o > 0 && allowMovementOffset) {
    if (Leaving(_state)) {
      t = o * 0.25f;
      r = Mathf::Clamp01(dt * 4);
    } else if (mesh->CurrentAnimationName() == ActorMesh::_animationMovementTriggerName) {
      if (VelocityMagnitude >= 0.25f) {
        t = o;
        r = Mathf::Clamp01(dt);
      } else if (c > 0) {
        r = Mathf::Clamp01(dt);
      } else {
        return;
      }
    } else {
      // Outside the movement animation the offset drops quickly: a frame of 0.05 s or longer
      // brings it to 0 at once.
      r = Mathf::Clamp01(dt * 20);
    }
  } else if (c > 0) {
    r = Mathf::Clamp01(dt);
  } else {
    return;
  }
  SetCurrentMovementOffset(c + (t - c) * r);
}

// Takes speed from the distance really covered since _lastMovementPosition, so a blocked avatar
// does not run on the spot. It reads the last position and rotation without updating them, and
// needs a mesh to be present.
void Actor_Mover_World::MovementAnimationStep() {
  const float dt = Engine::Time::deltaTime();
  if (dt <= 0) return;
  Engine::Transform* t = transform();
  const Vector3 here = t->localPosition();
  VelocityMagnitude = Vector3::Distance(here, _lastMovementPosition) / dt;
  const float turned = AngleBetween(t->rotation(), _lastRotation);
  // A position of no number (a bad movement node) measures no speed.
  if (!std::isfinite(VelocityMagnitude)) VelocityMagnitude = 0;
  if (!std::isfinite(CurrentSmoothVelocity)) CurrentSmoothVelocity = 0;
  CurrentSmoothVelocity = VelocityMagnitude;
  const float top = navMaxSpeed > 0 ? navMaxSpeed : 1.0f;
  // Turning adds up to 0.1, reached at 1.5 degrees a frame. That is above the 0.05 limit for
  // moving, so an avatar turning on the spot steps instead of sliding round.
  _speedPercent = Mathf::Clamp01(std::clamp(turned / 15, 0.0f, 0.1f) + CurrentSmoothVelocity / top);
  // The measured speed carries the rounding of float positions: a speed of exactly 0.6 of the top
  // reads a hair below it in some frames, which would make the blend flicker between the gaits.
  constexpr float kSlack = 1e-4f;
  const bool runs = _speedPercent >= _navRunAtSpeedPercent - kSlack;
  const bool moves = _speedPercent >= 0.05f - kSlack;
  float blend = 0;
  switch (_navCurrentRunType) {
    case ActorMoverRunType::WalkAndRun: blend = runs ? 1.0f : moves ? 0.5f : 0.0f; break;
    case ActorMoverRunType::Walk: blend = moves ? 0.5f : 0.0f; break;
    case ActorMoverRunType::Run: blend = moves ? 1.0f : 0.0f; break;
    default: break;
  }
  // At rate 3 and 0.02 s a frame the blend moves at most 0.06, so going from idle (0) to run (1)
  // takes 17 frames.
  _blendToAnimSpeed = Mathf::MoveTowards(_blendToAnimSpeed, blend, _navCurrentBlendAnimSpeedMultiplier * dt);
  ActorMesh* mesh = Mesh();
  mesh->SetAnimationSpeed(_navCurrentOverrideAnimationSpeed.value_or(1.0f));
  if (_trampolineBounce)
    mesh->SetAnimationFloat(ActorMesh::AnimationIDMoveSpeed(), 0);
  else if (mesh->CurrentAnimationName() == ActorMesh::_animationMovementTriggerName)
    mesh->SetAnimationFloat(ActorMesh::AnimationIDMoveSpeed(), _blendToAnimSpeed);
}

void Actor_Mover_World::HeadTurnStep(float dt) {
  ActorMesh* mesh = Mesh();
  const std::string& animation = mesh->CurrentAnimationName();
  if (animation != ActorMesh::_animationMovementTriggerName && animation.rfind("Idle", 0) != 0) return;
  const float change = std::clamp(Mathf::DeltaAngle(Heading(_lastRotation), Heading(transform()->rotation())), -3.0f, 3.0f);
  const float v = std::fabs(change);
  // The slightest turn restores the full weight; without one it fades to 0 over a second.
  if (v >= 0.01f) _headRotationPercentage = 1;
  else _headRotationPercentage = std::max(0.0f, _headRotationPercentage - dt);
  const float target = v >= 1 ? (change >= 0 ? 35.0f : -35.0f) : 0.0f;
  const float k = v >= 1 ? 35.0f : 10.0f;
  const float frames = dt * 100;
  // Eases by a share scaled to frame time: at 0.02 s the divisor is 35 / 2 = 17.5, so the first
  // step towards 35 is 2 degrees. The floor of 1 stops a long frame from overshooting.
  _currentHeadY += (target - _currentHeadY) / std::max(frames > 0 ? k / frames : k, 1.0f);
  Engine::Transform* head = mesh->HeadNode();
  if (!head) return;
  const Vector3 e = head->localEulerAngles();
  const float turn = _currentHeadY * _headRotationPercentage;
  // A changed x or z means the animation has posed the head since the last call, so the turn is
  // added to its y. Otherwise y still holds the previous turn, and adding again would wind the
  // head round.
  const bool rewritten = e.x != _lastHeadX || e.z != _lastHeadZ;
  head->SetLocalEulerAngles({e.x, rewritten ? e.y + turn : turn, e.z});
  // Read back instead of copied from e, because the engine may return the same rotation as other
  // angles and the next comparison needs its form.
  const Vector3 after = head->localEulerAngles();
  _lastHeadX = after.x;
  _lastHeadZ = after.z;
}

void Actor_Mover_World::LateUpdate() {
  ActorMesh* mesh = Mesh();
  if (!mesh || !mesh->finishedBuilding() || !Avatar_Local::instance()) return;
  const float dt = Engine::Time::deltaTime();
  if (IsLocal()) HeadTurnStep(dt);
  // The limit is on squared distance, so a move of 0.00001 units already counts as movement for
  // the lighting.
  mesh->UpdateLighting((transform()->position() - _lastPosition).sqrMagnitude() >= 1e-10f);
  DirtStep(dt);
}
