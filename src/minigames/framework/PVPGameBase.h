#pragma once
// The two-player duel layer. The opponent is the first avatar entry that is not the local player
// (copied before the avatars are built). An opponent leaving before `GameOver` quit, after it
// left; either way every later rematch exits. `GameOver` hands the outcome to the after-game
// flow (a win after the opponent quit is `WON_BY_QUIT`, without the jingle), asks achievement
// progress +1 on "45200" and "45199" for a win, counts the play and logs "pvp_round_finished".
// A rematch sends "mm" "mr" and waits on the global runner, one test a frame, the departed
// opponent first: gone shows "43093" and exits on its button; the opponent's "mr" (before or
// after the ask) restarts through `DoRematch`. Leaving before the end hands over `QUIT`.
// Analytics carry "minigame_def_id".
#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameBaseTyped.h"

namespace MiniGames {

// What every duel shares, below the typed layer.
class PVPGameCore : public ::MiniGameBase {
 public:
  PVPGameCore() = default;
  PVPGameCore(const PVPGameCore& other) : ::MiniGameBase(other) {}

  MiniGameAvatarInfo _opponentInfo;

  bool OpponentQuit() const { return _opponentQuit; }
  bool GameHasEnded() const { return _gameHasEnded; }
  bool OpponentLeft() const { return _opponentLeft; }
  bool OpponentRematchRequested() const { return _opponentRematchRequested; }

  void SetUpAvatars(const std::vector<MiniGameAvatarInfo>& avatars) override;
  void OnOpponentLeave() override;
  void HandleMessage(const std::string& subCommand, const Fields& list) override;
  void GameOver(EWinCondition outcome) override;
  void Success() override;
  void Failure() override;
  void Tie() override;
  void ExitGame() override;
  virtual void SuccessFromQuit();
  // The game resets its board for a new match here.
  virtual void DoRematch() {}

  void ShowRematchWindow();
  void SendRematchRequest();
  void HandleRematch();
  static Engine::Routine WaitForOpponentRematch(Engine::Ref<PVPGameCore> game);

 private:
  void SetResult(int32_t result) const;
  void LogDuelEvent(const char* eventName) const;

  bool _opponentQuit = false;
  bool _gameHasEnded = false;
  bool _opponentLeft = false;
  bool _opponentRematchRequested = false;
};

template <class TGame, class TData>
class PVPGameBase : public MiniGameBase<TGame, TData, PVPGameCore> {
 public:
  PVPGameBase() = default;
  PVPGameBase(const PVPGameBase& other) = default;

  void MStart() override {
    this->SetExitGameIfFocusChange(true);
    MiniGameBase<TGame, TData, PVPGameCore>::MStart();
  }
};

}  // namespace MiniGames
