/*
 * Runs the full-screen loading screen: it switches between a spinner and a progress bar, and calls
 * for a game reset when the bar's target stands still too long. Show and Hide flip the flags,
 * start a fade and tell the rest of the program through delegates and core messages; the fade's
 * callback completes the change. A Show counts towards an advert and may request one, and Hide may
 * present it. Awake registers the first screen as the shared instance, which the hooks hand out as
 * an IProgressScreen. Update works in the progress-bar state alone, on the target that
 * SetProgressBar stores.
 */
#include "ui/framework/UI_ProgressScreen.h"

#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/WaitController.h"
#include "data/CoreChartDataManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ImageChartData.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasControls.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "ui/framework/CanvasFade.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/LoadingScreenAds.h"
#include "util/core/CoreDateUtils.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"

using OV::Waiters::WaitController;

namespace {

// Percentages double as slider values: the template's slider gets this as its maximum, and larger
// targets are capped to it.
constexpr float kFullBar = 100;
constexpr float kLabelFadeSeconds = 0.25f;
constexpr float kProgressDestroySeconds = 0.6f;
constexpr const char* kForcedAdCountVar = "84747";
constexpr const char* kForcedNoticeEvery = "84748";

// The loading-screen advert: forced for players eligible for it, else the rewarded offer.
AdPlacementType LoadingAdPlacement() {
  return LoadingScreenAds::ForcedAdsEligible() ? AdPlacementType::LoadingScreen : AdPlacementType::MysteryChest;
}

// The notice follows the first forced advert, every one with "84748" at -1, or every nth.
bool ShowsForcedNotice(int32_t count, int32_t every) {
  // With every at 3, counts 0, 3 and 6 show the notice; with 0, count 0 alone does. The zero test
  // must stay before the modulo, which would divide by zero.
  if (count == 0 || every == -1) return true;
  return every != 0 && count % every == 0;
}

Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  Engine::EnsureRectTransform(go);
  return go;
}

// Two labels with the prefix "Spinner" give a holder SpinnerLabels with SpinnerLabel0 and
// SpinnerLabel1 in it. The labels need this holder of their own, because ClearLabelList and
// SetLabel switch a label's parent off and on.
void AddLabels(std::vector<Engine::Ref<Engine::Text>>& list, const std::string& prefix, size_t count, Engine::GameObject* parent) {
  Engine::GameObject* holder = Child(prefix + "Labels", parent);
  for (size_t i = 0; i < count; ++i) list.emplace_back(Child(prefix + "Label" + Invariant::ToString(static_cast<int32_t>(i)), holder)->AddComponent<Engine::Text>());
}

// Empties the labels at once, without a fade, then switches off the holder found through the first
// label. All labels of a list must therefore share one parent; with an empty list or a null first
// entry no holder is touched.
void ClearLabelList(const std::vector<Engine::Ref<Engine::Text>>& list) {
  for (const auto& label : list) {
    if (!label) continue;
    label->SetText("");
    label->gameObject()->SetActive(false);
  }
  if (!list.empty() && list.front())
    if (Engine::Transform* parent = list.front()->transform()->parent()) parent->gameObject()->SetActive(false);
}

}  // namespace

namespace {

IProgressScreen* LiveProgressScreen() { return UI_ProgressScreen::instance(); }

// True means that a template was given, whether or not a new screen was made from it; a live
// screen is kept and not replaced.
bool EnsureProgressScreenFromTemplate(const Engine::Ref<UI_ProgressScreen>& screenTemplate) {
  if (!screenTemplate) return false;
  if (!UI_ProgressScreen::instance()) Engine::GameObject::Instantiate(*screenTemplate);
  return true;
}

// The cores reach the screen through these hooks from the program's start.
[[maybe_unused]] const bool gProgressScreenHooksInstalled =
    (IProgressScreen::InstallHooks(&LiveProgressScreen, &EnsureProgressScreenFromTemplate), true);

}  // namespace

// Skips Hide, so there is no fade, no hide event and no OnLoadingUIClosed message, unlike
// HideAndDestroy.
void UI_ProgressScreen::DestroyScreen() { Engine::Object::Destroy(gameObject()); }

// Copies the bases and the same fields that the member table lists; a new template field belongs
// in both places. Run state such as visible_, touched_ and the advert counter is left out, so that
// an instance does not inherit it from its template.
UI_ProgressScreen::UI_ProgressScreen(const UI_ProgressScreen& other)
    : SceneBehaviour(other),
      IProgressScreen(other),
      groupBlocker(other.groupBlocker),
      mainCanvasGroup(other.mainCanvasGroup),
      fantasyCalendarReleaseDefID(other.fantasyCalendarReleaseDefID),
      groupFantasy(other.groupFantasy),
      groupMainLogo(other.groupMainLogo),
      imageFantasyTattle(other.imageFantasyTattle),
      progressBarGroup(other.progressBarGroup),
      progressBarSlider(other.progressBarSlider),
      labelListProgressBar(other.labelListProgressBar),
      spinnerCanvasGroup(other.spinnerCanvasGroup),
      labelListSpinner(other.labelListSpinner),
      _toProgressFailureTime(other._toProgressFailureTime) {}

// The blocker is a sibling of Root and so lies outside the main canvas group: fades of that group
// leave it alone, and it is switched on and off as a whole. The logos, the bar and the spinner sit
// under Root and fade with it.
UI_ProgressScreen* UI_ProgressScreen::BuildTemplate(size_t barLabels, size_t spinnerLabels) {
  Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_ProgressScreen");
  Engine::EnsureRectTransform(go);
  go->AddComponent<Engine::Canvas>()->sortingOrder = 800;
  go->AddComponent<Engine::GraphicRaycaster>();
  Engine::GameObject* root = Child("Root", go);
  Engine::GameObject* blocker = Child("Blocker", go);
  blocker->AddComponent<Engine::Image>();
  Engine::GameObject* spinner = Child("Spinner", root);
  Engine::GameObject* bar = Child("ProgressBar", root);
  auto* screen = go->AddComponent<UI_ProgressScreen>();
  screen->groupMainLogo = Child("Logo", root);
  screen->groupMainLogo->AddComponent<Engine::Image>();
  screen->groupFantasy = Child("Logo_Alternative", root);
  screen->imageFantasyTattle = Child("Tattle", screen->groupFantasy.get())->AddComponent<Engine::Image>();
  screen->groupFantasy->SetActive(false);
  screen->mainCanvasGroup = root->AddComponent<Engine::CanvasGroup>();
  screen->groupBlocker = blocker;
  screen->spinnerCanvasGroup = spinner->AddComponent<Engine::CanvasGroup>();
  screen->progressBarGroup = bar;
  auto* slider = Child("Slider", bar)->AddComponent<Engine::Slider>();
  slider->maxValue = kFullBar;
  screen->progressBarSlider = slider;
  AddLabels(screen->labelListProgressBar, "ProgressBar", barLabels, bar);
  AddLabels(screen->labelListSpinner, "Spinner", spinnerLabels, spinner);
  return screen;
}

void UI_ProgressScreen::Awake() {
  SceneBehaviour::Awake();
  // A later screen leaves the first one registered and is destroyed in its Start.
  if (instance_) return;
  instance_ = this;
  if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void UI_ProgressScreen::Start() {
  SceneBehaviour::Start();
  if (instance_.get() != this) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  // The loading code shows the screen and waits for its "OnLoadingUIOpened": showing it here
  // already would swallow that first show.
  if (!touched_) ResetToHidden();
}

void UI_ProgressScreen::OnDestroy() {
  SceneBehaviour::OnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_ProgressScreen::SetChildCameraActive(bool active) {
  if (Engine::Camera* cam = gameObject()->GetComponentInChildren<Engine::Camera>(true)) cam->gameObject()->SetActive(active);
}

void UI_ProgressScreen::ResetToHidden() {
  fading_ = false;
  // Back to the spinner, so Update stops moving the bar and counting down the failure timer.
  _state = UI_ProgressState::Spinner;
  if (mainCanvasGroup) mainCanvasGroup->alpha = 0;
  if (progressBarGroup) progressBarGroup->SetActive(false);
  if (spinnerCanvasGroup) {
    spinnerCanvasGroup->gameObject()->SetActive(true);
    // Stopped before the alpha is set, as a fade still running would overwrite the 1.
    CanvasFade::Stop(spinnerCanvasGroup.get());
    spinnerCanvasGroup->alpha = 1;
  }
  if (mainCanvasGroup) mainCanvasGroup->gameObject()->SetActive(false);
  if (groupBlocker) groupBlocker->SetActive(false);
  ClearLabels();
  SetChildCameraActive(false);
}

void UI_ProgressScreen::Show() {
  // Set even when the call returns early, because Start resets the screen only while this is
  // false.
  touched_ = true;
  if (visible_) return;
  if (!_internetConnectionTesterRoutine.IsRunning() && gameObject()->activeInHierarchy())
    _internetConnectionTesterRoutine = StartCoroutine(CoreSharedUtils::InternetConnectionTesterRoutine());
  if (GameUIManager::instance()) ChooseLogo();
  OnShowEvent.Invoke();
  if (mainCanvasGroup) mainCanvasGroup->gameObject()->SetActive(true);
  if (groupBlocker) groupBlocker->SetActive(true);
  fading_ = true;
  visible_ = true;
  Engine::Ref<UI_ProgressScreen> self(this);
  auto shown = [self] {
    if (!self) return;
    self->fading_ = false;
    self->OnShowCompleteEvent.Invoke();
  };
  if (mainCanvasGroup)
    CanvasFade::Fade(mainCanvasGroup.get(), 1, 0, shown);
  else
    shown();
  SetChildCameraActive(true);
  // Counts shows since the last advert or offer; a Show on a visible screen has returned above and
  // adds nothing.
  ++_loadScreenCounter;
  RequestLoadingAd();
  Dbg::Log("Progress screen shown");
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIOpened);
}

void UI_ProgressScreen::ChooseLogo() {
  const std::string& calendar = fantasyCalendarReleaseDefID;
  const bool alternative = !calendar.empty() && calendar != "-1" && SharedUtils::CalendarDateIsAvailable(calendar);
  if (alternative && imageFantasyTattle)
    SharedUtils::SetIconUsingImageDef(ImageChartData::GetDefWithDefID(kTattleImageDefID, true), imageFantasyTattle.get(),
                                      nullptr, true);
  SharedUtils::SetActiveUI(groupFantasy.get(), alternative);
  SharedUtils::SetActiveUI(groupMainLogo.get(), !alternative);
}

void UI_ProgressScreen::Hide() {
  touched_ = true;
  if (!visible_) return;
  if (_internetConnectionTesterRoutine.IsRunning()) StopCoroutine(_internetConnectionTesterRoutine);
  // Runs while visible_ is still true and before OnHideEvent, so an advert or offer is started
  // ahead of the fade.
  ShowLoadingAdOnHide();
  OnHideEvent.Invoke();
  fading_ = true;
  // From here a new Show is accepted during the fade; the callback then sees visible_ set and
  // leaves the screen alone, so neither the complete event nor the closing message goes out.
  visible_ = false;
  Engine::Ref<UI_ProgressScreen> self(this);
  auto hidden = [self] {
    if (!self || self->visible_) return;  // shown again meanwhile
    self->ResetToHidden();
    self->fading_ = false;
    self->OnHideCompleteEvent.Invoke();
    Dbg::Log("Progress screen hidden");
    CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIClosed);
  };
  // Without a group the same delay is waited out, so listeners get the closing message after the
  // same time either way.
  if (mainCanvasGroup)
    CanvasFade::Fade(mainCanvasGroup.get(), 0, kFadeOutSeconds, hidden);
  else
    WaitController::DoAfterWait(kFadeOutSeconds, hidden);
}

void UI_ProgressScreen::RequestLoadingAd() {
  if (!LoadingScreenAds::ManagerRunning() || !NetworkManager::IsLoggedIn()) return;
  // The player's own switch turns off the rewarded offer but has no say over forced adverts.
  const bool rewarded = LoadingScreenAds::RewardedAdsEligible() && !LoadingScreenAds::RewardedAdsDisabledByPlayer();
  if (LoadingScreenAds::ForcedAdsEligible() || rewarded) LoadingScreenAds::RequestAd(LoadingAdPlacement());
}

void UI_ProgressScreen::ShowLoadingAdOnHide() {
  if (!LoadingScreenAds::ManagerRunning() || !NetworkManager::IsLoggedIn() || NetworkManager::IsFakeServerMode() ||
      _loadScreenCounter <= 0)
    return;
  const AdPlacementType placement = LoadingAdPlacement();
  if (LoadingScreenAds::InterstitialDue(placement, _loadScreenCounter) && LoadingScreenAds::AdAvailable(placement))
    WatchAd(placement);
}

void UI_ProgressScreen::WatchAd(AdPlacementType placement) {
  if (placement == AdPlacementType::MysteryChest) {
    LoadingScreenAds::OpenOffer();
    ResetInterstialAdCounter();
    return;
  }
  SharedUtils::WatchAd(
      placement,
      [](bool, AdPlacementType shown) {
        if (shown != AdPlacementType::LoadingScreen) return;
        // Read before SetUserVar below writes the variable, so the notice is decided on the
        // earlier value.
        const int32_t count = UserInfo::Me::GetUserVar(kForcedAdCountVar);
        if (ShowsForcedNotice(count, GlobalChartData::GetIntWithDefID(kForcedNoticeEvery, 0)))
          LoadingScreenAds::OpenForcedNotice();
        UserInfo::Me::SetUserVar(kForcedAdCountVar, 1, true, false);
      },
      nullptr);
  // Outside the callback, so the reset does not depend on how the advert ends.
  ResetInterstialAdCounter();
}

void UI_ProgressScreen::ResetInterstialAdCounter() {
  _loadScreenCounter = 0;
  UserInfo::Me::lastAdViewedTime = CoreDateUtils::Now().Ticks();
}

void UI_ProgressScreen::HideAndDestroy() {
  Hide();
  Engine::Ref<Engine::GameObject> go(gameObject());
  WaitController::DoAfterWait(kProgressDestroySeconds, [go] {
    if (go) Engine::Object::Destroy(go.get());
  });
}

void UI_ProgressScreen::SetState(ProgressScreenState state) {
  _state = state;
  const bool bar = state == ProgressScreenState::ProgressBar;
  // Entering the bar state, or setting it again, gives the full failure time before Update may
  // reset the game.
  if (bar) _toProgressFailureTimer = _toProgressFailureTime;
  if (progressBarGroup) progressBarGroup->SetActive(bar);
  if (spinnerCanvasGroup) spinnerCanvasGroup->gameObject()->SetActive(!bar);
}

// A value of 40 is just stored and Update moves the bar there; 100 or more fills the slider at
// once, so 120 shows as 100 without waiting for a frame.
void UI_ProgressScreen::SetProgressBar(float percent) {
  _toProgressBarValue = percent;
  if (percent >= kFullBar && progressBarSlider) progressBarSlider->SetValue(kFullBar);
}

float UI_ProgressScreen::ProgressBarValue() const { return progressBarSlider ? progressBarSlider->value() : 0.0f; }

void UI_ProgressScreen::Update() {
  if (_state != UI_ProgressState::ProgressBar) return;
  if (progressBarSlider) {
    const float now = progressBarSlider->value();
    const float target = Engine::Mathf::Min(_toProgressBarValue, kFullBar);
    // A lower target is taken at once, a higher one approached: from 60, a target of 30 shows 30
    // this frame, while 90 adds kBarUnitsPerSecond times the frame time and stops at 90.
    progressBarSlider->SetValue(target < now ? target : Engine::Mathf::MoveTowards(now, target, kBarUnitsPerSecond * Engine::Time::deltaTime()));
  }
  // A changed target or a running chart download counts as progress and refills the timer. Only
  // frames without either count down.
  if (_toProgressBarValue != _lastToProgressBarValue || CoreChartDataManager::IsDownloading()) {
    _lastToProgressBarValue = _toProgressBarValue;
    _toProgressFailureTimer = _toProgressFailureTime;
    return;
  }
  _toProgressFailureTimer -= Engine::Time::deltaTime();
  if (_toProgressFailureTimer > 0) return;
  // Refilled first, so that the next frame does not ask for a reset again.
  _toProgressFailureTimer = _toProgressFailureTime;
  CoreSharedUtils::CoreReset(SplashError::SLOW_INTERNET, ErrorCode::HangingLoadingScreen());
}

void UI_ProgressScreen::SetLabel(Engine::Text* label, const std::string& text) {
  // The same text returns early, which keeps a label's running fade from starting over each time
  // it is set.
  if (!label || label->text() == text) return;
  label->SetText(text);
  // An older fade, such as one that ends by switching the label off, must not run on into the new
  // text.
  CanvasFade::Stop(label);
  if (text.empty()) {
    Engine::Ref<Engine::Text> l(label);
    CanvasFade::Fade(label, 0, 0, [l] {
      if (l) l->gameObject()->SetActive(false);
    });
    return;
  }
  // ClearLabelList may have switched the holder off, and an active label under an inactive parent
  // stays unseen.
  if (Engine::Transform* parent = label->transform()->parent()) parent->gameObject()->SetActive(true);
  label->gameObject()->SetActive(true);
  CanvasFade::Fade(label, 1, kLabelFadeSeconds);
}

void UI_ProgressScreen::SetProgressLabelWithIndex(int32_t index, const std::string& text) {
  // With three labels, index 0 to 2 is valid and 3 is logged and ignored. A null entry passes this
  // test and is ignored by SetLabel.
  if (index < 0 || static_cast<size_t>(index) >= labelListProgressBar.size()) {
    Dbg::LogError("Unable to find Progress Bar label with index " + Invariant::ToString(index) + " for string " + text);
    return;
  }
  SetLabel(labelListProgressBar[static_cast<size_t>(index)].get(), text);
}

void UI_ProgressScreen::SetSpinnerLabelWithIndex(int32_t index, const std::string& text) {
  if (index < 0 || static_cast<size_t>(index) >= labelListSpinner.size()) {
    Dbg::LogError("Unable to find Spinner label with index " + Invariant::ToString(index) + " for string " + text);
    return;
  }
  SetLabel(labelListSpinner[static_cast<size_t>(index)].get(), text);
}

std::string UI_ProgressScreen::ProgressLabel(size_t index) const {
  // An index past the end and a null entry both give an empty string, without a log entry.
  return index < labelListProgressBar.size() && labelListProgressBar[index] ? labelListProgressBar[index]->text() : "";
}

void UI_ProgressScreen::ClearLabels() {
  ClearLabelList(labelListProgressBar);
  ClearLabelList(labelListSpinner);
}

// ---- member table (what a template sets; the events are bound in code)

Engine::MemberTable UI_ProgressScreen::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_ProgressScreen>("UI_ProgressScreen")
      .Field("groupBlocker", &UI_ProgressScreen::groupBlocker)
      .Field("mainCanvasGroup", &UI_ProgressScreen::mainCanvasGroup)
      .Field("fantasyCalendarReleaseDefID", &UI_ProgressScreen::fantasyCalendarReleaseDefID)
      .Field("groupFantasy", &UI_ProgressScreen::groupFantasy)
      .Field("groupMainLogo", &UI_ProgressScreen::groupMainLogo)
      .Field("imageFantasyTattle", &UI_ProgressScreen::imageFantasyTattle)
      .Field("progressBarGroup", &UI_ProgressScreen::progressBarGroup)
      .Field("progressBarSlider", &UI_ProgressScreen::progressBarSlider)
      .Field("labelListProgressBar", &UI_ProgressScreen::labelListProgressBar)
      .Field("spinnerCanvasGroup", &UI_ProgressScreen::spinnerCanvasGroup)
      .Field("labelListSpinner", &UI_ProgressScreen::labelListSpinner)
      .Field("_toProgressFailureTime", &UI_ProgressScreen::_toProgressFailureTime)
      .Build();
}

KVRT_BUNDLE_COMPONENT(UI_ProgressScreen);
