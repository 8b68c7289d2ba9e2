#pragma once
// The checkers duel's screen, emotes, chat and sounds, least form: it records what the game
// shows and plays (names, whose turn, capture and gem counters, the turns until a tie, the
// cards and texts shown, the result sequence, the opponent's bubble and sound cues) so the
// game's tests read them; nothing is drawn or heard.
//
// The turn clock runs in its frame update while the game is in `MyMove` or
// `WaitForOpponentsMove`, from the game's `turnTime` at each turn start; its shown number is the
// remaining seconds truncated towards zero plus 1, never below 0. The local clock shows from 10 s
// left ("PlayTimerPopUp"), ticks while at or below 10 s, warns at 5 s (info "27283",
// "PlayHurryUp"), and at 0, unless the game's `timedOutTurns` is 3, plays "PlayTimesUp", shows
// "27284" and calls the game's `OnTimeRanOut` (every frame while the game is still in `MyMove`).
// The opponent's clock shows from the turn's start and hides at 0.
//
// Info texts hide 2 s after they show, which ends them (`infoTweenComplete`); a turn banner ends
// as it shows (`TurnPopUp_tweenComplate`). At their ends come the tie countdown texts, the
// timed-out-twice card (once per game through the banner) and, after a third expiry in a row,
// the inactivity card, which leaves the game after 5 s or on its close button.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"

namespace MiniGames::PVPCheckers {

class CheckersMinigameUIManager : public SceneBehaviour {
  KVRT_TYPE(CheckersMinigameUIManager, SceneBehaviour, "MiniGames.PVPCheckers.CheckersMinigameUIManager")
  KVRT_MEMBERS(CheckersMinigameUIManager)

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
  // --- the turn clock ---
  bool timerActive = false;
  bool localClockShown = false, opponentClockShown = false;
  int32_t localClock = 0, opponentClock = 0;
  // Info texts shown, by localisation id (with the number filled in for "35078": "35078 3").
  std::vector<std::string> infoTexts;
  bool timedOutTwiceShown = false;
  bool inactivityShown = false;
  // Whether the banner road has shown the timed-out-twice card in this game.
  bool timedOutTwiceShownThisGame = false;
  float currentTurnTimer() const { return _currentTurnTimer; }

  // A turn starts (`mine`: the local player's).
  void SetPlayerActive(bool mine);
  // The clock hides (tween group 3005).
  void HideClock();
  void Update() override;
  void TickClock(float deltaTime);
  void ShowOpponentEmote(const std::string& emote) { opponentBubble.push_back(emote); }
  void ShowOpponentChat(int32_t line) { opponentBubble.push_back("chat " + std::to_string(line)); }
  void StartResults(int32_t gemsWon, int32_t payout) {
    resultsStarted = true;
    resultGemsWon = gemsWon;
    resultPayout = payout;
  }
  void Play(const std::string& cue) { cues.push_back(cue); }

  void ShowInfoText(const std::string& text);
  void TurnPopUp_tweenComplate();
  void infoTweenComplete();
  void btnClicked_timedOutTwice_close() { timedOutTwiceShown = false; }
  void btnClicked_gameOverInactivity_close();

 private:
  static int32_t ShownSeconds(float remaining);
  Engine::Routine HideInfoText();
  Engine::Routine InactiveExit();

  bool _myTurn = false;
  float _lastTurnTimer = 0, _currentTurnTimer = 0;
};

}  // namespace MiniGames::PVPCheckers
