/*
 * Builds a runtime over a fresh temporary folder and routes the engine's process-wide log and
 * analytics sinks to recorders owned by the fixture. The sinks go in before the runtime starts and
 * come out after it is destroyed, so start-up and shutdown are recorded too.
 */
#include "support/TestRuntime.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {
std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
  // The process id separates parallel test processes, the counter separates folders within one.
  auto base = std::filesystem::temp_directory_path() /
              ("kvrt-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
  std::filesystem::create_directories(base);
  return base;
}
}  // namespace

TempDir::TempDir() : path_(MakeTempDir()) {}
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestRuntime::TestRuntime(double frameStep, Engine::RuntimeOptions options)
    : dataRoot_(MakeTempDir()), options_(std::move(options)), step_(frameStep) {
  Engine::Debug::SetDefaultSinkEnabled(std::getenv("KVRT_TEST_LOG") != nullptr);
  Engine::Debug::AddSink(&log_);
  Engine::Analytics::SetSink(&analytics_);
  Engine::Analytics::ResetSwitches();
  Engine::RemoteAnalytics::Reset();
  Engine::RemoteAnalytics::SetSink(&remoteAnalytics_);
  Start();
}

void TestRuntime::Start() {
  clock_ = std::make_shared<Engine::SimulatedClock>(step_);
  // A copy, because it is moved away below and Restart needs the options again.
  Engine::RuntimeOptions o = options_;
  o.dataRoot = dataRoot_;
  if (o.packagedRoot.empty()) o.packagedRoot = dataRoot_ / "packaged";
  o.clock = clock_;
  runtime_ = std::make_unique<Engine::Runtime>(std::move(o));
}

void TestRuntime::Restart() {
  // The old runtime must release the data folder before the new one opens it.
  runtime_.reset();
  Start();
}

TestRuntime::~TestRuntime() {
  // Explicit, since the recorders are declared after runtime_ and would otherwise be destroyed
  // before it.
  runtime_.reset();
  Engine::Analytics::SetSink(nullptr);
  Engine::Analytics::ResetSwitches();
  Engine::RemoteAnalytics::Reset();
  Engine::Debug::RemoveSink(&log_);
  Engine::Debug::SetDefaultSinkEnabled(true);
  std::error_code ec;
  std::filesystem::remove_all(dataRoot_, ec);
}
