// Soak: the client's start sequence run and reset 200 times on the sample content. At the same
// point of every run (the archive downloader's core loaded, a few frames later) the counts of live objects,
// running routines, open files and resident memory stay where they were after the first runs.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "shared/CoreStatics.h"
#include "core/Core.h"
#include "shared/Reset.h"
#include "core/TarDownloaderCore.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "support/ChartHost.h"
#include "support/client/SampleClient.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "util/core/CoreSharedUtils.h"
#include "util/misc/PersistentDataPathUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr int kResets = 200;
constexpr int kWarmUp = 10;  // runs before the reference counts are taken (caches fill)

struct Counts {
  size_t objects = 0;
  size_t routines = 0;
  size_t openFiles = 0;
  long residentKiB = 0;
  size_t listeners = 0;
};

size_t OpenFiles() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

Counts Measure(const Engine::Runtime& rt) {
  return {rt.LiveObjectCount(), rt.RunningRoutineCount(), OpenFiles(), ResidentKiB(),
          CoreMessageManager::TotalListenerCount()};
}

// The sample content, with the chart databases served by a content host on 127.0.0.1.
// Starts the client's first scene (unless a reset loads it) and runs until the archive downloader
// has handed over to the main core and it has loaded, then a few frames.
void StartSequence(TestRuntime& t, bool loadFirstScene) {
  if (loadFirstScene) {
    RegisterClientScenes();
    Engine::SceneManager::LoadScene(kFirstSceneName);
  }
  ASSERT_TRUE(RunFramesUntil(t, [] { return Core::Loaded(); },
                             {.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1), .maxFrames = 100000}))
      << t.log().Dump();
  // A few frames with a pause each, so that the content host's side of the last connection has
  // closed too (its sockets are this process's files).
  for (int i = 0; i < 10; ++i) {
    t.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void ExpectFlat(const std::vector<Counts>& runs) {
  ASSERT_EQ(runs.size(), static_cast<size_t>(kResets));
  const Counts& ref = runs[kWarmUp];
  const Counts& last = runs.back();
  const auto show = [](const Counts& c) {
    return std::to_string(c.objects) + " objects, " + std::to_string(c.routines) + " routines, " +
           std::to_string(c.openFiles) + " open files, " + std::to_string(c.residentKiB) + " KiB resident, " +
           std::to_string(c.listeners) + " bus listeners";
  };
  std::printf("soak: first run %s; run %d %s; run %d %s\n", show(runs.front()).c_str(), kWarmUp, show(ref).c_str(),
              kResets, show(last).c_str());
  size_t maxObjects = 0, maxRoutines = 0, maxFiles = 0, maxListeners = 0;
  for (size_t i = kWarmUp; i < runs.size(); ++i) {
    maxObjects = std::max(maxObjects, runs[i].objects);
    maxRoutines = std::max(maxRoutines, runs[i].routines);
    maxFiles = std::max(maxFiles, runs[i].openFiles);
    maxListeners = std::max(maxListeners, runs[i].listeners);
  }
  EXPECT_GT(ref.objects, 0u);
  EXPECT_EQ(maxObjects, ref.objects);
  EXPECT_EQ(maxRoutines, ref.routines);
  EXPECT_EQ(maxFiles, ref.openFiles);
  EXPECT_EQ(maxListeners, ref.listeners);
  // Memory: allocator noise only (a leak of one object per run would pass; the counts above
  // catch those): less than 4 MiB over 190 runs. AddressSanitizer keeps freed memory in its
  // quarantine, so there the leak check at exit stands in for this bound.
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(last.residentKiB - ref.residentKiB, 4 * 1024) << "resident " << ref.residentKiB << " KiB -> " << last.residentKiB << " KiB";
#endif
}

class ClientAppSoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    PersistentDataPathUtil::Reset();
  }
  void TearDown() override {
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    PersistentDataPathUtil::Reset();
  }
  // `resetLoadsSplash`: the reset starts the client again by itself, logging `errorsPerReset`
  // error lines of its own.
  void Soak(TestRuntime& t, const std::function<void(int)>& reset, bool resetLoadsSplash = false,
            size_t errorsPerReset = 0);
};

// Runs the start sequence kResets times with `reset` after each run, then checks that the counts
// stay flat and that each run logs what the first one did (its own error lines), no more.
void ClientAppSoakTest::Soak(TestRuntime& t, const std::function<void(int)>& reset, bool resetLoadsSplash,
                             size_t errorsPerReset) {
  std::vector<Counts> runs;
  size_t firstRunErrors = 0;
  size_t errorsAfterWarmUp = 0;
  for (int i = 0; i < kResets; ++i) {
    StartSequence(t, i == 0 || !resetLoadsSplash);
    if (HasFatalFailure()) return;
    runs.push_back(Measure(t.rt()));
    if (i == 0) firstRunErrors = t.log().Count("", Engine::LogLevel::Error);
    reset(i);
    if (HasFatalFailure()) return;
    if (i == kWarmUp - 1) errorsAfterWarmUp = t.log().Count("", Engine::LogLevel::Error);
  }
  ExpectFlat(runs);
  EXPECT_EQ(t.log().Count("", Engine::LogLevel::Exception), 0u) << t.log().Dump();
  if (!resetLoadsSplash) {
    EXPECT_EQ(t.log().Count("", Engine::LogLevel::Error), kResets * firstRunErrors) << t.log().Dump();
    return;
  }
  // The first reset also tears down what only the first scene built (its behaviours log that
  // their manager is gone); after the warm-up each run logs what the first one did, and the reset
  // its own lines.
  EXPECT_EQ(t.log().Count("", Engine::LogLevel::Error) - errorsAfterWarmUp,
            static_cast<size_t>(kResets - kWarmUp) * (firstRunErrors + errorsPerReset))
      << t.log().Dump();
}

// The reset road of a restart: the runtime and the class-level state go, a new start begins.
TEST_F(ClientAppSoakTest, RestartedTwoHundredTimesKeepsCountsFlat) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, TestSupport::SampleClientOptions(host));
  Soak(t, [&](int i) {
    t.Restart();
    ResetCoreStatics();
    CoreMessageManager::FastPlayModeReset();
    ASSERT_EQ(t.rt().LiveObjectCount(), 0u) << "objects outlived their runtime after run " << i;
  });
  // The databases and the three sample archives were downloaded by the first run only; every run
  // fetched the hashes three times (the splash's, the archive downloader's and the main core's
  // chart managers) and checked the connection twice (the splash and the visible progress screen).
  size_t databases = 0, archives = 0;
  for (const std::string& path : host.Requests()) {
    databases += path.ends_with(".db");
    archives += path.find("/Bundles/android/") != std::string::npos;
  }
  EXPECT_EQ(databases, 4u);
  EXPECT_EQ(archives, 3u);
  EXPECT_EQ(host.Requests().size(), 14u * kResets + 4u + 3u);
}

// The reset road inside one runtime: everything that survives scene loads is destroyed and the
// first scene is loaded again.
TEST_F(ClientAppSoakTest, ResetInOneRuntimeTwoHundredTimesKeepsCountsFlat) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, TestSupport::SampleClientOptions(host));
  Soak(t, [&](int i) {
    for (Engine::GameObject* root : Engine::SceneManager::DontDestroyOnLoadScene().GetRootGameObjects())
      Engine::Object::Destroy(root);
    t.Frames(1);
    ASSERT_FALSE(TarDownloaderCore::Loaded()) << "run " << i;
  });
}

// The game's own reset inside one runtime: a `Reset` tears everything down and "Splash" starts
// the client again; each reset logs "Beginning Reset" and nothing else fails.
TEST_F(ClientAppSoakTest, GameResetTwoHundredTimesKeepsCountsFlat) {
  TestSupport::ChartHost host(TestSupport::SampleChartsPath("scrambled"));
  TestRuntime t(1.0 / 60.0, TestSupport::SampleClientOptions(host));
  Soak(
      t,
      [&](int i) {
        CoreSharedUtils::CoreReset();
        ASSERT_NE(CoreReset::instance(), nullptr) << "run " << i;
        ASSERT_TRUE(RunFramesUntil(t, [] { return CoreReset::instance() == nullptr; }, {.maxFrames = 2000}))
            << "run " << i << t.log().Dump();
        ASSERT_EQ(t.log().Count("Beginning Reset"), static_cast<size_t>(i + 1));
      },
      true, 1);
}

}  // namespace
