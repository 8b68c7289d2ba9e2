/*
 * Turns game events into tween groups, ticker counts, sounds and coroutines, and passes button
 * clicks back to the SortingGameManager singleton, which is looked up again at each use. The
 * screens share one pattern: showing one hides the close button and plays its in group, hiding it
 * brings the button back and swaps in for out. Two fields carry state across frames: SetMissCount
 * starts _missScrimFadeTimer and Update runs it down, while _waitingForWavePopup holds the
 * ShowWaveResultsAndWait coroutine until the next-wave click clears it.
 */
#include "minigames/conveyor/SortingUIManager.h"

#include <algorithm>
#include <string>

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/AnimationCurve.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vibration.h"
#include "engine/WidgetKit.h"
#include "minigames/conveyor/SortingAudio.h"
#include "minigames/conveyor/SortingGameManager.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "minigames/framework/SceneObjectPoolManager.h"
#include "minigames/framework/UILabel_Flashup.h"
#include "ui/framework/UIUtils.h"
#include "ui/widgets/UI_Tick.h"
#include "util/CoreTransformExtensions.h"
#include "util/scene/ObjectShaker.h"

namespace MiniGames::Sorting {

namespace {

// An empty reference is ignored, and SetActive is called only when the object's own active flag
// really changes.
void SortingShow(const Engine::Ref<Engine::GameObject>& object, bool show) {
  if (Engine::GameObject* o = object.get(); o && o->activeSelf() != show) o->SetActive(show);
}

// The range is written before Reset, so Reset already sees the new bounds: a count of 25 gives 0
// to 25.
void SortingCount(const Engine::Ref<UI_Tick>& ticker, int32_t to) {
  if (UI_Tick* tick = ticker.get()) {
    tick->m_min = 0;
    tick->m_max = static_cast<float>(to);
    tick->Reset();
  }
}

// A null name asks for the button on the root itself, otherwise for the one on the named child.
// The result is null when the root or the child is missing, so callers must test it.
Engine::UIButton* SortingButtonUnder(Engine::GameObject* root, const char* name) {
  if (!root) return nullptr;
  if (!name) return root->GetComponent<Engine::UIButton>();
  Engine::Transform* child = CoreTransformExtensions::FindChildByName(root->transform(), name, true, true, true);
  return child ? child->gameObject()->GetComponent<Engine::UIButton>() : nullptr;
}

}  // namespace

// Registers the configurable fields under their own names. The private run-time state (the fade
// timer, the wave wait and the bound flag) is left out.
Engine::MemberTable SortingUIManager::MakeMemberTable() {
  using U = SortingUIManager;
  return Engine::MemberTableBuilder<U>("MiniGames.Sorting.SortingUIManager")
      .Field("uiCamera", &U::uiCamera)
      .Field("flashupContainer", &U::flashupContainer)
      .Field("matchFlashupTemplate", &U::matchFlashupTemplate)
      .Field("missFlashupTemplate", &U::missFlashupTemplate)
      .Field("closeButton", &U::closeButton)
      .Field("waveCountText", &U::waveCountText)
      .Field("matchCountTweenGroup", &U::matchCountTweenGroup)
      .Field("matchCountText", &U::matchCountText)
      .Field("missesTweenGroup", &U::missesTweenGroup)
      .Field("hearts", &U::hearts)
      .Field("missScrimSharedMat", &U::missScrimSharedMat)
      .Field("missScrimFadeTime", &U::missScrimFadeTime)
      .Field("doHitPause", &U::doHitPause)
      .Field("doVibrate", &U::doVibrate)
      .Field("howToPlayTweenGroupIn", &U::howToPlayTweenGroupIn)
      .Field("howToPlayTweenGroupOut", &U::howToPlayTweenGroupOut)
      .Field("howToPlayScreen", &U::howToPlayScreen)
      .Field("waveResultsTweenGroupIn", &U::waveResultsTweenGroupIn)
      .Field("waveResultsTweenGroupOut", &U::waveResultsTweenGroupOut)
      .Field("waveResultsScreen", &U::waveResultsScreen)
      .Field("bonusGemsTicker", &U::bonusGemsTicker)
      .Field("totalGemsTicker", &U::totalGemsTicker)
      .Field("heartCountLabel", &U::heartCountLabel)
      .Field("endGameTweenGroupIn", &U::endGameTweenGroupIn)
      .Field("endGameTweenGroupOut", &U::endGameTweenGroupOut)
      .Field("endGameScreen", &U::endGameScreen)
      .Field("overallGemsTicker", &U::overallGemsTicker)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SortingUIManager);

// Copies the configurable fields only. The wave wait, the fade timer and _buttonsBound keep their
// defaults, so a copy starts idle and binds its own handlers in Start instead of believing that it
// already has.
SortingUIManager::SortingUIManager(const SortingUIManager& other)
    : SceneBehaviour(other),
      uiCamera(other.uiCamera),
      flashupContainer(other.flashupContainer),
      matchFlashupTemplate(other.matchFlashupTemplate),
      missFlashupTemplate(other.missFlashupTemplate),
      closeButton(other.closeButton),
      waveCountText(other.waveCountText),
      matchCountTweenGroup(other.matchCountTweenGroup),
      matchCountText(other.matchCountText),
      missesTweenGroup(other.missesTweenGroup),
      hearts(other.hearts),
      missScrimSharedMat(other.missScrimSharedMat),
      missScrimFadeTime(other.missScrimFadeTime),
      doHitPause(other.doHitPause),
      doVibrate(other.doVibrate),
      howToPlayTweenGroupIn(other.howToPlayTweenGroupIn),
      howToPlayTweenGroupOut(other.howToPlayTweenGroupOut),
      howToPlayScreen(other.howToPlayScreen),
      waveResultsTweenGroupIn(other.waveResultsTweenGroupIn),
      waveResultsTweenGroupOut(other.waveResultsTweenGroupOut),
      waveResultsScreen(other.waveResultsScreen),
      bonusGemsTicker(other.bonusGemsTicker),
      totalGemsTicker(other.totalGemsTicker),
      heartCountLabel(other.heartCountLabel),
      endGameTweenGroupIn(other.endGameTweenGroupIn),
      endGameTweenGroupOut(other.endGameTweenGroupOut),
      endGameScreen(other.endGameScreen),
      overallGemsTicker(other.overallGemsTicker) {}

SortingGameManager* SortingUIManager::Game() const { return SortingGameManager::instance(); }

void SortingUIManager::Start() { BindButtons(); }

void SortingUIManager::BindButtons() {
  // Handlers are added, not replaced, so a second pass would make one click run its step twice.
  if (_buttonsBound) return;
  _buttonsBound = true;
  const Engine::Ref<SortingUIManager> self(this);
  // Wraps a member function as a click handler. It holds a Ref and tests it on every click, so a
  // click that comes after the manager is gone does nothing.
  auto call = [self](void (SortingUIManager::*step)()) {
    return [self, step] {
      if (SortingUIManager* ui = self.get()) (ui->*step)();
    };
  };
  // A button that was not found is skipped, and the remaining ones are still bound.
  auto bind = [](Engine::UIButton* button, auto action) {
    if (button) button->onClick.Add(action);
  };
  bind(SortingButtonUnder(howToPlayScreen.get(), "btn_HowToPlayClose"), call(&SortingUIManager::BtnClicked_HowToPlayClose));
  bind(SortingButtonUnder(waveResultsScreen.get(), "btn_NextWave"), call(&SortingUIManager::BtnClicked_NextWave));
  bind(SortingButtonUnder(endGameScreen.get(), "btn_PlayAgain"), call(&SortingUIManager::BtnClicked_PlayAgain));
  bind(SortingButtonUnder(closeButton.get(), nullptr), call(&SortingUIManager::BtnClicked_TryClose));
}

void SortingUIManager::Update() {
  Engine::Material* scrim = missScrimSharedMat.get();
  // A negative timer means that no fade is running, which is also the initial state (-1).
  if (_missScrimFadeTimer < 0 || !scrim) return;
  _missScrimFadeTimer -= Engine::Time::deltaTime();
  Engine::Color color = scrim->GetColor("_Color");
  // Alpha is the share of the fade still left: with a fade time of 0.5 and a timer at 0.4 it is
  // 0.8. The step that takes the timer below zero is clamped to 0, so the scrim ends fully
  // transparent before the check above stops further work. A fade time of 0 gives alpha 0 without
  // dividing by it.
  color.a = missScrimFadeTime > 0 ? std::clamp(_missScrimFadeTimer / missScrimFadeTime, 0.0f, 1.0f) : 0.0f;
  scrim->SetColor("_Color", color);
}

// --- flash-ups ---

void SortingUIManager::SetupFlashupPool() {
  SortingGameManager* game = Game();
  SceneObjectPoolManager* pools = game ? game->poolManager.get() : nullptr;
  if (!pools) return;
  // Each template has its own pool, so leaving one unset does not keep the other from being made.
  if (Engine::GameObject* match = matchFlashupTemplate.get()) pools->CreatePool(match, kMatchFlashups, false);
  if (Engine::GameObject* miss = missFlashupTemplate.get()) pools->CreatePool(miss, kMissFlashups, false);
}

// Spawns a pooled copy of the template, hands it the camera and the world position, and starts a
// coroutine that gives it back to the pool when it has finished. Without a template, a game
// manager or a pool manager nothing is shown.
void SortingUIManager::ShowFlashup(Engine::GameObject* flashupTemplate, Engine::Vector3 worldPosition) {
  if (!flashupTemplate) return;
  SortingGameManager* game = Game();
  SceneObjectPoolManager* pools = game ? game->poolManager.get() : nullptr;
  if (!pools) return;
  Engine::GameObject* copy =
      pools->Spawn(flashupTemplate, flashupTemplate->transform()->position(), flashupTemplate->transform()->rotation());
  if (!copy) return;
  UILabel_Flashup* label = copy->GetComponent<UILabel_Flashup>();
  if (!label) return;
  if (Engine::UIRoot* root = label->uiRoot.get()) copy->transform()->SetParent(root->transform(), true);
  // Set after the parenting, so the copy ends with a local scale of 1 under its new parent,
  // whatever it had before.
  copy->transform()->SetLocalScale({1, 1, 1});
  // Assigned on every spawn and before ShowFlashup, so a reused copy works with the current game's
  // camera.
  label->gameCamera = game->gameCamera;
  label->ShowFlashup(std::nullopt, worldPosition);
  StartCoroutine(WaitAndDespawnFlashup(Engine::Ref<Engine::GameObject>(copy)));
}

void SortingUIManager::ShowMatchFlashup(Engine::Vector3 worldPosition) {
  ShowFlashup(matchFlashupTemplate.get(), worldPosition);
}

void SortingUIManager::ShowMissFlashup(Engine::Vector3 worldPosition) {
  ShowFlashup(missFlashupTemplate.get(), worldPosition);
  // Played even when ShowFlashup returned early, so a miss is heard without a template or a pool.
  SortingAudio::PlayHeartBroken();
}

// Checks once per frame until the copy is inactive or gone. Nothing in this routine deactivates
// it, so the copy's active flag is the signal that the flash-up is over.
Engine::Routine SortingUIManager::WaitAndDespawnFlashup(Engine::Ref<Engine::GameObject> flashup) {
  while (flashup.get() && flashup->activeSelf()) co_yield nullptr;
  // Looked up only after the wait, because the manager or its pools may have gone in the meantime.
  SortingGameManager* game = Game();
  SceneObjectPoolManager* pools = game ? game->poolManager.get() : nullptr;
  if (pools && flashup.get()) pools->Despawn(flashup.get());
}

// --- HUD ---

void SortingUIManager::ShowCloseButton() { SortingShow(closeButton, true); }
void SortingUIManager::HideCloseButton() { SortingShow(closeButton, false); }

void SortingUIManager::SetMatchCount(int32_t matches, int32_t goal) {
  Engine::UILabel* label = matchCountText.get();
  if (!label) return;
  label->text = std::to_string(matches) + "/" + std::to_string(goal);
  // The tween group is played on every call, even if the numbers have not changed.
  UIUtils::PlayTweenGroup(label->gameObject(), matchCountTweenGroup, true, true);
}

void SortingUIManager::SetWaveCount(int32_t wave) {
  if (Engine::UILabel* label = waveCountText.get()) label->text = std::to_string(wave);
}

void SortingUIManager::SetMissCount(int32_t misses) {
  // Zero is the reset case: every heart plays its own group with the opposite third argument to a
  // loss, and none of the miss feedback below runs. Each heart has a separate group number, so
  // with a base of 500 the third heart uses 502.
  if (misses == 0) {
    for (size_t i = 0; i < hearts.size(); ++i)
      if (Engine::GameObject* heart = hearts[i].get())
        UIUtils::PlayTweenGroup(heart, missesTweenGroup + static_cast<int32_t>(i), false, true);
    SortingAudio::PlayUIHeartsRestored();
    return;
  }
  // Misses count from 1 and hearts from 0: the first miss takes heart 0 and group 500, the third
  // heart 2 and group 502. With three hearts a fourth miss gives index 3 and returns here, as does
  // a negative count.
  const int32_t broken = misses - 1;
  if (broken < 0 || broken >= static_cast<int32_t>(hearts.size())) return;
  if (Engine::GameObject* heart = hearts[static_cast<size_t>(broken)].get())
    UIUtils::PlayTweenGroup(heart, missesTweenGroup + broken, true, true);
  // Only starts the fade, which Update carries out. A new miss during a fade sets it back to the
  // full time.
  _missScrimFadeTimer = missScrimFadeTime;
  SortingGameManager* game = Game();
  if (Engine::Camera* camera = game ? game->gameCamera.get() : nullptr) {
    // The curve eases from 1 at time 0 down to 0 at time 1.
    const Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    ObjectShaker::Shake(camera->gameObject(), kShakeSeconds, kShakeRotation, {}, &curve);
  }
  if (doHitPause) StartCoroutine(HitPause(kHitPauseSeconds));
  if (doVibrate) Engine::Vibration::Vibrate();
  SortingAudio::PlayUIHeartLost();
}

// Drops the time scale sharply and ramps it back to normal over the duration, one step per frame.
// A duration of 0 or less skips the loop and just sets the scale to 1.
Engine::Routine SortingUIManager::HitPause(float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    SortingGameManager* game = Game();
    // A pause that begins during the effect ends it without writing the time scale, so the ramp
    // and the final reset do not overwrite the scale of a paused game.
    if (game && game->IsPaused()) co_return;
    // The added 0.08 keeps the scale above zero on the first step, when elapsed is 0, so scaled
    // time still moves. Halfway through, at 0.033 of 0.066 seconds, the scale is 0.58; the clamp
    // holds it at 1 over the last 8 percent.
    Engine::Time::SetTimeScale(std::clamp(elapsed / duration + 0.08f, 0.0f, 1.0f));
    co_yield nullptr;
    elapsed += Engine::Time::deltaTime();
  }
  Engine::Time::SetTimeScale(1);
}

// --- screens ---

void SortingUIManager::ShowHowToPlay() {
  HideCloseButton();
  if (Engine::GameObject* screen = howToPlayScreen.get()) {
    // Activated first, so that the in tweens start on an active object.
    SortingShow(howToPlayScreen, true);
    UIUtils::PlayTweenGroup(screen, howToPlayTweenGroupIn, true, true);
  }
  SortingAudio::PlayHowToPlayPopup();
  DBG_LOG("#Sorting# How to play shown");
}

void SortingUIManager::HideHowToPlay() {
  ShowCloseButton();
  if (Engine::GameObject* screen = howToPlayScreen.get()) {
    // Stops the in group before the out group starts, so a screen closed early is not driven by
    // both at once. The object is not deactivated here.
    UIUtils::StopTweenGroup(screen, howToPlayTweenGroupIn, false);
    UIUtils::PlayTweenGroup(screen, howToPlayTweenGroupOut, true, true);
  }
}

void SortingUIManager::ShowWaveResults(int32_t heartsLeft, int32_t bonusGems, int32_t totalGems) {
  HideCloseButton();
  if (Engine::GameObject* screen = waveResultsScreen.get()) {
    SortingShow(waveResultsScreen, true);
    UIUtils::PlayTweenGroup(screen, waveResultsTweenGroupIn, true, true);
    if (Engine::UILabel* label = heartCountLabel.get()) label->text = std::to_string(heartsLeft);
    // The tickers are reset after the screen has been activated, so they start counting on a
    // visible screen.
    SortingCount(bonusGemsTicker, bonusGems);
    SortingCount(totalGemsTicker, totalGems);
    SortingAudio::PlayWaveComplete();
  }
  // Outside the block, so the stinger sounds even without a results screen, unlike
  // PlayWaveComplete.
  SortingAudio::PlayWaveCompleteStinger();
}

void SortingUIManager::HideWaveResults() {
  ShowCloseButton();
  if (Engine::GameObject* screen = waveResultsScreen.get()) {
    UIUtils::StopTweenGroup(screen, waveResultsTweenGroupIn, false);
    UIUtils::PlayTweenGroup(screen, waveResultsTweenGroupOut, true, true);
  }
}

// Lets a calling coroutine hold the game flow until the player moves on. BtnClicked_NextWave
// clears the flag, and the results are hidden when this routine next resumes, not inside the click
// itself.
Engine::Routine SortingUIManager::ShowWaveResultsAndWait(int32_t heartsLeft, int32_t bonusGems, int32_t totalGems) {
  ShowWaveResults(heartsLeft, bonusGems, totalGems);
  _waitingForWavePopup = true;
  while (_waitingForWavePopup) co_yield nullptr;
  HideWaveResults();
}

void SortingUIManager::ShowEndGameScreen(int32_t overallGems) {
  HideCloseButton();
  if (Engine::GameObject* screen = endGameScreen.get()) {
    SortingShow(endGameScreen, true);
    UIUtils::PlayTweenGroup(screen, endGameTweenGroupIn, true, true);
    SortingCount(overallGemsTicker, overallGems);
    SortingAudio::PlayGameOver();
  }
  // As with the wave results, the stinger does not depend on the screen being set.
  SortingAudio::PlayGameOverStinger();
  DBG_LOG("#Sorting# End screen: " + std::to_string(overallGems) + " gems");
}

void SortingUIManager::HideEndGameScreen() {
  ShowCloseButton();
  if (Engine::GameObject* screen = endGameScreen.get()) {
    UIUtils::StopTweenGroup(screen, endGameTweenGroupIn, false);
    UIUtils::PlayTweenGroup(screen, endGameTweenGroupOut, true, true);
  }
}

// --- buttons ---

void SortingUIManager::BtnClicked_HowToPlayClose() {
  HideHowToPlay();
  if (SortingGameManager* game = Game()) game->BeginGame();
}

void SortingUIManager::BtnClicked_PlayAgain() {
  // The screen is hidden even when there is no game manager to start a new game.
  HideEndGameScreen();
  if (SortingGameManager* game = Game()) game->BeginGame();
}

// Leaves at once, without the pause and the question of BtnClicked_TryClose.
void SortingUIManager::BtnClicked_Close() {
  if (SortingGameManager* game = Game()) game->ExitGame();
}

void SortingUIManager::BtnClicked_TryClose() {
  // Without the popup manager nothing could answer the question: the game is not paused.
  if (!MiniGamePopupUIManager::Instance()) {
    Dbg::LogError("#Sorting# No popup manager in the scene for the quit question");
    return;
  }
  // An already paused game is not paused a second time, but the question is still asked. Either
  // answer lifts the pause through SortingUIActions::PopupClosed.
  if (SortingGameManager* game = Game(); game && !game->IsPaused()) game->Pause();
  MiniGamePopupUIManager::PopupAlertChoice(LocalizationChartData::Get(kQuitQuestion), LocalizationChartData::Get(kYes),
                                           LocalizationChartData::Get(kNo));
}

}  // namespace MiniGames::Sorting
