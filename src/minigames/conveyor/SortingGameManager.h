#pragma once
// Conveyor sorting: belts carry items that spawners drop on them; the player drops each good item
// (kinds A, B, C) into the receptacle of its kind and bad ones into the incinerator. A good item
// in its own receptacle is a match, a good item burned or any item released in a receptacle of
// another kind a miss. A wave ends when its match goal is reached and pays gems: the matches at
// balance "28801" each (rounded half to even) plus balance "28802" per heart left; a configured
// wave with `givesReward` sets its `rewardBit` in "36600" each time it is finished. The third miss
// of a wave (`maxMismatches`) ends the game, paying that wave's matches only. Past the configured
// waves the last one repeats with its goal raised by `additionalWaveGoal` per extra wave.
//
// Between waves (`_betweenWaves`) the belts ease to a stop, the spawners are off, the items
// vanish after `timeBetweenWaves`, the results screen waits for its next-wave button, and one
// second after it the next wave starts; matches and misses made meanwhile are ignored.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/framework/MiniGameBaseTyped.h"
#include "minigames/framework/MiniGameData.h"

class MinigamePhysicsInteractor;
class SceneObjectPoolManager;

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace MiniGames::Sorting {

class ConveyorBelt;
class SortingItemSpawner;
class SortingUIManager;

// The game keeps all its tuning in the scene and two balance defs; its def's JSON sets nothing.
struct SortingData : MiniGameDataOf<SortingData> {
  KVRT_MEMBERS(SortingData)
 public:
};

class SortingGameManager : public MiniGames::MiniGameBase<SortingGameManager, SortingData> {
  KVRT_TYPE(SortingGameManager, ::MiniGameBase, "MiniGames.Sorting.SortingGameManager")
  KVRT_MEMBERS(SortingGameManager)

 public:
  static constexpr const char* kGemsPerItemDef = "28801";   // SORTING_GEMSPERITEM (its float)
  static constexpr const char* kPerHeartBonusDef = "28802"; // SORTING_PERHEARTBONUS (its integer)

  // The index into `spawners` and `conveyors`.
  enum class ConveyorPosition : int32_t { Top = 0, Middle = 1, Bottom = 2 };

  struct ConveyorInfo {
    KVRT_MEMBERS(ConveyorInfo)
   public:
    ConveyorPosition position = ConveyorPosition::Top;
    float speed = 0;           // the belt's target, units a second
    float spawnStartTime = 0;  // seconds into the wave; negative: off all wave
    float spawnInterval = 0;
  };

  struct WaveInfo {
    KVRT_MEMBERS(WaveInfo)
   public:
    int32_t matchGoal = 0;
    float phantomItemSpawnChance = 0.25f;
    std::vector<ConveyorInfo> conveyors;
    bool givesReward = false;
    int32_t rewardBit = 0;
  };

  SortingGameManager() = default;
  SortingGameManager(const SortingGameManager& other);

  Engine::Ref<Engine::Camera> gameCamera;
  Engine::Ref<SortingUIManager> uiManager;
  Engine::Ref<MinigamePhysicsInteractor> inputManager;
  Engine::Ref<SceneObjectPoolManager> poolManager;
  int32_t maxMismatches = 3;
  Engine::Ref<Engine::Transform> sortingItemParent;
  float timeBetweenWaves = 2;
  int32_t additionalWaveGoal = 10;
  std::vector<WaveInfo> waves;
  std::vector<Engine::Ref<SortingItemSpawner>> spawners;
  std::vector<Engine::Ref<ConveyorBelt>> conveyors;

  // The run's state, read by the screens and tests.
  int32_t currentWaveIndex() const { return _currentWave; }
  float waveTimer() const { return _waveTimer; }
  int32_t waveMatchGoal() const { return _waveMatchGoal; }
  int32_t sortingMatches() const { return _sortingMatches; }
  int32_t sortingMismatches() const { return _sortingMismatches; }
  bool gameStarted() const { return _gameStarted; }
  bool betweenWaves() const { return _betweenWaves; }
  int32_t overallGemsAwarded() const { return _overallGemsAwarded; }

  // The entry of `waves` at the current wave, clamped to the list; none for an empty list.
  const WaveInfo* CurrentWave() const;

  void MStart() override;
  void MUpdate() override;
  void StartGame() override;
  void OnGamePaused() override;
  void OnGameUnPaused() override;

  void BeginGame();
  void SetupWave(int32_t index);
  void SetConveyorSpeeds(float speed);
  void SetConveyorSpeeds(const WaveInfo& wave);
  void UpdateSpawners(const WaveInfo& wave, float waveTime);
  void OnSortingMatch(Engine::Vector3 position);
  void OnSortingMismatch(Engine::Vector3 position);
  void EnableInput();
  void DisableInput();
  void RemoveAllSortingItems();
  void OnWaveComplete();

  Engine::Routine WaitAndSetupNextWave(int32_t nextWave);
  Engine::Routine EndWave();
  Engine::Routine EndGame();

  void UpdateWaveCountUI();
  void UpdateMatchCountUI();
  void UpdateMissCountUI();
  void ShowMatchFlashup(Engine::Vector3 position);
  void ShowMissFlashup(Engine::Vector3 position);

  // Console commands.
  void GivePoints(int32_t count);
  void DoBug6079();

  // Gems for `matches` at balance "28801", halves to the even neighbour; 0 without the def.
  static int32_t GemsForMatches(int32_t matches);
  // `hearts` × balance "28802"; 0 without the def.
  static int32_t HeartBonus(int32_t hearts);

 private:
  int32_t _currentWave = 0;
  float _waveTimer = 0;
  int32_t _waveMatchGoal = 0;
  int32_t _sortingMatches = 0;
  int32_t _sortingMismatches = 0;
  bool _gameStarted = false;
  bool _betweenWaves = false;
  int32_t _overallGemsAwarded = 0;
};

}  // namespace MiniGames::Sorting
