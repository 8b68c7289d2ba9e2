/*
 * Joins a relative name onto a root folder fixed by a compile-time macro, so the working directory
 * plays no part; whether the path exists is not checked.
 */
#include "support/SourceTree.h"

namespace TestSupport {
// An absolute argument would replace the root, as operator/ does.
std::filesystem::path SourcePath(std::string_view relative) { return std::filesystem::path(KVRT_SOURCE_DIR) / relative; }
std::filesystem::path SampleChartsPath(std::string_view kind) { return std::filesystem::path(KVRT_SAMPLE_CHARTS_DIR) / kind; }
std::filesystem::path SampleBundlePath(std::string_view file) { return std::filesystem::path(KVRT_SAMPLE_BUNDLES_DIR) / file; }
std::filesystem::path TestBundlePath(std::string_view file) { return std::filesystem::path(KVRT_TEST_BUNDLES_DIR) / file; }
std::filesystem::path SamplePackagePath() { return KVRT_SAMPLE_PACKAGE_DIR; }

}  // namespace TestSupport
