#pragma once
// A runtime on a simulated clock in its own temporary data folder, with the log recorded.
#include <filesystem>
#include <memory>

#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/RemoteAnalytics.h"
#include "engine/Runtime.h"

class TestRuntime {
 public:
  explicit TestRuntime(double frameStep = 1.0 / 60.0, Engine::RuntimeOptions options = {});
  ~TestRuntime();
  TestRuntime(const TestRuntime&) = delete;
  TestRuntime& operator=(const TestRuntime&) = delete;

  Engine::Runtime& rt() { return *runtime_; }
  Engine::SimulatedClock& clock() { return *clock_; }
  Engine::RecordingLogSink& log() { return log_; }
  Engine::RecordingAnalyticsSink& analytics() { return analytics_; }
  // The remote analytics service is reset around the runtime; its events land here.
  Engine::RecordingRemoteAnalyticsSink& remoteAnalytics() { return remoteAnalytics_; }
  const std::filesystem::path& dataRoot() const { return dataRoot_; }
  void Frames(int n) { runtime_->RunFrames(n); }
  // Destroys the runtime and starts a new one on the same data folder.
  void Restart();

 private:
  void Start();
  std::filesystem::path dataRoot_;
  Engine::RuntimeOptions options_;
  std::shared_ptr<Engine::SimulatedClock> clock_;
  std::unique_ptr<Engine::Runtime> runtime_;
  Engine::RecordingLogSink log_;
  Engine::RecordingAnalyticsSink analytics_;
  Engine::RecordingRemoteAnalyticsSink remoteAnalytics_;
  double step_;
};

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
