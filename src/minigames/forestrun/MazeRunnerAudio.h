#pragma once
// The forest run's cue set, least form: the cues played by name (as UI sounds or at a place),
// in order, and the cues stopped; `sfxTensionMusic` is present only when `hasTensionMusic`.
#include <string>
#include <vector>

namespace MiniGames::MazeRunner {

class MazeRunnerAudio {
 public:
  inline static std::vector<std::string> played;
  inline static std::vector<std::string> stopped;
  inline static bool hasTensionMusic = false;

  static void Play(const std::string& cue) { played.push_back(cue); }
  static void Stop(const std::string& cue) { stopped.push_back(cue); }
  static void Reset() {
    played.clear();
    stopped.clear();
    hasTensionMusic = false;
  }
};

}  // namespace MiniGames::MazeRunner
