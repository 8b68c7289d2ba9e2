/*
 * Keeps a cave entrance sealed until a calendar moment, then plays a cut-scene and leaves it open.
 * MStart picks the sealed or open look from the seconds left, and MUpdate runs the countdown until
 * it activates the director's object. From there the timeline drives the rest by message name:
 * OnEventStart hides the actors and HUD, SpawnPhantoms starts timed effect bursts, and OnEventEnd
 * brings everything back. _waitingForEvent covers the countdown and eventInProgress_ the
 * cut-scene; both are false once the entrance is open.
 */
#include "world/level/FrostelIceCavernEntrance.h"

#include "content/BundleManager.h"
#include "core/CorePlatformManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/BundleTypes.h"
#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/MessageHandlers.h"
#include "engine/PlayableDirector.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "util/SharedUtils.h"
#include "world/PlayerCamera.h"
#include "world/level/LevelEarthquake.h"
// The avatar runs from the ice, and the HUD slides away during the cut-scene.
#include "actors/Avatar_Local.h"
#include "ui/hud/UI_HUD.h"

Engine::MemberTable FrostelIceCavernEntrance::MakeMemberTable() {
  using F = FrostelIceCavernEntrance;
  return Engine::MemberTableBuilder<F>("FrostelIceCavernEntrance")
      .Field("director", &F::director)
      .Field("groupIceChunks", &F::groupIceChunks)
      .Field("progressBar", &F::progressBar)
      .Field("ticker", &F::ticker)
      .Field("colorTextWarningTween", &F::colorTextWarningTween)
      .Field("levelEarthquake", &F::levelEarthquake)
      .Field("spawnedPhantomParent", &F::spawnedPhantomParent)
      .Field("phantomGroups", &F::phantomGroups)
      .Field("audioIceBreakEvent", &F::audioIceBreakEvent)
      .Field("groupBeforeIceBreak", &F::groupBeforeIceBreak)
      .Field("groupOnDuringIceBreak", &F::groupOnDuringIceBreak)
      .Field("groupOffAfterIceBreak", &F::groupOffAfterIceBreak)
      .Field("runToLocations", &F::runToLocations)
      .Field("_networkedActors", &F::_networkedActors)
      .Field("_localActor", &F::_localActor)
      .Field("_pets", &F::_pets)
      .Build();
}
KVRT_BUNDLE_COMPONENT(FrostelIceCavernEntrance);
KVRT_REGISTER_TYPE(FrostelIceCavernEntrance);

namespace {
// Runs during static initialisation, so the handlers are in place before a level can play its
// timeline. The names must match the messages sent by the timeline exactly; the bool exists only
// to make the lambda run.
const bool gIceBreakTimelineHooks = [] {
  using F = FrostelIceCavernEntrance;
  Engine::MessageHandlers::Register<F>("OnEventStart", [](F& f, const auto&) { f.OnEventStart(); });
  Engine::MessageHandlers::Register<F>("SpawnPhantoms", [](F& f, const auto&) { f.SpawnPhantoms(); });
  Engine::MessageHandlers::Register<F>("OnEventEnd", [](F& f, const auto&) { f.OnEventEnd(); });
  return true;
}();

// Lets the scene leave out a group: a null object is skipped.
void Show(Engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

// Copies the same fields that the member table lists, so a new scene field belongs in both. The
// calendar def and the state flags are left at their defaults, and the copy works them out in its
// own MStart.
FrostelIceCavernEntrance::FrostelIceCavernEntrance(const FrostelIceCavernEntrance& other)
    : ManagedBehaviour(other),
      director(other.director),
      groupIceChunks(other.groupIceChunks),
      progressBar(other.progressBar),
      ticker(other.ticker),
      colorTextWarningTween(other.colorTextWarningTween),
      levelEarthquake(other.levelEarthquake),
      spawnedPhantomParent(other.spawnedPhantomParent),
      phantomGroups(other.phantomGroups),
      audioIceBreakEvent(other.audioIceBreakEvent),
      groupBeforeIceBreak(other.groupBeforeIceBreak),
      groupOnDuringIceBreak(other.groupOnDuringIceBreak),
      groupOffAfterIceBreak(other.groupOffAfterIceBreak),
      runToLocations(other.runToLocations),
      _networkedActors(other._networkedActors),
      _localActor(other._localActor),
      _pets(other._pets) {}

// The -1 for a missing def reads as a moment already past, so MStart opens the entrance instead of
// sealing it for good.
double FrostelIceCavernEntrance::SecondsUntilEvent() const {
  return _eventCalendarDef ? _eventCalendarDef->TotalSecondsUntilSpecificDayTime() : -1;
}

void FrostelIceCavernEntrance::MStart() {
  ManagedBehaviour::MStart();
  _eventCalendarDef = CalendarChartData::GetDefWithDefID(kCalendarDefID, false);
  if (!_eventCalendarDef) Dbg::LogError(std::string("#IceCavern# no calendar def ") + kCalendarDefID + ": the entrance is open");
  // Zero still counts as waiting: a level started exactly at the moment shows the seal, and the
  // first MUpdate breaks it with the cut-scene. Below zero the open look is set here and no
  // cut-scene plays.
  _waitingForEvent = SecondsUntilEvent() >= 0;
  Show(groupBeforeIceBreak.get(), _waitingForEvent);
  Show(groupOnDuringIceBreak.get(), !_waitingForEvent);
  Show(groupIceChunks.get(), _waitingForEvent);
  for (const auto& group : groupOffAfterIceBreak) Show(group.get(), _waitingForEvent);
  // Holders not set in the scene are looked up by name once and kept, so that ShowActors can
  // switch the same objects off and later on again.
  if (!_networkedActors) _networkedActors = Engine::GameObject::Find("NetworkedAvatars");
  if (!_localActor) _localActor = Engine::GameObject::Find("LocalPlayer");
  if (!_pets) _pets = Engine::GameObject::Find("Pets");
  Dbg::Log(std::string("#IceCavern# entrance ") + (_waitingForEvent ? "sealed" : "open"));
}

void FrostelIceCavernEntrance::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  instance_ = this;
}

void FrostelIceCavernEntrance::MOnDisable() {
  ResetPlayerCamera();
  // Clears the slot only if it is still this one; an entrance enabled in the meantime has already
  // put itself there and must stay.
  if (instance_.get() == this) instance_ = nullptr;
  ManagedBehaviour::MOnDisable();
}

void FrostelIceCavernEntrance::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!_waitingForEvent) return;
  const double seconds = SecondsUntilEvent();
  if (seconds <= 0) {
    // Cleared before the cut-scene starts, so later frames return early and the director is
    // activated only once.
    _waitingForEvent = false;
    Dbg::Log("#IceCavern# the ice breaks");
    if (Engine::PlayableDirector* cutScene = director.get()) cutScene->gameObject()->SetActive(true);
    return;
  }
  if (CalendarChartSpecificDayTimeTicker* countdown = ticker.get())
    countdown->gameObject()->SetActive(seconds < kTickerSeconds);
  if (Engine::UIProgressBar* bar = progressBar.get()) {
    // The bar shows the share of the span still left: with a span of 86400 seconds and 21600 to go
    // it stands at 0.25, and it falls towards 0. A span of 0 or less is never divided by, and its
    // warning is logged once rather than on every frame.
    const float span = GlobalChartData::GetFloatWithDefID(kProgressGlobal, 0);
    if (span <= 0 && !warnedProgressSetting_) {
      warnedProgressSetting_ = true;
      Dbg::LogWarning(std::string("#IceCavern# global ") + kProgressGlobal + " is not above 0: the bar shows 0");
    }
    bar->SetValue(span > 0 ? static_cast<float>(seconds / span) : 0.0f);
  }
  // Until the last hour the label is set to white on each frame. From then on this code leaves the
  // colour alone, so the tween can change it without being overwritten.
  if (seconds < kWarningSeconds) {
    if (Engine::UITweener* warning = colorTextWarningTween.get()) warning->SetEnabled(true);
  } else if (CalendarChartSpecificDayTimeTicker* countdown = ticker.get()) {
    if (Engine::UILabel* label = countdown->labelNgui.get()) label->color = Engine::Color::white();
  }
}

void FrostelIceCavernEntrance::ShowActors(bool shown) {
  Show(_networkedActors.get(), shown);
  Show(_pets.get(), shown);
  Show(_localActor.get(), shown);
}

// Called by the timeline, not by MUpdate. The blend becomes a hard cut first, so that camera
// changes in the cut-scene do not glide; ResetPlayerCamera undoes this.
void FrostelIceCavernEntrance::OnEventStart() {
  if (PlayerCamera* camera = PlayerCamera::instance())
    if (Engine::CameraBrain* brain = camera->CachedBrain()) brain->defaultBlend = {Engine::BlendStyle::Cut, 0};
  eventInProgress_ = true;
  if (UI_HUD* hud = UI_HUD::instance()) hud->TweenOut();
  // The run is ordered before ShowActors switches the actor holders off.
  RunAwayFromIce();
  if (LevelEarthquake* quake = levelEarthquake.get()) quake->earthquakeOn = true;
  Show(groupOnDuringIceBreak.get(), false);
  Show(groupBeforeIceBreak.get(), false);
  ShowActors(false);
  if (CoreAudioSource* sound = audioIceBreakEvent.get()) sound->Play();
  Dbg::Log("#IceCavern# cut-scene starts");
}

void FrostelIceCavernEntrance::RunAwayFromIce() {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar || runToLocations.empty()) return;
  // The pick is used as an index without a further check, so Range must leave out its upper bound:
  // with 3 spots it has to give 0, 1 or 2. The empty list has already returned above.
  const int pick = Engine::Random::Range(0, static_cast<int>(runToLocations.size()));
  if (Engine::Transform* spot = runToLocations[static_cast<size_t>(pick)].get()) avatar->NavigateToPos(spot->position());
}

void FrostelIceCavernEntrance::SpawnPhantoms() {
  // Clears what an earlier call left under the parent. Counting down keeps the remaining indexes
  // right even if a child leaves the list as soon as it is destroyed.
  if (Engine::Transform* parent = spawnedPhantomParent.get())
    for (int i = parent->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(parent->GetChild(i)->gameObject());
  const DeviceQualityLevel quality = CorePlatformManager::DeviceQuality();
  if (quality == DeviceQualityLevel::Lowest || quality == DeviceQualityLevel::Low || quality == DeviceQualityLevel::Medium)
    phantomGroups = 2;
  const Engine::Ref<FrostelIceCavernEntrance> self(this);
  // The bound is inclusive, so there is one burst more than phantomGroups: 2 gives three, at 0,
  // 0.25 and 0.5 seconds, and the default 5 gives six, the last at 1.25 seconds.
  for (int i = 0; i <= phantomGroups; ++i)
    OV::Waiters::WaitController::DoAfterWait(static_cast<float>(i) * kBurstSpacingSeconds, [self] {
      // The entrance may be gone by the time the wait ends, so the Ref is tested before use.
      if (self) self->SpawnPhantomBurst();
    });
}

void FrostelIceCavernEntrance::SpawnPhantomBurst() {
  const auto def = BundleIDChartData::GetDefWithDefID(kPhantomBundleDefID, false);
  if (!def) return Dbg::LogError(std::string("#IceCavern# no bundle def ") + kPhantomBundleDefID + ": burst skipped");
  BundleManager* bundles = BundleManager::instance();
  GCR* runner = GCR::instance();
  if (!bundles || !runner) return;
  // The load finishes later, so the callback captures this Ref and not the entrance. If the parent
  // has gone by then, the burst stays unparented at the origin and is still destroyed after its
  // lifetime.
  const Engine::Ref<Engine::Transform> parent = spawnedPhantomParent;
  Dbg::Log("#IceCavern# phantom burst");
  runner->StartCoroutine(bundles->LoadBundledAsset<Engine::GameObject>(def->path, [parent](Engine::GameObject* model) {
    if (!model) return;
    Engine::GameObject* burst = SharedUtils::Instance(model, Engine::Vector3::zero(), Engine::Quaternion::identity());
    if (!burst) return;
    if (parent) burst->transform()->SetParent(parent.get(), false);
    Engine::Object::Destroy(burst, kBurstLifeSeconds);
  }));
}

// Writes a fixed two-second ease, not the blend that was set before. MOnDisable calls it too, so
// an entrance switched off in mid cut-scene does not leave the hard cut behind.
void FrostelIceCavernEntrance::ResetPlayerCamera() {
  if (PlayerCamera* camera = PlayerCamera::instance())
    if (Engine::CameraBrain* brain = camera->CachedBrain()) brain->defaultBlend = {Engine::BlendStyle::EaseInOut, 2.0f};
}

// Ends in the same group state that MStart sets when the moment has passed: the open group shown,
// the seal, the chunks and the extra groups hidden. Keep the two in step, or late arrivals will
// see a different entrance.
void FrostelIceCavernEntrance::OnEventEnd() {
  ResetPlayerCamera();
  eventInProgress_ = false;
  if (Engine::PlayableDirector* cutScene = director.get()) cutScene->gameObject()->SetActive(false);
  Show(groupOnDuringIceBreak.get(), true);
  ShowActors(true);
  Show(groupBeforeIceBreak.get(), false);
  Show(groupIceChunks.get(), false);
  for (const auto& group : groupOffAfterIceBreak) Show(group.get(), false);
  if (UI_HUD* hud = UI_HUD::instance()) hud->TweenIn();
  Dbg::Log("#IceCavern# cut-scene ends");
}
