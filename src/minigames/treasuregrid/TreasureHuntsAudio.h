#pragma once
// The treasure grid's sounds and music, least form: the name of every sound asked for, in order,
// and the music state (`None`, `Menu`, `PuzzleSolving` with its variation, `ChestOpening`) as the
// music operations leave it. No source is played or stopped.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "minigames/framework/MiniGameAudio.h"

namespace MiniGames::TreasureHunts {

class TreasureHuntsAudio : public MiniGameAudio<TreasureHuntsAudio> {
  KVRT_TYPE(TreasureHuntsAudio, MiniGameAudioBase, "MiniGames.TreasureHunts.TreasureHuntsAudio")
  KVRT_MEMBERS(TreasureHuntsAudio)

 public:
  enum class MusicPlaying : int32_t { None = 0, Menu = 1, PuzzleSolving = 2, ChestOpening = 3 };

  TreasureHuntsAudio() = default;
  TreasureHuntsAudio(const TreasureHuntsAudio& other) = default;

  // Recordings, kept across instances so that a scene without audio still shows what was asked.
  inline static std::vector<std::string> played;
  inline static MusicPlaying currentSongState = MusicPlaying::None;
  inline static int32_t puzzleSolvingSongBeingPlayed = 0;
  static void ResetRecordings() {
    played.clear();
    currentSongState = MusicPlaying::None;
    puzzleSolvingSongBeingPlayed = 0;
  }

  static void PlayStartPuzzle() { played.emplace_back("THstartPuzzle"); }
  static void PlayNotEnoughResources() { played.emplace_back("THnotEnoughResources"); }
  static void PlayOpenBox() { played.emplace_back("THopenBox"); }
  static void PlayFindChest() { played.emplace_back("THfindChest"); }
  static void PlayFindPhantom() { played.emplace_back("THfindPhantom"); }
  static void PlayPhantomStealKey() { played.emplace_back("THphantomStealKey"); }
  static void PlayGameOver() { played.emplace_back("THgameOver"); }
  static void PlayOpenChestGems() { played.emplace_back("THopenChestGems"); }
  static void PlaySummaryOpen() { played.emplace_back("THsummaryOpen"); }
  static void PlayEarnedGems() { played.emplace_back("THearnedGems"); }
  static void PlayChestMove() { played.emplace_back("THchestMove"); }

  static void PlayMenuMusic() {
    StopCurrentMusic();
    currentSongState = MusicPlaying::Menu;
  }
  static void PlayPuzzleSolvingMusic(int32_t variation) {
    StopCurrentMusic();
    puzzleSolvingSongBeingPlayed = variation;
    currentSongState = MusicPlaying::PuzzleSolving;
  }
  static void PlayOpeningChestMusic() {
    StopCurrentMusic();
    currentSongState = MusicPlaying::ChestOpening;
  }
  static void StopCurrentMusic() {
    if (currentSongState == MusicPlaying::PuzzleSolving) puzzleSolvingSongBeingPlayed = 0;
    currentSongState = MusicPlaying::None;
  }
};

}  // namespace MiniGames::TreasureHunts
