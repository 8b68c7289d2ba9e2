/*
 * Switches a timeline player between a looping idle and a single orb cut-scene. Setting giveOrb
 * makes the next MUpdate call SetGiveOrb, which starts the cut-scene, its view and sound, and a
 * wait for the end. SetIdle undoes all of it and is reached from that wait or from the view's
 * switch-off callback, so it must stand being called twice in a row.
 */
#include "world/events/CorruptionMachine.h"

#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "engine/BundleAssets.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/PlayableDirector.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/InvariantNumber.h"
#include "actors/AvatarManager.h"
#include "world/level/LevelPlayerVirtualCamera.h"

Engine::MemberTable CorruptionMachine::MakeMemberTable() {
  using T = CorruptionMachine;
  return Engine::MemberTableBuilder<T>("CorruptionMachine")
      .Field("director", &T::director)
      .Field("assetIdle", &T::assetIdle)
      .Field("assetGiveOrb", &T::assetGiveOrb)
      .Field("cameraGiveOrb", &T::cameraGiveOrb)
      .Field("audioGiveOrb", &T::audioGiveOrb)
      .Field("giveOrb", &T::giveOrb)
      .Build();
}
KVRT_BUNDLE_COMPONENT(CorruptionMachine);

CorruptionMachine::CorruptionMachine(const CorruptionMachine& other)
    : ManagedBehaviour(other),
      director(other.director),
      assetIdle(other.assetIdle),
      assetGiveOrb(other.assetGiveOrb),
      cameraGiveOrb(other.cameraGiveOrb),
      audioGiveOrb(other.audioGiveOrb),
      giveOrb(other.giveOrb) {}

CorruptionMachine::~CorruptionMachine() = default;

void CorruptionMachine::MStart() {
  ManagedBehaviour::MStart();
  if (LevelPlayerVirtualCamera* view = cameraGiveOrb.get()) {
    Engine::Ref<CorruptionMachine> self(this);
    view->Setup([self](bool on) {
      if (self && !on) self->SetIdle();
    });
  }
}

void CorruptionMachine::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (!giveOrb) return;
  // Cleared before the call, so setting the flag once gives one cut-scene.
  giveOrb = false;
  SetGiveOrb();
}

void CorruptionMachine::SetGiveOrb() {
  using OV::Waiters::WaitController;
  KVRTWindowManager::CloseAll(true, nullptr);
  // Without an asset or timeline the length is 0, so the end wait has no time to run and the
  // machine goes back to idle.
  const double length = assetGiveOrb && assetGiveOrb->timeline ? assetGiveOrb->timeline->duration() : 0;
  if (Engine::PlayableDirector* player = director.get()) {
    player->extrapolationMode = Engine::DirectorWrapMode::Hold;
    player->SetTimelineAsset(assetGiveOrb);
    player->SetTime(0);
    player->Play();
  }
  if (LevelPlayerVirtualCamera* view = cameraGiveOrb.get()) view->Set(true);
  if (CoreAudioSource* sound = audioGiveOrb.get()) CoreAudioManager::PlayUISound(sound);
  Engine::Ref<CorruptionMachine> self(this);
  WaitController::DoAfterWait(kHideOthersSeconds, [self] {
    if (self) HideOthers(true);
  });
  WaitController::DoAfterWait(
      static_cast<float>(length),
      [self] {
        // A cut-scene that has already ended needs no second ending. The SetIdle call below also
        // covers a machine without a camera, where no view callback can arrive.
        if (!self || !self->_givingOrb) return;
        if (LevelPlayerVirtualCamera* view = self->cameraGiveOrb.get()) view->Set(false);
        self->SetIdle();
      },
      OV::Waiters::WaiterID(kGiveOrbWait));
  _givingOrb = true;
  Dbg::Log("#Corruption# The machine gives the orb for " + Invariant::ToString(length) + " s");
}

void CorruptionMachine::SetIdle() {
  HideOthers(false);
  if (Engine::PlayableDirector* player = director.get()) {
    player->extrapolationMode = Engine::DirectorWrapMode::Loop;
    player->SetTimelineAsset(assetIdle);
    player->SetTime(0);
    player->Play();
  }
  // An early exit must drop the pending end call. If a 10-second cut-scene were left at 4 seconds
  // and started again at 6, the old call would otherwise end the new one at 10, only 4 seconds in.
  OV::Waiters::WaitController::CancelWaitersWithID(OV::Waiters::WaiterID(kGiveOrbWait));
  if (CoreAudioSource* sound = audioGiveOrb.get()) CoreAudioManager::StopSound(sound);
  _givingOrb = false;
}

void CorruptionMachine::HideOthers(bool hide) {
  // The switches take "show" rather than "hide", hence the negation.
  AvatarManager::ToggleNetworkedAvatars(!hide);
  AvatarManager::TogglePets(!hide);
  AvatarManager::ToggleNameTags(!hide);
}
