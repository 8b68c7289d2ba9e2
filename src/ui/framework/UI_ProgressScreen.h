#pragma once
// The full-screen loading screen. One exists at a time (the static instance); the first scene
// core makes it from its template and it lives across scene loads. While visible it blocks input
// behind it, runs the internet check loop and shows the spinner with its labels, or in the
// ProgressBar state the bar with its labels.
//
// Hidden → Show (visible, fading in over 0 s; "OnLoadingUIOpened" at once) → Hide (fading out
// over 0.5 s) → hidden ("OnLoadingUIClosed"). `IsVisible` switches at the start, `IsFading`
// clears when the fade completes. A screen that starts while another is the instance destroys
// itself; the live one resets to hidden at start unless it was already shown or hidden (the
// loading code shows it).
//
// In the ProgressBar state the slider moves towards the target at 200 units a second (a lower
// target is taken at once). The stall timer restarts at 30 s whenever the target changes or a
// chart download is under way; otherwise it counts down, and at zero the game resets with
// SLOW_INTERNET and code 27, "Hanging loading screen".
//
// Adverts: each show counts a loading screen and, for a logged-in player, preloads an advert
// (LoadingScreen for players eligible for forced adverts, else MysteryChest for those who take
// rewarded ones). A hide outside offline mode, with loading screens counted and the ads manager
// allowing an interstitial that is available, offers the rewarded advert (MysteryChest) or plays
// the forced one, with its notice on the first and every "84748"th forced advert ("84747").
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Delegate.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "net/requests/AdPlacementType.h"
#include "core/IProgressScreen.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

class UI_ProgressScreen : public SceneBehaviour, public IProgressScreen {
  KVRT_TYPE(UI_ProgressScreen, SceneBehaviour, "UI_ProgressScreen")
  KVRT_MEMBERS(UI_ProgressScreen)

 public:
  using UI_ProgressState = ProgressScreenState;

  UI_ProgressScreen() = default;
  UI_ProgressScreen(const UI_ProgressScreen& other);

  static UI_ProgressScreen* instance() { return instance_.get(); }

  // --- scene data ---
  Engine::Ref<Engine::GameObject> groupBlocker;
  Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;
  std::string fantasyCalendarReleaseDefID;
  Engine::Ref<Engine::GameObject> groupFantasy, groupMainLogo;
  Engine::Ref<Engine::Image> imageFantasyTattle;
  Engine::Ref<Engine::GameObject> progressBarGroup;
  Engine::Ref<Engine::Slider> progressBarSlider;
  std::vector<Engine::Ref<Engine::Text>> labelListProgressBar;
  Engine::Ref<Engine::CanvasGroup> spinnerCanvasGroup;
  std::vector<Engine::Ref<Engine::Text>> labelListSpinner;
  Engine::Delegate<void()> OnShowEvent, OnHideEvent, OnShowCompleteEvent, OnHideCompleteEvent;
  float _toProgressFailureTime = 30;

  void Show() override;
  void Hide() override;
  void HideAndDestroy();
  bool IsVisible() const override { return visible_; }
  bool IsFading() const override { return fading_; }
  bool IsVisibleOrFading() const { return visible_ || fading_; }

  UI_ProgressState State() const { return _state; }
  // Switches the groups: ProgressBar shows the bar group and hides the spinner group, Spinner the reverse.
  void SetState(ProgressScreenState state) override;
  // Target value of the bar, 0 to 100; at 100 or more the slider is full at once.
  void SetProgressBar(float percent) override;
  float ProgressBarTarget() const { return _toProgressBarValue; }
  float ProgressBarValue() const;
  void SetProgressLabelWithIndex(int32_t index, const std::string& text) override;
  void SetSpinnerLabelWithIndex(int32_t index, const std::string& text);
  // The text of progress-bar label `index` ("" when there is none).
  std::string ProgressLabel(size_t index) const;
  void ClearLabels() override;
  void DestroyScreen() override;
  int32_t loadScreenCounter() const { return _loadScreenCounter; }
  // The counter back to 0 and the account's last-advert time to now (world-time ticks).
  void ResetInterstialAdCounter();

  // Builds a screen template in code: root group, blocker, spinner group with `spinnerLabels`
  // labels, bar group with a slider and `barLabels` labels, the main logo and the hidden
  // alternative logo with its image (no release calendar set).
  static UI_ProgressScreen* BuildTemplate(size_t barLabels, size_t spinnerLabels);

  static constexpr float kFadeOutSeconds = 0.5f;
  static constexpr float kBarUnitsPerSecond = 200;
  static constexpr const char* kTattleImageDefID = "100789";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ResetToHidden();
  // The alternative logo while the release calendar is live (its picture loaded), else the main one.
  void ChooseLogo();
  void SetLabel(Engine::Text* label, const std::string& text);
  void SetChildCameraActive(bool active);
  void RequestLoadingAd();
  void ShowLoadingAdOnHide();
  void WatchAd(AdPlacementType placement);

  float _lastToProgressBarValue = 0;
  float _toProgressBarValue = 0;
  float _toProgressFailureTimer = 30;
  bool visible_ = false;
  bool fading_ = false;
  bool touched_ = false;  // shown or hidden before it started
  int32_t _loadScreenCounter = 0;
  UI_ProgressState _state = UI_ProgressState::Spinner;
  Engine::Coroutine _internetConnectionTesterRoutine;
  inline static Engine::Ref<UI_ProgressScreen> instance_;
};
