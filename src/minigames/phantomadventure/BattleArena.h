#pragma once
// The adventure's battle stage, least form: a battle against one enemy phantom as a series of tap
// sequences. `StartBattleSequence` takes the phantom's timing record (its tap buttons get it) and,
// 3 s later, listens to the tap results and starts the first sequence; a sequence shows its
// buttons one after another `timeBetweenTaps` apart and ends at the first Failure or once
// `tapsPerSequence` results came, graded by the mean time. A graded sequence is a player attack
// (one seed, the hit reward); the last one wins the battle: the phantom dies, the totals go to
// `PhDGame::AwardCoins` with the kill reward and `PhDGame::ReturnFromBattleArena` follows. A failed
// sequence is a phantom attack: one strike, the death test, and the next sequence while the player
// lives. What it records: set-ups, battles started (the phantoms' object names), sequences started,
// resets. No arena figures, timeline, shuffle, don't-tap buttons, camera shake or result flash-ups.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/phantomadventure/TimingBasedTapUI.h"

namespace MiniGames::PhD {

class PhDEnemyPhantom;

class BattleArena : public SceneBehaviour {
  KVRT_TYPE(BattleArena, SceneBehaviour, "MiniGames.PhD.BattleArena")
  KVRT_MEMBERS(BattleArena)

 public:
  BattleArena() = default;
  BattleArena(const BattleArena& other)
      : SceneBehaviour(other), randomTapUISet(other.randomTapUISet), sequenceTapUISet(other.sequenceTapUISet) {}
  ~BattleArena() override;

  std::vector<Engine::Ref<TimingBasedTapUI>> randomTapUISet;
  std::vector<Engine::Ref<TimingBasedTapUI>> sequenceTapUISet;
  std::vector<Engine::Ref<TimingBasedTapUI>> _tapUIs;
  TBTM_Data timingData;
  Engine::Ref<PhDEnemyPhantom> currentEnemy;
  int32_t sequenceCount = 0;
  int32_t tapsPerSequence = 0;

  int32_t setups = 0;
  std::vector<std::string> battles;
  int32_t sequencesStarted = 0;
  int32_t resets = 0;

  bool BattleRunning() const { return battleRunning_; }
  void Setup() { ++setups; }
  void StartBattleSequence(PhDEnemyPhantom* enemy);
  void SetDifficulty(const TBTM_Data& data);
  void StartTapSequence();
  void OnTapCompleted(TapResult result, float normalizedTime);
  void OnSequenceComplete(TapResult result);
  // Ends a won battle.
  void FinishBattleSequence();
  void ResetArena();

 private:
  static Engine::Routine BeginBattle(Engine::Ref<BattleArena> self, int32_t battle);
  static Engine::Routine ShowTaps(Engine::Ref<BattleArena> self, int32_t sequence);
  void ListenToTaps(bool listen);
  void HideTaps();

  bool battleRunning_ = false;
  int32_t battleSerial_ = 0;
  int32_t sequenceSerial_ = 0;
  int32_t tapCount_ = 0;
  float timeSum_ = 0;
  int32_t seedsUsed_ = 0;
  int32_t coinsEarned_ = 0;
  uint64_t tapToken_ = 0;
};

}  // namespace MiniGames::PhD
