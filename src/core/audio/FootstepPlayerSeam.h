#pragma once
// The scene's footstep player as the audio manager drives it, without the player's class:
// defined with it (world/audio/FootstepPlayerSeam.cpp).
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

class FootstepAudio;

struct FootstepPlayerSeam {
  // Whether `player` names a live footstep player.
  static bool Exists(const Engine::Ref<FootstepAudio>& player);
  // Sets the live player up for the new scene; nothing without one.
  static void InitializeForScene(const Engine::Ref<FootstepAudio>& player);
  // Plays a step of the foot type on the surface (without "collision_") at `position`.
  static void Play(const Engine::Ref<FootstepAudio>& player, const std::string& footType, const std::string& surfaceType,
                   const Engine::Vector3& position);
};
