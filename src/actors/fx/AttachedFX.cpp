/*
 * Plays bundle effects on an actor and keeps them for reuse, and separately switches the effects
 * listed on one object by id. For bundles, the controller's coroutine loads an object on a pool
 * miss, stores its AttachedFXObject under the bundle id and calls its Play, which places and
 * activates it and starts a watcher that stops it once its particles are dead. The cleanup
 * coroutine started in MStart later destroys idle entries. For listed effects, FX forwards to its
 * items; a stop there only ends emission, and MUpdate deactivates the object when the last
 * particle has gone.
 */
#include "actors/fx/AttachedFX.h"

#include <algorithm>
#include <memory>

#include "actors/ActorMesh.h"
#include "content/BundleManager.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "util/CoreParticleSystemExtensions.h"
#include "util/CoreTransformExtensions.h"
#include "util/GetLayer.h"
#include "util/CoreStringExtensions.h"
#include "util/InvariantNumber.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Routine;

// A function-local static is built on first use, and SetLoader assigns to this same object. While
// it is empty, Play uses the bundle manager.
AttachedFXController::Loader& AttachedFXController::loader_() {
  static Loader loader;
  return loader;
}

Routine AttachedFXController::PlayFXWithBundleID(std::string bundleID, bool, bool, bool attachToPlayer,
                                                 bool persistent) {
  return Play(Ref<AttachedFXController>(this), std::move(bundleID), attachToPlayer, persistent);
}

// Static, with the controller held in a Ref, because the coroutine can outlast the controller:
// self is tested on entry and again after the load. A pooled effect skips the load and goes
// straight to the last line.
Routine AttachedFXController::Play(Ref<AttachedFXController> self, std::string bundleID, bool attachToPlayer,
                                   bool persistent) {
  if (!self) co_return;
  if (!self->Pooled(bundleID)) {
    // Shared by the handler and this coroutine, so what any copy of the handler writes is what is
    // read after the yield. It stays null when there is neither a loader nor a bundle manager,
    // which ends in the first error below.
    auto loaded = std::make_shared<Ref<GameObject>>();
    auto handler = [loaded](GameObject* object) { *loaded = object; };
    if (const Loader& load = loader_()) {
      co_yield load(bundleID, handler);
    } else if (BundleManager* bundles = BundleManager::instance()) {
      co_yield bundles->LoadBundledAsset<GameObject>(bundleID, handler, BundleLoadType::InstantiateAsset,
                                                     BundleQueue::Default, AssetQualityLevel::None);
    }
    GameObject* object = loaded->get();
    if (!object) {
      Dbg::LogError("Unable to load FX bundleID: " + bundleID);
      co_return;
    }
    auto* effect = object->GetComponent<AttachedFXObject>();
    if (!effect) {
      Dbg::LogError("Unable to load FX component bundleID: " + bundleID);
      co_return;
    }
    // The controller may have gone while the load was waiting. Nothing would pool the new object
    // then, so it is destroyed here.
    if (!self) {
      GameObject::Destroy(object);
      co_return;
    }
    if (self->Pooled(bundleID)) {
      // A second load of an id pooled meanwhile: the pooled copy plays, this one goes.
      GameObject::Destroy(object);
    } else {
      // Set once, when the effect enters the pool: a replay does not pass through here and keeps
      // the flags of the call that loaded it.
      effect->attachToPlayer = attachToPlayer;
      effect->persistant = persistent;
      effect->parentFXController = self.get();
      effect->lastPlayTime = Engine::Time::time();
      self->_poolDict[bundleID] = effect;
    }
  }
  if (AttachedFXObject* effect = self->Pooled(bundleID)) effect->Play(false);
}

// Null both for an id that is not in the pool and for an entry whose effect has been destroyed. In
// the second case Play loads again and overwrites the stale entry.
AttachedFXObject* AttachedFXController::Pooled(const std::string& bundleID) const {
  auto it = _poolDict.find(bundleID);
  return it == _poolDict.end() ? nullptr : it->second.get();
}

// Compares the effect's own bundleID field, not the map key, and ends at the first match.
void AttachedFXController::StopFX(const std::string& bundleID, bool force) {
  for (auto& [id, effect] : _poolDict)
    if (effect && effect->bundleID == bundleID) return effect->Stop(true, force);
}

void AttachedFXController::StopAllFX(bool deactivate) {
  for (auto& [id, effect] : _poolDict)
    if (effect) effect->Stop(deactivate, true);
}

void AttachedFXController::MStart() { StartCoroutine(PoolCleanup(Ref<AttachedFXController>(this))); }

// Drops entries whose effect is gone, and destroys effects that are not playing and whose
// lastPlayTime is at least 5 seconds old. With a lastPlayTime of 10, an effect that ends at 12
// goes on the first pass at or after 15; one still playing then stays until it ends.
Routine AttachedFXController::PoolCleanup(Ref<AttachedFXController> self) {
  std::vector<std::string> gone;
  while (self) {
    co_yield Engine::WaitForSeconds{kCleanupInterval};
    if (!self) co_return;
    gone.clear();
    const float now = Engine::Time::time();
    for (auto& [id, effect] : self->_poolDict) {
      AttachedFXObject* found = effect.get();
      if (!found) {
        gone.push_back(id);
      } else if (!found->IsPlaying() && now - found->lastPlayTime >= kIdleLifetime) {
        GameObject::Destroy(found->gameObject());
        gone.push_back(id);
      }
    }
    // Erased after the loop, because erasing the entry the range-for stands on would invalidate
    // its iterator.
    for (const std::string& id : gone) self->_poolDict.erase(id);
  }
}

// Only these two fields are described; the controller fills in the parent, the flags and the play
// time when it pools the effect.
Engine::MemberTable AttachedFXObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<AttachedFXObject>("AttachedFXObject")
      .Field("snapsToGroundCollision", &AttachedFXObject::snapsToGroundCollision)
      .Field("bundleID", &AttachedFXObject::bundleID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(AttachedFXObject);

// Keeps a new effect hidden until Play has placed it.
void AttachedFXObject::Awake() { gameObject()->SetActive(false); }

// Collects the child systems once, inactive ones included since Awake has switched the object off,
// then filters out destroyed ones on each call. The returned reference is to a member that the
// next call refills, so it must not be kept.
const std::vector<Engine::ParticleSystem*>& AttachedFXObject::ParticleSystems() {
  if (!_collected) {
    _collected = true;
    for (Engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
      _particleSystems.emplace_back(system);
  }
  _live.clear();
  for (const Ref<Engine::ParticleSystem>& system : _particleSystems)
    if (Engine::ParticleSystem* found = system.get()) _live.push_back(found);
  return _live;
}

bool AttachedFXObject::IsAnyParticleSystemActive() {
  for (Engine::ParticleSystem* system : ParticleSystems())
    if (system->IsAlive()) return true;
  return false;
}

bool AttachedFXObject::IsPlaying() { return gameObject()->activeSelf() && IsAnyParticleSystemActive(); }

// The ray reaches from 2 units above t to 1 below. With t at height 5 it covers 7 down to 4:
// ground at 4.5 is hit at distance 2.5, while ground at 3.5 is missed and t stays put. The hits
// are compared by distance, so their order does not matter.
void AttachedFXGround::Snap(Engine::Transform& t) {
  const Engine::Vector3 from = t.position() + Engine::Vector3{0, 2, 0};
  float best = 10000000.0f;
  bool found = false;
  Engine::Vector3 point;
  for (const Engine::RaycastHit& hit :
       Engine::Physics::RaycastAll(from, Engine::Vector3{0, -1, 0}, 3, GetLayer::TouchCollision(true))) {
    if (hit.distance < best) {
      best = hit.distance;
      point = hit.point;
      found = true;
    }
  }
  if (found) t.SetPosition(point);
}

void AttachedFXObject::Play(bool) {
  Engine::Transform* t = transform();
  t->SetParent(nullptr, true);
  AttachedFXController* controller = parentFXController.get();
  if (!controller) return;
  // An effect meant to be attached but without an ActorMesh among the controller's parents is
  // placed like an unattached one.
  ActorMesh* mesh = attachToPlayer ? controller->GetComponentInParent<ActorMesh>() : nullptr;
  if (mesh) {
    if (Engine::Transform* head = CoreTransformExtensions::FindChildByName(mesh->transform(), "Head_Accessory_Attach")) {
      t->SetParent(head, true);
      CoreTransformExtensions::SetLayer(t, head->gameObject()->layer());
    }
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalScale(Engine::Vector3::one());
    t->SetLocalRotation(Engine::Quaternion::identity());
  } else {
    t->SetPosition(controller->transform()->position());
    t->SetRotation(controller->transform()->rotation());
    // Only the turn about the vertical axis is kept, so the effect stands upright on a tilted
    // actor: angles (10, 90, 5) become (0, 90, 0).
    t->SetEulerAngles({0, t->eulerAngles().y, 0});
  }
  // Has to follow the placement above, because the ray starts from the position just set.
  if (snapsToGroundCollision) AttachedFXGround::Snap(*t);
  gameObject()->SetActive(true);
  {
    const Engine::Vector3 at = t->position();
    Dbg::Log("#FX# " + bundleID + " plays at (" + Invariant::ToString(at.x, "F2") + ", " + Invariant::ToString(at.y, "F2") +
             ", " + Invariant::ToString(at.z, "F2") + ")");
  }
  for (Engine::ParticleSystem* system : ParticleSystems()) CoreParticleSystemExtensions::EmitBursts(system, this);
  // A replay may find the previous watcher still running. It is stopped on the controller that
  // started it, which is why _routineHost is remembered, so that only one watcher is left.
  if (AttachedFXController* host = _routineHost.get()) host->StopCoroutine(_updateRoutine);
  _routineHost = controller;
  _updateRoutine = controller->StartCoroutine(UpdateRoutine(Ref<AttachedFXObject>(this)));
}

// Waits before the first check so that an effect is not judged at the moment it starts. For a
// persistent effect the Stop call changes nothing: the object stays active and only this watcher
// ends.
Routine AttachedFXObject::UpdateRoutine(Ref<AttachedFXObject> self) {
  co_yield Engine::WaitForSeconds{0.1f};
  while (self) {
    if (!self->IsAnyParticleSystemActive()) {
      self->Stop(true, false);
      co_return;
    }
    co_yield Engine::WaitForSeconds{0.1f};
  }
}

// Does nothing unless deactivate is set, and a persistent effect also needs forceStop. The object
// stays in the pool, ready for another Play, until the cleanup takes it.
void AttachedFXObject::Stop(bool deactivate, bool forceStop) {
  if ((persistant && !forceStop) || !deactivate) return;
  if (gameObject()->activeSelf()) Dbg::Log("#FX# " + bundleID + " stops");
  gameObject()->SetActive(false);
  if (AttachedFXController* host = _routineHost.get()) host->StopCoroutine(_updateRoutine);
  _updateRoutine = {};
  _routineHost = nullptr;
}

Engine::MemberTable FXItem::MakeMemberTable() {
  return Engine::MemberTableBuilder<FXItem>("FXItem")
      .Field("fxID", &FXItem::fxID)
      .Field("particleSystems", &FXItem::particleSystems)
      .Field("snapToGroundCollision", &FXItem::snapToGroundCollision)
      .Field("gameObject", &FXItem::gameObject)
      .Build();
}

namespace {
// Holds the object itself, not the FXItem, and tests it again after the wait because it may be
// destroyed within the frame.
Routine ShowForOneFrame(Ref<GameObject> object) {
  if (object) object->SetActive(true);
  co_yield Engine::WaitForEndOfFrame{};
  if (object) object->SetActive(false);
}
}  // namespace

// FXItem is a plain struct and cannot run coroutines, so GCR runs the one-frame showing. Emission
// is off from here until Start.
void FXItem::Init() {
  GameObject* object = gameObject.get();
  if (!object) return;
  transform = object->transform();
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(ShowForOneFrame(object));
  for (const auto& system : particleSystems)
    if (system) system->emission().enabled = false;
}

void FXItem::Start() {
  // Cancels a stop still under way; otherwise UpdateStop would switch the object off after this
  // start.
  stopping = false;
  GameObject* object = gameObject.get();
  if (!object) return;
  if (snapToGroundCollision) {
    object->transform()->SetLocalPosition(Engine::Vector3::zero());
    AttachedFXGround::Snap(*object->transform());
  }
  for (const auto& system : particleSystems)
    if (system && !system->emission().enabled) system->emission().enabled = true;
  // Copied after the emission was switched on above. The copy sits under the original with a
  // neutral local transform, so it takes the original's place, including any ground snap.
  GameObject* copy = GameObject::Instantiate(*object);
  copy->transform()->SetParent(object->transform(), false);
  copy->transform()->SetLocalPosition(Engine::Vector3::zero());
  copy->transform()->SetLocalRotation(Engine::Quaternion::identity());
  copy->transform()->SetLocalScale(Engine::Vector3::one());
  copy->SetActive(true);
  _instances.emplace_back(copy);
}

// Ends emission only, so live particles can play out; the stopping flag hands the rest to
// UpdateStop. An item whose object is already inactive is left alone.
void FXItem::Stop() {
  GameObject* object = gameObject.get();
  if (!object || !object->activeSelf()) return;
  for (const auto& system : particleSystems)
    if (system) system->emission().enabled = false;
  stopping = true;
}

// Called from FX::MUpdate while stopping is set. One living particle system is enough to put off
// the deactivation to a later frame.
void FXItem::UpdateStop() {
  for (const auto& system : particleSystems)
    if (system && system->IsAlive()) return;
  if (GameObject* object = gameObject.get()) object->SetActive(false);
  stopping = false;
}

Engine::MemberTable FX::MakeMemberTable() {
  return Engine::MemberTableBuilder<FX>("FX").Field("fxList", &FX::fxList).Build();
}
KVRT_BUNDLE_COMPONENT(FX);

void FX::Init() {
  for (FXItem& item : fxList) item.Init();
}

// Starting one id stops the other items of the list. The requested id is lower-cased, and cached
// so that it is converted once, but fxID is compared as stored, so it must be lower case to match.
void FX::EnableFXWithID(const std::string& id, bool enable, bool) {
  if (id.empty()) return;
  auto it = _toLowerDict.find(id);
  if (it == _toLowerDict.end()) it = _toLowerDict.emplace(id, CoreStringExtensions::ToLowerInvariant(id)).first;
  const std::string& lower = it->second;
  for (FXItem& item : fxList) {
    if (item.fxID == lower && enable) {
      if (!lower.empty()) Engine::Debug::LogError(lower);
      item.Start();
    } else {
      item.Stop();
    }
  }
}

void FX::MUpdate() {
  for (FXItem& item : fxList)
    if (item.stopping) item.UpdateStop();
}
