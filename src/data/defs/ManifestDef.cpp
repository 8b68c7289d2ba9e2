/*
 * Turns a manifest row into the places where one bundle can be found: its download address and its
 * cached or packaged files. The row's id and hash form the file name on which the local paths
 * rest, so an unusable name leaves them without a value. The base address and the packaged-file
 * lookup are shared by all defs, while each def keeps its own full address once asked for it.
 */
#include "data/defs/ManifestDef.h"

#include <filesystem>
#include <system_error>

#include "core/CoreGlobalSettingsManager.h"
#include "data/charts/ListChartData.h"
#include "data/charts/ManifestChartData.h"

namespace {

// Held in a function so that the shared value is built on first use; nullopt means not computed
// yet.
std::optional<std::string>& CachedBaseURL() {
  static std::optional<std::string> url;
  return url;
}

bool FileExists(const std::optional<std::string>& path) {
  // The error_code overload makes a missing or unreadable path answer false instead of throwing.
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

// constinit sets this before any dynamic initialisation runs, so a lookup installed by another
// file's start-up code is not overwritten later.
constinit ManifestDef::PackagedFileLookup gManifestPackagedFileLookup = nullptr;

std::optional<std::string> InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return std::nullopt;
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

void ManifestDef::LoadEntry() {
  BaseDef::LoadEntry();
  hash = LoadString("Timestamp");
  size = LoadInt("Size");
  fileName = defID;
  defName = ManifestChartData::GetBundleIDFromFilePath(fileName);
  lowerDefName = defName;
  // The address may contain the hash, so a reload drops the one built from the old row.
  _downloadURL.reset();
}

const std::string& ManifestDef::BaseDownloadURL() {
  auto& url = CachedBaseURL();
  if (!url) {
    CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
    // The fixed text is cached too, so settings or a mode that arrive later change nothing until
    // FastPlayModeReset.
    if (!settings || settings->bundleMode != BundleManagerMode::DownloadBundles) {
      url = "UNDEFINED_MODE";
    } else {
      ManifestChartData* chart = ManifestChartData::instance();
      url = chart && chart->UseNewDownloadUrl() ? settings->GetNetworkHashedAssetBundleURL()
                                                : settings->GetNetworkAssetBundleURL();
    }
  }
  return *url;
}

const std::string& ManifestDef::DownloadURL() {
  if (!_downloadURL) {
    CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
    const bool hashed = settings && settings->ChartsAndBundlesHashed();
    const std::string name = hashed ? HashedFileName() : (ManifestChartData::IsPlainName(defID) ? defID + std::string(ManifestChartData::kBundleExtension) : "");
    // An unusable name is cached as an empty address, without the base in front.
    _downloadURL = name.empty() ? std::string() : BaseDownloadURL() + name;
  }
  return *_downloadURL;
}

std::string ManifestDef::HashedFileName() const {
  if (!ManifestChartData::IsPlainName(defID) || !ManifestChartData::IsPlainName(hash)) return "";
  return defID + "." + hash + std::string(ManifestChartData::kBundleExtension);
}

std::string ManifestDef::TempHashedFileName() const {
  const std::string name = HashedFileName();
  // An empty name stays empty; with ".tmp" added it would pass InFolder's check as a real file.
  return name.empty() ? name : name + ".tmp";
}

std::optional<std::string> ManifestDef::BundleCacheFilePath() const {
  return InFolder(ManifestChartData::BundleCacheFolderPath(), HashedFileName());
}

std::optional<std::string> ManifestDef::BundleTarCacheFilePath() const {
  return InFolder(ManifestChartData::BundleTarCacheFolderPath(), HashedFileName());
}

std::optional<std::string> ManifestDef::BundleCacheTempFilePath() const {
  return InFolder(ManifestChartData::BundleCacheFolderPath(), TempHashedFileName());
}

std::optional<std::string> ManifestDef::BundleDownloaderCacheTempFilePath() const {
  return InFolder(ManifestChartData::BundleTarCacheFolderPath(), TempHashedFileName());
}

std::optional<std::string> ManifestDef::BundleIncludedFilePath() const {
  const std::string name = HashedFileName();
  if (name.empty() || gManifestPackagedFileLookup == nullptr) return std::nullopt;
  return gManifestPackagedFileLookup(name);
}

void ManifestDef::SetPackagedFileLookup(PackagedFileLookup lookup) { gManifestPackagedFileLookup = lookup; }

bool ManifestDef::IsIncluded() const { return BundleIncludedFilePath().has_value(); }

bool ManifestDef::IsCachedInAnyWay() const { return IsIncluded() || IsDownloaderCached() || IsCached(); }

std::optional<std::string> ManifestDef::BundleLocalFilePath() const {
  if (auto included = BundleIncludedFilePath()) return included;
  if (IsDownloaderCached()) return BundleTarCacheFilePath();
  if (IsCached()) return BundleCacheFilePath();
  return std::nullopt;
}

bool ManifestDef::IsCached() const { return FileExists(BundleCacheFilePath()); }

bool ManifestDef::IsDownloaderCached() const { return FileExists(BundleTarCacheFilePath()); }

bool ManifestDef::IsImportant() const {
  const auto unimportant = ListChartData::GetStringListWithDefID("33099");
  if (!unimportant) return true;
  // rfind with position 0 tests only the start of the string, so this is a prefix check; an empty
  // prefix would match every bundle.
  for (const std::string& prefix : *unimportant)
    if (lowerDefName.rfind(prefix, 0) == 0) return false;
  return true;
}

void ManifestDef::DeleteFromCache() const {
  const auto path = BundleCacheFilePath();
  std::error_code ec;
  // Removes the bundle-cache copy alone; a tar-cache or packaged copy stays, so IsCachedInAnyWay
  // can remain true. A failed delete is ignored.
  if (path) std::filesystem::remove(*path, ec);
}

void ManifestDef::FastPlayModeReset() { CachedBaseURL().reset(); }
