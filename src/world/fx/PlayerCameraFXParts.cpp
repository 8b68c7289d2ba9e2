// The small companions of the camera-effect owner: the effect's sound list, the remover and the
// spawner.
#include "core/audio/CoreAudioSource.h"
#include "core/routines/GCR.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/BundleIDChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "world/PlayerCamera.h"
#include "world/fx/PlayerCameraFX.h"
#include "world/fx/PlayerCameraFX_Remover.h"
#include "world/fx/PlayerCameraFX_Spawner.h"
#include "world/fx/PlayerCameraFx_Audio.h"

// Registers the serialised fields of the camera-effect companions and holds their logic. The
// remover and the spawner find the effect owner through one lookup on the player camera and do
// nothing when it is missing. The spawner remembers the id shown before, starts its own load on
// the global runner, and later hands the old id back for the owner to restore. One timer serves it
// twice, first as the delay before spawning, then as the time shown.
Engine::MemberTable PlayerCameraFxAudioInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<PlayerCameraFxAudioInfo>("PlayerCameraFxAudioInfo")
      .Field("clip", &PlayerCameraFxAudioInfo::clip)
      .Field("delay", &PlayerCameraFxAudioInfo::delay)
      .Build();
}

Engine::MemberTable PlayerCameraFx_Audio::MakeMemberTable() {
  return Engine::MemberTableBuilder<PlayerCameraFx_Audio>("PlayerCameraFx_Audio")
      .Field("startSfxList", &PlayerCameraFx_Audio::startSfxList)
      .Field("stopSfxList", &PlayerCameraFx_Audio::stopSfxList)
      .Field("stopAudioLength", &PlayerCameraFx_Audio::stopAudioLength)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PlayerCameraFx_Audio);

Engine::MemberTable PlayerCameraFX_Remover::MakeMemberTable() {
  return Engine::MemberTableBuilder<PlayerCameraFX_Remover>("PlayerCameraFX_Remover")
      .Field("fadeOnRemove", &PlayerCameraFX_Remover::fadeOnRemove)
      .Field("autoRemoveOnDisable", &PlayerCameraFX_Remover::autoRemoveOnDisable)
      .Field("autoRemoveOnDestroy", &PlayerCameraFX_Remover::autoRemoveOnDestroy)
      .Field("autoRemoveOnParticleSystemStopped", &PlayerCameraFX_Remover::autoRemoveOnParticleSystemStopped)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PlayerCameraFX_Remover);

Engine::MemberTable PlayerCameraFX_Spawner::MakeMemberTable() {
  return Engine::MemberTableBuilder<PlayerCameraFX_Spawner>("PlayerCameraFX_Spawner")
      .Field("bundleID", &PlayerCameraFX_Spawner::bundleID)
      .Field("timeToSpawn", &PlayerCameraFX_Spawner::timeToSpawn)
      .Field("duration", &PlayerCameraFX_Spawner::duration)
      .Field("fadeInColorFx", &PlayerCameraFX_Spawner::fadeInColorFx)
      .Build();
}
KVRT_BUNDLE_COMPONENT(PlayerCameraFX_Spawner);

namespace {

PlayerCameraFX* PlayerCameraEffects() {
  PlayerCamera* camera = PlayerCamera::instance();
  return camera && camera->gameObject() ? camera->gameObject()->GetComponent<PlayerCameraFX>() : nullptr;
}

}  // namespace

void PlayerCameraFx_Audio::Play(const std::vector<PlayerCameraFxAudioInfo>& list) {
  // Entries without a clip are skipped, so a list may have gaps.
  for (const PlayerCameraFxAudioInfo& entry : list)
    if (CoreAudioSource* source = entry.clip.get()) source->Play(entry.delay);
}

void PlayerCameraFX_Remover::RemoveCameraFx() {
  // The empty replacement id means no other effect is asked for after the removal.
  if (PlayerCameraFX* effects = PlayerCameraEffects()) effects->RemoveCameraFX(fadeOnRemove, {});
}

void PlayerCameraFX_Remover::OnDisable() {
  if (autoRemoveOnDisable) RemoveCameraFx();
}

void PlayerCameraFX_Remover::OnDestroy() {
  if (autoRemoveOnDestroy) RemoveCameraFx();
}

void PlayerCameraFX_Remover::Update() {
  if (!autoRemoveOnParticleSystemStopped) return;
  const auto* system = gameObject()->GetComponent<Engine::ParticleSystem>();
  const bool playing = system && !system->isStopped();
  // Acts only on the change from playing to stopped, so a system that has not started yet removes
  // nothing. A missing particle system counts as not playing.
  if (particlesWerePlaying_ && !playing) RemoveCameraFx();
  particlesWerePlaying_ = playing;
}

void PlayerCameraFX_Spawner::OnEnable() {
  _cameraFX = PlayerCameraEffects();
  if (timeToSpawn <= 0) SpawnFX();
  else _timer = timeToSpawn;
}

void PlayerCameraFX_Spawner::SpawnFX() {
  PlayerCameraFX* effects = _cameraFX.get();
  if (!effects) return;
  // Must be read before the load starts, because the load overwrites currentBundleID with the new
  // id.
  _prevFXID = effects->currentBundleID;
  auto def = BundleIDChartData::GetDefWithDefID(bundleID, false);
  GCR* runner = GCR::instance();
  if (def && runner)
    runner->StartCoroutine(PlayerCameraFX::SetCameraFXWithBundleIDDef(_cameraFX, std::move(def), fadeInColorFx));
  _spawned = true;
  if (duration > 0) _timer = duration;
}

void PlayerCameraFX_Spawner::DestroyFX() {
  if (!_spawned) return;
  // Cleared before the object is deactivated below, since that can bring OnDisable and so a second
  // call here, which then returns at the check above.
  _spawned = false;
  _timer = 0;
  if (PlayerCameraFX* effects = _cameraFX.get()) effects->RemoveCameraFX(true, _prevFXID);
  if (gameObject()) gameObject()->SetActive(false);
}

void PlayerCameraFX_Spawner::OnDisable() { DestroyFX(); }

// With timeToSpawn 2 and duration 5, the timer runs 2 s to SpawnFX, is set to 5 and runs again to
// DestroyFX. With duration -1 it stays at or below zero after spawning, so the effect remains
// until this is disabled.
void PlayerCameraFX_Spawner::Update() {
  if (_timer <= 0) return;
  _timer -= Engine::Time::deltaTime();
  if (_timer > 0) return;
  if (_spawned) DestroyFX();
  else SpawnFX();
}
