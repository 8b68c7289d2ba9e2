// The device input script on arbitrary bytes. Every line that is neither blank nor a comment is
// either a command or a logged error; commands keep their line numbers in time order; running
// them all in a runtime never crashes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace fs = std::filesystem;

namespace {

size_t ContentLines(std::string_view text) {
  size_t n = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] != '#') ++n;
  }
  return n;
}

const fs::path& Root() {
  static const fs::path* root = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-input-script-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Root(), ec);
    });
    return new fs::path(pattern);
  }();
  return *root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::Debug::SetDefaultSinkEnabled(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Engine::RuntimeOptions options;
  options.dataRoot = Root();
  options.threadPoolWorkers = 0;
  Engine::Runtime rt(options);
  const Engine::InputScript script = Engine::InputScript::Parse(text);
  FUZZ_CHECK(script.commands().size() + script.errorCount() == ContentLines(text));
  for (size_t i = 1; i < script.commands().size(); ++i) FUZZ_CHECK(script.commands()[i - 1].time <= script.commands()[i].time);
  for (const auto& c : script.commands()) c.apply();
  rt.Frame();
  return 0;
}
