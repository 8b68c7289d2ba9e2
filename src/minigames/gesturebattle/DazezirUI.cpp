/*
 * Shows and hides the gesture battle's screens and turns button presses into calls on the game
 * manager. Start binds the buttons once; from then on a press runs the matching BtnClicked_
 * method, which changes the screens and, where the game itself must react, calls
 * DaredarAdez::instance() after testing it for null. The flags and numbers kept beside the scene
 * objects record the last request, so the header's getters answer without reading the scene.
 */
#include "minigames/gesturebattle/DazezirUI.h"

#include <initializer_list>
#include <utility>

#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "minigames/gesturebattle/DaredarAdez.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"

namespace MiniGames::DorozuzArorizi {

namespace {

// Screens, buttons and hearts are all switched through here; the case of an empty reference is
// left to SetActiveUI.
void Show(const Engine::Ref<Engine::GameObject>& object, bool on) { SharedUtils::SetActiveUI(object.get(), on); }

// A label that is not wired up in the scene is skipped, so callers need no test.
void Text(const Engine::Ref<Engine::UILabel>& label, const std::string& text) {
  if (Engine::UILabel* l = label.get()) l->text = text;
}

}  // namespace

Engine::MemberTable DazezirUI::MakeMemberTable() {
  using U = DazezirUI;
  return Engine::MemberTableBuilder<U>("MiniGames.DorozuzArorizi.DazezirUI")
      .Field("titleScreen", &U::titleScreen)
      .Field("hud", &U::hud)
      .Field("howToPlayPopup", &U::howToPlayPopup)
      .Field("storyPopup", &U::storyPopup)
      .Field("storyPage", &U::storyPage)
      .Field("winPage", &U::winPage)
      .Field("losePage", &U::losePage)
      .Field("quitConfirmation", &U::quitConfirmation)
      .Field("titleQuitConfirmation", &U::titleQuitConfirmation)
      .Field("cinematicBars", &U::cinematicBars)
      .Field("hitScrim", &U::hitScrim)
      .Field("horizontalTutorial", &U::horizontalTutorial)
      .Field("verticalTutorial", &U::verticalTutorial)
      .Field("mediumButton", &U::mediumButton)
      .Field("hardButton", &U::hardButton)
      .Field("expertButton", &U::expertButton)
      .Field("scoreLabel", &U::scoreLabel)
      .Field("levelLabel", &U::levelLabel)
      .Field("comboLabel", &U::comboLabel)
      .Field("storyLabel", &U::storyLabel)
      .Field("hearts", &U::hearts)
      .Build();
}
KVRT_BUNDLE_COMPONENT(DazezirUI);

void DazezirUI::Start() { BindButtons(); }

void DazezirUI::BindButtons() {
  // A second pass would add each handler again, and one press would then run its step twice.
  if (_bound) return;
  _bound = true;
  // The handlers keep this reference instead of a bare this and test it at press time, so a press
  // whose screen no longer resolves does nothing.
  const Engine::Ref<DazezirUI> self(this);
  using Step = void (DazezirUI::*)();
  // The names must match the scene objects, btn_titleScreeHowToPlay included; respelling it here
  // alone would leave that button unbound.
  for (const auto& [name, step] : std::initializer_list<std::pair<const char*, Step>>{
           {"btn_DifficultyEasy", &DazezirUI::BtnClicked_DifficultyEasy},
           {"btn_DifficultyMedium", &DazezirUI::BtnClicked_DifficultyMedium},
           {"btn_DifficultyHard", &DazezirUI::BtnClicked_DifficultyHard},
           {"btn_DifficultyExpert", &DazezirUI::BtnClicked_DifficultyExpert},
           {"btn_titleScreenExit", &DazezirUI::BtnClicked_titleScreenExit},
           {"btn_titleScreenQuitConfirmationYes", &DazezirUI::BtnClicked_titleScreenQuitConfirmationYes},
           {"btn_titleScreenQuitConfirmationNo", &DazezirUI::BtnClicked_titleScreenQuitConfirmationNo},
           {"btn_titleScreeHowToPlay", &DazezirUI::BtnClicked_titleScreeHowToPlay},
           {"btn_closeHowToPlay", &DazezirUI::BtnClicked_closeHowToPlay},
           {"btn_mainHUDScreenExit", &DazezirUI::BtnClicked_mainHUDScreenExit},
           {"btn_quitConfirmationYes", &DazezirUI::BtnClicked_quitConfirmationYes},
           {"btn_quitConfirmationNo", &DazezirUI::BtnClicked_quitConfirmationNo},
           {"btn_closeStoryMode", &DazezirUI::BtnClicked_closeStoryMode},
           {"btn_popWin_quit", &DazezirUI::BtnClicked_popWin_quit},
           {"btn_popWin_continue", &DazezirUI::BtnClicked_popWin_continue},
           {"btn_popLose_quit", &DazezirUI::BtnClicked_popLose_quit},
           {"btn_popLose_replay", &DazezirUI::BtnClicked_popLose_replay}}) {
    Engine::Transform* found = CoreTransformExtensions::FindChildByName(transform(), name, false, true, true);
    // A name that finds no object, or an object without a UIButton, is passed over without a log
    // line.
    if (auto* button = found ? found->gameObject()->GetComponent<Engine::UIButton>() : nullptr)
      button->onClick.Add([self, step] {
        if (DazezirUI* ui = self.get()) (ui->*step)();
      });
  }
}

void DazezirUI::ShowTitleScreen(bool mediumUnlocked, bool hardUnlocked, bool expertUnlocked) {
  _titleShown = true;
  Show(titleScreen, true);
  // A locked difficulty's button is not there to press.
  Show(mediumButton, mediumUnlocked);
  Show(hardButton, hardUnlocked);
  Show(expertButton, expertUnlocked);
  DBG_LOG(std::string("#GestureBattle# Title screen: Medium ") + (mediumUnlocked ? "unlocked" : "locked") + ", Hard " +
          (hardUnlocked ? "unlocked" : "locked") + ", Expert " + (expertUnlocked ? "unlocked" : "locked"));
}

void DazezirUI::HideTitleScreen() {
  _titleShown = false;
  Show(titleScreen, false);
}

void DazezirUI::DifficultySelected(int32_t difficulty) {
  // The title goes first, so the manager starts the chosen difficulty with TitleScreenShown()
  // already false. With no manager the title is still hidden.
  HideTitleScreen();
  if (DaredarAdez* game = DaredarAdez::instance()) game->OnDifficultySelected(static_cast<Difficulty>(difficulty));
}

void DazezirUI::ShowHUD() {
  _hudShown = true;
  Show(hud, true);
}

void DazezirUI::HideHUD() {
  _hudShown = false;
  Show(hud, false);
}

void DazezirUI::UpdateScore(int32_t score) { Text(scoreLabel, std::to_string(score)); }
void DazezirUI::UpdateLevelText(int32_t levelNumber) { Text(levelLabel, std::to_string(levelNumber)); }

void DazezirUI::UpdateComboText(int32_t combo, float opacity) {
  // A combo of 1 gives an empty text and 2 gives "x2". Text and opacity are stored even when there
  // is no label to write to.
  _comboText = combo >= 2 ? "x" + std::to_string(combo) : std::string();
  _comboOpacity = opacity;
  Text(comboLabel, _comboText);
  if (Engine::UILabel* l = comboLabel.get()) l->SetAlpha(opacity);
}

void DazezirUI::SetFullHealth() {
  const DazezirData* data = DaredarAdez::data();
  // The fallback of 3 equals the record's default for startHealth.
  SetHealth(data ? data->startHealth : 3);
}

void DazezirUI::SetHealth(int32_t shown) {
  _heartsShown = shown;
  // Hearts fill from the front: with three hearts and shown = 2, indexes 0 and 1 are on and 2 is
  // off. The cast keeps the comparison signed, so a negative count hides them all; unsigned, it
  // would show them all. _heartsShown keeps the number as passed, even above the size of the list.
  for (size_t i = 0; i < hearts.size(); ++i) Show(hearts[i], static_cast<int32_t>(i) < shown);
}

void DazezirUI::ShowHitScrim() { Show(hitScrim, true); }

void DazezirUI::ShowHorizontalGestureTutorial() {
  _horizontalTutorial = true;
  Show(horizontalTutorial, true);
}
void DazezirUI::HideHorizontalGestureTutorial() {
  _horizontalTutorial = false;
  Show(horizontalTutorial, false);
}
void DazezirUI::ShowVerticalGestureTutorial() {
  _verticalTutorial = true;
  Show(verticalTutorial, true);
}
void DazezirUI::HideVerticalGestureTutorial() {
  _verticalTutorial = false;
  Show(verticalTutorial, false);
}

void DazezirUI::ShowHowToPlay() {
  Show(howToPlayPopup, true);
  _howToPlayOpen = true;
  DBG_LOG("#GestureBattle# How to play shown");
}

void DazezirUI::HideHowToPlay() {
  Show(howToPlayPopup, false);
  _howToPlayOpen = false;
}

void DazezirUI::ShowStoryPopup(int32_t chapter, int32_t score, int32_t gems) {
  _storyChapter = chapter;
  Show(storyPopup, true);
  Show(losePage, chapter < 0);
  // The final page starts at chapter == LevelCount(): with 3 levels, chapters 0 to 2 are level
  // pages and 3 is the win page. Without a manager the level count is unknown and the win page
  // stays off.
  Show(winPage, chapter >= 0 && DaredarAdez::instance() && chapter >= DaredarAdez::instance()->LevelCount());
  // Reads back the win page set just above, so these two lines must keep their order. If no win
  // page is wired up, the final chapter falls back to the story page.
  Show(storyPage, chapter >= 0 && !(winPage.get() && winPage->activeSelf()));
  Text(storyLabel, std::to_string(score) + " / " + std::to_string(gems));
  _storyBookOpen = true;
  DBG_LOG("#GestureBattle# Story page " + std::to_string(chapter) + " (score " + std::to_string(score) + ", gems " +
          std::to_string(gems) + ")");
}

// _storyChapter is left as it was, so StoryChapter() still names the last page after closing; use
// IsStoryBookOpen() to ask whether the popup is up.
void DazezirUI::HideStoryPopup() {
  Show(storyPopup, false);
  _storyBookOpen = false;
}

void DazezirUI::ShowQuitConfirmation() { Show(quitConfirmation, true); }
void DazezirUI::HideQuitConfirmation() { Show(quitConfirmation, false); }
void DazezirUI::ShowTitleScreenQuitConfirmation() { Show(titleQuitConfirmation, true); }
void DazezirUI::HideTitleScreenQuitConfirmation() { Show(titleQuitConfirmation, false); }
void DazezirUI::HideResults() {}

void DazezirUI::CinematicBarsIn() {
  _barsIn = true;
  Show(cinematicBars, true);
}

void DazezirUI::CinematicBarsOut() {
  _barsIn = false;
  Show(cinematicBars, false);
}

void DazezirUI::BtnClicked_titleScreenQuitConfirmationYes() {
  if (DaredarAdez* game = DaredarAdez::instance()) game->ExitGame();
}

void DazezirUI::BtnClicked_mainHUDScreenExit() {
  ShowQuitConfirmation();
  // A game that is already paused is not paused a second time.
  if (DaredarAdez* game = DaredarAdez::instance())
    if (!game->IsPaused()) game->Pause();
}

void DazezirUI::BtnClicked_quitConfirmationYes() {
  HideQuitConfirmation();
  DaredarAdez* game = DaredarAdez::instance();
  // The pause made by the HUD's exit button is lifted before the restart, so the restart does not
  // begin in a paused game.
  if (game) game->UnPause();
  HideHUD();
  if (game) game->RestartGame(true);
}

void DazezirUI::BtnClicked_quitConfirmationNo() {
  HideQuitConfirmation();
  // Undoes the pause made when the confirmation was opened.
  if (DaredarAdez* game = DaredarAdez::instance()) game->UnPause();
}

// Goes straight to ExitGame, while the other three result buttons close the popup first.
void DazezirUI::BtnClicked_popWin_quit() {
  if (DaredarAdez* game = DaredarAdez::instance()) game->ExitGame();
}

void DazezirUI::BtnClicked_popWin_continue() {
  HideStoryPopup();
  if (DaredarAdez* game = DaredarAdez::instance()) game->RestartGame(true);
}

// Quitting after a loss does not leave the mini-game: it makes the same RestartGame(true) call as
// continuing after a win.
void DazezirUI::BtnClicked_popLose_quit() {
  HideStoryPopup();
  if (DaredarAdez* game = DaredarAdez::instance()) game->RestartGame(true);
}

// Differs from quitting after a loss only in calling Replay instead of RestartGame(true).
void DazezirUI::BtnClicked_popLose_replay() {
  HideStoryPopup();
  if (DaredarAdez* game = DaredarAdez::instance()) game->Replay();
}

}  // namespace MiniGames::DorozuzArorizi
