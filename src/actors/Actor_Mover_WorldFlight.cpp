// The local avatar's scripted flights: take-off and landing, perching from flight (on a perch
// point or on the ground), hopping between perches, and the walk-in through a level gate. Every
// placement goes to the server as a Move node, and a flying pet is carried along.
#include <algorithm>
#include <cmath>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Mover_WorldMath.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "actors/PerchPoints.h"
#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/GlobalChartData.h"
#include "engine/CharacterController.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "net/requests/AvatarXtHandler.h"
#include "ui/framework/IHud.h"
#include "util/GetLayer.h"
#include "world/ConditionalEventManager.h"
#include "world/FlyingUtils.h"
#include "world/LevelBase.h"
#include "world/LevelGate.h"
#include "world/RoomManager.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Ids looked up in the avatar action chart. Take-off, perch and hop code share them, so changing
// one affects several routines.
constexpr const char* kTakeOffAction = "18637";
constexpr const char* kPerchAction = "1855";

// The first call fixes the value for the life of the cache, fallback included. A chart change
// after that is not picked up until the optional is reset.
float FlightSetting(std::optional<float>& cache, const char* id, float fallback) {
  if (!cache) cache = GlobalChartData::GetFloatWithDefID(id, fallback);
  return *cache;
}

// Does nothing when there is no local avatar or the chart has no such action, so callers need no
// check of their own. Position and rotation stay empty for actions that are not tied to a place.
void PerformFlightAction(const char* id, std::optional<Vector3> position = {}, std::optional<Quaternion> rotation = {}) {
  Avatar_Local* local = Avatar_Local::instance();
  auto def = AvatarActionChartData::GetDefWithDefID(id, false);
  if (!local || !def) return;
  local->Action(def, position, rotation);
  local->PlayAnim(def->animationName, false);
}

}  // namespace

// The two speeds are multiplied by a frame's delta time to get the distance covered per frame.
// With the fallback of 7 and a 0.02 s frame, a gate walk advances 0.14 units per frame.
float Actor_Mover_World::GateSpeedTransition() { return FlightSetting(_gateSpeedTransition, "54001", 7); }
float Actor_Mover_World::FlightSpeedTransition() { return FlightSetting(_flightSpeedTransition, "54002", 5); }
float Actor_Mover_World::PerchPointOffsetCheckY() { return FlightSetting(_perchPointOffsetCheckY, "54000", 5); }
float Actor_Mover_World::FlightPerchDistanceMax() { return FlightSetting(_flightPerchDistanceMax, "53999", 10); }

// Null means there is no pet to steer: no primary pet, a pet that does not fly, or a mesh with a
// pet saddle. A missing mesh counts as having no saddle. Callers must check the result.
Actor_Mover_World* Actor_Mover_World::FlyingPetMover() {
  Avatar_Local* local = Avatar_Local::instance();
  Actor_Pet* pet = local ? local->ActivePetPrimary.get() : nullptr;
  ActorMesh* mesh = Mesh();
  if (!pet || !FlyingUtils::LocalPlayerPetIsFlyingType() || (mesh && mesh->HasPetSaddle())) return nullptr;
  return pet->Mover();
}

void Actor_Mover_World::SetStateWithFlyingPet(ActorMoverState state) {
  SetState(state);
  if (Actor_Mover_World* pet = FlyingPetMover()) pet->SetState(state);
}

// The shared placement step of the glides below. It sets the local avatar's transform directly,
// then queues the server node with the yaw of this mover's transform, so a routine that also turns
// the avatar must set the rotation first.
void Actor_Mover_World::MovePlayerAndPet(Vector3 position) {
  Avatar_Local* local = Avatar_Local::instance();
  if (!local || !local->Mover()) return;
  local->transform()->SetPosition(position);
  AvatarXtHandler::QueueMoveUpdateNode(position, WholeYaw(transform()->rotation()), VelocityMagnitude);
  if (!FlyingUtils::LocalPlayerPetIsFlyingType() || (Mesh() && Mesh()->HasPetSaddle())) return;
  const auto& nodes = local->PetNodes();
  // The pet nodes' positions are read after the avatar has been placed. A pet without a mover or
  // without its node stays where it is.
  if (Actor_Pet* primary = local->ActivePetPrimary.get(); primary && primary->Mover() && nodes[0])
    primary->transform()->SetPosition(nodes[0]->position());
  if (Actor_Pet* secondary = local->ActivePetSecondary.get(); secondary && secondary->Mover() && nodes[1])
    secondary->transform()->SetPosition(nodes[1]->position());
}

// --- landing positions ---

Vector3 Actor_Mover_World::FlightSampleNav(Vector3 position) {
  // Looks for the nav mesh within 50 units. If none is found, the level's spawn point stands in,
  // and without a spawn point the input comes back unchanged, so the result is not guaranteed to
  // lie on the mesh.
  Engine::NavMeshHit hit;
  if (Engine::NavMesh::SamplePosition(position, hit, 50, 1)) return hit.position;
  LevelBase* level = LevelBase::instance();
  Engine::Transform* spawn = level ? level->spawnPoint() : nullptr;
  return spawn ? spawn->position() : position;
}

Vector3 Actor_Mover_World::FlightSampleWorldCollision(Vector3 position) {
  // The ray starts 100 units above the point and is 110 long, so downwards it reaches 10 units
  // below the point. For a point at y 20 it covers 120 down to 10; if that misses, the second ray
  // covers 120 up to 230.
  const Vector3 start = position + Vector3::up() * 100;
  const int32_t mask = GetLayer::WorldCollision(true);
  Engine::RaycastHit hit;
  if (Engine::Physics::Raycast(start, Vector3{0, -1, 0}, hit, 110, mask) ||
      Engine::Physics::Raycast(start, Vector3::up(), hit, 110, mask))
    return hit.point + Vector3::up();
  // With no hit in either direction, the result is based on this mover's own position, not on the
  // argument.
  return transform()->position() + Vector3::up();
}

// Sampled once per level id and then reused. While flight collision is inactive the last stored
// position is returned, even if it belongs to an earlier level.
Vector3 Actor_Mover_World::FlightSpawnPointLocation() {
  RoomManager* rooms = RoomManager::instance();
  const std::string level = rooms ? rooms->CurrentLevelID() : std::string();
  if (FlyingUtils::FlightCollisionActive() && level != _lastLevelFlightSpawnPoint) {
    LevelBase* base = LevelBase::instance();
    if (Engine::Transform* spawn = base ? base->spawnPoint() : nullptr) {
      _flightSpawnPointPosition = FlightSampleWorldCollision(spawn->position());
      // The id is stored only once a spawn point was found, so a call made before the level has
      // one tries again next time.
      _lastLevelFlightSpawnPoint = level;
    }
  }
  return _flightSpawnPointPosition;
}

// --- take-off and landing ---

void Actor_Mover_World::FlightTransition(bool toFlight, bool movePlayer, bool teleportPlayer,
                                         std::function<void()> callback) {
  // Asking for the direction already recorded starts nothing, yet the callback still runs, so
  // callers can chain on it either way.
  if (toFlight == _wasFlying) {
    if (callback) callback();
    return;
  }
  // Recorded at the request, not when the flight ends. A second identical request during the
  // transition therefore counts as done and runs its callback at once. With movePlayer false, this
  // flag is all that changes.
  _wasFlying = toFlight;
  if (movePlayer)
    StartCoroutine(FlightTransitionRoutine(Engine::Ref<Actor_Mover_World>(this), toFlight, teleportPlayer,
                                           std::move(callback)));
  else if (callback)
    callback();
}

Engine::Routine Actor_Mover_World::FlightTransitionRoutine(Engine::Ref<Actor_Mover_World> self, bool toFlight,
                                                           bool teleportPlayer, std::function<void()> callback) {
  // The reference is tested again after each wait, because the mover can be destroyed while the
  // coroutine is suspended.
  if (!self) co_return;
  if (self->IsLocal())
    if (ActorBase* actor = self->Actor()) actor->SetIsFlying(toFlight);
  while (self && self->FlightTransitionRunning) co_yield nullptr;
  if (!self) co_return;
  // Acts as a lock: a later transition waits above until this one clears it, so two routines do
  // not place the avatar at the same time.
  self->FlightTransitionRunning = true;
  while (self && !self->CharController()) co_yield nullptr;
  if (!self) co_return;
  // Read before the waits below, as the state may change during them. It decides whether the
  // flight starts from the spawn point or from the current position.
  const bool switching = self->_state == ActorMoverState::Switch;
  LevelGate::UpdateIconsForFlying(false);
  while (self && (self->_state == ActorMoverState::Initializing || !Avatar_Local::instance() ||
                  CoreLoadingManager::ProgressScreenIsVisible()))
    co_yield nullptr;
  if (!self) co_return;
  // Taken from a single frame and kept for the whole glide. At 0.02 s and speed 5 it is 0.1, so 3
  // units take about 30 frames.
  const float step = Engine::Time::deltaTime() * self->FlightSpeedTransition();
  const Vector3 start = self->transform()->position();
  AvatarXtHandler::RequestAvatarFlight(toFlight);
  // Must come before the query on the next line and before the target is sampled, since both
  // depend on whether flight collision is on.
  FlyingUtils::EnableFlightCollision(toFlight);
  const bool overFlight = toFlight && FlyingUtils::FlightCollisionActive();
  DBG_LOG(std::string("#Move# Flight transition ") + (toFlight ? "up" : "down") + (overFlight ? ", over the flight collision" : ""));
  if (overFlight) self->_isInFlightPerch = false;
  Vector3 target;
  if (switching) {
    LevelBase* level = LevelBase::instance();
    Engine::Transform* spawn = level ? level->spawnPoint() : nullptr;
    const Vector3 from = spawn ? spawn->position() : start;
    target = overFlight ? self->FlightSampleWorldCollision(from) : self->FlightSampleNav(from);
  } else {
    self->SetStateWithFlyingPet(ActorMoverState::Flight);
    target = overFlight ? self->FlightSampleWorldCollision(start) : self->FlightSampleNav(start);
  }
  // Lifts the target slightly so the avatar does not end exactly level with the sampled height.
  target.y += 0.01f;
  if (Avatar_Local* local = Avatar_Local::instance()) local->Action(kTakeOffAction);
  self->ClearNavigationQueue();
  // A level switch or a teleport jumps straight to the target. Only a rise over the flight
  // collision glides; a plain descent skips both branches and is placed after the next yield.
  if (switching || teleportPlayer) {
    self->MovePlayerAndPet(target);
  } else if (overFlight) {
    const float distance = Vector3::Distance(start, target);
    // The step test keeps a zero delta time from looping forever; the placement after the loop
    // then does the whole move.
    for (float i = 0; self && i <= distance && step > 0; i += step) {
      self->MovePlayerAndPet(Vector3::Lerp(start, target, distance > 0 ? i / distance : 1.0f));
      co_yield nullptr;
    }
  }
  co_yield nullptr;
  if (!self) co_return;
  // The glide can stop short: for distance 1 and step 0.3 it places at 0, 0.3, 0.6 and 0.9. This
  // placement closes the gap.
  self->MovePlayerAndPet(target);
  while (self && self->_state == ActorMoverState::Switch) co_yield nullptr;
  if (!self) co_return;
  self->SetStateWithFlyingPet(ActorMoverState::MoveInWorld);
  LevelGate::UpdateIconsForFlying(overFlight);
  co_yield nullptr;
  if (!self) co_return;
  // Released before the callback, so a transition requested from inside it does not find the lock
  // still held.
  self->FlightTransitionRunning = false;
  if (callback) callback();
}

// The gradual way reuses the perch glide with landing set, which finishes in SetLanded. The
// instant way calls SetLanded first and places the avatar after three yields.
void Actor_Mover_World::Land(bool instant) {
  _isInFlightPerch = false;
  const Vector3 target = FlightSampleNav(transform()->position());
  if (!instant) {
    TransitionToPerchFromFlight(target, 180, true, true, nullptr);
    return;
  }
  SetLanded();
  const Engine::Ref<Actor_Mover_World> self(this);
  // The mover and target are passed as parameters, not captured: parameters are copied into the
  // coroutine frame, while captures would die with the temporary lambda at the first suspension.
  StartCoroutine([](Engine::Ref<Actor_Mover_World> mover, Vector3 at) -> Engine::Routine {
    for (int i = 0; i < 3; ++i) co_yield nullptr;
    if (mover) mover->MovePlayerAndPet(at);
  }(self, target));
}

void Actor_Mover_World::SetLanded() {
  LevelGate::UpdateIconsForFlying(false);
  FlyingUtils::EnableFlightCollision(false);
  // Just records that the avatar is no longer flying. No routine starts, so the state, the server
  // request and the actor's flag are set by hand around it.
  FlightTransition(false, false, false, nullptr);
  _state = ActorMoverState::MoveInWorld;
  AvatarXtHandler::RequestAvatarFlight(false);
  if (IsLocal()) {
    if (ActorBase* actor = Actor()) actor->SetIsFlying(false);
    Avatar_Local* local = Avatar_Local::instance();
    Actor_Pet* pet = local ? local->ActivePetPrimary.get() : nullptr;
    if (pet && !(Mesh() && Mesh()->HasPetSaddle()))
      if (Engine::Transform* node = local->PetNodes()[0].get()) {
        pet->transform()->SetPosition(node->position());
        DBG_LOG("#Move# Landed: the primary pet at pet node 0");
      }
  }
  FlyingUtils::PlayerEnabledNoFlyMode(true);
  // Whether the first-landing event "55586" is complete is not recorded here: always re-checked.
  ConditionalEventManager::CheckConditionals(0.1f);
}

// --- perches ---

void Actor_Mover_World::StopPerch() {
  ++perchStops;
  _isInFlightPerch = false;
}

void Actor_Mover_World::DoPerch(const std::shared_ptr<AvatarActionDef>& currentAction) {
  if (!_isInFlightPerch) TransitionToPerchFromFlight(currentAction);
}

// Picks the nearest live perch point, or the sampled ground when none qualifies. A null action is
// allowed; the routine then uses the default perch action.
void Actor_Mover_World::TransitionToPerchFromFlight(const std::shared_ptr<AvatarActionDef>& currentAction) {
  const Vector3 p = transform()->position();
  const float ownYaw = transform()->eulerAngles().y;
  const Vector3 landing = FlightSampleNav(p);
  Engine::Transform* best = nullptr;
  float nearest = FlightPerchDistanceMax();
  for (Engine::Transform* point : PerchPoints::Live()) {
    const Vector3 at = point->position();
    const float distance = Vector3::Distance(at, p);
    // Height is limited upwards only. With the fallbacks 10 and 5 and the avatar at y 20, a point
    // 8 units away at y 26 is refused, while one 9 units away at y 12 is accepted. On equal
    // distance the first point found stays.
    if (distance < nearest && at.y - p.y <= PerchPointOffsetCheckY()) {
      nearest = distance;
      best = point;
    }
  }
  if (!best) {
    TransitionToPerchFromFlight(landing, 180, true, false, currentAction);
    return;
  }
  const float yaw = FlyingUtils::UsePlayerRotationForPerch() ? ownYaw : best->eulerAngles().y;
  TransitionToPerchFromFlight(best->position(), yaw, false, false, currentAction);
}

void Actor_Mover_World::TransitionToPerchFromFlight(Vector3 position, float yaw, bool onGround, bool landing,
                                                    const std::shared_ptr<AvatarActionDef>& currentAction) {
  // The routine switches the state to Flight, so a second request during the glide is refused
  // here.
  if (_isInFlightPerch || !Avatar_Local::instance() || !FlyingUtils::FlightCollisionValid() || !IsLocal() ||
      _state != ActorMoverState::MoveInWorld)
    return;
  StartCoroutine(TransitionToPerchFromFlightRoutine(Engine::Ref<Actor_Mover_World>(this), position, yaw, onGround,
                                                    landing, currentAction));
}

Engine::Routine Actor_Mover_World::TransitionToPerchFromFlightRoutine(Engine::Ref<Actor_Mover_World> self, Vector3 q,
                                                                      float yaw, bool onGround, bool landing,
                                                                      std::shared_ptr<AvatarActionDef> action) {
  if (!self) co_return;
  Engine::Transform* t = self->transform();
  const Vector3 start = t->position();
  const Quaternion startRotation = t->rotation();
  self->SetStateWithFlyingPet(ActorMoverState::Flight);
  FlyingUtils::EnableFlightCollision(false);
  // Records "not flying" right away. Without it, the take-off at the end of the perch would match
  // the recorded direction and be dropped as already done.
  self->FlightTransition(false, false, false, nullptr);
  PerformFlightAction(kTakeOffAction);
  const float step = Engine::Time::deltaTime() * self->FlightSpeedTransition();
  const float distance = Vector3::Distance(start, q);
  const Vector3 toward{q.x - start.x, 0, q.z - start.z};
  // A purely vertical path has no horizontal heading to look along, so the start rotation is kept.
  const Quaternion targetRotation = toward.sqrMagnitude() > 0 ? Quaternion::LookRotation(toward) : startRotation;
  self->ClearNavigationQueue();
  for (float i = 0; self && i <= distance && step > 0; i += step) {
    const float f = distance > 0 ? i / distance : 1.0f;
    // Turned before the placement below, which sends the yaw to the server. A ground target leaves
    // the rotation alone during the glide.
    if (!onGround) self->transform()->SetRotation(Quaternion::Slerp(startRotation, targetRotation, f));
    self->MovePlayerAndPet(Vector3::Lerp(start, q, f));
    co_yield nullptr;
  }
  if (!self) co_return;
  if (onGround) {
    const Engine::Ref<Actor_Mover_World> mover = self;
    // With movePlayer false the callback runs before this call returns, so a landing has gone
    // through SetLanded by the time the code below is reached.
    self->FlightTransition(false, false, false, [mover, landing] {
      if (landing && mover) mover->SetLanded();
    });
  }
  if (!landing) {
    DBG_LOG("#Move# Perched at " + ActorMoverMath::PlaceText(q));
    self->StartCoroutine(WaitForLandOrPerchCancel(self));
    if (!action) action = AvatarActionChartData::GetDefWithDefID(kPerchAction, false);
    if (Avatar_Local* local = Avatar_Local::instance(); local && action) {
      // The requested yaw is applied through the action, not by the glide, which turns towards the
      // direction of travel.
      local->Action(action, q, Quaternion::Euler(0, yaw, 0));
      local->PlayAnim(action->animationName, false);
    }
  }
  LevelGate::UpdateIconsForFlying(false);
}

Engine::Routine Actor_Mover_World::WaitForLandOrPerchCancel(Engine::Ref<Actor_Mover_World> self) {
  if (!self) co_return;
  self->_isInFlightPerch = true;
  while (self && self->_isInFlightPerch) {
    if (FlyingUtils::PlayerEnabledNoFlyMode()) co_return;
    // A level switch ends the perch without a take-off, leaving placement to whatever handles the
    // switch.
    if (self->_state == ActorMoverState::Switch) {
      self->_isInFlightPerch = false;
      co_return;
    }
    co_yield nullptr;
  }
  if (!self) co_return;
  DBG_LOG("#Move# Perch ends: taking off");
  PerformFlightAction(kTakeOffAction);
  // Glides up with movePlayer set, and that routine returns the state to MoveInWorld, which new
  // perches and gate walks require.
  self->FlightTransition(true, true, false, nullptr);
}

void Actor_Mover_World::TransitionFromPerchToPerch(Vector3 position, float yaw) {
  // The limit is inclusive here: a perch at exactly the maximum distance can be hopped to, whereas
  // the search from flight needs a shorter distance.
  if (!_isInFlightPerch || Vector3::Distance(position, transform()->position()) > FlightPerchDistanceMax()) return;
  StartCoroutine(TransitionFromPerchToPerchRoutine(Engine::Ref<Actor_Mover_World>(this), position, yaw));
}

// The perch flag stays set throughout, so the waiting routine started by the first perch keeps
// running and still handles the take-off after any number of hops.
Engine::Routine Actor_Mover_World::TransitionFromPerchToPerchRoutine(Engine::Ref<Actor_Mover_World> self, Vector3 q,
                                                                     float yaw) {
  if (!self) co_return;
  PerformFlightAction(kTakeOffAction);
  const Vector3 start = self->transform()->position();
  const float distance = Vector3::Distance(start, q);
  const float step = Engine::Time::deltaTime() * self->FlightSpeedTransition();
  for (float i = 0; self && i <= distance && step > 0; i += step) {
    self->MovePlayerAndPet(Vector3::Lerp(start, q, distance > 0 ? i / distance : 1.0f));
    co_yield nullptr;
  }
  if (!self) co_return;
  DBG_LOG("#Move# Hopped to the perch at " + ActorMoverMath::PlaceText(q));
  PerformFlightAction(kPerchAction, q, Quaternion::Euler(0, yaw, 0));
}

// --- level-gate walk-in ---

void Actor_Mover_World::TransitionToLevelGate(LevelGate* gate) {
  // The routine leaves MoveInWorld as its first change, so a repeated trigger during the walk is
  // ignored.
  if (!gate || _state != ActorMoverState::MoveInWorld) return;
  StartCoroutine(TransitionToLevelGateRoutine(Engine::Ref<Actor_Mover_World>(this), Engine::Ref<LevelGate>(gate)));
}

Engine::Routine Actor_Mover_World::TransitionToLevelGateRoutine(Engine::Ref<Actor_Mover_World> self,
                                                                Engine::Ref<LevelGate> gate) {
  if (!self || !gate) co_return;
  // Kept so the navigation type can be put back just before the exit, along with the state and the
  // capsule.
  const ActorMoverNavType saved = self->_navType;
  self->SetState(ActorMoverState::WorldExitTransition);
  self->SetNavType(ActorMoverNavType::NetworkQueue);
  if (Engine::CharacterController* capsule = self->CharController()) capsule->SetEnabled(false);
  self->ClearNavigationQueue();
  if (IHud* hud = IHud::instance()) hud->ToggleBoxColliders(false, false);
  Engine::Transform* t = self->transform();
  const Vector3 gatePoint = gate->transform()->position() - Vector3::up();
  // Without an attach point both legs aim at the same spot, the look vector is zero and the avatar
  // keeps its rotation.
  const Vector3 attach = (gate->flyingIconAttach ? gate->flyingIconAttach->position() : gate->transform()->position()) -
                         Vector3::up();
  const Vector3 start = t->position();
  const Quaternion startRotation = t->rotation();
  const Vector3 look{gate->transform()->position().x - attach.x, 0, gate->transform()->position().z - attach.z};
  const Quaternion targetRotation = look.sqrMagnitude() > 0 ? Quaternion::LookRotation(look) : startRotation;
  const float step = Engine::Time::deltaTime() * self->GateSpeedTransition();
  const float d = Vector3::Distance(start, attach);
  for (float i = 0; self && gate && i <= d && step > 0; i += step) {
    const float f = d > 0 ? i / d : 1.0f;
    // The turn runs 1.25 times as fast as the walk: at 40% of the way it is half done, and from
    // 80% on the avatar fully faces the gate.
    self->transform()->SetRotation(Quaternion::SlerpUnclamped(startRotation, targetRotation, std::min(f * 1.25f, 1.0f)));
    self->MovePlayerAndPet(Vector3::Lerp(start, attach, f));
    co_yield nullptr;
  }
  if (!self || !gate) co_return;
  const Vector3 second = self->transform()->position();
  const float d2 = Vector3::Distance(second, gatePoint);
  for (float i = 0; self && gate && step > 0; i += step) {
    // A zero distance gives 1 at once, which avoids dividing by zero and exits on the first pass.
    const float f = d2 > 0 ? std::min(i / d2, 1.0f) : 1.0f;
    self->MovePlayerAndPet(Vector3::Slerp(second, gatePoint, f));
    // The level exit fires halfway along the second leg, so the gate point itself is normally not
    // reached. For 4 units and a step of 0.14 that is the placement at 2.1.
    if (f >= 0.5f) {
      // State, navigation type and capsule are restored before the exit call, so ExitToLevel
      // starts with the mover in its normal condition.
      self->SetState(ActorMoverState::MoveInWorld);
      self->SetNavType(saved);
      if (Engine::CharacterController* capsule = self->CharController()) capsule->SetEnabled(true);
      gate->ExitToLevel(0);
      co_return;
    }
    co_yield nullptr;
  }
}
