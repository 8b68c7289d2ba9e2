/*
 * Carries a level change through in two halves: LoadLevel stores the target, runs LoadingStart and
 * requests the scene "Loading", then LoadNextLevel, running on GCR, clears assets, loads the
 * target and calls LoadingFinish. MUpdate counts the time-out down while the loading flag is up.
 * The progress screen keeps its own static state beside this: the flag screenUp_ pairs each
 * announced show with one announced close, and a stored callback waits for the screen's
 * "OnLoadingUIOpened". LoadingFinish does not hide the screen, so whoever wants it gone must call
 * HideProgressScreen or Close.
 */
#include "core/CoreLoadingManager.h"

#include "core/CoreChartSettings.h"
#include "core/CoreLocalSaveManager.h"
#include "core/ErrorCode.h"
#include "core/IProgressScreen.h"
#include "core/LevelChangeSeam.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"

namespace {

constexpr const char* kLoadingTimeoutDefId = "21173";
constexpr float kDefaultLoadingTimeout = 60;

bool StaysOpenAcrossLevels(const std::string& name) {
  return name == "UI_Popup_ConfirmBuddy" || name == "UI_Window_InputBlocker";
}

}  // namespace

CoreLoadingManager::Hooks& CoreLoadingManager::hooks() {
  // Created on first use and shared by reference, so hooks can be filled in before a manager
  // exists and stay when one is destroyed.
  static Hooks h;
  return h;
}

void CoreLoadingManager::ResetStatics() {
  onAnimCompleteCallback_ = nullptr;
  screenUp_ = false;
  hooks() = Hooks{};
}

// --- start-up ---

void CoreLoadingManager::Init() {
  ManagerBase::Init();
  CoreMessageManager::AddListener(CoreEventID::OnLoadingUIOpened, this, &CoreLoadingManager::OnLoadingUIOpened);
  CoreMessageManager::AddListener(CoreEventID::OnLoadingUIClosed, this, &CoreLoadingManager::OnLoadingUIClosed);
  // Tells MOnDestroy that there are listeners to take out; a manager destroyed without Init skips
  // the removal.
  listening_ = true;
  StartCoroutine(FakeServerLoading());
}

void CoreLoadingManager::MStart() {
  // Until this has run the time-out is 0, so a load started earlier has no time limit.
  loadingTimeout_ = CoreChartSettings::GlobalFloat(kLoadingTimeoutDefId, kDefaultLoadingTimeout);
}

void CoreLoadingManager::MUpdate() {
  // A timer at or below zero counts as off, which is how a time-out of 0 disables the check. It
  // also makes the time-out fire once per load: a frame of 0.016 takes 0.01 to -0.006 and goes on
  // to the reset, and the next frame returns here.
  if (!isLoading_ || loadingTimer_ <= 0) return;
  loadingTimer_ -= Engine::Time::deltaTime();
  if (loadingTimer_ > 0) return;
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingTimeout);
  CoreSharedUtils::CoreReset(SplashError::NONE, ErrorCode::LoadingTimeout());
}

void CoreLoadingManager::MOnDestroy() {
  // The callback and screenUp_ are static and would outlive this manager. A screenUp_ left true
  // would make the next manager's first show without a callback pass unannounced.
  isLoading_ = false;
  onAnimCompleteCallback_ = nullptr;
  screenUp_ = false;
  if (!listening_) return;
  listening_ = false;
  // Registered without a bus (the archive downloader's core has none), they wait in the static
  // table: take them out there too, or the next bus would call this destroyed manager.
  const MessageCallback<Message> opened(this, &CoreLoadingManager::OnLoadingUIOpened);
  const MessageCallback<Message> closed(this, &CoreLoadingManager::OnLoadingUIClosed);
  CoreMessageManager::RemoveListener(CoreEventID::OnLoadingUIOpened, opened);
  CoreMessageManager::RemoveListener(CoreEventID::OnLoadingUIClosed, closed);
  CoreMessageManager::RemoveStaticRegisteredListener(CoreEventID::OnLoadingUIOpened, opened.erased());
  CoreMessageManager::RemoveStaticRegisteredListener(CoreEventID::OnLoadingUIClosed, closed.erased());
}

// Both screens answer "OnLoadingUIOpened" for one show: the stored action runs once, on the first.
void CoreLoadingManager::OnLoadingUIOpened(Message& /*message*/) {
  // The slot is emptied before the call, so an action that itself shows the screen with a new
  // callback does not have that callback wiped afterwards.
  if (std::function<void()> callback = std::exchange(onAnimCompleteCallback_, nullptr)) callback();
  if (hooks().pushBackButtonBlocker) hooks().pushBackButtonBlocker();
}

void CoreLoadingManager::OnLoadingUIClosed(Message& /*message*/) {
  if (hooks().popBackButtonBlocker) hooks().popBackButtonBlocker();
}

// A start in a level scene shows the progress screen once, as a server load would.
Engine::Routine CoreLoadingManager::FakeServerLoading() {
  const std::string& start = LevelChangeSeam::StartScene();
  // Other start scenes go on to wait for the window manager; without that hook the wait is skipped
  // and the screen shows straight away.
  if (start == "Main" || start == "Splash") co_return;
  while (hooks().windowManagerExists && !hooks().windowManagerExists()) co_yield nullptr;
  ShowProgressScreen();
  co_yield Engine::WaitForSeconds{1};
  HideProgressScreen();
}

// --- flags ---

bool CoreLoadingManager::IsLoading() {
  const CoreLoadingManager* m = coreInstance();
  return m == nullptr || m->isLoading_;
}

bool CoreLoadingManager::LoadPending() {
  const CoreLoadingManager* m = coreInstance();
  return m == nullptr || m->loadPending_;
}

void CoreLoadingManager::SetLoadPending(bool value) {
  CoreLoadingManager* m = coreInstance();
  if (m == nullptr) {
    Dbg::LogError("Failed to set LoadPending because core instance is null!");
    return;
  }
  m->loadPending_ = value;
}

bool CoreLoadingManager::QueueMessages() {
  const CoreLoadingManager* m = coreInstance();
  return m == nullptr || m->queueMessages_;
}

void CoreLoadingManager::SetQueueMessages(bool value) {
  if (CoreLoadingManager* m = coreInstance()) m->queueMessages_ = value;
}

// --- progress screen ---

void CoreLoadingManager::ShowProgressScreen(std::function<void()> onAnimComplete) {
  if (!onAnimComplete && screenUp_) {
    if (IProgressScreen* screen = IProgressScreen::instance()) screen->Show();
    return;
  }
  // From here the show is announced. Whatever callback was still waiting is replaced without being
  // run, also by an empty one when the screen was down.
  screenUp_ = true;
  // The screen shows at once and announces it from Show: the callback is stored first.
  onAnimCompleteCallback_ = std::move(onAnimComplete);
  if (IProgressScreen* screen = IProgressScreen::instance()) screen->Show();
  CoreMessageManager::SendMessage("OnLoadingUIOpen");
}

void CoreLoadingManager::AnnounceClose() {
  if (!screenUp_) return;
  // Lowered before sending, so a listener that hides the screen in answer to the message does not
  // announce a second close.
  screenUp_ = false;
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIClose);
}

void CoreLoadingManager::HideProgressScreen() {
  if (IProgressScreen* screen = IProgressScreen::instance()) screen->Hide();
  AnnounceClose();
}

bool CoreLoadingManager::ProgressScreenIsVisible() {
  const IProgressScreen* screen = IProgressScreen::instance();
  // A fading screen still counts, so this stays true until the fade has ended.
  return screen != nullptr && (screen->IsVisible() || screen->IsFading());
}

void CoreLoadingManager::Close() {
  // Only the hiding depends on visibility. The close is announced even for a screen that is not
  // visible, because screenUp_ follows the announcements and not what is drawn.
  if (IProgressScreen* screen = IProgressScreen::instance(); screen && screen->IsVisible()) screen->Hide();
  AnnounceClose();
}

// --- level change ---

Engine::Routine CoreLoadingManager::LoadLevel(std::string scene, std::vector<std::string> additives) {
  level_ = std::move(scene);
  levelAdditives_ = std::move(additives);
  // Must come before the scene request: the avatar, the windows and the save are dealt with while
  // the old level is still there.
  LoadingStart();
  Engine::SceneManager::LoadScene("Loading", Engine::LoadSceneMode::Single);
  GCR* gcr = GCR::instance();
  if (gcr == nullptr) co_return;
  // The second half is a routine of its own on GCR, and yielding it makes LoadLevel end only when
  // that half has ended.
  Engine::Coroutine next = gcr->StartCoroutine(LoadNextLevel(Engine::Ref<CoreLoadingManager>(this)));
  co_yield next;
}

Engine::Routine CoreLoadingManager::LoadLevel(std::string scene, std::string additive) {
  GCR* gcr = GCR::instance();
  if (gcr == nullptr) co_return;
  // An empty name gives a list with one empty entry, which LoadNextLevel skips, so "" means no
  // additive scene.
  std::vector<std::string> additives{std::move(additive)};
  Engine::Coroutine load = gcr->StartCoroutine(LoadLevel(std::move(scene), std::move(additives)));
  co_yield load;
}

void CoreLoadingManager::LoadingStart() {
  // The flags change before anything is closed or sent, so code reached from the steps below
  // already reads the game as loading with messages queued. A pending load has now become a
  // running one.
  isLoading_ = true;
  loadPending_ = false;
  queueMessages_ = true;
  LevelChangeSeam::DestroyLocalAvatar();
  CloseAllWindows();
  ShowProgressScreen();
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingStart);
  CoreLocalSaveManager::instance().Save(true);
  // Each load starts again from the full time-out, whatever the last one left in the timer.
  loadingTimer_ = loadingTimeout_;
}

void CoreLoadingManager::LoadingFinish() {
  // Both flags fall before the message, so its listeners read the game as loaded. The timer keeps
  // its remainder, which MUpdate ignores while nothing loads.
  isLoading_ = false;
  queueMessages_ = false;
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingFinish);
}

void CoreLoadingManager::CloseAllWindows() { LevelChangeSeam::CloseOpenWindows(&StaysOpenAcrossLevels); }

// Runs on GCR, which outlives the manager: every step after a wait checks that it still exists.
Engine::Routine CoreLoadingManager::LoadNextLevel(Engine::Ref<CoreLoadingManager> self) {
  // Gives the switch to "Loading" a turn to happen, so that the old level is no longer in use when
  // the assets are cleared.
  co_yield nullptr;
  CoreSharedUtils::ClearAssets(false, true);
  co_yield nullptr;
  if (!self) co_return;
  const auto bundles = hooks().loadedBundles ? hooks().loadedBundles() : std::vector<std::pair<std::string, std::string>>{};
  DBG_LOG("#Bundle# Loaded bundle count " + Invariant::ToString(static_cast<int32_t>(bundles.size())));
  for (const auto& [bundleName, state] : bundles) DBG_LOG("#Bundle# " + bundleName + " " + state);
  if (self->level_.empty()) {
    self->LogError("No level set. Are you trying to Core.Reset?");
    co_return;
  }
  // The main scene has to go first: a Single load replaces what is loaded, and would take away
  // additive scenes loaded before it.
  Engine::SceneManager::LoadScene(self->level_, Engine::LoadSceneMode::Single);
  for (const std::string& additive : self->levelAdditives_)
    if (!additive.empty()) Engine::SceneManager::LoadScene(additive, Engine::LoadSceneMode::Additive);
  co_yield nullptr;
  // Comes after a further yield, when the new level has taken over. The hook is static, so this
  // step works without the manager; only the finish needs it.
  if (hooks().unloadLevelBundles) hooks().unloadLevelBundles();
  co_yield nullptr;
  if (self) self->LoadingFinish();
}
