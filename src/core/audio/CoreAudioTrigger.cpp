/*
 * Stops one emitter, then starts the other unless it already plays, so repeated entries don't
 * restart it.
 */
#include "core/audio/CoreAudioTrigger.h"

#include "core/audio/CoreAudioSource.h"

void CoreAudioTrigger::OnTriggerEnter(Engine::Collider* /*other*/) {
  if (CoreAudioSource* stop = sourceToStop.get()) stop->Stop();
  if (CoreAudioSource* play = audioSource.get(); play && !play->IsPlaying()) play->Play(0, "", "", "", 1, {});
}
