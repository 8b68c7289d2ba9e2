#pragma once
// The footstep player, least form: one step sound per surface, played on its emitter at the
// foot's position, at most one per `minStepInterval` seconds of game time. InitializeAudioForScene
// starts a new scene's steps afresh.
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"

class CoreAudioSource;

class FootstepAudio : public SceneBehaviour {
  KVRT_TYPE(FootstepAudio, SceneBehaviour, "FootstepAudio")

 public:
  FootstepAudio() = default;
  FootstepAudio(const FootstepAudio& other) = default;

  Engine::Ref<CoreAudioSource> emitter;
  float minStepInterval = 0.2f;
  // Parallel lists: a surface type and the clip path of its step.
  std::vector<std::string> surfaces;
  std::vector<std::string> clipPaths;

  void PlayFootstepSound(const std::string& footType, const std::string& surfaceType, const Engine::Vector3& position);
  void InitializeAudioForScene() { lastStepTime_ = -1; }
  // The clip path of a surface, or "" when it has none.
  std::string ClipFor(const std::string& surfaceType) const;

 private:
  float lastStepTime_ = -1;
};
