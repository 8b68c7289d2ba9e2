#pragma once
// A world movie starter, least form: the scale its movie button gives its particles and the
// times it was started (starting opens the videos window on its movie list); the movie def and
// options of each `PlayMovieByDef`, whose on-open action runs at once.
#include <functional>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"

class MoviePlayer : public SceneBehaviour {
  KVRT_TYPE(MoviePlayer, SceneBehaviour, "MoviePlayer")

 public:
  MoviePlayer() = default;
  MoviePlayer(const MoviePlayer& other) = default;
  float particleScaleMult = 1;
  int playCount = 0;
  void PlayMovie() { ++playCount; }

  struct DefPlay {
    std::string movieDefId;
    bool useCloseAll = true;
    bool forceBlackBackground = false;
  };
  std::vector<DefPlay> defPlays;
  void PlayMovieByDef(std::string movieDefId, bool useCloseAll, bool forceBlackBackground,
                      std::function<void()> onWindowOpen = {}) {
    defPlays.push_back({std::move(movieDefId), useCloseAll, forceBlackBackground});
    if (onWindowOpen) onWindowOpen();
  }
};
