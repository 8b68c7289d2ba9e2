/*
 * Switches groups of particles, objects, sounds and glow between a day and a night side. Once the
 * core has loaded, StartRoutine either subscribes to level and cycle messages or, where the place
 * has no day/night cycle, turns the object off. Both messages end in ToggleObjects, which compares
 * the blend with each group's own switchTime, so groups on one component can change at different
 * moments. With overrideBlendToggle set, a fixed blend is applied from Update and cycle messages
 * are ignored. Each group remembers its side in isDay, so repeated blends on the same side do
 * nothing.
 */
#include "world/fx/DayNightDynamicObjects.h"

#include <string>

#include "core/Core.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/defs/LevelDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "world/DayNightCycleManager.h"
#include "world/RoomManager.h"
#include "world/TransformExtensions.h"

using Engine::Ref;

Engine::MemberTable DayNightDynamicObjects::DynamicObjects::MakeMemberTable() {
  using G = DynamicObjects;
  return Engine::MemberTableBuilder<G>("DayNightDynamicObjects.DynamicObjects")
      .Field("switchTime", &G::switchTime)
      .Field("dayParticles", &G::dayParticles)
      .Field("nightParticles", &G::nightParticles)
      .Field("activeDay", &G::activeDay)
      .Field("activeNight", &G::activeNight)
      .Field("dayAudio", &G::dayAudio)
      .Field("nightAudio", &G::nightAudio)
      .Field("glowObjects", &G::glowObjects)
      .Build();
}

Engine::MemberTable DayNightDynamicObjects::MakeMemberTable() {
  using D = DayNightDynamicObjects;
  return Engine::MemberTableBuilder<D>("DayNightDynamicObjects")
      .Field("dynamicObjects", &D::dynamicObjects)
      .Field("doNotDisable", &D::doNotDisable)
      .Field("overrideBlendToggle", &D::overrideBlendToggle)
      .Field("overrideBlendAmount", &D::overrideBlendAmount)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightDynamicObjects);

// Copies the settings but not the registration flag, so a copy subscribes for itself and does not
// remove listeners it never added.
DayNightDynamicObjects::DayNightDynamicObjects(const DayNightDynamicObjects& other)
    : SceneBehaviour(other),
      dynamicObjects(other.dynamicObjects),
      doNotDisable(other.doNotDisable),
      overrideBlendToggle(other.overrideBlendToggle),
      overrideBlendAmount(other.overrideBlendAmount) {}

DayNightDynamicObjects::~DayNightDynamicObjects() = default;

bool DayNightDynamicObjects::PlaceQualifies() {
  // A den qualifies whatever its level definition says, and so does the one level id below. Other
  // places need a current definition that is top-level or asks for the cycle.
  RoomManager* room = RoomManager::instance();
  if (room && room->IsDen()) return true;
  if (RoomManager::currentLevelID.value_or("") == "17317") return true;
  const LevelDef* level = RoomManager::currentLevelDef.get();
  return level && (level->isTopLevel || level->doDayNightCycle);
}

bool DayNightDynamicObjects::UnderUI() const {
  // The parent's layer decides, not the object's own; an object without a parent does not count as
  // UI.
  const Engine::Transform* parent = transform() ? transform()->parent() : nullptr;
  if (!parent) return false;
  const int layer = parent->gameObject()->layer();
  return layer == Engine::LayerMask::NameToLayer("UI") || layer == Engine::LayerMask::NameToLayer("UI3D");
}

void DayNightDynamicObjects::Start() { StartCoroutine(StartRoutine(Ref<DayNightDynamicObjects>(this))); }

Engine::Routine DayNightDynamicObjects::StartRoutine(Ref<DayNightDynamicObjects> self) {
  // The wait comes before the place is examined, so the decision below is made once, after
  // loading. The object may be destroyed meanwhile, hence the check after each frame.
  while (!Core::Loaded()) {
    co_yield Engine::WaitForEndOfFrame{};
    if (!self) co_return;
  }
  if (PlaceQualifies()) {
    // Nothing is toggled here: groups wait for the first message, or for Update when the blend is
    // overridden.
    if (!self->_registeredForListeners) {
      CoreMessageManager::AddListener("LevelLoaded", self.get(), &DayNightDynamicObjects::OnLevelLoaded);
      CoreMessageManager::AddListener(self.get(), &DayNightDynamicObjects::OnCycleUpdate);
      self->_registeredForListeners = true;
    }
  } else if (!self->doNotDisable) {
    self->gameObject()->SetActive(false);
  }
}

void DayNightDynamicObjects::OnLevelLoaded(Message&) { Refresh(); }

void DayNightDynamicObjects::Refresh() {
  const float blend = overrideBlendToggle ? overrideBlendAmount : DayNightCycleManager::GetDayNightBlendAmount();
  for (DynamicObjects& group : dynamicObjects) ToggleObjects(group, blend);
}

void DayNightDynamicObjects::OnCycleUpdate(DayNightCycleUpdateMessage& message) {
  // The override takes precedence; otherwise each cycle message would switch the groups back to
  // the real time of day.
  if (overrideBlendToggle) return;
  for (DynamicObjects& group : dynamicObjects) ToggleObjects(group, message.DayNightBlend);
}

void DayNightDynamicObjects::Update() {
  // Applied every frame, so a changed override amount takes effect at once; groups whose side
  // stays the same return early.
  if (overrideBlendToggle) Refresh();
}

void DayNightDynamicObjects::OnDestroy() {
  // Listeners are removed only if they were added, which is not the case in places that do not
  // qualify.
  if (!_registeredForListeners) return;
  CoreMessageManager::RemoveListener("LevelLoaded", this, &DayNightDynamicObjects::OnLevelLoaded);
  CoreMessageManager::RemoveListener(this, &DayNightDynamicObjects::OnCycleUpdate);
  _registeredForListeners = false;
}

void DayNightDynamicObjects::ToggleObjects(DynamicObjects& group, float blend) {
  // The place is checked again on each call, since the room can have changed after the listeners
  // were added.
  if (!PlaceQualifies() || UnderUI()) return;
  // The switch point itself belongs to day: with a switchTime of 0.5, a blend of 0.5 is day and
  // 0.51 is night.
  const bool toDay = blend <= group.switchTime;
  // Acts only on a change of side; without this, each cycle message would call Play on the
  // particles and sounds again.
  if (toDay == group.isDay) return;
  for (const Ref<Engine::ParticleSystem>& p : toDay ? group.dayParticles : group.nightParticles)
    if (p) p->Play();
  for (const Ref<Engine::ParticleSystem>& p : toDay ? group.nightParticles : group.dayParticles)
    if (p) p->Stop();
  for (const Ref<Engine::GameObject>& o : toDay ? group.activeDay : group.activeNight)
    if (o) o->SetActive(true);
  // Deactivation comes after activation, so an object listed on both sides ends up inactive.
  for (const Ref<Engine::GameObject>& o : toDay ? group.activeNight : group.activeDay)
    if (o) o->SetActive(false);
  for (const Ref<CoreAudioSource>& a : toDay ? group.dayAudio : group.nightAudio)
    if (a) a->Play();
  for (const Ref<CoreAudioSource>& a : toDay ? group.nightAudio : group.dayAudio)
    if (a) a->Stop();
  // The glow is the reverse of day: on when the group turns to night, off when it turns to day.
  for (const Ref<Engine::Transform>& t : group.glowObjects)
    if (t) TransformExtensions::SetAllChildMultiShaderGlow(t.get(), !toDay);
  // Records the new side so that the next blend is compared with it.
  group.isDay = toDay;
  Dbg::Log("#DayNightFX# " + gameObject()->name() + " group at " + std::to_string(group.switchTime) + " turns " +
           (toDay ? "day" : "night") + " at blend " + std::to_string(blend));
}
