#pragma once
// The single door to the device's stored settings: typed values under string keys, optionally
// scoped to the logged-in player (the decimal user id followed by the key), flushed on request;
// and small text files in the persistent data folder. Made on first use of instance().
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

class CoreLocalSaveManager {
 public:
  CoreLocalSaveManager();
  virtual ~CoreLocalSaveManager() = default;

  static CoreLocalSaveManager& instance();
  // Forgets the instance (tests).
  static void ResetInstance();

  // The device's unique identifier, taken at creation.
  std::string deviceID;

  virtual std::string GetKey(std::string_view key, bool inUseUserID) const;

  void SetInt(std::string_view key, int32_t value, bool inUseUserID, bool inSaveNow = false);
  int32_t GetInt(std::string_view key, bool inUseUserID) const { return GetInt(key, 0, inUseUserID); }
  int32_t GetInt(std::string_view key, int32_t defaultValue, bool inUseUserID) const;
  void SetFloat(std::string_view key, float value, bool inUseUserID, bool inSaveNow = false);
  float GetFloat(std::string_view key, bool inUseUserID) const { return GetFloat(key, 0.0f, inUseUserID); }
  float GetFloat(std::string_view key, float defaultValue, bool inUseUserID) const;
  void SetBool(std::string_view key, bool value, bool inUseUserID, bool inSaveNow = false);
  bool GetBool(std::string_view key, bool inUseUserID) const { return GetBool(key, false, inUseUserID); }
  bool GetBool(std::string_view key, bool defaultValue, bool inUseUserID) const;
  void SetString(std::string_view key, std::string value, bool inUseUserID, bool inSaveNow = false);
  std::string GetString(std::string_view key, bool inUseUserID) const { return GetString(key, "", inUseUserID); }
  std::string GetString(std::string_view key, std::string_view defaultValue, bool inUseUserID) const;
  void SetVector3(std::string_view key, const Engine::Vector3& value, bool inUseUserID, bool inSaveNow = false);
  Engine::Vector3 GetVector3(std::string_view key, bool inUseUserID) const {
    return GetVector3(key, Engine::Vector3::zero(), inUseUserID);
  }
  Engine::Vector3 GetVector3(std::string_view key, const Engine::Vector3& defaultValue, bool inUseUserID) const;

  bool HasKey(std::string_view key, bool inUseUserID) const;
  void DeleteKey(std::string_view key, bool inUseUserID);
  // Removes every key, flushes, logs an error line (debug tools).
  void DeleteAll();
  // Flushes to disk with inSaveNow; otherwise the writes wait for the next flush.
  void Save(bool inSaveNow);

  // Small text files in the persistent data folder, as ASCII.
  void SaveNonPrefs(std::string_view fileName, std::string_view text);
  void SaveNonPrefs(std::string_view fileName, int32_t value);
  std::string LoadNonPrefsString(std::string_view fileName) const;
  // -1 when the file is missing or does not hold a decimal number.
  int32_t LoadNonPrefsInt(std::string_view fileName) const;
  void DeleteNonPrefs(std::string_view fileName);

 private:
  inline static std::unique_ptr<CoreLocalSaveManager> instance_;
};
