/*
 * Runs the enemy side of a match-three level: it builds each wave from level data, spreads the
 * player's damage over it and plays the phantoms' turn. WaveManager owns the flow and its two
 * lists of raw phantom pointers, while EnemyPhantom keeps its own health and charge and pushes
 * both to its HealthBar. Setup comes first, then AttackWave and DoWaveAttack each start a
 * coroutine that ends by reporting to the AttackManager. Since `_activePhantoms` holds raw
 * pointers, an object is dropped from the list whenever it is destroyed.
 */
#include "minigames/matchthree/WaveManager.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/Animator.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/matchthree/AttackManager.h"
#include "minigames/matchthree/Match3Audio.h"
#include "minigames/matchthree/Match3GameManager.h"
#include "minigames/matchthree/Match3UIManager.h"

namespace MiniGames::Match3 {

// Registers no fields: the bar's values come at run time through its setters.
Engine::MemberTable HealthBar::MakeMemberTable() {
  return Engine::MemberTableBuilder<HealthBar>("MiniGames.Match3.HealthBar").Build();
}
KVRT_BUNDLE_COMPONENT(HealthBar);

// The charge is stored as a fraction, so 2 of 4 gives 0.5, and a zero total gives 0 instead of a
// division by zero. A tween request is only counted; the value itself changes at once.
void HealthBar::SetPowerBar(int32_t amount, int32_t total, bool tween) {
  power = total != 0 ? static_cast<float>(amount) / static_cast<float>(total) : 0.0f;
  if (tween) ++powerTweens;
}

// --- a phantom ---

Engine::MemberTable EnemyPhantom::MakeMemberTable() {
  return Engine::MemberTableBuilder<EnemyPhantom>("MiniGames.Match3.EnemyPhantom")
      .Field("phantomType", &EnemyPhantom::phantomType)
      .Field("phantomAnimator", &EnemyPhantom::phantomAnimator)
      .Field("startingHealth", &EnemyPhantom::startingHealth)
      .Field("turnsPerAttack", &EnemyPhantom::turnsPerAttack)
      .Field("attackDamageBase", &EnemyPhantom::attackDamageBase)
      .Field("attackDamageMaxBonus", &EnemyPhantom::attackDamageMaxBonus)
      .Field("attackBoardModifier", &EnemyPhantom::attackBoardModifier)
      .Field("attackModifierChance", &EnemyPhantom::attackModifierChance)
      .Field("playerAttackedWaitTime", &EnemyPhantom::playerAttackedWaitTime)
      .Build();
}
KVRT_BUNDLE_COMPONENT(EnemyPhantom);

// Copies the configured stats only. Health, charge, the armed board attack and the links to game,
// attack manager and bar keep their defaults, so whoever makes a copy must set the links and call
// SetupPhantom.
EnemyPhantom::EnemyPhantom(const EnemyPhantom& other)
    : SceneBehaviour(other),
      phantomType(other.phantomType),
      phantomAnimator(other.phantomAnimator),
      startingHealth(other.startingHealth),
      turnsPerAttack(other.turnsPerAttack),
      attackDamageBase(other.attackDamageBase),
      attackDamageMaxBonus(other.attackDamageMaxBonus),
      attackBoardModifier(other.attackBoardModifier),
      attackModifierChance(other.attackModifierChance),
      playerAttackedWaitTime(other.playerAttackedWaitTime) {}

void EnemyPhantom::Start() {
  Engine::Animator* a = phantomAnimator.get();
  if (!a) return;
  // The random offset keeps phantoms spawned together from idling in step. The state is checked
  // first, so an animator without it logs an error and plays nothing.
  if (a->HasState(0, Engine::Animator::StringToHash("Match3_Idle")))
    a->Play("Match3_Idle", 0, Engine::Random::Range(0.0f, 1.0f));
  else
    Dbg::LogError(gameObject()->name() + " is missing state: Match3_Idle");
}

void EnemyPhantom::Trigger(const char* name) {
  if (Engine::Animator* a = phantomAnimator.get()) a->SetTrigger(name);
}

// Call this after the stats are assigned: current health is taken from `startingHealth`, and the
// first bar update divides by both `startingHealth` and `turnsPerAttack`. A null bar is allowed
// and leaves the phantom without a display.
void EnemyPhantom::SetupPhantom(HealthBar* bar, int32_t startingCharge) {
  healthBar = bar;
  health = startingHealth;
  turnCount = startingCharge;
  doBoardAttack = false;
  if (bar) {
    const char* nameId = phantomType == PhantomType::Spiky ? "26671" : phantomType == PhantomType::Heavy ? "26670" : "26669";
    bar->SetNameLabel(LocalizationChartData::Get(nameId));
  }
  UpdateHealthBar(false);
}

void EnemyPhantom::UpdateHealthBar(bool tween) {
  if (HealthBar* bar = healthBar.get()) {
    bar->SetHealth(startingHealth != 0 ? health / startingHealth : 0.0f);
    bar->SetPowerBar(turnCount, turnsPerAttack, tween);
  }
}

// Only counts up; Attack sets the charge back to zero. With `turnsPerAttack` 3 and a charge of 1,
// the first call reaches 2 and answers false, the second reaches 3 and answers true.
bool EnemyPhantom::IncrementTurnCount() {
  ++turnCount;
  UpdateHealthBar(true);
  if (turnCount < turnsPerAttack) {
    Match3Audio::PlayEnemyPowerUpFill();
    return false;
  }
  Match3Audio::PlayEnemyPowerUpFull();
  return true;
}

void EnemyPhantom::PlayAttackAudio() const {
  if (phantomType == PhantomType::Spiky)
    Match3Audio::PlayPhantomSpikyAttack();
  else if (phantomType == PhantomType::Heavy)
    Match3Audio::PlayPhantomHeavyAttack();
  else
    Match3Audio::PlayPhantomStandardAttack();
}

// The damage is the base plus a random bonus up to `attackDamageMaxBonus`, and it is only
// accumulated in the game here; EnemiesTakeTurn has the total shown later. The charge drops to
// zero without a bar update, so the bar still looks full until that turn ends.
float EnemyPhantom::Attack() {
  Trigger("AttackAvatar");
  PlayAttackAudio();
  const float damage = attackDamageBase + Engine::Random::Range(0.0f, attackDamageMaxBonus);
  if (game) game->PlayerAccumulateDamage(damage);
  turnCount = 0;
  return damage;
}

// Works over two calls: one arms the attack, a later one carries it out and answers true. Arming
// needs at least two steps left to full charge, so with `turnsPerAttack` 3 a charge of 1 may arm
// but 2 may not. That leaves room for the next turn, at charge 2, to strike the board before the
// phantom is full. The random draw happens only when the charge allows it.
bool EnemyPhantom::DoBoardAttack() {
  if (doBoardAttack) {
    Trigger("AttackBoard");
    if (game) game->OnBoardAttack(attackBoardModifier);
    doBoardAttack = false;
    return true;
  }
  if (turnCount < turnsPerAttack - 1 && Engine::Random::value() <= attackModifierChance) doBoardAttack = true;
  return false;
}

// Lowers health but never removes the phantom, even at zero; AttackEachEnemy does that after its
// wait, so the hit reaction has time to play. The amount is negated for the flash-up because it
// shows a loss.
void EnemyPhantom::TakeDamage(float damage, PlayerAttackType type) {
  health -= damage;
  if (game && game->uiManager.get()) game->uiManager->ShowHealthFlashUp(-damage, transform()->position(), true);
  if (type == PlayerAttackType::Super) {
    Trigger("HitBySuper");
    Match3Audio::PlayPhantomSpin();
  } else {
    Trigger("Hit");
    Match3Audio::PlayPhantomHit();
  }
  UpdateHealthBar(false);
}

// Standard phantoms land the hit at once, while Spiky waits 0.5 s and Heavy 0.2 s after the effect
// is shown.
void EnemyPhantom::OnAttackPlayerFX() {
  AttackManager* a = attackManager.get();
  if (!a) return;
  a->ShowPlayerHitFX(phantomType);
  if (phantomType == PhantomType::Standard)
    a->PlayerHit();
  else
    StartCoroutine(HitLater(phantomType == PhantomType::Spiky ? 0.5f : 0.2f));
}

Engine::Routine EnemyPhantom::HitLater(float seconds) {
  co_yield Engine::WaitForSeconds{seconds};
  // The manager is fetched again after the wait instead of being held across it, so one that has
  // gone meanwhile is skipped.
  if (AttackManager* a = attackManager.get()) a->PlayerHit();
}

// --- the waves ---

Engine::MemberTable WaveManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<WaveManager>("MiniGames.Match3.WaveManager")
      .Field("phantomHealthBarTemplate", &WaveManager::phantomHealthBarTemplate)
      .Field("phantomTemplates", &WaveManager::phantomTemplates)
      .Field("phantomDeathFX", &WaveManager::phantomDeathFX)
      .Field("spawnGroups", &WaveManager::spawnGroups)
      .Field("healthBarParent", &WaveManager::healthBarParent)
      .Build();
}
KVRT_BUNDLE_COMPONENT(WaveManager);

// Copies the scene set-up only; the level, the wave index, the phantom lists and the links to game
// and attack manager start out empty.
WaveManager::WaveManager(const WaveManager& other)
    : SceneBehaviour(other),
      phantomHealthBarTemplate(other.phantomHealthBarTemplate),
      phantomTemplates(other.phantomTemplates),
      phantomDeathFX(other.phantomDeathFX),
      spawnGroups(other.spawnGroups),
      healthBarParent(other.healthBarParent) {}

// Keeps the pointer, not a copy, so the level must outlive its use here. Nothing is spawned.
void WaveManager::SetCurrentLevel(const LevelInfo* level, int32_t waveIndex) {
  _currentLevel = level;
  _currentWaveIndex = waveIndex;
}

void WaveManager::Setup(const LevelInfo* level) {
  SetCurrentLevel(level, 0);
  SpawnPhantomWave();
}

// A fixed start is one above the recorded count: a record of 0 with 3 turns to attack begins at 1
// and is full on the second enemy turn. A random start gets no such extra step.
int32_t WaveManager::StartingCharge(const PhantomInfo& info) {
  if (info.useRandomRange) return Engine::Random::Range(info.startingTurnCount, info.startingTurnCountEnd);
  return info.startingTurnCount + 1;
}

void WaveManager::SpawnPhantomWave() {
  if (!_currentLevel) return;
  // Clearing only forgets the pointers; RemovePhantom and CleanUp are what destroy the objects, so
  // the previous wave should be gone by now.
  _activePhantoms.clear();
  if (_currentWaveIndex < 0 || _currentWaveIndex >= static_cast<int32_t>(_currentLevel->waves.size())) return;
  const WaveInfo& wave = _currentLevel->waves[static_cast<size_t>(_currentWaveIndex)];
  const size_t k = wave.phantoms.size();
  if (k == 0) return;
  // Three phantoms use entry 2. A wave larger than the list has no group, and its phantoms spawn
  // at this object's own transform.
  Engine::Transform* group = k <= spawnGroups.size() ? spawnGroups[k - 1].get() : nullptr;
  for (size_t i = 0; i < k; ++i) {
    const PhantomInfo& info = wave.phantoms[i];
    const Engine::GameObject* templ = nullptr;
    // The first template of the wanted type wins. Without one the phantom is skipped, but its
    // spawn point stays unused: the others keep the point of their own index.
    for (const auto& t : phantomTemplates) {
      const Engine::GameObject* g = t.get();
      const EnemyPhantom* p = g ? g->GetComponent<EnemyPhantom>() : nullptr;
      if (p && p->phantomType == info.type) {
        templ = g;
        break;
      }
    }
    if (!templ) continue;
    Engine::Transform* point = group && static_cast<int32_t>(i) < group->childCount() ? group->GetChild(static_cast<int32_t>(i)) : transform();
    Engine::GameObject* made = Engine::GameObject::Instantiate(*templ, point);
    made->transform()->SetLocalPositionAndRotation({0, 0, 0}, Engine::Quaternion::identity());
    made->transform()->SetLocalScale({1, 1, 1});
    EnemyPhantom* phantom = made->GetComponent<EnemyPhantom>();
    HealthBar* bar = nullptr;
    Engine::Transform* barParent = healthBarParent.get() ? healthBarParent.get() : transform();
    if (const Engine::GameObject* bt = phantomHealthBarTemplate.get()) {
      Engine::GameObject* b = Engine::GameObject::Instantiate(*bt, barParent);
      bar = b->GetComponent<HealthBar>();
    } else {
      Engine::GameObject* b = Engine::GameObject::Create("PhantomHealthBar");
      b->transform()->SetParent(barParent, false);
      bar = b->AddComponent<HealthBar>();
    }
    // The template's stats are overwritten by the level's record before SetupPhantom, which reads
    // them.
    phantom->turnsPerAttack = info.turnsToAttack;
    phantom->attackDamageBase = info.attackDamageBase;
    phantom->attackDamageMaxBonus = info.attackDamageMaxBonus;
    phantom->startingHealth = info.useRandomRange ? Engine::Random::Range(info.health, info.healthRangeEnd) : info.health;
    phantom->game = game;
    phantom->attackManager = attackManager.get();
    phantom->SetupPhantom(bar, StartingCharge(info));
    StartCoroutine(SlideIn(made->transform()));
    _activePhantoms.push_back(phantom);
  }
  DBG_LOG("#Match3# wave " + std::to_string(_currentWaveIndex + 1) + " of " + std::to_string(_activePhantoms.size()) +
          " phantoms");
}

// Slides from local x -4 to 0 in one second, fast at first: halfway through, `eased` is 0.75 and x
// is -1. The reference is tested each frame because the phantom may be destroyed during the slide.
// The last line sets x to exactly 0, as the loop can end before reaching it.
Engine::Routine WaveManager::SlideIn(Engine::Transform* phantom) {
  Engine::Ref<Engine::Transform> t = phantom;
  float time = 0;
  while (time < 1 && t.get()) {
    const float u = time;
    const float eased = -u * (u - 2);  // quadratic ease-out
    t->SetLocalPosition({-4 + 4 * eased, 0, 0});
    co_yield nullptr;
    time += Engine::Time::deltaTime();
  }
  if (t.get()) t->SetLocalPosition({0, 0, 0});
}

// Answers false and leaves the index alone when no wave is left: with 3 waves, index 2 is the
// last.
bool WaveManager::SpawnNextWave() {
  if (!_currentLevel || _currentWaveIndex + 1 >= static_cast<int32_t>(_currentLevel->waves.size())) return false;
  ++_currentWaveIndex;
  SpawnPhantomWave();
  return true;
}

void WaveManager::AttackWave(float damage, PlayerAttackType type) { StartCoroutine(AttackEachEnemy(damage, type)); }

Engine::Routine WaveManager::AttackEachEnemy(float damage, PlayerAttackType type) {
  if (!_activePhantoms.empty()) {
    // The share is fixed before anyone is hit: 90 damage on 3 phantoms is 30 each, and what a
    // dying phantom did not need is not passed on.
    const float share = damage / static_cast<float>(_activePhantoms.size());
    for (EnemyPhantom* p : _activePhantoms) p->TakeDamage(share, type);
    co_yield Engine::WaitForSeconds{1.5f};
    // Runs backwards because RemovePhantom erases from this same list; the entries still to be
    // visited keep their index.
    for (size_t i = _activePhantoms.size(); i-- > 0;) {
      EnemyPhantom* p = _activePhantoms[i];
      if (!p->IsDead()) continue;
      const Engine::Vector3 at = p->transform()->position();
      if (const Engine::GameObject* fx = phantomDeathFX.get()) {
        Engine::GameObject* made = Engine::GameObject::Instantiate(*fx);
        made->transform()->SetPosition(at);
      }
      Match3Audio::PlayPhantomDeath(p->phantomType);
      if (game) game->AddEarnedGems(50, at);
      RemovePhantom(p);
    }
  }
  // Reported even when there was no phantom to hit, so the turn still moves on.
  if (AttackManager* a = attackManager.get()) a->OnAttackDone();
}

// The bar is destroyed separately because it hangs under the bar parent, not under the phantom.
void WaveManager::RemovePhantom(EnemyPhantom* phantom) {
  _activePhantoms.erase(std::remove(_activePhantoms.begin(), _activePhantoms.end(), phantom), _activePhantoms.end());
  if (HealthBar* bar = phantom->healthBar.get()) Engine::Object::Destroy(bar->gameObject());
  Engine::Object::Destroy(phantom->gameObject());
}

void WaveManager::DoWaveAttack() { StartCoroutine(EnemiesTakeTurn()); }

Engine::Routine WaveManager::EnemiesTakeTurn() {
  _chargedPhantoms.clear();
  // Everyone charges before anyone attacks, so all the bars fill together.
  for (EnemyPhantom* p : _activePhantoms)
    if (p->IncrementTurnCount()) _chargedPhantoms.push_back(p);
  co_yield Engine::WaitForSeconds{0.5f};
  if (!_chargedPhantoms.empty()) {
    float wait = 0;
    for (EnemyPhantom* p : _chargedPhantoms) {
      p->Attack();
      // Attacks overlap, so the longest wait covers them all: 1.75 s and 1.2 s give 1.75 s.
      wait = std::max(wait, p->playerAttackedWaitTime);
    }
    co_yield Engine::WaitForSeconds{wait};
    if (game) game->ShowPlayerAttacked();
  } else {
    // Stops at the first board attack, so at most one happens per turn. Phantoms asked before it
    // may still have armed theirs for later.
    for (EnemyPhantom* p : _activePhantoms)
      if (p->DoBoardAttack()) {
        co_yield Engine::WaitForSeconds{1.75f};
        break;
      }
  }
  // Only now do the bars of the attackers fall to their reset charge.
  for (EnemyPhantom* p : _chargedPhantoms) p->UpdateHealthBar(false);
  _chargedPhantoms.clear();
  if (AttackManager* a = attackManager.get()) a->OnCounterAttackDone();
}

// Keeps the level and wave index, so SpawnPhantomWave can build the same wave again.
void WaveManager::CleanUp() {
  for (EnemyPhantom* p : _activePhantoms) {
    if (HealthBar* bar = p->healthBar.get()) Engine::Object::Destroy(bar->gameObject());
    Engine::Object::Destroy(p->gameObject());
  }
  _activePhantoms.clear();
  _chargedPhantoms.clear();
}

}  // namespace MiniGames::Match3
