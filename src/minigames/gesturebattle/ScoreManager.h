#pragma once
// The gesture battle's scores: the level's, the run's and a combo multiplier that grows while
// hits follow each other within `comboCooldown` seconds. Each hit scores its base times 1 when no
// combo runs, else `_combo`; then `_combo` becomes 2 (no combo running) or grows by 1 and the
// window restarts. `_comboTimer` <= 0 means no combo; -1 marks it broken by a miss.
//
// Gems of a level (`ComputeGems`): every entry of the table but the last takes one band of
// 10,000 points (less when the score runs out) and pays band / entry; the last entry pays the
// rest / entry when at least 1 point is left. Integer division truncating towards zero; an entry
// of 0 pays nothing for its band. An empty table with points left is a configuration error:
// logged, 0 gems.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace MiniGames::DorozuzArorizi {

struct DazezirData;
class DazezirUI;

class ScoreManager : public SceneBehaviour {
  KVRT_TYPE(ScoreManager, SceneBehaviour, "MiniGames.DorozuzArorizi.ScoreManager")
  KVRT_MEMBERS(ScoreManager)

 public:
  ScoreManager() = default;
  ScoreManager(const ScoreManager&) = default;

  static int32_t ComputeGems(const std::vector<int32_t>& table, int32_t levelScore);

  void OnHitPhantoms(int32_t hits);
  void OnHitBoss(int32_t hits);
  void ComputeScore(int32_t hits, int32_t pointsPerHit);
  void OnHitFailure() { _comboTimer = -1; }
  int32_t ComputeGemsForCurrentLevel() const;
  void AddScore(int32_t points);
  void ResetScore();
  void ResetCurrentLevelScore() { _currentLevelScore = 0; }

  int32_t TotalScore() const { return _totalScore; }
  int32_t CurrentLevelScore() const { return _currentLevelScore; }
  int32_t Combo();
  void SetCombo(int32_t combo) { _combo = combo; }
  float ComboTimer() const { return _comboTimer; }
  void SetComboTimer(float seconds) { _comboTimer = seconds; }

  // The frame step (also run by the engine's update): the combo label, then the window runs down.
  void Tick(float deltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  const DazezirData* Data() const;
  float Cooldown() const;

  DazezirUI* _ui = nullptr;
  float _comboTimer = 0;
  int32_t _currentLevelScore = 0;
  int32_t _totalScore = 0;
  int32_t _combo = 0;
};

}  // namespace MiniGames::DorozuzArorizi
