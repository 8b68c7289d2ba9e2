#pragma once
// The player's side of a turn: the consumed tiles fly to the avatar, the chain's length picks a
// combo level and an attack (basic, super, mega when the power meter is full), the avatar's attack
// lands its damage on the wave, the phantoms answer, and the board is given back. A heart collected
// with the chain heals the player.
//
// The impact comes from the avatar's attack clip (`Match3AttackEffects`); an avatar whose state
// machine has no state of the attack's name (or no state machine at all) lands it
// `impactWithoutClip` seconds after the attack starts, so the turn never hangs.
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/AnimatorController.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/matchthree/Match3Types.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace MiniGames::Match3 {

class BoardTile;
class GameBoard;
class Match3GameManager;
class WaveManager;

class AttackManager : public SceneBehaviour {
  KVRT_TYPE(AttackManager, SceneBehaviour, "MiniGames.Match3.AttackManager")
  KVRT_MEMBERS(AttackManager)

 public:
  enum class AttackState : int32_t { Idle = 0, BuildUp = 1, Attack = 2, CounterAttack = 3 };
  struct ComboValues {
    KVRT_MEMBERS(ComboValues)
   public:
    int32_t threshold = 0;
    float multiplier = 1;
  };

  AttackManager() = default;
  AttackManager(const AttackManager& other);

  float shakeIntensityScale = 0.15f;
  float shakeTime = 0.5f;
  Engine::Ref<Engine::GameObject> poundAttackBigFX, poundAttackSmallFX, superAttackBurst;
  Engine::Ref<Engine::GameObject> playerHitByStandardFX, playerHitBySpikyFX, playerHitByHeavyFX, megaBoomseedFX;
  float baseDamagePerTile = 0;
  float megaMultiplier = 4;
  float minMegaAttackDamage = 100;
  float heartChanceBoostPerComboLevel = 0.03f;
  std::vector<ComboValues> comboValues;
  float impactWithoutClip = 0.5f;
  // The height clip of the last basic attack (played on the avatar's lift animation).
  const char* jumpClip = "";

  // Wired by the game manager at level start (tests may set them directly).
  Match3GameManager* game = nullptr;
  Engine::Ref<GameBoard> board;
  Engine::Ref<WaveManager> waveManager;
  Engine::Ref<Engine::Animator> avatarAnimator;

  std::vector<BoardTile*> tiles;
  BoardTile* heartTile = nullptr;
  AttackState attackState() const { return _attackState; }
  PlayerAttackType currentAttackType() const { return _currentAttackType; }

  void SetupAttackManager(Match3GameManager* game);
  void CleanUp();
  void AddTileToAttack(BoardTile* tile);
  void AddHeartTile(BoardTile* tile);
  void OnChainCompleted();
  void OnChainConsumed();
  void OnPlayerAttack();
  void OnPlayerAttackSuper();
  void OnPlayerAttackMega();
  void OnAttackDone();
  void OnCounterAttackDone();
  void PlayerHit();
  void ShowPlayerHitFX(PhantomType kind);
  void PlayCelebrateAnimation() { Trigger("Celebrate"); }
  void PlayDeathAnimation() { Trigger("Death"); }

  float CalculateDamage(int32_t tileCount) const;
  int32_t GetComboLevel(int32_t tileCount) const;
  PlayerAttackType GetPlayerAttackTypeFromComboLevel(int32_t tileCount) const;
  float GetAttackIntensity() const { return _attackIntensity; }

  // The step of one frame (the engine's update calls it).
  void Step();

 protected:
  void Update() override { Step(); }

 private:
  bool PoweredUp() const;
  void Trigger(const char* name);
  void SetIdleAttack(bool on);
  void PlayAttackAnimation(PlayerAttackType type);
  void DoCounterAttack();
  void HideHitFX();
  Engine::Routine LandWithoutClip(PlayerAttackType type);
  Engine::Routine SuperAttackFXSequence();
  Engine::Routine MegaAttackFXSequence();
  friend class Match3AttackEffects;

  bool _setup = false;
  AttackState _attackState = AttackState::Idle;
  bool _chainCosumed = false;
  float _attackIntensity = 1;
  int32_t _lastChainLength = -1;
  PlayerAttackType _currentAttackType = PlayerAttackType::None;
};

// Added to the avatar's animation object: the attack clips' events call these at the impact.
class Match3AttackEffects : public SceneBehaviour {
  KVRT_TYPE(Match3AttackEffects, SceneBehaviour, "MiniGames.Match3.Match3AttackEffects")
  KVRT_MEMBERS(Match3AttackEffects)

 public:
  Match3AttackEffects() = default;
  Match3AttackEffects(const Match3AttackEffects& other) : SceneBehaviour(other) {}

  Engine::Ref<Engine::GameObject> effectCamera;
  float shakeTime = 0.25f;
  float shakeIntensityScale = 0.1f;
  Engine::Ref<Engine::GameObject> poundAttackBig, poundAttackSmall;
  Engine::Ref<AttackManager> attackManager;

  void OnPlayerAttackBasic();
  void OnPlayerAttackSuper();
  void OnPlayerAttackMega();
  void CameraShake(float intensity);
  // The shake's length and per-axis intensity for an attack intensity.
  static float ShakeDuration(float shakeTime, float intensity);
};

// Switches objects and particle trails on and off at normalised times of the state it is on.
class ObjectToggleSMB : public Engine::StateMachineBehaviour {
 public:
  float toggleOnTime = 0;
  float toggleOffTime = 1;
  std::vector<Engine::Ref<Engine::GameObject>> objectsToToggle;

  void AddObjectToToggle(Engine::GameObject* object) { objectsToToggle.emplace_back(object); }
  void ToggleObjects();
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;

 private:
  float _prevNormalizedTime = 0;
};
class Match3AttackSuperSMB : public ObjectToggleSMB {};
class Match3AttackMegaSMB : public ObjectToggleSMB {};

}  // namespace MiniGames::Match3
