/*
 * Drives one battle at a time, from the opening delay through the tap sequences to the payout. Tap
 * results arrive through a shared static event and pass from OnTapCompleted to OnSequenceComplete,
 * which starts another sequence or ends the battle. Delayed work is kept honest by two serial
 * numbers: each coroutine remembers the number it started with and stops once the arena has moved
 * on. Seeds and coins are summed here during the battle and handed to the game only on a win.
 */
#include "minigames/phantomadventure/BattleArena.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "minigames/phantomadventure/PhDEnemyPhantom.h"
#include "minigames/phantomadventure/PhDGame.h"
#include "minigames/phantomadventure/PhDPresentation.h"

namespace MiniGames::PhD {

namespace {

// Both delays count from the start of the battle, so BeginBattle waits a third of a second, then
// the remaining 2.67 s.
constexpr float kArenaLookDelay = 1.0f / 3.0f;
constexpr float kArenaFirstSequenceDelay = 3.0f;

}  // namespace

Engine::MemberTable BattleArena::MakeMemberTable() {
  using A = BattleArena;
  return Engine::MemberTableBuilder<A>("MiniGames.PhD.BattleArena")
      .Field("randomTapUISet", &A::randomTapUISet)
      .Field("sequenceTapUISet", &A::sequenceTapUISet)
      .Build();
}
KVRT_BUNDLE_COMPONENT(BattleArena);

// The tap event is static and outlives the arena, so the listener has to be taken off here.
BattleArena::~BattleArena() { ListenToTaps(false); }

// A call during a running battle, or without an enemy, is ignored. The counts are read after
// SetDifficulty, which is what fills `timingData` from the enemy.
void BattleArena::StartBattleSequence(PhDEnemyPhantom* enemy) {
  if (battleRunning_ || !enemy) return;
  battleRunning_ = true;
  currentEnemy = enemy;
  battles.push_back(enemy->gameObject() ? enemy->gameObject()->name() : std::string());
  SetDifficulty(enemy->timingData);
  sequenceCount = timingData.sequenceCount;
  tapsPerSequence = timingData.tapsPerSequence;
  seedsUsed_ = 0;
  coinsEarned_ = 0;
  StartCoroutine(BeginBattle(Engine::Ref<BattleArena>(this), ++battleSerial_));
}

// Static, with the arena passed as a reference, so that after each wait it can find out whether
// the arena still exists before touching it. A changed serial means a reset or a newer battle, and
// this one then ends quietly.
Engine::Routine BattleArena::BeginBattle(Engine::Ref<BattleArena> self, int32_t battle) {
  co_yield Engine::WaitForSeconds{kArenaLookDelay};
  if (!self || self->battleSerial_ != battle || !self->battleRunning_) co_return;
  if (PhDGame* game = PhDGame::instance())
    if (PhDPostProcessingController* post = game->_postProcessingController.get()) post->SwitchToBattlePost();
  co_yield Engine::WaitForSeconds{kArenaFirstSequenceDelay - kArenaLookDelay};
  if (!self || self->battleSerial_ != battle || !self->battleRunning_) co_return;
  self->ListenToTaps(true);
  self->StartTapSequence();
}

// The record goes to every button of the chosen set, and later sequences show and hide buttons of
// that set only.
void BattleArena::SetDifficulty(const TBTM_Data& data) {
  timingData = data;
  _tapUIs = data.sequenceMode == TBTM_SequenceMode::Sequence ? sequenceTapUISet : randomTapUISet;
  for (const auto& tap : _tapUIs)
    if (TimingBasedTapUI* button = tap.get()) {
      button->timingData = data;
      button->hasTimingData = true;
    }
}

void BattleArena::StartTapSequence() {
  ++sequencesStarted;
  // The new number ends any ShowTaps still running for an earlier sequence, which would otherwise
  // show its buttons in this one.
  ++sequenceSerial_;
  tapCount_ = 0;
  timeSum_ = 0;
  HideTaps();
  for (const auto& tap : _tapUIs)
    if (TimingBasedTapUI* button = tap.get()) button->IsFakeTap = false;
  StartCoroutine(ShowTaps(Engine::Ref<BattleArena>(this), sequenceSerial_));
}

Engine::Routine BattleArena::ShowTaps(Engine::Ref<BattleArena> self, int32_t sequence) {
  for (int32_t i = 0; self && self->sequenceSerial_ == sequence && i < self->tapsPerSequence; ++i) {
    // Buttons are taken from the end of the set: with 5 buttons and 3 taps, indices 4, 3 and 2
    // appear in that order.
    const int32_t index = static_cast<int32_t>(self->_tapUIs.size()) - 1 - i;
    if (index >= 0)
      if (TimingBasedTapUI* button = self->_tapUIs[static_cast<size_t>(index)].get()) button->gameObject()->SetActive(true);
    co_yield Engine::WaitForSeconds{self->currentEnemy ? self->currentEnemy->timingData.timeBetweenTaps
                                                      : self->timingData.timeBetweenTaps};
  }
}

// A Failure ends the sequence at once, whatever came before. Otherwise the grade waits for the
// last tap and uses the mean: times 0.2, 0.4 and 0.6 are graded as 0.4.
void BattleArena::OnTapCompleted(TapResult result, float normalizedTime) {
  ++tapCount_;
  timeSum_ += normalizedTime;
  if (result == TapResult::Failure) return OnSequenceComplete(TapResult::Failure);
  if (tapCount_ >= tapsPerSequence) OnSequenceComplete(timingData.CalculateTapResult(timeSum_ / static_cast<float>(tapCount_)));
}

void BattleArena::OnSequenceComplete(TapResult result) {
  // Stops ShowTaps from bringing up more buttons after HideTaps, as happens when a sequence fails
  // early.
  ++sequenceSerial_;
  HideTaps();
  PhDGame* game = PhDGame::instance();
  PhDEnemyPhantom* enemy = currentEnemy.get();
  const PhantomType type = enemy ? enemy->phantomType : PhantomType::Proto;
  // A failure leaves `sequenceCount` as it is, so the sequence must be played again. The strike is
  // added before the death test so that the test counts it.
  if (result == TapResult::Failure) {
    PhDAudio::PlayPhantomAttack(type);
    if (!game) return;
    game->AddStrikes(1);
    game->CheckAndHandlePlayerDeath();
    if (!game->PlayerIsDead()) StartTapSequence();
    return;
  }
  --sequenceCount;
  PhDAudio::PlayPlayerAttack(type);
  if (enemy) enemy->Hit();
  const int32_t reward = game ? game->GetHitReward(result, timingData.difficultyLevel) : 0;
  // The same reward goes into the battle's total and onto the display, so hits of 10 and 15 with a
  // kill reward of 20 show and award 45.
  ++seedsUsed_;
  coinsEarned_ += reward;
  if (game)
    if (PhDUI* ui = game->UIManager()) {
      ui->AddCoins(reward);
      ui->AddSeeds(-1);
    }
  if (sequenceCount <= 0) return FinishBattleSequence();
  StartTapSequence();
}

// The running flag is cleared before control goes back to the game, since StartBattleSequence
// refuses while it is set. The enemy dies before it is handed to ReturnFromBattleArena.
void BattleArena::FinishBattleSequence() {
  ListenToTaps(false);
  HideTaps();
  battleRunning_ = false;
  PhDGame* game = PhDGame::instance();
  PhDEnemyPhantom* enemy = currentEnemy.get();
  if (enemy) PhDAudio::PlayPhantomDeath(enemy->phantomType);
  const int32_t kill = game ? game->GetKillReward(timingData.difficultyLevel) : 0;
  coinsEarned_ += kill;
  if (!game) return;
  if (PhDUI* ui = game->UIManager()) ui->AddCoins(kill);
  if (PhDPostProcessingController* post = game->_postProcessingController.get()) post->SwitchToMainPost();
  game->AwardCoins(seedsUsed_, coinsEarned_);
  if (enemy) enemy->Die();
  game->ReturnFromBattleArena(enemy);
}

// Abandons a battle without paying anything out. Raising both serials makes waiting coroutines
// stop at their next check.
void BattleArena::ResetArena() {
  ++resets;
  ++battleSerial_;
  ++sequenceSerial_;
  ListenToTaps(false);
  HideTaps();
  battleRunning_ = false;
  if (PhDGame* game = PhDGame::instance())
    if (PhDPostProcessingController* post = game->_postProcessingController.get()) post->SwitchToMainPost();
}

// Any old listener is removed first, so calling this twice never counts a tap twice. Token 0 means
// not listening. The callback holds a reference, not a bare pointer, and does nothing if the arena
// is gone.
void BattleArena::ListenToTaps(bool listen) {
  if (tapToken_) TimingBasedTapUI::OnTapResult().Remove(tapToken_);
  tapToken_ = 0;
  if (listen)
    tapToken_ = TimingBasedTapUI::OnTapResult().Add([self = Engine::Ref<BattleArena>(this)](TapResult r, float t) {
      if (BattleArena* arena = self.get()) arena->OnTapCompleted(r, t);
    });
}

void BattleArena::HideTaps() {
  for (const auto& tap : _tapUIs)
    if (TimingBasedTapUI* button = tap.get())
      if (button->gameObject()) button->gameObject()->SetActive(false);
}

}  // namespace MiniGames::PhD
