/*
 * Turns a chain of board tiles into an attack on the current wave, followed by the wave's answer.
 * Tiles gather through AddTileToAttack; OnChainCompleted starts the build-up, in which Step pulls
 * them to the avatar, and OnChainConsumed picks the attack type and triggers its animation. The
 * blow lands in OnPlayerAttack, reached through Match3AttackEffects or, when the animator lacks
 * the state, from a timed routine. OnAttackDone then opens the counterattack and
 * OnCounterAttackDone returns to idle. ObjectToggleSMB separately flips objects at set points of
 * an animator state.
 */
#include "minigames/matchthree/AttackManager.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "minigames/matchthree/BoardTile.h"
#include "minigames/matchthree/GameBoard.h"
#include "minigames/matchthree/Match3Audio.h"
#include "minigames/matchthree/Match3GameManager.h"
#include "minigames/matchthree/WaveManager.h"
#include "util/scene/ObjectShaker.h"

namespace MiniGames::Match3 {

Engine::MemberTable AttackManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<AttackManager>("MiniGames.Match3.AttackManager")
      .Field("shakeIntensityScale", &AttackManager::shakeIntensityScale)
      .Field("shakeTime", &AttackManager::shakeTime)
      .Field("poundAttackBigFX", &AttackManager::poundAttackBigFX)
      .Field("poundAttackSmallFX", &AttackManager::poundAttackSmallFX)
      .Field("superAttackBurst", &AttackManager::superAttackBurst)
      .Field("playerHitByStandardFX", &AttackManager::playerHitByStandardFX)
      .Field("playerHitBySpikyFX", &AttackManager::playerHitBySpikyFX)
      .Field("playerHitByHeavyFX", &AttackManager::playerHitByHeavyFX)
      .Field("megaBoomseedFX", &AttackManager::megaBoomseedFX)
      .Field("baseDamagePerTile", &AttackManager::baseDamagePerTile)
      .Field("megaMultiplier", &AttackManager::megaMultiplier)
      .Field("minMegaAttackDamage", &AttackManager::minMegaAttackDamage)
      .Field("heartChanceBoostPerComboLevel", &AttackManager::heartChanceBoostPerComboLevel)
      .Field("comboValues", &AttackManager::comboValues)
      .Field("impactWithoutClip", &AttackManager::impactWithoutClip)
      .Build();
}
KVRT_BUNDLE_COMPONENT(AttackManager);

// Copies just the fields of the member table. The links to the game and the running state are left
// out, so a copy does not share another manager's collected tiles and needs its own
// SetupAttackManager call.
AttackManager::AttackManager(const AttackManager& other)
    : SceneBehaviour(other),
      shakeIntensityScale(other.shakeIntensityScale),
      shakeTime(other.shakeTime),
      poundAttackBigFX(other.poundAttackBigFX),
      poundAttackSmallFX(other.poundAttackSmallFX),
      superAttackBurst(other.superAttackBurst),
      playerHitByStandardFX(other.playerHitByStandardFX),
      playerHitBySpikyFX(other.playerHitBySpikyFX),
      playerHitByHeavyFX(other.playerHitByHeavyFX),
      megaBoomseedFX(other.megaBoomseedFX),
      baseDamagePerTile(other.baseDamagePerTile),
      megaMultiplier(other.megaMultiplier),
      minMegaAttackDamage(other.minMegaAttackDamage),
      heartChanceBoostPerComboLevel(other.heartChanceBoostPerComboLevel),
      comboValues(other.comboValues),
      impactWithoutClip(other.impactWithoutClip) {}

Engine::MemberTable AttackManager::ComboValues::MakeMemberTable() {
  return Engine::MemberTableBuilder<ComboValues>("MiniGames.Match3.AttackManager.ComboValues")
      .Field("threshold", &ComboValues::threshold)
      .Field("multiplier", &ComboValues::multiplier)
      .Build();
}

// With a null game the wave manager, board and animator keep their earlier values, yet Step is
// still enabled; this is why the other methods check game before using it.
void AttackManager::SetupAttackManager(Match3GameManager* g) {
  game = g;
  if (g) {
    waveManager = g->waveManager.get();
    board = g->gameBoard.get();
    avatarAnimator = g->avatarAnimator();
  }
  _setup = true;
}

// Clearing _setup makes Step return at once until SetupAttackManager runs again.
void AttackManager::CleanUp() {
  _setup = false;
  _attackState = AttackState::Idle;
  Trigger("Reset");
}

bool AttackManager::PoweredUp() const { return game && game->PlayerPoweredUp(); }

void AttackManager::Trigger(const char* name) {
  if (Engine::Animator* a = avatarAnimator.get()) a->SetTrigger(name);
}

void AttackManager::SetIdleAttack(bool on) {
  if (Engine::Animator* a = avatarAnimator.get()) a->SetBool("Idle_Attack", on);
}

// The last entry whose threshold is at most n decides, so comboValues must be in ascending order
// of threshold. With thresholds 4, 6 and 9, a count of 7 gives level 2 and a count of 3 gives
// level 0.
int32_t AttackManager::GetComboLevel(int32_t n) const {
  int32_t level = 0;
  for (size_t i = 0; i < comboValues.size(); ++i)
    if (comboValues[i].threshold <= n) level = static_cast<int32_t>(i) + 1;
  return level;
}

// A powered-up player gets Mega whatever the chain length. Otherwise Super needs the top combo
// level: with three entries, level 3 is Super and levels 0 to 2 are Basic.
PlayerAttackType AttackManager::GetPlayerAttackTypeFromComboLevel(int32_t n) const {
  if (PoweredUp()) return PlayerAttackType::Mega;
  return GetComboLevel(n) < static_cast<int32_t>(comboValues.size()) ? PlayerAttackType::Basic : PlayerAttackType::Super;
}

// Uses the same last-match rule as GetComboLevel, with a multiplier of 1 below the first
// threshold. With a base of 10, 7 tiles and a multiplier of 1.5 the damage is 105; powered up with
// a megaMultiplier of 2 it is 210, raised to minMegaAttackDamage if that is higher.
float AttackManager::CalculateDamage(int32_t n) const {
  float multiplier = 1;
  for (const ComboValues& c : comboValues)
    if (c.threshold <= n) multiplier = c.multiplier;
  const float damage = baseDamagePerTile * static_cast<float>(n) * multiplier;
  return PoweredUp() ? std::max(minMegaAttackDamage, damage * megaMultiplier) : damage;
}

void AttackManager::AddTileToAttack(BoardTile* tile) {
  if (!tile) return;
  tile->SwitchToOffBoardTile();
  tile->UnChained();
  if (GameBoard* b = board.get(); b && b->chainer.get()) b->chainer->SetNeighborsActive(tile, false);
  if (game && tile->TileType() == game->PowerUpType()) game->OnPlayerPowerUp(1);
  // The levels are compared before the tile is pushed, so the 25 gems are earned once per chain,
  // by the tile that reaches the top level. With a top threshold of 9 that is the ninth tile: n is
  // 8, and only n + 1 meets the threshold.
  const int32_t n = static_cast<int32_t>(tiles.size());
  const int32_t before = GetComboLevel(n), after = GetComboLevel(n + 1);
  if (after > before && after == static_cast<int32_t>(comboValues.size()) && game)
    game->AddEarnedGems(25, tile->position());
  tiles.push_back(tile);
}

void AttackManager::AddHeartTile(BoardTile* tile) {
  if (heartTile) Dbg::LogError("Game not setup for mulitple hearts at a time!");
  // A null or wrong tile is refused before it or heartTile is changed, because Step credits a
  // heart for whatever tile is held there.
  if (!tile || tile->TileType() != BoardTileType::PinkHeart) {
    Dbg::LogError("Adding not heart tile for health!");
    return;
  }
  tile->SwitchToOffBoardTile();
  tile->UnChained();
  if (GameBoard* b = board.get(); b && b->chainer.get()) b->chainer->SetNeighborsActive(tile, false);
  heartTile = tile;
}

// Lets Step start pulling the tiles in. The cleared flag holds the build-up open until
// OnChainConsumed has run, even if the tiles arrive sooner.
void AttackManager::OnChainCompleted() {
  _attackState = AttackState::BuildUp;
  _chainCosumed = false;
}

void AttackManager::Step() {
  if (!_setup) return;
  if (_attackState == AttackState::Idle) {
    const GameBoard* b = board.get();
    const int32_t length = b && b->chainer.get() ? static_cast<int32_t>(b->chainer->chain().size()) : 0;
    // The animator is told only when the chain length changes; Idle_Attack goes on from three
    // chained tiles.
    if (length != _lastChainLength) SetIdleAttack(length > 2);
    _lastChainLength = length;
    return;
  }
  if (_attackState != AttackState::BuildUp) return;
  const Engine::Transform* point = game ? game->AvatarAttractPoint() : nullptr;
  const Engine::Vector3 target = point ? point->position() : Engine::Vector3(0, 0, 0);
  bool allArrived = true;
  for (BoardTile* t : tiles) {
    // A true result counts as still travelling, so one such tile is enough to hold back the attack
    // state.
    if (t->MoveTowards(target, 30, 2.5f, false)) {
      allArrived = false;
    } else if (t->gameObject()->activeSelf()) {
      if (BoardTile::IsPowerUpType(t->TileType()))
        Match3Audio::PlayTilePowerupCollected();
      else
        Match3Audio::PlayTileCollected();
      // Hiding the tile also keeps its sound from playing again on the next step. It stays in the
      // list because OnPlayerAttack needs the count for the damage.
      t->gameObject()->SetActive(false);
    }
  }
  if (heartTile) {
    // A heart still on its way ends the step here, so the attack state waits for it as well.
    if (heartTile->MoveTowards(target, 30, 2.5f, false)) return;
    if (game) game->OnHeartCollected();
    Match3Audio::PlayTilePowerupCollected();
    Engine::Object::Destroy(heartTile->gameObject());
    heartTile = nullptr;
  }
  // Arrival and consumption can come in either order; both are needed. An empty tile list counts
  // as arrived.
  if (allArrived && _chainCosumed) {
    _attackState = AttackState::Attack;
    HideHitFX();
  }
}

// Runs as the attack state begins, so effects that ShowPlayerHitFX switched on in an earlier
// counterattack do not stay visible.
void AttackManager::HideHitFX() {
  for (Engine::GameObject* fx : {playerHitByStandardFX.get(), playerHitBySpikyFX.get(), playerHitByHeavyFX.get()})
    if (fx) fx->SetActive(false);
}

void AttackManager::OnChainConsumed() {
  const int32_t n = static_cast<int32_t>(tiles.size());
  // The boost grows with the combo level: at 0.05 per level, a level 2 chain gives 0.1 and a chain
  // below the first threshold resets it to 0.
  if (GameBoard* b = board.get()) b->HeartChanceBoost = heartChanceBoostPerComboLevel * static_cast<float>(GetComboLevel(n));
  // The type is stored now because OnPlayerAttack, which runs later, passes it to the wave.
  _currentAttackType = GetPlayerAttackTypeFromComboLevel(n);
  PlayAttackAnimation(_currentAttackType);
  _chainCosumed = true;
}

void AttackManager::PlayAttackAnimation(PlayerAttackType type) {
  const int32_t level = GetComboLevel(static_cast<int32_t>(tiles.size()));
  const char* state = "Basic Attack";
  if (type == PlayerAttackType::Mega) {
    Match3Audio::PlayMegaAttackForAvatar(game ? game->AvatarDefId() : std::string());
    state = "Mega Attack";
  } else if (type == PlayerAttackType::Super) {
    Match3Audio::PlayPlayerAttackSuperJump();
    state = "Super Attack";
  } else {
    Match3Audio::PlayPlayerAttackBasicJump();
    jumpClip = level == 2 ? "Match3_Highest_Jump" : level == 1 ? "Match3_Medium_Jump" : "Match3_Lowest_Jump";
  }
  Trigger(state);
  // Ranges from 1 at level 0 upwards; Match3AttackEffects reads it to scale the camera shake and
  // choose the pound effect.
  _attackIntensity = static_cast<float>(level) + 1;
  // No chain has length -1, so the next idle Step is sure to set Idle_Attack afresh.
  _lastChainLength = -1;
  DBG_LOG(std::string("#Match3# ") + state + " of " + std::to_string(tiles.size()) + " tiles");
  const Engine::Animator* a = avatarAnimator.get();
  // Without an animator or this state no clip can land the blow and the turn would hang, so a
  // routine lands it instead.
  if (!a || !a->HasState(0, Engine::Animator::StringToHash(state))) StartCoroutine(LandWithoutClip(type));
}

// The mega and super sequences call OnPlayerAttack themselves; only the basic attack calls it
// directly here, so the blow lands once on each path.
Engine::Routine AttackManager::LandWithoutClip(PlayerAttackType type) {
  co_yield Engine::WaitForSeconds{impactWithoutClip};
  if (type == PlayerAttackType::Mega)
    co_yield MegaAttackFXSequence();
  else if (type == PlayerAttackType::Super)
    co_yield SuperAttackFXSequence();
  else
    OnPlayerAttack();
}

void AttackManager::OnPlayerAttackSuper() { StartCoroutine(SuperAttackFXSequence()); }
void AttackManager::OnPlayerAttackMega() { StartCoroutine(MegaAttackFXSequence()); }

Engine::Routine AttackManager::SuperAttackFXSequence() {
  if (Engine::GameObject* burst = superAttackBurst.get()) {
    // Switching off first gives a burst left on by an earlier attack a fresh activation.
    burst->SetActive(false);
    burst->SetActive(true);
  }
  Match3Audio::PlayPlayerAttackSuperWindBlast();
  co_yield Engine::WaitForSeconds{0.08f};
  co_yield Engine::WaitForSeconds{0.2f};
  OnPlayerAttack();
}

// The blow lands after 1.25 seconds, while the effect stays on for 2 more, so it can overlap the
// counterattack.
Engine::Routine AttackManager::MegaAttackFXSequence() {
  if (Engine::GameObject* fx = megaBoomseedFX.get()) fx->SetActive(true);
  SetIdleAttack(false);
  co_yield Engine::WaitForSeconds{1.25f};
  OnPlayerAttack();
  co_yield Engine::WaitForSeconds{2.0f};
  if (Engine::GameObject* fx = megaBoomseedFX.get()) fx->SetActive(false);
}

void AttackManager::OnPlayerAttack() {
  // Must come before the tiles and the power-up meter are cleared, since the damage depends on
  // both the tile count and PoweredUp.
  const float damage = CalculateDamage(static_cast<int32_t>(tiles.size()));
  // Copied so that the call into the wave does not depend on the member, which OnAttackDone resets
  // to None.
  const PlayerAttackType type = _currentAttackType;
  for (BoardTile* t : tiles) Engine::Object::Destroy(t->gameObject());
  tiles.clear();
  SetIdleAttack(false);
  if (PoweredUp() && game) game->ClearPowerUpMeter();
  // Without a wave manager there is nothing to hit, so the turn moves straight on.
  if (WaveManager* w = waveManager.get())
    w->AttackWave(damage, type);
  else
    OnAttackDone();
}

void AttackManager::OnAttackDone() {
  _currentAttackType = PlayerAttackType::None;
  DoCounterAttack();
}

void AttackManager::DoCounterAttack() {
  _attackState = AttackState::CounterAttack;
  WaveManager* w = waveManager.get();
  // An unfinished wave strikes back. A finished one is followed by the next, if one spawns, and
  // the player gets the turn back without being attacked. When none is left the game is told, and
  // the state stays CounterAttack, in which Step does nothing.
  if (w && !w->IsWaveFinished()) {
    w->DoWaveAttack();
  } else if (w && w->SpawnNextWave()) {
    OnCounterAttackDone();
  } else if (game) {
    game->OnPhantomsDefeated();
  } else {
    OnCounterAttackDone();
  }
}

void AttackManager::OnCounterAttackDone() {
  // Set before the board is told, so that a chain completed during that call would not have its
  // build-up state overwritten.
  _attackState = AttackState::Idle;
  if (GameBoard* b = board.get()) b->OnAttacksDone();
}

void AttackManager::PlayerHit() { Trigger("Hurt"); }

// Kinds other than Heavy and Spiky share the standard effect and sound. The effect stays on until
// HideHitFX.
void AttackManager::ShowPlayerHitFX(PhantomType kind) {
  Engine::GameObject* fx = nullptr;
  if (kind == PhantomType::Heavy) {
    fx = playerHitByHeavyFX.get();
    Match3Audio::PlayAvatarHitByHeavy();
  } else if (kind == PhantomType::Spiky) {
    fx = playerHitBySpikyFX.get();
    Match3Audio::PlayAvatarHitBySpiky();
  } else {
    fx = playerHitByStandardFX.get();
    Match3Audio::PlayAvatarHitByStandard();
  }
  if (fx) fx->SetActive(true);
}

// --- the avatar's attack effects ---

Engine::MemberTable Match3AttackEffects::MakeMemberTable() {
  return Engine::MemberTableBuilder<Match3AttackEffects>("MiniGames.Match3.Match3AttackEffects")
      .Field("effectCamera", &Match3AttackEffects::effectCamera)
      .Field("shakeTime", &Match3AttackEffects::shakeTime)
      .Field("shakeIntensityScale", &Match3AttackEffects::shakeIntensityScale)
      .Field("poundAttackBig", &Match3AttackEffects::poundAttackBig)
      .Field("poundAttackSmall", &Match3AttackEffects::poundAttackSmall)
      .Method("OnPlayerAttackBasic", &Match3AttackEffects::OnPlayerAttackBasic)
      .Method("OnPlayerAttackSuper", &Match3AttackEffects::OnPlayerAttackSuper)
      .Method("OnPlayerAttackMega", &Match3AttackEffects::OnPlayerAttackMega)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Match3AttackEffects);

void Match3AttackEffects::OnPlayerAttackBasic() {
  AttackManager* a = attackManager.get();
  if (!a) return;
  a->OnPlayerAttack();
  CameraShake(a->GetAttackIntensity());
}

void Match3AttackEffects::OnPlayerAttackSuper() {
  if (AttackManager* a = attackManager.get()) a->OnPlayerAttackSuper();
}

void Match3AttackEffects::OnPlayerAttackMega() {
  if (AttackManager* a = attackManager.get()) a->OnPlayerAttackMega();
}

// Each intensity point above 1 adds a quarter of the base time: 0.4 seconds at intensity 3 becomes
// 0.4 + 2 * 0.25 * 0.4 = 0.6.
float Match3AttackEffects::ShakeDuration(float time, float intensity) {
  return time + (intensity > 1 ? (intensity - 1) * 0.25f * time : 0.0f);
}

void Match3AttackEffects::CameraShake(float intensity) {
  if (Engine::GameObject* cam = effectCamera.get()) {
    // The strength grows with the square of the intensity: a scale of 0.1 at intensity 3 gives 0.9
    // on each axis.
    const float i = shakeIntensityScale * intensity * intensity;
    ObjectShaker::Shake(cam, ShakeDuration(shakeTime, intensity), 0, {i, i, i});
  }
  // Both effects go off first, so the chosen one is activated anew and the other does not linger
  // from an earlier blow.
  if (Engine::GameObject* big = poundAttackBig.get()) big->SetActive(false);
  if (Engine::GameObject* small = poundAttackSmall.get()) small->SetActive(false);
  // Intensity is the combo level plus 1, so level 0 shows the small effect and level 1 or higher
  // the big one.
  if (Engine::GameObject* on = intensity > 1.5f ? poundAttackBig.get() : poundAttackSmall.get()) on->SetActive(true);
  Match3Audio::PlayPlayerAttackBasicPound();
}

// --- state toggles ---

void ObjectToggleSMB::ToggleObjects() {
  // Each object is flipped from its own current state, so a list may mix objects that appear with
  // ones that vanish, and a second call restores them.
  for (const Engine::Ref<Engine::GameObject>& o : objectsToToggle)
    if (Engine::GameObject* g = o.get()) g->SetActive(!g->activeSelf());
}

void ObjectToggleSMB::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
  // A mark at or below 0 is handled on entry; OnStateUpdate skips such marks, so the flip is not
  // repeated.
  if (toggleOnTime <= 0) ToggleObjects();
  _prevNormalizedTime = 0;
}

void ObjectToggleSMB::OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& state, int) {
  const float t = static_cast<float>(state.normalizedTime);
  // Fires only in the update that crosses the mark. With a mark of 0.3, going from 0.25 to 0.35
  // toggles; the next update starts from 0.35 and does not.
  if (toggleOnTime > 0 && t >= toggleOnTime && toggleOnTime > _prevNormalizedTime) ToggleObjects();
  if (toggleOffTime < 1 && t >= toggleOffTime && toggleOffTime > _prevNormalizedTime) ToggleObjects();
  _prevNormalizedTime = t;
}

void ObjectToggleSMB::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo& state, int) {
  // Makes the second flip when no update has made it: for a mark of 1 or more, or when the state
  // is left early, such as at 0.5 with a mark of 0.8.
  if (toggleOffTime >= 1 || static_cast<float>(state.normalizedTime) < toggleOffTime) ToggleObjects();
}

}  // namespace MiniGames::Match3
