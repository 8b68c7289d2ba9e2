/*
 * Implements the static footstep calls declared under core by passing them on to the FootstepAudio
 * that the caller holds.
 */
#include "core/audio/FootstepPlayerSeam.h"

#include "world/audio/FootstepAudio.h"

bool FootstepPlayerSeam::Exists(const Engine::Ref<FootstepAudio>& player) { return static_cast<bool>(player); }

void FootstepPlayerSeam::InitializeForScene(const Engine::Ref<FootstepAudio>& player) {
  if (FootstepAudio* footsteps = player.get()) footsteps->InitializeAudioForScene();
}

// The player must be set: unlike InitializeForScene, this does not test the Ref, so ask Exists
// first.
void FootstepPlayerSeam::Play(const Engine::Ref<FootstepAudio>& player, const std::string& footType,
                              const std::string& surfaceType, const Engine::Vector3& position) {
  player->PlayFootstepSound(footType, surfaceType, position);
}
