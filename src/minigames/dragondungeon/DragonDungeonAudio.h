#pragma once
// The dungeon's sounds, least form: the cues the game asks for, in order ("StartSceneMusic",
// "PlayDieSfx <player> <mini-boss>", "PlayCelebrateSfx <player>", "PlayStatusEffectSoundFromTag
// <tag>", "ExecuteStatusEffectSounds"). Nothing is heard. Reset between games by the game's start.
#include <string>
#include <vector>

namespace MiniGames::DragonDungeon {

class DragonDungeonAudio {
 public:
  inline static std::vector<std::string> cues;

  static void StartSceneMusic() { cues.emplace_back("StartSceneMusic"); }
  static void PlayDieSfx(bool player, bool miniBoss) {
    cues.push_back(std::string("PlayDieSfx ") + (player ? "1" : "0") + " " + (miniBoss ? "1" : "0"));
  }
  static void PlayCelebrateSfx(bool player) { cues.push_back(std::string("PlayCelebrateSfx ") + (player ? "1" : "0")); }
  static void PlayStatusEffectSoundFromTag(const std::string& tag) { cues.push_back("PlayStatusEffectSoundFromTag " + tag); }
  static void ExecuteStatusEffectSounds() { cues.emplace_back("ExecuteStatusEffectSounds"); }
};

}  // namespace MiniGames::DragonDungeon
