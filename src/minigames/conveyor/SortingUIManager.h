#pragma once
// What the conveyor-sorting game shows: the how-to-play, wave-results and end screens (each
// with an in and an out tween group), the wave, match ("3/15") and heart displays, the match
// and miss flash-ups (pools of 4 and 3), the quit question, and the feedback of a miss: heart
// m − 1 breaks, the scrim flashes and fades over `missScrimFadeTime`, the game camera shakes for
// 0.33 s, a hit pause (`doHitPause`, 0.066 s) and a vibration (`doVibrate`). A miss count past
// the hearts gives no feedback at all. Every display skips what is not set.
//
// The screens' buttons are bound by name when the manager starts: "btn_HowToPlayClose" under the
// how-to-play screen, "btn_NextWave" under the results screen, "btn_PlayAgain" under the end
// screen, and the close button's own button (the quit question).
#include <cstdint>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Routine.h"

class UI_Tick;

namespace Engine {
class Camera;
class GameObject;
class Material;
class UILabel;
}  // namespace Engine

namespace MiniGames::Sorting {

class SortingGameManager;

class SortingUIManager : public SceneBehaviour {
  KVRT_TYPE(SortingUIManager, SceneBehaviour, "MiniGames.Sorting.SortingUIManager")
  KVRT_MEMBERS(SortingUIManager)

 public:
  static constexpr const char* kQuitQuestion = "27069";  // MINIGAMEUI_005
  static constexpr const char* kYes = "2550";            // UI_BUTTON_YES
  static constexpr const char* kNo = "2551";             // UI_BUTTON_NO
  static constexpr float kShakeSeconds = 0.33f;
  static constexpr float kShakeRotation = 0.1f;
  static constexpr float kHitPauseSeconds = 0.066f;
  static constexpr int32_t kMatchFlashups = 4;
  static constexpr int32_t kMissFlashups = 3;

  SortingUIManager() = default;
  SortingUIManager(const SortingUIManager& other);

  Engine::Ref<Engine::Camera> uiCamera;
  Engine::Ref<Engine::GameObject> flashupContainer, matchFlashupTemplate, missFlashupTemplate;
  Engine::Ref<Engine::GameObject> closeButton;
  Engine::Ref<Engine::UILabel> waveCountText;
  int32_t matchCountTweenGroup = 510;
  Engine::Ref<Engine::UILabel> matchCountText;
  int32_t missesTweenGroup = 500;
  std::vector<Engine::Ref<Engine::GameObject>> hearts;
  Engine::Ref<Engine::Material> missScrimSharedMat;
  float missScrimFadeTime = 0.5f;
  bool doHitPause = false;
  bool doVibrate = false;
  int32_t howToPlayTweenGroupIn = 1, howToPlayTweenGroupOut = 2;
  Engine::Ref<Engine::GameObject> howToPlayScreen;
  int32_t waveResultsTweenGroupIn = 3, waveResultsTweenGroupOut = 4;
  Engine::Ref<Engine::GameObject> waveResultsScreen;
  Engine::Ref<UI_Tick> bonusGemsTicker, totalGemsTicker;
  Engine::Ref<Engine::UILabel> heartCountLabel;
  int32_t endGameTweenGroupIn = 5, endGameTweenGroupOut = 6;
  Engine::Ref<Engine::GameObject> endGameScreen;
  Engine::Ref<UI_Tick> overallGemsTicker;

  bool waitingForWavePopup() const { return _waitingForWavePopup; }
  float missScrimFadeTimer() const { return _missScrimFadeTimer; }

  void SetupFlashupPool();
  void ShowHowToPlay();
  void HideHowToPlay();
  void SetMatchCount(int32_t matches, int32_t goal);
  void SetWaveCount(int32_t wave);
  void SetMissCount(int32_t misses);
  void ShowFlashup(Engine::GameObject* flashupTemplate, Engine::Vector3 worldPosition);
  void ShowMatchFlashup(Engine::Vector3 worldPosition);
  void ShowMissFlashup(Engine::Vector3 worldPosition);
  void ShowWaveResults(int32_t hearts, int32_t bonusGems, int32_t totalGems);
  void HideWaveResults();
  Engine::Routine ShowWaveResultsAndWait(int32_t hearts, int32_t bonusGems, int32_t totalGems);
  void ShowEndGameScreen(int32_t overallGems);
  void HideEndGameScreen();
  void ShowCloseButton();
  void HideCloseButton();
  Engine::Routine HitPause(float duration);
  Engine::Routine WaitAndDespawnFlashup(Engine::Ref<Engine::GameObject> flashup);

  void BtnClicked_HowToPlayClose();
  void BtnClicked_NextWave() { _waitingForWavePopup = false; }
  void BtnClicked_PlayAgain();
  void BtnClicked_Close();
  void BtnClicked_TryClose();

 protected:
  void Start() override;
  void Update() override;

 private:
  void BindButtons();
  SortingGameManager* Game() const;

  bool _waitingForWavePopup = false;
  float _missScrimFadeTimer = -1;
  bool _buttonsBound = false;
};

}  // namespace MiniGames::Sorting
