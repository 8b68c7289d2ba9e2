#include "support/SourceTree.h"

namespace TestSupport {
std::filesystem::path SourcePath(std::string_view relative) { return std::filesystem::path(KVRT_SOURCE_DIR) / relative; }
std::filesystem::path SampleChartsPath(std::string_view kind) { return std::filesystem::path(KVRT_SAMPLE_CHARTS_DIR) / kind; }

}  // namespace TestSupport
