/*
 * Decides in one coroutine whether the program may leave the splash. InitRoutine runs its checks
 * in a fixed order, and a failed one ends the routine before the next scene is requested.
 * VersionAllowsStart weighs the running version against the chart's store version or, offline,
 * against the one remembered in the player preferences. Once the checks pass, the splash managers
 * are shut down, the next scene is added and the splash core object is destroyed. The list of
 * registered objects is static, shared by all instances, and emptied on the way.
 */
#include "core/scenes/CoreSplashManager.h"

#include <memory>

#include "core/CoreGlobalSettingsManager.h"
#include "core/scenes/CoreLevelManager.h"
#include "core/CorePlatformManager.h"
#include "core/ErrorCode.h"
#include "core/IProgressScreen.h"
#include "core/SplashCore.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/CoreChartDataManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ManifestChartData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "ui/framework/UI_Reset.h"
#include "util/core/CoreSharedUtils.h"

namespace {

constexpr const char* kStoreVersion = "17379";
constexpr const char* kUpdateInProgress = "19650";
constexpr const char* kPruneAtStart = "38576";
constexpr const char* kRequiredCacheBytes = "17398";
constexpr const char* kPreviousStoreVersionKey = "PreviousStoreVersion";

// This only requests the reset and does not stop the caller, so each caller must return right
// after it.
void Refuse(SplashError error, ErrorCode& code) { CoreSharedUtils::CoreReset(error, code); }

}  // namespace

void CoreSplashManager::ResetStatics() { _doNotDestroyOnLoadList.clear(); }

void CoreSplashManager::MOnDestroy() {
  // Only the current instance clears the slots. Destroying a duplicate must not unregister the one
  // still in use.
  if (coreInstance() == this) AssignInstanceSlots(nullptr);
}

bool CoreSplashManager::IsSupported() { return CorePlatformManager::DeviceQuality() != DeviceQualityLevel::Unsupported; }

std::optional<std::string> CoreSplashManager::CurrentStoreVersion() {
  // A missing entry is kept apart from an empty value, because VersionAllowsStart refuses the
  // former as missing charts.
  auto def = GlobalChartData::GetDefWithDefID(kStoreVersion, false);
  if (!def) return std::nullopt;
  return def->stringValue;
}

std::optional<std::string> CoreSplashManager::PreviousStoreVersion() {
  // A version never stored comes back as none, which equals no string, so an offline start without
  // an earlier online one is refused.
  if (!Engine::PlayerPrefs::HasKey(kPreviousStoreVersionKey)) return std::nullopt;
  return Engine::PlayerPrefs::GetString(kPreviousStoreVersionKey);
}

void CoreSplashManager::SetPreviousStoreVersion(const std::string& version) {
  Engine::PlayerPrefs::SetString(kPreviousStoreVersionKey, version);
}

void CoreSplashManager::RegisterDoNotDestroyOnLoadObject(Engine::GameObject* object) {
  if (object == nullptr) return;
  // Registering an object twice keeps one entry, so DestroySceneObjects meets it once.
  for (const auto& listed : _doNotDestroyOnLoadList)
    if (listed.get() == object) return;
  _doNotDestroyOnLoadList.emplace_back(object);
}

void CoreSplashManager::UnregisterDoNotDestroyOnLoadObject(Engine::GameObject* object) {
  std::erase_if(_doNotDestroyOnLoadList, [object](const Engine::Ref<Engine::GameObject>& listed) { return listed.get() == object; });
}

Engine::Routine CoreSplashManager::DestroySceneObjects() {
  for (const auto& listed : _doNotDestroyOnLoadList) {
    // The list holds Refs, so an object already destroyed elsewhere reads as null and is skipped.
    if (Engine::GameObject* object = listed.get()) {
      Dbg::LogError("Destroying DoNotDestroyObj: " + object->name());
      Engine::Object::Destroy(object);
    }
  }
  // Cleared before the first wait, so anything registered during the waits stays listed instead of
  // being dropped undestroyed.
  _doNotDestroyOnLoadList.clear();
  // Two frame ends pass before InitRoutine goes on to clear the assets, leaving the destroyed
  // objects time to go.
  co_yield Engine::WaitForEndOfFrame{};
  co_yield Engine::WaitForEndOfFrame{};
}

Engine::Routine CoreSplashManager::InitRoutine() {
  // The screen may be created later than this manager, and Show below needs it, so the routine
  // polls until it exists.
  while (IProgressScreen::instance() == nullptr) {
    DBG_LOG("Waiting for UI_ProgressScreen...");
    co_yield nullptr;
  }
  IProgressScreen::instance()->Show();
  if (UI_Reset::instance() == nullptr) Dbg::LogError("UI_Reset instance is NULL");

  // Tested before anything is destroyed or cleared, and before the connection check is spent on a
  // device that cannot run the program.
  if (!IsSupported()) {
    Refuse(SplashError::UNSUPPORTED_DEVICE, ErrorCode::DeviceUnsupported());
    co_return;
  }
  co_yield DestroySceneObjects();
  CoreSharedUtils::ClearAssets(true, true);

  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  if (settings == nullptr) Dbg::LogError("CoreGlobalSettingsManager.coreInstance is NULL");
  // Missing settings count as offline mode not allowed, so the connection check still runs.
  if (settings == nullptr || !settings->chartAllowOfflineMode) {
    // The check runs on GCR and may answer after this manager is gone: it writes to shared state.
    auto answer = std::make_shared<std::optional<bool>>();
    if (GCR* gcr = GCR::instance()) {
      Engine::Coroutine check =
          gcr->StartCoroutine(CoreSharedUtils::InternetConnected([answer](bool connected) { *answer = connected; }));
      co_yield check;
    }
    // No answer counts as no connection, which also covers the case where GCR is missing and the
    // check never started.
    internetConnected = answer->value_or(false);
    if (!internetConnected) {
      Refuse(SplashError::NO_INTERNET, ErrorCode::NoInternet());
      LogError("NO INTERNET!");
      co_return;
    }
  }

  settings = CoreGlobalSettingsManager::coreInstance();  // the check took frames
  currentVersion = settings != nullptr ? settings->version : "";
  // Reads currentVersion, so the assignment above must come first.
  if (!VersionAllowsStart()) co_return;

  if (!ManifestChartData::HasInstance()) {
    Dbg::LogError("ManifestChartData.instance is NULL");
  } else if (GlobalChartData::GetBoolWithDefID(kPruneAtStart, false)) {
    // A missing global gives 0, which skips the pruning. With 5000 the cache is asked to prune for
    // 5000 bytes, and a false answer ends the start here.
    const int32_t bytes = GlobalChartData::GetIntWithDefID(kRequiredCacheBytes, 0);
    if (bytes > 0 && !ManifestChartData::PruneBundleCache(0, bytes, true)) co_return;
  }

  // The settings pointer is still good here because nothing has yielded since it was fetched
  // again.
  const std::string next = settings != nullptr ? settings->PostSplashScene() : "TarDownloader";
  DBG_LOG("#Splash# Splash checks passed: version " + currentVersion + ", loading " + next);
  SplashCore* core = SplashCore::instance();
  if (core != nullptr) core->DeinitManagers();
  co_yield nullptr;
  // An additive load leaves the splash scene in place, which is why the core's object is destroyed
  // explicitly afterwards.
  CoreLevelManager::LoadLevelAdditive(next);
  if (core != nullptr) Engine::Object::Destroy(core->gameObject());
}

bool CoreSplashManager::VersionAllowsStart() {
  const std::optional<std::string> store = CurrentStoreVersion();
  if (!store) {
    Refuse(SplashError::NO_CHARTS, ErrorCode::CurrentStoreVersionNull());
    return false;
  }
  if (CoreChartDataManager::OfflineMode()) {
    // Offline, the chart's store version is not compared. The running version must equal the one
    // remembered from the last online start.
    if (currentVersion != PreviousStoreVersion()) {
      Refuse(SplashError::NO_INTERNET, ErrorCode::StoreVersionMismatchOfflineMode().WithSubCode(currentVersion));
      return false;
    }
  } else {
    // Remembered before the comparison, so even a refused start updates it. With version "1.2" and
    // store "1.3", "1.3" is stored and the start refused; a later offline start passes with "1.3"
    // but not with "1.2".
    SetPreviousStoreVersion(*store);
    if (currentVersion != *store) {
      Refuse(SplashError::WRONG_VERSION, ErrorCode::StoreVersionMismatchOnlineMode().WithSubCode(currentVersion));
      return false;
    }
  }
  // Asked last, so a wrong version is reported as such even during an update. A missing entry lets
  // the start go on.
  if (GlobalChartData::GetBoolWithDefID(kUpdateInProgress, false)) {
    Refuse(SplashError::UPDATING, ErrorCode::UpdateInProgress());
    return false;
  }
  return true;
}
