#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "core/CoreStatics.h"
#include "engine/Log.h"
#include "support/TestRuntime.h"

namespace {

TEST(ClientAppTest, FirstSceneLoadsSplashWhoseCoreLoads) {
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

}  // namespace
