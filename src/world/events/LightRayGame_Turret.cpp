/*
 * Drives a turret that mirrors a room minigame for players standing near it and takes orders from
 * the minigame window while that is open. Room state events land in state_ and savedStartTime_,
 * which MUpdate reads each frame for the fill widgets, join button and status panel; an Active
 * state also replays the crystal sequence for spectators, and a result event fires the beam. Joint
 * moves run through TweenHeight and TweenAngle, where the setters take -1 as "back to rest", so
 * MStart has to record the rest pose before anything moves. Waits and tweens outlive the call that
 * starts them, so their callbacks hold a Ref and test it first.
 */
#include "world/events/LightRayGame_Turret.h"

#include <algorithm>
#include <string>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKit.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/microgames/LightRayGameAudio.h"
#include "ui/microgames/UI_Window_LightRayGame.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreDateUtils.h"
#include "world/LightRayGameSettings.h"
#include "world/events/LightRayGame_Turret_Crystal.h"

// Pairs each name string with the member it fills. The copy constructor lists the same members, so
// a new field has to be added in both places or copies will lack it.
Engine::MemberTable LightRayGame_Turret::MakeMemberTable() {
  using T = LightRayGame_Turret;
  return Engine::MemberTableBuilder<T>("LightRayGame_Turret")
      .Field("gameAudio", &T::gameAudio)
      .Field("button", &T::button)
      .Field("virtualCamera", &T::virtualCamera)
      .Field("virtualCameraFire", &T::virtualCameraFire)
      .Field("crystals", &T::crystals)
      .Field("jointHeightControl", &T::jointHeightControl)
      .Field("jointRotControl", &T::jointRotControl)
      .Field("groupStatus", &T::groupStatus)
      .Field("labelStatus", &T::labelStatus)
      .Field("fireFX", &T::fireFX)
      .Field("fireFXGround", &T::fireFXGround)
      .Field("widgetFill", &T::widgetFill)
      .Field("gameSettings", &T::gameSettings)
      .Field("colorLightside", &T::colorLightside)
      .Field("colorDarkside", &T::colorDarkside)
      .Field("widgetButtonBG", &T::widgetButtonBG)
      .Field("groupOnIfGameActive", &T::groupOnIfGameActive)
      .Field("groupOffIfGameActive", &T::groupOffIfGameActive)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LightRayGame_Turret);

// Copies the configured fields and leaves out the running state: the last room state, rest pose,
// tweens and listening_. A copied listening_ of true would make MOnEnable skip registration, and
// the copy would get no events.
LightRayGame_Turret::LightRayGame_Turret(const LightRayGame_Turret& other)
    : ManagedBehaviour(other),
      gameAudio(other.gameAudio),
      button(other.button),
      virtualCamera(other.virtualCamera),
      virtualCameraFire(other.virtualCameraFire),
      crystals(other.crystals),
      jointHeightControl(other.jointHeightControl),
      jointRotControl(other.jointRotControl),
      groupStatus(other.groupStatus),
      labelStatus(other.labelStatus),
      fireFX(other.fireFX),
      fireFXGround(other.fireFXGround),
      widgetFill(other.widgetFill),
      gameSettings(other.gameSettings),
      colorLightside(other.colorLightside),
      colorDarkside(other.colorDarkside),
      widgetButtonBG(other.widgetButtonBG),
      groupOnIfGameActive(other.groupOnIfGameActive),
      groupOffIfGameActive(other.groupOffIfGameActive) {}

LightRayGame_Turret::~LightRayGame_Turret() = default;

namespace {
using OV::Waiters::WaitController;

// Text for the log. The switch has no default, so compilers can warn when a new state is added; a
// value outside the four cases ends up as "Unknown".
const char* TurretStateName(LightRayGameState state) {
  switch (state) {
    case LightRayGameState::Disabled: return "Disabled";
    case LightRayGameState::Cooldown: return "Cooldown";
    case LightRayGameState::Ready: return "Ready";
    case LightRayGameState::Active: return "Active";
  }
  return "Unknown";
}

constexpr Engine::Color kTurretReadyGreen{0, 1, 0, 1};
constexpr float kTurretPanelSeconds = 0.2f;

void ShowAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool on) {
  for (const Engine::Ref<Engine::GameObject>& object : objects)
    if (Engine::GameObject* o = object.get()) o->SetActive(on);
}

// Every particle system on the system's object and below it, inactive ones included.
std::vector<Engine::Ref<Engine::ParticleSystem>> SystemsBelow(Engine::ParticleSystem* root) {
  std::vector<Engine::Ref<Engine::ParticleSystem>> out;
  if (!root) return out;
  for (Engine::ParticleSystem* system : root->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    out.emplace_back(system);
  return out;
}

// Colours and starts the given systems, then switches their emission off after the given seconds.
// The list already holds nested systems, so each one is started and ended on its own. The wait
// keeps a Ref to the system, which may be gone by the time it ends.
void EmitInColor(const std::vector<Engine::Ref<Engine::ParticleSystem>>& systems, Engine::Color color, float seconds) {
  for (const Engine::Ref<Engine::ParticleSystem>& system : systems) {
    if (!system) continue;
    system->main().startColor = color;
    system->emission().enabled = true;
    system->Play(false);
    Engine::Ref<Engine::ParticleSystem> kept = system;
    WaitController::DoAfterWait(seconds, [kept] {
      if (kept) kept->emission().enabled = false;
    });
  }
}
}  // namespace

// Gives null for an index out of range as well as for an empty slot, so callers need one test. The
// negative check comes first because -1 cast to size_t would become a huge number.
LightRayGame_Turret_Crystal* LightRayGame_Turret::Crystal(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= crystals.size()) return nullptr;
  return crystals[static_cast<size_t>(index)].get();
}

// Colour of the side that leads the whole event, not of the last round. The comparison is strict,
// so a tie, or having no event instance, gives the darkside colour.
Engine::Color LightRayGame_Turret::WinnerColor() const {
  const GLOAM2023_LvD* event = GLOAM2023_LvD::instance();
  const bool light = event && event->GetOverallPointCount(GLOAM2023_LvD::LvD::Lightside) >
                                  event->GetOverallPointCount(GLOAM2023_LvD::LvD::Darkside);
  return light ? colorLightside : colorDarkside;
}

// Plays at the turret's position, and stays silent while the progress screen is visible or fading.
// The result is false when there was no source or the screen suppressed the sound.
bool LightRayGame_Turret::PlayAudio(CoreAudioSource* source) {
  if (!source) return false;
  if (UI_ProgressScreen* screen = UI_ProgressScreen::instance(); screen && screen->IsVisibleOrFading()) return false;
  CoreAudioManager::PlaySoundAtPosition(source, transform()->position());
  return true;
}

// --- life cycle ---

void LightRayGame_Turret::MStart() {
  ManagedBehaviour::MStart();
  if (Engine::VirtualCamera* cam = virtualCamera.get()) cam->SetEnabled(false);
  if (Engine::VirtualCamera* cam = virtualCameraFire.get()) cam->SetEnabled(false);
  // The rest pose must be read before the SetRotationZ call below turns the joint; otherwise a
  // later -1 would return to 180 instead of the authored angle. jointAngles_ also has to be filled
  // here, since the angle tweens start from it and not from the joint.
  if (Engine::Transform* joint = jointHeightControl.get()) defaultHeight_ = joint->localPosition().y;
  if (Engine::Transform* joint = jointRotControl.get()) {
    jointAngles_ = joint->localEulerAngles();
    defaultRotX_ = jointAngles_.x;
    defaultRotZ_ = jointAngles_.z;
  }
  // With no state yet, the label shows the cooldown text.
  SetStatusLabel(nullptr);
  SetRotationZ(180, 0);
}

void LightRayGame_Turret::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // listening_ keeps registration and removal in pairs, so a repeated enable does not add the
  // handlers twice.
  if (!listening_) {
    CoreMessageManager::AddListener(this, &LightRayGame_Turret::OnStateEvent, kStateEvent);
    CoreMessageManager::AddListener(this, &LightRayGame_Turret::OnResultEvent, kResultEvent);
  }
  listening_ = true;
  if (LightRayGameAudio* audio = gameAudio.get()) PlayAudio(audio->kvmRift.get());
}

void LightRayGame_Turret::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (listening_) {
    CoreMessageManager::RemoveListener(this, &LightRayGame_Turret::OnStateEvent, kStateEvent);
    CoreMessageManager::RemoveListener(this, &LightRayGame_Turret::OnResultEvent, kResultEvent);
  }
  listening_ = false;
}

// Share of the current state's time that has passed, from 0 to 1, counted from the moment its
// event arrived here. If the event came at 100 s and the next state is due at 130 s, 115 s gives
// 0.5 and anything from 130 s on gives 1. A due time at or before arrival counts as full, which
// also avoids dividing by zero.
float LightRayGame_Turret::FillAmount() const {
  if (!state_) return 0;
  const int64_t span = state_->NextGameStateTime.Ticks() - savedStartTime_.Ticks();
  if (span <= 0) return 1;
  const double done = static_cast<double>(CoreDateUtils::Now().Ticks() - savedStartTime_.Ticks()) / static_cast<double>(span);
  return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

void LightRayGame_Turret::MUpdate() {
  ManagedBehaviour::MUpdate();
  const bool windowOpen = UI_Window_LightRayGame::exists;
  ShowAll(groupOnIfGameActive, windowOpen);
  ShowAll(groupOffIfGameActive, !windowOpen);
  // In fake server mode the F key fires a test beam, and the early return leaves the button, fill
  // and panel below untouched.
  if (NetworkManager::IsFakeServerMode()) {
    if (Engine::Input::GetKeyUp("f")) Fire(GLOAM2023_LvD::LvD::Lightside);
    return;
  }
  Engine::GameObject* joinButton = button.get();
  // Until the first state event there is nothing to join, so the button is kept hidden.
  if (!state_) {
    if (joinButton) joinButton->SetActive(false);
    return;
  }
  const float fill = FillAmount();
  const Engine::Color color = WinnerColor();
  for (const Engine::Ref<Engine::UITexture>& widget : widgetFill) {
    if (Engine::UITexture* w = widget.get()) {
      w->fillAmount = fill;
      w->color = color;
    }
  }
  const LightRayGameState gameState = state_->GameState;
  // Ready is also the state EnterGame asks for, so the button shows when a tap would work. The
  // panel takes over during Cooldown and Active, and Disabled hides both.
  if (joinButton) joinButton->SetActive(gameState == LightRayGameState::Ready);
  if (Engine::GameObject* panel = groupStatus.get())
    panel->SetActive(gameState != LightRayGameState::Disabled && gameState != LightRayGameState::Ready);
}

// --- status ---

void LightRayGame_Turret::SetStatusLabel(const RoomEventData_LvDMinigameState* state) {
  Engine::GameObject* panel = groupStatus.get();
  const LightRayGameState gameState = state ? state->GameState : LightRayGameState::Cooldown;
  Engine::Ref<LightRayGame_Turret> self(this);
  auto apply = [self, gameState] {
    if (!self) return;
    if (Engine::UILabel* label = self->labelStatus.get()) {
      // Ready and Active share one text. Disabled keeps the old text, as MUpdate hides the panel
      // in that state.
      if (gameState == LightRayGameState::Cooldown) label->text = LocalizationChartData::GetString("84321");
      else if (gameState != LightRayGameState::Disabled) label->text = LocalizationChartData::GetString("84320");
      label->color = self->WinnerColor();
    }
    if (Engine::UIWidget* background = self->widgetButtonBG.get()) background->color = self->WinnerColor();
    Engine::Transform* group = self->groupStatus ? self->groupStatus->transform() : nullptr;
    if (!group) return;
    Engine::Ref<Engine::Transform> kept(group);
    // OutBack overshoots full height a little before settling at 1. If the panel is gone, the
    // getter returns the target value, so there is nothing left to animate.
    Engine::Tween::To([kept] { return Engine::TweenValue{{kept ? kept->localScale().y : 1.0f, 0, 0, 0}}; },
                      [kept](const Engine::TweenValue& v) {
                        if (!kept) return;
                        Engine::Vector3 s = kept->localScale();
                        s.y = v.v[0];
                        kept->SetLocalScale(s);
                      },
                      Engine::TweenValue{{1, 0, 0, 0}}, 1, kTurretPanelSeconds)
        ->SetEase(Engine::Ease::OutBack)
        .SetTarget(group);
  };
  if (!panel) {
    apply();
    return;
  }
  Engine::Ref<Engine::Transform> group(panel->transform());
  Engine::TweenPtr shrink = Engine::Tween::To(
      [group] { return Engine::TweenValue{{group ? group->localScale().y : 0.0f, 0, 0, 0}}; },
      [group](const Engine::TweenValue& v) {
        if (!group) return;
        Engine::Vector3 s = group->localScale();
        s.y = v.v[0];
        group->SetLocalScale(s);
      },
      Engine::TweenValue{{0, 0, 0, 0}}, 1, kTurretPanelSeconds);
  shrink->SetEase(Engine::Ease::InOutCubic).SetTarget(group.get());
  shrink->callbacks().onComplete = apply;
}

// --- room events ---

void LightRayGame_Turret::OnStateEvent(RoomEventMessage& message) {
  // A message carrying another kind of data fails the cast and is ignored. Keeping the shared
  // pointer lets the record outlive the message.
  auto record = std::dynamic_pointer_cast<const RoomEventData_LvDMinigameState>(message.EventData);
  if (!record) return;
  state_ = record;
  // Must be set with each new state, because FillAmount measures from it; an old value would start
  // the bar partly filled.
  savedStartTime_ = CoreDateUtils::Now();
  SetStatusLabel(record.get());
  if (record->GameState == LightRayGameState::Ready) {
    SetRotationZ(180, 2);
    int32_t lit = 0;
    for (const Engine::Ref<LightRayGame_Turret_Crystal>& crystal : crystals) {
      if (!crystal) continue;
      crystal->SetColor(kTurretReadyGreen, 1);
      crystal->SetFXColor(kTurretReadyGreen, 1);
      ++lit;
    }
    Dbg::Log("#LvD# " + gameObject()->name() + ": " + std::to_string(lit) + " crystals turn green");
  } else if (record->GameState == LightRayGameState::Active) {
    StartSpectatorSequence();
  }
  Dbg::LogError(std::string("LightRay Turrent Event : ") + TurretStateName(record->GameState), this);
}

void LightRayGame_Turret::OnResultEvent(RoomEventMessage& message) {
  auto record = std::dynamic_pointer_cast<const RoomEventData_LvDMinigameResults>(message.EventData);
  // While the minigame window is open, results are ignored here and no beam is fired from this
  // path.
  if (!record || UI_Window_LightRayGame::exists) return;
  LightRayGameAudio* audio = gameAudio.get();
  if (audio) PlayAudio(audio->LRcrystalsRotate.get());
  GLOAM2023_LvD::LvD ray = GLOAM2023_LvD::LvD::Lightside;
  // Equality is tested before less-than, so 90 to 90 gives None and a white beam, 80 to 90 gives
  // Darkside, and 90 to 80 keeps the Lightside default.
  if (record->LightsidePoints == record->DarksidePoints) ray = GLOAM2023_LvD::LvD::None;
  else if (record->LightsidePoints < record->DarksidePoints) ray = GLOAM2023_LvD::LvD::Darkside;
  Engine::Ref<LightRayGame_Turret> self(this);
  Fire(
      ray,
      [self] {
        if (self && self->gameAudio) self->PlayAudio(self->gameAudio->LRfire.get());
      },
      [self] {
        if (self && self->gameAudio) self->PlayAudio(self->gameAudio->LRcrystalsRotate.get());
      });
}

// --- spectators ---

void LightRayGame_Turret::StartSpectatorSequence() {
  // The null check on state_ matters to SpectatorStep, which dereferences its state without
  // testing it.
  if (UI_Window_LightRayGame::exists || !state_ || state_->RoundSequence.empty()) return;
  SpectatorStep(state_, 0);
}

// Shows one step of the sequence after its wait, then calls itself for the next. CurrentRound is
// included: a value of 2 plays steps 0, 1 and 2, provided the sequence and the round settings both
// have three entries. The state travels along as a shared pointer, so a newer event replacing
// state_ does not change the sequence halfway.
void LightRayGame_Turret::SpectatorStep(std::shared_ptr<const RoomEventData_LvDMinigameState> state, int32_t step) {
  if (step > state->CurrentRound || static_cast<size_t>(step) >= state->RoundSequence.size()) return;
  const LightRayGameSettings* settings = gameSettings.get();
  if (!settings || static_cast<size_t>(step) >= settings->roundSettings.size()) return;
  const float wait = settings->roundSettings[static_cast<size_t>(step)].buttonGlowDuration;
  Engine::Ref<LightRayGame_Turret> self(this);
  WaitController::DoAfterWait(wait, [self, state, step] {
    if (!self || !self->gameSettings) return;
    // The colour follows the position in the sequence, while the sequence entry picks the crystal.
    // The index was checked before the wait and the record is const, so it still fits.
    const Engine::Color color = GLOAM2023_LvD::GetColorByIndex(step);
    const int32_t crystal = state->RoundSequence[static_cast<size_t>(step)];
    self->SetTurretCrystalColor(crystal, color, self->gameSettings->turretCrystalColorDuration);
    self->ToggleCrystalFX(crystal, color, 0.2f);
    self->SpectatorStep(state, step + 1);
  });
}

// --- joints and crystals ---

void LightRayGame_Turret::TweenHeight(float to, float duration) {
  Engine::Transform* joint = jointHeightControl.get();
  if (!joint) return;
  // Two live tweens would both write y and fight over it. The new one starts from the present
  // height, so an interrupted move carries on without a jump.
  if (heightTween_) heightTween_->Kill();
  Engine::Ref<Engine::Transform> kept(joint);
  heightTween_ = Engine::Tween::To([kept] { return Engine::TweenValue{{kept ? kept->localPosition().y : 0.0f, 0, 0, 0}}; },
                                   [kept](const Engine::TweenValue& v) {
                                     if (!kept) return;
                                     Engine::Vector3 p = kept->localPosition();
                                     p.y = v.v[0];
                                     kept->SetLocalPosition(p);
                                   },
                                   Engine::TweenValue{{to, 0, 0, 0}}, 1, duration);
  heightTween_->SetEase(Engine::Ease::InOutCubic).SetTarget(joint);
}

// Turns one axis of the joint; axis 0, 1 or 2 picks x, y or z and the matching slot in
// angleTweens_. The value runs as a plain number, so going from 350 to 10 turns back through 340
// degrees, not forward through 20.
void LightRayGame_Turret::TweenAngle(int axis, float to, float duration) {
  Engine::Transform* joint = jointRotControl.get();
  if (!joint) return;
  // A reference, so the assignment below stores the new tween in the slot, where the next call for
  // this axis can kill it.
  std::shared_ptr<Engine::Tween>& running = angleTweens_[axis];
  if (running) running->Kill();
  Engine::Ref<LightRayGame_Turret> self(this);
  auto component = [axis](Engine::Vector3& v) -> float& { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
  running = Engine::Tween::To(
      [self, component] {
        Engine::Vector3 angles = self ? self->jointAngles_ : Engine::Vector3::zero();
        return Engine::TweenValue{{component(angles), 0, 0, 0}};
      },
      [self, component](const Engine::TweenValue& v) {
        if (!self || !self->jointRotControl) return;
        // X and Z can turn at the same time, as in Fire. Each tween changes its own component of
        // the shared jointAngles_ and then writes the whole vector, so it carries the other axis's
        // latest value along.
        component(self->jointAngles_) = v.v[0];
        self->jointRotControl->SetLocalEulerAngles(self->jointAngles_);
      },
      Engine::TweenValue{{to, 0, 0, 0}}, 1, duration);
  running->SetEase(Engine::Ease::InOutCubic).SetTarget(joint);
}

// A height of -1 means the rest height from MStart, so -1 cannot be used as a real target. The two
// rotation setters treat -1 the same way.
void LightRayGame_Turret::SetHeight(float height, float duration) {
  TweenHeight(height == -1 ? defaultHeight_ : height, duration);
}

void LightRayGame_Turret::SetRotationX(float angle, float duration) {
  TweenAngle(0, angle == -1 ? defaultRotX_ : angle, duration);
}

void LightRayGame_Turret::SetRotationZ(float angle, float duration) {
  TweenAngle(2, angle == -1 ? defaultRotZ_ : angle, duration);
  // The turning sound is left out while the minigame window is open.
  if (!UI_Window_LightRayGame::exists && gameAudio) PlayAudio(gameAudio->LRcrystalsRotate.get());
}

void LightRayGame_Turret::SetTurretCrystalColor(int32_t index, Engine::Color color, float duration) {
  if (LightRayGame_Turret_Crystal* crystal = Crystal(index)) crystal->SetColor(color, duration);
}

void LightRayGame_Turret::ToggleCrystalFX(int32_t index, Engine::Color color, float duration) {
  if (LightRayGame_Turret_Crystal* crystal = Crystal(index)) crystal->SetFXColor(color, duration);
}

void LightRayGame_Turret::EnterGame() {
  const bool ready = state_ && state_->GameState == LightRayGameState::Ready;
  // In fake server mode the window can open with a null state.
  if (ready || NetworkManager::IsFakeServerMode()) UI_Window_LightRayGame::OpenWindow(this, state_);
}

// --- firing ---

void LightRayGame_Turret::Fire(GLOAM2023_LvD::LvD rayType, Action onFire, Action onComplete) {
  const float duration = gameSettings ? gameSettings->lightRayFireDuration : 0;
  if (UI_Window_LightRayGame::exists && virtualCameraFire) virtualCameraFire->SetEnabled(true);
  SetHeight(2, kAimSeconds);
  SetRotationZ(180, kAimSeconds);
  SetRotationX(75, kAimSeconds);
  Engine::Color color = Engine::Color::white();
  if (rayType == GLOAM2023_LvD::LvD::Lightside) color = colorLightside;
  else if (rayType == GLOAM2023_LvD::LvD::Darkside) color = colorDarkside;
  // The glow fills what remains after the delay: with 6 s in all and a 2 s delay it lasts 4 s and
  // ends as the turret starts back.
  const float beam = duration - kBeamDelaySeconds;
  const char* side = rayType == GLOAM2023_LvD::LvD::Lightside ? "Lightside" : (rayType == GLOAM2023_LvD::LvD::Darkside ? "Darkside" : "None");
  Dbg::Log("#LvD# " + gameObject()->name() + " fires a " + side + " beam for " + Invariant::ToString(duration) + " s");
  Engine::Ref<LightRayGame_Turret> self(this);
  WaitController::DoAfterWait(kBeamDelaySeconds, [self, color, beam, onFire] {
    if (!self) return;
    if (onFire) onFire();
    for (const Engine::Ref<LightRayGame_Turret_Crystal>& crystal : self->crystals) {
      if (!crystal) continue;
      crystal->SetColor(color, beam);
      crystal->SetFXColor(color, beam);
    }
    EmitInColor(SystemsBelow(self->fireFX.get()), color, beam);
    // The ground effect follows 0.2 s behind the beam but emits for the same length, so it also
    // ends 0.2 s later.
    WaitController::DoAfterWait(0.2f, [self, color, beam] {
      if (self) EmitInColor(SystemsBelow(self->fireFXGround.get()), color, beam);
    });
  });
  WaitController::DoAfterWait(duration, [self, onComplete] {
    if (!self) return;
    // Runs before the camera is released and the joints start back, so the callback still finds
    // the turret in its firing pose.
    if (onComplete) onComplete();
    if (self->virtualCameraFire) self->virtualCameraFire->SetEnabled(false);
    self->SetRotationX(-1, 1);
    self->SetRotationZ(-1, 1);
    self->SetHeight(-1, kAimSeconds);
  });
}
