#pragma once
// The phantoms of a level: waves spawned in order at the spawn points, the player's damage split
// evenly over the living phantoms (dead ones removed last to first 1.5 s later, 50 gems each), and
// the phantoms' turn: every phantom charges one step, the full ones attack the player together
// (the summed damage shown once, after the longest attack time), else one phantom may cover a
// board tile. `spawnGroups` holds one object per wave size k (entry k − 1) whose children are
// its spawn points, in order.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/matchthree/Match3Types.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
}  // namespace Engine

namespace MiniGames::Match3 {

class AttackManager;
class Match3GameManager;

// A floating bar: the name, the health fraction and the charge (values only).
class HealthBar : public SceneBehaviour {
  KVRT_TYPE(HealthBar, SceneBehaviour, "MiniGames.Match3.HealthBar")
  KVRT_MEMBERS(HealthBar)

 public:
  HealthBar() = default;
  HealthBar(const HealthBar& other) : SceneBehaviour(other) {}

  std::string labelName;
  float health = 1;
  float power = 0;
  int32_t powerTweens = 0;
  bool highlighted = false;

  void SetNameLabel(const std::string& text) { labelName = text; }
  void SetHealth(float fraction) { health = fraction; }
  void SetPowerBar(int32_t amount, int32_t total, bool tween);
  void SetHealthBarHighlighted(bool on) { highlighted = on; }
};

class EnemyPhantom : public SceneBehaviour {
  KVRT_TYPE(EnemyPhantom, SceneBehaviour, "MiniGames.Match3.EnemyPhantom")
  KVRT_MEMBERS(EnemyPhantom)

 public:
  EnemyPhantom() = default;
  EnemyPhantom(const EnemyPhantom& other);

  PhantomType phantomType = PhantomType::Standard;
  Engine::Ref<Engine::Animator> phantomAnimator;
  float startingHealth = 0;
  int32_t turnsPerAttack = 1;
  float attackDamageBase = 25;
  float attackDamageMaxBonus = 0;
  TileModifierType attackBoardModifier = TileModifierType::Sludge;
  float attackModifierChance = 0;
  float playerAttackedWaitTime = 1.75f;

  float health = 0;
  int32_t turnCount = 0;
  bool doBoardAttack = false;
  Match3GameManager* game = nullptr;
  Engine::Ref<AttackManager> attackManager;
  Engine::Ref<HealthBar> healthBar;

  bool IsDead() const { return health <= 0; }
  void SetupPhantom(HealthBar* bar, int32_t startingCharge);
  // One step of charge; true when full.
  bool IncrementTurnCount();
  // Attacks the player: the damage joins the game's accumulated damage; answers it.
  float Attack();
  bool DoBoardAttack();
  void TakeDamage(float damage, PlayerAttackType type);
  void UpdateHealthBar(bool tween);
  void PlayAttackAudio() const;
  // The attack clip's event: the hit on the avatar with the effect of this kind.
  void OnAttackPlayerFX();

 protected:
  void Start() override;

 private:
  void Trigger(const char* name);
  Engine::Routine HitLater(float seconds);
};

class WaveManager : public SceneBehaviour {
  KVRT_TYPE(WaveManager, SceneBehaviour, "MiniGames.Match3.WaveManager")
  KVRT_MEMBERS(WaveManager)

 public:
  WaveManager() = default;
  WaveManager(const WaveManager& other);

  Engine::Ref<Engine::GameObject> phantomHealthBarTemplate;
  std::vector<Engine::Ref<Engine::GameObject>> phantomTemplates;
  Engine::Ref<Engine::GameObject> phantomDeathFX;
  std::vector<Engine::Ref<Engine::Transform>> spawnGroups;
  Engine::Ref<Engine::Transform> healthBarParent;

  Match3GameManager* game = nullptr;
  Engine::Ref<AttackManager> attackManager;

  const LevelInfo* currentLevel() const { return _currentLevel; }
  void SetCurrentLevel(const LevelInfo* level, int32_t waveIndex);
  int32_t currentWaveIndex() const { return _currentWaveIndex; }
  const std::vector<EnemyPhantom*>& activePhantoms() const { return _activePhantoms; }

  void Setup(const LevelInfo* level);
  void SpawnPhantomWave();
  bool SpawnNextWave();
  bool IsWaveFinished() const { return _activePhantoms.empty(); }
  void AttackWave(float damage, PlayerAttackType type);
  void DoWaveAttack();
  void CleanUp();
  // The starting charge of a phantom record (drawn in its range with `useRandomRange`).
  static int32_t StartingCharge(const PhantomInfo& info);

 private:
  Engine::Routine AttackEachEnemy(float damage, PlayerAttackType type);
  Engine::Routine EnemiesTakeTurn();
  Engine::Routine SlideIn(Engine::Transform* phantom);
  void RemovePhantom(EnemyPhantom* phantom);

  const LevelInfo* _currentLevel = nullptr;
  int32_t _currentWaveIndex = 0;
  std::vector<EnemyPhantom*> _activePhantoms;
  std::vector<EnemyPhantom*> _chargedPhantoms;
};

}  // namespace MiniGames::Match3
