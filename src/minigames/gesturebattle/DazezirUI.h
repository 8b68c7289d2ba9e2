#pragma once
// The gesture battle's screens, least form: the gesture battle's screens as plain scene objects. Each
// screen is shown and hidden at once (no tweens), so a popup reports opened when shown and closed
// when hidden; the steps are logged ("#GestureBattle# ..."). Labels are written when set. Buttons
// are bound at start by object name under this object: "btn_" + the handler's name after
// "BtnClicked_" (for example "btn_DifficultyEasy", "btn_closeStoryMode", "btn_popLose_replay").
// The story popup shows `storyPage` for chapters 0 and up (the level pages and, after the last
// level, the final page, which uses `winPage`) and `losePage` for chapter -1.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine

namespace MiniGames::DorozuzArorizi {

class DazezirUI : public SceneBehaviour {
  KVRT_TYPE(DazezirUI, SceneBehaviour, "MiniGames.DorozuzArorizi.DazezirUI")
  KVRT_MEMBERS(DazezirUI)

 public:
  DazezirUI() = default;
  DazezirUI(const DazezirUI&) = default;

  Engine::Ref<Engine::GameObject> titleScreen, hud, howToPlayPopup, storyPopup, storyPage, winPage, losePage;
  Engine::Ref<Engine::GameObject> quitConfirmation, titleQuitConfirmation, cinematicBars, hitScrim;
  Engine::Ref<Engine::GameObject> horizontalTutorial, verticalTutorial, mediumButton, hardButton, expertButton;
  Engine::Ref<Engine::UILabel> scoreLabel, levelLabel, comboLabel, storyLabel;
  std::vector<Engine::Ref<Engine::GameObject>> hearts;

  bool IsHowToPlayOpen() const { return _howToPlayOpen; }
  bool IsStoryBookOpen() const { return _storyBookOpen; }
  int32_t StoryChapter() const { return _storyChapter; }
  int32_t HeartsShown() const { return _heartsShown; }
  const std::string& ComboText() const { return _comboText; }
  float ComboOpacity() const { return _comboOpacity; }
  int32_t ComboPulses() const { return _comboPulses; }
  bool CinematicBarsShown() const { return _barsIn; }
  bool HorizontalTutorialShown() const { return _horizontalTutorial; }
  bool VerticalTutorialShown() const { return _verticalTutorial; }
  bool TitleScreenShown() const { return _titleShown; }
  bool HUDShown() const { return _hudShown; }

  void ShowTitleScreen(bool mediumUnlocked, bool hardUnlocked, bool expertUnlocked);
  void HideTitleScreen();
  void DifficultySelected(int32_t difficulty);
  void ShowHUD();
  void HideHUD();
  void UpdateScore(int32_t score);
  void UpdateLevelText(int32_t levelNumber);
  // Shows "x" + combo when combo >= 2, else nothing, at that opacity.
  void UpdateComboText(int32_t combo, float opacity);
  void PulseComboText() { ++_comboPulses; }
  void SetFullHealth();
  void SetHealth(int32_t hearts);
  void ShowHitScrim();
  void ShowHorizontalGestureTutorial();
  void HideHorizontalGestureTutorial();
  void ShowVerticalGestureTutorial();
  void HideVerticalGestureTutorial();
  void ShowHowToPlay();
  void HideHowToPlay();
  void ShowStoryPopup(int32_t chapter, int32_t score, int32_t gems);
  void HideStoryPopup();
  void ShowQuitConfirmation();
  void HideQuitConfirmation();
  void ShowTitleScreenQuitConfirmation();
  void HideTitleScreenQuitConfirmation();
  void HideResults();
  void CinematicBarsIn();
  void CinematicBarsOut();

  // --- buttons ---
  void BtnClicked_DifficultyEasy() { DifficultySelected(0); }
  void BtnClicked_DifficultyMedium() { DifficultySelected(1); }
  void BtnClicked_DifficultyHard() { DifficultySelected(2); }
  void BtnClicked_DifficultyExpert() { DifficultySelected(3); }
  void BtnClicked_titleScreenExit() { ShowTitleScreenQuitConfirmation(); }
  void BtnClicked_titleScreenQuitConfirmationYes();
  void BtnClicked_titleScreenQuitConfirmationNo() { HideTitleScreenQuitConfirmation(); }
  void BtnClicked_titleScreeHowToPlay() { ShowHowToPlay(); }
  void BtnClicked_closeHowToPlay() { HideHowToPlay(); }
  void BtnClicked_mainHUDScreenExit();
  void BtnClicked_quitConfirmationYes();
  void BtnClicked_quitConfirmationNo();
  void BtnClicked_closeStoryMode() { HideStoryPopup(); }
  void BtnClicked_popWin_quit();
  void BtnClicked_popWin_continue();
  void BtnClicked_popLose_quit();
  void BtnClicked_popLose_replay();

 protected:
  void Start() override;

 private:
  void BindButtons();

  bool _bound = false;
  bool _howToPlayOpen = false, _storyBookOpen = false, _barsIn = false;
  bool _horizontalTutorial = false, _verticalTutorial = false, _titleShown = false, _hudShown = false;
  int32_t _storyChapter = -2;
  int32_t _heartsShown = 0;
  std::string _comboText;
  float _comboOpacity = 0;
  int32_t _comboPulses = 0;
};

}  // namespace MiniGames::DorozuzArorizi
