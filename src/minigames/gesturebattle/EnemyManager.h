#pragma once
// The gesture battle's phantoms and waves, least form: a level's wave set of the chosen difficulty is
// played wave after wave: each spawn of a wave appears `time` seconds after the wave starts as a
// copy of the phantom template of its kind at its spawn point (or the set's first one), with its
// gestures from the notation (none given: one of the phantom's own), active at once. A drawn
// gesture hits every active phantom whose next gesture it is; a phantom without gestures left is
// defeated and removed. When every spawn of the wave is defeated the next wave starts after
// `delayBetweenWaves`; after the last wave the game manager hears `OnLevelComplete` (level + 1).
// Not proved here: flight, entry paths, speeds, knock-back, hitting the companion, bosses and the
// gesture-icon rows beyond their creation.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "minigames/gesturebattle/GestureTypes.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::DorozuzArorizi {

class EnemyGestureUI;
struct WaveSet;

class Enemy : public SceneBehaviour {
  KVRT_TYPE(Enemy, SceneBehaviour, "MiniGames.DorozuzArorizi.Enemy")
  KVRT_MEMBERS(Enemy)

 public:
  Enemy() = default;
  Enemy(const Enemy&) = default;

  std::vector<GestureTypes> gestures;  // the kinds a random gesture is drawn from
  int32_t minGestures = 1, maxGestures = 1;

  const std::vector<GestureTypes>& AttackGestures() const { return _attackGestures; }
  bool Activated() const { return _activated; }
  void SetupGestures(const std::vector<GestureTypes>* preset);
  void Activate() { _activated = true; }
  // Removes the first remaining gesture when it is `gesture` and the phantom is active.
  bool Attacked(GestureTypes gesture);
  void ClearGestures();

 private:
  std::vector<GestureTypes> _attackGestures;
  bool _activated = false;
  Engine::Ref<EnemyGestureUI> _gestureUI;
};

// A phantom's row of gesture icons.
class EnemyGestureUI : public SceneBehaviour {
  KVRT_TYPE(EnemyGestureUI, SceneBehaviour, "MiniGames.DorozuzArorizi.EnemyGestureUI")
  KVRT_MEMBERS(EnemyGestureUI)

 public:
  EnemyGestureUI() = default;
  EnemyGestureUI(const EnemyGestureUI&) = default;
  Engine::Ref<Enemy> enemy;
};

class EnemyManager : public SceneBehaviour {
  KVRT_TYPE(EnemyManager, SceneBehaviour, "MiniGames.DorozuzArorizi.EnemyManager")
  KVRT_MEMBERS(EnemyManager)

 public:
  EnemyManager() = default;
  EnemyManager(const EnemyManager&) = default;

  // By `EnemyType`: Proto, Standard, Spiky, Heavy, Boss.
  std::vector<Engine::Ref<Enemy>> enemyTemplates;
  Engine::Ref<Engine::Transform> enemyParent;

  int32_t CurrentLevel() const { return _currentLevel; }
  int32_t CurrentWave() const { return _currentWave; }
  const std::vector<Engine::Ref<Enemy>>& ActiveEnemies() const { return _active; }

  void StartLevel(int32_t level, int32_t difficulty);
  void Restart();
  void OnGestureAttack(GestureTypes gesture);
  void OnPlayerHit() {}
  void PauseFloatLoops() {}
  void ResumeFloatLoops() {}

 private:
  Engine::Routine PlayWave(int32_t level, int32_t wave, float delay);
  void SpawnEnemy(const struct SingleSpawn& spawn, const WaveSet& set);

  int32_t _currentLevel = -1;
  int32_t _currentWave = -1;
  int32_t _difficulty = 0;
  int32_t _spawnsLeft = 0;  // spawns of the wave not yet defeated
  uint32_t _generation = 0;
  std::vector<Engine::Ref<Enemy>> _active;
};

}  // namespace MiniGames::DorozuzArorizi
