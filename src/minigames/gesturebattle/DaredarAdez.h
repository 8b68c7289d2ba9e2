#pragma once
// The gesture battle (mini-game "36400" in the sample): the player's pet companion stands in a
// level while phantoms float at it; drawing a phantom's gestures in order defeats it. A run plays
// the levels in order at one difficulty (Easy 0 … Expert 3). Each level: lead-in (on from a played
// level: its gems paid, its kills reported, the rig's "Out_Idle0"; level 0 on Easy: the
// how-to-play popup first and the gesture hints allowed), the story page of the level (waited
// open, then closed by the player), the rig attached to the level's camera node, the level's
// sound, the stroke depth (50; 20 on the last level) and the rig's intro trigger ("Out_Idle0";
// "Out_ThroneRoom_Intro" on the second-last level; "Out_Tower_Intro" on the last), 2.5 s, the
// boss's in cut-scene, the bars out, 0.5 s, then the HUD and play with gesture input on.
//
// After the last level the run is won: the next difficulty unlocks ("36467" = 1, 2, 3), the run
// ends (gems of the last level paid, mission "88636" task "88660" and "78894" task "78915" each by
// 1), the final page shows and the difficulty's prize bit of "36452" is set. The companion's
// death ends the run as a failure on the failure page, whose replay restarts the failed level at
// the same difficulty with score and gems at 0. Gesture input is on only while a level plays (and
// after unpausing); a recognised stroke that arrives later still attacks whatever phantoms are
// active.
//
// Console commands: "attack" (every gesture in turn), "UnlockAll", "SetStartLevel" n.
#include <cstdint>
#include <string>

#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/gesturebattle/DazezirData.h"
#include "minigames/gesturebattle/GestureTypes.h"

#include "minigames/gesturebattle/ContinuousGestureRecognizer.h"

namespace Engine {
class Animator;
class Camera;
class GameObject;
}  // namespace Engine

namespace GestureRecognizer {
class Gesture;
struct Result;
}  // namespace GestureRecognizer

namespace MiniGames::DorozuzArorizi {

class ContinuousGestureManager;
class DazezirLevelData;
class DazezirPlayer;
class DazezirShadowManager;
class DazezirUI;
class EnemyManager;
class GestureManager;
class ScoreManager;

enum class Difficulty : int32_t { Easy = 0, Medium = 1, Hard = 2, Expert = 3, Master = 4 };

class DaredarAdez : public MiniGames::MiniGameBase<DaredarAdez, DazezirData> {
  KVRT_TYPE(DaredarAdez, ::MiniGameBase, "MiniGames.DorozuzArorizi.DaredarAdez")
  KVRT_MEMBERS(DaredarAdez)

 public:
  static constexpr const char* kMissionRunWon = "78894";
  static constexpr const char* kMissionRunWonTask = "78915";
  static constexpr const char* kMissionRunEnded = "88636";
  static constexpr const char* kMissionRunEndedTask = "88660";

  DaredarAdez() = default;
  DaredarAdez(const DaredarAdez&) = default;

  Engine::Ref<GestureManager> gestureManager;
  Engine::Ref<ContinuousGestureManager> continuousGestureManager;
  Engine::Ref<EnemyManager> enemyManager;
  Engine::Ref<Engine::Camera> gameCam;
  Engine::Ref<DazezirUI> uiManager;
  Engine::Ref<DazezirLevelData> levelData;
  Engine::Ref<ScoreManager> scoreManager;
  Engine::Ref<Engine::GameObject> gestureIconCanvas;
  Engine::Ref<DazezirShadowManager> shadowManager;
  Engine::Ref<DazezirPlayer> player;
  bool godMode = false;
  bool testLevel = false;
  int32_t skipToTestLevel = 0;

  // --- life cycle ---
  void MStart() override;
  void StartGame() override;
  void Replay() override;
  void OnGamePaused() override;
  void OnGameUnPaused() override;
  void OnGlobalQuitConfirmationOpened() override;
  void OnGlobalQuitConfirmationClosed(const std::string& pressedButton) override;

  // --- run ---
  void SetGestureInputEnabled(bool enabled);
  bool GetGestureInputEnabled() const;
  void OnDifficultySelected(Difficulty difficulty);
  void RestartGame(bool showTitleScreen);
  void OnGestureRecognized(const GestureRecognizer::Gesture& gesture, const GestureRecognizer::Result& result);
  void OnGestureRecognized(const ContinuousGestureRecognizerResult& result);
  void HandleGestureRecoginized(GestureTypes type);
  void OnAttackComplete(int32_t hits, int32_t kills, int32_t bossHits, GestureTypes gesture);
  void OnLevelComplete(int32_t nextLevel);
  void OnPlayerHit();
  void OnPlayerDeath();
  void ShowHorizontalTutorial();
  void ShowVerticalTutorial();
  void HideTutorials();
  void UpdateEndLevelGems();

  // --- console ---
  void DoAllGestures();
  std::string UnlockAllDifficulties();
  std::string SetStartLevel(int32_t level);

  // --- state ---
  bool IsShowingTutorial() const { return _isShowingHorizontalTutorial || _isShowingVerticalTutorial; }
  bool DoHorizontalTutorial() const { return _doHorizontalTutorial; }
  bool DoVerticalTutorial() const { return _doVerticalTutorial; }
  int32_t GemsEarned() const { return _gemsEarned; }
  Difficulty SelectedDifficulty() const { return _selectedDifficulty; }
  int32_t ReplayLevelIndex() const { return _replayLevelIndex; }
  int32_t KillsThisRound() const { return _killsThisRound; }
  bool DifficultyMediumUnlocked() const;
  bool DifficultyHardUnlocked() const;
  bool DifficultyExpertUnlocked() const;
  void SetDifficultyMediumUnlocked(bool on);
  void SetDifficultyHardUnlocked(bool on);
  void SetDifficultyExpertUnlocked(bool on);
  bool RewardEasy() const;
  bool RewardMedium() const;
  bool RewardHard() const;
  bool RewardExpert() const;
  void SetReward(Difficulty difficulty, bool on);
  // True while the level sequence or the end of the run is running.
  bool SequenceRunning() const { return _sequenceRunning; }

 int32_t LevelCount() const;

 private:
  void StartSequence(Engine::Routine routine);
  Engine::Routine MoveToLevel(int32_t level);
  Engine::Routine EndGame(EWinCondition condition, int32_t level);
  Engine::Routine ReplayWhenStoryClosed();
  void SetRigTrigger(const std::string& trigger);
  int32_t TotalScore() const;
  void HandleQuitConfirmation(const std::string& pressedButton);

  Engine::Animator* _playerAnimator = nullptr;
  Difficulty _selectedDifficulty = Difficulty::Easy;
  int32_t _replayLevelIndex = -1;
  int32_t _killsThisRound = 0;
  int32_t _gemsEarned = 0;
  bool _difficultyMedium = false, _difficultyHard = false, _difficultyExpert = false;
  bool _isShowingHorizontalTutorial = false, _isShowingVerticalTutorial = false;
  bool _doHorizontalTutorial = false, _doVerticalTutorial = false;
  bool _rewardEasy = false, _rewardMedium = false, _rewardHard = false, _rewardExpert = false;
  bool _sequenceRunning = false;
  std::string _rigTrigger;
};

}  // namespace MiniGames::DorozuzArorizi
