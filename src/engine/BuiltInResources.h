#pragma once
// Built-in resources: named stored assets shipped with the program, loaded by name and type.
// Threads: main thread only.
//
// A stored asset is a text file "<name>.asset" in the program's resource folder ("Resources"
// under the runtime's packaged root unless set) or an entry added in memory, which wins. Its
// first line is the header "kvrt-asset <version> <type>"; the rest is the body, in the form the
// type's reader defines. Version 1 is the only one. A file whose header is malformed, of another version or of another type is refused with a logged
// error naming it; a missing one is not an error here (the caller decides).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class BuiltInResources {
 public:
  static constexpr int kFormatVersion = 1;
  // The folder of the shipped resources (per runtime; empty: in-memory entries only).
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& folder();
  // Adds or replaces an in-memory asset of `type` under `name`.
  static void Add(std::string name, std::string type, std::string body);
  static void Clear();
  // The body of the asset `name` of `type`, or nullopt when absent or refused.
  static std::optional<std::string> Load(std::string_view name, std::string_view type);
  // The header line for an asset of `type`.
  static std::string Header(std::string_view type);
};

}  // namespace Engine
