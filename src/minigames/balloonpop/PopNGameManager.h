#pragma once
// The balloon-pop duel: the player in server slot 0 owns the yellow balloons, slot 1 the purple
// ones. The game asks for the players with "init" and sends "ready" once the how-to-play screen
// closed (by the player or after `autoStartTime`); the server's "start" carries the seed of the
// round's balloons, and 1.5 s later the round runs for `gameRoundTime` seconds. Every local pop
// in the round is reported ("score": kind "1" own colour, "2" the opponent's, with `scoreValue`;
// "3" bonus with `scoreValueBonus`; "-1" mine with `scoreValueBad`; then the balloon's id); the
// shown totals are only the server's. Popped ids the server names (the opponent's pops and our
// own) remove those balloons here and keep the spawner from making them.
//
// When the local clock runs out the game sends "gameover" and waits for the server's winner
// (2: a tie, shown after 0.5 s instead of 1.25 s). Gems: a tie and a win within the first 15 s
// of game time pay balance "34152", a later win "34153", a loss "34157". The opponent leaving
// before "start" leaves the game after 0.5 s; after the local round ended it is a win. Incoming
// fields that are not numbers are logged and the message dropped. The engine has no press
// callback on colliders: a pointer press is cast from `gameCamera` and pops the balloon it hits.
#include <cstdint>
#include <set>
#include <string>

#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/balloonpop/BalloonMover.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/framework/PVPGameBase.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::PopN {

class BalloonManager;
class PopNUIManager;

struct PopNData : MiniGameDataOf<PopNData> {
  KVRT_MEMBERS(PopNData)
};

struct PopNPlayerData {
  int32_t playerId = 0;
  std::string playerName;
  std::string displayName;
  int32_t playerAvatarInvId = 0;
  int32_t score = 0;
};

enum class GameState : int32_t {
  GameState_WaitForStart = 0,
  GameState_RoundActive = 1,
  GameState_RoundEnding = 2,
  GameState_GameEnded = 3
};

class PopNGameManager : public PVPGameBase<PopNGameManager, PopNData> {
  KVRT_TYPE(PopNGameManager, ::MiniGameBase, "MiniGames.PopN.PopNGameManager")
  KVRT_MEMBERS(PopNGameManager)

 public:
  struct Player {
    KVRT_MEMBERS(Player)

   public:
    Engine::Ref<Engine::Transform> position;
    Engine::Ref<Engine::GameObject> winnerFX;
  };

  PopNGameManager() = default;
  PopNGameManager(const PopNGameManager& other) : PVPGameBase(other) {}

  Engine::Ref<PopNUIManager> uiManager;
  Engine::Ref<BalloonManager> balloons;
  // The camera the taps are cast from.
  Engine::Ref<Engine::Camera> gameCamera;
  Player player1, player2;
  float autoStartTime = 10;
  int32_t gameRoundTime = 60;

  GameState gameState() const { return _gameState; }
  int32_t myPlayerIndex() const { return _myPlayerIndex; }
  int32_t otherPlayerIndex() const { return _otherPlayerIndex; }
  const PopNPlayerData& playerData(int32_t slot) const { return _playerData[slot & 1]; }
  float roundTimer() const { return _roundTimer; }
  const std::set<int32_t>& networkPoppedIDs() const { return _networkPoppedIDs; }

  void MStart() override;
  void StartGame() override;
  void MUpdate() override;
  void HandleLeaveMessage(const Fields& list) override;
  void ExitGame() override;
  void DoRematch() override { Init(true); }
  void OnGamePaused() override {}
  void OnGameUnPaused() override {}

  bool OnBalloonPopped(BalloonType type, PoppedType popped, int32_t balloonId);
  bool NetworkPopped(int32_t balloonId);
  bool IsRoundActive() const { return _gameState == GameState::GameState_RoundActive; }
  BalloonType GetMyBalloonType() const { return _myPlayerIndex == 0 ? BalloonType::Yellow : BalloonType::Purple; }
  void OnHowToPlayClosed();
  void OnResultsClosed() { ShowRematchWindow(); }
  void HandleEndGame(int32_t winner, float delay);

 protected:
  std::vector<MessageMethod> MinigameMessageMethods() override;

 private:
  void Init(bool rematch);
  void OnInit(const Fields& list);
  void OnStart(const Fields& list);
  void OnScore(const Fields& list);
  void OnGameOver(const Fields& list);
  void ShowScores();
  // A pointer press this frame pops the balloon it hits, as the local player's.
  void TapBalloon();
  Engine::Routine PlayGame();
  Engine::Routine BeginGame();
  Engine::Routine HandleEndGamePopup(float delay, int32_t gems);
  Engine::Routine LeaveGame();

  PopNPlayerData _playerData[2];
  int32_t _myPlayerIndex = 0;
  int32_t _otherPlayerIndex = 1;
  GameState _gameState = GameState::GameState_WaitForStart;
  bool _gameFinished = false;
  float _roundTimer = 0;
  EWinCondition _myWinCondition = EWinCondition::NOT_AVAILABLE;
  float _autoCloseHowToPlayTimer = 0;
  std::set<int32_t> _networkPoppedIDs;
};

}  // namespace MiniGames::PopN
