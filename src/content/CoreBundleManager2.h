#pragma once
// The second bundle manager: every load is a scheduler routine (QRoutine) in the group
// "BundleManager" (at most 25 starts a frame), under it one group per priority ("High",
// "Normal", "Low") and in those one automatic sub-group per reference object, so destroying the
// object cancels its queued loads. Every loaded bundle is an entry with a state and a list of the
// scene objects that use it; a LoadAsset or InstantiateAsset bundle that nobody uses is unloaded
// five seconds after its last user went away. "path:asset" names one asset of a multi-bundle.
//
//   CoreBundleManager2::LoadBundledAsset<Engine::Texture2D>(
//       "ui/shared/icons:star", owner, [&](Engine::Texture2D* t) { icon = t; });
//
// Each request's handler hears once: the asset, a copy, or none on any failure. An important
// bundle (a path outside list 33099) that cannot be downloaded, opened or read restarts the game
// with BUNDLE_INCOMPATIBLE and code 10 (13 for a bundle without assets) carrying the def id. An
// entry left failed answers none until ClearFailedBundles. No feature loads through it: the game
// uses CoreBundleManager; BundleDownloadCollection loads through the loader it installs.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/BundleEnums.h"
#include "core/CoreManagerBase.h"
#include "core/routines/QRoutine.h"
#include "engine/Math.h"
#include "engine/Object.h"

class ErrorCode;
class ManifestDef;
class QRoutineGroup;
namespace Engine {
class AssetBundle;
class GameObject;
class Shader;
class Sprite;
class Transform;
struct TypeInfo;
}  // namespace Engine

class CoreBundleManager2 : public CoreManagerBase<CoreBundleManager2> {
  KVRT_TYPE(CoreBundleManager2, CoreManagerBase<CoreBundleManager2>, "CoreBundleManager2")

 public:
  enum class LoadedAssetBundleState : int32_t {
    Init = 0,
    Downloading = 1,
    Downloaded = 2,
    FailedToDownload = 3,
    Loading = 4,
    Loaded = 5,
    FailedToLoad = 6,
    Ready = 7,
  };

  // One loaded bundle of one table, with the scene objects that use it.
  class LoadedAssetBundleEntry {
   public:
    LoadedAssetBundleEntry(std::shared_ptr<ManifestDef> def, std::string id, BundleLoadType type);

    LoadedAssetBundleState state = LoadedAssetBundleState::Init;
    std::shared_ptr<ManifestDef> bundleDef;
    std::string bundleID;
    Engine::Ref<Engine::AssetBundle> assetBundle;
    BundleLoadType loadType;
    float progress = 0.0f;  // 0..100, written by the download
    float downloadProgress = 0.0f;

    bool CanTimeout() const;
    float LastRefTime() const { return _lastRefTime; }
    const std::vector<Engine::Ref<Engine::GameObject>>& References() const { return _references; }
    int32_t RefCount() const { return static_cast<int32_t>(_references.size()); }
    // False for none; otherwise stamps the time and adds the object unless listed (added?).
    bool AddReference(Engine::GameObject* object);
    // Drops the users that were destroyed, stamping the time at each.
    void UpdateReferences();
    // -1 unless a LoadAsset or InstantiateAsset entry without users; else 0..5 seconds.
    float TimeLeft() const;
    void Unload(bool full);

   private:
    float _lastRefTime = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> _references;
  };

  using EntryPtr = std::shared_ptr<LoadedAssetBundleEntry>;
  using EntryTable = std::unordered_map<std::string, EntryPtr>;
  using ObjectHandler = std::function<void(Engine::Object*)>;
  using EntryHandler = std::function<void(LoadedAssetBundleEntry&)>;

  CoreBundleManager2() = default;
  CoreBundleManager2(const CoreBundleManager2& other) : CoreManagerBase(other) {}

  // --- loads (each answers the started QRoutine) ---
  template <class T>
  static QRoutinePtr LoadBundledAsset(std::string bundleId, Engine::GameObject* reference,
                                      std::function<void(T*)> handler, AssetQualityLevel quality = AssetQualityLevel::None,
                                      BundlePriority priority = BundlePriority::Normal, EntryHandler entryHandler = {}) {
    return StartLoad("Load ", std::move(bundleId), BundleLoadType::LoadAsset, reference, T::StaticType(),
                     Erase<T>(std::move(handler)), quality, priority, std::move(entryHandler));
  }
  template <class T>
  static QRoutinePtr LoadGlobalAsset(std::string bundleId, Engine::GameObject* reference,
                                     std::function<void(T*)> handler, AssetQualityLevel quality = AssetQualityLevel::None,
                                     BundlePriority priority = BundlePriority::Normal, EntryHandler entryHandler = {}) {
    return StartLoad("Load Global ", std::move(bundleId), BundleLoadType::GlobalAsset, reference, T::StaticType(),
                     Erase<T>(std::move(handler)), quality, priority, std::move(entryHandler));
  }
  static QRoutinePtr LoadBundledLevel(std::string bundleId, AssetQualityLevel quality = AssetQualityLevel::None,
                                      EntryHandler entryHandler = {});
  template <class T>
  static QRoutinePtr InstantiateBundledAsset(std::string bundleId, Engine::GameObject* reference,
                                             Engine::Transform* parent, bool active, std::function<void(T*)> handler,
                                             AssetQualityLevel quality = AssetQualityLevel::None,
                                             BundlePriority priority = BundlePriority::Normal,
                                             EntryHandler entryHandler = {}) {
    return InstantiateOfType(std::move(bundleId), reference, parent, active, T::StaticType(),
                             Erase<T>(std::move(handler)), quality, priority, std::move(entryHandler));
  }
  // The untyped forms.
  static QRoutinePtr StartLoad(std::string_view namePrefix, std::string bundleId, BundleLoadType loadType,
                               Engine::GameObject* reference, const Engine::TypeInfo& type, ObjectHandler handler,
                               AssetQualityLevel quality, BundlePriority priority, EntryHandler entryHandler);
  static QRoutinePtr InstantiateOfType(std::string bundleId, Engine::GameObject* reference, Engine::Transform* parent,
                                       bool active, const Engine::TypeInfo& type, ObjectHandler handler,
                                       AssetQualityLevel quality, BundlePriority priority, EntryHandler entryHandler);

  // --- the waiting forms: routines that start the load and wait for its QRoutine ---
  template <class T>
  static Engine::Routine LoadBundledAssetAndWait(std::string bundleId, Engine::GameObject* reference,
                                                 std::function<void(T*)> handler,
                                                 AssetQualityLevel quality = AssetQualityLevel::None,
                                                 BundlePriority priority = BundlePriority::Normal,
                                                 EntryHandler entryHandler = {}) {
    return WaitFor(LoadBundledAsset<T>(std::move(bundleId), reference, std::move(handler), quality, priority,
                                       std::move(entryHandler)));
  }
  template <class T>
  static Engine::Routine LoadGlobalAssetAndWait(std::string bundleId, Engine::GameObject* reference,
                                                std::function<void(T*)> handler,
                                                AssetQualityLevel quality = AssetQualityLevel::None,
                                                BundlePriority priority = BundlePriority::Normal,
                                                EntryHandler entryHandler = {}) {
    return WaitFor(LoadGlobalAsset<T>(std::move(bundleId), reference, std::move(handler), quality, priority,
                                      std::move(entryHandler)));
  }
  static Engine::Routine LoadBundledLevelAndWait(std::string bundleId, AssetQualityLevel quality = AssetQualityLevel::None,
                                                 EntryHandler entryHandler = {});
  template <class T>
  static Engine::Routine InstantiateBundledAssetAndWait(std::string bundleId, Engine::GameObject* reference,
                                                        Engine::Transform* parent, bool active,
                                                        std::function<void(T*)> handler,
                                                        AssetQualityLevel quality = AssetQualityLevel::None,
                                                        BundlePriority priority = BundlePriority::Normal,
                                                        EntryHandler entryHandler = {}) {
    return WaitFor(InstantiateBundledAsset<T>(std::move(bundleId), reference, parent, active, std::move(handler),
                                              quality, priority, std::move(entryHandler)));
  }

  // --- the tables ---
  static EntryTable& LoadedAssetBundles(BundleLoadType type);
  // True when the type's table holds an entry for the id's manifest entry (in any state).
  static bool HasLoadedBundledAsset(std::string_view bundleId, BundleLoadType loadType, AssetQualityLevel quality);
  // The manifest lists the id at quality None.
  static bool BundleExists(std::string_view bundleId);
  // Forgets the failed entries of the standard table, so that a new request starts over.
  static void ClearFailedBundles();
  static EntryPtr GetLoadedAssetBundleEntryWithManifestDef(const ManifestDef& def);
  // Empties the tables without unloading.
  static void CoreReset();
  static void UnloadAllAssetBundlesOfType(BundleLoadType loadType, bool full = true);
  static void UnloadAllLevelAssetBundles();
  static void ForceUnloadAllAssetBundles();
  static void ForceUnloadUnreferencedBundles();

  // --- files ---
  // Whether the path's folder lists exactly the folder joined with the path's file name.
  static bool FastFileExists(const std::string& path);
  static bool HasLocalAssetAtPath(std::string_view path, AssetQualityLevel quality);
  // Source folders exist only in tool runs: these log (the first) and answer none.
  template <class T>
  static std::optional<std::vector<T*>> GetLocalAssetsAtPath(std::string_view path) {
    LogLocalAssetsOnDevice(path);
    return std::nullopt;
  }
  template <class T>
  static T* LoadLocalAssetAtPath(std::string_view /*path*/, AssetQualityLevel /*quality*/, bool /*showWarning*/ = true) {
    return nullptr;
  }

  // Installs the loads of BundleDownloadCollection.
  static void InstallBundleLoader();

  // --- the instance ---
  bool HasInitRoutine() override { return true; }
  Engine::Routine InitRoutine() override;
  void MUpdate() override;
  void MUpdateUnloadAssetBundlesWithNoRefs(bool ignoreTimeouts = false);
  std::shared_ptr<QRoutineGroup> GetQRoutineGroupForSceneObject(Engine::GameObject* object, BundlePriority priority);
  const std::shared_ptr<QRoutineGroup>& BundleManagerGroup() const { return _bundleManagerQRoutineGroup; }

  void SetCachedSprite(const std::string& bundleId, Engine::Sprite* sprite);
  // A fresh copy of the cached sprite, or none.
  Engine::Sprite* GetCachedSpriteInstance(const std::string& bundleId) const;
  Engine::Shader* GlobalShaderFind(const std::string& name) const;

  // True when the bytes fit, or aged files freed them; -1 bytes deletes every aged file and
  // answers false. Age is the total hours since the last write.
  bool PruneBundleCache(double ageInHours, int64_t requiredBytes = -1, bool resetOnFailure = false);
  void ClearTarBundleCache();
  void ClearBundleCache();

  // Where copies are made.
  static constexpr Engine::Vector3 kInstantiateLocation{0.0f, -20000.0f, 0.0f};
  static constexpr int32_t kMaxStartsPerFrame = 25;
  static constexpr float kUnloadDelaySeconds = 5.0f;

 private:
  template <class T>
  static ObjectHandler Erase(std::function<void(T*)> handler) {
    if (!handler) return {};
    return [h = std::move(handler)](Engine::Object* o) { h(dynamic_cast<T*>(o)); };
  }
  struct LoadRequest;
  static Engine::Routine WaitFor(QRoutinePtr routine);
  static void LogLocalAssetsOnDevice(std::string_view path);
  static void LogThroughManager(const std::string& text);
  static std::shared_ptr<QRoutineGroup> GroupFor(Engine::GameObject* reference, BundlePriority priority);

  static Engine::Routine ActuallyLoadBundledAsset(std::shared_ptr<LoadRequest> request);
  static Engine::Routine InternalDownloadBundleRoutine(std::shared_ptr<ManifestDef> def, EntryPtr entry);
  static Engine::Routine LoadAssetBundleAsync(std::shared_ptr<ManifestDef> def, BundleLoadType loadType,
                                              std::function<void(Engine::AssetBundle*)> handler);
  static Engine::Routine LoadGlobalPack(std::shared_ptr<LoadRequest> request, Engine::AssetBundle* bundle,
                                        std::vector<std::string> names);
  // Logs, marks the entry, answers none, deletes the cached file of a failed load and, for an
  // important bundle, logs `resetLine` + id and restarts with BUNDLE_INCOMPATIBLE and `code`.
  static void Fail(LoadRequest& request, LoadedAssetBundleState state, const std::string& line,
                   const std::string& resetLine, ErrorCode& code);
  static void LoadLocalBundledAsset(LoadRequest& request);
  static void CallHandler(const ObjectHandler& handler, Engine::Object* object);

  std::unordered_map<std::string, Engine::Ref<Engine::Sprite>> spriteCache;
  std::vector<std::string> _removeLoadedAssetBundles;
  std::unordered_map<std::string, Engine::Ref<Engine::Shader>> _globalShaders;
  std::shared_ptr<QRoutineGroup> _bundleManagerQRoutineGroup;
  std::unordered_map<BundlePriority, std::shared_ptr<QRoutineGroup>> qroutineGroupsByPriority;
};

const char* ToString(CoreBundleManager2::LoadedAssetBundleState state);
const char* ToString(BundlePriority priority);
