#pragma once
// A world movie starter, least form: the scale its movie button gives its particles and the
// times it was started (starting opens the videos window on its movie list).
#include "core/SceneBehaviour.h"

class MoviePlayer : public SceneBehaviour {
  KVRT_TYPE(MoviePlayer, SceneBehaviour, "MoviePlayer")

 public:
  MoviePlayer() = default;
  MoviePlayer(const MoviePlayer& other) = default;
  float particleScaleMult = 1;
  int playCount = 0;
  void PlayMovie() { ++playCount; }
};
