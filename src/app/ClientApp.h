#pragma once
// The headless client's entry: options, the runtime, the program's scenes and the frame loop.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

struct ClientOptions {
  std::filesystem::path dataDir;     // writable data (settings, caches)
  std::filesystem::path contentDir;  // packaged sample content
  std::optional<int> frames;         // run this many frames
  std::optional<double> seconds;     // or this long
  Engine::LogLevel logLevel = Engine::LogLevel::Info;
  bool simulatedClock = false;       // run frames back to back on a simulated clock
  std::filesystem::path settingsFile;                       // build settings (JSON object)
  std::vector<std::string> settingAssignments;              // "name=value", after the file
  std::filesystem::path captureDir;  // when set: the last frame's camera targets as PNG files
  bool dumpUi = false;  // print the widget-kit windows at the end of the run
  std::filesystem::path inputScript;                        // device input script (InputScript.h)
  bool showHelp = false;
};

// Parses the command line. Returns nullopt and sets `error` on a bad option.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string& error);

// The name of the program's first scene.
inline constexpr const char* kFirstSceneName = "Start";

// Adds the project's named layers (touch, camera, den and world collision, ...) to a runtime's
// settings, keeping any layer the settings already name.
void AddProjectLayers(std::map<std::string, std::string, std::less<>>& settings);

// Registers the program's scenes with the running runtime.
void RegisterClientScenes();

// Runs the client; returns the process exit code.
int RunClient(int argc, char** argv);
