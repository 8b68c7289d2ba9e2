#pragma once
// Stored settings. Threads: main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// Typed key-value store kept in memory and written to a file on Save and at quit. Reading a key
// with the wrong type answers the default, as the original runtime does.
class SettingsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  explicit SettingsStore(std::filesystem::path file);
  // Reads the file; a missing file is an empty store, an unreadable one is logged and ignored.
  void Load();
  // Writes atomically (temporary file, then rename). Returns false and logs when it cannot.
  bool Save();

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  bool Dirty() const { return dirty_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

// Static facade over the running runtime's store.
class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string value);
  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace Engine
