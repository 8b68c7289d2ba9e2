/*
 * Plays a level as a chain of coroutines and counts its phantoms down. StartLevel clears the field
 * and starts PlayWave, which creates phantoms through SpawnEnemy on the wave's own clock;
 * OnGestureAttack strikes them and, with the last kill, starts PlayWave again for the following
 * wave. Both sides share `_spawnsLeft`, which decides when a wave is over, and `_generation`,
 * which tells a suspended coroutine that its level has been dropped.
 */
#include "minigames/gesturebattle/EnemyManager.h"

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "minigames/gesturebattle/DaredarAdez.h"
#include "minigames/gesturebattle/DazezirLevelData.h"
#include "minigames/gesturebattle/GestureManager.h"

namespace MiniGames::DorozuzArorizi {

Engine::MemberTable Enemy::MakeMemberTable() {
  return Engine::MemberTableBuilder<Enemy>("MiniGames.DorozuzArorizi.Enemy")
      .Field("gestures", &Enemy::gestures)
      .Field("minGestures", &Enemy::minGestures)
      .Field("maxGestures", &Enemy::maxGestures)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Enemy);

Engine::MemberTable EnemyGestureUI::MakeMemberTable() {
  return Engine::MemberTableBuilder<EnemyGestureUI>("MiniGames.DorozuzArorizi.EnemyGestureUI").Field("enemy", &EnemyGestureUI::enemy).Build();
}
KVRT_BUNDLE_COMPONENT(EnemyGestureUI);

Engine::MemberTable EnemyManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<EnemyManager>("MiniGames.DorozuzArorizi.EnemyManager")
      .Field("enemyTemplates", &EnemyManager::enemyTemplates)
      .Field("enemyParent", &EnemyManager::enemyParent)
      .Build();
}
KVRT_BUNDLE_COMPONENT(EnemyManager);

// A non-empty preset wins; otherwise the phantom draws from its own `gestures`, and with both
// empty it has none. The old icon row is destroyed first, so a repeated call does not leave two
// rows for one phantom.
void Enemy::SetupGestures(const std::vector<GestureTypes>* preset) {
  if (EnemyGestureUI* row = _gestureUI.get()) Engine::Object::Destroy(row->gameObject());
  _attackGestures.clear();
  if (preset && !preset->empty()) {
    _attackGestures = *preset;
  } else if (!gestures.empty()) {
    // The upper bound is exclusive, hence the + 1: limits of 1 and 3 call Range(1, 4) and give
    // one, two or three gestures.
    const int count = Engine::Random::Range(minGestures, maxGestures + 1);
    for (int i = 0; i < count; ++i) _attackGestures.push_back(GestureManager::GetRandomFromEnemy(*this));
  }
  if (DaredarAdez* game = DaredarAdez::instance())
    if (GestureManager* input = game->gestureManager.get()) _gestureUI = input->CreateEnemyGestureUI(this);
}

bool Enemy::Attacked(GestureTypes gesture) {
  if (!_activated || _attackGestures.empty() || _attackGestures.front() != gesture) return false;
  _attackGestures.erase(_attackGestures.begin());
  return true;
}

// Also switches the phantom off, so Attacked refuses it until Activate is called again.
void Enemy::ClearGestures() {
  if (EnemyGestureUI* row = _gestureUI.get()) Engine::Object::Destroy(row->gameObject());
  _attackGestures.clear();
  _activated = false;
}

void EnemyManager::StartLevel(int32_t level, int32_t difficulty) {
  Restart();
  _currentLevel = level;
  _difficulty = difficulty;
  DBG_LOG("#GestureBattle# Level " + std::to_string(level + 1) + " plays");
  StartCoroutine(PlayWave(level, 0, 0));
}

// Safe to call between levels as well; the level of -1 it leaves behind marks that nothing is
// being played. `_difficulty` stays as it was.
void EnemyManager::Restart() {
  // A coroutine waiting in PlayWave kept the old number and ends at its next comparison; without
  // this step it would go on spawning into the new level.
  ++_generation;
  for (const Engine::Ref<Enemy>& enemy : _active)
    if (Enemy* e = enemy.get()) Engine::Object::Destroy(e->gameObject());
  _active.clear();
  _currentLevel = -1;
  _currentWave = -1;
  _spawnsLeft = 0;
}

// Plays one wave and ends; the next wave is a new coroutine, started here or by OnGestureAttack.
// `level` and `wave` count from 0, while the game manager is told level + 1.
Engine::Routine EnemyManager::PlayWave(int32_t level, int32_t wave, float delay) {
  const uint32_t generation = _generation;
  if (delay > 0) co_yield Engine::WaitForSeconds{delay};
  if (generation != _generation) co_return;
  DaredarAdez* game = DaredarAdez::instance();
  DazezirLevelData* data = game ? game->levelData.get() : nullptr;
  if (!data || level < 0 || level >= static_cast<int32_t>(data->levels.size())) co_return;
  const WaveSet& set = data->levels[static_cast<size_t>(level)].ForDifficulty(_difficulty);
  // Running past the last wave is what completes a level, so a set without waves completes it at
  // once.
  if (wave >= static_cast<int32_t>(set.waves.size())) {
    if (game) game->OnLevelComplete(level + 1);
    co_return;
  }
  _currentWave = wave;
  const Wave& current = set.waves[static_cast<size_t>(wave)];
  // The full count is set before the first spawn, so early kills cannot end the wave: with three
  // spawns, killing the first before the second appears leaves 2.
  _spawnsLeft = static_cast<int32_t>(current.spawns.size());
  float elapsed = 0;
  for (const SingleSpawn& spawn : current.spawns) {
    // `elapsed` is the wave time reached so far, so only the difference is waited for: times 0, 2,
    // 2 and 5 give waits of 2 and 3 seconds, and the two spawns at 2 appear together.
    if (spawn.time > elapsed) {
      co_yield Engine::WaitForSeconds{spawn.time - elapsed};
      elapsed = spawn.time;
      if (generation != _generation) co_return;
    }
    SpawnEnemy(spawn, set);
  }
  // Covers a wave that has no spawns or whose spawns all lacked a template: no kill will come to
  // move it on.
  if (_spawnsLeft <= 0) StartCoroutine(PlayWave(level, wave + 1, set.delayBetweenWaves));
}

void EnemyManager::SpawnEnemy(const SingleSpawn& spawn, const WaveSet& set) {
  const auto kind = static_cast<size_t>(spawn.phantom);
  const Enemy* templ = kind < enemyTemplates.size() ? enemyTemplates[kind].get() : nullptr;
  if (!templ) {
    Dbg::LogError("#GestureBattle# no phantom template for kind " + std::to_string(kind));
    // A phantom that cannot be made counts as dealt with, otherwise the wave would wait for it
    // forever.
    --_spawnsLeft;
    return;
  }
  Engine::Transform* at = spawn.spawnPoint.get();
  if (!at && !set.spawnPoints.empty()) at = set.spawnPoints.front().get();
  Enemy* enemy = Engine::GameObject::Instantiate(*templ, enemyParent.get(), false);
  enemy->gameObject()->SetActive(true);
  if (at) enemy->transform()->SetPositionAndRotation(at->position(), at->rotation());
  // Parsed against the new copy because the notation can ask for one of the phantom's own
  // gestures. An empty result makes SetupGestures fall back to a random draw.
  const std::vector<GestureTypes> preset = GestureManager::ParseString(spawn.gestures, enemy);
  enemy->SetupGestures(&preset);
  enemy->Activate();
  _active.emplace_back(enemy);
}

void EnemyManager::OnGestureAttack(GestureTypes gesture) {
  int32_t hits = 0, kills = 0;
  for (auto it = _active.begin(); it != _active.end();) {
    Enemy* enemy = it->get();
    if (!enemy) {
      it = _active.erase(it);
      continue;
    }
    if (enemy->Attacked(gesture)) {
      ++hits;
      if (enemy->AttackGestures().empty()) {
        ++kills;
        // The icon row is created under the UI canvas, not under the phantom, so it is removed
        // here separately.
        enemy->ClearGestures();
        Engine::Object::Destroy(enemy->gameObject());
        it = _active.erase(it);
        continue;
      }
    }
    ++it;
  }
  DaredarAdez* game = DaredarAdez::instance();
  // Reported for every drawn gesture, including one that hit nothing.
  if (game) game->OnAttackComplete(hits, kills, 0, gesture);
  if (kills > 0) {
    DBG_LOG("#GestureBattle# " + std::to_string(kills) + " phantom(s) defeated by " + GestureTypeName(gesture));
    _spawnsLeft -= kills;
    // The level is -1 after Restart, so a reset made during the report above does not start
    // another wave.
    if (_spawnsLeft <= 0 && _currentLevel >= 0) {
      DazezirLevelData* data = game ? game->levelData.get() : nullptr;
      const float delay = data && _currentLevel < static_cast<int32_t>(data->levels.size())
                              ? data->levels[static_cast<size_t>(_currentLevel)].ForDifficulty(_difficulty).delayBetweenWaves
                              : 1.0f;
      StartCoroutine(PlayWave(_currentLevel, _currentWave + 1, delay));
    }
  }
}

}  // namespace MiniGames::DorozuzArorizi
