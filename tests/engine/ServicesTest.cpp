/*
 * Checks the engine's static services: saved settings, application paths and quitting, delegates,
 * the main-thread queue, the log and the frame clock. The tests that need an engine build a
 * TestRuntime, whose Frames call drives the frame loop. Restart plays the part of closing and
 * reopening the program, so the settings tests see afterwards what had reached the file. The two
 * threaded tests join their worker before checking exact counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <atomic>
#include <thread>

#include "engine/Application.h"
#include "engine/Delegate.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "support/TestRuntime.h"

using namespace Engine;

TEST(Settings, SurviveARestartFromTheirFile) {
  TestRuntime t;
  PlayerPrefs::SetInt("i", -5);
  PlayerPrefs::SetFloat("f", 0.25f);
  // C3 A9 is one two-byte UTF-8 character. The escape stops before 'l' because that is not a hex
  // digit.
  PlayerPrefs::SetString("s", "h\xC3\xA9llo");
  PlayerPrefs::SetString("gone", "x");
  // Set and deleted before the same save, so the key must be absent from the file as well as from
  // memory.
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();
  t.Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("i"), -5);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "h\xC3\xA9llo");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  // Wrong type and missing keys answer the default.
  EXPECT_EQ(PlayerPrefs::GetInt("s", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

TEST(Settings, NonFiniteFloatsSurviveARestart) {
  TestRuntime t;
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("-inf", -std::numeric_limits<float>::infinity());
  PlayerPrefs::Save();
  t.Restart();
  // NaN is unequal to itself, so EXPECT_EQ cannot be used. The finite default makes a lost key
  // fail here.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
}

TEST(Settings, QuitSavesAndAnUnsavedChangeIsLost) {
  TestRuntime t;
  PlayerPrefs::SetInt("kept", 1);
  // Quit writes the settings without a Save call. The later change to "lost" gets neither Quit nor
  // Save, so Restart drops it.
  t.rt().Quit();
  t.Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
  PlayerPrefs::SetInt("lost", 1);
  t.Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST(Settings, CorruptFileIsLoggedAndIgnored) {
  TestRuntime t;
  // The path is read while the runtime still runs, and the bad text is written after Quit, because
  // Quit's own save would overwrite it.
  const auto file = t.rt().settings().File();
  t.rt().Quit();
  { std::ofstream(file) << "{not json"; }
  t.Restart();
  EXPECT_TRUE(t.log().Contains("unreadable"));
  EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
}

TEST(Paths, RootedInTheDataFolder) {
  TestRuntime t;
  EXPECT_EQ(Application::persistentDataPath(), t.dataRoot() / "persistent");
  EXPECT_EQ(Application::temporaryCachePath(), t.dataRoot() / "cache");
  EXPECT_TRUE(std::filesystem::is_directory(Application::persistentDataPath()));
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  t.rt().device().deviceModel = "Pixel";
  EXPECT_EQ(SystemInfo::deviceModel(), "Pixel");
}

TEST(Application, QuitRequestGoesToItsListenersOrQuits) {
  {
    // With no listener the request quits the runtime. The block ends this runtime before the next
    // one is built.
    TestRuntime t;
    Engine::Application::RequestQuit();
    EXPECT_TRUE(t.rt().HasQuit());
  }
  TestRuntime t;
  int asked = 0;
  Engine::Application::quitRequested().Add([&] { ++asked; });
  Engine::Application::RequestQuit();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(t.rt().HasQuit());
}

TEST(Delegates, OrderIdentityAndChangesDuringInvocation) {
  struct Target {
    std::vector<int>* log;
    void Hit(int v) { log->push_back(v * 10); }
  };
  std::vector<int> log;
  Target target{&log};
  Delegate<void(int)> d;
  // Declared ahead of the first handler, which captures it by reference; the real token is stored
  // before Invoke runs.
  Delegate<void(int)>::Token second = 0;
  d.Add([&](int v) {
    log.push_back(v);
    d.Remove(second);                           // removed during the call: still runs this time
    d.Add([&](int w) { log.push_back(-w); });  // added during the call: runs next time
  });
  second = d.Add([&](int v) { log.push_back(v + 1); });
  d.Add(&target, &Target::Hit);
  d.Invoke(1);
  // 1 from the first handler, 1 + 1 from the one just removed, 1 * 10 from the target. The newly
  // added handler logs nothing yet.
  EXPECT_EQ(log, (std::vector<int>{1, 2, 10}));
  log.clear();
  EXPECT_TRUE(d.Remove(&target, &Target::Hit));
  EXPECT_FALSE(d.Remove(&target, &Target::Hit));
  d.Invoke(2);
  // The first handler logs 2 and the one added last time logs -2; the handler added in this call
  // waits again.
  EXPECT_EQ(log, (std::vector<int>{2, -2}));
}

TEST(MainThreadQueue, WorkerResultsRunOnTheFrameLoop) {
  TestRuntime t;
  int ran = 0;
  std::thread worker([&] {
    // ran can be a plain int: the worker only queues the increments, and the main thread performs
    // them inside Frames.
    for (int i = 0; i < 100; ++i) t.rt().Post([&] { ++ran; });
  });
  worker.join();
  EXPECT_EQ(ran, 0);
  t.Frames(1);
  EXPECT_EQ(ran, 100);
}

TEST(Log, WorkerThreadsLogWhileTheMainThreadReadsAndConfigures) {
  TestRuntime t;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 20000; ++i) Engine::Debug::LogWarning("from a worker");
    done = true;
  });
  size_t seen = 0;
  while (!done) {
    seen = t.log().Count("from a worker");
    (void)t.log().Lines();
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::Debug::DefaultSink().SetMinimum(Engine::LogLevel::Error);
  }
  worker.join();
  Engine::Debug::DefaultSink().SetMinimum(Engine::LogLevel::Info);
  EXPECT_LE(seen, 20000u);
  // The recording log has every warning even though the default sink's minimum was raised to
  // Error: that level filters only the default sink.
  EXPECT_EQ(t.log().Count("from a worker"), 20000u);
}

TEST(Time, ClocksAndScale) {
  TestRuntime t(0.1);
  t.Frames(5);
  EXPECT_NEAR(Time::time(), 0.5, 1e-5);
  EXPECT_EQ(Time::frameCount(), 5);
  Time::SetTimeScale(0.5f);
  t.Frames(2);
  // Five frames at full scale and two at half: 5 * 0.1 + 2 * 0.05 = 0.6, while the unscaled clock
  // reaches 0.7.
  EXPECT_NEAR(Time::time(), 0.6, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 0.7, 1e-5);
  EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.7, 1e-5);
  t.clock().Advance(10.0);  // a stall: delta is capped
  t.Frames(1);
  EXPECT_NEAR(Time::unscaledDeltaTime(), Time::maximumDeltaTime(), 1e-6);
}
