/*
 * Exercises the routine scheduler by advancing a frame clock and comparing what small coroutines
 * wrote into a log. Starting a routine only queues it on a group; t.Frames(n) then runs n passes
 * over the tree of groups, and the assertions read order and timing back from the log. Position
 * decides timing: sub-groups start before their parent's own queue, and an earlier entry in a
 * queue is stepped before a later one. The logs and counters are mostly test locals reached
 * through pointers or captured references, so they must outlive the passes that step their
 * writers.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "SchedulerFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using Engine::Routine;
using V = std::vector<std::string>;

namespace {

// Leaves a start mark and an end mark that lie the given number of frames apart: with 10 frames, a
// start in frame 1 logs r1+1 and then r1-11. The name is taken by value so that the coroutine
// frame owns a copy; a reference to the caller's temporary would dangle by the time the body runs.
Routine Record(std::vector<std::string>* log, std::string name, int frames) {
  log->push_back(name + "+" + std::to_string(Engine::Time::frameCount()));
  for (int i = 0; i < frames; ++i) co_yield nullptr;
  log->push_back(name + "-" + std::to_string(Engine::Time::frameCount()));
}

Routine Once(std::vector<std::string>* log, std::string name) {
  log->push_back(name);
  co_return;
}

StartQRoutineOptions Options(std::string name, QRoutineAddPriority priority, Routine routine) {
  StartQRoutineOptions o;
  o.name = std::move(name);
  o.addPriority = priority;
  o.routine = std::move(routine);
  return o;
}

TEST_F(SchedulerTest, InsertionPrioritiesOrderTheQueue) {
  V log;
  auto g = TopGroup("G");
  // Now goes to the front, Next goes behind it but ahead of Later. D is added after C with the
  // same priority and still runs after it, so Next entries keep their own order.
  g->StartQRoutine(Options("A", QRoutineAddPriority::Later, Once(&log, "A")));
  g->StartQRoutine(Options("B", QRoutineAddPriority::Now, Once(&log, "B")));
  g->StartQRoutine(Options("C", QRoutineAddPriority::Next, Once(&log, "C")));
  g->StartQRoutine(Options("D", QRoutineAddPriority::Next, Once(&log, "D")));
  EXPECT_TRUE(log.empty());  // nothing runs before the next frame pass
  t.Frames(1);
  EXPECT_EQ(log, (V{"B", "C", "D", "A"}));
  t.Frames(1);
  EXPECT_TRUE(g->RoutineQueue().empty());
}

TEST_F(SchedulerTest, CapLimitsRunningRoutinesOfTheTree) {
  V log;
  // The cap of 2 sits on the parent but counts the sub-group's routines as well. Odd numbers go to
  // the sub-group, so r1 and r3 take both places while r0, r2 and r4 wait in the parent.
  auto g = TopGroup("Capped", 2);
  auto sub = QRoutineGroup::Create("Sub");
  g->AddSubGroup(sub);
  std::vector<QRoutinePtr> routines;
  for (int i = 0; i < 5; ++i) {
    auto& where = i % 2 ? sub : g;
    routines.push_back(where->StartQRoutine(Record(&log, "r" + std::to_string(i), 10), "r" + std::to_string(i)));
  }
  int maxRunning = 0;
  // Forty passes leave room for the three rounds that a cap of 2 forces on five routines: frames 1
  // to 11, 12 to 22 and 23 to 33.
  for (int f = 0; f < 40; ++f) {
    t.Frames(1);
    maxRunning = std::max(maxRunning, g->CurrentRunningRoutineCount());
  }
  EXPECT_EQ(maxRunning, 2);
  for (auto& r : routines) EXPECT_TRUE(r->Finished());
  // Sub-groups start first: r1 and r3 in frame 1; the next starts in the frame after one ended.
  EXPECT_EQ(log[0], "r1+1");
  EXPECT_EQ(log[1], "r3+1");
  EXPECT_EQ(log[2], "r1-11");
  EXPECT_EQ(log[3], "r3-11");
  EXPECT_EQ(log[4], "r0+12");
}

TEST_F(SchedulerTest, StartOnRemovedGroupMovesToStandardGroup) {
  V log;
  auto g = TopGroup("Gone");
  ASSERT_TRUE(QRoutineMaster::MasterGroup()->RemoveSubGroup(g));
  // The start is redirected, not refused: the caller gets a working routine whose parent is the
  // standard group. All three redirected routines share that queue, so the final log lists them in
  // the order they were started.
  auto r = g->StartQRoutine(Options("Late", QRoutineAddPriority::Later, Once(&log, "ran")));
  EXPECT_TRUE(t.log().Contains("#ROUTINE# QRoutine Late started on invalid/dead group Gone, moving to standard group"));
  EXPECT_EQ(r->parentGroup(), QRoutineMaster::StandardGroup());
  // Below a removed group: the removed parent is named.
  auto child = QRoutineGroup::Create("Child");
  auto parent = TopGroup("Parent");
  parent->AddSubGroup(child);
  ASSERT_TRUE(QRoutineMaster::MasterGroup()->RemoveSubGroup(parent));
  EXPECT_EQ(child->StartQRoutine(Options("Orphan", QRoutineAddPriority::Later, Once(&log, "orphan")))->parentGroup(),
            QRoutineMaster::StandardGroup());
  EXPECT_TRUE(
      t.log().Contains("#ROUTINE# QRoutine Orphan started on invalid/dead group Parent, moving to standard group"));
  // A group never added to the tree is no better.
  auto loose = QRoutineGroup::Create("Loose");
  EXPECT_EQ(loose->StartQRoutine(Once(&log, "loose"), "L")->parentGroup(), QRoutineMaster::StandardGroup());
  t.Frames(1);
  EXPECT_EQ(log, (V{"ran", "orphan", "loose"}));
}

TEST_F(SchedulerTest, LosingTheTargetCancelsTheGroupsRoutines) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    V log;
    auto* target = Engine::GameObject::Create("Target");
    auto group = QRoutineMaster::StandardGroup()->GetAutomaticSubGroupWithTarget(target);
    // A second request for the same target must find the existing group, otherwise one object's
    // routines would be spread over several groups.
    EXPECT_EQ(group, QRoutineMaster::StandardGroup()->GetAutomaticSubGroupWithTarget(target));
    EXPECT_EQ(group->TargetName(), "Target");
    auto asset = Engine::GameObject::Create("Loaded");
    group->TrackAsset(asset);
    group->TrackAsset(asset);
    EXPECT_EQ(group->TrackedAssets().size(), 1u);
    // At 100 frames the routine cannot end by itself within this test, so a callback that fires
    // has to come from the loss of the target.
    auto r = group->StartQRoutine(Record(&log, "r", 100), [&](QRoutine&) { log.push_back("finished"); },
                                  [&](QRoutine&) { log.push_back("canceled"); });
    t.Frames(2);
    if (destroy)
      Engine::Object::Destroy(target);
    else
      target->SetActive(false);
    t.Frames(2);
    EXPECT_TRUE(r->Canceled());
    EXPECT_TRUE(group->Removed());
    EXPECT_EQ(log.back(), "canceled");
#ifndef KVRT_RELEASE_LOG  // a development-only line
    EXPECT_TRUE(t.log().Contains("#ROUTINE# Destroying tracked asset Loaded"));
#endif
    EXPECT_EQ(Engine::GameObject::Find("Loaded"), nullptr);
    EXPECT_EQ(QRoutineMaster::StandardGroup()->GetSubGroupWithTarget(target), nullptr);
    // Without this the second round would find the first round's tracked asset line and pass
    // without having logged its own.
    t.log().Clear();
  }
}

Routine LoadsAnAsset(Engine::GameObject** made) {
  *made = Engine::GameObject::Create("Loaded asset");
  // The call names no group. The asset is booked on the group whose routine is being stepped at
  // this moment, here Sub and not its parent.
  QRoutineMaster::TrackAsset(*made);
  co_yield nullptr;
}

TEST_F(SchedulerTest, AssetsLoadedByAStepAreTrackedOnItsGroup) {
  Engine::GameObject* made = nullptr;
  auto g = TopGroup("Loads");
  auto sub = QRoutineGroup::Create("Sub");
  g->AddSubGroup(sub);
  sub->StartQRoutine(LoadsAnAsset(&made), "load");
  QRoutineMaster::TrackAsset(Engine::GameObject::Create("outside a step"));  // no routine: ignored
  t.Frames(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(sub->TrackedAssets(), (std::vector<Engine::Object*>{made}));
  // Once the group is removed and a pass has run, its tracked asset is destroyed. The object
  // created outside a step belongs to no group and must survive.
  g->RemoveSubGroup(sub);
  t.Frames(1);
  EXPECT_EQ(Engine::GameObject::Find("Loaded asset"), nullptr);
  EXPECT_NE(Engine::GameObject::Find("outside a step"), nullptr);
}

TEST_F(SchedulerTest, GroupThatMayNotBeCanceledWaitsForItsRoutines) {
  V log;
  auto* target = Engine::GameObject::Create("Target");
  auto group = QRoutineMaster::StandardGroup()->GetAutomaticSubGroupWithTarget(target);
  group->SetCanBeCanceledBeforeFinish(false);
  // Starts in frame 1 and ends in frame 6. The check after frame 4 must therefore still find the
  // group in place, and the last five passes, up to frame 9, cover the end of the routine and the
  // removal that follows it.
  auto r = group->StartQRoutine(Record(&log, "r", 5), [&](QRoutine&) { log.push_back("finished"); },
                                [&](QRoutine&) { log.push_back("canceled"); });
  t.Frames(1);
  target->SetActive(false);
  t.Frames(3);
  EXPECT_FALSE(group->Removed());
  t.Frames(5);
  // Its routine ended while the target was gone: that counts as a cancellation.
  EXPECT_TRUE(r->Canceled());
  EXPECT_EQ(log.back(), "canceled");
  EXPECT_TRUE(group->Removed());
}

Routine WaitsForOther(V* log, QRoutinePtr other) {
  log->push_back("wait+" + std::to_string(Engine::Time::frameCount()));
  co_yield other;
  log->push_back("resumed@" + std::to_string(Engine::Time::frameCount()));
}

TEST_F(SchedulerTest, YieldedQRoutineResumesAfterItEnded) {
  V log;
  auto g = TopGroup("G");
  auto other = g->StartQRoutine(Record(&log, "other", 2), "other");
  // Stepped after `other` in the pass: resumes in the frame it ended.
  auto after = g->StartQRoutine(WaitsForOther(&log, other), "after");
  t.Frames(5);
  EXPECT_EQ(log, (V{"other+1", "wait+1", "other-3", "resumed@3"}));
  EXPECT_TRUE(after->Finished());

  // Stepped before it: resumes in the next frame.
  log.clear();
  auto g2 = TopGroup("G2");
  StartQRoutineOptions o;
  auto other2 = g2->StartQRoutine(Record(&log, "other", 2), "other");
  // Now puts the waiting routine ahead of the one it waits for. In frame 8 it is stepped before
  // the other ends, so it notices the end only in frame 9.
  auto before = g2->StartQRoutine(Options("before", QRoutineAddPriority::Now, WaitsForOther(&log, other2)));
  t.Frames(5);
  EXPECT_EQ(log, (V{"wait+6", "other+6", "other-8", "resumed@9"}));
}

Routine EndsAtOnce(V* log) {
  log->push_back("inner");
  co_return;
}
Routine Outer(V* log) {
  co_yield EndsAtOnce(log);
  log->push_back("outer@" + std::to_string(Engine::Time::frameCount()));
  co_yield QRoutine::NoYield();
  log->push_back("noyield@" + std::to_string(Engine::Time::frameCount()));
  // Reached in frame 2, because NoYield did not give up the step, so the body goes on in frame 4.
  co_yield QRoutine::WaitForFrames(2);
  log->push_back("frames@" + std::to_string(Engine::Time::frameCount()));
  bool flag = false;
  bool* flagPtr = &flag;
  log->push_back("true@" + std::to_string(Engine::Time::frameCount()));
  // The flag is a local of this coroutine and lives in its frame while it is suspended, so the
  // posted pointer stays valid. The post has taken effect by the check in frame 5, which gives the
  // second true mark.
  Engine::Runtime::Current().Post([flagPtr] { *flagPtr = true; });
  co_yield QRoutine::WaitForTrue([&flag] { return flag; });
  log->push_back("true@" + std::to_string(Engine::Time::frameCount()));
}

TEST_F(SchedulerTest, NestedRoutinesAndWaitInstructions) {
  V log;
  auto r = TopGroup("G")->StartQRoutine(Outer(&log), "outer");
  t.Frames(1);
  // The start step only reaches the nested routine; it runs in the next pass, and the routine
  // goes on in the same step when it has ended, and once more at once after NoYield.
  EXPECT_TRUE(log.empty());
  t.Frames(1);
  EXPECT_EQ(log, (V{"inner", "outer@2", "noyield@2"}));
  t.Frames(6);
  EXPECT_EQ(log, (V{"inner", "outer@2", "noyield@2", "frames@4", "true@4", "true@5"}));
  EXPECT_TRUE(r->Finished());
}

Routine WaitsHalfASecond(float* resumedAt) {
  co_yield QRoutine::WaitForSeconds(0.5f);
  *resumedAt = Engine::Time::time();
}

TEST_F(SchedulerTest, WaitForSecondsUsesGameTime) {
  float resumedAt = -1;
  t.Frames(1);
  float startedAt = Engine::Time::time();
  QRoutineMaster::StandardGroup()->StartQRoutine(WaitsHalfASecond(&resumedAt), "half");
  // At scale zero game time stands still, so sixty frames bring the half second no closer. A wait
  // that counted frames would have ended here.
  Engine::Time::SetTimeScale(0.0f);
  t.Frames(60);
  EXPECT_EQ(resumedAt, -1);
  Engine::Time::SetTimeScale(1.0f);
  t.Frames(40);
  EXPECT_GE(resumedAt - startedAt, 0.5f);
  // A wait can end only on a frame, so it may overshoot the half second. The bound allows two
  // frames of a sixtieth of a second.
  EXPECT_LT(resumedAt - startedAt, 0.5f + 2.0f / 60.0f);
}

Routine Produces(int* after, std::string text) {
  // Yielding a Result is the last thing the body gets to do: the scheduler takes the value at the
  // next step and does not resume the coroutine. The text is a by-value parameter, so it lives in
  // the coroutine frame until then.
  co_yield QRoutine::Result(text + "!");
  ++*after;  // never runs
}
Routine ProducesInt() { co_yield QRoutine::Result(42); }

TEST_F(SchedulerTest, ResultEndsTheRoutineAtItsNextStep) {
  int after = 0;
  V log;
  auto g = TopGroup("G");
  auto r = g->StartQRoutine<std::string>(Produces(&after, std::string(64, 'x')),
                                         [&](QRoutine&) { log.push_back("finished"); });
  auto n = QRoutine::StartQRoutine<int>(ProducesInt());
  t.Frames(1);
  EXPECT_TRUE(r->Running());  // the result is taken at the next step
  t.Frames(1);
  EXPECT_TRUE(r->Finished());
  EXPECT_EQ(r->Result(), std::string(64, 'x') + "!");
  EXPECT_EQ(n->Result(), 42);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(log, (V{"finished"}));
}

Routine Throws(V* log) {
  log->push_back("before");
  co_yield nullptr;
  throw std::runtime_error("step failed");
}
Routine OuterOfThrowing(V* log) {
  co_yield Throws(log);
  log->push_back("outer goes on");
}

TEST_F(SchedulerTest, FailingStepsEndTheirRoutine) {
  V log;
  auto g = TopGroup("G");
  auto r = g->StartQRoutine(Throws(&log), [&](QRoutine&) { log.push_back("finished"); });
  auto outer = g->StartQRoutine(OuterOfThrowing(&log), "outer");
  t.Frames(3);
  EXPECT_TRUE(r->Finished());
  EXPECT_TRUE(outer->Finished());
  // Frame 1 logs the first before, while the outer routine only reaches its nested one. In frame 2
  // the first routine throws and its finished action still runs, and the nested body starts. In
  // frame 3 that body throws; the exception is logged and ends just the nested routine, so the
  // outer one goes on.
  EXPECT_EQ(log, (V{"before", "finished", "before", "outer goes on"}));
  EXPECT_EQ(t.log().Count("step failed", Engine::LogLevel::Exception), 2u);
}

TEST_F(SchedulerTest, SubGroupOperations) {
  auto g = TopGroup("G");
  auto a = QRoutineGroup::Create("a");
  auto b = QRoutineGroup::Create("b");
  auto c = QRoutineGroup::Create("c");
  g->AddSubGroup(a);
  EXPECT_TRUE(g->InsertSubGroupAtIndex(b, 1));  // equal to the count: appends
  EXPECT_FALSE(g->InsertSubGroupAtIndex(c, 3));
  EXPECT_TRUE(t.log().Contains("Cannot insert subgroup at index 3 in group G"));
  // The refused insert left c without a place, so it can still be added here. The order goes from
  // ab to cab.
  EXPECT_TRUE(g->AddSubGroupBefore(c, a));
  EXPECT_FALSE(g->AddSubGroupAfter(c, nullptr));
  EXPECT_TRUE(t.log().Contains("Cannot add subgroup after null group in group G"));
  EXPECT_FALSE(g->AddSubGroupAfter(QRoutineGroup::Create("d"), QRoutineGroup::Create("stranger")));
  EXPECT_TRUE(t.log().Contains("Unable to find subgroup stranger in group G"));
  auto names = [&] {
    std::string s;
    for (auto& sg : g->SubGroups()) s += sg->Name();
    return s;
  };
  EXPECT_EQ(names(), "cab");
  b->SetPriority(5);  // lower runs first; equal priorities keep their order
  EXPECT_EQ(names(), "bca");
  EXPECT_EQ(a->FullPathName(), "Master/G/a");
  EXPECT_EQ(a->RootParentGroup(), QRoutineMaster::MasterGroup());
  EXPECT_FALSE(g->RemoveSubGroup(QRoutineGroup::Create("x")));
  EXPECT_TRUE(t.log().Contains("Unable to remove subgroup x in group G"));
  // Sets the mark directly while a still hangs in the tree, to show that the mark alone is enough
  // to refuse new sub-groups.
  a->SetRemoved(true);
  a->AddSubGroup(QRoutineGroup::Create("late"));
  EXPECT_TRUE(t.log().Contains("#ROUTINE# Unable to add sub group late as the parent group is invalid"));
  EXPECT_EQ(QRoutineMaster::StandardGroup()->GetAutomaticSubGroupWithTarget(nullptr), QRoutineMaster::StandardGroup());
}

TEST_F(SchedulerTest, ActionsAndWaitingFromEngineRoutines) {
  V log;
  auto g = TopGroup("G");
  auto action = g->StartQAction([&](QRoutine& r) { log.push_back("action:" + std::string(ToString(r.state()))); },
                                [&](QRoutine&) { log.push_back("finished"); });
  EXPECT_EQ(action->Name(), action->RoutineName());
  t.Frames(1);
  EXPECT_EQ(log, (V{"action:Running", "finished"}));

  // An engine routine (as on GCR) runs the waiting form nested.
  struct Host : Engine::Behaviour {};
  auto* host = Engine::GameObject::Create("host")->AddComponent<Host>();
  log.clear();
  // The lambda captures nothing and takes its values as parameters. Parameters are copied into the
  // coroutine frame, whereas captures would stay in the closure object, which the frame does not
  // keep alive.
  auto outer = [](std::shared_ptr<QRoutineGroup> group, V* log) -> Routine {
    co_yield group->StartQRoutineAndWait(Record(log, "q", 3));
    log->push_back("waited@" + std::to_string(Engine::Time::frameCount()));
  };
  auto c = host->StartCoroutine(outer(g, &log));
  t.Frames(6);
  // Three frames take q from 2 to 5, and the waiting engine routine resumes in that same frame,
  // not one later.
  EXPECT_EQ(log, (V{"q+2", "q-5", "waited@5"}));
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(SchedulerTest, NamesAndCancel) {
  V log;
  auto r = TopGroup("G")->StartQRoutine(Record(&log, "x", 50), [&](QRoutine&) { log.push_back("finished"); },
                                        [&](QRoutine&) { log.push_back("canceled"); });
  EXPECT_EQ(r->Name(), "{anonymous}.Record()");
  // The name cannot be found by cutting at the first or the last space: this signature has two
  // words before it, and the next one has spaces inside its template arguments. Text without a
  // parameter list gives an empty name.
  EXPECT_EQ(QRoutine::PrettyName("static Engine::Routine NS::A::Load(int)"), "NS.A.Load()");
  EXPECT_EQ(QRoutine::PrettyName("std::vector<int> Make<std::pair<int, int> >(int)"),
            "Make<std.pair<int, int> >()");
  EXPECT_EQ(QRoutine::PrettyName("no parameters"), "");
  r->Cancel();  // queued: no action
  EXPECT_TRUE(r->Canceled());
  EXPECT_TRUE(log.empty());
  auto r2 = QRoutine::StartQRoutine(Record(&log, "y", 50), {}, [&](QRoutine&) { log.push_back("canceled"); });
  t.Frames(2);
  // The routine is running by now, so unlike the queued one above its canceled action is called,
  // and within Cancel itself: the log is checked before another pass. The next pass then clears
  // the entry from the queue.
  r2->Cancel();
  EXPECT_EQ(log, (V{"y+1", "canceled"}));
  t.Frames(1);
  EXPECT_TRUE(QRoutineMaster::StandardGroup()->RoutineQueue().empty());
}

}  // namespace

namespace {

// Has no end of its own, so the count equals the number of passes in which its group was stepped.
Routine CountsFrames(int* frames) {
  while (true) {
    ++*frames;
    co_yield nullptr;
  }
}

Routine TwoSteps() {
  co_yield nullptr;
  co_yield nullptr;
}

// Each way a caller's code can throw inside the frame pass, from a routine of the first
// top-level group; a routine of a later group must still advance every frame.
TEST_F(SchedulerTest, ThrowingActionsEndTheirRoutineAndSpareLaterGroups) {
  enum class Throws { StartAction, FinishedAction, CanceledAction, Condition };
  for (Throws where : {Throws::StartAction, Throws::FinishedAction, Throws::CanceledAction, Throws::Condition}) {
    SCOPED_TRACE(static_cast<int>(where));
    t.log().Clear();
    auto first = TopGroup("First");
    // Lower priorities run first, so the failing routine is stepped ahead of the counter. Were the
    // order reversed, an exception that broke off the pass could go unnoticed.
    first->SetPriority(0);
    auto later = TopGroup("Later");
    int laterFrames = 0;
    later->StartQRoutine(CountsFrames(&laterFrames), "counts");

    int calls = 0;
    auto boom = [&calls](QRoutine&) {
      ++calls;
      throw std::runtime_error("action failed");
    };
    QRoutinePtr r;
    Engine::GameObject* target = nullptr;
    switch (where) {
      case Throws::StartAction: r = first->StartQAction(boom); break;
      case Throws::FinishedAction: r = first->StartQRoutine(TwoSteps(), boom); break;
      case Throws::CanceledAction: {
        // The group's target goes away: the next pass removes the group and cancels.
        target = Engine::GameObject::Create("Target");
        auto bound = first->GetAutomaticSubGroupWithTarget(target);
        r = bound->StartQRoutine(TwoSteps(), {}, [&calls](QRoutine& self) {
          ++calls;
          self.Cancel();  // no second call
          throw std::runtime_error("action failed");
        });
        break;
      }
      case Throws::Condition: {
        StartQRoutineOptions o;
        // The closure is a temporary that is gone once this statement ends, before the body first
        // runs. The counter's address is therefore passed as a parameter, which the coroutine
        // frame copies, and not captured.
        o.routine = [](int* n) -> Routine {
          co_yield QRoutine::WaitForTrue([n] {
            ++*n;
            // The counter was just raised, so this throws on the first check. The return after it
            // is not reached but gives the lambda its bool result type.
            if (*n > 0) throw std::runtime_error("action failed");
            return false;
          });
        }(&calls);
        r = first->StartQRoutine(std::move(o));
        break;
      }
    }
    t.Frames(1);
    // Waits until one pass has started the routine, because canceling one that is still queued
    // calls no action. The target is set only in the canceled case.
    if (target) target->SetActive(false);
    t.Frames(5);
    // One pass before the target is switched off and five after it make six, so the counter must
    // not have missed a frame.
    EXPECT_EQ(laterFrames, 6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(r->Running());
    EXPECT_EQ(t.log().Count("action failed", Engine::LogLevel::Exception), 1u);
    if (where == Throws::CanceledAction) EXPECT_TRUE(r->Canceled());
    else EXPECT_TRUE(r->Finished());
    // Failed tells whether the routine's own work threw. An exception from a finished or canceled
    // action comes after that work and does not count as a failure of the routine.
    EXPECT_EQ(r->Failed(), where == Throws::StartAction || where == Throws::Condition);
    QRoutineMaster::MasterGroup()->RemoveSubGroup(first);
    // The counting routine never ends and writes through a pointer to laterFrames, which dies with
    // this round, so its group has to leave the tree first.
    QRoutineMaster::MasterGroup()->RemoveSubGroup(later);
  }
}

// The co_return is never reached, but it makes this function a coroutine. Without it the exception
// would leave the call itself, before there was a routine to start.
Routine FailsAtOnce() {
  throw std::runtime_error("step failed");
  co_return;
}

TEST_F(SchedulerTest, FailedRoutineEndsFinishedAndItsActionSeesTheFailure) {
  auto g = TopGroup("G");
  std::vector<bool> seen;
  auto failing = g->StartQRoutine(FailsAtOnce(), [&](QRoutine& self) { seen.push_back(self.Failed()); });
  auto fine = g->StartQRoutine(TwoSteps(), [&](QRoutine& self) { seen.push_back(self.Failed()); });
  t.Frames(4);
  EXPECT_TRUE(failing->Finished());
  EXPECT_TRUE(fine->Finished());
  // The failing routine ends in frame 1 and TwoSteps in frame 3, hence true before false.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(SchedulerTest, CompletionListenerThatThrowsSparesTheOtherOperations) {
  auto g = TopGroup("G");
  auto a = g->StartQRoutineAsync(TwoSteps());
  auto b = g->StartQRoutineAsync(TwoSteps());
  // The listener sits on the first operation, so its exception is raised while the second still
  // has to be completed in the same pass.
  a->completed.Add([](Engine::AsyncOperation&) { throw std::runtime_error("listener failed"); });
  t.Frames(4);
  EXPECT_TRUE(a->isDone());
  EXPECT_TRUE(b->isDone());
  EXPECT_EQ(t.log().Count("listener failed", Engine::LogLevel::Exception), 1u);
}

TEST_F(SchedulerTest, StartsAfterTheMasterGroupWasRemovedGetALiveGroup) {
  V log;
  auto oldStandard = QRoutineMaster::StandardGroup();
  // With the root marked removed, the old standard group is no longer usable either. The next
  // start must end up in a different group that hangs below the current master group.
  QRoutineMaster::MasterGroup()->SetRemoved(true);
  auto r = QRoutine::StartQRoutine(Once(&log, "ran"));
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->parentGroup(), oldStandard);
  EXPECT_EQ(r->parentGroup()->parentGroup(), QRoutineMaster::MasterGroup());
  t.Frames(1);
  EXPECT_EQ(log, (V{"ran"}));
}

}  // namespace

namespace {

Routine Forever() {
  while (true) co_yield nullptr;
}

// Builds a cycle on purpose: the group holds this routine, the routine holds its coroutine frame,
// and the frame holds the group through the parameter.
Routine WaitsInItsOwnGroup(std::shared_ptr<QRoutineGroup> group) { co_yield group->StartQRoutineAndWait(Forever()); }

TEST_F(SchedulerTest, RemovedGroupsFreeTheirRoutinesFrames) {
  std::weak_ptr<QRoutineGroup> watched;
  // Declared outside the block so that it outlives the local group pointers. The last check thus
  // also shows that a kept routine handle does not keep its group alive.
  QRoutinePtr routine;
  {
    auto top = TopGroup("Top");
    auto g = QRoutineGroup::Create("Holds itself");
    top->AddSubGroup(g);
    // A routine whose frame holds its own group.
    routine = g->StartQRoutine(WaitsInItsOwnGroup(g), "waits");
    watched = g;
    // The second pass lets the nested wait get under way, so the removal meets a routine suspended
    // in the middle of its work.
    t.Frames(2);
    ASSERT_TRUE(routine->Running());
    ASSERT_TRUE(top->RemoveSubGroup(g));
  }
  t.Frames(1);
  EXPECT_TRUE(routine->Canceled());
  // Reference counting alone would never free the cycle. The group can expire only because
  // canceling the routine also destroys its coroutine frame, and with it the last owning pointer.
  EXPECT_TRUE(watched.expired());
}

}  // namespace
