/*
 * Checks tasks as seen from the frame loop: in which frame a waiting routine resumes, when
 * continuations run, and how failures travel. A TaskCompletionSource lets a test complete a task
 * by hand, while delays, polling tasks and pool jobs complete through frames. The helper routines
 * yield a task, note the frame they resumed in and then read the result, which either gives the
 * value or throws the stored exception. Frame numbers are compared exactly, so the step length is
 * fixed.
 */
#include "engine/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Task;
using Engine::TaskCompletionSource;

// Without worker threads the fixture's frame counts do not depend on thread timing. The pool test
// at the end makes its own runtimes with and without workers.
Engine::RuntimeOptions NoWorkers() {
  Engine::RuntimeOptions o;
  o.threadPoolWorkers = 0;
  return o;
}

// What a helper routine observed. resumedIn stays -1 until the routine gets past its wait; the
// struct must outlive the routine, which writes through a pointer.
struct Seen {
  int resumedIn = -1;
  std::string value;
  std::string error;
};

// The task is a by-value parameter, so the coroutine keeps its own handle across the wait. Result
// is read inside the try because a faulted task throws its exception there.
Engine::Routine AwaitText(Task<std::string> task, Seen* seen) {
  co_yield task;
  seen->resumedIn = Engine::Time::frameCount();
  try {
    seen->value = task.Result();
  } catch (const std::exception& e) {
    seen->error = e.what();
  }
}

Engine::Routine AwaitVoid(Task<void> task, Seen* seen) {
  co_yield task;
  seen->resumedIn = Engine::Time::frameCount();
  try {
    // There is no value to store, but the call is still needed to bring out a failure.
    task.Result();
  } catch (const std::exception& e) {
    seen->error = e.what();
  }
}

class TaskTest : public ::testing::Test {
 protected:
  // Must stay above host_: members are built in order, and the host object is created in the
  // running engine.
  TestRuntime t_{1.0 / 60.0, NoWorkers()};
  TestSupport::RoutineHost* host_ = TestSupport::RoutineHost::Create();
};

TEST_F(TaskTest, ARoutineWaitingOnATaskResumesTheFrameAfterItCompletes) {
  TaskCompletionSource<std::string> source;
  Seen seen;
  host_->StartCoroutine(AwaitText(source.task(), &seen));
  t_.Frames(2);
  EXPECT_EQ(seen.resumedIn, -1);
  ASSERT_EQ(Engine::Time::frameCount(), 2);
  source.TrySetResult("item 17");  // completed in frame 2 (between frames counts as frame 2)
  t_.Frames(1);
  EXPECT_EQ(seen.resumedIn, 3);
  EXPECT_EQ(seen.value, "item 17");
  // A task completes once; a later attempt returns false.
  EXPECT_FALSE(source.TrySetResult("again"));
}

TEST_F(TaskTest, AFaultedTaskHandsItsExceptionToTheRoutine) {
  TaskCompletionSource<std::string> source;
  Seen seen;
  host_->StartCoroutine(AwaitText(source.task(), &seen));
  t_.Frames(1);
  source.TrySetException(std::make_exception_ptr(std::runtime_error("no copy record")));
  t_.Frames(1);
  EXPECT_EQ(seen.resumedIn, 2);
  EXPECT_EQ(seen.error, "no copy record");
  EXPECT_TRUE(source.task().IsFaulted());
}

TEST_F(TaskTest, AResultReadBeforeCompletionThrows) {
  TaskCompletionSource<int> source;
  // Reading too early does not wait for the result, which would block the thread that has to
  // produce it.
  EXPECT_THROW(source.task().Result(), std::logic_error);
}

Engine::Routine DelayAfterAFrame(int ms, Seen* seen) {
  // Moves the routine into frame 1 before the delay is made, so the delay starts inside a routine
  // step and not in the test body.
  co_yield nullptr;
  co_yield Engine::Delay(ms);  // made in frame 1's routine step
  seen->resumedIn = Engine::Time::frameCount();
}

TEST_F(TaskTest, DelayCompletesAtTheEarliestInTheNextFramesRoutineStep) {
  Seen shortWait;
  host_->StartCoroutine(DelayAfterAFrame(1, &shortWait));
  Seen zeroWait;
  host_->StartCoroutine(DelayAfterAFrame(0, &zeroWait));
  t_.Frames(1);
  // Made between frames 1 and 2. One frame is about 16.7 ms, so 1 ms has passed by the next one.
  const Task<void> outside = Engine::Delay(1);
  EXPECT_EQ(shortWait.resumedIn, -1);
  EXPECT_EQ(zeroWait.resumedIn, -1);
  t_.Frames(1);
  EXPECT_TRUE(outside.IsCompleted());
  EXPECT_EQ(shortWait.resumedIn, 2);
  // Even a delay of 0 ms does not finish in the step that made it: made in frame 1, it ends in
  // frame 2.
  EXPECT_EQ(zeroWait.resumedIn, 2);
}

TEST_F(TaskTest, DelayRunsOnTheRuntimesClock) {
  t_.Frames(1);
  const Task<void> d = Engine::Delay(250);  // 15 frames of 1/60 s
  int completedIn = -1;
  // The bound of 40 ends the loop if the delay never completes, leaving completedIn at -1. The
  // expected frame is 1 + 15 = 16.
  for (int i = 0; i < 40 && completedIn < 0; ++i) {
    t_.Frames(1);
    if (d.IsCompleted()) completedIn = Engine::Time::frameCount();
  }
  EXPECT_EQ(completedIn, 16);
}

TEST_F(TaskTest, ContinuationsRunOnTheMainThreadInTheQueueStepAfterCompletion) {
  TaskCompletionSource<int> source;
  std::vector<std::string> calls;
  source.task().ContinueWith([&](const Task<int>& task) {
    calls.push_back("first " + std::to_string(task.Result()) + "@" + std::to_string(Engine::Time::frameCount()));
  });
  t_.Frames(1);
  source.TrySetResult(5);
  // Completing a task only queues its continuations, so nothing has run inside TrySetResult.
  EXPECT_TRUE(calls.empty());
  // Added to an already completed task, it is queued as well and runs after the earlier one in the
  // same frame.
  source.task().ContinueWith([&](const Task<int>&) { calls.push_back("late@" + std::to_string(Engine::Time::frameCount())); });
  t_.Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 5@2", "late@2"}));
}

TEST_F(TaskTest, WhenAllKeepsTheOrderGivenAndTakesTheFirstFaultInThatOrder) {
  TaskCompletionSource<int> a, b, c;
  // The sources complete in the order c, a, b, yet the results must come out as 1, 2, 3.
  const Task<std::vector<int>> all = Engine::WhenAll(std::vector<Task<int>>{a.task(), b.task(), c.task()});
  c.TrySetResult(3);
  a.TrySetResult(1);
  EXPECT_FALSE(all.IsCompleted());
  b.TrySetResult(2);
  ASSERT_TRUE(all.IsCompletedSuccessfully());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

  TaskCompletionSource<void> x, y, z;
  const Task<void> faulted = Engine::WhenAll(std::vector<Task<void>>{x.task(), y.task(), z.task()});
  z.TrySetException(std::make_exception_ptr(std::runtime_error("z broke")));
  y.TrySetException(std::make_exception_ptr(std::runtime_error("y broke")));
  // Two faults do not end the wait early; x is still open. Although z failed first, y comes
  // earlier in the list, so its exception is the one kept.
  EXPECT_FALSE(faulted.IsCompleted());
  x.TrySetResult();
  ASSERT_TRUE(faulted.IsFaulted());
  // The inner catch checks the message and throws again so that EXPECT_THROW can check the type.
  EXPECT_THROW(
      try { faulted.Result(); } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "y broke");
        throw;
      },
      std::runtime_error);

  // With nothing to wait for, the combined task is complete from the start.
  EXPECT_TRUE(Engine::WhenAll(std::vector<Task<int>>{}).IsCompletedSuccessfully());
}

TEST_F(TaskTest, APollingTaskChecksOncePerFrameAfterUpdateAndCompletesWithItsValue) {
  int serial = -1;
  int checks = 0;
  const Task<int> item = Engine::WaitUntilTask<int>(
      [&] {
        ++checks;
        return serial != -1;
      },
      [&] { return serial; });
  Seen seen;
  host_->StartCoroutine(AwaitVoid(Engine::WaitUntilTask([&] { return serial != -1; }), &seen));
  t_.Frames(3);
  // Three frames, three checks: creating the task does not check the condition by itself.
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(item.IsCompleted());
  serial = 4021;
  t_.Frames(1);
  EXPECT_EQ(checks, 4);
  ASSERT_TRUE(item.IsCompleted());
  EXPECT_EQ(item.Result(), 4021);
  // The polling check in frame 4 completes the task early enough for the waiting routine to resume
  // in that same frame.
  EXPECT_EQ(seen.resumedIn, 4);
  t_.Frames(2);
  EXPECT_EQ(checks, 4);  // no more checks once complete

  // An exception from the condition ends up in the task and does not escape through Frames.
  const Task<void> broken = Engine::WaitUntilTask([]() -> bool { throw std::runtime_error("reply lost"); });
  t_.Frames(1);
  ASSERT_TRUE(broken.IsFaulted());
  EXPECT_THROW(broken.Result(), std::runtime_error);
}

TEST(TaskPoolTest, RunOnPoolCompletesOnTheMainThreadWithTheResultOrTheException) {
  // Results must be the same with no workers as with two threads.
  for (int workers : {0, 2}) {
    SCOPED_TRACE(workers);
    Engine::RuntimeOptions o;
    o.threadPoolWorkers = workers;
    TestRuntime t(1.0 / 60.0, o);
    const std::thread::id main = std::this_thread::get_id();
    const std::vector<int> points{3, 1, 2};
    // The job copies points, so it does not depend on this loop's locals while on another thread.
    // 3 * 10 + 2 = 32.
    const Task<int> best = Engine::RunOnPool([points] { return points[0] * 10 + points[2]; });
    const Task<void> fails = Engine::RunOnPool([] { throw std::runtime_error("no template matched"); });
    bool onMain = false;
    best.ContinueWith([&](const Task<int>&) { onMain = std::this_thread::get_id() == main; });
    // With real threads the number of frames needed is unknown, so the loop steps until both jobs
    // and the continuation are done, up to 2000 times. The short sleep gives the workers time to
    // run.
    for (int f = 0; f < 2000 && !(best.IsCompleted() && fails.IsCompleted() && onMain); ++f) {
      t.Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(best.IsCompleted());
    EXPECT_EQ(best.Result(), 32);
    EXPECT_TRUE(onMain);
    ASSERT_TRUE(fails.IsFaulted());
    EXPECT_THROW(fails.Result(), std::runtime_error);
  }
}

}  // namespace
