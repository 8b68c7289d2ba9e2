/*
 * Runs the conveyor-sorting game as a series of waves. BeginGame resets the counters and sets up
 * wave 0, after which MUpdate advances a wave timer that drives belt speeds and spawners. Reported
 * matches and mismatches move two counters: reaching the match goal starts WaitAndSetupNextWave,
 * and reaching the miss limit starts EndGame. Both routines go through EndWave, which halts the
 * belts and clears the items, before they pay gems. The flags _gameStarted and _betweenWaves gate
 * the frame update and the scoring, so any change to the routines must keep them in step.
 */
#include "minigames/conveyor/SortingGameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/CoreSceneMusic.h"
#include "core/logging/Dbg.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/features/MiniGameDefs.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "minigames/conveyor/ConveyorBelt.h"
#include "minigames/conveyor/SortingAudio.h"
#include "minigames/conveyor/SortingItemSpawner.h"
#include "minigames/conveyor/SortingUIManager.h"
#include "minigames/conveyor/SortingUserData.h"
#include "minigames/framework/MinigamePhysicsInteractor.h"
#include "minigames/framework/SceneObjectPoolManager.h"

namespace MiniGames::Sorting {

namespace {

// Null when the chart is not loaded or has no such definition; the gem formulas then pay 0.
std::shared_ptr<MiniGameBalanceDef> SortingBalance(const char* defId) {
  return MiniGameBalanceChartData::HasInstance() ? MiniGameBalanceChartData::GetDefWithDefID(defId, false) : nullptr;
}

// The nearest integer, halves going to the even neighbour.
int32_t SortingRoundHalfEven(double value) {
  // 2.5 has low 2, which is even, and gives 2; 3.5 has low 3 and gives 4. Because floor is used,
  // the rest is never negative, even for negative values.
  const double low = std::floor(value);
  const double rest = value - low;
  if (rest > 0.5) return static_cast<int32_t>(low) + 1;
  if (rest < 0.5) return static_cast<int32_t>(low);
  return static_cast<int32_t>(std::fmod(low, 2.0) == 0 ? low : low + 1);
}

}  // namespace

Engine::MemberTable SortingData::MakeMemberTable() {
  return Engine::MemberTableBuilder<SortingData>("MiniGames.Sorting.SortingData").Build();
}

Engine::MemberTable SortingGameManager::ConveyorInfo::MakeMemberTable() {
  using C = SortingGameManager::ConveyorInfo;
  return Engine::MemberTableBuilder<C>("MiniGames.Sorting.SortingGameManager.ConveyorInfo")
      .Field("position", &C::position)
      .Field("speed", &C::speed)
      .Field("spawnStartTime", &C::spawnStartTime)
      .Field("spawnInterval", &C::spawnInterval)
      .Build();
}

Engine::MemberTable SortingGameManager::WaveInfo::MakeMemberTable() {
  using W = SortingGameManager::WaveInfo;
  return Engine::MemberTableBuilder<W>("MiniGames.Sorting.SortingGameManager.WaveInfo")
      .Field("matchGoal", &W::matchGoal)
      .Field("phantomItemSpawnChance", &W::phantomItemSpawnChance)
      .Field("conveyors", &W::conveyors)
      .Field("givesReward", &W::givesReward)
      .Field("rewardBit", &W::rewardBit)
      .Build();
}

Engine::MemberTable SortingGameManager::MakeMemberTable() {
  using S = SortingGameManager;
  return Engine::MemberTableBuilder<S>("MiniGames.Sorting.SortingGameManager")
      .Base<::MiniGameBase>()
      .Field("gameCamera", &S::gameCamera)
      .Field("uiManager", &S::uiManager)
      .Field("inputManager", &S::inputManager)
      .Field("poolManager", &S::poolManager)
      .Field("maxMismatches", &S::maxMismatches)
      .Field("sortingItemParent", &S::sortingItemParent)
      .Field("timeBetweenWaves", &S::timeBetweenWaves)
      .Field("additionalWaveGoal", &S::additionalWaveGoal)
      .Field("waves", &S::waves)
      .Field("spawners", &S::spawners)
      .Field("conveyors", &S::conveyors)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SortingGameManager);

// Copies the configured fields only. Wave number, counters, timer and flags are left out, so a
// copy does not take over a game in progress.
SortingGameManager::SortingGameManager(const SortingGameManager& other)
    : MiniGames::MiniGameBase<SortingGameManager, SortingData>(other),
      gameCamera(other.gameCamera),
      uiManager(other.uiManager),
      inputManager(other.inputManager),
      poolManager(other.poolManager),
      maxMismatches(other.maxMismatches),
      sortingItemParent(other.sortingItemParent),
      timeBetweenWaves(other.timeBetweenWaves),
      additionalWaveGoal(other.additionalWaveGoal),
      waves(other.waves),
      spawners(other.spawners),
      conveyors(other.conveyors) {}

const SortingGameManager::WaveInfo* SortingGameManager::CurrentWave() const {
  if (waves.empty()) return nullptr;
  // _currentWave keeps rising past the end of the list, and the clamp makes the last wave repeat
  // from then on. With 3 waves, a _currentWave of 5 gives waves[2].
  return &waves[static_cast<size_t>(std::clamp<int32_t>(_currentWave, 0, static_cast<int32_t>(waves.size()) - 1))];
}

// --- life cycle ---

void SortingGameManager::MStart() {
  MiniGames::MiniGameBase<SortingGameManager, SortingData>::MStart();
  // The belts stay at rest until BeginGame, since MUpdate sets no speeds before _gameStarted is
  // true.
  SetConveyorSpeeds(0.0f);
  DisableInput();
  // The scene's spawners stand switched off until a wave names them.
  for (const Engine::Ref<SortingItemSpawner>& spawner : spawners)
    if (SortingItemSpawner* s = spawner.get()) s->SetEnabled(false);
}

void SortingGameManager::StartGame() {
  MiniGames::MiniGameBase<SortingGameManager, SortingData>::StartGame();
  if (SortingUIManager* ui = uiManager.get()) {
    ui->SetupFlashupPool();
    ui->ShowHowToPlay();
  }
}

void SortingGameManager::BeginGame() {
  _overallGemsAwarded = 0;
  _sortingMismatches = 0;
  // Must be reset before SetupWave, whose wave display reads _currentWave and not the index passed
  // in.
  _currentWave = 0;
  SetupWave(0);
  EnableInput();
  _gameStarted = true;
  _betweenWaves = false;
  CoreSceneMusic::Restart();
}

void SortingGameManager::MUpdate() {
  MiniGames::MiniGameBase<SortingGameManager, SortingData>::MUpdate();
  const WaveInfo* wave = CurrentWave();
  // Between waves and after the game is lost this return matters: going on would set the belts to
  // the wave's speeds again after EndWave has stopped them.
  if (!_gameStarted || !wave || _betweenWaves) return;
  SetConveyorSpeeds(*wave);
  _waveTimer += Engine::Time::deltaTime();
  UpdateSpawners(*wave, _waveTimer);
}

void SortingGameManager::OnGamePaused() {
  MiniGames::MiniGameBase<SortingGameManager, SortingData>::OnGamePaused();
  DisableInput();
  SortingAudio::PauseConveyors();
}

void SortingGameManager::OnGameUnPaused() {
  MiniGames::MiniGameBase<SortingGameManager, SortingData>::OnGameUnPaused();
  EnableInput();
  SortingAudio::ResumeConveyors();
}

// --- waves ---

void SortingGameManager::SetupWave(int32_t index) {
  if (waves.empty()) return;
  const int32_t clamped = std::clamp<int32_t>(index, 0, static_cast<int32_t>(waves.size()) - 1);
  const WaveInfo& wave = waves[static_cast<size_t>(clamped)];
  _waveTimer = 0;
  _sortingMatches = 0;
  _sortingMismatches = 0;
  // Each wave beyond the list adds additionalWaveGoal once more to the last wave's goal. With 3
  // waves, a last goal of 20 and 5 extra, index 4 is clamped to 2 and gives 20 + 5 * 2 = 30.
  _waveMatchGoal = wave.matchGoal + (index > clamped ? additionalWaveGoal * (index - clamped) : 0);
  SetConveyorSpeeds(wave);
  // Time 0 switches on at once the spawners whose start time is 0 and keeps later ones off.
  UpdateSpawners(wave, 0);
  UpdateWaveCountUI();
  UpdateMatchCountUI();
  UpdateMissCountUI();
  SortingAudio::PlayStartConveyors();
  DBG_LOG("#Sorting# Wave " + std::to_string(index + 1) + " begins: goal " + std::to_string(_waveMatchGoal));
}

void SortingGameManager::SetConveyorSpeeds(float speed) {
  for (const Engine::Ref<ConveyorBelt>& belt : conveyors)
    if (ConveyorBelt* b = belt.get()) b->conveyorSpeed = speed;
}

void SortingGameManager::SetConveyorSpeeds(const WaveInfo& wave) {
  for (const ConveyorInfo& entry : wave.conveyors) {
    const auto at = static_cast<size_t>(entry.position);
    // The position indexes the belt list. A negative integer would convert to a huge size_t, so
    // this one comparison rejects both ends of the range.
    if (at >= conveyors.size()) continue;
    if (ConveyorBelt* belt = conveyors[at].get()) belt->conveyorSpeed = entry.speed;
  }
}

void SortingGameManager::UpdateSpawners(const WaveInfo& wave, float waveTime) {
  for (const ConveyorInfo& entry : wave.conveyors) {
    const auto at = static_cast<size_t>(entry.position);
    if (at >= spawners.size()) continue;
    SortingItemSpawner* spawner = spawners[at].get();
    if (!spawner) continue;
    // The chance, interval and parent are written before the spawner can be switched on below, so
    // it starts with this wave's values.
    spawner->badItemChance = wave.phantomItemSpawnChance;
    spawner->spawnInterval = entry.spawnInterval;
    spawner->spawnItemParent = sortingItemParent;
    // A negative start time keeps the spawner off for the whole wave. Otherwise it is switched
    // only when its state has to change: with a start of 2 it is off at 1.9 and turned on once at
    // 2 or later.
    if (entry.spawnStartTime < 0)
      spawner->SetEnabled(false);
    else if (waveTime >= entry.spawnStartTime && !spawner->enabled())
      spawner->SetEnabled(true);
    else if (waveTime < entry.spawnStartTime && spawner->enabled())
      spawner->SetEnabled(false);
  }
}

void SortingGameManager::OnSortingMatch(Engine::Vector3 position) {
  // Matches no longer count once the miss limit is reached, so a late match cannot win a wave that
  // is already lost.
  if (_betweenWaves || _sortingMismatches >= maxMismatches) return;
  ++_sortingMatches;
  SortingAudio::PlayItemMatch();
  UpdateMatchCountUI();
  ShowMatchFlashup(position);
  if (_sortingMatches >= _waveMatchGoal) {
    // Raised before the routine starts, so during the wave's end _currentWave already names the
    // next wave. The routine relies on this when it looks up the reward.
    ++_currentWave;
    StartCoroutine(WaitAndSetupNextWave(_currentWave));
  }
}

void SortingGameManager::OnSortingMismatch(Engine::Vector3 position) {
  // The counterpart of the test in OnSortingMatch: once the goal is met, late misses cost no
  // hearts and cannot end the game.
  if (_betweenWaves || !_gameStarted || _sortingMatches >= _waveMatchGoal) return;
  ++_sortingMismatches;
  UpdateMissCountUI();
  ShowMissFlashup(position);
  SortingAudio::PlayItemMiss();
  if (_sortingMismatches >= maxMismatches) StartCoroutine(EndGame());
}

void SortingGameManager::OnWaveComplete() {
  // Ends the wave without looking at the goal; the routine then pays for the matches made so far.
  ++_currentWave;
  StartCoroutine(WaitAndSetupNextWave(_currentWave));
}

void SortingGameManager::EnableInput() {
  if (MinigamePhysicsInteractor* input = inputManager.get()) input->SetEnabled(true);
}

void SortingGameManager::DisableInput() {
  if (MinigamePhysicsInteractor* input = inputManager.get()) input->SetEnabled(false);
}

void SortingGameManager::RemoveAllSortingItems() {
  if (SceneObjectPoolManager* pools = poolManager.get()) pools->ResetAllPools();
}

int32_t SortingGameManager::GemsForMatches(int32_t matches) {
  const auto perItem = SortingBalance(kGemsPerItemDef);
  // The product is rounded to whole gems with halves going to even, so 0.5 a match pays 2 gems for
  // 5 matches and 4 for 7.
  return perItem ? SortingRoundHalfEven(static_cast<double>(perItem->Float * static_cast<float>(matches))) : 0;
}

int32_t SortingGameManager::HeartBonus(int32_t hearts) {
  const auto perHeart = SortingBalance(kPerHeartBonusDef);
  return perHeart ? hearts * perHeart->Int : 0;
}

Engine::Routine SortingGameManager::WaitAndSetupNextWave(int32_t nextWave) {
  // Raised before the first wait, so that neither scoring nor MUpdate acts on the finished wave
  // while this routine is suspended.
  _betweenWaves = true;
  DisableInput();
  co_yield EndWave();
  // Hearts are the misses still allowed: a limit of 3 with 1 miss leaves 2. This must be read
  // before SetupWave clears the miss counter.
  const int32_t hearts = maxMismatches - _sortingMismatches;
  const int32_t bonus = HeartBonus(hearts);
  const int32_t gems = bonus + GemsForMatches(_sortingMatches);
  GiveGems(gems);
  _overallGemsAwarded += gems;
  DBG_LOG("#Sorting# Wave " + std::to_string(nextWave) + " finished: " + std::to_string(_sortingMatches) +
          " matches, " + std::to_string(hearts) + " hearts, " + std::to_string(gems) + " gems (bonus " +
          std::to_string(bonus) + ")");
  // _currentWave is already one ahead, so the finished wave is at _currentWave - 1. With 3 waves,
  // finishing the third makes it 3 and reads waves[2]; the next finish makes it 4 and skips the
  // block, so repeats of the last wave set no prize.
  if (_currentWave <= static_cast<int32_t>(waves.size()) && _currentWave >= 1) {
    const WaveInfo& finished = waves[static_cast<size_t>(_currentWave - 1)];
    if (finished.givesReward) MiniGameUserData::SortingGame::SetPrizeLevelCompleted(finished.rewardBit);
  }
  // Waits for the results display when there is a UI, and goes straight on when there is none.
  if (SortingUIManager* ui = uiManager.get()) co_yield ui->ShowWaveResultsAndWait(hearts, bonus, gems);
  CoreSceneMusic::Restart();
  co_yield Engine::WaitForSeconds{1.0f};
  // The new goal, timer and counters are in place before _betweenWaves is lowered, so scoring and
  // MUpdate resume on the new wave.
  SetupWave(nextWave);
  EnableInput();
  _betweenWaves = false;
}

Engine::Routine SortingGameManager::EndWave() {
  // Switches off every spawner, not just those the wave named, so that one the next wave leaves
  // out stays off.
  for (const Engine::Ref<SortingItemSpawner>& spawner : spawners)
    if (SortingItemSpawner* s = spawner.get()) s->SetEnabled(false);
  SetConveyorSpeeds(0.0f);
  SortingAudio::PlayStopConveyors();
  CoreSceneMusic::Stop();
  co_yield Engine::WaitForSeconds{timeBetweenWaves};
  // Items are cleared only after the pause, so they stay in the scene for timeBetweenWaves seconds
  // on the stopped belts.
  RemoveAllSortingItems();
}

Engine::Routine SortingGameManager::EndGame() {
  // Keeps MUpdate from restarting the belts and further misses from starting this routine a second
  // time.
  _gameStarted = false;
  DisableInput();
  co_yield EndWave();
  // No wave setup has run since the loss, so the counter still holds the lost wave's matches. They
  // are paid without a heart bonus.
  const int32_t gems = GemsForMatches(_sortingMatches);
  GiveGems(gems);
  _overallGemsAwarded += gems;
  // _currentWave was not raised on a loss, so adding 1 gives the number the player saw.
  DBG_LOG("#Sorting# Game over in wave " + std::to_string(_currentWave + 1) + ": " + std::to_string(_sortingMatches) +
          " matches pay " + std::to_string(gems) + " gems, " + std::to_string(_overallGemsAwarded) + " in all");
  if (SortingUIManager* ui = uiManager.get()) ui->ShowEndGameScreen(_overallGemsAwarded);
}

// --- displays ---

void SortingGameManager::UpdateWaveCountUI() {
  if (SortingUIManager* ui = uiManager.get()) ui->SetWaveCount(_currentWave + 1);
}

void SortingGameManager::UpdateMatchCountUI() {
  if (SortingUIManager* ui = uiManager.get()) ui->SetMatchCount(_sortingMatches, _waveMatchGoal);
}

void SortingGameManager::UpdateMissCountUI() {
  if (SortingUIManager* ui = uiManager.get()) ui->SetMissCount(_sortingMismatches);
}

void SortingGameManager::ShowMatchFlashup(Engine::Vector3 position) {
  if (SortingUIManager* ui = uiManager.get()) ui->ShowFlashup(ui->matchFlashupTemplate.get(), position);
}

void SortingGameManager::ShowMissFlashup(Engine::Vector3 position) {
  if (SortingUIManager* ui = uiManager.get()) ui->ShowFlashup(ui->missFlashupTemplate.get(), position);
  SortingAudio::PlayHeartBroken();
}

// --- console ---

void SortingGameManager::GivePoints(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    OnSortingMatch({});
    // Stops once the wave's end has begun, as OnSortingMatch would ignore the remaining points. A
    // count of zero or less does nothing.
    if (_betweenWaves) return;
  }
}

void SortingGameManager::DoBug6079() {
  // Leaves the wave one match short: a goal of 10 with 4 matches gives 5 points and reaches 9.
  // Three misses then come before the final match, which OnSortingMatch refuses if they have used
  // up maxMismatches.
  GivePoints(_waveMatchGoal - _sortingMatches - 1);
  for (int i = 0; i < 3; ++i) OnSortingMismatch({});
  OnSortingMatch({});
}

}  // namespace MiniGames::Sorting
