#pragma once
// Line files under the writable data folder; paths use '/'.
#include <string>
#include <vector>

class SaveLoadManager {
 public:
  // The writable data folder followed by "/".
  static std::string BasePath();
  // The file's lines, or none when it (or its folder) is missing; deleted afterwards when asked.
  static std::vector<std::string> ReadFile(const std::string& path, bool erase);
  // Makes the folder, then writes each line and a line break (replacing the file unless appending).
  static bool SaveData(const std::string& path, const std::vector<std::string>& lines, bool append, bool backup);
  static bool FileExists(const std::string& path);
  static bool DeleteFile(const std::string& path);
  static bool DirExists(const std::string& path);
  static bool DeleteDirectory(const std::string& path, bool recursive);
  static std::string GetDirPath(const std::string& path);
  static std::string GetFileName(const std::string& path);
  static std::string CleanPath(const std::string& path);
};
