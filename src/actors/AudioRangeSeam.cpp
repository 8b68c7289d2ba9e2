/*
 * Gives the audio code the local avatar's position, or no value while none exists.
 */
#include "core/audio/AudioRangeSeam.h"

#include "actors/Avatar_Local.h"
#include "engine/Transform.h"

std::optional<Engine::Vector3> AudioRangeSeam::ListenerPosition() {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return std::nullopt;
  return avatar->transform()->position();
}
