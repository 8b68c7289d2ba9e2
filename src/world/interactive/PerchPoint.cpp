/*
 * Turns a touch on a perch into a movement of the local avatar. MStart builds the touch target
 * and, if asked for, a distance check that MUpdate uses to switch the colliders. A touch goes
 * through GetPerch to GetPerchLocal, which filters by perch type and then lets the mover hop, walk
 * or fly to this transform. Walking is finished by a coroutine that also queues the perch action.
 * PerchPoints::Live hands the static list of enabled points to other code.
 */
#include "world/interactive/PerchPoint.h"

#include <memory>
#include <optional>
#include <string>

// A touch walks or flies the local avatar, an actor of the layer above, through its mover.
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "actors/DenView.h"
#include "actors/PerchPoints.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/charts/AvatarActionChartData.h"
#include "engine/BundleTypes.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "util/GetLayer.h"
#include "util/SharedUtils.h"
#include "world/FlyingUtils.h"
#include "world/Touchable.h"
#include "world/levels/LocalAvatarDistanceCheck.h"

namespace {

constexpr float kTriggerRadius = 0.6f;
constexpr float kNearDistance = 3;
constexpr const char* kPerchTouchLayer = "34326";
constexpr const char* kPerchAction = "1855";

// An existing window counts as AR mode. This is asked once at start and again at each touch, so
// the two answers can differ for the same point.
bool ArWindowOpen() { return KVRTWindowManager::GetWindow(UIWindowId::KVAR) != nullptr; }

// Walks to the recorded place, then queues the perch action there.
Engine::Routine WalkAndPerch(Engine::Ref<ActorBase> actor, Engine::Vector3 position, float yaw) {
  // One frame passes after the walk is ordered, not the whole walk; the action is therefore given
  // the position and rotation itself.
  if (Actor_Mover_World* mover = actor ? actor->Mover() : nullptr) mover->NavigateToPos(position, yaw);
  co_yield nullptr;
  if (!actor) co_return;
  // If the chart has no such action, the avatar still walks to the place and no action follows.
  if (auto def = AvatarActionChartData::GetDefWithDefID(kPerchAction, false))
    actor->Action(def, position, Engine::Quaternion::Euler(0, yaw, 0));
}

}  // namespace

Engine::MemberTable PerchPoint::MakeMemberTable() {
  return Engine::MemberTableBuilder<PerchPoint>("PerchPoint")
      .Field("hideColliderWhenActorNotClose", &PerchPoint::hideColliderWhenActorNotClose)
      .Field("_perchType", &PerchPoint::_perchType)
      .Method("TouchStart", &PerchPoint::TouchStart)
      .Method("TouchHoverStart", &PerchPoint::TouchHoverStart)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PerchPoint);
// The Touchable finds the touch handlers through the type registry.
KVRT_REGISTER_TYPE(PerchPoint);

void PerchPoint::MStart() {
  ManagedBehaviour::MStart();
  // In AR mode nothing is built, and _distanceScript stays empty, which also keeps MUpdate from
  // touching colliders.
  if (ArWindowOpen()) return;
  Engine::GameObject* go = gameObject();
  auto* sphere = go->AddComponent<Engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(kTriggerRadius);
  _colliders.clear();
  // Collected after the sphere is added so that the sphere is switched by distance too. The
  // colliders of children, inactive ones included, are in the list as well.
  for (Engine::Collider* c : go->GetComponentsInChildren<Engine::Collider>(true)) _colliders.emplace_back(c);
  auto* touchable = go->AddComponent<Touchable>();
  touchable->isSelectable = false;
  touchable->SetUsesTouchLayerID(kPerchTouchLayer);
  // A negative layer means there is none to set, and the object keeps its own.
  if (const int32_t layer = GetLayer::InteractableCollision(); layer >= 0) SharedUtils::SetLayer(go, layer, true);
  if (hideColliderWhenActorNotClose) {
    _distanceScript = go->AddComponent<LocalAvatarDistanceCheck>();
    _distanceScript->distanceToCheck = kNearDistance;
  }
}

void PerchPoint::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!hideColliderWhenActorNotClose || !_distanceScript) return;
  const bool near = _distanceScript->IsNear();
  // Written every frame in both directions, so a listed collider that other code disabled is
  // enabled again while the avatar is near. Destroyed ones are skipped.
  for (const auto& c : _colliders)
    if (c) c->SetEnabled(near);
}

void PerchPoint::GetPerch(Touchable* touchable) {
  if (ArWindowOpen())
    GetPerchAR(touchable);
  else
    GetPerchLocal(touchable);
}

void PerchPoint::GetPerchLocal(Touchable* /*touchable*/) {
  const bool flyer = FlyingUtils::LocalPlayerIsFlyingAvatar();
  // A FLIGHT perch needs a flying avatar and valid flight collision; a GROUND perch refuses a
  // flying avatar whatever its mover is doing at the moment; ALL passes both tests.
  if (_perchType == EPerchType::FLIGHT && !(flyer && FlyingUtils::FlightCollisionValid())) return;
  if (_perchType == EPerchType::GROUND && flyer) return;
  Avatar_Local* avatar = Avatar_Local::instance();
  Actor_Mover_World* mover = avatar ? avatar->Mover() : nullptr;
  // Touches are ignored while the den is being customized.
  if (!mover || DenView::Customizing()) return;
  const Engine::Vector3 at = transform()->position();
  const float yaw = transform()->eulerAngles().y;
  const std::string& name = gameObject()->name();
  // Tested before the flight mesh, so a mover in Flight hops even if the avatar is on the mesh.
  // Otherwise it walks when neither avatar nor pet flies on the mesh, and flies when one of them
  // does.
  if (mover->State() == ActorMoverState::Flight) {
    DBG_LOG("#Perch# " + name + ": hop from the perch");
    mover->TransitionFromPerchToPerch(at, yaw);
  } else if (!FlyingUtils::LocalPlayerAvatarIsFlyingOnFlightMesh() && !FlyingUtils::LocalPlayerPetIsFlyingOnFlightMesh()) {
    DBG_LOG("#Perch# " + name + ": walk there");
    NavigateToPerch(avatar);
  } else {
    DBG_LOG("#Perch# " + name + ": fly there");
    mover->TransitionToPerchFromFlight(at, yaw, false, false, nullptr);
  }
}

// The AR camera mode's anchor controller is not part of this client: with no avatar on a focused
// anchor there is nothing to move.
void PerchPoint::GetPerchAR(Touchable* /*touchable*/) {}

void PerchPoint::NavigateToPerch(ActorBase* actor) {
  GCR* runner = GCR::instance();
  if (!actor || !runner) return;
  // Position and yaw are copied now, so the walk keeps its goal if the point moves or is destroyed
  // before the routine ends.
  runner->StartCoroutine(WalkAndPerch(Engine::Ref<ActorBase>(actor), transform()->position(), transform()->eulerAngles().y));
}

std::vector<Engine::Transform*> PerchPoints::Live() {
  std::vector<Engine::Transform*> points;
  points.reserve(PerchPoint::All().size());
  // The pointers are plain and hold for the moment of the call: a point leaves the list when it is
  // disabled or destroyed, but a vector returned earlier is not updated.
  for (const PerchPoint* point : PerchPoint::All()) points.push_back(point->transform());
  return points;
}
