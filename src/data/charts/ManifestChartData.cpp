/*
 * Maps bundle paths to manifest ids and back, and looks after the two cache folders on disk. A
 * path look-up tries the quality suffixes in order, turning each candidate into a file-style id
 * before asking the chart. The cache side works out each folder once and then shares that path
 * between pruning, clearing and the start-up check, until FastPlayModeReset forgets it. Start-up
 * compares the hash in a cached file's name with its manifest row and deletes the file when they
 * differ.
 */
#include "data/charts/ManifestChartData.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "core/CorePlatformManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "data/ChartDatabase.h"
#include "data/CoreChartDataManager.h"
#include "engine/AssetBundle.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"
#include "util/core/CoreSharedUtils.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace fs = std::filesystem;

// Cache file names and download addresses end with the extension of the files the engine opens.
static_assert(ManifestChartData::kBundleExtension == Engine::AssetBundle::kExtension);

namespace {

// The wanted quality comes first, then the plain name, then the other qualities as substitutes.
constexpr std::array<std::string_view, 4> kNone = {"", "_LQ", "_MQ", "_HQ"};
constexpr std::array<std::string_view, 4> kLow = {"_LQ", "", "_MQ", "_HQ"};
constexpr std::array<std::string_view, 4> kMedium = {"_MQ", "", "_LQ", "_HQ"};
constexpr std::array<std::string_view, 4> kHigh = {"_HQ", "", "_MQ", "_LQ"};
constexpr SimplePlatform kPlatforms[] = {SimplePlatform::WIN32, SimplePlatform::iOS, SimplePlatform::Android,
                                         SimplePlatform::OSX, SimplePlatform::WEBGL, SimplePlatform::Unknown};

// Makes one pass and resumes behind the inserted text, so "///" becomes "//" and not "/". An empty
// search text would match everywhere, so callers must pass a non-empty one.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Answers a reference so that Folder can fill the stored path and FastPlayModeReset can empty it.
std::string& CachedFolder(bool tar) {
  static std::string bundle, archive;
  return tar ? archive : bundle;
}

std::string Folder(bool tar) {
  std::string& cached = CachedFolder(tar);
  // Only a success is stored: after a failure the next call tries again. A stored path is returned
  // without checking that the folder still exists.
  if (!cached.empty()) return cached;
  const auto root = PersistentDataPathUtil::PersistentDataPath();
  if (!root || root->empty()) return "";
  const fs::path folder = fs::path(*root) / (tar ? "TarBundleCache" : "BundleCache");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Dbg::LogError("Unable to make the bundle cache folder " + folder.string() + ": " + ec.message());
    return "";
  }
  cached = folder.string();
  return cached;
}

// Deletes aged files of a folder (skipping archives in the tar cache) until `required` is freed.
// Throws std::filesystem::filesystem_error on a listing or deletion error.
bool PruneFolder(const std::string& folder, bool tar, double ageHours, int64_t required, int64_t& freed) {
  if (folder.empty() || !fs::is_directory(folder)) return false;
  const auto now = fs::file_time_type::clock::now();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (tar && (name.find("_tar_") != std::string::npos || name.find("_tgz_") != std::string::npos)) continue;
    // Ages are fractional hours: a file written 90 minutes ago counts as 1.5, so a limit of 2
    // keeps it and a limit of 1.5 deletes it.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(now - entry.last_write_time()).count();
    if (hours < ageHours) continue;
    // The size has to be read before the file is gone.
    const auto length = static_cast<int64_t>(entry.file_size());
    fs::remove(entry.path());
    freed += length;
    // Files go in listing order, not oldest first, and the rest stay once enough is freed.
    if (freed >= required) return true;
  }
  return false;
}

}  // namespace

// --- names ---

bool ManifestChartData::IsPlainName(std::string_view text) {
  // Since separators fail the character test below, a text that passes is a single path component.
  if (text.empty() || text.front() == '.' || text.find("..") != std::string_view::npos) return false;
  for (const char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

const std::array<std::string_view, 4>& ManifestChartData::GetPostFixesInOrder(AssetQualityLevel quality) {
  switch (quality) {
    case AssetQualityLevel::None: return kNone;
    case AssetQualityLevel::Low: return kLow;
    case AssetQualityLevel::High: return kHigh;
    default: return kMedium;
  }
}

// For example "Levels_Forest" becomes "/levels/forest/". The early return also guarantees that
// front() and back() have a character to read.
std::string ManifestChartData::RepairBundleID(std::string_view text) {
  if (text.empty() || text == "-1") return std::string(text);
  std::string id = TextUtf16::ToLowerInvariant(text);
  ReplaceAll(id, "//", "/");
  for (char& c : id)
    if (c == '_') c = '/';
  if (id.front() != '/') id.insert(id.begin(), '/');
  if (id.back() != '/') id.push_back('/');
  return id;
}

// For example "android_levels_forest.bundle" loses its prefix and extension, and the remaining
// "levels_forest" becomes "/levels/forest/".
std::string ManifestChartData::GetBundleIDFromFilePath(std::string_view fileName) {
  std::string name = TextUtf16::ToLowerInvariant(fileName);
  for (const SimplePlatform platform : kPlatforms) {
    const std::string prefix = TextUtf16::ToLowerInvariant(ToString(platform)) + "_";
    if (name.rfind(prefix, 0) == 0) {
      name.erase(0, prefix.size());
      // Only one prefix is cut, so a following folder that is itself named like a platform
      // survives.
      break;
    }
  }
  if (const size_t at = name.find(kBundleExtension); at != std::string::npos) name.erase(at, kBundleExtension.size());
  return RepairBundleID(name);
}

// On Android "/levels/forest/" becomes "Android__levels_forest_.bundle", then a single underscore
// after the platform, and finally "android_levels_forest", or "android_levels_forest.bundle" in
// editor mode.
std::string ManifestChartData::GetFilePathFromBundleID(std::string_view inBundleID, bool inEditorMode) {
  static std::unordered_map<std::string, std::string> cache;
  std::string path(inBundleID);
  for (char& c : path)
    if (c == '\\') c = '/';
  ReplaceAll(path, "//", "/");
  if (IsPlaying())
    if (auto at = cache.find(path); at != cache.end()) return at->second;
  std::string body = path;
  for (char& c : body)
    if (c == '/') c = '_';
  std::string name = std::string(ToString(CorePlatformManager::GetSimplePlatformFromRunTime())) + "_" + body +
                     std::string(kBundleExtension);
  ReplaceAll(name, "__", "_");
  // The extension is matched together with the underscore left by a trailing slash; a path without
  // that slash keeps its extension in either mode.
  ReplaceAll(name, "_" + std::string(kBundleExtension), inEditorMode ? std::string(kBundleExtension) : std::string());
  name = TextUtf16::ToLowerInvariant(name);
  if (IsPlaying()) cache[path] = name;
  return name;
}

std::shared_ptr<ManifestDef> ManifestChartData::GetDefWithPathAndQualityLevel(std::string_view inPath,
                                                                              AssetQualityLevel inQualityLevel,
                                                                              bool inShowErrors) {
  std::string path(inPath);
  ReplaceAll(path, "//", "/");
  // The suffix must join the last name, not follow a slash: "/levels/forest/" at low quality is
  // first tried as "/levels/forest_LQ/".
  if (!path.empty() && path.back() == '/') path.pop_back();
  for (const std::string_view suffix : GetPostFixesInOrder(inQualityLevel)) {
    // The slash added at the end is what makes the conversion drop the extension, giving an id
    // like "android_levels_forest_lq".
    const std::string id = GetFilePathFromBundleID(path + std::string(suffix) + "/");
    if (auto def = GetDefWithDefID(id, false)) return def;
  }
  if (inShowErrors) Dbg::LogError("Unable to find manifest def with path: " + std::string(inPath));
  return nullptr;
}

// --- the database's setting ---

bool ManifestChartData::UseNewDownloadUrl() {
  // An empty optional means not read yet. A missing database or a failed read is stored as false
  // too, so the setting is read once per chart object.
  if (!_useNewDownloadUrl) {
    try {
      ChartDatabase* db = DBConnection();
      const std::optional<std::string> data = db ? db->SelectData("DBSettings", "useNewDb") : std::nullopt;
      _useNewDownloadUrl = data && *data == "true";
    } catch (const std::exception& e) {
      Dbg::LogException(e);
      Dbg::MLogError<CoreChartDataManager>("No encrypted DBSettings value found in the bundle DB, defaulting to false");
      _useNewDownloadUrl = false;
    }
  }
  return *_useNewDownloadUrl;
}

// --- the cache ---

std::string ManifestChartData::BundleCacheFolderPath() { return Folder(false); }
std::string ManifestChartData::BundleTarCacheFolderPath() { return Folder(true); }

bool ManifestChartData::PruneBundleCache(double inPruneAgeInHours, int64_t inRequiredBytes, bool inResetOnRequiredMBFailure) {
  // Nothing to make room for, which includes the default of -1, so no file is touched.
  if (inRequiredBytes < 1) return true;
  try {
    if (CoreSharedUtils::CanFitBytesOnDisk(inRequiredBytes)) return true;
    // The count runs on across both folders: with 100 bytes required, 60 from the bundles and 40
    // from the tar cache succeed. Files deleted before a failure stay deleted.
    int64_t freed = 0;
    if (PruneFolder(BundleCacheFolderPath(), false, inPruneAgeInHours, inRequiredBytes, freed)) return true;
    if (PruneFolder(BundleTarCacheFolderPath(), true, inPruneAgeInHours, inRequiredBytes, freed)) return true;
  } catch (const std::exception& e) {
    // An I/O error is a shortage too: the caller's flag decides whether the game restarts.
    Dbg::LogError(std::string("Pruning the bundle cache failed: ") + e.what());
  }
  if (inResetOnRequiredMBFailure)
    CoreSharedUtils::CoreReset(SplashError::OUT_OF_SPACE,
                               ErrorCode::FailedToFreeUpDiskSpace().WithSubCode(Invariant::ToString(inRequiredBytes)));
  return false;
}

void ManifestChartData::PruneAgedBundleFiles(double inPruneAgeInHours) {
  // A target that real files cannot reach, so pruning never stops early and each aged file is
  // considered.
  constexpr int64_t kEverything = std::numeric_limits<int64_t>::max();
  try {
    int64_t freed = 0;
    PruneFolder(BundleCacheFolderPath(), false, inPruneAgeInHours, kEverything, freed);
    PruneFolder(BundleTarCacheFolderPath(), true, inPruneAgeInHours, kEverything, freed);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Pruning the bundle cache failed: ") + e.what());
  }
}

namespace {
void ClearFolder(const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return;
  // Subfolders stay, and a file that cannot be removed is passed over while the others still go.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
}
}  // namespace

void ManifestChartData::ClearBundleCache() { ClearFolder(BundleCacheFolderPath()); }
void ManifestChartData::ClearTarBundleCache() { ClearFolder(BundleTarCacheFolderPath()); }

void ManifestChartData::FastPlayModeReset() {
  CachedFolder(false).clear();
  CachedFolder(true).clear();
  ManifestDef::FastPlayModeReset();
}

// Finishes in one step, without yielding. A file "android_levels_forest.ab12.bundle" has the stem
// "android_levels_forest.ab12", which splits at its last dot into the manifest id and the hash
// "ab12".
Engine::Routine ManifestChartData::Init() {
  const std::string folder = BundleCacheFolderPath();
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) co_return;
  // Paths are gathered first and deleted afterwards, so the folder does not change while it is
  // being listed.
  std::vector<fs::path> outdated;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string stem = entry.path().stem().string();
    const size_t dot = stem.rfind('.');
    if (dot == std::string::npos) continue;
    std::string name = stem.substr(0, dot);
    ReplaceAll(name, ".", "");
    const std::string fileHash = stem.substr(dot + 1);
    auto def = GetDefWithDefID(name, false);
    // A file with no manifest row is left alone; only a known bundle with another hash is
    // outdated.
    if (def && def->hash != fileHash) outdated.push_back(entry.path());
  }
  for (const fs::path& path : outdated) fs::remove(path, ec);
  co_return;
}
