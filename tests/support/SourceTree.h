#pragma once
// Paths of files in the source tree (sample content, test data), for tests run from any folder.
#include <filesystem>
#include <string_view>

namespace TestSupport {
std::filesystem::path SourcePath(std::string_view relative);
}  // namespace TestSupport
