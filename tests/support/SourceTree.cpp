#include "support/SourceTree.h"

namespace TestSupport {
std::filesystem::path SourcePath(std::string_view relative) { return std::filesystem::path(KVRT_SOURCE_DIR) / relative; }
}  // namespace TestSupport
