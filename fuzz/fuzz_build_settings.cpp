// The build settings file and "name=value" assignments from the command line. Input: the file's
// bytes; its first line is also tried as an assignment. A file that reads must hold exactly the
// object's members; one that does not must leave the settings as they were.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "FuzzInput.h"
#include "engine/BuildSettings.h"

namespace fs = std::filesystem;

namespace {

// Made once per process and never destroyed, so that the clean-up at exit can still read it.
const fs::path& File() {
  static const fs::path* file = [] {
    std::string pattern = (fs::temp_directory_path() / "kvrt-fuzz-build-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(File().parent_path(), ec);
    });
    return new fs::path(fs::path(pattern) / "settings.json");
  }();
  return *file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Engine::BuildSettings::Map settings{{"kept", "1"}};
  std::string error;
  if (Engine::BuildSettings::ReadFile(File(), settings, error)) {
    FUZZ_CHECK(error.empty());
    const auto doc = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    FUZZ_CHECK(doc.is_object());
    for (const auto& [name, value] : doc.items()) FUZZ_CHECK(settings.count(name) == 1);
    FUZZ_CHECK(settings.size() <= doc.size() + 1);
  } else {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(settings.size() == 1 && settings.at("kept") == "1");
  }

  const std::string_view line = in.Until('\n');
  Engine::BuildSettings::Map assigned;
  if (Engine::BuildSettings::ApplyAssignment(line, assigned)) {
    FUZZ_CHECK(assigned.size() == 1);
    const auto& [name, value] = *assigned.begin();
    FUZZ_CHECK(!name.empty() && name.size() + 1 + value.size() == line.size());
  }
  return 0;
}
