/*
 * Recolours and swaps the listed scene parts of one object as the day/night blend moves. Each
 * blend, whether from Awake, a loaded level, a cycle message or the per-frame override, ends in
 * DoDayNightCycleBlend, which remembers the last value applied and drops repeats. Start registers
 * the two listeners only where a room manager exists, and registered_ tells OnDestroy whether
 * there is anything to remove. Materials are coloured through the level tint's ApplyTint, so both
 * tints leave the same shader state behind.
 */
#include "world/fx/DayNightDynamicTint.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "util/CoreParticleSystemExtensions.h"
#include "util/core/CoreSharedUtils.h"
#include "world/DayNightCycleManager.h"
#include "world/RoomManager.h"
#include "world/fx/DayNightLevelTint.h"

using Engine::Color;
using Engine::Ref;

Engine::MemberTable DayNightDynamicTint::DayNightTint::MakeMemberTable() {
  using T = DayNightTint;
  return Engine::MemberTableBuilder<T>("DayNightDynamicTint.DayNightTint")
      .Field("dayColor", &T::dayColor)
      .Field("nightColor", &T::nightColor)
      .Field("tintRenderers", &T::tintRenderers)
      .Field("tintParticleSystems", &T::tintParticleSystems)
      .Field("tintCameraBG", &T::tintCameraBG)
      .Field("textureDay", &T::textureDay)
      .Field("textureNight", &T::textureNight)
      .Field("groupDay", &T::groupDay)
      .Field("groupNight", &T::groupNight)
      .Build();
}

// The last applied blend and registered_ are run-time state and stay out of the table.
Engine::MemberTable DayNightDynamicTint::MakeMemberTable() {
  using D = DayNightDynamicTint;
  return Engine::MemberTableBuilder<D>("DayNightDynamicTint")
      .Field("tintList", &D::tintList)
      .Field("doNotDisable", &D::doNotDisable)
      .Field("ignoreFX", &D::ignoreFX)
      .Field("overrideBlendToggle", &D::overrideBlendToggle)
      .Field("overrideBlendAmount", &D::overrideBlendAmount)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DayNightDynamicTint);

// registered_ is left at false on purpose of the pairing in OnDestroy: a copy has added no
// listeners of its own, so it must not remove any.
DayNightDynamicTint::DayNightDynamicTint(const DayNightDynamicTint& other)
    : SceneBehaviour(other),
      tintList(other.tintList),
      doNotDisable(other.doNotDisable),
      ignoreFX(other.ignoreFX),
      overrideBlendToggle(other.overrideBlendToggle),
      overrideBlendAmount(other.overrideBlendAmount) {}

DayNightDynamicTint::~DayNightDynamicTint() = default;

// Takes the cycle's current blend without waiting for a message, before Start decides whether the
// object stays active.
void DayNightDynamicTint::Awake() { DoDayNightCycleBlend(DayNightCycleManager::GetDayNightBlendAmount()); }

void DayNightDynamicTint::Start() {
  if (RoomManager::instance()) {
    CoreMessageManager::AddListener("LevelLoaded", this, &DayNightDynamicTint::OnLevelLoaded);
    CoreMessageManager::AddListener(this, &DayNightDynamicTint::OnCycleUpdate);
    // Set only after both listeners are added. An object kept by doNotDisable without a room
    // manager gets no messages, so only the override in Update still moves its tint.
    registered_ = true;
  } else if (!doNotDisable) {
    gameObject()->SetActive(false);
  }
}

// Applies the cycle's blend even under the override toggle; the next Update then puts the local
// blend back.
void DayNightDynamicTint::OnLevelLoaded(Message&) { DoDayNightCycleBlend(DayNightCycleManager::GetDayNightBlendAmount()); }

void DayNightDynamicTint::OnCycleUpdate(DayNightCycleUpdateMessage& message) {
  if (!overrideBlendToggle) DoDayNightCycleBlend(message.DayNightBlend);
}

void DayNightDynamicTint::Update() {
  if (overrideBlendToggle) DoDayNightCycleBlend(overrideBlendAmount);
}

void DayNightDynamicTint::OnDestroy() {
  if (!registered_) return;
  CoreMessageManager::RemoveListener("LevelLoaded", this, &DayNightDynamicTint::OnLevelLoaded);
  CoreMessageManager::RemoveListener(this, &DayNightDynamicTint::OnCycleUpdate);
  registered_ = false;
}

void DayNightDynamicTint::DoDayNightCycleBlend(float blend) {
  // _overrideBlendAmount is the last blend applied; the local override is overrideBlendAmount,
  // without the underscore. This exact comparison keeps the call from Update cheap on frames where
  // nothing moved.
  if (blend == _overrideBlendAmount) return;
  const float t = std::clamp(blend, 0.0f, 1.0f);
  // With the default colours, blend 0.5 gives red 1 + (0.5 - 1) * 0.5 = 0.75.
  auto colorOf = [t](const DayNightTint& entry) { return entry.dayColor + (entry.nightColor - entry.dayColor) * t; };
  for (const DayNightTint& entry : tintList)
    for (const Ref<Engine::Renderer>& renderer : entry.tintRenderers)
      if (Engine::Renderer* r = renderer.get())
        for (Engine::Material* material : r->materials())
          if (material) DayNightLevelTint::ApplyTint(material, colorOf(entry));
  if (!ignoreFX)
    for (const DayNightTint& entry : tintList)
      for (const Ref<Engine::ParticleSystem>& system : entry.tintParticleSystems)
        if (system) CoreParticleSystemExtensions::SetStartColor(system.get(), colorOf(entry));
  for (const DayNightTint& entry : tintList)
    if (Engine::Camera* camera = entry.tintCameraBG.get()) camera->backgroundColor = colorOf(entry);
  const bool day = blend <= 0.5f;
  for (const DayNightTint& entry : tintList) {
    // Both textures must be set, or the entry keeps whatever texture its materials have.
    if (!entry.textureDay || !entry.textureNight) continue;
    for (const Ref<Engine::Renderer>& renderer : entry.tintRenderers)
      if (Engine::Renderer* r = renderer.get())
        for (Engine::Material* material : r->materials())
          if (material) material->SetMainTexture(day ? entry.textureDay.get() : entry.textureNight.get());
  }
  bool switched = false;
  for (const DayNightTint& entry : tintList) {
    // Each group is touched only when its own active flag disagrees with the blend, so groups
    // already in the right state cost no call and do not raise the log line below.
    if (Engine::GameObject* group = entry.groupDay.get(); group && group->activeSelf() != day) {
      CoreSharedUtils::SetActive(group, day);
      switched = true;
    }
    if (Engine::GameObject* group = entry.groupNight.get(); group && group->activeSelf() == day) {
      CoreSharedUtils::SetActive(group, !day);
      switched = true;
    }
  }
  // Compares the sides of 0.5 before the old blend is overwritten: 0.4 to 0.6 crosses, 0.4 to 0.5
  // does not, as 0.5 still counts as day.
  const bool crossed = (_overrideBlendAmount <= 0.5f) != day;
  _overrideBlendAmount = blend;
  if (crossed || switched)
    Dbg::Log("#DayNightFX# " + gameObject()->name() + " tint shows " + (day ? "day" : "night") + " at blend " +
             std::to_string(blend));
}
