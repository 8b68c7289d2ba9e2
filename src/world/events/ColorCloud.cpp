/*
 * Runs a cloud that the local avatar asks to use and that incoming pushes then animate. MUpdate
 * sends the two requests and counts down two clocks: _useWait limits the wait for the local use
 * push, and _timer measures the sequence. OnUse starts the sequence, OnPaint recolours the user,
 * and Deactivate ends it when _timer runs out. IsMe marks the local avatar as a user while
 * _posLock pins it under the cloud; they are separate because painting lifts the pin before the
 * sequence ends.
 */
#include "world/events/ColorCloud.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "net/requests/HideoutXtHandler.h"
#include "ui/framework/FrameworkWindows.h"
#include "util/InvariantNumber.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"
#include "world/level/LevelTweens.h"

// The cloud walks, turns and frees the avatar that uses it (actors sit above the world).
#include "actors/ActorBase.h"
#include "actors/Actor_Mover_World.h"

Engine::MemberTable ColorCloud::AudioClass::MakeMemberTable() {
  using T = ColorCloud::AudioClass;
  return Engine::MemberTableBuilder<T>("ColorCloud.AudioClass")
      .Field("audioSource", &T::audioSource)
      .Field("audioTemplate", &T::audioTemplate)
      .Field("doUse", &T::doUse)
      .Field("type", &T::type)
      .Build();
}

Engine::MemberTable ColorCloud::MakeMemberTable() {
  using T = ColorCloud;
  return Engine::MemberTableBuilder<T>("ColorCloud")
      .Field("_isInDistance", &T::_isInDistance)
      .Field("_activationDistance", &T::_activationDistance)
      .Field("_activated", &T::_activated)
      .Field("_reset", &T::_reset)
      .Field("_particles", &T::_particles)
      .Field("rendererPallete", &T::rendererPallete)
      .Field("IsMe", &T::IsMe)
      .Field("_sequenceTime", &T::_sequenceTime)
      .Field("_timer", &T::_timer)
      .Field("_posLock", &T::_posLock)
      .Field("groupCloud", &T::groupCloud)
      .Field("transformColorGlowRay", &T::transformColorGlowRay)
      .Field("_audioCloudStart", &T::_audioCloudStart)
      .Field("_audioCloudExit", &T::_audioCloudExit)
      .Field("_audioCloudLoop", &T::_audioCloudLoop)
      .Field("_audioCloudStinger", &T::_audioCloudStinger)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ColorCloud);

// Copies settings and scene references but no run-time state. A copy therefore registers its own
// listeners, holds none of the original's tweens, and has no particles until its own MStart
// collects them.
ColorCloud::ColorCloud(const ColorCloud& other)
    : ManagedBehaviour(other),
      _activationDistance(other._activationDistance),
      rendererPallete(other.rendererPallete),
      _sequenceTime(other._sequenceTime),
      groupCloud(other.groupCloud),
      transformColorGlowRay(other.transformColorGlowRay),
      _audioCloudStart(other._audioCloudStart),
      _audioCloudExit(other._audioCloudExit),
      _audioCloudLoop(other._audioCloudLoop),
      _audioCloudStinger(other._audioCloudStinger) {}

ColorCloud::~ColorCloud() = default;

namespace {
using OV::Waiters::WaitController;

// The record's registered actors, and the painted actor itself when it is not one of them.
void PushLook(AvatarInfo& record, ActorBase* actor) {
  const std::vector<ActorBase*>& shown = record.RegisteredActors();
  const bool registered = std::find(shown.begin(), shown.end(), actor) != shown.end();
  record.ApplyChangesToRegisteredActors();
  // An actor outside the registered list is not covered by the call above, so it is refreshed
  // directly. It may be null when it vanished during the colour delay.
  if (actor && !registered) actor->UpdateColorsFromInfo();
}

std::string UserName(const ActorBase* actor) {
  return actor && actor->userInfo ? actor->userInfo->userName() : std::string("?");
}

}  // namespace

// --- life cycle ---

void ColorCloud::MStart() {
  ManagedBehaviour::MStart();
  const RoomManager* rooms = RoomManager::instance();
  if (!rooms || !rooms->IsPackHideout) {
    Dbg::Log("#ColorCloud# Not in a pack hideout: the cloud removes itself");
    Engine::Object::Destroy(gameObject());
    return;
  }
  _particles.clear();
  // Passing true takes in inactive children, so systems under a group that is switched off are not
  // missed.
  for (Engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    _particles.emplace_back(system);
  SetParticles(false);
  TweenPalette(kPaletteDark);
  MoveCloud(false);
  _sequenceTime = GlobalChartData::GetFloatWithDefID(kSequenceTimeGlobal, _sequenceTime);
  _activationDistance = GlobalChartData::GetFloatWithDefID(kActivationDistanceGlobal, _activationDistance);
  // The copies are made after MoveCloud(false), which asks for the exit sound: with no copy yet,
  // the cloud goes to its raised position at start in silence.
  for (AudioClass* audio : {&_audioCloudStart, &_audioCloudExit, &_audioCloudLoop, &_audioCloudStinger})
    MakeAudioCopy(*audio);
}

void ColorCloud::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // The flag pairs registration with removal: a second enable without a disable between must not
  // add a second listener, which would handle each push twice.
  if (_listening) return;
  _listening = true;
  CoreMessageManager::AddListener(NetworkEventID::OnColorCloudUse, this, &ColorCloud::OnUse);
  CoreMessageManager::AddListener(NetworkEventID::OnColorCloudPaint, this, &ColorCloud::OnPaint);
}

void ColorCloud::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  if (!_listening) return;
  _listening = false;
  CoreMessageManager::RemoveListener(NetworkEventID::OnColorCloudUse, this, &ColorCloud::OnUse);
  CoreMessageManager::RemoveListener(NetworkEventID::OnColorCloudPaint, this, &ColorCloud::OnPaint);
}

void ColorCloud::MakeAudioCopy(AudioClass& audio) {
  if (!audio.doUse || !audio.audioTemplate) return;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*audio.audioTemplate->gameObject());
  copy->transform()->SetPosition(transform()->position());
  audio.audioSource = copy->GetComponent<CoreAudioSource>();
}

// --- each frame ---

void ColorCloud::MUpdate() {
  ManagedBehaviour::MUpdate();
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  ActorBase* avatar = UserInfo::Me::CurrentAvatar();
  if (!me || !avatar) return;
  const Engine::Vector3 here = transform()->position();
  _isInDistance = Engine::Vector3::Distance(here, avatar->transform()->position()) <= _activationDistance;
  const std::shared_ptr<AvatarInfo> record = avatar->avatarInfo();
  const bool dino = record && record->isDino();
  if (_isInDistance && record && (dino || record->IsFantasy())) {
    // This point is reached on every frame that such an avatar stands in range, so an open
    // notification is checked for before another is opened.
    if (!UI_Window_Notification::instance())
      UI_Window_Notification::OpenWindow(LocalizationChartData::GetString(dino ? kDinoText : kFantasyText), "",
                                         kNotificationSeconds, "", {});
    return;
  }
  const float dt = Engine::Time::deltaTime();
  // _reset starts false and is set once the avatar is seen out of range, so one that first appears
  // under the cloud must step out and back in. IsMe blocks a repeat while a use is under way.
  if (!IsMe && _isInDistance && _reset) {
    IsMe = true;
    _posLock = true;
    _useWait = _sequenceTime;
    const float paintDelay = GlobalChartData::GetFloatWithDefID(kPaintDelayGlobal, 0);
    Dbg::Log("#ColorCloud# " + me->userName() + " stands under the cloud: \"dccu\" sent, \"dccp\" follows in " +
             Invariant::ToString(paintDelay) + " s");
    HideoutXtHandler::RequestColorCloudUse();
    Engine::Ref<ColorCloud> self(this);
    WaitController::DoAfterWait(paintDelay, [self] {
      if (!self) return;
      Dbg::Log("#ColorCloud# \"dccp\" sent");
      HideoutXtHandler::RequestColorCloudPaint();
    });
  }
  if (!_isInDistance) _reset = true;
  // Counts only while the local request is unanswered, since OnUse zeroes _useWait. With a
  // _sequenceTime of 3 and no push, the avatar is released about 3 seconds after asking.
  if (_useWait > 0) {
    _useWait -= dt;
    if (_useWait <= 0) {
      _useWait = 0;
      if (_posLock && IsMe) {
        Dbg::LogWarning("#ColorCloud# No use push came for \"dccu\": the avatar walks freely again");
        _posLock = false;
        IsMe = false;
      }
    }
  }
  // Pinning follows the timeout check, so an avatar released just above is not pulled back in the
  // same frame.
  if (_posLock && IsMe) avatar->transform()->SetPosition(here);
  // Deactivate runs once per countdown: with 0.01 left and a frame of 0.016 the timer falls to
  // -0.006, and the next frame skips this block.
  if (_timer > 0) {
    _timer -= dt;
    if (_timer <= 0) Deactivate();
  }
}

// --- pushes ---

ActorBase* ColorCloud::UserActor(int32_t serverUserId) {
  // The local player is matched by id and answered from UserInfo::Me; other ids go through
  // AvatarManager. Both callers treat null as a user who is not in the room.
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  if (me && me->sfsUserId() == serverUserId) return UserInfo::Me::CurrentAvatar();
  return AvatarManager::GetBySfsUserId(serverUserId);
}

void ColorCloud::OnUse(ColorCloudUseMessage& message) {
  // Restarted before the actor lookup, so the cloud runs even when the user cannot be found. A
  // further use extends the sequence: with 3 seconds set, a push 2 seconds in moves the end to 5.
  RestartTimer();
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  if (me && me->sfsUserId() == message.UserId) _useWait = 0;
  ActorBase* actor = UserActor(message.UserId);
  if (!actor) {
    Dbg::LogWarning("#ColorCloud# Use push for user " + std::to_string(message.UserId) + ", who is not in the room");
  } else {
    const Engine::Vector3 here = transform()->position();
    if (Actor_Mover_World* mover = actor->Mover()) mover->NavigateToPos(here, std::nullopt, true);
    if (auto action = AvatarActionChartData::GetDefWithDefID(kEnterAction, false)) actor->Action(action, here);
    Dbg::Log("#ColorCloud# " + UserName(actor) + " uses the cloud for " + Invariant::ToString(_sequenceTime) + " s");
  }
  // A cloud that is already down only gets the new time; running on would replay the start sound
  // and restart the tweens.
  if (_activated) return;
  TweenPalette(kPaletteBright);
  ToggleGlow(true);
  MoveCloud(true);
  _activated = true;
  // Makes the local avatar leave the range before MUpdate asks again.
  _reset = false;
}

void ColorCloud::OnPaint(ColorCloudPaintMessage& message) {
  ActorBase* actor = UserActor(message.UserId);
  const std::shared_ptr<AvatarInfo> record = actor ? actor->avatarInfo() : nullptr;
  if (!record) {
    Dbg::LogWarning("#ColorCloud# Paint push for user " + std::to_string(message.UserId) + ", who is not in the room");
    return;
  }
  record->setColorBody1DefID(message.Color1DefId);
  record->setColorBody2DefID(message.Color2DefId);
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  const bool local = me && me->sfsUserId() == message.UserId;
  const float delay = local ? 0 : GlobalChartData::GetFloatWithDefID(kOthersColorDelayGlobal, 0);
  Dbg::Log("#ColorCloud# " + UserName(actor) + " is painted " + message.Color1DefId + " and " + message.Color2DefId +
           (local ? ", shown at once" : ", shown in " + Invariant::ToString(delay) + " s"));
  if (local) {
    PushLook(*record, actor);
    Play(_audioCloudStinger);
    // The avatar may walk again once painted, but IsMe stays set so that Deactivate still plays
    // its exit action.
    _posLock = false;
    return;
  }
  // Either object may vanish during the delay: an expired record ends the callback, and a missing
  // actor reaches PushLook as null.
  std::weak_ptr<AvatarInfo> kept = record;
  Engine::Ref<ActorBase> painted(actor);
  WaitController::DoAfterWait(delay, [kept, painted] {
    if (auto r = kept.lock()) PushLook(*r, painted.get());
  });
}

// --- the sequence ---

void ColorCloud::Deactivate() {
  MoveCloud(false);
  TweenPalette(kPaletteDark);
  ToggleGlow(false);
  // Only the local avatar is handed back to normal movement; other players' avatars are left
  // alone. If it has stayed in range since the cloud came down, _reset is still false and no new
  // request follows.
  if (IsMe) {
    if (ActorBase* avatar = UserInfo::Me::CurrentAvatar()) {
      if (Actor_Mover_World* mover = avatar->Mover()) {
        mover->SnapRotationForward(0, 1);
        mover->SetState(ActorMoverState::MoveInWorld);
        mover->SnapRotationForward(0, 1);
      }
      if (auto action = AvatarActionChartData::GetDefWithDefID(kExitAction, false)) avatar->Action(action);
    }
    IsMe = false;
  }
  _posLock = false;
  _activated = false;
  Dbg::Log("#ColorCloud# The cloud rises again");
}

// Tweens the ray's y scale to 1 or 0 from its present value, so a reversal half-way continues
// without a jump. The x and z scales are kept.
void ColorCloud::ToggleGlow(bool on) {
  Engine::Transform* ray = transformColorGlowRay.get();
  if (!ray) return;
  if (_glowTween) _glowTween->Kill();
  Engine::Ref<Engine::Transform> kept(ray);
  _glowTween = Engine::Tween::To([kept] { return Engine::TweenValue{{kept ? kept->localScale().y : 0.0f, 0, 0, 0}}; },
                                 [kept](const Engine::TweenValue& v) {
                                   if (!kept) return;
                                   Engine::Vector3 s = kept->localScale();
                                   s.y = v.v[0];
                                   kept->SetLocalScale(s);
                                 },
                                 Engine::TweenValue{{on ? 1.0f : 0.0f, 0, 0, 0}}, 1, kGlowSeconds);
  _glowTween->SetTarget(ray);
}

// Moves the group between local heights 6 and 0 in 0.35 seconds. Rain starts only once the cloud
// is down but stops as soon as it begins to rise, and the group is hidden after the rise. Without
// a groupCloud only the sounds and the stopping of the rain take place.
void ColorCloud::MoveCloud(bool in) {
  Engine::GameObject* cloud = groupCloud.get();
  // Killed first, or an unfinished rise could go on to switch the group off while the cloud is
  // dropping.
  if (_cloudTween) _cloudTween->Kill();
  _cloudTween.reset();
  if (in) {
    Play(_audioCloudStart);
    if (cloud) cloud->SetActive(true);
  } else {
    Play(_audioCloudExit);
    SetParticles(false);
  }
  if (!cloud) return;
  _cloudTween = LevelTweens::LocalMoveY(cloud->transform(), in ? kCloudInHeight : kCloudOutHeight, kCloudMoveSeconds,
                                         Engine::Ease::InOutCubic);
  Engine::Ref<ColorCloud> self(this);
  _cloudTween->callbacks().onComplete = [self, in] {
    if (!self) return;
    self->SetParticles(in);
    if (!in && self->groupCloud) self->groupCloud->SetActive(false);
  };
}

// Switching emission off, rather than clearing the systems, lets particles already in the air live
// out their time.
void ColorCloud::SetParticles(bool on) {
  if (on) Play(_audioCloudLoop);
  else Stop(_audioCloudLoop);
  for (const Engine::Ref<Engine::ParticleSystem>& system : _particles) {
    if (!system) continue;
    system->emission().enabled = on;
    if (on && !system->isPlaying()) system->Play(false);
  }
}

// The start colour is captured here, so a reversal fades on from the shade reached, between
// 205/255 (about 0.80) and 1 per channel. Each step fetches the material again through the
// renderer, which may be gone by then.
void ColorCloud::TweenPalette(Engine::Color to) {
  Engine::MeshRenderer* renderer = rendererPallete.get();
  Engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  if (!material) return;
  if (_paletteTween) _paletteTween->Kill();
  Engine::Ref<Engine::MeshRenderer> kept(renderer);
  const Engine::Color from = material->color();
  _paletteTween = Engine::Tween::To([from] { return Engine::TweenValue{{from.r, from.g, from.b, from.a}}; },
                                    [kept](const Engine::TweenValue& v) {
                                      Engine::Material* m = kept ? kept->sharedMaterial() : nullptr;
                                      if (m) m->SetColor(Engine::Color{v.v[0], v.v[1], v.v[2], v.v[3]});
                                    },
                                    Engine::TweenValue{{to.r, to.g, to.b, to.a}}, 4, kPaletteSeconds);
  _paletteTween->SetTarget(renderer);
}

// --- sounds ---

void ColorCloud::Play(AudioClass& audio) {
  CoreAudioSource* source = audio.audioSource.get();
  if (!audio.doUse || !source) return;
  if (audio.type == AudioClass::EType::UI) CoreAudioManager::PlayUISound(source);
  else source->Play();
}

void ColorCloud::Stop(AudioClass& audio) {
  CoreAudioSource* source = audio.audioSource.get();
  if (audio.doUse && source && audio.type == AudioClass::EType::POSITIONAL) source->Stop();
}
