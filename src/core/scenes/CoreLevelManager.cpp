/*
 * Starts scene loads directly through the engine and runs a level change as one long coroutine.
 * LoadLevel passes a checked reference to LoadLevelFor, which looks up the level def, loads its
 * bundles through the functions in hooks(), has the loading manager change the scene, and then
 * announces the level. DownloadProgress runs beside the bundle load and has no end of its own, so
 * the loader stops it. The hooks and startScene are static and shared, and the hooks must be
 * filled in before a load for bundles to arrive.
 */
#include "core/scenes/CoreLevelManager.h"

#include "core/Core.h"
#include "core/CoreGlobalSettingsManager.h"
#include "core/CoreLoadingManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/framework/UI_GlobalWindow_Loading.h"

namespace {

constexpr const char* kStartLevelDefId = "1470";
constexpr const char* kLevelsRoot = "/Levels/";

// Without a settings manager this counts as not downloading, so the loader skips the manifest
// lookup and the progress routine.
bool DownloadMode() {
  const CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  return settings != nullptr && settings->bundleMode == BundleManagerMode::DownloadBundles;
}

}  // namespace

// A function-local static is built on first use, so other static initialisers may fill in hooks
// regardless of their order.
CoreLevelManager::Hooks& CoreLevelManager::hooks() {
  static Hooks h;
  return h;
}

void CoreLevelManager::ResetStatics() {
  startScene = "Main";
  hooks() = Hooks{};
}

// --- scene loads ---

void CoreLevelManager::LoadLevelSingle(std::string_view scene) {
  Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Single);
}

void CoreLevelManager::LoadLevelAdditive(std::string_view scene) {
  Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
}

Engine::AsyncOperationPtr CoreLevelManager::LoadLevelAdditiveAsync(std::string_view scene) {
  return Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
}

// --- levels ---

std::string CoreLevelManager::CurrentLevelID() const { return currentLevelDef_ ? currentLevelDef_->defID : ""; }

// An id that finds no def leaves the current def null, and CurrentLevelID then answers an empty
// string.
void CoreLevelManager::SetCurrentLevelID(std::string_view id) { currentLevelDef_ = LevelChartData::GetDefWithDefID(id); }

std::shared_ptr<LevelDef> CoreLevelManager::PreviousLevelDef() const {
  if (!BaseDef::isValidDefID(previousLevelID_)) return nullptr;
  return LevelChartData::GetDefWithDefID(previousLevelID_);
}

void CoreLevelManager::SetPreviousLevelDef(const std::shared_ptr<LevelDef>& def) {
  previousLevelID_ = def ? def->defID : "";
}

// startScene changes only when the def is found, while the load itself is started either way and
// reports an unknown id itself.
void CoreLevelManager::MStart() {
  if (auto def = LevelChartData::GetDefWithDefID(kStartLevelDefId)) startScene = def->EngineLevelName();
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(LoadLevel(kStartLevelDefId, false));
}

// The coroutine is static and takes a Ref because a member coroutine would keep a bare this
// pointer across its waits, with no way to notice that the manager is gone.
Engine::Routine CoreLevelManager::LoadLevel(std::string levelDefId, bool fake) {
  return LoadLevelFor(Engine::Ref<CoreLevelManager>(this), std::move(levelDefId), fake);
}

// May run on GCR, which outlives the manager: every step after a wait checks that it still exists.
Engine::Routine CoreLevelManager::LoadLevelFor(Engine::Ref<CoreLevelManager> self, std::string levelDefId, bool fake) {
  // Lowered before the lookup, so an unknown id also leaves IsLevelFinishedLoading false.
  self->isLevelFinishedLoading_ = false;
  std::shared_ptr<LevelDef> def = LevelChartData::GetDefWithDefID(levelDefId);
  CoreLoadingManager::ShowProgressScreen();
  if (!def) {
    self->LogError("******************************** levelDef with ID: " + levelDefId + " is NULL. This is bad!!!");
    co_return;
  }
  // Leaving a level other than the main menu first waits for a load already under way. The first
  // load has no current def and skips this.
  if (self->currentLevelDef_ && self->currentLevelDef_->levelType != ELevelType::MAIN_MENU) {
    CoreLoadingManager::ShowProgressScreen();
    while (CoreLoadingManager::IsLoading()) co_yield nullptr;
    if (!self) co_return;
  }
  // The previous id must be taken before the current def is overwritten. Going from level "1470"
  // to "20" leaves "1470" as previous and "20" as current.
  self->SetPreviousLevelDef(self->currentLevelDef_);
  self->currentLevelDef_ = def;
  // A fake load skips the level's own bundle and the scene change, but still loads the additive
  // bundles and runs the finishing steps.
  if (!fake) {
    const std::string path = kLevelsRoot + def->BundleID();
    if (DownloadMode() && hooks().levelManifestDef) {
      std::shared_ptr<ManifestDef> manifest = hooks().levelManifestDef(path);
      const bool available = manifest && (hooks().cachedInAnyWay ? hooks().cachedInAnyWay(*manifest)
                                                                 : manifest->IsCached() || manifest->IsDownloaderCached());
      // Started without waiting, so the bar moves while the bundle load below runs. A bundle
      // without a manifest entry gets no bar.
      if (manifest && !available) self->progressBarRoutine_ = self->StartCoroutine(self->DownloadProgress(manifest));
    }
    co_yield LoadLevelBundle(path);
    if (!self) co_return;
    // DownloadProgress loops until stopped, so without this it would keep writing to the window
    // after the bundle is in.
    if (self->progressBarRoutine_.IsRunning()) {
      self->StopCoroutine(self->progressBarRoutine_);
      if (UI_GlobalWindow_Loading* window = UI_GlobalWindow_Loading::instance()) window->SetProgress(100);
    }
    self->progressBarRoutine_ = Engine::Coroutine();
  }
  // The bundles load one after another. The loop uses only def, which this coroutine holds itself,
  // so the manager need not be checked between waits.
  for (const std::string& id : def->AdditiveBundleIDs())
    if (!id.empty()) co_yield LoadLevelBundle(kLevelsRoot + id);
  if (!fake) {
    CoreLoadingManager* loading = CoreLoadingManager::coreInstance();
    GCR* gcr = GCR::instance();
    if (loading != nullptr && gcr != nullptr) {
      Engine::Coroutine change = gcr->StartCoroutine(loading->LoadLevel(def->EngineLevelName(), def->AdditiveEngineLevelNames()));
      // Waiting here keeps InitCurrentLevel from running before the loading manager's routine has
      // ended.
      co_yield change;
    } else if (self) {
      self->LogError("No loading manager to change level");
    }
  }
  if (!self) co_return;
  // The flag is raised before the message goes out, so a LevelLoaded listener that asks
  // IsLevelFinishedLoading gets true. The progress screen stays up until WaitBeforeFadeOut answers
  // false.
  self->InitCurrentLevel();
  self->isLevelFinishedLoading_ = true;
  CoreMessageManager::SendMessage(CoreEventID::LevelLoaded);
  while (self && self->WaitBeforeFadeOut()) co_yield nullptr;
  if (!self) co_return;
  CoreLoadingManager::HideProgressScreen();
  self->OnFinishLoading();
}

// Runs the bundle load on GCR and waits for it.
Engine::Routine CoreLevelManager::LoadLevelBundle(std::string path) {
  GCR* gcr = GCR::instance();
  // Ending here also ends the caller's wait, so the level load goes on without this bundle.
  if (!hooks().loadLevelBundle || gcr == nullptr) {
    DBG_LOG("#Level# no bundle manager to load " + path);
    co_return;
  }
  Engine::Coroutine load = gcr->StartCoroutine(hooks().loadLevelBundle(path));
  co_yield load;
}

Engine::Routine CoreLevelManager::DownloadProgress(std::shared_ptr<ManifestDef> def) {
  auto ready = [] {
    return UI_GlobalWindow_Loading::instance() != nullptr && hooks().bundleManagerExists && hooks().bundleManagerExists();
  };
  while (!ready()) co_yield nullptr;
  // No null check is needed: ready() has just seen the window and nothing has yielded since.
  UI_GlobalWindow_Loading::instance()->SetProgress(0);
  const ManifestDef* manifest = def.get();
  // The bare pointer stays valid because the def parameter lives in the coroutine frame. A missing
  // hook reads as no progress, which keeps the loop below waiting.
  auto progress = [manifest] { return hooks().downloadProgress ? hooks().downloadProgress(*manifest) : std::nullopt; };
  while (!progress()) co_yield nullptr;
  while (true) {
    const std::optional<float> p = progress();
    // The window is fetched again on each pass since it may vanish between yields. When no
    // progress is reported the bar keeps its last value.
    UI_GlobalWindow_Loading* window = UI_GlobalWindow_Loading::instance();
    if (p && window != nullptr) window->SetProgress(*p);
    co_yield nullptr;
  }
}

Engine::Routine CoreLevelManager::FakeLoadCurrentLevel() {
  while (!Core::Loaded()) co_yield Engine::WaitForEndOfFrame{};
  // Looked up after the wait, so a manager created while the core was still loading is found.
  CoreLevelManager* manager = coreInstance();
  GCR* gcr = GCR::instance();
  if (manager != nullptr && gcr != nullptr) gcr->StartCoroutine(manager->LoadLevel("", true));
}
