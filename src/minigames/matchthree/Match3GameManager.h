#pragma once
// The chain match-three battle's game manager: the avatar (actor template "22117", collected
// tiles fly to its "Waist_Accessory_Attach"), the level selection, a level's start (board layout,
// waves, attack manager, health, power meter), the health and gems, the won and lost endings and
// the rewards. Normal mode pays the level's gems through `GiveGems` and shows the result popup;
// event mode (`gloamMode`) earns no gems during play, counts the win towards the trophy
// (user variable "34831", reward def "34830"), asks for a random prize ("hp", rare while the
// calendar "44435" is open and the draw allows) and leaves after the gift popup (or 10 s without
// one). A retry always starts a random level.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/framework/MiniGameUIActions.h"
#include "minigames/matchthree/Match3Types.h"

class ActorBase;
class KVRTWindow;
namespace Engine {
class Animator;
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::Match3 {

class AttackManager;
class Chainer;
class GameBoard;
class Match3UIManager;
class WaveManager;

struct Match3Data : MiniGameDataOf<Match3Data> {
  KVRT_MEMBERS(Match3Data)

 public:
  float halloweenDayPrizeChance = 0.2f;
  std::string halloweenDayCustomColorId1, halloweenDayCustomColorId2, halloweenDayCustomColorId3,
      halloweenDayCustomColorId4;
};

class Match3LevelManager : public SceneBehaviour {
  KVRT_TYPE(Match3LevelManager, SceneBehaviour, "MiniGames.Match3.Match3LevelManager")
  KVRT_MEMBERS(Match3LevelManager)

 public:
  Match3LevelManager() = default;
  Match3LevelManager(const Match3LevelManager& other) = default;

  std::vector<BoardLayout> boardLayouts;
  std::vector<LevelInfo> levels;

  // Entry i, or none with "Invalid Match3 Level Index" logged.
  const LevelInfo* GetLevel(int32_t index) const;
  // The layout of level i (a random one for index -1), or none with the error logged.
  const BoardLayout* GetBoardLayout(int32_t level) const;
  int32_t GetRandomLevelIndex() const;
};

class Match3GameManager : public MiniGames::MiniGameBase<Match3GameManager, Match3Data> {
  KVRT_TYPE(Match3GameManager, ::MiniGameBase, "MiniGames.Match3.Match3GameManager")
  KVRT_MEMBERS(Match3GameManager)

 public:
  Match3GameManager() = default;
  Match3GameManager(const Match3GameManager& other);

  Engine::Ref<GameBoard> gameBoard;
  Engine::Ref<WaveManager> waveManager;
  Engine::Ref<AttackManager> attackManager;
  Engine::Ref<Chainer> chainer;
  Engine::Ref<Match3LevelManager> levelManager;
  Engine::Ref<Match3UIManager> uiManager;
  Engine::Ref<Engine::Camera> gameCamera;
  float gameCamFOV_16x9 = 27;
  float minFovForHudLevelText = 32;
  Engine::Vector3 chainLineOffset;
  Engine::Ref<Engine::Transform> avatarSpawnPos;
  float playerStartHealth = 200;
  float heartTileHP = 100;
  int32_t powerUpAmount = 10;
  Engine::Ref<Engine::GameObject> playerSuperAttackFXTemplate;
  Engine::Vector3 playerSuperAttackFXOffset;
  bool gloamMode = false;
  // An account that always gets the rare event prize (none by default).
  std::string prizeTester;

  int32_t currentLevel = 0;
  int32_t earnedGems = 0;
  float PlayerHealth() const { return _playerHealth; }
  int32_t PlayerPowerMeter() const { return _playerPowerMeter; }
  bool PlayerPoweredUp() const { return _playerPowerMeter >= powerUpAmount; }
  BoardTileType PowerUpType() const { return _playerPowerUpType; }
  Engine::Transform* AvatarAttractPoint() const { return _avatarAttractPoint.get(); }
  Engine::Animator* avatarAnimator() const;
  ActorBase* Avatar() const;
  std::string AvatarDefId() const;

  void StartGame() override;
  void Success() override;
  void Failure() override;

  void GoToLevelSelection();
  void GoToLevel(int32_t index);
  void GoToRandomLevel();
  void RestartLevel();
  void CleanupLevel();
  void CleanupAvatar() {}

  void OnHeartCollected();
  void PlayerAccumulateDamage(float damage) { _playerAccumulatedDamage += damage; }
  void ShowPlayerAttacked();
  void OnBoardAttack(TileModifierType modifier);
  void AddEarnedGems(int32_t gems, Engine::Vector3 position);
  void OnPhantomsDefeated();
  void OnPlayerDeath();

  void OnPlayerPowerUp(int32_t amount);
  void ClearPowerUpMeter();
  void SetPowerUpMeterType(BoardTileType type);

  // The field of view for an aspect ratio: the editor's at 4:3 or narrower, `gameCamFOV_16x9` at
  // 16:9 or wider, linear between.
  static float FitFieldOfView(float aspect, float editorFov, float fov16x9);
  void FitCamera();
  // The event ending's prize: false when this win completes the trophy (then no request), else the
  // rare flag. Sends "hp" through `GiveRandomPrize` unless the trophy is completed.
  bool EventWinPrize();

 protected:
  void MAwake() override;

 private:
  Engine::Routine SetupGame();
  Engine::Routine SetupAvatar();
  Engine::Routine EndTheGame(EWinCondition result);
  Engine::Routine WaitForGiftPopup(bool rare);
  Engine::Routine LeaveGameAfterGiftUI();
  void OnGiftPopupClosed(KVRTWindow* window);
  void WireParts();

  Engine::Ref<ActorBase> _avatar;
  Engine::Ref<Engine::Animator> _avatarAnimator;
  Engine::Ref<Engine::Transform> _avatarAttractPoint;
  float _playerHealth = 0;
  int32_t _playerPowerMeter = 0;
  BoardTileType _playerPowerUpType = BoardTileType::RedMushroom;
  float _playerAccumulatedDamage = 0;
  int32_t _currentWinCountForTrophy = 0;
  bool _ending = false;
};

// The framework popups' buttons: green on the result popup → the level selection, on the retry
// alert → a random level; blue → the level selection; X → leave. Every button unpauses first.
class Match3UIActions : public MiniGames::MiniGameUIActions {
  KVRT_TYPE(Match3UIActions, MiniGames::MiniGameUIActions, "MiniGames.Match3.Match3UIActions")
  KVRT_MEMBERS(Match3UIActions)

 public:
  Match3UIActions() = default;
  Match3UIActions(const Match3UIActions& other) : MiniGames::MiniGameUIActions(other) {}

  void ButtonGreen(MiniGamePopupType type) override;
  void ButtonBlue(MiniGamePopupType type) override;
  void ButtonX(MiniGamePopupType type) override;
  void PopupClosed();
};

}  // namespace MiniGames::Match3
