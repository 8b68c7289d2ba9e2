#pragma once
// The tower-defense cue set, least form: the cues played by name (UI sounds and the random game
// music as "PlayRandomMusic"), in order. Nothing sounds.
#include <string>
#include <vector>

namespace MiniGames::TowerDefense {

class MpTdAudio {
 public:
  inline static std::vector<std::string> played;

  static void PlayUISound(const std::string& cue) { played.push_back(cue); }
  static void PlayRandomMusic() { played.emplace_back("PlayRandomMusic"); }
  static void Reset() { played.clear(); }
};

}  // namespace MiniGames::TowerDefense
