/*
 * Keeps small local data in two places: typed values in PlayerPrefs, and the NonPrefs texts and
 * numbers in ASCII files of their own in the data folder. The typed calls build their key with
 * GetKey, so a value is found again only with the same inUseUserID choice it was stored with.
 * Setters change PlayerPrefs at once but ask for a flush only when inSaveNow is set, so several
 * writes can share one later Save(true). The file calls resolve their name through NonPrefsPath,
 * write immediately and have no user prefix.
 */
#include "core/CoreLocalSaveManager.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/LocalSavePlayerSeam.h"
#include "core/logging/Dbg.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/SafeFiles.h"
#include "util/InvariantNumber.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

// In the program's data folder (the engine's own when the device offers none); none, with a
// logged error, for a name that would leave it.
std::optional<std::filesystem::path> NonPrefsPath(std::string_view fileName) {
  // Checked before the name is joined to the folder, because joining an absolute path with "/"
  // would drop the folder altogether.
  if (!Engine::SafeFiles::IsContainedName(fileName)) {
    Dbg::LogError("Refusing local file name " + std::string(fileName) + ": it leaves the data folder");
    return std::nullopt;
  }
  const auto folder = PersistentDataPathUtil::PersistentDataPath();
  const std::filesystem::path base = folder ? std::filesystem::path(*folder) : Engine::Application::persistentDataPath();
  return base / std::filesystem::path(std::string(fileName));
}

}  // namespace

CoreLocalSaveManager::CoreLocalSaveManager() : deviceID(Engine::SystemInfo::deviceUniqueIdentifier()) {}

CoreLocalSaveManager& CoreLocalSaveManager::instance() {
  if (!instance_) instance_ = std::make_unique<CoreLocalSaveManager>();
  return *instance_;
}

// Destroys the object, so references taken from instance() earlier must not be used again. The
// stored values live in PlayerPrefs and are still there for the next instance.
void CoreLocalSaveManager::ResetInstance() { instance_.reset(); }

std::string CoreLocalSaveManager::GetKey(std::string_view key, bool inUseUserID) const {
  if (!inUseUserID) return std::string(key);
  // The id goes in front of the key: user 42 and "Volume" give "42Volume". It is read on every
  // call, so after a change of user the same key leads to another entry.
  return std::to_string(LocalSavePlayerSeam::DbUserId()) + std::string(key);
}

void CoreLocalSaveManager::SetInt(std::string_view key, int32_t value, bool inUseUserID, bool inSaveNow) {
  Engine::PlayerPrefs::SetInt(GetKey(key, inUseUserID), value);
  Save(inSaveNow);
}
int32_t CoreLocalSaveManager::GetInt(std::string_view key, int32_t defaultValue, bool inUseUserID) const {
  return Engine::PlayerPrefs::GetInt(GetKey(key, inUseUserID), defaultValue);
}

void CoreLocalSaveManager::SetFloat(std::string_view key, float value, bool inUseUserID, bool inSaveNow) {
  Engine::PlayerPrefs::SetFloat(GetKey(key, inUseUserID), value);
  Save(inSaveNow);
}
float CoreLocalSaveManager::GetFloat(std::string_view key, float defaultValue, bool inUseUserID) const {
  return Engine::PlayerPrefs::GetFloat(GetKey(key, inUseUserID), defaultValue);
}

// Booleans are stored as the integers 1 and 0.
void CoreLocalSaveManager::SetBool(std::string_view key, bool value, bool inUseUserID, bool inSaveNow) {
  Engine::PlayerPrefs::SetInt(GetKey(key, inUseUserID), value ? 1 : 0);
  Save(inSaveNow);
}
bool CoreLocalSaveManager::GetBool(std::string_view key, bool defaultValue, bool inUseUserID) const {
  // Only a stored 1 is true; any other number, such as 2, reads as false. The default takes the
  // same road as 1 or 0.
  return Engine::PlayerPrefs::GetInt(GetKey(key, inUseUserID), defaultValue ? 1 : 0) == 1;
}

void CoreLocalSaveManager::SetString(std::string_view key, std::string value, bool inUseUserID, bool inSaveNow) {
  Engine::PlayerPrefs::SetString(GetKey(key, inUseUserID), std::move(value));
  Save(inSaveNow);
}
std::string CoreLocalSaveManager::GetString(std::string_view key, std::string_view defaultValue,
                                            bool inUseUserID) const {
  return Engine::PlayerPrefs::GetString(GetKey(key, inUseUserID), defaultValue);
}

// Vectors are stored as one text "x,y,z" of round-trip numbers.
void CoreLocalSaveManager::SetVector3(std::string_view key, const Engine::Vector3& value, bool inUseUserID,
                                      bool inSaveNow) {
  // (1.5, 0, -2) is stored as "1.5,0,-2". The numbers must be culture-independent, since a decimal
  // comma would be taken for a separator.
  Engine::PlayerPrefs::SetString(GetKey(key, inUseUserID), Invariant::ToString(value.x, "R") + "," +
                                                               Invariant::ToString(value.y, "R") + "," +
                                                               Invariant::ToString(value.z, "R"));
  Save(inSaveNow);
}
Engine::Vector3 CoreLocalSaveManager::GetVector3(std::string_view key, const Engine::Vector3& defaultValue,
                                                 bool inUseUserID) const {
  const std::string full = GetKey(key, inUseUserID);
  // A missing key is normal and gives the default silently; only a stored text that cannot be read
  // is logged.
  if (!Engine::PlayerPrefs::HasKey(full)) return defaultValue;
  const std::string text = Engine::PlayerPrefs::GetString(full);
  const size_t a = text.find(',');
  // In "1.5,0,-2" a is 3 and b is 5, which cuts out "1.5", "0" and "-2". Without a first comma b
  // takes over npos, so the test of b below covers both commas.
  const size_t b = a == std::string::npos ? a : text.find(',', a + 1);
  Engine::Vector3 v;
  if (b == std::string::npos || !Invariant::TryParseSingle(std::string_view(text).substr(0, a), v.x) ||
      !Invariant::TryParseSingle(std::string_view(text).substr(a + 1, b - a - 1), v.y) ||
      !Invariant::TryParseSingle(std::string_view(text).substr(b + 1), v.z)) {
    Dbg::LogError("Local save " + full + " does not hold a vector: " + text);
    return defaultValue;
  }
  // Reached only when all three parts were read, so a half-filled vector is never returned.
  return v;
}

bool CoreLocalSaveManager::HasKey(std::string_view key, bool inUseUserID) const {
  return Engine::PlayerPrefs::HasKey(GetKey(key, inUseUserID));
}

void CoreLocalSaveManager::DeleteKey(std::string_view key, bool inUseUserID) {
  Engine::PlayerPrefs::DeleteKey(GetKey(key, inUseUserID));
}

void CoreLocalSaveManager::DeleteAll() {
  Engine::PlayerPrefs::DeleteAll();
  // Flushed at once, unlike DeleteKey, which leaves that to a later Save. The entries of every
  // user go, but the NonPrefs files stay.
  Engine::PlayerPrefs::Save();
  Dbg::LogError("********** Delete All Local Saves **********");
}

void CoreLocalSaveManager::Save(bool inSaveNow) {
  if (inSaveNow) Engine::PlayerPrefs::Save();
}

void CoreLocalSaveManager::SaveNonPrefs(std::string_view fileName, std::string_view text) {
  const auto path = NonPrefsPath(fileName);
  if (!path) return;
  // ASCII: every other UTF-16 unit becomes '?' (a character beyond 16 bits takes two).
  std::string ascii;
  // Enough for the whole result: a character gives no more '?' than it has bytes.
  ascii.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, and a byte beyond 7 bits would then be negative and pass the test
    // for ASCII.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ascii += static_cast<char>(c);
    } else {
      ascii += c >= 0xF0 ? "??" : "?";
      // Skip the continuation bytes of this UTF-8 sequence.
      while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  // A failed write keeps the old content.
  try {
    Engine::SafeFiles::WriteReplacing(*path, ascii);
  } catch (const std::exception& e) {
    // The failure ends here in the log; the caller gets no exception and no result to check.
    Dbg::LogError("Unable to write local file " + path->string() + ": " + e.what());
  }
}

void CoreLocalSaveManager::SaveNonPrefs(std::string_view fileName, int32_t value) {
  // Written as decimal text, which LoadNonPrefsInt parses back.
  SaveNonPrefs(fileName, std::to_string(value));
}

std::string CoreLocalSaveManager::LoadNonPrefsString(std::string_view fileName) const {
  const auto path = NonPrefsPath(fileName);
  if (!path) return "";
  std::ifstream in(*path, std::ios::binary);
  // A file that cannot be opened reads the same as an empty one; callers cannot tell them apart.
  if (!in) return "";
  std::ostringstream content;
  content << in.rdbuf();
  // Read as ASCII: a byte beyond 7 bits reads as '?'.
  std::string text = content.str();
  for (char& c : text)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return text;
}

int32_t CoreLocalSaveManager::LoadNonPrefsInt(std::string_view fileName) const {
  int32_t value = 0;
  const auto path = NonPrefsPath(fileName);
  // -1 answers for a refused name, a missing file and a text that is no number, so a stored -1
  // looks the same as no value.
  if (!path || !std::filesystem::exists(*path)) return -1;
  return Invariant::TryParseInt32(LoadNonPrefsString(fileName), value) ? value : -1;
}

void CoreLocalSaveManager::DeleteNonPrefs(std::string_view fileName) {
  const auto path = NonPrefsPath(fileName);
  if (!path) return;
  std::error_code ec;
  // With the error code given, a missing file or a failed removal does not throw, and the outcome
  // is dropped.
  std::filesystem::remove(*path, ec);
}
