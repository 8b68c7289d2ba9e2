/*
 * Drives the well's scene objects for a wish from start to finish. StartWish opens the builder and
 * shows the coin; OnWishMade, called directly or through OnWellUsed, hands the pet to the stage
 * and, for the local player, starts a reveal. That reveal is a chain of timed steps: a timeline
 * plays, EndLocalReveal stops the particles, then certificates open or the builder just closes.
 * ShowRecycleWish enters the same chain with its own timeline. Delayed steps hold a Ref to the
 * well and stop if it is gone.
 */
#include "world/machines/WishingWell.h"

#include <algorithm>
#include <utility>

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/VirtualCamera.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "net/replies/pet/PetMessages.h"
#include "world/machines/MachineWindows.h"
#include "world/machines/UI_InteractiveButtonWishBuilder.h"
#include "world/machines/WishingWellAudio.h"
#include "world/machines/WishingWellReveal.h"
#include "world/machines/WishingWellStage.h"

using OV::Waiters::WaitController;

namespace {

constexpr float kEmissionPerCoin = 5.0f;
constexpr float kRadiusPerCoin = 0.2f;
// The grow-up reveal waits this fixed time whatever the length of its timeline, unlike the
// ordinary wish, whose wait follows the timeline's duration.
constexpr float kWellGrowUpWaitSeconds = 4.0f;
constexpr float kWellCloseBuilderAfter = 2.0f;

void ShowWellObject(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (Engine::GameObject* go = object.get()) go->SetActive(active);
}

// Level 3 gives 15 particles a second in a radius of 0.6. Level 0 gives a rate and radius of zero,
// which is how MStart puts the effects to rest.
void SetCoinPower(const Engine::Ref<Engine::ParticleSystem>& system, int level) {
  Engine::ParticleSystem* ps = system.get();
  if (!ps) return;
  ps->emission().rateOverTime = Engine::MinMaxCurve(static_cast<float>(level) * kEmissionPerCoin);
  ps->shape().radius = static_cast<float>(level) * kRadiusPerCoin;
}

}  // namespace

Engine::MemberTable WishingWell::MakeMemberTable() {
  return Engine::MemberTableBuilder<WishingWell>("WishingWell")
      .Field("wishBuilderButton", &WishingWell::wishBuilderButton)
      .Field("parentWishingCoin", &WishingWell::parentWishingCoin)
      .Field("groupWishingCoin", &WishingWell::groupWishingCoin)
      .Field("parentGrowUpPet", &WishingWell::parentGrowUpPet)
      .Field("camAdultPreview", &WishingWell::camAdultPreview)
      .Field("fxPower", &WishingWell::fxPower)
      .Field("fxCoinSparkles", &WishingWell::fxCoinSparkles)
      .Field("fxPowerAdjusted", &WishingWell::fxPowerAdjusted)
      .Field("wishRefineParticles", &WishingWell::wishRefineParticles)
      .Field("wishingCoinObject", &WishingWell::wishingCoinObject)
      .Field("refiningCoinObject", &WishingWell::refiningCoinObject)
      .Field("camWish", &WishingWell::camWish)
      .Field("wishingWellStage", &WishingWell::wishingWellStage)
      .Field("directorLocalPlayerWish", &WishingWell::directorLocalPlayerWish)
      .Field("directorLocalPlayerWishGrowUp", &WishingWell::directorLocalPlayerWishGrowUp)
      .Field("directorLocalPlayerWishRecycle", &WishingWell::directorLocalPlayerWishRecycle)
      .Field("fxReveal", &WishingWell::fxReveal)
      .Field("wishingWellAudio", &WishingWell::wishingWellAudio)
      .Field("wishingWellReveal", &WishingWell::wishingWellReveal)
      .Build();
}
KVRT_BUNDLE_COMPONENT(WishingWell);

// The reveal and listening flags are left out on purpose of the copy's own state: a copy starts
// with no reveal running and not yet listening. Had listening_ been copied as true, MOnEnable
// would skip AddListener and the copy would never hear a message.
WishingWell::WishingWell(const WishingWell& other)
    : ManagedBehaviour(other),
      wishBuilderButton(other.wishBuilderButton),
      parentWishingCoin(other.parentWishingCoin),
      groupWishingCoin(other.groupWishingCoin),
      parentGrowUpPet(other.parentGrowUpPet),
      camAdultPreview(other.camAdultPreview),
      fxPower(other.fxPower),
      fxCoinSparkles(other.fxCoinSparkles),
      fxPowerAdjusted(other.fxPowerAdjusted),
      wishRefineParticles(other.wishRefineParticles),
      wishingCoinObject(other.wishingCoinObject),
      refiningCoinObject(other.refiningCoinObject),
      camWish(other.camWish),
      _currentCamOffset(other._currentCamOffset),
      wishingWellStage(other.wishingWellStage),
      directorLocalPlayerWish(other.directorLocalPlayerWish),
      directorLocalPlayerWishGrowUp(other.directorLocalPlayerWishGrowUp),
      directorLocalPlayerWishRecycle(other.directorLocalPlayerWishRecycle),
      fxReveal(other.fxReveal),
      wishingWellAudio(other.wishingWellAudio),
      wishingWellReveal(other.wishingWellReveal) {}

// Puts the well in its resting state: no reveal particles, no coin power and the coin hidden. The
// power is set with additive false so that the burst is not fired at start.
void WishingWell::MStart() {
  ManagedBehaviour::MStart();
  ToggleRevealParticles(false);
  SetCoinPowerLevel(0, false);
  SpawnWishingCoin(false);
}

void WishingWell::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (Engine::VirtualCamera* cam = camWish.get()) {
    // The window is polled instead of reporting its opening and closing, so any way of closing it
    // also releases the camera. SetEnabled is called only when the state differs.
    const bool live = MachineWindows::WishBuilderExists();
    if (cam->enabled() != live) cam->SetEnabled(live);
  }
}

void WishingWell::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  // The flag keeps adding and removing in pairs: repeated enables register the listener once, and
  // MOnDisable removes it only if it was added.
  if (!listening_) {
    CoreMessageManager::AddListener(this, &WishingWell::OnWellUsed);
    listening_ = true;
  }
}

void WishingWell::MOnDisable() {
  if (listening_) {
    CoreMessageManager::RemoveListener(this, &WishingWell::OnWellUsed);
    listening_ = false;
  }
  ManagedBehaviour::MOnDisable();
}

// With no adult result and the local flag false, a message that carries a pet only queues it on
// the stage, with no timeline or certificate. A message without a pet just hides the coin.
void WishingWell::OnWellUsed(PetFantasyWellUsedMessage& message) {
  OnWishMade(nullptr, message.FantasyPet, false, message.FantasyPetTwin);
}

void WishingWell::StartWish() {
  MachineWindows::OpenWishBuilder(this);
  SpawnWishingCoin(true);
}

// Nothing is created here: the coin's holder already exists and is only switched on or off.
void WishingWell::SpawnWishingCoin(bool shown) {
  if (Engine::Transform* holder = parentWishingCoin.get()) holder->gameObject()->SetActive(shown);
}

// The level is the new total even when additive is true, so going from 2 coins to 3 passes 3.
// Additive only adds the burst.
void WishingWell::SetCoinPowerLevel(int inPowerLevel, bool additive) {
  if (additive) {
    if (Engine::Transform* burst = fxPowerAdjusted.get()) {
      // The burst may still be active from the previous coin; switching it off first makes the
      // next call a real activation.
      burst->gameObject()->SetActive(false);
      burst->gameObject()->SetActive(true);
    }
  }
  SetCoinPower(fxPower, inPowerLevel);
  SetCoinPower(fxCoinSparkles, inPowerLevel);
}

void WishingWell::ToggleRefiningCoin(bool refining) {
  ShowWellObject(wishingCoinObject, !refining);
  ShowWellObject(refiningCoinObject, refining);
}

void WishingWell::PlayRefineParticles() {
  if (Engine::ParticleSystem* ps = wishRefineParticles.get()) ps->Play();
}

// Slides the framing from wherever the camera is now, so a change of direction midway does not
// jump. The sound depends on the requested target, not on the camera's position: asking twice for
// the same framing plays it once. _currentCamOffset starts at 0, which matches neither target, so
// the first call counts as a change.
void WishingWell::SetVirtualCameraOffset(bool offset) {
  const float target = offset ? kCamOffsetOn : kCamOffsetOff;
  const Engine::Ref<Engine::VirtualCamera> cam(camWish);
  if (cam) {
    Engine::Tween::To(
        [cam] { return Engine::TweenValue{{cam ? cam->screenX : 0.0f, 0, 0, 0}}; },
        [cam](const Engine::TweenValue& v) {
          if (cam) cam->screenX = v.v[0];
        },
        Engine::TweenValue{{target, 0, 0, 0}}, 1, kCamTweenSeconds)
        ->SetEase(Engine::Ease::InOutCubic);
  }
  if (target != _currentCamOffset) {
    if (WishingWellAudio* audio = wishingWellAudio.get()) CoreAudioManager::PlayUISound(audio->cameraZoom_02.get());
  }
  _currentCamOffset = target;
}

void WishingWell::ToggleRevealParticles(bool on) {
  Engine::ParticleSystem* root = fxReveal.get();
  if (!root) return;
  // The loop visits the nested systems itself, so each one is played or stopped alone.
  for (Engine::ParticleSystem* ps : root->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
    if (on)
      ps->Play(false);
    else
      ps->Stop(false);
  }
}

// Sorts a result into three cases. A pet without an adult goes to the stage queue, plus a reveal
// for the local player. A pet with an adult, for the local player, is a grow-up and takes the
// stage's grow-up path. The rest, a result without a pet or another player's grow-up, only hides
// the coin, though the local player still gets the reveal.
void WishingWell::OnWishMade(const std::shared_ptr<AvatarInfo>& inAdultFantasyAnimalResult,
                             const std::shared_ptr<PetInfo>& inFantasyPet, bool inLocalPlayer,
                             const std::shared_ptr<PetInfo>& inTwinInfo) {
  WishingWellStage* stage = wishingWellStage.get();
  if (!inAdultFantasyAnimalResult && inFantasyPet) {
    if (stage) stage->AddWishToQueue(inFantasyPet, inLocalPlayer, inTwinInfo);
    if (inLocalPlayer) StartLocalPlayerWishReveal(inFantasyPet, nullptr, inTwinInfo);
    return;
  }
  if (inAdultFantasyAnimalResult && inFantasyPet && inLocalPlayer) {
    if (stage) stage->SetupLocalPlayerAvatarGrow(inFantasyPet);
    StartLocalPlayerWishReveal(inFantasyPet, inAdultFantasyAnimalResult, inTwinInfo);
    return;
  }
  SpawnWishingCoin(false);
  if (inLocalPlayer) StartLocalPlayerWishReveal(inFantasyPet, inAdultFantasyAnimalResult, inTwinInfo);
}

void WishingWell::StartLocalPlayerWishReveal(const std::shared_ptr<PetInfo>& pet, const std::shared_ptr<AvatarInfo>& adult,
                                             const std::shared_ptr<PetInfo>& twin) {
  const bool growUp = adult && pet;
  // The builder is only hidden for the reveal; CloseBuilderLater closes it at the end of the
  // chain.
  if (MachineWindows::WishBuilderExists()) MachineWindows::HideWishBuilderDisplay();
  ToggleRevealParticles(true);
  localPlayerWishRevealing_ = true;
  float wait = kWellGrowUpWaitSeconds;
  if (growUp) {
    if (Engine::PlayableDirector* d = directorLocalPlayerWishGrowUp.get()) d->Play();
  } else {
    Engine::PlayableDirector* d = directorLocalPlayerWish.get();
    if (d) d->Play();
    // The wait ends half a second before the timeline does: a 6 s timeline gives 5.5 s. A missing
    // director or one shorter than 0.5 s gives 0, never a negative wait.
    wait = std::max(0.0f, static_cast<float>(d ? d->duration() : 0.0) - 0.5f);
  }
  const Engine::Ref<WishingWell> self(this);
  // The pet and twin are captured as shared pointers, so the records outlive the wait even if the
  // caller drops them.
  WaitController::DoAfterWait(wait, [self, growUp, pet, twin] {
    WishingWell* well = self.get();
    if (!well) return;
    well->EndLocalReveal();
    if (!growUp)
      well->OpenCertificates(pet, twin);
    else
      well->CloseBuilderLater();
  });
}

void WishingWell::EndLocalReveal() {
  ToggleRevealParticles(false);
  localPlayerWishRevealing_ = false;
}

void WishingWell::OpenCertificates(const std::shared_ptr<PetInfo>& pet, const std::shared_ptr<PetInfo>& twin) {
  if (pet) MachineWindows::OpenPetAdoption(pet, "");
  if (!twin) {
    CloseBuilderLater();
    return;
  }
  // The twin's certificate waits for the first one to open and then to close.
  const Engine::Ref<WishingWell> self(this);
  // Waiting for the open state first matters: if the first certificate is not up yet, a test for
  // closed alone would pass at once and the twin's would not wait its turn.
  WaitController::DoAfter([] { return MachineWindows::PetAdoptionOpen(); },
                          [self, twin] {
                            if (!self) return;
                            WaitController::DoAfter([] { return !MachineWindows::PetAdoptionOpen(); },
                                                    [self, twin] {
                                                      if (!self) return;
                                                      MachineWindows::OpenPetAdoption(twin, "");
                                                    });
                          });
  CloseBuilderLater();
}

// The 2 s count from this call. OpenCertificates makes it right after asking for the first
// certificate, so the builder's closing does not wait for the twin's. The builder is looked up
// again when the time is up, as it may have been closed meanwhile.
void WishingWell::CloseBuilderLater() {
  const Engine::Ref<WishingWell> self(this);
  WaitController::DoAfterWait(kWellCloseBuilderAfter, [self] {
    if (self && MachineWindows::WishBuilderExists()) MachineWindows::CloseWishBuilder();
  });
}

// Reveals a recycled wish as the local player's own. With a 4 s timeline, the reveal ends at 3 s
// and the certificates open at 3.5 s; without a director those times are 0 and 0.5 s.
void WishingWell::ShowRecycleWish(const std::shared_ptr<PetInfo>& pet, const std::shared_ptr<PetInfo>& twin) {
  if (WishingWellStage* stage = wishingWellStage.get()) stage->AddWishToQueue(pet, true, twin);
  Engine::PlayableDirector* d = directorLocalPlayerWishRecycle.get();
  if (d) d->Play();
  const float wait = std::max(0.0f, static_cast<float>(d ? d->duration() : 0.0) - 1.0f);
  const Engine::Ref<WishingWell> self(this);
  WaitController::DoAfterWait(wait, [self, pet, twin] {
    if (!self) return;
    self->EndLocalReveal();
    WaitController::DoAfterWait(0.5f, [self, pet, twin] {
      if (!self) return;
      self->EndLocalReveal();
      self->OpenCertificates(pet, twin);
    });
  });
}
