/*
 * Runs the loading screen as coroutines gated by `_fadeState`. An open message starts `FadeIn`,
 * which shows the canvas through `EnableCanvas` and `EnableRoutine`; a close message starts
 * `FadeOut`, which takes it down through `DoCloseAnim` and `DisableCanvas`. Each waits for the
 * READY state the other leaves behind, so opens and closes alternate. The alpha itself falls in
 * `MUpdate`, which shares `_alpha` and `_fadeState` with the routines, so a fade-out ends only
 * while the component is being updated.
 */
#include "ui/hud/UI_Loading.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "core/routines/GCR.h"
#include "data/charts/AnalyticsChartData.h"
#include "data/charts/LoadingChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/LevelDef.h"
#include "data/features/InterfaceDefs.h"
#include "engine/Application.h"
#include "engine/BundleTypes.h"
#include "engine/Canvas.h"
#include "engine/CanvasGraphic.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "net/analytics/AnalyticsManager.h"
#include "net/connection/NetworkManager.h"
#include "ui/framework/Camera_CanvasUI.h"
#include "ui/framework/KeyboardSeam.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"
#include "util/core/CoreSharedUtils.h"
#include "world/RoomManager.h"

namespace {

// Def ids are strings, and each is looked up in its own chart: loading, localization (the next
// two) and analytics. The last one is compared with a level's `defID`.
constexpr const char* kLoadingFacts = "20594";
constexpr const char* kLoadingDidYouKnow = "17531";
constexpr const char* kLoadingDownloadingLevel = "41290";
constexpr const char* kLoadingScreenAnalytics = "17483";
constexpr const char* kLoadingARScene = "45159";

// Compares the object's own active flag, not the hierarchy's, so `SetActive` runs only on a real
// change. A null object is skipped.
void ShowLoadingObject(Engine::GameObject* object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

void SetLoadingText(const Engine::Ref<Engine::Text>& label, std::string text) {
  if (Engine::Text* l = label.get()) l->SetText(std::move(text));
}

// A null level counts as no mini-game, so `ForceReset` can test the current and the previous level
// without checking them first.
bool IsMiniGameLevel(const LevelDef* level) { return level && level->levelType == ELevelType::MINIGAME; }

}  // namespace

Engine::MemberTable UI_Loading::ModelInfo::MakeMemberTable() {
  return Engine::MemberTableBuilder<ModelInfo>("UI_Loading.ModelInfo").Field("model", &ModelInfo::model).Build();
}

Engine::MemberTable UI_Loading::MakeMemberTable() {
  return Engine::MemberTableBuilder<UI_Loading>("UI_Loading")
      .Field("labelDidYouKnow", &UI_Loading::labelDidYouKnow)
      .Field("labelBody", &UI_Loading::labelBody)
      .Field("panelProgressBar", &UI_Loading::panelProgressBar)
      .Field("imageProgressBar", &UI_Loading::imageProgressBar)
      .Field("labelProgressBarPercentage", &UI_Loading::labelProgressBarPercentage)
      .Field("labelDownloadingLevel", &UI_Loading::labelDownloadingLevel)
      .Field("groupClose", &UI_Loading::groupClose)
      .Field("groupFact", &UI_Loading::groupFact)
      .Field("spriteScrim", &UI_Loading::spriteScrim)
      .Field("textureGlow", &UI_Loading::textureGlow)
      .Field("models", &UI_Loading::models)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Loading);

UI_Loading::UI_Loading() = default;

// A copy finds its own canvas, elements and listeners.
UI_Loading::UI_Loading(const UI_Loading& other)
    : ManagedBehaviour(other), _fadeState(other._fadeState), _alphaMultiplier(other._alphaMultiplier),
      labelDidYouKnow(other.labelDidYouKnow), labelBody(other.labelBody), panelProgressBar(other.panelProgressBar),
      imageProgressBar(other.imageProgressBar), labelProgressBarPercentage(other.labelProgressBarPercentage),
      labelDownloadingLevel(other.labelDownloadingLevel), groupClose(other.groupClose), _alpha(other._alpha),
      models(other.models), customDateInfo(other.customDateInfo), groupFact(other.groupFact),
      spriteScrim(other.spriteScrim), textureGlow(other.textureGlow), _modelResolutionScale(other._modelResolutionScale) {}

UI_Loading::~UI_Loading() = default;

// The search includes inactive objects because `DisableCanvas` switches the canvas object off.
// While nothing is found it is repeated on the next call.
Engine::Canvas* UI_Loading::canvas() {
  if (!_canvas) _canvas = GetComponentInChildren<Engine::Canvas>(true);
  return _canvas.get();
}

// The flag, not an empty list, marks the search as done, so a screen without graphics is searched
// once too. Graphics added after the first call are not faded.
const std::vector<Engine::Ref<Engine::Graphic>>& UI_Loading::fadingElements() {
  if (!_fadingElementsFound) {
    _fadingElementsFound = true;
    for (Engine::Graphic* g : gameObject()->GetComponentsInChildren<Engine::Graphic>(true)) _fadingElements.emplace_back(g);
  }
  return _fadingElements;
}

// Progress runs from 0 to 1, so the frame time in seconds is the step for one full bar a second.
float UI_Loading::MaxDelta() { return Engine::Time::deltaTime(); }

// Overwrites each graphic's own alpha instead of scaling it, so a half-transparent graphic becomes
// opaque at `_alpha` 1.
void UI_Loading::ApplyAlpha() {
  for (const auto& element : fadingElements())
    if (Engine::Graphic* g = element.get()) g->color.a = _alpha;
}

// `_listening` keeps a second awake from registering the handlers twice. `FadeIn` waits as long as
// the state is NONE, so the state set here is what lets the first open through.
void UI_Loading::MAwake() {
  ManagedBehaviour::MAwake();
  if (!_listening) {
    CoreMessageManager::AddListener("OnLoadingUIOpen", this, &UI_Loading::OnLoadingUIOpen);
    CoreMessageManager::AddListener(CoreEventID::OnLoadingUIClose, this, &UI_Loading::OnLoadingUIClose);
    CoreMessageManager::AddListener(CoreEventID::OnLanguageChanged, this, &UI_Loading::OnLanguageChanged);
    focusToken_ = Engine::Application::focusChanged().Add(this, &UI_Loading::OnFocusChanged);
    _listening = true;
  }
  _fadeState = EFadeState::READY_FOR_FADE_IN;
  ApplyAlpha();
  _modelResolutionScale = 1;
  StartCoroutine(SetWorldCamera());
  SetLoadingText(labelDidYouKnow, LocalizationChartData::GetString(kLoadingDidYouKnow));
  SetLoadingText(labelDownloadingLevel, LocalizationChartData::GetString(kLoadingDownloadingLevel));
}

// Mirrors the registrations of `MAwake`; the focus handler can only be removed by the token its
// `Add` returned.
void UI_Loading::MOnDestroy() {
  if (_listening) {
    CoreMessageManager::RemoveListener("OnLoadingUIOpen", this, &UI_Loading::OnLoadingUIOpen);
    CoreMessageManager::RemoveListener(CoreEventID::OnLoadingUIClose, this, &UI_Loading::OnLoadingUIClose);
    CoreMessageManager::RemoveListener(CoreEventID::OnLanguageChanged, this, &UI_Loading::OnLanguageChanged);
    Engine::Application::focusChanged().Remove(focusToken_);
    _listening = false;
  }
  ManagedBehaviour::MOnDestroy();
}

// The UI camera may not exist yet when the screen awakes, so this looks again every frame until
// both the instance and its camera are there.
Engine::Routine UI_Loading::SetWorldCamera() {
  while (!Camera_CanvasUI::instance() || !Camera_CanvasUI::instance()->cachedCamera) co_yield nullptr;
  if (Engine::Canvas* c = canvas()) c->worldCamera = Camera_CanvasUI::instance()->cachedCamera;
}

void UI_Loading::OnLoadingUIOpen(Message&) { StartCoroutine(FadeIn()); }

void UI_Loading::OnLoadingUIClose(Message&) { StartCoroutine(FadeOut()); }

void UI_Loading::OnLanguageChanged(Message&) {
  if (Engine::Application::isPlaying()) LocalizeFact();
}

// The state, not a queue, orders the requests: an open that has to wait polls once a frame until
// the screen is ready.
Engine::Routine UI_Loading::FadeIn() {
  if (_fadeState == EFadeState::FADE_IN) {
    Dbg::LogError("Already EFadeState.FADE_IN");
    co_return;
  }
  while (_fadeState != EFadeState::READY_FOR_FADE_IN) co_yield nullptr;
  // Taken before the next yield, so another open waiting in the same frame finds FADE_IN and goes
  // on waiting.
  _fadeState = EFadeState::FADE_IN;
  Dbg::Log("#Loading# Loading screen fades in with model " + std::to_string(_loadIdx));
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIOpened);
  co_yield EnableCanvas();
  // Reached only after the model has scaled in and the fact is shown, which is what holds back an
  // early close.
  _fadeState = EFadeState::READY_FOR_FADE_OUT;
}

// There is no alpha ramp on opening: the screen is at full alpha at once, and only the model
// grows.
Engine::Routine UI_Loading::EnableCanvas() {
  _alpha = 1;
  ApplyAlpha();
  CoreMessageManager::SendMessage("LoadingScreenOpen");
  // Done before the canvas is switched on, so that no model appears at full size ahead of
  // `ScaleModel`.
  for (const ModelInfo& info : models)
    if (Engine::GameObject* m = info.model.get()) m->transform()->SetLocalScale(Engine::Vector3::zero());
  if (Engine::Canvas* c = canvas()) ShowLoadingObject(c->gameObject(), true);
  if (KeyboardSeam::Exists()) KeyboardSeam::Close();
  // The first entry whose calendar date is available wins and later ones are ignored; with none,
  // both images keep their present colours. The colours are set after `ApplyAlpha`, so they keep
  // their own alpha until a fade-out overwrites it.
  for (const CustomDateInfo& info : customDateInfo) {
    if (!SharedUtils::CalendarDateIsAvailable(info.calendarDefID)) continue;
    if (spriteScrim) spriteScrim->color = info.scrimColor;
    if (textureGlow) textureGlow->color = info.textureGlowColor;
    break;
  }
  co_yield EnableRoutine();
}

// Clears the old fact and models, waits a frame, then picks the new ones. `ResetFact` has to come
// before `LocalizeFact`, since it empties the text that the latter fills.
Engine::Routine UI_Loading::EnableRoutine() {
  HideFact();
  HideModels();
  ResetFact();
  co_yield nullptr;
  LocalizeFact();
  Engine::Ref<Engine::GameObject> model;
  // With an empty model list the index 0 is out of range and `model` stays null; the timing below
  // is the same, only nothing is scaled.
  if (_loadIdx >= 0 && static_cast<size_t>(_loadIdx) < models.size()) model = models[static_cast<size_t>(_loadIdx)].model;
  if (model) ShowLoadingObject(model.get(), true);
  _activeModel = model;
  // The model is active but still at scale zero during these frames.
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  co_yield ScaleModel(model, 0, _modelResolutionScale);
  ShowFact();
}

// Interpolates linearly over the elapsed time: from 0 to 1, 0.05 s of the 0.2 s gives scale 0.25.
// The reference is tested again after each yield because the model can be destroyed in between.
Engine::Routine UI_Loading::ScaleModel(Engine::Ref<Engine::GameObject> model, float from, float to) {
  for (float t = 0; t < kModelScaleSeconds; t += Engine::Time::deltaTime()) {
    if (model) model->transform()->SetLocalScale(Engine::Vector3::one() * Engine::Mathf::Lerp(from, to, t / kModelScaleSeconds));
    co_yield nullptr;
  }
  // The loop stops short of the target: with frames of 0.06 s its last scale is 0.18 / 0.2 = 0.9,
  // and this line sets the exact end value.
  if (model) model->transform()->SetLocalScale(Engine::Vector3::one() * to);
}

// Setting FADE_OUT is what starts the alpha falling in `MUpdate`, so the fade overlaps the model's
// closing animation. At 2 per second it takes half a second.
Engine::Routine UI_Loading::FadeOut() {
  if (_fadeState == EFadeState::FADE_OUT) {
    Dbg::LogError("Already EFadeState.FADE_OUT");
    co_return;
  }
  while (_fadeState != EFadeState::READY_FOR_FADE_OUT) co_yield nullptr;
  _fadeState = EFadeState::FADE_OUT;
  co_yield DoCloseAnim();
  while (_alpha > 0) co_yield nullptr;
  Dbg::Log("#Loading# Loading screen faded out");
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIClosed);
  DisableCanvas();
  OnLoadingCompleteEvent();
  // Set last, so an open asked by a listener of the messages above waits until the canvas is off
  // and the next model is chosen.
  _fadeState = EFadeState::READY_FOR_FADE_IN;
}

// Must run before `DisableCanvas` advances `_loadIdx`, because it finds the shown model by that
// index.
Engine::Routine UI_Loading::DoCloseAnim() {
  HideFact();
  Engine::Ref<Engine::GameObject> model;
  if (_loadIdx >= 0 && static_cast<size_t>(_loadIdx) < models.size()) model = models[static_cast<size_t>(_loadIdx)].model;
  // Starts from the scale the model has now, so it does not jump; x is enough because `ScaleModel`
  // scales all axes alike.
  const float from = model ? model->transform()->localScale().x : 0;
  // Started on the shared runner and not awaited. The wait below is 0.15 s of the 0.2 s, so a
  // model starting at scale 1 is hidden at about 0.25.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(ScaleModel(model, from, 0));
  co_yield Engine::WaitForSeconds{0.15f};
  HideModels();
  CoreSharedUtils::ClearAssets(true, true);
  co_yield Engine::WaitForEndOfFrame{};
}

void UI_Loading::DisableCanvas() {
  CoreMessageManager::SendMessage("LoadingScreenClosed");
  if (AnalyticsManager* analytics = AnalyticsManager::instance())
    if (const auto def = AnalyticsChartData::GetDefWithDefID(kLoadingScreenAnalytics, false))
      analytics->KVEventTimedEnd(def.get());
  // Wraps at the end of the list: with three models the index goes 0, 1, 2, 0. With none it
  // returns to 0 every time.
  ++_loadIdx;
  if (static_cast<size_t>(_loadIdx) >= models.size()) _loadIdx = 0;
  if (Engine::Canvas* c = canvas()) ShowLoadingObject(c->gameObject(), false);
}

// The fact goes only into `_factText`; `ShowFact` puts it on the label. A missing def, an empty
// list or an id without a localization leaves the former text in place.
void UI_Loading::LocalizeFact() {
  SetLoadingText(labelDidYouKnow, LocalizationChartData::GetString(kLoadingDidYouKnow));
  SetLoadingText(labelDownloadingLevel, LocalizationChartData::GetString(kLoadingDownloadingLevel));
  const std::shared_ptr<LoadingDef> facts = LoadingChartData::GetDefWithDefID(kLoadingFacts, false);
  if (!facts || facts->localizationRef.empty()) return;
  const int32_t index = SharedUtils::Randomize(0, static_cast<int32_t>(facts->localizationRef.size()) - 1);
  if (index < 0 || static_cast<size_t>(index) >= facts->localizationRef.size()) return;
  const std::string& id = facts->localizationRef[static_cast<size_t>(index)];
  if (LocalizationChartData::HasDefWithDefID(id)) _factText = LocalizationChartData::GetString(id);
}

void UI_Loading::ResetFact() {
  _factText.clear();
  SetLoadingText(labelBody, "");
  SetLoadingText(labelDidYouKnow, "");
  SetLoadingText(labelDownloadingLevel, "");
}

void UI_Loading::HideFact() {
  ResetFact();
  ShowLoadingObject(groupFact.get(), false);
}

// An empty text means no fact was found, and the group stays hidden as `HideFact` left it.
void UI_Loading::ShowFact() {
  if (_factText.empty()) return;
  ShowLoadingObject(groupFact.get(), true);
  SetLoadingText(labelBody, _factText);
  SetLoadingText(labelDidYouKnow, LocalizationChartData::GetString(kLoadingDidYouKnow));
}

void UI_Loading::HideModels() {
  for (const ModelInfo& info : models) ShowLoadingObject(info.model.get(), false);
  _activeModel = nullptr;
}

void UI_Loading::SetProgress(float progress) {
  _desiredProgress = progress;
  // Without this the bar would run backwards before a new load: from 0.6 it would take 0.6 s to
  // empty.
  if (progress == 0) _currentProgress = 0;
}

void UI_Loading::MUpdate() {
  ManagedBehaviour::MUpdate();
  if (_fadeState == EFadeState::FADE_OUT) {
    // The last step may land a little below 0, which is why `FadeOut` waits for `_alpha > 0` to
    // fail and not for an exact 0.
    if (_alpha > 0) _alpha -= Engine::Time::deltaTime() * _alphaMultiplier;
    ApplyAlpha();
  }
  // `MoveTowards` stops on the target without overshooting, so the exact comparison with 0 below
  // works.
  _currentProgress = Engine::Mathf::MoveTowards(_currentProgress, _desiredProgress, MaxDelta());
  if (!panelProgressBar) return;
  if (_currentProgress == 0 || _currentProgress >= 1) {
    ShowLoadingObject(panelProgressBar.get(), false);
    return;
  }
  ShowLoadingObject(panelProgressBar.get(), true);
  const float fill = _currentProgress;
  if (imageProgressBar) imageProgressBar->fillAmount = fill;
  // Rounds to the nearest whole percent: 0.456 shows "46%".
  SetLoadingText(labelProgressBarPercentage, Invariant::ToString(static_cast<int32_t>(std::nearbyint(fill * 100))) + "%");
}

// Acts only on a mobile device, outside the editor, while the canvas is visible. Focus gained
// arrives here as false and ends at the first test.
void UI_Loading::ForceReset(bool inForce) {
  if (Engine::Application::isEditor() || !Engine::Application::isMobilePlatform() || !inForce) return;
  Engine::Canvas* c = canvas();
  RoomManager* rooms = RoomManager::instance();
  if (!c || !c->gameObject()->activeInHierarchy() || !rooms) return;
  const LevelDef* current = rooms->CurrentLevelDef();
  const std::shared_ptr<LevelDef> previous = rooms->PreviousLevelDef();
  // Testing both levels covers the way into a mini-game as well as the way out of it.
  if (!IsMiniGameLevel(current) && !IsMiniGameLevel(previous.get())) return;
  if (current && current->defID == kLoadingARScene) return;
  Dbg::LogError("Force Reset - Minimized/Unfocused KVRT while on Loading screen");
  // Set before the reset, so the flag is already in place when the restart begins.
  NetworkManager::AutoLogin = true;
  CoreSharedUtils::CoreReset(SplashError::NONE);
}

void UI_Loading::BtnClicked_Close() { CoreSharedUtils::CoreReset(SplashError::NONE); }
