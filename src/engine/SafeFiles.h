#pragma once
// File names that must stay inside the folder they are joined to, and writes that replace a file
// whole or not at all.
#include <filesystem>
#include <string_view>

namespace Engine {

class SafeFiles {
 public:
  // Whether `name` is a relative path that stays below the folder it is joined to: not empty, no
  // root name or root folder, no ".." part.
  static bool IsContainedName(std::string_view name);
  // Writes `bytes` to a temporary file beside `path`, then renames it over `path`: when any step
  // fails the old file is kept as it was and the temporary one is removed. Throws
  // std::runtime_error naming the file and the step.
  static void WriteReplacing(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace Engine
