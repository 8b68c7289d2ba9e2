// The deciphered packaged bundle list: every line of exactly two comma-separated fields becomes an
// entry (the first of a repeated name stays), every other line is one logged malformed line, and
// no entry's relative path that is accepted as packaged leaves the packaged folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "FuzzInput.h"
#include "content/CoreBundleManager.h"
#include "engine/Log.h"

namespace {

struct CountingSink final : Engine::LogSink {
  void Write(Engine::LogLevel, std::string_view message, const Engine::Object*) override {
    if (message.find("Malformed streaming manifest line: ") != std::string_view::npos) ++malformed;
  }
  size_t malformed = 0;
};

CountingSink& Sink() {
  static CountingSink* sink = [] {
    static CountingSink s;
    Engine::Debug::AddSink(&s);
    Engine::Debug::SetDefaultSinkEnabled(false);
    return &s;
  }();
  return *sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CountingSink& sink = Sink();
  sink.malformed = 0;
  auto& list = CoreBundleManager::streamingAssetsFileList();
  list.clear();
  CoreBundleManager::ReadStreamingAssetsManifestText(text);

  // The expected table and malformed count, line by line.
  std::unordered_map<std::string, std::string> expected;
  size_t malformed = 0;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) ++malformed;
    else expected.emplace(std::string(line.substr(0, comma)), std::string(line.substr(comma + 1)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  FUZZ_CHECK(sink.malformed == malformed);
  FUZZ_CHECK(list == expected);

  const std::filesystem::path root = "/packaged/BundleCache_android";
  for (const auto& [name, relative] : list) {
    FUZZ_CHECK(name.find_first_of(",\n") == std::string::npos);
    FUZZ_CHECK(relative.find_first_of(",\n") == std::string::npos);
    if (!CoreBundleManager::IsPackagedRelativePath(relative)) continue;
    const std::string joined = (root / relative).lexically_normal().string();
    FUZZ_CHECK(joined.rfind(root.string() + "/", 0) == 0);
  }
  list.clear();
  return 0;
}
