/*
 * Checks a thread pool through the results its items send back. Tests queue items from the main
 * thread; an item runs on a worker or, with zero workers, inside a frame, and hands its result to
 * Runtime::Post, which delivers it on the main thread while frames are stepped. A TestRuntime
 * therefore comes first in each test, and nothing arrives unless Frames is called. Throwing items
 * and a runtime that ends with work still queued are covered too.
 */
#include "engine/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/TestRuntime.h"

namespace {

using Engine::ThreadPool;

Engine::RuntimeOptions PoolWorkers(int workers) {
  Engine::RuntimeOptions o;
  o.threadPoolWorkers = workers;
  return o;
}

// Per index: how often its result arrived, and in which frame.
struct Arrivals {
  std::vector<int> count;
  std::vector<int> frame;
  std::vector<int> offMainThread;
  // Frame -1 marks an index whose result has not arrived, since real frame counts are not
  // negative.
  explicit Arrivals(size_t n) : count(n), frame(n, -1), offMainThread(n) {}
};

// The runtime pointer and main thread id are taken here, on the queueing thread, so an item has
// them wherever it runs. Both a and ranInFrame must outlive the items, and ranInFrame needs room
// for n entries.
void QueueIndexPosters(Arrivals& a, int n, std::atomic<int>* ranInFrame = nullptr) {
  Engine::Runtime* rt = &Engine::Runtime::Current();
  const std::thread::id main = std::this_thread::get_id();
  for (int i = 0; i < n; ++i) {
    ThreadPool::Current().Queue([rt, &a, i, main, ranInFrame] {
      // Zero-worker mode runs items on the main thread, where the frame count may be read.
      if (ranInFrame && std::this_thread::get_id() == main) ranInFrame[i] = Engine::Time::frameCount();
      rt->Post([&a, i, main] {
        // Plain ints suffice without a lock because posted callbacks share one thread, which
        // offMainThread verifies.
        ++a.count[static_cast<size_t>(i)];
        a.frame[static_cast<size_t>(i)] = Engine::Time::frameCount();
        if (std::this_thread::get_id() != main) ++a.offMainThread[static_cast<size_t>(i)];
      });
    });
  }
}

bool AllArrived(const Arrivals& a) {
  for (int c : a.count)
    if (c == 0) return false;
  return true;
}

TEST(ThreadPoolTest, ZeroWorkersRunItemsAtTheQueueStepAndResultsArriveInALaterFrame) {
  TestRuntime t(1.0 / 60.0, PoolWorkers(0));
  EXPECT_EQ(ThreadPool::Current().workerCount(), 0);
  constexpr int kItems = 1000;
  Arrivals a(kItems);
  std::vector<std::atomic<int>> ran(kItems);
  QueueIndexPosters(a, kItems, ran.data());
  t.Frames(1);  // items run in this frame's queue step
  for (int i = 0; i < kItems; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)].load(), 1);
  // This only shows that some result is missing; the frame check below shows that none came before
  // frame 2.
  EXPECT_FALSE(AllArrived(a));
  t.Frames(1);
  for (int i = 0; i < kItems; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.count[static_cast<size_t>(i)], 1);
    EXPECT_EQ(a.frame[static_cast<size_t>(i)], 2);
    EXPECT_EQ(a.offMainThread[static_cast<size_t>(i)], 0);
  }
}

TEST(ThreadPoolTest, RealWorkersDeliverEveryIndexOnceOnTheMainThread) {
  TestRuntime t(1.0 / 60.0, PoolWorkers(4));
  EXPECT_EQ(ThreadPool::Current().workerCount(), 4);
  constexpr int kItems = 1000;
  Arrivals a(kItems);
  QueueIndexPosters(a, kItems);
  // The frame limit turns a lost item into a failed count below instead of an endless loop.
  for (int f = 0; f < 5000 && !AllArrived(a); ++f) {
    t.Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  for (int i = 0; i < kItems; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.count[static_cast<size_t>(i)], 1);
    EXPECT_EQ(a.offMainThread[static_cast<size_t>(i)], 0);
  }
  EXPECT_EQ(ThreadPool::Current().PendingCount(), 0u);
}

TEST(ThreadPoolTest, AnItemThatThrowsIsLoggedWithItsTextAndTheOthersComplete) {
  for (int workers : {0, 2}) {
    SCOPED_TRACE(workers);
    TestRuntime t(1.0 / 60.0, PoolWorkers(workers));
    std::atomic<int> done{0};
    for (int i = 0; i < 10; ++i)
      ThreadPool::Current().Queue([&done, i] {
        if (i == 3) throw std::runtime_error("stroke classifier broke");
        ++done;
      });
    // Nine finished items say nothing about item 3, which another worker may still be running, so
    // the log is awaited as well.
    for (int f = 0; f < 2000 && (done < 9 || !t.log().Contains("stroke classifier broke")); ++f) {
      t.Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_EQ(done.load(), 9);
    EXPECT_EQ(t.log().Count("stroke classifier broke", Engine::LogLevel::Exception), 1u) << t.log().Dump();
  }
}

TEST(ThreadPoolTest, ARuntimeEndingWithItemsQueuedDropsThemAndJoinsItsWorkers) {
  // With a single worker, the sleeping first item keeps the five later ones in the queue.
  TestRuntime t(1.0 / 60.0, PoolWorkers(1));
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  std::atomic<int> laterRan{0};
  ThreadPool::Current().Queue([&] {
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
  });
  // Without this wait the first item could itself still be queued at the restart, and the drop
  // count would differ from 5.
  for (int i = 0; i < 100 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(started);
  for (int i = 0; i < 5; ++i) ThreadPool::Current().Queue([&] { ++laterRan; });
  t.Restart();  // the old runtime ends here
  EXPECT_TRUE(finished);  // the running item was waited for
  EXPECT_EQ(laterRan.load(), 0);
  EXPECT_TRUE(t.log().Contains("ThreadPool: 5 queued items dropped at shutdown")) << t.log().Dump();
}

}  // namespace
