#pragma once
// Paths of files in the source tree (sample content, test data), for tests run from any folder.
#include <filesystem>
#include <string_view>

namespace TestSupport {
std::filesystem::path SourcePath(std::string_view relative);
// The sample chart databases the build made: "plain" or "scrambled", laid out as the content
// host serves them (<kind>/Dev/charts/...).
std::filesystem::path SampleChartsPath(std::string_view kind);
// The bundle files the build wrote: sample content ("<folder>.bundle" of sample-content/bundles)
// and the engine tests' bundles (of tests/engine/bundles).
std::filesystem::path SampleBundlePath(std::string_view file);
std::filesystem::path TestBundlePath(std::string_view file);
// The sample application package (packaged bundles and their enciphered manifest).
std::filesystem::path SamplePackagePath();
}  // namespace TestSupport
