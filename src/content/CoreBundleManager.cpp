/*
 * Turns a request for an asset path into a loaded object. LoadRoutine finds the manifest def,
 * queues a download when no copy is at hand, opens the bundle, loads its first asset, calls the
 * handler and schedules the unload. InitRoutine has to run before any download can start: it
 * builds the queues and launches the per-frame DownloadPass that empties them. Open bundles sit in
 * three static tables shared by all instances. Closed standard bundles can stay in memory as kept
 * bundles, whose file records live in static maps that must change together with them.
 */
#include "content/CoreBundleManager.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <unordered_map>

#include "core/CoreGlobalSettingsManager.h"
#include "core/CorePlatformManager.h"
#include "core/ErrorCode.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "data/CDNParser.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/ManifestChartData.h"
#include "data/defs/ManifestDef.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WebRequest.h"
#include "util/InvariantNumber.h"
#include "core/CorePlatformUtils.h"
#include "util/core/CoreSharedUtils.h"

namespace fs = std::filesystem;

namespace {

// Indexed by the value of BundleQueue, so the order has to follow the enum.
constexpr const char* kQueueNames[kBundleQueueCount] = {
    "HighPriority",      "Level",           "UI",          "AvatarLocalMesh", "AvatarLocalAnim",
    "AvatarLocalAcc",    "AvatarNetworkMesh", "AvatarNetworkAnim", "AvatarNetworkAcc", "DenItemData",
    "DenItemMesh",       "Music",           "Sound",       "Default",         "LowPriority"};
constexpr int64_t kPruneRequiredBytes = 26214400;  // 25 MiB free after a failed attempt
constexpr int kOpenAttempts = 10;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // The search goes on behind the inserted text, so a replacement is not searched again: with "//"
  // to "/", "a///b" becomes "a//b" and not "a/b".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string PlatformName() {
  return CoreSharedUtils::FastToLower(ToString(CoreBundleManager::GetSimplePlatformFromRunTime()));
}

BundleManagerMode Mode() {
  CoreGlobalSettingsManager* settings = CoreGlobalSettingsManager::coreInstance();
  // While there is no settings manager the mode is DownloadBundles.
  return settings ? settings->bundleMode : BundleManagerMode::DownloadBundles;
}

// The file a kept bundle was read from, as it stood: a kept bundle is opened again only while its
// file still has that size and time (a rewritten or deleted file is read again from disk). One
// status call a frame decides it for every look-up of that frame.
struct KeptBundleFile {
  std::string path;
  int64_t size = 0;
  int64_t seconds = 0;      // modification time
  int64_t nanoseconds = 0;
  // Frame of the last check that passed, -1 before the first. SameFile leaves it out because it
  // says nothing about the file itself.
  int32_t standsInFrame = -1;
  bool SameFile(const KeptBundleFile& other) const {
    return path == other.path && size == other.size && seconds == other.seconds && nanoseconds == other.nanoseconds;
  }
};

// One status call gives type, size and time (the filesystem library's entry asks again for each).
std::optional<KeptBundleFile> KeptFileNow(const std::string& path) {
  struct stat status {};
  // A folder or other special file counts as no file, just like a failed status call.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return KeptBundleFile{path, static_cast<int64_t>(status.st_size), static_cast<int64_t>(status.st_mtim.tv_sec),
                        static_cast<int64_t>(status.st_mtim.tv_nsec)};
}

// Def id -> the file of an open standard bundle; hashed file name -> the file of a kept one.
std::unordered_map<std::string, KeptBundleFile>& OpenedBundleFiles() {
  // CloseKeeping moves a record from this map to KeptBundleFiles, and LoadAssetBundle moves it
  // back when it reopens the kept bundle.
  static std::unordered_map<std::string, KeptBundleFile> files;
  return files;
}
std::unordered_map<std::string, KeptBundleFile>& KeptBundleFiles() {
  static std::unordered_map<std::string, KeptBundleFile> files;
  return files;
}

// False for a name without a record. A pass holds for the rest of the frame, so a file changed
// later in that frame is noticed in the next one. A failure is not remembered and leads to a new
// status call each time.
bool KeptFileStands(const std::string& name) {
  const auto at = KeptBundleFiles().find(name);
  if (at == KeptBundleFiles().end()) return false;
  KeptBundleFile& kept = at->second;
  const int32_t frame = Engine::Time::frameCount();
  if (kept.standsInFrame == frame) return true;
  const std::optional<KeptBundleFile> now = KeptFileNow(kept.path);
  if (!now || !now->SameFile(kept)) return false;
  kept.standsInFrame = frame;
  return true;
}

bool IsStandard(BundleLoadType type) {
  return type == BundleLoadType::DownloadAsset || type == BundleLoadType::LoadAsset ||
         type == BundleLoadType::InstantiateAsset;
}

// Index 0 holds GlobalAsset, 1 holds Level and 2 the three standard types, as
// GetAssetBundleListForType maps them. The tables are static, so open bundles stay listed when the
// manager is destroyed.
CoreBundleManager::BundleTable& Table(int index) {
  static CoreBundleManager::BundleTable tables[3];
  return tables[index];
}

// A scene copy of a template at the world origin without rotation.
Engine::Object* Instantiate(Engine::Object* asset) {
  // Only game objects can be copied; for an asset of another kind the result is null, which the
  // callers report as a failed copy.
  auto* object = dynamic_cast<Engine::GameObject*>(asset);
  if (!object) return nullptr;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*object);
  if (copy) copy->transform()->SetPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
  return copy;
}

}  // namespace

const char* ToString(BundleLoadType type) {
  switch (type) {
    case BundleLoadType::DownloadAsset: return "DownloadAsset";
    case BundleLoadType::LoadAsset: return "LoadAsset";
    case BundleLoadType::InstantiateAsset: return "InstantiateAsset";
    case BundleLoadType::GlobalAsset: return "GlobalAsset";
    case BundleLoadType::Level: return "Level";
  }
  return "Unknown";
}

const char* ToString(BundleQueue queue) {
  const auto index = static_cast<int32_t>(queue);
  return index >= 0 && index < kBundleQueueCount ? kQueueNames[index] : "Unknown";
}

// --- names ---

namespace {

// Finds none until LoadStreamingAssetsManifest has filled the list, and none for an entry whose
// path would lead out of the packaged folder.
std::optional<std::string> PackagedBundleFile(const std::string& hashedFileName) {
  const auto& list = CoreBundleManager::streamingAssetsFileList();
  const auto at = list.find(hashedFileName);
  if (at == list.end()) return std::nullopt;
  if (!CoreBundleManager::IsPackagedRelativePath(at->second)) return std::nullopt;
  return CoreBundleManager::BundleIncludedFolderPath() + at->second;
}

// The manifest defs find their packaged files through this lookup from the program's start.
[[maybe_unused]] const bool gPackagedBundleLookupInstalled = (ManifestDef::SetPackagedFileLookup(&PackagedBundleFile), true);

}  // namespace

SimplePlatform CoreBundleManager::GetSimplePlatformFromRunTime() { return CorePlatformManager::GetSimplePlatformFromRunTime(); }

const std::vector<std::string>& CoreBundleManager::PlatformNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const SimplePlatform p : {SimplePlatform::WIN32, SimplePlatform::iOS, SimplePlatform::Android,
                                   SimplePlatform::OSX, SimplePlatform::WEBGL, SimplePlatform::Unknown})
      out.push_back(CoreSharedUtils::FastToLower(ToString(p)));
    return out;
  }();
  return names;
}

std::string CoreBundleManager::RepairBundleIDString(std::string_view text) { return ManifestChartData::RepairBundleID(text); }

std::string CoreBundleManager::GetBundleFileName(std::string_view path, bool toolForm) {
  return ManifestChartData::GetFilePathFromBundleID(path, toolForm);
}

std::string CoreBundleManager::GetBundleIDFromFileName(std::string_view fileName) {
  return ManifestChartData::GetBundleIDFromFilePath(fileName);
}

// Flattens an asset path to a bundle name by removing the data folder and turning slashes into
// underscores. With a data folder "/d", "/d/BundledAssets/ui/x" becomes "ui/x" and then "ui_x".
std::string CoreBundleManager::GetBundleName(std::string_view path) {
  std::string name(path);
  for (char& c : name)
    if (c == '\\') c = '/';
  ReplaceAll(name, "//", "/");
  if (!name.empty() && name.back() == '/') {
    name.pop_back();
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
  }
  const std::string data = Engine::Application::dataPath().string();
  // The longer prefix goes first. The shorter one matches the start of it and would leave
  // "Resources/" in the name.
  ReplaceAll(name, data + "/BundledAssets/Resources/", "");
  ReplaceAll(name, data + "/BundledAssets/", "");
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

std::vector<std::string> CoreBundleManager::GetPostFixes(AssetQualityLevel quality) {
  const auto& list = ManifestChartData::GetPostFixesInOrder(quality);
  return {list.begin(), list.end()};
}

// Returns a byte offset, or -1 when the value is absent. A negative start counts as 0. A start
// equal to the length is still allowed, where only an empty value can match; one beyond it gives
// -1.
int32_t CoreBundleManager::IndexOf(std::string_view text, std::string_view value, int32_t start, bool ignoreCase) {
  if (start < 0) start = 0;
  const auto from = static_cast<size_t>(start);
  if (from > text.size()) return -1;
  size_t at = std::string_view::npos;
  if (ignoreCase) {
    const std::string lowText = CoreSharedUtils::FastToLower(text);
    at = lowText.find(CoreSharedUtils::FastToLower(value), from);
  } else {
    at = text.find(value, from);
  }
  return at == std::string_view::npos ? -1 : static_cast<int32_t>(at);
}

// Turns a suffix on a footsteps folder into a subfolder of its own. With suffix "_low",
// "audio/footsteps_low/a" becomes "audio/footsteps/low/a". Paths without "footsteps", or without
// the suffix right before a slash, come back unchanged, as they do for an empty suffix.
std::string CoreBundleManager::FixLocalFootsteps(std::string_view path, std::string_view suffix) {
  std::string out(path);
  if (suffix.empty() || !CoreSharedUtils::CaseInsensitiveContains(path, "footsteps") ||
      !CoreSharedUtils::CaseInsensitiveContains(path, std::string(suffix) + "/"))
    return out;
  std::string bare(suffix);
  std::erase(bare, '_');
  ReplaceAll(out, std::string(suffix) + "/", "/" + bare + "/");
  return out;
}

// --- the manifest ---

std::shared_ptr<ManifestDef> CoreBundleManager::GetManifestDefForPathWithQualityLevel(std::string_view path,
                                                                                     AssetQualityLevel quality) {
  return ManifestChartData::GetDefWithPathAndQualityLevel(path, quality);
}

// Maps a hashed file name to a path relative to BundleIncludedFolderPath. It is static because
// PackagedBundleFile reads it without a manager.
std::unordered_map<std::string, std::string>& CoreBundleManager::streamingAssetsFileList() {
  static std::unordered_map<std::string, std::string> list;
  return list;
}

std::string CoreBundleManager::BundleIncludedFolderPath() {
  return (Engine::Application::streamingAssetsPath() / ("BundleCache_" + PlatformName())).string() + "/";
}

// Accepts a path only if it stays below the folder it is appended to. Both slashes separate
// segments and only whole segments are compared, so "a/../b" is refused and "a..b/c" is accepted.
bool CoreBundleManager::IsPackagedRelativePath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.front() == '\\' ||
      relative.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The loop also runs with start equal to the length, as after a trailing slash. That last
  // segment is empty, and start then passes the end.
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

void CoreBundleManager::ReadStreamingAssetsManifestText(std::string_view plain) {
  ParseStreamingAssetsManifest(plain, streamingAssetsFileList(), true);
}

// Expects one "name,path" pair per line with exactly one comma. For a repeated name the first line
// wins, because emplace does not overwrite. A line break at the end yields one more, empty piece,
// which counts as malformed: "a,b\n" gives "a,b" and "".
void CoreBundleManager::ParseStreamingAssetsManifest(std::string_view plain,
                                                     std::unordered_map<std::string, std::string>& list,
                                                     bool logMalformed) {
  size_t start = 0;
  while (true) {
    const size_t end = plain.find('\n', start);
    const std::string_view piece = plain.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const size_t comma = piece.find(',');
    if (comma != std::string_view::npos && piece.find(',', comma + 1) == std::string_view::npos)
      list.emplace(std::string(piece.substr(0, comma)), std::string(piece.substr(comma + 1)));
    else if (logMalformed)
      Dbg::LogError("Malformed streaming manifest line: " + std::string(piece));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

Engine::Routine CoreBundleManager::LoadStreamingAssetsManifest() {
  // Cleared up front, so a manifest that is missing or unreadable leaves an empty list and no
  // bundle counts as packaged.
  streamingAssetsFileList().clear();
  const std::string path = StreamingAssetsManifestPath();
  std::string text;
  // A path with a scheme cannot be opened as a file, so it is fetched by a request that is polled
  // once a frame. Other paths are read at once.
  if (path.find("://") != std::string::npos) {
    auto request = Engine::WebRequest::Get(path);
    request->Send();
    while (!request->isDone()) co_yield nullptr;
    if (request->state() == Engine::WebRequest::State::Finished && request->isSuccessStatus()) text = request->body();
  } else {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream content;
      content << in.rdbuf();
      text = content.str();
    }
  }
  if (text.empty()) co_return;
  if (const std::optional<std::string> plain = DecipherStreamingAssetsManifest(text, path))
    ReadStreamingAssetsManifestText(*plain);
}

std::string CoreBundleManager::StreamingAssetsManifestPath() {
  return (Engine::Application::streamingAssetsPath() / ("StreamingAssetsManifest_" + PlatformName() + ".txt")).string();
}

std::optional<std::string> CoreBundleManager::DecipherStreamingAssetsManifest(std::string_view text,
                                                                             const std::string& path) {
  // The token is optional and is not part of the enciphered text, so it goes before DeProcess sees
  // the rest.
  if (text.starts_with(CDNParser::kEncryptedToken)) text.remove_prefix(CDNParser::kEncryptedToken.size());
  // The exception is turned into a logged "none" here; otherwise it would leave the loading
  // routine and break off InitRoutine's start-up.
  try {
    return CDNParser::DeProcess(text);
  } catch (const std::exception& e) {
    Dbg::LogError("Unable to read the streaming manifest " + path + ": " + e.what());
    return std::nullopt;
  }
}

// --- downloads ---

Engine::Routine CoreBundleManager::InitRoutine() {
  // Queues are added in enum order because AddDownloadToQueue and HandleDownloadFailure use the
  // enum value as the index, and CurrentDownloadingBundleQueue serves them from the front.
  // Clearing first keeps a second run from doubling them.
  downloadingBundleQueueList_.clear();
  for (int32_t i = 0; i < kBundleQueueCount; ++i)
    downloadingBundleQueueList_.push_back(BundleDownloadQueue{kQueueNames[i], static_cast<BundleQueue>(i), {}});
  GCR* runner = GCR::instance();
  if (!runner) co_return;
  Engine::Coroutine manifest = runner->StartCoroutine(LoadStreamingAssetsManifest());
  // Waiting here means the list of packaged files is complete before the first download starts.
  co_yield manifest;
  // The runner is looked up again because it may have gone during the wait.
  if (GCR* again = GCR::instance()) again->StartCoroutine(DownloadBundlesRoutine(Engine::Ref<CoreBundleManager>(this)));
}

// Read from the global chart at the first call, with 3 as the default, and then kept, so a later
// change of the chart has no effect. MaxActiveBundles works the same way with 30.
int32_t CoreBundleManager::MaxConcurrentDownloads() {
  if (!_maxConcurrentDownloads) _maxConcurrentDownloads = GlobalChartData::GetIntWithDefID("2917", 3);
  return *_maxConcurrentDownloads;
}

int32_t CoreBundleManager::MaxActiveBundles() {
  if (!_maxActiveBundles) _maxActiveBundles = GlobalChartData::GetIntWithDefID("28867", 30);
  return *_maxActiveBundles;
}

// Picks the first queue that has entries, so a less urgent queue waits until all those before it
// are empty. With nothing waiting it returns the empty Default queue, or a static empty list
// before InitRoutine has built the queues, so the reference stays valid.
std::vector<std::shared_ptr<DownloadingBundle>>& CoreBundleManager::CurrentDownloadingBundleQueue() {
  for (BundleDownloadQueue& queue : downloadingBundleQueueList_)
    if (!queue.bundles.empty()) return queue.bundles;
  static std::vector<std::shared_ptr<DownloadingBundle>> none;
  const auto index = static_cast<size_t>(BundleQueue::Default);
  return index < downloadingBundleQueueList_.size() ? downloadingBundleQueueList_[index].bundles : none;
}

// The queue argument is ignored. The def is sought in every queue and among the running downloads,
// so it has one entry no matter how many requests ask for it.
std::shared_ptr<DownloadingBundle> CoreBundleManager::GetDownloadingBundleFromQueue(BundleQueue /*queue*/,
                                                                                    const ManifestDef& def) const {
  for (const BundleDownloadQueue& queue : downloadingBundleQueueList_)
    for (const auto& entry : queue.bundles)
      if (entry->manifestDef->defID == def.defID) return entry;
  for (const auto& entry : currentDownloadingBundles_)
    if (entry->manifestDef->defID == def.defID) return entry;
  return nullptr;
}

std::shared_ptr<DownloadingBundle> CoreBundleManager::AddDownloadToQueue(BundleQueue queue,
                                                                         std::shared_ptr<ManifestDef> def) {
  // A later request shares the entry and does not move it: a def waiting in LowPriority stays
  // there even when asked for again with HighPriority.
  if (auto existing = GetDownloadingBundleFromQueue(queue, *def)) return existing;
  auto entry = std::make_shared<DownloadingBundle>(std::move(def), queue);
  const auto index = static_cast<size_t>(queue);
  if (index < downloadingBundleQueueList_.size()) downloadingBundleQueueList_[index].bundles.push_back(entry);
  else Dbg::LogError(std::string("No download queue ") + ToString(queue));
  return entry;
}

std::optional<float> CoreBundleManager::GetDownloadProgressForDownloadingBundle(BundleQueue queue,
                                                                                const ManifestDef& def) const {
  const auto entry = GetDownloadingBundleFromQueue(queue, def);
  // None covers a def that was never queued as well as one whose download has already left the
  // lists.
  if (!entry) return std::nullopt;
  return entry->Progress();
}

// Sends a failed download to the back of its queue, or ends it with an error. Attempt counts 0, 1
// and 2 lead to another try and a raised count; at 3 the entry gives up. The caller must have
// taken it out of the running list already.
void CoreBundleManager::HandleDownloadFailure(const std::shared_ptr<DownloadingBundle>& entry) {
  if (entry->downloadAttemptCount > 2) {
    entry->OnDownloadError();
    return;
  }
  // Reset so that the next attempt gets the full stall time.
  entry->downloadTimer = 0;
  const auto index = static_cast<size_t>(entry->queue);
  if (index < downloadingBundleQueueList_.size()) downloadingBundleQueueList_[index].bundles.push_back(entry);
  ++entry->downloadAttemptCount;
  entry->DisposeRequest();
}

// Runs one pass at the end of each frame for as long as the manager lives. The stall timeout is
// read once here, so a chart change takes effect only when the routine is started again.
Engine::Routine CoreBundleManager::DownloadBundlesRoutine(Engine::Ref<CoreBundleManager> self) {
  const float stallTimeout = GlobalChartData::GetFloatWithDefID("26504", 10.0f);
  while (self) {
    // A false pass ends the routine for good; in this code only InitRoutine starts it again.
    if (!self->DownloadPass(stallTimeout)) co_return;
    co_yield Engine::WaitForEndOfFrame{};
  }
}

// Logs the reason for a failed attempt, makes room on disk and hands the entry on for another try.
// Returns false when the cache prune does, and the entry is then not queued again.
bool CoreBundleManager::FailAttempt(const std::shared_ptr<DownloadingBundle>& entry) {
  const ManifestDef& def = *entry->manifestDef;
  // Valid only until HandleDownloadFailure, which may dispose of the request, so the log line is
  // built before that call.
  const Engine::WebRequest* request = entry->webRequest.get();
  const std::string error = entry->ErrorText();
  const bool included = def.IsIncluded();
  std::string line = included ? "Include failed: " + def.BundleIncludedFilePath().value_or("")
                              : "Download failed: " + entry->manifestDef->DownloadURL();
  line += " due to ";
  if (!error.empty()) line += error;
  else if (included) line += " timeout";
  else
    line += " timeout " + Invariant::ToString(entry->downloadTimer) + " response " +
            Invariant::ToString(request ? request->statusCode() : 0);
  line += ", attempt " + Invariant::ToString(entry->downloadAttemptCount);
  LogError(line);
  entry->DiscardTempFile();  // also frees its space before the prune
  if (!ManifestChartData::PruneBundleCache(1, kPruneRequiredBytes, true)) return false;
  HandleDownloadFailure(entry);
  return true;
}

// First fills the free download slots from the queues, then settles each running download as
// failed, still moving or done. Returns false when downloading has to stop altogether.
bool CoreBundleManager::DownloadPass(float stallTimeout) {
  const int32_t limit = overrideConcurrentDownloads ? *overrideConcurrentDownloads : MaxConcurrentDownloads();
  while (static_cast<int64_t>(currentDownloadingBundles_.size()) < limit) {
    auto& waiting = CurrentDownloadingBundleQueue();
    if (waiting.empty()) break;
    // Copied before the erase, which removes the queue's own reference to the entry.
    auto entry = waiting.front();
    waiting.erase(waiting.begin());
    currentDownloadingBundles_.push_back(entry);
    entry->StartDownload();
    // A download that is finished as soon as it starts gives its slot back, so the loop can start
    // another in the same pass. The entry was added last, which makes pop_back the right removal.
    if (entry->state == DownloadState::Finished) currentDownloadingBundles_.pop_back();
  }
  // The index moves on only past entries that stay; after an erase the next entry already sits at
  // i.
  for (size_t i = 0; i < currentDownloadingBundles_.size();) {
    const auto entry = currentDownloadingBundles_[i];
    Engine::WebRequest* request = entry->webRequest.get();
    // Zero means that no status has arrived. A 404 fails at once, a 302 only when the request is
    // done, and 200 is not a failure.
    const int status = request ? request->statusCode() : 0;
    // A redirect's status line is passed over while the request follows it.
    bool failed = !request || !entry->ErrorText().empty() ||
                  (status > 0 && status != 200 && (request->isDone() || status >= 400));
    // The timer measures time without new bytes and not the total, so a slow download that keeps
    // moving is not cut off.
    if (!failed && entry->downloadTimer > stallTimeout) {
      request->Abort();
      failed = true;
    }
    if (failed) {
      currentDownloadingBundles_.erase(currentDownloadingBundles_.begin() + static_cast<std::ptrdiff_t>(i));
      if (!FailAttempt(entry)) return false;
      continue;
    }
    if (!request->isDone()) {
      // Progress is the byte count, so that a body of unknown length counts as moving too.
      const auto received = static_cast<float>(request->downloadedBytes());
      if (received != entry->priorProgress) {
        entry->downloadTimer = 0;
        entry->priorProgress = received;
      }
      entry->downloadTimer += Engine::Time::deltaTime();
      ++i;
      continue;
    }
    // A missing, malformed or negative length counts as unknown, and remoteFileSize is then 0.
    int64_t announced = -1;
    const bool hasLength = Invariant::TryParseInt64(request->GetResponseHeader("Content-Length"), announced) && announced >= 0;
    entry->remoteFileSize = hasLength ? static_cast<uint64_t>(announced) : 0;
    currentDownloadingBundles_.erase(currentDownloadingBundles_.begin() + static_cast<std::ptrdiff_t>(i));
    // With this chart switch on, a finished body needs an announced length equal to the bytes
    // received: 1000 announced and 900 received means another try, and so does no length at all.
    // With it off, the length is not compared.
    if (GlobalChartData::GetBoolWithDefID("52542", false) && (!hasLength || announced != entry->receivedBytes()))
      HandleDownloadFailure(entry);
    else
      entry->OnDownloadSuccess();
  }
  return true;
}

// --- loading ---

CoreBundleManager::BundleTable& CoreBundleManager::GetAssetBundleListForType(BundleLoadType type) {
  if (type == BundleLoadType::GlobalAsset) return Table(0);
  if (type == BundleLoadType::Level) return Table(1);
  return Table(2);
}

void CoreBundleManager::LogLocalAssetsOnDevice(std::string_view path) {
  Dbg::LogError("Attempted to load local assets instead of bundle on device: " + Engine::Application::dataPath().string() +
                "/" + std::string(path));
}

// Whatever a callback throws is logged and stops here. If it escaped, LoadRoutine would not reach
// its end, the path would stay marked as loading, and later loads of it would wait forever.
void CoreBundleManager::CallHandler(const ObjectHandler& handler, Engine::Object* object) const {
  if (!handler) return;
  try {
    handler(object);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("Error in Bundle Load Callback! ") + e.what());
  } catch (...) {
    Dbg::LogError("Error in Bundle Load Callback! unknown exception");
  }
}

// Tells the handler first, because the rest may reset the game. The kept copy is dropped so that a
// later load reads the file again. Only an important bundle also has its cached file deleted and
// triggers the reset.
void CoreBundleManager::ReportLoadFailure(const std::string& path, const std::shared_ptr<ManifestDef>& def,
                                          const ObjectHandler& handler) {
  Dbg::Report("----------------------------- Failed Loading " + path);
  CallHandler(handler, nullptr);
  DropKeptBundle(*def);
  if (!def->IsImportant()) return;
  Dbg::Report("Incompatible Failure: " + def->defID);
  def->DeleteFromCache();
  CoreSharedUtils::CoreReset(SplashError::BUNDLE_INCOMPATIBLE, ErrorCode::IncompatibleBundleFailure().WithSubCode(def->defID));
}

// Looks for the bundle among the open ones, then among the kept ones for standard types, and opens
// the file last. Null means that nothing could be opened.
Engine::AssetBundle* CoreBundleManager::LoadAssetBundle(const std::shared_ptr<ManifestDef>& def, BundleLoadType type) {
  BundleTable& table = GetAssetBundleListForType(type);
  if (auto at = table.find(def->defID); at != table.end()) {
    if (Engine::AssetBundle* open = at->second.get()) return open;
    // The entry outlived its bundle, which is gone, so it is removed and the bundle is opened
    // anew.
    table.erase(at);
  }
  if (IsStandard(type) && !_keptBundles.empty())
    if (auto at = _keptBundles.find(def->HashedFileName()); at != _keptBundles.end()) {
      // The kept entry is taken out whatever comes next: reopened, it belongs to the open table,
      // and if its file has changed it must not be tried again. Name and data are saved first
      // because the erase ends the iterator.
      const std::shared_ptr<Engine::AssetBundleKept> kept = std::move(at->second.kept);
      const std::string name = at->first;
      _keptBundleBytes -= kept->Bytes();
      _keptBundles.erase(at);
      // Has to run before the extract below, since it reads the very record that the extract
      // removes. A true answer also means that the record exists, so file is not empty when it is
      // moved on.
      const bool stands = KeptFileStands(name);
      auto file = KeptBundleFiles().extract(name);
      if (stands)
        if (Engine::AssetBundle* reopened = Engine::AssetBundle::LoadFromKept(*kept)) {
          OpenedBundleFiles()[def->defID] = std::move(file.mapped());
          table[def->defID] = reopened;
          return reopened;
        }
    }
  // Packaged, else tar cache, else bundle cache: the first file present.
  std::optional<std::string> file = def->BundleIncludedFilePath();
  const bool included = file.has_value();
  if (!included) {
    file = def->BundleLocalFilePath();
    if (!file) {
      LogError("Assetbundle is not included, downloadercached, or cached: " + def->BundleCacheFilePath().value_or(""));
      return nullptr;
    }
    // The use stamp: a cache file's age is the time since its last use.
    std::error_code ignored;
    // A failed stamp is ignored because the file can still be opened.
    fs::last_write_time(*file, fs::file_time_type::clock::now(), ignored);
  }
  Engine::AssetBundle* bundle = Engine::AssetBundle::LoadFromFile(*file);
  // Level bundles are exempt from the id check, and platforms other than standalone skip it. A
  // null bundle fails it too, so on standalone a file that does not open ends in the reset here
  // and not in the log below.
  if (type != BundleLoadType::Level && CorePlatformUtils::IsStandalone() && !CheckIfAssetBundleMatchesDefID(*def, bundle)) {
    LogError("Invalid bundle, DefID doesn't match bundle ID " + def->defID);
    if (included) Dbg::ReportBundleError(def->defID);
    if (bundle) bundle->Unload(false);
    CoreSharedUtils::CoreReset(SplashError::BUNDLE_INCOMPATIBLE,
                               ErrorCode::IncompatibleBundleFailure().WithSubCode(def->defID));
    return nullptr;
  }
  if (!bundle) {
    LogError("Unable to load assetbundle at: " + def->BundleCacheFilePath().value_or(""));
    return nullptr;
  }
  table[def->defID] = bundle;
  // CloseKeeping needs this record to keep the bundle later. If the file's status cannot be read,
  // an older record of the same def is removed, so the bundle is closed without being kept.
  if (IsStandard(type)) {
    if (std::optional<KeptBundleFile> opened = KeptFileNow(*file)) OpenedBundleFiles()[def->defID] = std::move(*opened);
    else OpenedBundleFiles().erase(def->defID);
  }
  return bundle;
}

// Opens a bundle over several frames. Unlike LoadAssetBundle it does not look among the kept
// bundles, stamp the cache file or check the id. The handler receives null when there is no local
// file or it does not open.
Engine::Routine CoreBundleManager::LoadAssetBundleAsync(std::shared_ptr<ManifestDef> def, BundleLoadType type,
                                                        std::function<void(Engine::AssetBundle*)> handler) {
  BundleTable& table = GetAssetBundleListForType(type);
  if (auto at = table.find(def->defID); at != table.end() && at->second) {
    if (handler) handler(at->second.get());
    co_return;
  }
  // Opened where it is: packaged, tar cache or bundle cache.
  const std::optional<std::string> file = def->BundleLocalFilePath();
  Engine::AssetBundle* bundle = nullptr;
  if (file) {
    const auto open = Engine::AssetBundle::LoadFromFileAsync(*file);
    while (!open->isDone()) co_yield nullptr;
    bundle = open->assetBundle();
  }
  if (handler) handler(bundle);
  if (bundle) GetAssetBundleListForType(type)[def->defID] = bundle;
  else LogError("Unable to load assetbundle at: " + def->BundleCacheFilePath().value_or(""));
}

// Tells LoadRoutine and LoadBundledAssetNowOfType that they can go on without asking for a file on
// disk. Other load types get false and are judged by their file alone.
bool CoreBundleManager::HoldsBundleInMemory(const ManifestDef& def, BundleLoadType type) const {
  if (type != BundleLoadType::LoadAsset && type != BundleLoadType::InstantiateAsset) return false;
  const BundleTable& table = GetAssetBundleListForType(type);
  if (const auto at = table.find(def.defID); at != table.end() && at->second) return true;
  if (_keptBundles.empty()) return false;
  const std::string name = def.HashedFileName();
  return _keptBundles.contains(name) && KeptFileStands(name);
}

// Closes a bundle but holds on to its data, so the next load can reopen it without reading the
// file. The bundle must not be null and must already be out of its table. Without a file name or a
// file record it is closed for good.
void CoreBundleManager::CloseKeeping(const ManifestDef& def, Engine::AssetBundle* bundle) {
  std::string name = def.HashedFileName();
  auto file = OpenedBundleFiles().extract(def.defID);
  // An older copy under the same name goes first, so its bytes leave the total; overwriting it
  // below would keep them counted.
  DropKeptBundle(def);
  if (name.empty() || file.empty()) {
    bundle->Unload(false);
    return;
  }
  auto kept = std::make_shared<Engine::AssetBundleKept>(bundle->UnloadKeeping());
  _keptBundleBytes += kept->Bytes();
  // The name is copied here and moved only on the next line, so these two have to stay in this
  // order.
  KeptBundleFiles()[name] = std::move(file.mapped());
  _keptBundles[std::move(name)] = KeptBundle{std::move(kept), ++_keptOrder};
  // Drops the bundles closed longest ago, those with the lowest order number, until both the count
  // and the byte limit hold. The new one has the highest number and goes last, but it goes too if
  // it exceeds the byte limit alone.
  while (!_keptBundles.empty() && (_keptBundles.size() > kKeptBundleLimit || _keptBundleBytes > kKeptBundleBytes)) {
    auto oldest = _keptBundles.begin();
    for (auto at = _keptBundles.begin(); at != _keptBundles.end(); ++at)
      if (at->second.order < oldest->second.order) oldest = at;
    _keptBundleBytes -= oldest->second.kept->Bytes();
    KeptBundleFiles().erase(oldest->first);
    _keptBundles.erase(oldest);
  }
}

void CoreBundleManager::DropKeptBundle(const ManifestDef& def) {
  if (_keptBundles.empty()) return;
  if (const auto at = _keptBundles.find(def.HashedFileName()); at != _keptBundles.end()) {
    // Byte total, file record and kept data change together. The record goes before the kept entry
    // because its key is read from there.
    _keptBundleBytes -= at->second.kept->Bytes();
    KeptBundleFiles().erase(at->first);
    _keptBundles.erase(at);
  }
}

void CoreBundleManager::ClearKeptBundles() {
  _keptBundles.clear();
  _keptBundleBytes = 0;
  KeptBundleFiles().clear();
}

// Rebuilds the def id from the folder of the bundle's first asset and compares the two.
// "assets/bundledassets/ui/shop/x.prefab" gives the folder "ui/shop", then "ui_shop", and with the
// platform in front "<platform>_ui_shop" in lower case. A bundle without asset names does not
// match.
bool CoreBundleManager::CheckIfAssetBundleMatchesDefID(const ManifestDef& def, Engine::AssetBundle* bundle) {
  if (!bundle) return false;
  const std::vector<std::string> names = bundle->GetAllAssetNames();
  if (names.empty()) return false;
  std::string name = names.front();
  ReplaceAll(name, "assets/bundledassets/", "");
  ReplaceAll(name, "assets/bundledassetsmain/", "");
  const size_t slash = name.find_last_of("/\\");
  std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
  for (char& c : folder)
    if (c == '/' || c == '\\') c = '_';
  ReplaceAll(folder, "__", "_");
  const std::string id =
      CoreSharedUtils::FastToLower(std::string(ToString(GetSimplePlatformFromRunTime())) + "_" + folder);
  return id == def.defID;
}

// Does nothing when the bundle is not listed as open. A partial unload of a standard bundle goes
// through CloseKeeping; a full one, or one of another type, also drops a kept copy and closes the
// bundle for good.
void CoreBundleManager::UnloadAssetBundle(const ManifestDef& def, BundleLoadType type, bool full) {
  BundleTable& table = GetAssetBundleListForType(type);
  const auto at = table.find(def.defID);
  if (at == table.end()) return;
  Engine::AssetBundle* bundle = at->second.get();
  // The entry goes before the bundle is closed, so the table does not list a bundle that is being
  // unloaded.
  table.erase(at);
  if (!bundle) return;
  if (!full && IsStandard(type)) {
    CloseKeeping(def, bundle);
    return;
  }
  DropKeptBundle(def);
  bundle->Unload(full);
}

void CoreBundleManager::UnloadAssetBundle(std::string_view path, AssetQualityLevel quality, BundleLoadType type, bool full) {
  if (auto def = GetManifestDefForPathWithQualityLevel(path, quality)) UnloadAssetBundle(*def, type, full);
}

// The three standard types share one table, so naming any of them closes the bundles of all three,
// and the kept ones are cleared as well.
void CoreBundleManager::UnloadAllAssetBundles(BundleLoadType type, bool full) {
  if (CoreBundleManager* manager = coreInstance(); manager && IsStandard(type)) manager->ClearKeptBundles();
  BundleTable& table = GetAssetBundleListForType(type);
  BundleTable open;
  // The table is emptied by the swap before anything is unloaded, so the loop does not depend on
  // what happens to the table meanwhile.
  open.swap(table);
  for (auto& [id, bundle] : open)
    if (Engine::AssetBundle* b = bundle.get()) b->Unload(full);
}

void CoreBundleManager::ForceUnloadAllAssetBundles() {
  for (const BundleLoadType type : {BundleLoadType::DownloadAsset, BundleLoadType::LoadAsset, BundleLoadType::InstantiateAsset,
                                    BundleLoadType::GlobalAsset, BundleLoadType::Level})
    UnloadAllAssetBundles(type, true);
}

Engine::Routine CoreBundleManager::UnloadAssetBundleAtEndOfFrame(std::string path, std::shared_ptr<ManifestDef> def,
                                                                 BundleLoadType type, bool full) {
  return UnloadAtEndOfFrameRoutine(Engine::Ref<CoreBundleManager>(this), std::move(path), std::move(def), type, full);
}

Engine::Routine CoreBundleManager::UnloadAtEndOfFrameRoutine(Engine::Ref<CoreBundleManager> self, std::string path,
                                                             std::shared_ptr<ManifestDef> def, BundleLoadType type,
                                                             bool full) {
  // Whoever received the asset can use the open bundle for the rest of the frame. The wait that
  // follows covers the load that scheduled this unload as well as a newer one of the same path.
  co_yield Engine::WaitForEndOfFrame{};
  while (self && self->IsLoading(path)) co_yield nullptr;
  if (self) self->UnloadAssetBundle(*def, type, full);
  else {
    // The manager is gone but the static table still lists the bundle, so it is closed right here,
    // without being kept.
    CoreBundleManager::BundleTable& table = GetAssetBundleListForType(type);
    if (auto at = table.find(def->defID); at != table.end()) {
      Engine::AssetBundle* bundle = at->second.get();
      table.erase(at);
      if (bundle) bundle->Unload(full);
    }
  }
}

Engine::Routine CoreBundleManager::LoadBundledAssetOfType(std::string path, const Engine::TypeInfo& type,
                                                          ObjectHandler handler, BundleLoadType loadType,
                                                          BundleQueue queue, AssetQualityLevel quality,
                                                          bool /*attemptWithoutWaiting*/, bool manualBundleUnload) {
  // The type travels as a pointer and is read after several waits, so it has to outlive the load.
  return LoadRoutine(Engine::Ref<CoreBundleManager>(this), std::move(path), &type, std::move(handler), loadType, queue,
                     quality, manualBundleUnload);
}

// Carries one load from path to handler, waiting over frames where needed. The handler receives
// the object or, on failure, null; for DownloadAsset and Level it hears only of failures. If the
// manager goes away during a wait, the routine ends without calling it.
Engine::Routine CoreBundleManager::LoadRoutine(Engine::Ref<CoreBundleManager> self, std::string path,
                                               const Engine::TypeInfo* type, ObjectHandler handler,
                                               BundleLoadType loadType, BundleQueue queue, AssetQualityLevel quality,
                                               bool manualBundleUnload) {
  const bool needsHandler = loadType == BundleLoadType::LoadAsset || loadType == BundleLoadType::InstantiateAsset;
  if (Mode() == BundleManagerMode::LocalFiles) {
    // Source folders exist only in tool runs: nothing to load here.
    if (loadType == BundleLoadType::DownloadAsset || loadType == BundleLoadType::Level) co_return;
    if (needsHandler && !handler) {
      Dbg::LogError("Null result paramater for when loading " + path + " as type " + ToString(loadType));
      co_return;
    }
    if (self) self->CallHandler(handler, nullptr);
    co_return;
  }
  while (self && self->IsLoading(path)) co_yield nullptr;
  if (!self) co_return;
  // Marks the path so that a second load of it waits in the loop above until this one is done. The
  // exits for a lost manager need not remove the mark, since the set belonged to the manager.
  self->_currentAsyncAssetsLoading.insert(path);
  // Every road below ends at `done`, which removes the path again.
  std::shared_ptr<ManifestDef> def = self->GetManifestDefForPathWithQualityLevel(path, quality);
  // Declared ahead of the first goto, because C++ forbids a jump past an initialized variable into
  // its scope. The braces around later blocks serve the same rule.
  Engine::AssetBundle* bundle = nullptr;
  Engine::Object* asset = nullptr;
  if (!def) {
    self->LogError("Can't find manifestdef for " + path);
    self->CallHandler(handler, nullptr);
    goto done;
  }
  if (!self->HoldsBundleInMemory(*def, loadType) && !def->IsCachedInAnyWay()) {
    {
      // The entry may belong to an earlier request for the same def, in which case both loads wait
      // for one download.
      std::shared_ptr<DownloadingBundle> entry = self->AddDownloadToQueue(queue, def);
      while (self && entry->state < DownloadState::Finished) co_yield nullptr;
      if (!self) co_return;
      // A bundle that reached the tar cache or the package meanwhile is as good as a download.
      if (entry->state == DownloadState::Failed || !def->IsCachedInAnyWay()) {
        self->LogError("Unable to load asset " + path + " as file did not download or cache correctly");
        self->CallHandler(handler, nullptr);
        goto done;
      }
    }
  }
  if (loadType == BundleLoadType::DownloadAsset) goto done;
  if (needsHandler && !handler) {
    self->LogError("Null result paramater for when loading " + path + " as type " + ToString(loadType));
    goto done;
  }
  // A bundle that is already open needs no new place. Otherwise, with a limit of 30, the load
  // waits while 30 standard bundles are open and goes on once one is unloaded. It opens its bundle
  // in the same step, so the next waiting load sees the place taken.
  if (needsHandler && !GetAssetBundleListForType(loadType).contains(def->defID)) {
    while (self && static_cast<int64_t>(GetAssetBundleListForType(loadType).size()) >= self->MaxActiveBundles())
      co_yield nullptr;
    if (!self) co_return;
  }
  // One try per frame: the tenth failure brings attempt to 10, and ReportLoadFailure then answers
  // the handler.
  for (int attempt = 0;;) {
    bundle = self->LoadAssetBundle(def, loadType);
    if (bundle) break;
    co_yield nullptr;
    if (!self) co_return;
    ++attempt;
    self->LogError("Failed loading bundle " + path + ", retry " + Invariant::ToString(attempt));
    if (attempt >= kOpenAttempts) {
      self->ReportLoadFailure(path, def, handler);
      goto done;
    }
  }
  if (loadType == BundleLoadType::Level) goto done;
  {
    const std::vector<std::string> names = bundle->GetAllAssetNames();
    if (!names.empty()) {
      const auto load = bundle->LoadAssetAsync(names.front(), *type);
      while (self && !load->isDone()) co_yield nullptr;
      if (!self) co_return;
      asset = load->asset();
    }
  }
  // Also catches a bundle without asset names, where asset is still null.
  if (!asset || !asset->GetType().Is(*type)) {
    self->LogError("Unable to load asset " + path + " from bundle");
    self->CallHandler(handler, nullptr);
    goto done;
  }
  if (loadType == BundleLoadType::InstantiateAsset) {
    co_yield nullptr;
    if (!self) co_return;
    Engine::Object* copy = Instantiate(asset);
    if (!copy) {
      self->LogError("Unable to instantiate BundledAssets/" + path);
      self->CallHandler(handler, nullptr);
      goto done;
    }
    asset = copy;
  }
  self->CallHandler(handler, asset);
  // The bundle is closed with full as false, which leaves the loaded objects alive for the
  // handler's owner. GlobalAsset bundles stay open, and with manualBundleUnload the caller has to
  // unload.
  if (IsStandard(loadType) && !manualBundleUnload)
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(self->UnloadAssetBundleAtEndOfFrame(path, def, loadType, false));
done:
  if (self) self->_currentAsyncAssetsLoading.erase(path);
}

// Does the work of LoadRoutine within a single call, so it gives null wherever that one would wait
// for a download. It opens the bundle once without retries, and it does not wait for the limit on
// open bundles.
Engine::Object* CoreBundleManager::LoadBundledAssetNowOfType(std::string_view path, const Engine::TypeInfo& type,
                                                             BundleLoadType loadType, AssetQualityLevel quality) {
  const std::string text(path);
  if (Mode() == BundleManagerMode::LocalFiles) return nullptr;
  std::shared_ptr<ManifestDef> def = GetManifestDefForPathWithQualityLevel(path, quality);
  if (!def) {
    LogError("Can't find manifestdef for " + text);
    return nullptr;
  }
  if (loadType == BundleLoadType::DownloadAsset || (!HoldsBundleInMemory(*def, loadType) && !def->IsCachedInAnyWay()))
    return nullptr;
  Engine::AssetBundle* bundle = LoadAssetBundle(def, loadType);
  if (!bundle) {
    // The handler is empty because the caller learns of the failure from the null result.
    ReportLoadFailure(text, def, {});
    return nullptr;
  }
  // Null is no failure here: the bundle is now open and listed in the Level table.
  if (loadType == BundleLoadType::Level) return nullptr;
  const std::vector<std::string> names = bundle->GetAllAssetNames();
  Engine::Object* asset = names.empty() ? nullptr : bundle->LoadAsset(names.front(), type);
  if (!asset || !asset->GetType().Is(type)) {
    LogError("Unable to load asset " + text + " from bundle");
    return nullptr;
  }
  if (loadType == BundleLoadType::InstantiateAsset) {
    asset = Instantiate(asset);
    if (!asset) {
      LogError("Unable to instantiate BundledAssets/" + text);
      return nullptr;
    }
  }
  if (IsStandard(loadType))
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(UnloadAssetBundleAtEndOfFrame(text, def, loadType, false));
  return asset;
}

// Empties the static state that outlives a manager, so the next run does not start with entries of
// the last. Going through the manager first also brings its kept bundles and byte total to zero.
// The tables are only emptied; their bundles are not unloaded here.
void CoreBundleManager::FastPlayModeReset() {
  if (CoreBundleManager* manager = coreInstance()) manager->ClearKeptBundles();
  KeptBundleFiles().clear();
  OpenedBundleFiles().clear();
  streamingAssetsFileList().clear();
  for (int i = 0; i < 3; ++i) Table(i).clear();
}
