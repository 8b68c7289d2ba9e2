#include "net/analytics/SaveLoadManager.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/logging/Dbg.h"
#include "engine/Application.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace fs = std::filesystem;

std::string SaveLoadManager::BasePath() {
  const std::string folder =
      PersistentDataPathUtil::PersistentDataPath().value_or(Engine::Application::persistentDataPath().string());
  return CleanPath(folder) + "/";
}

std::vector<std::string> SaveLoadManager::ReadFile(const std::string& path, bool erase) {
  std::vector<std::string> lines;
  if (!DirExists(GetDirPath(path)) || !FileExists(path)) return lines;
  {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  if (erase) DeleteFile(path);
  return lines;
}

bool SaveLoadManager::SaveData(const std::string& path, const std::vector<std::string>& lines, bool append, bool) {
  std::error_code error;
  fs::create_directories(GetDirPath(path), error);
  std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  out.flush();
  if (!out) {
    Dbg::LogError("SaveLoadManager: could not write " + GetFileName(path));
    return false;
  }
  return true;
}

bool SaveLoadManager::FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool SaveLoadManager::DeleteFile(const std::string& path) {
  std::error_code error;
  return FileExists(path) && fs::remove(path, error);
}

bool SaveLoadManager::DirExists(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool SaveLoadManager::DeleteDirectory(const std::string& path, bool recursive) {
  std::error_code error;
  if (!DirExists(path)) return false;
  if (recursive) return fs::remove_all(path, error) > 0;
  return fs::remove(path, error);
}

std::string SaveLoadManager::GetDirPath(const std::string& path) {
  const std::string clean = CleanPath(path);
  const size_t slash = clean.rfind('/');
  return slash == std::string::npos ? std::string() : clean.substr(0, slash);
}

std::string SaveLoadManager::GetFileName(const std::string& path) {
  const std::string clean = CleanPath(path);
  const size_t slash = clean.rfind('/');
  return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

std::string SaveLoadManager::CleanPath(const std::string& path) {
  std::string out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}
