#pragma once
// Build and deployment settings of the run, by name: hosts, content addresses, server tier and the
// like. The executable fills them from a settings file and the command line (RuntimeOptions::
// settings); game code reads them with defaults of its own, so tests and offline runs can point
// every address at loopback or a local folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class BuildSettings {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  // Reads a JSON object whose members are strings, numbers or booleans into `out` (existing
  // names are replaced). Returns false with `error` set when the file cannot be read or parsed.
  static bool ReadFile(const std::filesystem::path& file, Map& out, std::string& error);
  // Applies "name=value"; false when the text has no '=' or an empty name.
  static bool ApplyAssignment(std::string_view assignment, Map& out);

  // Of the running runtime; nullopt when the setting is absent.
  static std::optional<std::string> Get(std::string_view name);
  static std::string GetString(std::string_view name, std::string_view fallback);
};

}  // namespace Engine
