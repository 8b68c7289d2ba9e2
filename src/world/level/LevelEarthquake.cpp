/*
 * Runs an earthquake as a pair of transitions, start and stop, each covering sound, camera impulse
 * and level effects. `earthquakeOn` is the wish that the data or other code may set, `quaking_` is
 * what is in force, and `MUpdate` calls `SetQuake` when the two differ or the timer runs out.
 * Delayed steps look at `quaking_` again when they fire, since the quake may have ended meanwhile.
 */
#include "world/level/LevelEarthquake.h"

#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/CameraBrain.h"
#include "engine/CameraImpulse.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "world/PlayerCamera.h"
#include "world/fx/PlayerCameraFX.h"
#include "world/level/SmallLevelScripts.h"

Engine::MemberTable LevelEarthquake::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelEarthquake>("LevelEarthquake")
      .Field("magnitude", &LevelEarthquake::magnitude)
      .Field("earthquakeOn", &LevelEarthquake::earthquakeOn)
      .Field("impulseSource", &LevelEarthquake::impulseSource)
      .Field("audioEarthquakeStart", &LevelEarthquake::audioEarthquakeStart)
      .Field("audioEarthquakeLoop", &LevelEarthquake::audioEarthquakeLoop)
      .Field("audioEarthquakeEnd", &LevelEarthquake::audioEarthquakeEnd)
      .Field("duration", &LevelEarthquake::duration)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelEarthquake);

void LevelEarthquake::MStart() {
  ManagedBehaviour::MStart();
  levelEffects_.clear();
  for (MeshFX* effect : Engine::FindObjectsOfType<MeshFX>()) levelEffects_.emplace_back(effect);
}

void LevelEarthquake::MUpdate() {
  ManagedBehaviour::MUpdate();
  // A `duration` of 0 or less never enters this branch, so such a quake lasts until `earthquakeOn`
  // is cleared.
  if (earthquakeTimer_ > 0) {
    earthquakeTimer_ -= Engine::Time::deltaTime();
    // This also clears `earthquakeOn`, which keeps the test below from starting the quake again in
    // the same frame.
    if (earthquakeTimer_ <= 0) SetQuake(false);
  }
  if (earthquakeOn && !quaking_) SetQuake(true);
  else if (!earthquakeOn && quaking_) SetQuake(false);
}

void LevelEarthquake::SwitchEffects(bool on) {
  if (PlayerCamera* camera = PlayerCamera::instance())
    if (PlayerCameraFX* fx = camera->gameObject()->GetComponent<PlayerCameraFX>()) {
      // The camera effect is requested only when none is set, and read again afterwards because it
      // may still be absent.
      if (!fx->cameraFX()) fx->SetCameraFXWithBundleID(kCameraFXBundleID, false);
      if (Engine::GameObject* shown = fx->cameraFX())
        if (Engine::ParticleSystem* particles = shown->GetComponentInChildren<Engine::ParticleSystem>(true))
          particles->emission().enabled = on;
    }
  for (const Engine::Ref<MeshFX>& held : levelEffects_)
    if (MeshFX* effect = held.get()) on ? effect->StartFX() : effect->StopFX();
}

void LevelEarthquake::SetQuake(bool on) {
  Dbg::Log(std::string("#Earthquake# ") + gameObject()->name() + (on ? " starts" : " stops"));
  // Without any `MeshFX` found at start, the camera particles are left alone too, as
  // `SwitchEffects` handles both.
  if (!levelEffects_.empty()) {
    const Engine::Ref<LevelEarthquake> self(this);
    if (on)
      OV::Waiters::WaitController::DoAfterWait(kEffectsDelaySeconds, [self] {
        if (self && self->quaking_) self->SwitchEffects(true);
      });
    else
      SwitchEffects(false);
  }
  Engine::VirtualCamera* live = nullptr;
  if (PlayerCamera* camera = PlayerCamera::instance())
    if (Engine::CameraBrain* brain = camera->CachedBrain()) live = brain->ActiveVirtualCamera();
  // The listener is added to whichever virtual camera is live at this moment, and only once per
  // camera.
  if (live && !live->gameObject()->GetComponent<Engine::ImpulseListener>())
    live->gameObject()->AddComponent<Engine::ImpulseListener>();
  Engine::ImpulseSource* source = impulseSource.get();
  // A loop sound still waiting from an earlier start is cancelled, so it can't cut into the sound
  // played next.
  if (loopWaiter_) loopWaiter_->Cancel();
  loopWaiter_.reset();
  if (on) {
    PlayEarthquakeSound(audioEarthquakeStart.get());
    const Engine::Ref<LevelEarthquake> self(this);
    loopWaiter_ = OV::Waiters::WaitController::DoAfterWait(kLoopDelaySeconds, [self] {
      if (self && self->quaking_) self->PlayEarthquakeSound(self->audioEarthquakeLoop.get());
    });
    earthquakeTimer_ = duration;
    if (live && source) {
      source->definition.amplitudeGain = magnitude;
      source->definition.frequencyGain = kFrequencyGain;
      source->GenerateImpulseAt(transform()->position(), source->defaultVelocity);
    }
  } else {
    PlayEarthquakeSound(audioEarthquakeEnd.get());
    if (live && source) {
      // Stopping sends one more impulse from the same place, this time with both gains at 0.
      source->definition.amplitudeGain = 0;
      source->definition.frequencyGain = 0;
      source->GenerateImpulseAt(transform()->position(), source->defaultVelocity);
    }
  }
  // Setting both flags alike tells `MUpdate` that the wish is met; otherwise it would call this
  // again next frame.
  earthquakeOn = on;
  quaking_ = on;
}

// One sound at a time: the current one is stopped first, so the loop replaces the start sound. A
// null `sound` just leaves silence.
void LevelEarthquake::PlayEarthquakeSound(CoreAudioSource* sound) {
  if (CoreAudioSource* current = currentSound_.get()) current->Stop();
  currentSound_ = sound;
  if (sound) sound->Play();
}
