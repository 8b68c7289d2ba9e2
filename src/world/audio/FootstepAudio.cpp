#include "world/audio/FootstepAudio.h"

#include "core/audio/CoreAudioSource.h"
#include "engine/Time.h"
#include "engine/Transform.h"

std::string FootstepAudio::ClipFor(const std::string& surfaceType) const {
  for (size_t i = 0; i < surfaces.size() && i < clipPaths.size(); ++i)
    if (surfaces[i] == surfaceType) return clipPaths[i];
  return "";
}

void FootstepAudio::PlayFootstepSound(const std::string& /*footType*/, const std::string& surfaceType,
                                      const Engine::Vector3& position) {
  CoreAudioSource* source = emitter.get();
  const std::string clip = ClipFor(surfaceType);
  const float now = Engine::Time::time();
  if (!source || clip.empty() || (lastStepTime_ >= 0 && now - lastStepTime_ < minStepInterval)) return;
  lastStepTime_ = now;
  source->transform()->SetPosition(position);
  source->Play(0, clip, "", "", 1, {});
}
