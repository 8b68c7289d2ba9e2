// The scheduler and the deferred calls run every frame: a steady frame must not touch the heap.
// This executable counts every allocation of the program (the global allocation functions are
// replaced by the benchmarks' counter).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineGroup.h"
#include "core/routines/QRoutineMaster.h"
#include "core/routines/WaitController.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/PlayableDirector.h"
#include "support/AllocationCounter.h"
#include "support/TestRuntime.h"

namespace {

class Shown : public Engine::Behaviour {
  KVRT_TYPE(Shown, Engine::Behaviour, "AllocTest.Shown")

 public:
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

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

// Showing and hiding walks the object's components and children (their callbacks may change
// both): once warmed, the walk reuses its storage.
TEST(RuntimeAllocationTest, ShowingAndHidingObjectsAllocatesNothing) {
  TestRuntime t;
  std::vector<Engine::GameObject*> shown;
  std::vector<Shown*> children;
  for (int i = 0; i < 100; ++i) {
    auto* go = Engine::GameObject::Create("shown");
    go->AddComponent<Shown>();
    auto* child = Engine::GameObject::Create("child");
    child->transform()->SetParent(go->transform());
    children.push_back(child->AddComponent<Shown>());
    shown.push_back(go);
  }
  const auto toggle = [&] {
    for (auto* go : shown) go->SetActive(false);
    t.Frames(1);
    for (auto* go : shown) go->SetActive(true);
    t.Frames(1);
  };
  toggle();
  const int64_t before = BenchSupport::AllocationCount();
  for (int i = 0; i < 5; ++i) toggle();
  EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);
  EXPECT_EQ(children.front()->disables, 6);
  EXPECT_EQ(children.front()->enables, 7);
}

// A director's activation track shows and hides its bound object in the animation pass.
TEST(RuntimeAllocationTest, ActivationTracksAllocateNothing) {
  TestRuntime t;
  auto asset = std::make_shared<Engine::TimelineAsset>();
  Engine::TimelineTrack show{"Show", Engine::TrackKind::Activation, false, {}, {}};
  show.clips.push_back({0.25, 0.25, 0, "on", nullptr, nullptr, nullptr});
  asset->tracks = {show};
  std::vector<Shown*> bound;
  for (int i = 0; i < 20; ++i) {
    auto* d = Engine::GameObject::Create("director")->AddComponent<Engine::PlayableDirector>();
    d->playableAsset = asset;
    d->extrapolationMode = Engine::DirectorWrapMode::Loop;
    auto* target = Engine::GameObject::Create("shown");
    bound.push_back(target->AddComponent<Shown>());
    d->SetGenericBinding(0, target);
    d->Play();
  }
  t.Frames(60);  // one loop of 1 s at 60 frames per second
  const int64_t before = BenchSupport::AllocationCount();
  t.Frames(120);
  EXPECT_EQ(BenchSupport::AllocationCount() - before, 0);
  EXPECT_GE(bound.front()->disables, 3);
}

}  // namespace
