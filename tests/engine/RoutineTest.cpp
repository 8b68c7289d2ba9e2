/*
 * Starts coroutines on a component, advances a simulated clock frame by frame, and checks when
 * their bodies resume, end or are stopped. Small routines write lines such as "s1@2" (step 1,
 * frame 2) into an EventList, so one comparison covers both order and timing. StartCoroutine runs
 * a body at once to its first wait, and later parts run inside TestRuntime::Frames. Static
 * assertions between the tests fix which values co_yield accepts, and the last test also resumes a
 * routine by hand, without the scheduler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "EventRecorder.h"
#include "engine/Time.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;
using V = std::vector<std::string>;

// Adds nothing to Behaviour, since the tests need no more than a component that can start and stop
// routines.
class Host : public Behaviour {
  KVRT_TYPE(Host, Behaviour, "Tests.Host")
};

// Writes steps + 1 lines: one per loop pass, followed by a one-frame wait, and an end line in the
// frame after the last pass. With 2 steps started in frame 1 that gives 0@1, 1@2 and end@3. A
// count of 100 keeps a routine alive far beyond the few frames a test runs.
Routine Steps(EventList* list, std::string name, int steps) {
  for (int i = 0; i < steps; ++i) {
    list->Add(name + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
    co_yield nullptr;
  }
  list->Add(name + "-end@" + std::to_string(Time::frameCount()));
}

// Yields another routine as a wait: the parent stays suspended until the child has ended, then
// goes on in that same frame.
Routine Outer(EventList* list) {
  list->Add("outer-begin");
  co_yield Steps(list, "in", 2);
  list->Add("outer-after@" + std::to_string(Time::frameCount()));
}

// The flag belongs to the caller and must outlive the routine, which writes it after the wait.
Routine WaitScaled(bool* done, float s) {
  co_yield WaitForSeconds{s};
  *done = true;
}
Routine WaitReal(bool* done, float s) {
  co_yield WaitForSecondsRealtime{s};
  *done = true;
}

// Waits once before throwing, so the exception leaves the body while the scheduler resumes it in a
// later frame, not inside StartCoroutine.
Routine Thrower() {
  co_yield nullptr;
  throw std::runtime_error("routine failed");
}

// Counts its live instances through an outside counter. The copy constructor must count too, since
// the destructor subtracts one for copies as well. Declaring it also suppresses the implicit move,
// so moves copy and are counted.
struct Tracked {
  int* counter;
  std::string text;
  explicit Tracked(int* c, std::string t) : counter(c), text(std::move(t)) { ++*counter; }
  Tracked(const Tracked& o) : counter(o.counter), text(o.text) { ++*counter; }
  ~Tracked() { --*counter; }
};

// Non-trivial temporaries inside the co_yield expression, and state the condition reads from the
// routine's own frame.
Routine TemporariesInYield(int* live, std::string* seen) {
  Tracked state(live, std::string("payload-") + std::to_string(7));
  // The length 3 times 0 gives a wait of 0 seconds; the string is there to put a temporary with a
  // destructor into the yield expression.
  co_yield WaitForSeconds{static_cast<float>(std::string("0.0").size()) * 0.0f};
  // Capturing by reference keeps the closure free of owned data. The reference stays valid across
  // the wait because state lives in the suspended coroutine frame.
  co_yield WaitUntil{[&state] { return !state.text.empty(); }};
  *seen = state.text;
}

// Closures owning non-trivial captures are refused at compile time (the faulty form).
auto ownsString = [s = std::string("x")] { return !s.empty(); };
static_assert(!std::is_constructible_v<WaitUntil, decltype(ownsString)>);
static_assert(!std::is_constructible_v<WaitWhile, decltype(ownsString)>);
// A plain function pointer must stay accepted; without this check the refusals above would also
// pass if WaitUntil took no condition at all.
static_assert(std::is_constructible_v<WaitUntil, bool (*)()>);

// Enters depth + 1 nested routines before anything waits. The innermost sets reached and then
// yields, so the whole chain is suspended together and has to finish level by level within one
// later frame.
Routine Deep(int depth, int* reached) {
  if (depth == 0) {
    *reached = 1;
    co_yield nullptr;
    co_return;
  }
  co_yield Deep(depth - 1, reached);
}

// The children end without waiting, so the loop goes straight on and its 20000 passes finish
// inside the StartCoroutine call.
Routine Chain(int* count) {
  for (int i = 0; i < 20000; ++i) co_yield [](int* c) -> Routine {
      ++*c;
      co_return;
    }(count);
}

TEST(RoutineSchedulerTest, RunAtOnceToFirstWaitThenOncePerFrame) {
  EventList list;
  TestRuntime t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  t.Frames(1);  // frame 1
  auto c = host->StartCoroutine(Steps(&list, "s", 2));
  EXPECT_EQ(list.events, (V{"s0@1"}));
  EXPECT_TRUE(c.IsRunning());
  t.Frames(2);
  EXPECT_EQ(list.events, (V{"s0@1", "s1@2", "s-end@3"}));
  EXPECT_TRUE(c.IsFinished());
  EXPECT_EQ(t.rt().RunningRoutineCount(), 0u);
}

TEST(RoutineSchedulerTest, NestedRoutineRunsToItsEndThenParentGoesOn) {
  EventList list;
  TestRuntime t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  t.Frames(1);
  host->StartCoroutine(Outer(&list));
  t.Frames(3);
  EXPECT_EQ(list.events, (V{"outer-begin", "in0@1", "in1@2", "in-end@3", "outer-after@3"}));
}

TEST(RoutineSchedulerTest, ScaledWaitStopsAtTimeScaleZeroRealWaitDoesNot) {
  TestRuntime t(0.1);
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool scaled = false, real = false;
  host->StartCoroutine(WaitScaled(&scaled, 0.25f));
  host->StartCoroutine(WaitReal(&real, 0.25f));
  // At scale 0, ten frames of 0.1 s add nothing to scaled time but 1.0 s to real time, well over
  // 0.25 s. Back at scale 1, three frames give 0.3 s and end the scaled wait.
  Time::SetTimeScale(0.0f);
  t.Frames(10);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1.0f);
  t.Frames(3);
  EXPECT_TRUE(scaled);
}

TEST(RoutineSchedulerTest, StopWhenObjectDeactivatedOrDestroyedButNotWhenComponentDisabled) {
  EventList list;
  TestRuntime t;
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  auto a = host->StartCoroutine(Steps(&list, "a", 100));
  host->SetEnabled(false);
  t.Frames(2);
  EXPECT_TRUE(a.IsRunning());
  go->SetActive(false);
  EXPECT_TRUE(a.IsFinished());
  // Three lines by now: a0 at the start and one in each of the two frames. Reactivating the object
  // must not revive the routine, so this count has to stay.
  const size_t seen = list.events.size();
  go->SetActive(true);
  t.Frames(3);
  EXPECT_EQ(list.events.size(), seen);

  host->SetEnabled(true);
  auto b = host->StartCoroutine(Steps(&list, "b", 100));
  Object::Destroy(go);
  t.Frames(1);
  EXPECT_TRUE(b.IsFinished());
  EXPECT_EQ(t.rt().RunningRoutineCount(), 0u);
}

TEST(RoutineSchedulerTest, StartOnInactiveObjectLogsAndReturnsEmpty) {
  EventList list;
  TestRuntime t;
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  go->SetActive(false);
  // The body must not run even to its first wait, or a0 would be in the list.
  auto c = host->StartCoroutine(Steps(&list, "a", 1));
  EXPECT_FALSE(c);
  EXPECT_TRUE(list.events.empty());
  EXPECT_TRUE(t.log().Contains("is inactive"));
}

TEST(RoutineSchedulerTest, StopOneAndStopAll) {
  EventList list;
  TestRuntime t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  auto a = host->StartCoroutine(Steps(&list, "a", 100));
  auto b = host->StartCoroutine(Steps(&list, "b", 100));
  host->StopCoroutine(a);
  EXPECT_TRUE(a.IsFinished());
  EXPECT_TRUE(b.IsRunning());
  host->StopAllCoroutines();
  EXPECT_TRUE(b.IsFinished());
}

TEST(RoutineSchedulerTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  EventList list;
  TestRuntime t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  auto bad = host->StartCoroutine(Thrower());
  auto good = host->StartCoroutine(Steps(&list, "g", 3));
  // The throw comes in the first of these frames. After the second, good has written g0 to g2 and
  // still waits to write its end line.
  t.Frames(2);
  EXPECT_TRUE(bad.IsFinished());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_EQ(t.log().Count("routine failed", LogLevel::Exception), 1u);
}

TEST(RoutineSchedulerTest, WaitForOtherRoutineConditionAndAsyncOperation) {
  EventList list;
  TestRuntime t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  auto op = std::make_shared<AsyncOperation>();
  bool flag = false;
  auto inner = host->StartCoroutine(Steps(&list, "i", 2));
  // What the body uses comes in as parameters, which are copied into the coroutine frame. Captures
  // would live in the closure, a temporary that is gone once this statement ends, before the
  // routine resumes.
  host->StartCoroutine([](EventList* l, Coroutine other, AsyncOperationPtr o, bool* f) -> Routine {
    co_yield other;
    l->Add("after-other@" + std::to_string(Time::frameCount()));
    co_yield WaitUntil{[f] { return *f; }};
    l->Add("after-flag");
    co_yield o;
    l->Add("after-op");
  }(&list, inner, op, &flag));
  // The inner routine writes i0@0, i1@1 and i-end@2, and the waiter goes on in that same frame 2.
  // In frame 3 the flag holds it.
  t.Frames(3);
  EXPECT_NE(std::find(list.events.begin(), list.events.end(), "after-other@2"), list.events.end());
  flag = true;
  t.Frames(2);
  EXPECT_EQ(list.events.back(), "after-flag");
  op->Complete();
  t.Frames(1);
  EXPECT_EQ(list.events.back(), "after-op");
}

TEST(RoutineSchedulerTest, EndOfFrameAndFixedUpdateWaits) {
  TestRuntime t(0.05);  // 0.05 s frames, 0.02 s fixed step: two or three fixed steps per frame
  EventList list;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  host->StartCoroutine([](EventList* l) -> Routine {
    co_yield WaitForEndOfFrame{};
    l->Add("eof@" + std::to_string(Time::frameCount()));
    // The end of frame 1 comes after its fixed steps, so this wait is met in the fixed steps of
    // frame 2.
    co_yield WaitForFixedUpdate{};
    l->Add("fixed@" + std::to_string(Time::frameCount()));
  }(&list));
  t.Frames(2);
  EXPECT_EQ(list.events, (V{"eof@1", "fixed@2"}));
}

// A routine started while a pass resumes routines waits for the next such pass.
TEST(RoutineSchedulerTest, RoutineStartedDuringAPassWaitsForTheNextPass) {
  TestRuntime t(0.05);  // two or three fixed steps per frame
  EventList list;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  // Static, so that the capture-free closure below can name it. The suffix is the fixed step
  // number, with 0.5 added to round: a fixed time of 0.08 s gives step 4 even if the division
  // lands just under it.
  static auto waitThenLog = [](EventList* l, const char* name, auto wait) -> Routine {
    co_yield wait;
    l->Add(std::string(name) + "@" + std::to_string(Time::frameCount()) + "." +
           std::to_string(static_cast<int>(Time::fixedTime() / 0.02f + 0.5f)));
  };
  host->StartCoroutine([](Host* h, EventList* l) -> Routine {
    co_yield WaitForEndOfFrame{};
    h->StartCoroutine(waitThenLog(l, "eof", WaitForEndOfFrame{}));
    co_yield WaitForFixedUpdate{};
    h->StartCoroutine(waitThenLog(l, "fixed", WaitForFixedUpdate{}));
  }(host, &list));
  t.Frames(3);
  // "frame.fixed steps so far": frame 1 has steps 1-2, frame 2 steps 3-5. The first routine
  // starts the end-of-frame one at the end of frame 1 and the fixed one in step 3.
  EXPECT_EQ(list.events, (V{"fixed@2.4", "eof@2.5"}));
}

// Guards against two g++ 12 coroutine faults: temporaries of a co_yield expression used after
// suspension, and stack growth with long chains of nested routines.
TEST(RoutineSchedulerTest, GuardTemporariesInYieldExpression) {
  TestRuntime t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int live = 0;
  std::string seen;
  host->StartCoroutine(TemporariesInYield(&live, &seen));
  EXPECT_EQ(live, 1);
  t.Frames(3);
  EXPECT_EQ(seen, "payload-7");
  EXPECT_EQ(live, 0);  // destroyed exactly once
}

TEST(RoutineSchedulerTest, GuardDeepNestingAndLongChainsDoNotGrowTheStack) {
  TestRuntime t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int reached = 0;
  auto deep = host->StartCoroutine(Deep(20000, &reached));
  EXPECT_EQ(reached, 1);
  t.Frames(1);
  EXPECT_TRUE(deep.IsFinished());
  int count = 0;
  auto chain = host->StartCoroutine(Chain(&count));
  EXPECT_EQ(count, 20000);
  EXPECT_TRUE(chain.IsFinished());
}

struct Marker {
  using EngineYieldValue = void;
  int value;
};
// Accepted although it owns a string: its constructor makes it no aggregate, unlike
// OwningAggregate. The padding takes it beyond 64 bytes, so a large value is tried as well as a
// small one.
struct Big {
  using EngineYieldValue = void;
  explicit Big(std::string t) : text(std::move(t)) {}
  std::string text;
  char padding[64] = {};
};
struct OwningAggregate {
  using EngineYieldValue = void;
  std::string text;
};
// Asks whether the call compiles, so a refused type has to drop out of overload resolution; an
// error inside the body of yield_value would break the build instead of giving false. V hides the
// vector alias here.
template <class V>
concept Yieldable = requires(Routine::promise_type p, V v) { p.yield_value(std::move(v)); };
static_assert(Yieldable<Marker>);
static_assert(Yieldable<Big>);
static_assert(!Yieldable<OwningAggregate>);  // the faulty form
Routine YieldsOwnValues(int* steps) {
  ++*steps;
  co_yield Marker{7};
  ++*steps;
  co_yield Big(std::string(40, 'x'));
  ++*steps;
}

// Values of the routine's own driver wait one frame under the engine's scheduler and stay
// readable in the promise.
TEST(RoutineSchedulerTest, OwnYieldValuesWaitOneFrameAndStayReadable) {
  TestRuntime t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int steps = 0;
  Routine r = YieldsOwnValues(&steps);
  EXPECT_NE(std::string(r.FunctionName()).find("YieldsOwnValues"), std::string::npos);
  // Release hands the raw handle to the test, which must then resume and destroy it itself. The
  // body has not run yet: the first resume carries it to the Marker.
  auto h = r.Release();
  h.resume();
  ASSERT_EQ(h.promise().wait.kind, Wait::Kind::Custom);
  ASSERT_NE(h.promise().wait.custom.Get<Marker>(), nullptr);
  EXPECT_EQ(h.promise().wait.custom.Get<Marker>()->value, 7);
  // Asking for a type other than the one held gives null, so a driver can probe for its own types
  // in turn.
  EXPECT_EQ(h.promise().wait.custom.Get<Big>(), nullptr);
  h.resume();
  ASSERT_NE(h.promise().wait.custom.Get<Big>(), nullptr);
  EXPECT_EQ(h.promise().wait.custom.Get<Big>()->text.size(), 40u);
  // The routine is still suspended at Big, so this frees its frame without making the third
  // increment. steps stands at 2 here and is reset for the scheduled run.
  h.destroy();

  steps = 0;
  auto c = host->StartCoroutine(YieldsOwnValues(&steps));
  EXPECT_EQ(steps, 1);
  t.Frames(1);
  EXPECT_EQ(steps, 2);
  t.Frames(1);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(c.IsFinished());
}

}  // namespace
