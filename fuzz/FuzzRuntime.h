#pragma once
// A runtime on a simulated clock in a temporary folder (removed at exit), made once per process
// and never destroyed, so that the clean-up at exit can still read it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/Runtime.h"

inline Engine::Runtime& SharedFuzzRuntime(const char* folderPattern) {
  static Engine::Runtime* runtime = [folderPattern] {
    std::string pattern = (std::filesystem::temp_directory_path() / folderPattern).string();
    if (!mkdtemp(pattern.data())) std::abort();
    static const std::string root = pattern;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    });
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::RuntimeOptions o;
    o.dataRoot = root;
    o.packagedRoot = std::filesystem::path(root) / "packaged";
    o.clock = std::make_shared<Engine::SimulatedClock>();
    return new Engine::Runtime(std::move(o));
  }();
  return *runtime;
}
