/*
 * Steps the runtime frame by frame until a condition holds, within limits on frames and real time.
 */
#include "support/FrameWaits.h"

#include <thread>

#include "support/TestRuntime.h"

bool RunFramesUntil(TestRuntime& t, const std::function<bool()>& done, FrameWait wait) {
  const auto until = std::chrono::steady_clock::now() + wait.realLimit;
  for (int frame = 0; frame < wait.maxFrames; ++frame) {
    // Tested before the time limit, so success wins over a late clock; the test after the loop
    // covers the last frame.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    if (wait.advancePerFrame > 0) t.clock().Advance(wait.advancePerFrame);
    t.Frames(1);
    if (wait.realPerFrame.count() > 0) std::this_thread::sleep_for(wait.realPerFrame);
  }
  return done();
}
