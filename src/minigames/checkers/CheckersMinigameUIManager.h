#pragma once
// The checkers duel's screen, emotes, chat and sounds, least form: it records what the game
// shows and plays (names, whose turn, capture and gem counters, the turns until a tie, the
// cards and texts shown, the result sequence, the opponent's bubble and sound cues) so the
// game's tests read them; nothing is drawn or heard, and the turn clock does not run.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"

namespace MiniGames::PVPCheckers {

class CheckersMinigameUIManager : public SceneBehaviour {
  KVRT_TYPE(CheckersMinigameUIManager, SceneBehaviour, "MiniGames.PVPCheckers.CheckersMinigameUIManager")

 public:
  CheckersMinigameUIManager() = default;
  CheckersMinigameUIManager(const CheckersMinigameUIManager& other) = default;

  std::string myName, opponentName;
  // "mine", "opponent" or empty before the first turn.
  std::string turn;
  int32_t turnsUntilTie = -1;
  std::string gemCounter = "0", myCaptures = "0", opponentCaptures = "0";
  bool howToPlayShown = false;
  bool waitingShown = false;
  bool playerLeftShown = false;
  bool resultsStarted = false;
  int32_t resultGemsWon = 0;
  int32_t resultPayout = 0;
  // The opponent's bubble: an emote name or "chat " + line index.
  std::vector<std::string> opponentBubble;
  std::vector<std::string> cues;

  void SetPlayerUI(const std::string& mine, const std::string& opponent) {
    myName = mine;
    opponentName = opponent;
  }
  void SetTurn(bool mine) { turn = mine ? "mine" : "opponent"; }
  void ShowOpponentEmote(const std::string& emote) { opponentBubble.push_back(emote); }
  void ShowOpponentChat(int32_t line) { opponentBubble.push_back("chat " + std::to_string(line)); }
  void StartResults(int32_t gemsWon, int32_t payout) {
    resultsStarted = true;
    resultGemsWon = gemsWon;
    resultPayout = payout;
  }
  void Play(const std::string& cue) { cues.push_back(cue); }
};

}  // namespace MiniGames::PVPCheckers
