#include "app/ClientBundleHooks.h"

#include <array>
#include <utility>

#include "content/CoreBundleManager.h"
#include "content/CoreBundleManager2.h"
#include "core/scenes/CoreLevelManager.h"
#include "core/CoreLoadingManager.h"
#include "data/defs/ManifestDef.h"
#include "engine/AssetBundle.h"
#include "ui/framework/KVRTWindowManager.h"

namespace {

constexpr std::array kBundleTables = {BundleLoadType::GlobalAsset, BundleLoadType::Level, BundleLoadType::LoadAsset};

// Def id and state of every entry of the three open-bundle tables of both bundle managers (the
// second one's entries as load type and entry state).
std::vector<std::pair<std::string, std::string>> LoadedBundles() {
  std::vector<std::pair<std::string, std::string>> out;
  for (BundleLoadType type : kBundleTables)
    for (const auto& [id, bundle] : CoreBundleManager::GetAssetBundleListForType(type))
      out.emplace_back(id, bundle ? ToString(type) : "Unloaded");
  for (BundleLoadType type : kBundleTables)
    for (const auto& [id, entry] : CoreBundleManager2::LoadedAssetBundles(type))
      if (entry) out.emplace_back(id, std::string(ToString(entry->loadType)) + " " + ToString(entry->state));
  return out;
}

// The level bundle opened for the scene loader (queue Level, quality None).
Engine::Routine LoadLevelBundle(std::string path) {
  CoreBundleManager* bundles = CoreBundleManager::coreInstance();
  if (!bundles) co_return;
  // Named first: a routine built inside the yield's operand from a braced temporary frees it twice
  // with this compiler.
  Engine::Routine load = bundles->LoadBundledAsset<Engine::Object>(path, {}, BundleLoadType::Level, BundleQueue::Level,
                                                                   AssetQualityLevel::None);
  co_yield std::move(load);
}

}  // namespace

void InstallClientBundleHooks() {
  CoreLoadingManager::Hooks& loading = CoreLoadingManager::hooks();
  loading.loadedBundles = LoadedBundles;
  loading.unloadLevelBundles = [] { CoreBundleManager::UnloadAllAssetBundles(BundleLoadType::Level, false); };
  loading.windowManagerExists = [] { return KVRTWindowManager::instance() != nullptr; };

  CoreLevelManager::Hooks& level = CoreLevelManager::hooks();
  level.bundleManagerExists = [] { return CoreBundleManager::coreInstance() != nullptr; };
  level.levelManifestDef = [](const std::string& path) -> std::shared_ptr<ManifestDef> {
    CoreBundleManager* bundles = CoreBundleManager::coreInstance();
    return bundles ? bundles->GetManifestDefForPathWithQualityLevel(path, AssetQualityLevel::Low) : nullptr;
  };
  level.cachedInAnyWay = [](const ManifestDef& def) { return def.IsCachedInAnyWay(); };
  level.loadLevelBundle = LoadLevelBundle;
  level.downloadProgress = [](const ManifestDef& def) -> std::optional<float> {
    CoreBundleManager* bundles = CoreBundleManager::coreInstance();
    return bundles ? bundles->GetDownloadProgressForDownloadingBundle(BundleQueue::Level, def) : std::nullopt;
  };
}
