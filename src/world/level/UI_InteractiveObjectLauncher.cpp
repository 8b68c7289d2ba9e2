/*
 * Runs the on-screen launch control: holding the button aims the local avatar's launcher, and
 * letting go launches or cancels. `Setup` must succeed first, since `MUpdate` drives the launcher
 * only while `_setup` is true. `Press` and `Release` change the flags `_pressed`,
 * `_readyForLaunch` and `_draggedOut`, and `MUpdate` turns them and the launcher's state into
 * visible groups, texts, meter and aim target. The seed balance label follows currency messages
 * while the component is enabled. Delayed steps go through named waits, so a later call can cancel
 * them.
 */
#include "world/level/UI_InteractiveObjectLauncher.h"

#include <algorithm>
#include <string>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/UIEventListener.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "ui/framework/KVRTWindow.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/framework/UIWindowId.h"
#include "util/SharedUtils.h"
#include "actors/InteractiveAccessoryLauncher.h"
#include "world/level/InteractiveObjectLauncher.h"
#include "world/level/LevelTweens.h"

namespace {

using LauncherState = InteractiveObjectLauncher::LauncherState;
// The two waits have separate ids so that cancelling the balance fade leaves the launch readiness
// wait running, and the other way round.
constexpr const char* kLauncherCountWait = "count";
constexpr const char* kLauncherControlWait = "launchControl";
constexpr const char* kLauncherMaxPerDetonation = "63905";

// Accepts a null group and switches only on a change, which lets `MUpdate` call it on each frame
// without reactivating anything.
void SetLauncherGroup(Engine::GameObject* group, bool on) {
  if (group && group->activeSelf() != on) group->SetActive(on);
}

}  // namespace

Engine::MemberTable UI_InteractiveObjectLauncher::MakeMemberTable() {
  using C = UI_InteractiveObjectLauncher;
  return Engine::MemberTableBuilder<C>("UI_InteractiveObjectLauncher")
      .Field("launcherTemplate", &C::launcherTemplate)
      .Field("groupLaunchButton", &C::groupLaunchButton)
      .Field("groupDetonate", &C::groupDetonate)
      .Field("groupCancel", &C::groupCancel)
      .Field("scaleMultiplier", &C::scaleMultiplier)
      .Field("labelInstructions", &C::labelInstructions)
      .Field("groupLaunchedSeedCount", &C::groupLaunchedSeedCount)
      .Field("labelSeedCount", &C::labelSeedCount)
      .Field("labelPaintseedCount", &C::labelPaintseedCount)
      .Field("widgetPaintseedCount", &C::widgetPaintseedCount)
      .Field("groupWidgetLauncherStrength", &C::groupWidgetLauncherStrength)
      .Field("widgetLauncherStrength", &C::widgetLauncherStrength)
      .Field("audioPressRelease", &C::audioPressRelease)
      .Field("audioMeter", &C::audioMeter)
      .Method("Press", &C::Press)
      .Method("Release", &C::Release)
      .Method("DragOver", &C::DragOver)
      .Method("OnClick", &C::OnClick)
      .Method("BtnClicked_Detonate", &C::BtnClicked_Detonate)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_InteractiveObjectLauncher);

Avatar_Local* UI_InteractiveObjectLauncher::LocalActor() const { return Avatar_Local::instance(); }

// Without a local avatar this returns false, so callers treat "unknown" as no obstacle and must
// still check the launcher for null.
bool UI_InteractiveObjectLauncher::WearsNoLauncher() const {
  Avatar_Local* local = LocalActor();
  if (!local) return false;
  return !InteractiveAccessoryLauncher::WornBy(local->Mesh());
}

// Compares with the button object itself; a hovered child of the button does not count.
bool UI_InteractiveObjectLauncher::Hovering() const {
  return groupLaunchButton && Engine::WidgetKit::hoveredObject() == groupLaunchButton.get();
}

// Does nothing when a launcher is already held, which keeps repeated calls from creating a second
// one. A new instance is bound to the avatar at once through its own `Setup`.
void UI_InteractiveObjectLauncher::SpawnLauncher() {
  Avatar_Local* local = LocalActor();
  if (_launcher || !local || !launcherTemplate) return;
  _launcher = Engine::GameObject::Instantiate(*launcherTemplate);
  if (_launcher) _launcher->Setup(local);
}

// Resolves the launcher in order: the one already held, then one among the avatar's children,
// inactive ones included, then a new instance. The result is kept in `_launcher`. It can still be
// null, with no avatar or no template, so callers check it.
InteractiveObjectLauncher* UI_InteractiveObjectLauncher::Launcher() {
  if (!_launcher)
    if (Avatar_Local* local = LocalActor()) {
      _launcher = local->gameObject()->GetComponentInChildren<InteractiveObjectLauncher>(true);
      if (!_launcher) SpawnLauncher();
    }
  return _launcher.get();
}

// Linear search from the avatar's position. Targets at 9999 units or more are not considered,
// empty references are skipped, and on equal distances the earlier target stays. Null means there
// is no target to override the aim.
Engine::Transform* UI_InteractiveObjectLauncher::nearestOverrideTarget() const {
  Avatar_Local* local = LocalActor();
  if (!local) return nullptr;
  const Engine::Vector3 from = local->transform()->position();
  float best = 9999;
  Engine::Transform* nearest = nullptr;
  for (const Engine::Ref<Engine::Transform>& target : _targets) {
    if (!target) continue;
    const float d = Engine::Vector3::Distance(from, target->position());
    if (d < best) {
      best = d;
      nearest = target.get();
    }
  }
  return nearest;
}

// Once set up, further calls only add their target. Without a local avatar it returns before
// `_setup` is set, so a later call can try again from the start. A null target is accepted and the
// control is still set up.
void UI_InteractiveObjectLauncher::Setup(Engine::Transform* inTarget) {
  if (_setup) {
    AddTarget(inTarget);
    return;
  }
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (!LocalActor()) {
    Dbg::Log("Launcher: No Local Avatar to spawn to");
    return;
  }
  SetPaintSeedCount();
  _maxObjectsPerDetonation = GlobalChartData::GetIntWithDefID(kLauncherMaxPerDetonation, 0);
  SpawnLauncher();
  AddTarget(inTarget);
  // A hide time of 0 schedules no fade-out, so the balance stays visible until something else
  // hides it.
  ShowPaintseedCount(true, 0);
  _setup = true;
  Dbg::Log("#Launcher# control set up for " + (inTarget ? inTarget->gameObject()->name() : std::string("no target")) +
           (_launcher ? ", launcher on the avatar" : ", no launcher"));
}

// Ignores null and targets already listed, so one `RemoveTarget` call is enough however often a
// target was added.
void UI_InteractiveObjectLauncher::AddTarget(Engine::Transform* inTarget) {
  if (!inTarget) return;
  for (const Engine::Ref<Engine::Transform>& t : _targets)
    if (t.get() == inTarget) return;
  _targets.emplace_back(inTarget);
}

// Also drops references that have become empty, so they cannot keep the list from counting as
// empty. When nothing is left the control hides and `MUpdate` stops driving the launcher until the
// next `Setup`.
void UI_InteractiveObjectLauncher::RemoveTarget(Engine::Transform* inTarget) {
  _targets.erase(std::remove_if(_targets.begin(), _targets.end(),
                                [inTarget](const Engine::Ref<Engine::Transform>& t) { return !t || t.get() == inTarget; }),
                 _targets.end());
  if (_targets.empty()) {
    _setup = false;
    Show(false);
  }
}

// Hides the control but keeps `_targets`; the next `Setup` runs in full and adds its target to
// those.
void UI_InteractiveObjectLauncher::Reset() {
  _setup = false;
  Show(false);
}

// `_shown` changes at once and not when the tween ends, so the check in `MUpdate` starts the
// hiding tween once and not on each frame.
void UI_InteractiveObjectLauncher::Show(bool inValue) {
  const float scale = inValue ? 1.0f : 0.0f;
  const Engine::Vector3 to(scale, scale, scale);
  if (groupLaunchButton)
    LevelTweens::LocalScale(groupLaunchButton->transform(), to, 0.4f,
                            inValue ? Engine::Ease::OutBounce : Engine::Ease::InOutCubic);
  if (labelInstructions) LevelTweens::LocalScale(labelInstructions->transform(), to, 0.6f, Engine::Ease::InOutCubic);
  _shown = inValue;
}

// Enlarges the whole control while pressed: a multiplier of 0.2 gives a scale of 1.2, and
// releasing returns it to 1. It scales this object, whereas `Show` scales the button and the
// label, so the two tweens do not overwrite each other. A multiplier of 0 or less turns the effect
// off.
void UI_InteractiveObjectLauncher::Scale(bool inValue) {
  if (scaleMultiplier <= 0) return;
  const float scale = inValue ? 1 + scaleMultiplier : 1.0f;
  LevelTweens::LocalScale(transform(), Engine::Vector3(scale, scale, scale), 0.35f, Engine::Ease::InOutCubic);
}

void UI_InteractiveObjectLauncher::SetPaintSeedCount() {
  if (labelPaintseedCount) labelPaintseedCount->text = SharedUtils::FormatNumber(UserInfo::Me::PaintSeeds);
}

// Fades the balance in or out, optionally hiding it again after `inTimeToHide` seconds.
void UI_InteractiveObjectLauncher::ShowPaintseedCount(bool inValue, float inTimeToHide) {
  // Cancelled first, or a hide wait left from an earlier call would fade out a balance that has
  // just been shown.
  OV::Waiters::WaitController::CancelWaitersWithID(kLauncherCountWait);
  if (widgetPaintseedCount) TweenShortcutsAddon::DOFade(widgetPaintseedCount.get(), inValue ? 1.0f : 0.0f, 0.35f);
  // With fewer than 3 seeds no hide is scheduled, so a low balance stays in view.
  if (inTimeToHide > 0 && inValue && UserInfo::Me::PaintSeeds >= 3) {
    // The callback holds a reference and tests it, because this object may be destroyed before the
    // wait ends.
    const Engine::Ref<UI_InteractiveObjectLauncher> self(this);
    OV::Waiters::WaitController::DoAfterWait(
        inTimeToHide,
        [self] {
          if (self) self->ShowPaintseedCount(false, 0);
        },
        kLauncherCountWait);
  }
}

// `MUpdate` passes the wanted state on each frame; the flag turns that into one start and one
// stop, so the sound is not restarted while the meter stays up.
void UI_InteractiveObjectLauncher::PlayMeterSound(bool inValue) {
  if (!audioMeter) return;
  if (inValue && !_meterAudioPlaying) {
    CoreAudioManager::PlaySound(audioMeter.get());
    _meterAudioPlaying = true;
  } else if (!inValue && _meterAudioPlaying) {
    CoreAudioManager::StopSound(audioMeter.get());
    _meterAudioPlaying = false;
  }
}

// Starts a hold. The early returns come before `_pressed` is set, so the matching `Release` cannot
// launch. A null launcher does not stop the press; only the calls on it are left out.
void UI_InteractiveObjectLauncher::Press() {
  InteractiveObjectLauncher* launcher = Launcher();
  if (launcher && launcher->State() == LauncherState::Launch) return;
  if (WearsNoLauncher()) return;
  if (audioPressRelease) CoreAudioManager::PlayUISound(audioPressRelease.get());
  // The limit itself is still allowed: with a maximum of 5, a press with 5 launched seeds goes on,
  // and one with 6 detonates them first. This happens before the balance check, so it works even
  // with no seeds left.
  if (launcher && launcher->LaunchedSeedCount() > _maxObjectsPerDetonation) BtnClicked_Detonate();
  if (UserInfo::Me::PaintSeeds < 1 && !NetworkManager::IsFakeServerMode()) {
    KVRTWindowManager::OpenWindow<KVRTWindow>(UIWindowId::NeedPaintseeds);
    return;
  }
  const Engine::Ref<UI_InteractiveObjectLauncher> self(this);
  // The hold counts as ready only after `kReadySeconds`; a shorter press ends in `Release` without
  // a launch.
  OV::Waiters::WaitController::DoAfterWait(
      kReadySeconds,
      [self] {
        if (self) self->_readyForLaunch = true;
      },
      kLauncherControlWait);
  Scale(true);
  _pressed = true;
  if (launcher) launcher->SetState(LauncherState::Aim);
  ShowPaintseedCount(false, 0);
  _draggedOut = false;
}

// Ends the hold by launching or by switching the launcher off. The flags are read before they are
// cleared, so the resets at the end must stay behind the launch decision.
void UI_InteractiveObjectLauncher::Release() {
  Scale(false);
  // Dragging out and coming back over the button is the cancel gesture: readiness is withdrawn, so
  // the branch below turns the launcher off.
  if (_draggedOut && Hovering()) _readyForLaunch = false;
  if (InteractiveObjectLauncher* launcher = Launcher()) {
    if (_pressed && _readyForLaunch) launcher->Launch();
    else launcher->SetState(LauncherState::Off);
  }
  // Without this, the wait of a short press could set `_readyForLaunch` after the release and make
  // the next press count as ready at once.
  OV::Waiters::WaitController::CancelWaitersWithID(kLauncherControlWait);
  _pressed = false;
  ShowPaintseedCount(true, kBalanceHideSeconds);
  _readyForLaunch = false;
}

void UI_InteractiveObjectLauncher::BtnClicked_Detonate() {
  if (InteractiveObjectLauncher* launcher = Launcher()) launcher->Detonate();
}

void UI_InteractiveObjectLauncher::OnCurrencyUpdate(Message& /*message*/) { SetPaintSeedCount(); }

void UI_InteractiveObjectLauncher::OnLaunchButtonPress(Engine::GameObject* /*button*/, bool pressed) {
  if (pressed) Press();
  else Release();
}

// Runs from `MOnEnable`, so the flag keeps a second enable from adding the handlers again. The
// detonate button is searched among inactive children too, since `MUpdate` may have its group
// switched off.
void UI_InteractiveObjectLauncher::BindButtons() {
  if (_buttonsBound) return;
  _buttonsBound = true;
  if (groupLaunchButton)
    Engine::UIEventListener::Get(groupLaunchButton.get())->onPress.Add(this, &UI_InteractiveObjectLauncher::OnLaunchButtonPress);
  if (groupDetonate)
    if (auto* button = groupDetonate->GetComponentInChildren<Engine::UIButton>(true))
      button->onClick.Add(this, &UI_InteractiveObjectLauncher::BtnClicked_Detonate);
}

void UI_InteractiveObjectLauncher::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  BindButtons();
  if (_listening) return;
  CoreMessageManager::AddListener("OnCurrencyUpdate", this, &UI_InteractiveObjectLauncher::OnCurrencyUpdate);
  _listening = true;
}

// Removes the listener only if it was added, and clears the flag so that the next enable registers
// it again.
void UI_InteractiveObjectLauncher::MOnDisable() {
  if (_listening)
    CoreMessageManager::RemoveListener("OnCurrencyUpdate", this, &UI_InteractiveObjectLauncher::OnCurrencyUpdate);
  _listening = false;
  ManagedBehaviour::MOnDisable();
}

// Repeats the listener check in case it is still registered, since the message manager was given
// this object's pointer. The launcher's whole object is destroyed as well, whether it was spawned
// here or found on the avatar.
void UI_InteractiveObjectLauncher::MOnDestroy() {
  if (_listening)
    CoreMessageManager::RemoveListener("OnCurrencyUpdate", this, &UI_InteractiveObjectLauncher::OnCurrencyUpdate);
  _listening = false;
  if (_launcher) Engine::Object::Destroy(_launcher->gameObject());
  ManagedBehaviour::MOnDestroy();
}

void UI_InteractiveObjectLauncher::MUpdate() {
  ManagedBehaviour::MUpdate();
  // When the avatar wears no launcher the control is hidden and the rest is skipped, so the groups
  // and texts keep their last state.
  if (WearsNoLauncher()) {
    if (_shown) Show(false);
    return;
  }
  // Reads `_launcher` directly instead of calling `Launcher()`, so a frame update never searches
  // the avatar or spawns anything.
  InteractiveObjectLauncher* launcher = _setup ? _launcher.get() : nullptr;
  if (!launcher || !launcher->setup) return;

  // Offsets up to 0.05 count as no pull, which keeps the meter silent for tiny movements at the
  // start of a hold.
  PlayMeterSound(_pressed && launcher->NormalizedOffset() > 0.05f);
  SetLauncherGroup(groupWidgetLauncherStrength.get(), launcher->State() != LauncherState::Off);
  if (widgetLauncherStrength) widgetLauncherStrength->fillAmount = launcher->NormalizedOffset();
  // While dragged out during a hold, the cancel group shows and the aim override is cleared;
  // otherwise the nearest target is set again on each frame, so it follows the avatar's movement.
  const bool cancel = _pressed && _draggedOut;
  SetLauncherGroup(groupCancel.get(), cancel);
  launcher->OverrideAimTarget = cancel ? nullptr : nearestOverrideTarget();
  // Detonating is offered only with at least one launched seed and an idle launcher, never while
  // aiming.
  SetLauncherGroup(groupDetonate.get(), launcher->LaunchedSeedCount() >= 1 && launcher->State() == LauncherState::Off);

  const auto launched = static_cast<size_t>(launcher->LaunchedSeedCount());
  if (labelInstructions) {
    // Three cases: at rest the hint shows only with no seeds launched; during a hold it is hidden
    // over the button after dragging out; otherwise it appears once the hold is ready. So the hold
    // text is seen at rest and the release text during a ready hold.
    bool shown;
    if (!_pressed) shown = launched == 0;
    else if (_draggedOut && Hovering()) shown = false;
    else shown = _readyForLaunch;
    SetLauncherGroup(labelInstructions->gameObject(), shown);
    labelInstructions->text = _readyForLaunch ? kTextRelease : kTextHold;
  }
  // Keeps the launcher's state in step with the pointer: coming back over the button after
  // dragging out stops aiming, and leaving it again resumes. Both branches check the current
  // state, so a launcher in `Launch` is not interrupted.
  if (_pressed && Hovering() && _draggedOut && launcher->State() == LauncherState::Aim)
    launcher->SetState(LauncherState::Off);
  else if (_pressed && !Hovering() && launcher->State() == LauncherState::Off)
    launcher->SetState(LauncherState::Aim);
  SetLauncherGroup(groupLaunchedSeedCount.get(), launched >= 1);
  if (labelSeedCount) labelSeedCount->text = SharedUtils::FormatNumber(static_cast<int32_t>(launched));
}
