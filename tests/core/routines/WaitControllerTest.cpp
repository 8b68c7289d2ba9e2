/*
 * Checks when deferred actions run, which update pass runs them, and how they loop, get cancelled
 * or fail. Each test schedules waiters on the shared controller, steps a simulated runtime and
 * compares a log whose entries often carry the frame number of the call. Scheduling before the
 * first frame and scheduling inside an `Update` are both covered, since the starting point decides
 * the expected frames.
 */
#include "core/routines/WaitController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/TestRuntime.h"

using namespace OV::Waiters;
using V = std::vector<std::string>;

namespace {

// Read when an action runs, not when it is scheduled, so the log shows the frame of the call
// itself.
std::string Frame() { return std::to_string(Engine::Time::frameCount()); }

// Schedules in its Update of one chosen frame.
struct Scheduler : Engine::Behaviour {
  int atFrame = 1;
  std::function<void()> schedule;
  void Update() override {
    // The equality test makes it fire in a single frame. The second check matters because calling
    // an empty `std::function` throws.
    if (Engine::Time::frameCount() == atFrame && schedule) schedule();
  }
};

TEST(WaitController, FrameWaitersRunInTheFramesAfter) {
  // Declared before the runtime so that it is destroyed after it; waiters still held by the
  // runtime refer to this log.
  V log;
  TestRuntime t;
  // Creates the controller ahead of the scheduling frame, unlike the next test, where scheduling
  // creates it.
  WaitController::Init();
  auto* s = Engine::GameObject::Create("s")->AddComponent<Scheduler>();
  s->atFrame = 2;
  s->schedule = [&] {
    WaitController::DoAfterFrames(1, [&] { log.push_back("one@" + Frame()); });
    WaitController::DoAfterFrames(3, [&] { log.push_back("three@" + Frame()); });
    WaitController::DoAfterFrames(0, [&] { log.push_back("zero@" + Frame()); });
  };
  t.Frames(6);
  // Scheduled in frame 2, a delay of 1 gives frame 3 and a delay of 3 gives frame 5. Zero is
  // raised to one frame, and actions due together run in the order they were scheduled.
  EXPECT_EQ(log, (V{"one@3", "zero@3", "three@5"}));
  EXPECT_TRUE(WaitController::Instance()->TrackedWaiters().empty());
}

// The first deferred calls, made in the frame that creates the controller, keep the timing of
// every later one: n frames after frame f runs in frame f + max(n, 1).
TEST(WaitController, FirstFrameWaitersKeepTheTimingOfLaterOnes) {
  V log;
  TestRuntime t;
  auto* s = Engine::GameObject::Create("s")->AddComponent<Scheduler>();
  s->atFrame = 2;
  s->schedule = [&] {
    ASSERT_EQ(WaitController::Instance()->TrackedWaiters().size(), 0u);  // made here
    // `n` is captured by value because the loop variable is gone by the time the action runs.
    for (int n : {0, 1, 2, 5}) WaitController::DoAfterFrames(n, [&log, n] { log.push_back(std::to_string(n) + "@" + Frame()); });
  };
  t.Frames(9);
  EXPECT_EQ(log, (V{"0@3", "1@3", "2@4", "5@7"}));
}

TEST(WaitController, TimeWaitersLoopAndCancel) {
  V log;
  // Steps of 0.25 s are exact in binary, so four of them make exactly 1 s and no rounding shifts a
  // frame.
  TestRuntime t(0.25);
  auto once = WaitController::DoAfterWait(0.0f, [&] { log.push_back("zero@" + Frame()); });
  auto looped = WaitController::DoAfterWait(1.0f, [&] { log.push_back("loop@" + Frame()); });
  // The count includes the first run: 3 loops mean three calls, after which the waiter is
  // completed. A count of -1 repeats until cancelled.
  looped->SetLoops(3);
  auto forever = WaitController::DoAfterWait(1.0f, [&] { log.push_back("forever@" + Frame()); });
  forever->SetLoops(-1);
  // Made before the first frame: tracked at its late pass, first advanced in frame 2.
  t.Frames(13);
  // Counting from frame 2, the fourth quarter second falls in frame 5, and each further loop takes
  // four frames: 9, then 13. A zero wait still needs one pass, hence frame 2.
  EXPECT_EQ(log, (V{"zero@2", "loop@5", "forever@5", "loop@9", "forever@9", "loop@13", "forever@13"}));
  EXPECT_EQ(looped->state(), RoutineState::Completed);
  forever->Cancel();
  // Eight more frames would be enough for two further loops, so an unchanged log proves the cancel
  // worked.
  t.Frames(8);
  EXPECT_EQ(log.size(), 7u);
  EXPECT_TRUE(WaitController::Instance()->TrackedWaiters().empty());
}

TEST(WaitController, ConditionsAndPasses) {
  V log;
  TestRuntime t;
  bool ready = false;
  WaitController::DoAfter([&] { return ready; }, [&] { log.push_back("ready@" + Frame()); });
  WaitController::DoAfterFrames(2, [&] { log.push_back("late@" + Frame()); })->SetUpdateType(UpdateType::Late);
  int fixedRuns = 0;
  WaitController::DoAfterFrames(1, [&] { ++fixedRuns; })->SetUpdateType(UpdateType::Fixed).SetLoops(-1);
  t.Frames(3);
  EXPECT_EQ(log, (V{"late@3"}));
  ready = true;
  t.Frames(1);
  // The condition is polled each frame, and the action runs in the same frame that finds it true.
  EXPECT_EQ(log.back(), "ready@4");
  // One fixed step of 0.02 s per pass: 1/60 s frames hold about 0.83 of them.
  EXPECT_GE(fixedRuns, 2);
  EXPECT_LE(fixedRuns, 3);
}

TEST(WaitController, CancelByIdAndAll) {
  V log;
  TestRuntime t;
  auto* owner = Engine::GameObject::Create("owner");
  auto* other = Engine::GameObject::Create("other");
  // The inner lambda copies `name`, since it outlives the call to `push`; the literals passed in
  // last for the whole program.
  auto push = [&](const char* name) { return [&log, name] { log.push_back(name); }; };
  WaitController::DoAfterFrames(1, push("text"))->SetID(std::string("menu"));
  WaitController::DoAfterFrames(1, push("text2"))->SetID("menu2");
  WaitController::DoAfterFrames(1, push("owner"))->SetID(owner);
  WaitController::DoAfterFrames(1, push("other"))->SetID(other);
  WaitController::DoAfterFrames(1, push("none"));
  WaitController::DoAfterWait(0.0f, push("owned"), owner);
  EXPECT_EQ(WaitController::GetWaitersWithID("menu").size(), 1u);
  // A null id finds the waiters that have none, here just "none": "owned" got its owner as an
  // argument when it was created.
  EXPECT_EQ(WaitController::GetWaitersWithID(nullptr).size(), 1u);
  // Ids compare by whole text, so "menu2" survives. The `std::string` id is matched by a plain
  // literal.
  WaitController::CancelWaitersWithID("menu");
  WaitController::CancelWaitersWithID(owner);
  t.Frames(3);
  EXPECT_EQ(log, (V{"text2", "other", "none"}));

  // Ids of destroyed objects still match by identity; CancelAllWaiters reaches pending ones.
  log.clear();
  WaitController::DoAfterFrames(1, push("gone"))->SetID(owner);
  Engine::Object::DestroyImmediate(owner);
  // The destroyed owner's waiter must not be mistaken for one belonging to the live `other`.
  EXPECT_EQ(WaitController::GetWaitersWithID(Engine::Ref<Engine::GameObject>(other)).size(), 0u);
  auto left = WaitController::DoAfterFrames(1, push("left"));
  WaitController::CancelAllWaiters();
  t.Frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(left->state(), RoutineState::Cancelled);
}

struct Target : Engine::Behaviour {
  int hits = 0;
};

TEST(WaitController, FailuresStopOnlyTheirWaiterAndActionsOutliveObjects) {
  V log;
  TestRuntime t;
  // The exception must stay inside this waiter: it ends as failed and is logged, while "second"
  // still runs.
  auto failing = WaitController::DoAfterFrames(1, [] { throw std::runtime_error("broken action"); });
  WaitController::DoAfterFrames(1, [&] { log.push_back("second"); });
  auto* target = Engine::GameObject::Create("t")->AddComponent<Target>();
  Engine::Ref<Target> ref(target);
  // This waiter has no owner, so it runs even after the target is destroyed; the captured
  // reference then tests false and logs "none".
  WaitController::DoAfterFrames(2, [ref, &log] { log.push_back(ref ? "alive" : "none"); });
  // An empty condition neither throws nor ends the waiter. It logs an error on each update and
  // stays running.
  auto broken = WaitController::DoAfter({}, [] {});
  t.Frames(1);
  Engine::Object::Destroy(target->gameObject());
  t.Frames(3);
  EXPECT_EQ(failing->state(), RoutineState::Failed);
  EXPECT_EQ(log, (V{"second", "none"}));
  EXPECT_TRUE(t.log().Contains("Encountered error in Waiter! Stopping waiter. Error: \n broken action"));
  EXPECT_GE(t.log().Count("Simple Routine has null delegates and cannot Update!!!"), 2u);
  EXPECT_TRUE(broken->IsRunning());
}

TEST(WaitController, TimescaleIndependentWaitersIgnoreTimeScale) {
  V log;
  TestRuntime t(0.1);
  // With a scale of 0 scaled time stands still, so the first waiter never becomes due.
  Engine::Time::SetTimeScale(0.0f);
  WaitController::DoAfterWait(0.5f, [&] { log.push_back("scaled"); });
  WaitController::DoAfterWait(0.5f, [&] { log.push_back("real@" + Frame()); })
      ->SetUpdateType(UpdateType::TimescaleIndependent);
  t.Frames(10);
  // 0.5 s takes five real steps of 0.1 s, counted from frame 2 through frame 6.
  EXPECT_EQ(log, (V{"real@6"}));
}

}  // namespace
