#pragma once
// The balloon-pop duel's screens and sounds, least form: it records what the game shows and
// plays (scores, colour marks, clock, panels, end text, results, sound cues) so the game's tests
// read them; nothing is drawn or heard. Closing the how-to-play screen tells the live game.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::PopN {

class PopNUIManager : public SceneBehaviour {
  KVRT_TYPE(PopNUIManager, SceneBehaviour, "MiniGames.PopN.PopNUIManager")
  KVRT_MEMBERS(PopNUIManager)

 public:
  PopNUIManager() = default;
  PopNUIManager(const PopNUIManager& other) = default;

  // Recorded state.
  int32_t scoreP1 = 0;
  int32_t scoreP2 = 0;
  std::string nameP1;
  std::string nameP2;
  // True when the local side is marked yellow (slot 0), false for pink (slot 1).
  bool localMarkYellow = true;
  bool howToPlayOpen = false;
  bool waitingPanelShown = false;
  bool readyTextShown = false;
  bool closeButtonShown = false;
  float clock = 0;
  // The end text: "won" or "lost"; empty before the end.
  std::string endText;
  bool resultsShown = false;
  int32_t resultGems = 0;
  int32_t resultScore = 0;
  // Sound cues in order ("music", "gameOverMusic", "pop", "wrong", "pointLost", "enter",
  // "mineLoop", "mineLoopStop").
  std::vector<std::string> cues;

  void SetScoreP1(int32_t score) { scoreP1 = score; }
  void SetScoreP2(int32_t score) { scoreP2 = score; }
  void SetNames(const std::string& local, const std::string& opponent) {
    nameP1 = local;
    nameP2 = opponent;
  }
  void SetColours(bool localYellow) { localMarkYellow = localYellow; }
  void OpenHowToPlay() { howToPlayOpen = true; }
  // The how-to-play close button: the game hears it.
  void BtnClicked_CloseHowToPlay();
  void ShowWaitingPanel(bool shown) { waitingPanelShown = shown; }
  void ShowReadyText() { readyTextShown = true; }
  void ShowCloseButton(bool shown) { closeButtonShown = shown; }
  void UpdateClock(float seconds) { clock = seconds; }
  void HandleEndGame(bool won) { endText = won ? "won" : "lost"; }
  void ShowResults(int32_t gems, int32_t score);
  void Play(const std::string& cue) { cues.push_back(cue); }
};

}  // namespace MiniGames::PopN
