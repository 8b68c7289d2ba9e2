#pragma once
// The bundle manager: turns the bundle paths that features ask for into manifest entries, file
// names and download addresses; downloads missing bundles in fifteen priority queues into the
// bundle cache (at most MaxConcurrentDownloads at once, four attempts each); opens bundles and
// hands their first asset, or a scene copy of it, to the caller's handler once.
//
//   co_yield BundleManager::instance()->LoadBundledAsset<Engine::Texture2D>(
//       "/UI/Icons/Star/", [&](Engine::Texture2D* t) { icon = t; });
//
// Standard bundles close at the end of the frame their asset was handed over (unless the caller
// unloads them itself); global bundles stay open for the run, level bundles until
// UnloadAllAssetBundles(Level). A standard bundle closed without destroying its assets is kept in
// memory (its contents and, weakly, the assets it made) under its hashed file name, which names
// one content: a later load opens it again without a file look-up, a read or a parse. A full
// unload, an unload of all standard bundles, a load failure (the file is deleted) and a reset drop
// what is kept; the least recently kept go beyond 64 bundles or 64 MiB. A failure of an important bundle restarts the game; of any other
// bundle it is logged and the handler gets none. Names of files come only from manifest entries
// whose id and stamp are plain names, and packaged paths never leave the packaged folder.
// Threads: main thread only; the download loop and the loads are routines of the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/BundleEnums.h"
#include "content/DownloadingBundle.h"
#include "core/CoreManagerBase.h"
#include "core/GlobalSettingsEnums.h"
#include "engine/Routine.h"

class ManifestDef;
namespace Engine {
class AssetBundle;
struct AssetBundleKept;
class Object;
struct TypeInfo;
}  // namespace Engine

// A bundle file paired with a resource path.
struct BundleManagerResourceManifestItem {
  std::string bundleFileName;
  std::string resourcePath;
};

class CoreBundleManager : public CoreManagerBase<CoreBundleManager> {
  KVRT_TYPE(CoreBundleManager, CoreManagerBase<CoreBundleManager>, "CoreBundleManager")

 public:
  using ObjectHandler = std::function<void(Engine::Object*)>;
  // Def id -> open bundle; an entry whose bundle was closed elsewhere reads none.
  using BundleTable = std::unordered_map<std::string, Engine::Ref<Engine::AssetBundle>>;

  CoreBundleManager() = default;
  CoreBundleManager(const CoreBundleManager& other) : CoreManagerBase(other) {}

  // --- names ---
  // The running platform: desktop players OSX and WIN32, phones iOS and Android, the web player
  // WEBGL; any other platform logs an error and gives Unknown.
  static SimplePlatform GetSimplePlatformFromRunTime();
  static SimplePlatform GetSimplePlatformFromBuildTarget() { return SimplePlatform::Unknown; }
  // win32, ios, android, osx, webgl, unknown.
  static const std::vector<std::string>& PlatformNames();
  // Lower case, "//" -> "/", '_' -> '/', '/' at both ends; "" and "-1" unchanged.
  static std::string RepairBundleIDString(std::string_view text);
  // platform + "_" + the path with '_' for '/' ("android_ui_windows_ui_pagesystem").
  static std::string GetBundleFileName(std::string_view path, bool toolForm = false);
  static std::string GetBundleIDFromFileName(std::string_view fileName);
  // The path without its outer slashes and project folders, with '_' for '/'.
  static std::string GetBundleName(std::string_view path);
  static std::vector<std::string> GetPostFixes(AssetQualityLevel quality);
  // First position at or after `start` of `value` in `text`, or -1.
  static int32_t IndexOf(std::string_view text, std::string_view value, int32_t start, bool ignoreCase);
  static std::string FixLocalFootsteps(std::string_view path, std::string_view suffix);

  // --- the manifest ---
  // The entry of the first quality variant present; logs "Unable to find manifest def with
  // path: " and gives none otherwise.
  std::shared_ptr<ManifestDef> GetManifestDefForPathWithQualityLevel(std::string_view path, AssetQualityLevel quality);
  // Reads "StreamingAssetsManifest_<platform>.txt" of the package into the packaged list.
  Engine::Routine LoadStreamingAssetsManifest();
  // The packaged list: hashed file name -> path relative to the packaged folder.
  static std::unordered_map<std::string, std::string>& streamingAssetsFileList();
  // Adds the lines of the deciphered packaged list ("hashed name,relative path" per line).
  static void ReadStreamingAssetsManifestText(std::string_view plain);
  // The same into `list`; malformed lines are logged only when `logMalformed`.
  static void ParseStreamingAssetsManifest(std::string_view plain, std::unordered_map<std::string, std::string>& list,
                                           bool logMalformed);
  // "StreamingAssetsManifest_<platform>.txt" in the streaming-assets folder (a file or an address).
  static std::string StreamingAssetsManifestPath();
  // The plain text of the packaged list's content `text` (the marker optional); none, with the
  // error logged, when it does not decipher.
  static std::optional<std::string> DecipherStreamingAssetsManifest(std::string_view text, const std::string& path);
  // True for a relative path that stays inside the packaged folder (not empty, not absolute, no
  // ".." part, no NUL).
  static bool IsPackagedRelativePath(std::string_view relative);
  // The packaged folder, "BundleCache_<platform>/" in the streaming-assets folder.
  static std::string BundleIncludedFolderPath();

  // --- downloads ---
  bool HasInitRoutine() override { return true; }
  Engine::Routine InitRoutine() override;
  int32_t MaxConcurrentDownloads();
  std::vector<BundleDownloadQueue>& downloadingBundleQueueList() { return downloadingBundleQueueList_; }
  const std::vector<std::shared_ptr<DownloadingBundle>>& currentDownloadingBundles() const {
    return currentDownloadingBundles_;
  }
  std::vector<std::shared_ptr<DownloadingBundle>>& CurrentDownloadingBundleQueue();
  std::shared_ptr<DownloadingBundle> GetDownloadingBundleFromQueue(BundleQueue queue, const ManifestDef& def) const;
  std::shared_ptr<DownloadingBundle> AddDownloadToQueue(BundleQueue queue, std::shared_ptr<ManifestDef> def);
  std::optional<float> GetDownloadProgressForDownloadingBundle(BundleQueue queue, const ManifestDef& def) const;
  // Requeues the entry after a failed attempt, or ends it as failed after the fourth.
  void HandleDownloadFailure(const std::shared_ptr<DownloadingBundle>& entry);
  std::optional<int32_t> overrideConcurrentDownloads;

  // --- loading ---
  template <class T>
  Engine::Routine LoadBundledAsset(std::string path, std::function<void(T*)> handler,
                                   BundleLoadType type = BundleLoadType::LoadAsset,
                                   BundleQueue queue = BundleQueue::Default,
                                   AssetQualityLevel quality = AssetQualityLevel::Low,
                                   bool attemptWithoutWaiting = false, bool manualBundleUnload = false) {
    return LoadBundledAssetOfType(std::move(path), T::StaticType(), Erase<T>(std::move(handler)), type, queue,
                                  quality, attemptWithoutWaiting, manualBundleUnload);
  }
  template <class T>
  T* LoadBundledAssetNow(std::string_view path, BundleLoadType type = BundleLoadType::LoadAsset,
                         AssetQualityLevel quality = AssetQualityLevel::Low) {
    return dynamic_cast<T*>(LoadBundledAssetNowOfType(path, T::StaticType(), type, quality));
  }
  // The untyped forms: the first asset must be a `type` (or derive from it).
  Engine::Routine LoadBundledAssetOfType(std::string path, const Engine::TypeInfo& type, ObjectHandler handler,
                                         BundleLoadType loadType, BundleQueue queue, AssetQualityLevel quality,
                                         bool attemptWithoutWaiting, bool manualBundleUnload);
  Engine::Object* LoadBundledAssetNowOfType(std::string_view path, const Engine::TypeInfo& type,
                                            BundleLoadType loadType, AssetQualityLevel quality);
  // Local source folders exist only in tool runs: always none here.
  template <class T>
  T* LoadLocalAsset(std::string_view /*path*/, AssetQualityLevel /*quality*/) {
    return nullptr;
  }
  // Logs "Attempted to load local assets instead of bundle on device: " + data folder + "/" + path.
  template <class T>
  static std::optional<std::vector<T*>> GetLocalAssetsAtPath(std::string_view path) {
    LogLocalAssetsOnDevice(path);
    return std::nullopt;
  }

  Engine::AssetBundle* LoadAssetBundle(const std::shared_ptr<ManifestDef>& def, BundleLoadType type);
  // True when a load of `def` as `type` needs no file: its bundle is open, or kept from a close.
  bool HoldsBundleInMemory(const ManifestDef& def, BundleLoadType type) const;
  // Standard bundles kept in memory after their close.
  size_t KeptBundleCount() const { return _keptBundles.size(); }
  static constexpr size_t kKeptBundleLimit = 64;
  static constexpr size_t kKeptBundleBytes = size_t{64} << 20;
  Engine::Routine LoadAssetBundleAsync(std::shared_ptr<ManifestDef> def, BundleLoadType type,
                                       std::function<void(Engine::AssetBundle*)> handler);
  static bool CheckIfAssetBundleMatchesDefID(const ManifestDef& def, Engine::AssetBundle* bundle);
  static BundleTable& GetAssetBundleListForType(BundleLoadType type);
  void UnloadAssetBundle(const ManifestDef& def, BundleLoadType type, bool full);
  void UnloadAssetBundle(std::string_view path, AssetQualityLevel quality, BundleLoadType type, bool full);
  static void UnloadAllAssetBundles(BundleLoadType type, bool full);
  static void ForceUnloadAllAssetBundles();
  Engine::Routine UnloadAssetBundleAtEndOfFrame(std::string path, std::shared_ptr<ManifestDef> def,
                                                BundleLoadType type, bool full = false);
  // Open standard bundles at most before new loads wait (setting 28867, default 30).
  int32_t MaxActiveBundles();
  bool IsLoading(const std::string& path) const { return _currentAsyncAssetsLoading.contains(path); }

  // Empties the class-level state (packaged list, open-bundle tables) without unloading.
  static void FastPlayModeReset();

 private:
  template <class T>
  static ObjectHandler Erase(std::function<void(T*)> handler) {
    if (!handler) return {};
    return [h = std::move(handler)](Engine::Object* o) { h(dynamic_cast<T*>(o)); };
  }
  static void LogLocalAssetsOnDevice(std::string_view path);
  static Engine::Routine DownloadBundlesRoutine(Engine::Ref<CoreBundleManager> self);
  static Engine::Routine LoadRoutine(Engine::Ref<CoreBundleManager> self, std::string path, const Engine::TypeInfo* type,
                                     ObjectHandler handler, BundleLoadType loadType, BundleQueue queue,
                                     AssetQualityLevel quality, bool manualBundleUnload);
  static Engine::Routine UnloadAtEndOfFrameRoutine(Engine::Ref<CoreBundleManager> self, std::string path,
                                                   std::shared_ptr<ManifestDef> def, BundleLoadType type, bool full);
  // One pass of the download loop; false when the loop must end for good.
  bool DownloadPass(float stallTimeout);
  // Handles the failure of an attempt: logs, prunes, requeues; false when the prune failed.
  bool FailAttempt(const std::shared_ptr<DownloadingBundle>& entry);
  // Reports, answers the handler with none and, for an important bundle, deletes it and restarts.
  void ReportLoadFailure(const std::string& path, const std::shared_ptr<ManifestDef>& def, const ObjectHandler& handler);
  void CallHandler(const ObjectHandler& handler, Engine::Object* object) const;
  // Closes a standard bundle after use, keeping what it read under the def's hashed file name.
  void CloseKeeping(const ManifestDef& def, Engine::AssetBundle* bundle);
  void DropKeptBundle(const ManifestDef& def);
  void ClearKeptBundles();

  struct KeptBundle {
    std::shared_ptr<Engine::AssetBundleKept> kept;
    uint64_t order = 0;  // when it was kept: the smallest goes first
  };

  std::optional<int32_t> _maxActiveBundles;
  std::optional<int32_t> _maxConcurrentDownloads;
  std::vector<BundleDownloadQueue> downloadingBundleQueueList_;
  std::vector<std::shared_ptr<DownloadingBundle>> currentDownloadingBundles_;
  std::set<std::string> _currentAsyncAssetsLoading;
  std::unordered_map<std::string, KeptBundle> _keptBundles;  // hashed file name -> what its bundle left
  size_t _keptBundleBytes = 0;
  uint64_t _keptOrder = 0;
};
