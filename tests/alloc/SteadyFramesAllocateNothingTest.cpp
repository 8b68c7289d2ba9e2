// The scheduler and the deferred calls run every frame: a steady frame must not touch the heap.
// This executable counts every allocation of the program (the global allocation functions are
// replaced by the benchmarks' counter).
#include <gtest/gtest.h>

#include <cstdint>

#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "core/routines/WaitController.h"
#include "support/AllocationCounter.h"
#include "support/TestRuntime.h"

namespace {

Engine::Routine Loop() {
  while (true) co_yield nullptr;
}

Engine::Routine LoopWithWaits() {
  while (true) {
    co_yield QRoutine::WaitForFrames(1);
    co_yield QRoutine::NoYield();
  }
}

Engine::Routine WaitsOn(QRoutinePtr other) { co_yield other; }

// Heap allocations of `frames` frames after two to settle.
int64_t AllocationsOfFrames(TestRuntime& t, int frames) {
  t.Frames(2);
  const int64_t before = BenchSupport::AllocationCount();
  t.Frames(frames);
  return BenchSupport::AllocationCount() - before;
}

TEST(RuntimeAllocationTest, RunningQRoutinesAllocateNothing) {
  QRoutineMaster::ResetStatics();
  {
    TestRuntime t;
    auto top = QRoutineGroup::Create("top", nullptr, 500);
    QRoutineMaster::MasterGroup()->AddSubGroup(top);
    auto sub = QRoutineGroup::Create("sub");
    top->AddSubGroup(sub);
    for (int i = 0; i < 300; ++i) {
      top->StartQRoutine(Loop());
      auto waited = sub->StartQRoutine(LoopWithWaits());
      top->StartQRoutine(WaitsOn(waited));
    }
    EXPECT_EQ(AllocationsOfFrames(t, 10), 0);
    EXPECT_EQ(top->CurrentRunningRoutineCount(), 500);
  }
  QRoutineMaster::ResetStatics();
}

TEST(RuntimeAllocationTest, PendingWaitersAllocateNothing) {
  TestRuntime t;
  for (int i = 0; i < 500; ++i) {
    OV::Waiters::WaitController::DoAfterFrames(1 << 30, [] {});
    OV::Waiters::WaitController::DoAfterWait(1e9f, [] {})->SetUpdateType(OV::Waiters::UpdateType::Late);
    OV::Waiters::WaitController::DoAfterWait(1e9f, [] {})->SetUpdateType(
        OV::Waiters::UpdateType::TimescaleIndependent);
  }
  EXPECT_EQ(AllocationsOfFrames(t, 10), 0);
  EXPECT_EQ(OV::Waiters::WaitController::Instance()->TrackedWaiters().size(), 1500u);
}

}  // namespace
