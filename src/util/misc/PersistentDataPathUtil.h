#pragma once
// The writable data folder every cache and save lives under, chosen once per run from the
// device's storage locations (internal, then external, then the engine's own data folder),
// each tested by creating and deleting a file in it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PersistentDataPathUtil {
 public:
  // Candidate folders in order; worked out on first use and kept for the run.
  static const std::vector<std::string>& PersistentDataPaths();
  // The first candidate, or none.
  static std::optional<std::string> PersistentDataPath();

  static bool IsDirectoryWritable(const std::string& folder);
  // Full path of the first candidate holding the file; none for an empty path or no holder.
  static std::optional<std::string> GetPersistentFile(std::string_view relativePath);
  static bool FileExists(const std::string& folder, std::string_view relativePath);
  // Saves the bytes where the file already is, else in the first candidate that takes them.
  static bool SaveData(std::string_view relativePath, const std::vector<uint8_t>& bytes);
  static bool SaveData(std::string_view relativePath, const std::vector<uint8_t>& bytes, size_t firstCandidateIndex);

  // The device storage candidates are looked for below this folder: "/" on a device; by default
  // (an empty path) the folder "storage" of the runtime's data root, so a headless run stays in
  // its data folder. Tests point it at a temporary folder. Forgets the candidate list.
  static void SetStorageRoot(std::filesystem::path root);
  // Forgets the candidate list so that the next use works it out again.
  static void Reset();
};

class DiskSpace {
 public:
  // Free bytes of the file system holding the data folder, or -1.
  static int64_t FreeSpace();
  // Free bytes of the file system holding `folder`, or -1.
  static int64_t FreeSpaceOf(const std::string& folder);
};

class IOSPlayerPrefs {
 public:
  // Stored-settings keys of platforms that keep them in a file; always empty here.
  static std::vector<std::string> GetPlayerPrefKeys() { return {}; }
};
