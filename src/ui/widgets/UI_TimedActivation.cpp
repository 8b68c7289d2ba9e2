/*
 * Three of the components count frame time in their managed update, and the fourth waits in a
 * coroutine. The toggling and the spawning item share RunDown, whose timer rests once below 0
 * until its owner sets it again; the collider keeps its own countdown, set on each enable.
 */
#include "ui/widgets/UI_TimedActivation.h"

#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "util/SharedUtils.h"

namespace {

// Counts a timer down while it is 0 or more; true in the update it drops to 0 or below.
bool RunDown(float& timer) {
  // A timer of 0 still counts as running, which is why a spawner's initial 0 fires on its first
  // update.
  if (timer < 0) return false;
  timer -= Engine::Time::deltaTime();
  return timer <= 0;
}

}  // namespace

void UI_EnableAndDisableItem::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  if (objectToActivate) SharedUtils::SetActiveUI(objectToActivate.get(), false);
  if (delayMin != 0 && delayMax != 0) activateFrequency += Engine::Random::Range(delayMin, delayMax);
  _timer = activateFrequency;
}

void UI_EnableAndDisableItem::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (RunDown(_timer)) ToggleActive(!(objectToActivate && objectToActivate->activeSelf()));
}

// Also sets the wait for the opposite switch. With the defaults the object appears after about 5
// seconds, hides 1 second later and reappears 5 seconds after that.
void UI_EnableAndDisableItem::ToggleActive(bool inValue) {
  if (objectToActivate) SharedUtils::SetActiveUI(objectToActivate.get(), inValue);
  if (!inValue)
    _timer = activateFrequency;
  else if (timeTillDisable > 0)
    _timer = timeTillDisable;
}

void UI_EnableColliderOverTime::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  _enableTimer = timeToEnable;
  _collider = GetComponentInChildren<Engine::BoxCollider>(true);
  ToggleCollider(false);
}

void UI_EnableColliderOverTime::MUpdate() {
  ManagedBehaviour::MUpdate();
  // At 0 or below the collider has had its turn, so it is enabled once per countdown.
  if (_enableTimer <= 0) return;
  _enableTimer -= Engine::Time::deltaTime();
  if (_enableTimer <= 0) ToggleCollider(true);
}

void UI_EnableColliderOverTime::ToggleCollider(bool inValue) {
  if (!_collider) {
    Dbg::LogError("Cannot find UIButton");
    return;
  }
  _collider->SetEnabled(inValue);
}

void UI_SpawnAndDestroyItem::MStart() {
  ManagedBehaviour::MStart();
  // Lengthens the gap between copies, not the wait for the first one, which `_timer` alone
  // decides.
  if (delayMin != 0 && delayMax != 0) spawnFrequency += Engine::Random::Range(delayMin, delayMax);
}

void UI_SpawnAndDestroyItem::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!RunDown(_timer)) return;
  Spawn();
  _timer = spawnFrequency;
}

void UI_SpawnAndDestroyItem::Spawn() {
  if (!groupItemToSpawn) return;
  Engine::GameObject* copy = SharedUtils::Instance(groupItemToSpawn.get());
  copy->transform()->SetParent(transform(), false);
  SharedUtils::SetLayer(copy, gameObject(), true);
  // Set after parenting, so the copy sits at this object's origin with scale one, whatever the
  // template's own placement.
  copy->transform()->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
  copy->transform()->SetLocalScale(Engine::Vector3::one());
  _spawnedObject = copy;
  Engine::Object::Destroy(copy, timeTillDestroy);
}

void UI_RefreshObj::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // The routine runs on the GCR instance, not on this object; without an instance there is no
  // refresh.
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(Refresh(this));
}

Engine::Routine UI_RefreshObj::Refresh(Engine::Ref<UI_RefreshObj> self) {
  co_yield Engine::WaitForSeconds{self ? self->waitTime : 0};
  // The component or its target may be gone after the wait, so both are tested again through the
  // Ref.
  if (!self || !self->target) co_return;
  SharedUtils::SetActiveUI(self->target.get(), false);
  SharedUtils::SetActiveUI(self->target.get(), true);
}
