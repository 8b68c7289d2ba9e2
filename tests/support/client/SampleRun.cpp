// The sample client run in-process, as the app tests' end-to-end games play it.
#include <filesystem>
#include <fstream>

#include "app/ClientApp.h"
#include "engine/Log.h"
#include "net/connection/NetworkManager.h"
#include "support/ChartHost.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"

namespace TestSupport {

// The host and the temporary folder are locals of this function, so both outlive the client run
// and are gone once it returns.
int RunSampleClient(const std::string& script, int seconds, Engine::RecordingLogSink& log,
                    const std::vector<std::string>& sets) {
  ResetClientStatics();
  ChartHost host(SampleChartsPath("scrambled"));
  TempDir dir;
  const std::filesystem::path persistent = dir.path() / "persistent";
  std::filesystem::create_directories(persistent);
  std::filesystem::copy_file(SourcePath("sample-content/input/session.settings.json"), persistent / "settings.json");
  const std::string scriptPath = (dir.path() / "input.txt").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the client opens it.
  std::ofstream(scriptPath) << script;
  std::vector<std::string> args = {"kvrt-client", "--data", dir.path().string(), "--content",
                                   SamplePackagePath().string(), "--set", "DevBaseURL=" + host.BaseUrl(),
                                   "--set", "offlineOnly=true"};
  for (const std::string& set : sets) {
    args.push_back("--set");
    args.push_back(set);
  }
  // A loaded machine's slow bundle read must not let the simulated clock run past the step that
  // waits for it.
  for (const std::string& tail : {std::string("--set"), std::string("simulatedClockIoBound=60"),
                                   std::string("--input"), scriptPath, std::string("--simulated-clock"),
                                   std::string("--seconds"), std::to_string(seconds)})
    args.push_back(tail);
  // The pointers lead into the strings of `args`, so every option must be in the list by now: a
  // later push_back could move the strings and leave argv dangling.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Engine::Debug::AddSink(&log);
  NetworkManager::ResetStaticsForTesting();
  const int exitCode = RunClient(static_cast<int>(argv.size()), argv.data());
  Engine::Debug::RemoveSink(&log);
  ResetClientStatics();
  return exitCode;
}

::testing::AssertionResult LogFollowsRoad(const Engine::RecordingLogSink& log, const std::vector<std::string>& road) {
  const auto lines = log.Lines();
  size_t at = 0;
  for (const std::string& step : road) {
    size_t found = at;
    while (found < lines.size() && lines[found].message.find(step) == std::string::npos) ++found;
    if (found == lines.size())
      return ::testing::AssertionFailure() << "missing after line " << at << ": " << step;
    at = found + 1;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace TestSupport
