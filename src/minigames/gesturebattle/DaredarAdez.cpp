/*
 * Runs the gesture battle from title screen to final page, passing events between the player rig,
 * enemies, score, UI and stored progress. Choosing a difficulty starts the MoveToLevel coroutine;
 * OnLevelComplete starts it again for the next level or, after the last one, starts EndGame, as
 * OnPlayerDeath also does. Recognised gestures from either recogniser meet in
 * HandleGestureRecoginized, and OnAttackComplete turns the outcome into score, kills and tutorial
 * state. The coroutines share _selectedDifficulty, _replayLevelIndex, _gemsEarned and
 * _killsThisRound, so the order in which these are paid out, shown and cleared matters.
 */
#include "minigames/gesturebattle/DaredarAdez.h"

#include "core/logging/Dbg.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/gesturebattle/ContinuousGestureManager.h"
#include "minigames/gesturebattle/DazezirAudio.h"
#include "minigames/gesturebattle/DazezirLevelData.h"
#include "minigames/gesturebattle/DazezirPlayer.h"
#include "minigames/gesturebattle/DazezirUI.h"
#include "minigames/gesturebattle/DorozuzAroriziUserData.h"
#include "minigames/gesturebattle/EnemyManager.h"
#include "minigames/gesturebattle/GestureManager.h"
#include "minigames/gesturebattle/ScoreManager.h"
#include "util/scene/ObjectShaker.h"
#include "world/Missions.h"

namespace MiniGames::DorozuzArorizi {

namespace {
using Stored = MiniGameUserData::DorozuzArorizi;
// Master leaves the switch to share the final return with values outside the enum, so a name
// always comes back.
const char* DifficultyName(Difficulty d) {
  switch (d) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Medium: return "Medium";
    case Difficulty::Hard: return "Hard";
    case Difficulty::Expert: return "Expert";
    case Difficulty::Master: break;
  }
  return "Master";
}
}  // namespace

Engine::MemberTable DaredarAdez::MakeMemberTable() {
  using G = DaredarAdez;
  // Holds the scene references and the test switches; run state such as _replayLevelIndex and
  // _gemsEarned is not in the table.
  return Engine::MemberTableBuilder<G>("MiniGames.DorozuzArorizi.DaredarAdez")
      .Base<::MiniGameBase>()
      .Field("gestureManager", &G::gestureManager)
      .Field("continuousGestureManager", &G::continuousGestureManager)
      .Field("enemyManager", &G::enemyManager)
      .Field("gameCam", &G::gameCam)
      .Field("uiManager", &G::uiManager)
      .Field("levelData", &G::levelData)
      .Field("scoreManager", &G::scoreManager)
      .Field("gestureIconCanvas", &G::gestureIconCanvas)
      .Field("shadowManager", &G::shadowManager)
      .Field("player", &G::player)
      .Field("godMode", &G::godMode)
      .Field("testLevel", &G::testLevel)
      .Field("skipToTestLevel", &G::skipToTestLevel)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DaredarAdez);

// --- life cycle ---

void DaredarAdez::MStart() {
  MiniGames::MiniGameBase<DaredarAdez, DazezirData>::MStart();
  _difficultyMedium = false;
  _difficultyHard = false;
  SetGestureInputEnabled(false);
  // -1 means that no failed level is waiting to be replayed, so the next run starts at level 0.
  _replayLevelIndex = -1;
  // The scene's wiring of the recognisers' events.
  if (GestureManager* input = gestureManager.get())
    input->OnGestureRecognition.Add(
        [this](const GestureRecognizer::Gesture& g, const GestureRecognizer::Result& r) { OnGestureRecognized(g, r); });
  if (ContinuousGestureManager* input = continuousGestureManager.get())
    input->OnContinuousGestureRecognition.Add([this](const ContinuousGestureRecognizer::Result& r) { OnGestureRecognized(r); });
}

void DaredarAdez::StartGame() {
  DazezirPlayer* rig = player.get();
  // Cached for the coroutines, which test it before each use; it stays null when there is no rig.
  _playerAnimator = rig ? rig->rigAnimator.get() : nullptr;
  if (rig) {
    rig->CreatePet();
    rig->SetHealth(_miniGameData.startHealth);
  }
  if (DazezirShadowManager* shadows = shadowManager.get()) shadows->UpdateShadowSettings();
  if (DazezirUI* ui = uiManager.get()) {
    ui->ShowTitleScreen(DifficultyMediumUnlocked(), DifficultyHardUnlocked(), DifficultyExpertUnlocked());
    ui->SetFullHealth();
  }
}

void DaredarAdez::Replay() {
  ::MiniGameBase::Replay();
  // The difficulty is still the one last chosen, and EndGame has left the failed level in
  // _replayLevelIndex, so OnDifficultySelected needs nothing more to resume there.
  StartCoroutine(ReplayWhenStoryClosed());
}

Engine::Routine DaredarAdez::ReplayWhenStoryClosed() {
  // MoveToLevel waits for its own story page to be open. If the final page were still up, that
  // wait would pass at once on the wrong page. A missing UI ends the wait here.
  co_yield Engine::WaitWhile{[this] { return uiManager.get() && uiManager->IsStoryBookOpen(); }};
  OnDifficultySelected(_selectedDifficulty);
}

void DaredarAdez::OnGamePaused() {
  ::MiniGameBase::OnGamePaused();
  if (EnemyManager* enemies = enemyManager.get()) enemies->PauseFloatLoops();
  SetGestureInputEnabled(false);
  // The shake is ended rather than suspended; OnGameUnPaused does not start it again.
  if (Engine::Camera* cam = gameCam.get()) ObjectShaker::StopShake(cam->gameObject());
}

void DaredarAdez::OnGameUnPaused() {
  ::MiniGameBase::OnGameUnPaused();
  if (EnemyManager* enemies = enemyManager.get()) enemies->ResumeFloatLoops();
  SetGestureInputEnabled(true);
}

void DaredarAdez::OnGlobalQuitConfirmationOpened() { Pause(); }

void DaredarAdez::OnGlobalQuitConfirmationClosed(const std::string& pressedButton) {
  // Any button other than "btn_yes" counts as staying in the game and lifts the pause set when the
  // confirmation opened.
  if (pressedButton == "btn_yes")
    ExitGame();
  else
    UnPause();
}

// --- stored progress ---

bool DaredarAdez::DifficultyMediumUnlocked() const { return _difficultyMedium || Stored::GetHighestLevelUnLocked() >= 1; }
// Either the flag in memory or the stored level is enough. A stored level of 2 opens Medium and
// Hard but not Expert.
bool DaredarAdez::DifficultyHardUnlocked() const { return _difficultyHard || Stored::GetHighestLevelUnLocked() >= 2; }
bool DaredarAdez::DifficultyExpertUnlocked() const { return _difficultyExpert || Stored::GetHighestLevelUnLocked() >= 3; }

// Switching off clears only the flag in memory; the stored level is left alone, so the getter can
// still answer true. The Hard and Expert setters work the same way.
void DaredarAdez::SetDifficultyMediumUnlocked(bool on) {
  _difficultyMedium = on;
  if (on) Stored::SetHighestLevelUnLocked(1);
}
void DaredarAdez::SetDifficultyHardUnlocked(bool on) {
  _difficultyHard = on;
  if (on) Stored::SetHighestLevelUnLocked(2);
}
void DaredarAdez::SetDifficultyExpertUnlocked(bool on) {
  _difficultyExpert = on;
  if (on) Stored::SetHighestLevelUnLocked(3);
}

bool DaredarAdez::RewardEasy() const { return _rewardEasy || Stored::GetPrizeLevelCompleted(0); }
bool DaredarAdez::RewardMedium() const { return _rewardMedium || Stored::GetPrizeLevelCompleted(1); }
bool DaredarAdez::RewardHard() const { return _rewardHard || Stored::GetPrizeLevelCompleted(2); }
bool DaredarAdez::RewardExpert() const { return _rewardExpert || Stored::GetPrizeLevelCompleted(3); }

// The enum value doubles as the index of the stored prize, Easy 0 to Expert 3. Master returns
// before the store because it has no prize, and switching off never touches stored prizes.
void DaredarAdez::SetReward(Difficulty difficulty, bool on) {
  switch (difficulty) {
    case Difficulty::Easy: _rewardEasy = on; break;
    case Difficulty::Medium: _rewardMedium = on; break;
    case Difficulty::Hard: _rewardHard = on; break;
    case Difficulty::Expert: _rewardExpert = on; break;
    case Difficulty::Master: return;
  }
  if (on) Stored::SetPrizeLevelCompleted(static_cast<int32_t>(difficulty));
}

// --- run ---

int32_t DaredarAdez::LevelCount() const {
  // Without level data the count is 0, so callers must compare an index with it before reading
  // `levels`.
  const DazezirLevelData* data = levelData.get();
  return data ? static_cast<int32_t>(data->levels.size()) : 0;
}

int32_t DaredarAdez::TotalScore() const {
  const ScoreManager* score = scoreManager.get();
  return score ? score->TotalScore() : 0;
}

void DaredarAdez::SetGestureInputEnabled(bool enabled) {
  if (GestureManager* input = gestureManager.get()) input->gameObject()->SetActive(enabled);
}

bool DaredarAdez::GetGestureInputEnabled() const {
  const GestureManager* input = gestureManager.get();
  return input && input->gameObject()->activeSelf();
}

// Only remembers the name; MoveToLevel fires it later. That lets a later choice replace an earlier
// one before the animator sees either.
void DaredarAdez::SetRigTrigger(const std::string& trigger) { _rigTrigger = trigger; }

void DaredarAdez::StartSequence(Engine::Routine routine) { StartCoroutine(std::move(routine)); }

void DaredarAdez::OnDifficultySelected(Difficulty difficulty) {
  _selectedDifficulty = difficulty;
  if (DazezirUI* ui = uiManager.get()) ui->SetFullHealth();
  int32_t level = 0;
  // The replay index is used once. After a loss at index 3 the run starts at 3, logged as level 4,
  // and the index returns to -1 so that a later choice of difficulty begins at 0.
  if (_replayLevelIndex >= 0) {
    level = _replayLevelIndex;
    _replayLevelIndex = -1;
  }
  DBG_LOG(std::string("#GestureBattle# Run on ") + DifficultyName(difficulty) + " from level " + std::to_string(level + 1));
  StartSequence(MoveToLevel(level));
}

Engine::Routine DaredarAdez::MoveToLevel(int32_t level) {
  // Stays true across all the waits below and is cleared only once the enemies have started and
  // input is on.
  _sequenceRunning = true;
  DazezirUI* ui = uiManager.get();
  DazezirAudio::StopAmbientLoops();
  SetGestureInputEnabled(false);
  SetRigTrigger("Out_Idle0");
  if (ui) ui->HideHUD();
  _doHorizontalTutorial = false;
  _doVerticalTutorial = false;

  EnemyManager* enemies = enemyManager.get();
  // Settles the level just played. A start above level 0 with no current level has nothing to pay
  // and takes the next branch. The payout must come before ShowStoryPopup, which displays the
  // updated _gemsEarned.
  if (level > 0 && enemies && enemies->CurrentLevel() >= 0) {
    UpdateEndLevelGems();
    SendAchievementUpdate(_killsThisRound, true);
    _killsThisRound = 0;
    if (ui) ui->CinematicBarsIn();
    co_yield Engine::WaitForSeconds{0.5f};
    if (_playerAnimator) _playerAnimator->SetTrigger(_rigTrigger);
    co_yield Engine::WaitForSeconds{1.0f};
  } else if (level != 0 || _selectedDifficulty != Difficulty::Easy) {
    // Reached by level 0 on a difficulty other than Easy and by later levels with nothing to
    // settle; the how-to-play popup and the gesture hints are left out.
    if (ui) ui->CinematicBarsIn();
  } else {
    if (ui) {
      ui->ShowHowToPlay();
      // The popup may not be open yet when ShowHowToPlay returns. Waiting for it to open first
      // keeps the second wait from passing before the player has seen it.
      co_yield Engine::WaitUntil{[ui] { return ui->IsHowToPlayOpen(); }};
      co_yield Engine::WaitWhile{[ui] { return ui->IsHowToPlayOpen(); }};
    }
    _doHorizontalTutorial = true;
    _doVerticalTutorial = true;
    if (ui) ui->CinematicBarsIn();
  }

  if (ui) {
    ui->ShowStoryPopup(level, TotalScore(), _gemsEarned);
    // From here until the wait for closing below, the story page is open, and the rig is
    // restarted, moved and healed in that time.
    co_yield Engine::WaitUntil{[ui] { return ui->IsStoryBookOpen(); }};
  }
  if (_playerAnimator) {
    _playerAnimator->SetInteger("CurrentLevel", level);
    _playerAnimator->SetTrigger("Restart");
  }
  co_yield Engine::WaitForEndOfFrame{};

  DazezirLevelData* data = levelData.get();
  const int32_t count = LevelCount();
  if (DazezirPlayer* rig = player.get()) {
    // The index is checked against the count before it is used; a level without a camera node
    // leaves the rig where it was.
    if (data && level < count)
      if (Engine::Transform* node = data->levels[static_cast<size_t>(level)].cameraNode.get()) {
        rig->transform()->SetParent(node, false);
        rig->transform()->SetLocalPosition({0, 0, 0});
      }
    rig->SetHealth(_miniGameData.startHealth);
  }
  if (ui) {
    ui->SetFullHealth();
    co_yield Engine::WaitWhile{[ui] { return ui->IsStoryBookOpen(); }};
  }

  DazezirAudio::HandleLevelChange(level);
  GestureManager* input = gestureManager.get();
  // Set on every level, so a run that starts after the last level's 20 gets 50 back.
  if (input) input->strokeCameraDepth = 50;
  // With five levels, index 3 gets the throne room intro and index 4 the tower intro; lower ones
  // keep "Out_Idle0" from the start of the sequence.
  if (count == level + 2) SetRigTrigger("Out_ThroneRoom_Intro");
  if (level >= count - 1) {
    SetRigTrigger("Out_Tower_Intro");
    if (input) input->strokeCameraDepth = 20;
  }
  if (_playerAnimator) _playerAnimator->SetTrigger(_rigTrigger);
  co_yield Engine::WaitForSeconds{2.5f};

  Enemy* boss = data && level < count ? data->levels[static_cast<size_t>(level)].levelBoss.get() : nullptr;
  // The cast gives null both for a level without a boss and for a boss without cut-scenes, so
  // either case goes straight on.
  if (auto* cutScenes = dynamic_cast<ILevelCutScenes*>(boss)) {
    cutScenes->LevelInCutScene();
    co_yield Engine::WaitWhile{[cutScenes] { return cutScenes->CutSceneRunning(); }};
  }
  if (ui) ui->CinematicBarsOut();
  co_yield Engine::WaitForSeconds{0.5f};

  if (ui) {
    ui->ShowHUD();
    ui->UpdateScore(TotalScore());
    ui->UpdateLevelText(level + 1);
  }
  // Enemies start before gesture input comes on, so the player's first stroke meets a level that
  // has been set up.
  if (enemies) enemies->StartLevel(level, static_cast<int32_t>(_selectedDifficulty));
  SetGestureInputEnabled(true);
  _sequenceRunning = false;
}

// Clears the run's enemies, scores, gems, health and hints but keeps _selectedDifficulty. With
// `showTitleScreen` the pending replay is dropped as well; without it _replayLevelIndex survives,
// which the replay after a loss depends on.
void DaredarAdez::RestartGame(bool showTitleScreen) {
  if (EnemyManager* enemies = enemyManager.get()) enemies->Restart();
  if (ScoreManager* score = scoreManager.get()) {
    score->ResetCurrentLevelScore();
    // Both scores, not the combo: it lapses through its window.
    const int32_t combo = score->Combo();
    const float timer = score->ComboTimer();
    score->ResetScore();
    score->SetCombo(combo);
    score->SetComboTimer(timer);
  }
  _gemsEarned = 0;
  if (DazezirPlayer* rig = player.get()) {
    rig->Restart();
    rig->SetHealth(_miniGameData.startHealth);
  }
  HideTutorials();
  DazezirUI* ui = uiManager.get();
  if (ui) ui->HideResults();
  if (showTitleScreen) {
    if (ui) {
      ui->CinematicBarsOut();
      ui->ShowTitleScreen(DifficultyMediumUnlocked(), DifficultyHardUnlocked(), DifficultyExpertUnlocked());
    }
    _replayLevelIndex = -1;
  }
}

void DaredarAdez::OnGestureRecognized(const GestureRecognizer::Gesture& /*gesture*/, const GestureRecognizer::Result& result) {
  // Each recogniser has its own result type, so both overloads reduce theirs to a GestureTypes
  // value and share everything after that.
  HandleGestureRecoginized(GestureManager::GetTypeFromResult(result));
}

void DaredarAdez::OnGestureRecognized(const ContinuousGestureRecognizer::Result& result) {
  HandleGestureRecoginized(ContinuousGestureManager::GetTypeFromResult(result));
}

// Tests neither the input switch nor whether anything can be hit, so the stinger plays for each
// gesture that gets here. Hits and misses are told apart only in OnAttackComplete.
void DaredarAdez::HandleGestureRecoginized(GestureTypes type) {
  DBG_LOG(std::string("#GestureBattle# Gesture ") + GestureTypeName(type));
  DazezirAudio::PlayGestureSuccessStinger();
  if (EnemyManager* enemies = enemyManager.get()) enemies->OnGestureAttack(type);
  if (DazezirPlayer* rig = player.get()) rig->OnGestureComlpeted(type);
}

void DaredarAdez::OnAttackComplete(int32_t hits, int32_t kills, int32_t bossHits, GestureTypes gesture) {
  ScoreManager* score = scoreManager.get();
  DazezirUI* ui = uiManager.get();
  // Boss hits are counted apart from phantom hits, and either kind makes the attack a success.
  // With hits 2, kills 1 and bossHits 0, two phantom hits are scored and one kill is added. With
  // both hit counts at 0 the combo timer is set to -1 and `kills` is ignored.
  if (hits > 0 || bossHits > 0) {
    if (gesture == GestureTypes::Vertical) {
      // A successful stroke withdraws the hint's permission even if the hint was never shown, so a
      // player who already knows the gesture is not taught it.
      _doVerticalTutorial = false;
      if (_isShowingVerticalTutorial) {
        _isShowingVerticalTutorial = false;
        if (ui) ui->HideVerticalGestureTutorial();
      }
    } else if (gesture == GestureTypes::Horizontal) {
      _doHorizontalTutorial = false;
      if (_isShowingHorizontalTutorial) {
        _isShowingHorizontalTutorial = false;
        if (ui) ui->HideHorizontalGestureTutorial();
      }
    }
    if (DazezirPlayer* rig = player.get()) rig->OnAttackSuccess();
    if (score && hits > 0) score->OnHitPhantoms(hits);
    if (score && bossHits > 0) score->OnHitBoss(bossHits);
    _killsThisRound += kills;
  } else if (score) {
    score->SetComboTimer(-1);
  }
  if (ui) ui->UpdateScore(TotalScore());
}

void DaredarAdez::OnLevelComplete(int32_t next) {
  // `next` is the index after the finished level. With five levels, 4 moves on to the last level
  // and 5 wins the run, with EndGame receiving 4.
  if (next < LevelCount()) {
    DazezirAudio::PlayLevelStinger(next - 1);
    StartSequence(MoveToLevel(next));
    return;
  }
  DazezirAudio::PlaySuccessStinger();
  switch (_selectedDifficulty) {
    case Difficulty::Easy: SetDifficultyMediumUnlocked(true); break;
    case Difficulty::Medium: SetDifficultyHardUnlocked(true); break;
    case Difficulty::Hard: SetDifficultyExpertUnlocked(true); break;
    // Winning on Expert has no further difficulty to unlock.
    default: break;
  }
  StartSequence(EndGame(EWinCondition::SUCCESS, next - 1));
  Missions::UpdateMissionProgress(kMissionRunWon, kMissionRunWonTask, 1);
}

Engine::Routine DaredarAdez::EndGame(EWinCondition condition, int32_t level) {
  _sequenceRunning = true;
  DazezirUI* ui = uiManager.get();
  SetGestureInputEnabled(false);
  // A lost run is settled too: the failed level's gems are paid and its kills reported, just as
  // after a win.
  UpdateEndLevelGems();
  SendAchievementUpdate(_killsThisRound, true);
  _killsThisRound = 0;
  if (ui) {
    ui->HideHUD();
    ui->CinematicBarsIn();
  }
  if (condition == EWinCondition::SUCCESS) {
    DazezirLevelData* data = levelData.get();
    const int32_t count = LevelCount();
    // A win always comes from the last level, so the boss is looked up there and not through
    // `level`.
    Enemy* boss = data && count > 0 ? data->levels[static_cast<size_t>(count - 1)].levelBoss.get() : nullptr;
    if (auto* cutScenes = dynamic_cast<ILevelCutScenes*>(boss)) {
      cutScenes->LevelOutCutScene();
      co_yield Engine::WaitWhile{[cutScenes] { return cutScenes->CutSceneRunning(); }};
    }
    Missions::UpdateMissionProgress(kMissionRunEnded, kMissionRunEndedTask, 1);
  }
  co_yield Engine::WaitForSeconds{1.0f};
  // A win at index 4 shows page 5 and leaves no replay; a loss at index 2 shows page -1 and stores
  // 2 for the replay.
  const int32_t chapter = condition == EWinCondition::SUCCESS ? level + 1 : -1;
  _replayLevelIndex = condition == EWinCondition::SUCCESS ? -1 : level;
  DBG_LOG(std::string("#GestureBattle# Run ") + (condition == EWinCondition::SUCCESS ? "won" : "lost") + " on " +
          DifficultyName(_selectedDifficulty) + " at level " + std::to_string(level + 1) + ": score " +
          std::to_string(TotalScore()) + ", gems " + std::to_string(_gemsEarned));
  if (ui) {
    ui->ShowStoryPopup(chapter, TotalScore(), _gemsEarned);
    // RestartGame sets score and gems to 0, so it must wait until the page has been given their
    // values; the reset then happens with the page open.
    co_yield Engine::WaitUntil{[ui] { return ui->IsStoryBookOpen(); }};
  }
  if (condition == EWinCondition::SUCCESS) SetReward(_selectedDifficulty, true);
  // False keeps the title screen away from the final page and preserves the replay index set
  // above.
  RestartGame(false);
  _sequenceRunning = false;
}

void DaredarAdez::UpdateEndLevelGems() {
  ScoreManager* score = scoreManager.get();
  // The gems are computed from the current level's score, so this must happen before that score is
  // reset. _gemsEarned sums the whole run for the story pages, while GiveGems receives only this
  // level's share.
  const int32_t gems = score ? score->ComputeGemsForCurrentLevel() : 0;
  if (score) score->ResetCurrentLevelScore();
  DBG_LOG("#GestureBattle# Level gems " + std::to_string(gems));
  GiveGems(gems);
  _gemsEarned += gems;
}

void DaredarAdez::OnPlayerHit() {
  DazezirUI* ui = uiManager.get();
  if (ui) {
    // The display copies the rig's health, so the damage has to be taken off the rig before this
    // is called.
    if (DazezirPlayer* rig = player.get()) ui->SetHealth(rig->Health());
    ui->ShowHitScrim();
  }
  if (Engine::Camera* cam = gameCam.get()) {
    Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    ObjectShaker::Shake(cam->gameObject(), 1.33f, 0.03f, {0.03f, 0.03f, 0.015f}, &curve);
  }
  if (EnemyManager* enemies = enemyManager.get()) enemies->OnPlayerHit();
}

void DaredarAdez::OnPlayerDeath() {
  DazezirAudio::PlayDeathStinger();
  SetGestureInputEnabled(false);
  const EnemyManager* enemies = enemyManager.get();
  // The level at the moment of death becomes the one to replay; without an enemy manager it falls
  // back to 0.
  StartSequence(EndGame(EWinCondition::FAILURE, enemies ? enemies->CurrentLevel() : 0));
}

void DaredarAdez::ShowHorizontalTutorial() {
  if (DazezirUI* ui = uiManager.get()) ui->ShowHorizontalGestureTutorial();
  // Showing the hint uses up its permission, which only MoveToLevel grants again, at level 0 on
  // Easy.
  _isShowingHorizontalTutorial = true;
  _doHorizontalTutorial = false;
}

void DaredarAdez::ShowVerticalTutorial() {
  if (DazezirUI* ui = uiManager.get()) ui->ShowVerticalGestureTutorial();
  _isShowingVerticalTutorial = true;
  _doVerticalTutorial = false;
}

// Hides both hints whether or not they are showing, and clears the showing flags even without a
// UI. The permissions are left as they are, so a hint still allowed can appear later.
void DaredarAdez::HideTutorials() {
  if (DazezirUI* ui = uiManager.get()) {
    ui->HideHorizontalGestureTutorial();
    ui->HideVerticalGestureTutorial();
  }
  _isShowingHorizontalTutorial = false;
  _isShowingVerticalTutorial = false;
}

// --- console ---

void DaredarAdez::DoAllGestures() {
  // Each type takes the same path as a drawn gesture, so each one plays the stinger and attacks.
  for (GestureTypes type : {GestureTypes::Vertical, GestureTypes::Horizontal, GestureTypes::ArrowDown, GestureTypes::ArrowLeft,
                            GestureTypes::ArrowRight, GestureTypes::ArrowUp, GestureTypes::Cirlce, GestureTypes::Heart,
                            GestureTypes::Infinity})
    HandleGestureRecoginized(type);
}

std::string DaredarAdez::UnlockAllDifficulties() {
  // Called in ascending order so that the last value stored is 3, the highest; the unlocks
  // therefore outlast this run.
  SetDifficultyMediumUnlocked(true);
  SetDifficultyHardUnlocked(true);
  SetDifficultyExpertUnlocked(true);
  if (DazezirUI* ui = uiManager.get()) ui->ShowTitleScreen(DifficultyMediumUnlocked(), DifficultyHardUnlocked(), DifficultyExpertUnlocked());
  return "All difficulties unlocked!";
}

std::string DaredarAdez::SetStartLevel(int32_t level) {
  // The argument counts from 1 and the field from 0: with five levels, 3 stores 2 and turns the
  // test level on. An argument of 0 stores -1 but turns it off, so skipToTestLevel is meaningful
  // only while testLevel is true.
  skipToTestLevel = level - 1;
  if (level < 1 || level > LevelCount()) {
    testLevel = false;
    return std::string("testLevel") + " off";
  }
  testLevel = true;
  return std::string("testLevel") + " on, starting on level " + std::to_string(level);
}

}  // namespace MiniGames::DorozuzArorizi
