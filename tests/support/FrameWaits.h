#pragma once
// Bounded waits for tests that mix the frame loop with real I/O (loopback servers, files).
// The clock the tests advance is the runtime's SimulatedClock (TestRuntime::clock()): each
// frame moves it by one step, and `advancePerFrame` adds more so that simulated time-outs
// (connect, stall, back-off) come without waiting for them in real time.
#include <chrono>
#include <functional>

class TestRuntime;

struct FrameWait {
  std::chrono::milliseconds realLimit{5000};     // gives up after this much real time
  std::chrono::milliseconds realPerFrame{1};     // real sleep per frame, for the I/O to progress
  double advancePerFrame = 0.0;                  // simulated seconds added per frame
  int maxFrames = 100000;
};

// The bound for a wait on a whole core's start ("Main" reads dozens of packaged bundles and its
// managers start over real I/O): under the sanitizers on a loaded machine it takes seconds.
inline constexpr std::chrono::milliseconds kMainLoadLimit{30000};

// Runs frames until `done` holds (checked before each frame). False when a bound ran out.
bool RunFramesUntil(TestRuntime& t, const std::function<bool()>& done, FrameWait wait = {});
