/*
 * Turns the launcher's actor towards a held pointer and throws or bursts paint seeds. `Setup` must
 * come first, since `MUpdate` does nothing until it has run. From then on `_state` decides what a
 * held pointer does: it turns the actor while Aim and bursts a seed while Off. `Launch` adds to
 * the seed list kept by the HUD class, while a tap and `Detonate` take from it. `SetState` ties
 * the arrow's size, the meter and the obstacle colliders to the state, and a timer started by
 * `Launch` leads back to Off.
 */
#include "world/level/InteractiveObjectLauncher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CoreSceneBehaviourExtensions.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/NavMeshAgent.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"
#include "net/replies/CurrencyUpdate.h"
#include "net/requests/RoomXtHandler.h"
#include "ui/framework/TweenAnimator.h"
#include "util/CoreTransformExtensions.h"
#include "util/GetLayer.h"
#include "actors/InteractiveAccessoryLauncher.h"
#include "world/PlayerCamera.h"
#include "world/RiftOrigin.h"
#include "world/level/LevelTweens.h"
// The launcher rides on the local avatar and its pets, throws the den items' paint seeds and keeps
// them in the HUD's list.
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "dens/PaintSeed.h"
#include "ui/hud/UI_HUDLaunchedPaintseeds.h"

namespace {

using LauncherState = InteractiveObjectLauncher::LauncherState;

bool LauncherPointerHeld() {
  return Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0);
}

Engine::Vector3 LauncherPointerPosition() {
  if (Engine::Input::touchCount() > 0) {
    const Engine::Vector2 p = Engine::Input::GetTouch(0).position;
    return {p.x, p.y, 0};
  }
  return Engine::Input::mousePosition();
}

// Appends to `out` without clearing it, so `Launch` can gather the avatar and both pets into one
// list. With `skipPlayerLayer`, colliders on the player layer are left out and so aren't switched
// off for the flight.
void CollectActorColliders(Engine::GameObject* root, bool skipPlayerLayer,
                           std::vector<Engine::Ref<Engine::Collider>>& out) {
  if (!root) return;
  const int32_t player = GetLayer::Player();
  for (Engine::Collider* collider : root->GetComponentsInChildren<Engine::Collider>(true)) {
    if (skipPlayerLayer && collider->gameObject()->layer() == player) continue;
    out.emplace_back(collider);
  }
}

}  // namespace

Engine::MemberTable InteractiveObjectLauncher::MakeMemberTable() {
  using C = InteractiveObjectLauncher;
  return Engine::MemberTableBuilder<C>("InteractiveObjectLauncher")
      .Field("animator", &C::animator)
      .Field("minStrength", &C::minStrength)
      .Field("audioDetonate", &C::audioDetonate)
      .Field("audioSeedExplosion", &C::audioSeedExplosion)
      .Field("audioLaunch", &C::audioLaunch)
      .Build();
}
KVRT_BUNDLE_COMPONENT(InteractiveObjectLauncher);

Engine::GameObject* InteractiveObjectLauncher::arrow() const { return animator ? animator->gameObject() : nullptr; }

// Caches the arrow's renderer, which `SetState` needs for its colour tween; until this has run,
// the state still changes but the arrow isn't tinted.
void InteractiveObjectLauncher::MStart() {
  ManagedBehaviour::MStart();
  if (Engine::GameObject* arrowObject = arrow()) {
    _arrowRenderer = arrowObject->GetComponent<Engine::Renderer>();
    CoreTransformExtensions::SetLayer(arrowObject->transform(), 0);
  }
}

Avatar_Local* InteractiveObjectLauncher::LocalActor() const { return Avatar_Local::instance(); }

std::vector<Engine::Ref<PaintSeed>>& InteractiveObjectLauncher::LaunchedSeeds() { return UI_HUDLaunchedPaintseeds::List(); }

int32_t InteractiveObjectLauncher::LaunchedSeedCount() { return static_cast<int32_t>(LaunchedSeeds().size()); }

// Maps the texture offset to the meter value: y = 0.5 gives 0, 0.75 gives 0.5 and 1 gives 1, while
// offsets under 0.5 come out negative. The renderer is looked up when none is cached, so this also
// works before `MStart`.
float InteractiveObjectLauncher::NormalizedOffset() const {
  Engine::Renderer* renderer = _arrowRenderer.get();
  if (!renderer && arrow()) renderer = arrow()->GetComponent<Engine::Renderer>();
  Engine::Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return 0;
  return (material->mainTextureOffset().y - 0.5f) * 2;
}

// The lower bound also covers negative meter values and a missing material. With `minStrength`
// 0.2, an offset of 0.55 gives 0.1 and is raised to 0.2; one of 0.9 gives 0.8 and stays.
float InteractiveObjectLauncher::Strength() const { return std::max(NormalizedOffset(), minStrength); }

void InteractiveObjectLauncher::Setup(ActorBase* actor) {
  _parentActor = actor;
  if (actor) transform()->SetParent(actor->transform(), false);
  transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
  transform()->SetLocalRotation(Engine::Quaternion::identity());
  transform()->SetLocalScale(Engine::Vector3(0, 0, 0));
  gameObject()->SetLayer(0);

  // Rebuilt on each call. A collider that meets both conditions lands in the list twice, which
  // does no harm because the list only serves to set an enabled flag.
  _obstacleColliders.clear();
  for (Engine::NavMeshObstacle* obstacle : Engine::FindObjectsOfType<Engine::NavMeshObstacle>())
    if (Engine::Collider* collider = obstacle->GetComponent<Engine::Collider>()) _obstacleColliders.emplace_back(collider);
  const int32_t touchCollision = GetLayer::TouchCollision();
  for (Engine::MeshCollider* collider : Engine::FindObjectsOfType<Engine::MeshCollider>())
    if (collider->gameObject()->layer() == touchCollision) _obstacleColliders.emplace_back(collider);

  // Also enables the colliders just gathered, so the list has to be filled before this call.
  SetState(LauncherState::Off);
  setup = true;
}

void InteractiveObjectLauncher::EnableObstacles(bool on) {
  for (const Engine::Ref<Engine::Collider>& collider : _obstacleColliders)
    if (collider) collider->SetEnabled(on);
}

// Applies everything that depends on the state. The scale goes to 0 for Off and to 2 otherwise;
// Aim and Power both run the meter, but only Power sets `arrowMeterActive`; Launch stops the meter
// while the arrow keeps its full size.
void InteractiveObjectLauncher::SetState(LauncherState state) {
  arrowMeterActive = state == LauncherState::Power;
  const float scale = state == LauncherState::Off ? 0.0f : kStateScale;
  LevelTweens::LocalScale(transform(), Engine::Vector3(scale, scale, scale), kStateScaleSeconds, Engine::Ease::InOutCubic);
  _state = state;

  if (state == LauncherState::Aim || state == LauncherState::Power) {
    if (animator) animator->PlayTweenForward();
    _meterRunning = true;
    Engine::Renderer* renderer = _arrowRenderer.get();
    if (Engine::Material* material = renderer ? renderer->material() : nullptr) {
      const Engine::Ref<Engine::Renderer> held(renderer);
      // The tween starts from the material's present colour and ends at opaque green, so going
      // from Aim to Power continues from the tint reached so far. The renderer is tested at each
      // step because the tween outlasts this call.
      const Engine::Color start = material->color();
      Engine::Tween::To(
          [start] {
            return Engine::TweenValue{{start.r, start.g, start.b, start.a}};
          },
          [held](const Engine::TweenValue& v) {
            if (held && held->material()) held->material()->SetColor(Engine::Color(v.v[0], v.v[1], v.v[2], v.v[3]));
          },
          Engine::TweenValue{{0, 1, 0, 1}}, 4, kMeterColorSeconds)
          ->SetTarget(renderer);
    }
  } else {
    if (animator) animator->StopTween(state != LauncherState::Launch);
    _meterRunning = false;
  }
  // Every state but Launch turns the obstacles on, so leaving Launch restores them whichever state
  // follows.
  EnableObstacles(state != LauncherState::Launch);
}

void InteractiveObjectLauncher::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!setup) return;
  if (_state != LauncherState::Aim && LaunchedSeeds().empty()) return;
  if (!LauncherPointerHeld()) return;
  AimAndTapSeeds();
}

void InteractiveObjectLauncher::AimAndTapSeeds() {
  PlayerCamera* playerCamera = PlayerCamera::instance();
  Engine::Camera* camera = playerCamera ? playerCamera->CachedCamera() : nullptr;
  if (!camera) return;
  const Engine::Ray ray = camera->ScreenPointToRay(LauncherPointerPosition());
  const int32_t uiLayer = GetLayer::UI(), miniGameUILayer = GetLayer::MiniGameUI();
  const int32_t touchLocal = GetLayer::TouchCollisionLocal();
  bool haveAim = false;
  Engine::Vector3 aim;
  // An aim hit doesn't end the walk, so of several hits on the aim layer the last one before an
  // interface layer gives the point.
  for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(ray.origin, ray.direction)) {
    if (!hit.collider) continue;
    Engine::GameObject* object = hit.collider->gameObject();
    if (object->layer() == uiLayer || object->layer() == miniGameUILayer) break;
    PaintSeed* seed = object->GetComponent<PaintSeed>();
    if (seed && _state == LauncherState::Off) {
      if (Avatar_Local* local = LocalActor())
        if (Actor_Mover_World* mover = local->Mover()) {
          mover->SetState(ActorMoverState::ParentedToAnimatedTransform);
          const Engine::Ref<Actor_Mover_World> held(mover);
          OV::Waiters::WaitController::DoAfterFrames(kHoldFrames, [held] {
            if (held) held->SetState(ActorMoverState::MoveInWorld);
          });
        }
      seed->Detonate();
      auto& seeds = LaunchedSeeds();
      // Entries whose object is gone are dropped along with the tapped seed. The break then limits
      // a walk to one seed, even when several lie on the ray.
      seeds.erase(std::remove_if(seeds.begin(), seeds.end(),
                                 [seed](const Engine::Ref<PaintSeed>& s) { return !s || s.get() == seed; }),
                  seeds.end());
      break;
    }
    if (_state == LauncherState::Aim) {
      // With an override target the place of the hit doesn't matter, but the ray must still hit a
      // collider ahead of the interface layers for the actor to turn.
      if (OverrideAimTarget) {
        aim = OverrideAimTarget->position();
        haveAim = true;
      } else if (object->layer() == touchLocal) {
        aim = hit.point;
        haveAim = true;
      }
    }
  }
  if (haveAim) TurnParentTo(aim);
}

void InteractiveObjectLauncher::TurnParentTo(Engine::Vector3 point) {
  ActorBase* actor = _parentActor.get();
  if (!actor) return;
  Engine::Transform* t = actor->transform();
  // Height is dropped so the actor turns about the vertical axis alone; a point straight above or
  // below leaves no direction and is ignored.
  Engine::Vector3 flat = point - t->position();
  flat.y = 0;
  if (flat.x == 0 && flat.z == 0) return;
  const Engine::Vector3 euler = Engine::Quaternion::LookRotation(flat).eulerAngles();
  const Engine::TweenId turnId(1);
  // A held pointer comes here frame after frame. Ending the running turn first keeps two tweens
  // from writing the same rotation, and the new one starts from the rotation reached so far.
  Engine::TweenLibrary::Kill(turnId);
  const Engine::Ref<Engine::Transform> held(t);
  const Engine::Quaternion from = t->rotation(), to = Engine::Quaternion::Euler(Engine::Vector3(0, euler.y, 0));
  auto tween = Engine::Tween::To([] { return Engine::TweenValue{{0, 0, 0, 0}}; },
                                 [held, from, to](const Engine::TweenValue& v) {
                                   if (held) held->SetRotation(Engine::Quaternion::Slerp(from, to, v.v[0]));
                                 },
                                 Engine::TweenValue{{1, 0, 0, 0}}, 1, kTurnSeconds);
  tween->SetEase(Engine::Ease::OutCubic);
  tween->SetId(turnId);
  tween->SetTarget(t);
}

// Changes nothing when the local avatar wears no launcher. Without a local avatar it still passes
// through the Launch state, the obstacle switch and the timer.
void InteractiveObjectLauncher::Launch() {
  Avatar_Local* local = LocalActor();
  ActorMesh* mesh = local ? local->Mesh() : nullptr;
  InteractiveAccessoryLauncher* pack = InteractiveAccessoryLauncher::WornBy(mesh);
  if (local && !pack) return;
  SetState(LauncherState::Launch);

  _localActorColliders.clear();
  if (local) {
    CollectActorColliders(local->gameObject(), true, _localActorColliders);
    for (Actor_Pet* pet : {local->ActivePetPrimary.get(), local->ActivePetSecondary.get()})
      if (pet) CollectActorColliders(pet->gameObject(), false, _localActorColliders);
  }
  for (const Engine::Ref<Engine::Collider>& collider : _localActorColliders)
    if (collider) collider->SetEnabled(false);
  EnableObstacles(false);

  // A balance of 3 becomes 2 and one of 0 stays 0; what is sent is the new balance, not the
  // difference. The seed is spent before the throw, whether or not a projectile comes of it.
  if (pack && pack->currencyType == static_cast<int32_t>(CurrencyType::PaintSeeds)) {
    // Never below none: offline, a launch needs no seeds.
    UserInfo::Me::PaintSeeds = std::max(UserInfo::Me::PaintSeeds - 1, 0);
    Xt::SendCurrencyUpdate(UserInfo::Me::PaintSeeds, CurrencyType::PaintSeeds);
  }

  if (pack) {
    Engine::GameObject* projectile = nullptr;
    pack->Launch(Strength(), projectile);
    // Being listed is what lets `MUpdate` cast rays for the seed while Off and `Detonate` act at
    // all, so a projectile without a `PaintSeed` takes part in neither.
    if (PaintSeed* seed = projectile ? projectile->GetComponent<PaintSeed>() : nullptr) LaunchedSeeds().emplace_back(seed);
  }
  Engine::WidgetKit::SetSelectedObject(nullptr);
  Dbg::Log("#Launcher# launch at strength " + std::to_string(static_cast<int>(std::lround(Strength() * 100))) +
           "%, " + std::to_string(UserInfo::Me::PaintSeeds) + " paint seeds left, " +
           std::to_string(_localActorColliders.size()) + " avatar colliders off, " +
           std::to_string(LaunchedSeedCount()) + " seeds in flight");

  const Engine::Ref<InteractiveObjectLauncher> self(this);
  CoreSceneBehaviourExtensions::DoAfterWait(this, kFlightSeconds, [self] {
    if (!self) return;
    self->SetState(LauncherState::Off);
    for (const Engine::Ref<Engine::Collider>& collider : self->_localActorColliders)
      if (collider) collider->SetEnabled(true);
    self->EnableObstacles(true);
    Dbg::Log("#Launcher# landed, " + std::to_string(self->_localActorColliders.size()) + " avatar colliders on");
  });
}

// Empties the list before the event goes out, so a second call straight after finds nothing and
// sends no second event.
void InteractiveObjectLauncher::Detonate() {
  auto& seeds = LaunchedSeeds();
  if (seeds.empty()) return;
  Dbg::Log("#Launcher# detonate " + std::to_string(seeds.size()) + " seeds");
  seeds.clear();
  RoomXtHandler::TriggerEvent(kDetonateEvent, {});
  if (audioDetonate) CoreAudioManager::PlaySound(audioDetonate.get());
  if (RiftOrigin* rift = Engine::FindObjectOfType<RiftOrigin>()) rift->Detonate();
}
