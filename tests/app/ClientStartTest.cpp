#include <gtest/gtest.h>

#include <fstream>

#include "app/ClientApp.h"
#include "core/CoreStatics.h"
#include "engine/Log.h"
#include "support/TestRuntime.h"

TEST(ClientStart, FirstSceneLoadsSplashWhoseCoreLoads) {
  ResetCoreStatics();
  TempDir dir;
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  std::string data = dir.path().string();
  std::vector<std::string> args = {"kvrt-client", "--data", data, "--frames", "5", "--simulated-clock",
                                   "--set",       "serverTier=STAGE"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunClient(static_cast<int>(argv.size()), argv.data()), 0);
  Engine::Debug::RemoveSink(&log);
  ResetCoreStatics();
  EXPECT_EQ(log.Count("kvrt-client: SplashCore loaded, managers: MessageManager, GlobalSettingsManager"), 1u)
      << log.Dump();
  EXPECT_EQ(log.Count("**** VERSION: STAGE 1.0 (0)"), 1u) << log.Dump();
  // The game's release settings announce themselves with an error line; nothing else fails.
  EXPECT_EQ(log.Count("", Engine::LogLevel::Error), 1u) << log.Dump();
  EXPECT_EQ(log.Count("SetReleaseSettings", Engine::LogLevel::Error), 1u) << log.Dump();
  EXPECT_EQ(log.Count("", Engine::LogLevel::Exception), 0u) << log.Dump();
}

TEST(ClientStart, AnInputScriptRunsAndABadLineIsReportedWithItsNumber) {
  ResetCoreStatics();
  TempDir dir;
  const std::string script = (dir.path() / "input.txt").string();
  std::ofstream(script) << "# tilt\n0.02 accel 0.2 0 -0.98\n0.03 accel 1 x 0\n0.04 keyboard height 300\n";
  Engine::RecordingLogSink log;
  Engine::Debug::AddSink(&log);
  std::string data = dir.path().string();
  std::vector<std::string> args = {"kvrt-client", "--data", data, "--frames", "5", "--simulated-clock", "--input", script};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunClient(static_cast<int>(argv.size()), argv.data()), 0);
  Engine::Debug::RemoveSink(&log);
  ResetCoreStatics();
  EXPECT_EQ(log.Count("input.txt line 3: bad number: 0.03 accel 1 x 0", Engine::LogLevel::Error), 1u) << log.Dump();
  EXPECT_EQ(log.Count("kvrt-client: SplashCore loaded"), 1u) << log.Dump();
}
