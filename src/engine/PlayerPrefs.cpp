/*
 * Keeps typed settings in an in-memory map and moves them to and from a JSON file. Load replaces
 * the map with what the file holds, the setters and deletes change only the map and mark it dirty,
 * and Save writes the whole map out and clears the mark. A change is therefore lost unless a Save
 * follows it. The static functions at the end forward to the store owned by the current runtime,
 * so they need one to exist.
 */
#include "engine/PlayerPrefs.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Engine {

// File form: {"key": ["i", 12], "other": ["f", 0.5], "name": ["s", "text"]}. JSON has no
// non-finite numbers, so those floats are written as the texts "NaN", "Infinity", "-Infinity".
namespace {
// The float widens to a double exactly, so a finite value reads back as the same float.
nlohmann::json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}
// Accepts whole numbers too, so ["f", 2] gives 2.0. An empty result makes Load skip the entry.
std::optional<float> FloatFromJson(const nlohmann::json& v) {
  if (v.is_number()) {
    const double d = v.get<double>();
    // Checked before the cast because narrowing a double beyond float range is undefined; 1e39 is
    // refused, 3e38 passes.
    if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    return std::nullopt;  // out of float range: dropped, as a malformed entry
  }
  if (v == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (v == "Infinity") return std::numeric_limits<float>::infinity();
  if (v == "-Infinity") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}
}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

void SettingsStore::Load() {
  // Cleared before the file is looked at, so a missing or unreadable file leaves an empty store,
  // not the earlier values.
  values_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  // The false argument turns parse exceptions off; a syntax error comes back as a discarded value,
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogError("Stored settings file " + file_.string() + " is unreadable; starting empty");
    return;
  }
  for (auto& [key, entry] : doc.items()) {
    // A malformed entry is skipped on its own and the rest still load. As Save writes only the
    // map, a skipped entry is gone from the file after the next Save.
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) continue;
    const std::string type = entry[0].get<std::string>();
    const auto& v = entry[1];
    // The tag and the JSON type must agree: ["i", 12.5] matches no branch and is dropped.
    if (type == "i" && v.is_number_integer())
      values_[key] = static_cast<int32_t>(v.get<int64_t>());
    else if (auto f = type == "f" ? FloatFromJson(v) : std::nullopt)
      values_[key] = *f;
    else if (type == "s" && v.is_string())
      values_[key] = v.get<std::string>();
  }
  dirty_ = false;
}

// On failure the previous file stays in place and the dirty mark is left as it was, so a later
// Save can try again.
bool SettingsStore::Save() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<int32_t>(&value))
      doc[key] = {"i", *i};
    else if (const auto* f = std::get_if<float>(&value))
      doc[key] = {"f", FloatToJson(*f)};
    else
      doc[key] = {"s", std::get<std::string>(value)};
  }
  std::error_code ec;
  // The error is not checked here: if the directory is missing, opening the temporary file fails
  // and is reported below.
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Placed beside the target so that the rename stays within one directory.
  const auto tmp = file_.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump();
    // Pushes buffered text out now, so that a write error shows in the stream state before the old
    // file is replaced. The enclosing block then closes the stream ahead of the rename.
    out.flush();
    if (!out) {
      Debug::LogError("Could not write stored settings to " + tmp);
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) {
    // The message is built before the remove below, which overwrites ec.
    Debug::LogError("Could not replace stored settings file " + file_.string() + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  dirty_ = false;
  return true;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
  // Replaces the type along with the value: a key that held a string holds an int afterwards.
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}
void SettingsStore::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}
void SettingsStore::SetString(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Stored types are not converted: after SetInt("x", 3), GetFloat("x", 1) answers 1.
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}
float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}
std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}
bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting an absent key changes nothing, so it leaves the dirty mark alone.
  if (it != values_.end()) {
    values_.erase(it);
    dirty_ = true;
  }
}
void SettingsStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

namespace {
// Looked up on each call, not cached, so calls follow whichever runtime is current.
SettingsStore& S() { return Runtime::Current().settings(); }
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { S().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { S().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string value) { S().SetString(key, std::move(value)); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) { return S().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return S().GetFloat(key, fallback); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) { return S().GetString(key, fallback); }
bool PlayerPrefs::HasKey(std::string_view key) { return S().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { S().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { S().DeleteAll(); }
// Drops the success flag; a failure shows only in the log.
void PlayerPrefs::Save() { S().Save(); }

}  // namespace Engine
