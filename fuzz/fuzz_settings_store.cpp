// The stored-settings file: the input is written as the file and loaded. A loaded store must
// save, and a store loaded from that save must write the same bytes again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

class NullSink final : public Engine::LogSink {
 public:
  void Write(Engine::LogLevel, std::string_view, const Engine::Object*) override {}
};

// Made once per process and never destroyed, so that the clean-up at exit can still read it.
const fs::path& Folder() {
  static const fs::path* folder = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    static NullSink sink;
    Engine::Debug::AddSink(&sink);
    Engine::Debug::SetDefaultSinkEnabled(false);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return new fs::path(pattern);
  }();
  return *folder;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = Folder() / "settings.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Engine::SettingsStore first(file);
  first.Load();
  FUZZ_CHECK(first.Save());
  const std::string saved = ReadAll(file);

  Engine::SettingsStore second(file);
  second.Load();
  FUZZ_CHECK(second.Save());
  FUZZ_CHECK(ReadAll(file) == saved);
  return 0;
}
