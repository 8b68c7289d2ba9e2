/*
 * Finds folders that can hold the game's data, then looks up files, saves them and measures free
 * space there. The candidate list is built on first use, kept in one shared state and dropped when
 * the storage root changes. Lookups and new saves walk the list in order, so an earlier folder
 * wins over a later one. A failed save is logged and the next folder is tried.
 */
#include "util/misc/PersistentDataPathUtil.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/Application.h"
#include "core/logging/Dbg.h"
#include "engine/Runtime.h"
#include "engine/SafeFiles.h"

namespace fs = std::filesystem;

namespace {

struct State {
  fs::path storageRoot;  // empty: the default
  // No value means not searched yet; an empty list means the search found nothing and is not
  // repeated.
  std::optional<std::vector<std::string>> paths;
};

// Created on the first call, so it is ready even for a caller that runs during static
// initialisation.
State& S() {
  static State state;
  return state;
}

// The directory separator followed by the components joined with it, below the storage root.
std::string Candidate(std::initializer_list<std::string_view> components) {
  std::string path;
  for (const auto c : components) {
    path += '/';
    path += c;
  }
  std::string root = S().storageRoot.string();
  // By default the device's storage is looked for inside the runtime's own data folder, so a
  // headless run never writes into the host's root folders.
  if (root.empty() && Engine::Runtime::Exists()) root = (Engine::Runtime::Current().options().dataRoot / "storage").string();
  // Without a root, or with "/", the path stays absolute. Otherwise one trailing slash is cut, as
  // path brings its own: "/tmp/x/" and "/mnt" join as "/tmp/x/mnt".
  if (root.empty() || root == "/") return path;
  return (root.back() == '/' ? root.substr(0, root.size() - 1) : root) + path;
}

// Parent exists, the folder exists or can be made, and a file can be made and deleted in it.
bool Usable(const std::string& folder) {
  try {
    const fs::path p(folder);
    // create_directory makes a single level, so a missing parent rules the folder out and no
    // deeper tree is made for storage the device lacks.
    if (!fs::is_directory(p.parent_path())) return false;
    if (!fs::is_directory(p)) fs::create_directory(p);
    return PersistentDataPathUtil::IsDirectoryWritable(folder);
  } catch (const std::exception& e) {
    Dbg::LogError("PersistentDataPathUtil: cannot use " + folder + ": " + e.what());
    return false;
  }
}

std::vector<std::string> FindPaths() {
  std::vector<std::string> paths;
  const bool runtime = Engine::Runtime::Exists();
  const std::string package = runtime ? Engine::Application::identifier() : std::string();
  if (!package.empty()) {
    std::string internal = Candidate({"storage", "emulated", "0", "Android", "data", package, "files"});
    // The second location replaces the first only when that fails, so at most one internal folder
    // is listed. The test below applies to whichever path is left.
    if (!Usable(internal)) internal = Candidate({"data", "data", package, "files"});
    if (Usable(internal)) paths.push_back(internal);
  }
  const bool onDevice = runtime && Engine::Application::isMobilePlatform() && !Engine::Application::isEditor() &&
                        Engine::Application::isPlaying();
  if (onDevice) {
    for (const auto& external : {Candidate({"storage", "sdcard0"}), Candidate({"storage", "sdcard1"}), Candidate({"mnt", "sdcard"})}) {
      // Only the first usable external location is added.
      if (Usable(external)) {
        paths.push_back(external);
        break;
      }
    }
  }
  if (runtime) {
    const std::string engine = Engine::Application::persistentDataPath().string();
    // Added last and without a usability test; a save that fails there is caught in SaveData. The
    // comparison is by text and keeps the same folder from being listed twice.
    if (!engine.empty() && std::find(paths.begin(), paths.end(), engine) == paths.end()) paths.push_back(engine);
  }
  return paths;
}

bool WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  Engine::SafeFiles::WriteReplacing(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

// A relative path that stays inside the data folder; anything else is logged.
bool Contained(std::string_view relativePath) {
  if (Engine::SafeFiles::IsContainedName(relativePath)) return true;
  Dbg::LogError("PersistentDataPathUtil: refusing " + std::string(relativePath) + ": it leaves the data folder");
  return false;
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

const std::vector<std::string>& PersistentDataPathUtil::PersistentDataPaths() {
  // The returned reference points into the shared state, so it must not be kept across
  // SetStorageRoot or Reset.
  if (!S().paths) S().paths = FindPaths();
  return *S().paths;
}

std::optional<std::string> PersistentDataPathUtil::PersistentDataPath() {
  const auto& paths = PersistentDataPaths();
  if (paths.empty()) return std::nullopt;
  return paths.front();
}

bool PersistentDataPathUtil::IsDirectoryWritable(const std::string& folder) {
  try {
    if (!fs::is_directory(folder)) return false;
    // The random number separates processes and the counter separates calls within one, so that
    // two probes do not delete each other's file.
    static std::atomic<uint64_t> counter{0};
    std::random_device device;
    const fs::path probe = fs::path(folder) / ("writetest_" + std::to_string(device()) + "_" + std::to_string(++counter));
    {
      std::ofstream out(probe, std::ios::binary);
      if (!out) return false;
      out.put('x');
      // Closing flushes the byte, so a full disk shows up here; put may have done no more than
      // fill the buffer.
      out.close();
      if (!out) {
        RemoveQuietly(probe);
        return false;
      }
    }
    fs::remove(probe);
    return true;
  } catch (const std::exception& e) {
    Dbg::LogError("PersistentDataPathUtil: " + folder + " is not writable: " + e.what());
    return false;
  }
}

std::optional<std::string> PersistentDataPathUtil::GetPersistentFile(std::string_view relativePath) {
  if (relativePath.empty() || !Contained(relativePath)) return std::nullopt;
  for (const auto& folder : PersistentDataPaths()) {
    if (FileExists(folder, relativePath)) return (fs::path(folder) / relativePath).string();
  }
  return std::nullopt;
}

bool PersistentDataPathUtil::FileExists(const std::string& folder, std::string_view relativePath) {
  if (!Contained(relativePath)) return false;
  std::error_code ec;
  return fs::is_directory(folder, ec) && fs::is_regular_file(fs::path(folder) / relativePath, ec);
}

bool PersistentDataPathUtil::SaveData(std::string_view relativePath, const std::vector<uint8_t>& bytes) {
  if (!Contained(relativePath)) return false;
  // Writing to the copy that lookups already find keeps a second, differing copy from arising in
  // another folder.
  if (const auto existing = GetPersistentFile(relativePath)) {
    try {
      return WriteAll(*existing, bytes);
    } catch (const std::exception& e) {
      Dbg::LogError("PersistentDataPathUtil: failed to overwrite " + *existing + ": " + e.what());
      // A stale copy left here could be found ahead of a new one saved in a later folder.
      RemoveQuietly(*existing);
    }
  }
  // Reached both for a new file and after a failed overwrite; the search for a folder starts again
  // at the first.
  return SaveData(relativePath, bytes, 0);
}

bool PersistentDataPathUtil::SaveData(std::string_view relativePath, const std::vector<uint8_t>& bytes,
                                      size_t firstCandidateIndex) {
  if (!Contained(relativePath)) return false;
  const auto& paths = PersistentDataPaths();
  for (size_t i = firstCandidateIndex; i < paths.size(); ++i) {
    const fs::path full = fs::path(paths[i]) / relativePath;
    try {
      // The relative path may name subfolders, which must exist before the file is written. A
      // failure here also moves on to the next folder.
      if (full.has_parent_path()) fs::create_directories(full.parent_path());
      return WriteAll(full, bytes);
    } catch (const std::exception& e) {
      Dbg::LogError("PersistentDataPathUtil: failed to save " + full.string() + ": " + e.what());
      // Removes what a failed write may have left, so that FileExists does not report it.
      RemoveQuietly(full);
    }
  }
  return false;
}

void PersistentDataPathUtil::SetStorageRoot(fs::path root) {
  S().storageRoot = std::move(root);
  // The old list was built from the previous root and would keep sending files there.
  S().paths.reset();
}

void PersistentDataPathUtil::Reset() { S().paths.reset(); }

int64_t DiskSpace::FreeSpace() {
  const auto folder = PersistentDataPathUtil::PersistentDataPath();
  if (!folder) {
    Dbg::LogError("DiskSpace: no data folder to measure");
    return -1;
  }
  return FreeSpaceOf(*folder);
}

int64_t DiskSpace::FreeSpaceOf(const std::string& folder) {
  struct statvfs st {};
  if (statvfs(folder.c_str(), &st) != 0) {
    Dbg::LogError("DiskSpace: cannot read the file-system statistics of " + folder);
    return -1;
  }
  uint64_t bytes;
  // Blocks open to ordinary processes times the fragment size: 1000 blocks of 4096 bytes give
  // 4096000. A product too large for int64 answers -1, like a failed read.
  if (__builtin_mul_overflow(static_cast<uint64_t>(st.f_bavail), static_cast<uint64_t>(st.f_frsize), &bytes) ||
      bytes > static_cast<uint64_t>(INT64_MAX))
    return -1;
  return static_cast<int64_t>(bytes);
}
