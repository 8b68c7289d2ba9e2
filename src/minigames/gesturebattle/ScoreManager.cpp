/*
 * Keeps the score, the combo multiplier and the gem payout. Hits go through ComputeScore, which
 * raises the combo and refills its timer; Tick runs that timer down each frame and passes the
 * combo to the UI. Level and total score grow together, and gems are computed from the level score
 * alone.
 */
#include "minigames/gesturebattle/ScoreManager.h"

#include <algorithm>
#include <string>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "minigames/gesturebattle/DaredarAdez.h"
#include "minigames/gesturebattle/DazezirUI.h"

namespace MiniGames::DorozuzArorizi {

Engine::MemberTable ScoreManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<ScoreManager>("MiniGames.DorozuzArorizi.ScoreManager").Build();
}
KVRT_BUNDLE_COMPONENT(ScoreManager);

// Each entry but the last prices a band of 10000 points, and the last prices all the rest. With
// {100, 200, 500} and 25000 points: 10000/100 + 10000/200 + 5000/500 = 160 gems. Each division
// rounds down on its own.
int32_t ScoreManager::ComputeGems(const std::vector<int32_t>& table, int32_t levelScore) {
  int32_t score = levelScore;
  if (table.empty()) {
    if (score >= 1)
      Dbg::LogError("#GestureBattle# configuration error: scorePerGem_Group10Thousand has no entry for a level score of " +
                    std::to_string(levelScore) + "; no gems paid");
    return 0;
  }
  int32_t gems = 0;
  for (size_t k = 0; k + 1 < table.size(); ++k) {
    const int32_t band = std::min(score, 10000);
    // An entry of 0 pays nothing, but its band is still used up.
    if (table[k] != 0) gems += band / table[k];
    score -= band;
  }
  if (score >= 1 && table.back() != 0) gems += score / table.back();
  return gems;
}

const DazezirData* ScoreManager::Data() const { return DaredarAdez::data(); }

float ScoreManager::Cooldown() const {
  const DazezirData* data = Data();
  return data ? data->comboCooldown : 0.0f;
}

void ScoreManager::Start() {
  // The UI may not be there yet; Tick looks it up again until it is found.
  if (DaredarAdez* game = DaredarAdez::instance()) _ui = game->uiManager.get();
  _currentLevelScore = 0;
  _totalScore = 0;
  _combo = 0;
}

void ScoreManager::Update() { Tick(Engine::Time::deltaTime()); }

void ScoreManager::OnHitPhantoms(int32_t hits) {
  const DazezirData* data = Data();
  ComputeScore(hits, data ? data->basePhantomHitScore : 0);
}

void ScoreManager::OnHitBoss(int32_t hits) {
  const DazezirData* data = Data();
  ComputeScore(hits, data ? data->baseBossHitScore : 0);
}

// Hits of one call build the combo among themselves: from an expired timer, three hits at 10
// points score 10 + 20 + 30 = 60 and leave `_combo` at 4. With a cooldown of 0 each hit scores the
// base points.
void ScoreManager::ComputeScore(int32_t hits, int32_t pointsPerHit) {
  if (hits < 1) return;
  for (int32_t i = 0; i < hits; ++i) {
    const int32_t points = pointsPerHit * (_comboTimer <= 0 ? 1 : _combo);
    _totalScore += points;
    _currentLevelScore += points;
    _combo = _comboTimer <= 0 ? 2 : _combo + 1;
    _comboTimer = Cooldown();
  }
  if (_ui) _ui->PulseComboText();
}

int32_t ScoreManager::ComputeGemsForCurrentLevel() const {
  const DazezirData* data = Data();
  static const std::vector<int32_t> kNone;
  return ComputeGems(data ? data->scorePerGem_Group10Thousand : kNone, _currentLevelScore);
}

void ScoreManager::AddScore(int32_t points) {
  _currentLevelScore += points;
  _totalScore += points;
}

void ScoreManager::ResetScore() {
  _currentLevelScore = 0;
  _totalScore = 0;
  _combo = 0;
}

// Not a plain getter: once the timer has run out it also sets the stored combo back to 1.
int32_t ScoreManager::Combo() {
  if (_comboTimer <= 0) _combo = 1;
  return _combo;
}

void ScoreManager::Tick(float deltaTime) {
  if (!_ui)
    if (DaredarAdez* game = DaredarAdez::instance()) _ui = game->uiManager.get();
  if (_ui) {
    int32_t shown = 0;
    if (_comboTimer <= 0)
      _combo = 1;
    else
      shown = _combo - 1;
    const float cooldown = Cooldown();
    // The text fades with the time left: 0.5 s of a 2 s cooldown gives 0.25. The check avoids a
    // division by zero.
    const float opacity = cooldown > 0 ? std::clamp(_comboTimer / cooldown, 0.0f, 1.0f) : 0.0f;
    _ui->UpdateComboText(shown, opacity);
  }
  if (_comboTimer > 0)
    _comboTimer -= deltaTime;
  else
    _combo = 0;
}

}  // namespace MiniGames::DorozuzArorizi
