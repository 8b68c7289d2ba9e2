/*
 * Drives coroutines frame by frame through a test runtime to pin down typed results, cancellation,
 * exceptions and object lifetime. A wrapper runs an inner routine, keeps its result or exception,
 * and hands it out through Value. The controller tests cover a routine that owns a game object and
 * ends with its requester. The last tests cover a timer advanced by hand and a singleton found or
 * created on demand. Starting a routine already runs its first step, which the step and frame
 * counts below rely on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "support/RoutineHost.h"
#include "support/TestRuntime.h"
#include "core/CoreDoNotDestroyOnLoad.h"
#include "util/core/QXLMonoSingleton.h"
#include "util/core/RoutineCancelledException.h"
#include "core/routines/RoutineController.h"
#include "util/core/SceneBehaviourExt.h"
#include "util/core/UpdateTimer.h"

namespace {

// Progress is kept outside the coroutine so a test can read it after the routine has ended. The
// routines hold a pointer to it, so it must outlive them.
struct RoutineSteps {
  int steps = 0;
  bool tailRan = false;
};

// Counts one step before and one after a frame, then yields a result. Both assignments to tailRan
// lie behind the result, so either would reveal that the wrapper resumed the routine too far.
Engine::Routine FrameThenResult(RoutineSteps* s) {
  ++s->steps;
  co_yield nullptr;
  ++s->steps;
  co_yield RoutineT<std::string>::Result("done");
  s->tailRan = true;
  co_yield nullptr;
  s->tailRan = true;
}

// The step is counted after both waits, so it shows that the outer routine waited for the nested
// one to finish.
Engine::Routine NestedTwoFrames(RoutineSteps* s) {
  co_yield nullptr;
  co_yield nullptr;
  ++s->steps;
}

Engine::Routine NestedThenResult(RoutineSteps* s) {
  co_yield NestedTwoFrames(s);
  co_yield RoutineT<std::string>::Result("after nested");
}

Engine::Routine ThrowsOnThirdStep() {
  co_yield nullptr;
  co_yield nullptr;
  throw std::runtime_error("third step failed");
}

Engine::Routine EndsWithoutResult() { co_yield nullptr; }

Engine::Routine WaitsSeconds(RoutineSteps* s) {
  co_yield Engine::WaitForSeconds{1.0f};
  ++s->steps;
}

// The runtime is declared first because the host object can be created only while one exists.
// Frames last 0.1 s, which the timed tests count on.
class RoutineTTest : public ::testing::Test {
 protected:
  TestRuntime rt_{0.1};
  TestSupport::RoutineHost* host_ = TestSupport::RoutineHost::Create();
};

TEST_F(RoutineTTest, ResultEndsTheWrapperAndTheRestNeverRuns) {
  RoutineSteps s;
  auto routine = SceneBehaviourExt::StartRoutine<std::string>(host_, FrameThenResult(&s));
  // Reading the value early does not raise; it gives the default, here an empty string.
  EXPECT_EQ(routine->Value(), "");
  EXPECT_TRUE(routine->handle.IsRunning());
  rt_.Frames(2);
  EXPECT_EQ(routine->Value(), "done");
  EXPECT_TRUE(routine->handle.IsFinished());
  rt_.Frames(3);
  EXPECT_EQ(s.steps, 2);
  EXPECT_FALSE(s.tailRan);
}

TEST_F(RoutineTTest, NestedRoutinesAndTimedWaitsAreWaitedFor) {
  RoutineSteps s;
  auto nested = SceneBehaviourExt::StartRoutine<std::string>(host_, NestedThenResult(&s));
  rt_.Frames(1);
  EXPECT_EQ(nested->Value(), "");
  rt_.Frames(2);
  EXPECT_EQ(s.steps, 1);
  EXPECT_EQ(nested->Value(), "after nested");

  RoutineSteps timed;
  auto seconds = SceneBehaviourExt::StartRoutine<int>(host_, WaitsSeconds(&timed));
  rt_.Frames(5);  // 0.5 s of the 1 s wait
  EXPECT_EQ(timed.steps, 0);
  EXPECT_TRUE(seconds->handle.IsRunning());
  // Twelve frames in all make 1.2 s, past the one-second wait with room for rounding.
  rt_.Frames(7);
  EXPECT_EQ(timed.steps, 1);
  EXPECT_TRUE(seconds->handle.IsFinished());
}

TEST_F(RoutineTTest, EndWithoutResultGivesTheDefault) {
  auto routine = SceneBehaviourExt::StartRoutine<int>(host_, EndsWithoutResult());
  rt_.Frames(3);
  EXPECT_TRUE(routine->handle.IsFinished());
  EXPECT_EQ(routine->Value(), 0);
}

TEST_F(RoutineTTest, CancelBeforeTheFirstStepRaisesFromValue) {
  RoutineSteps s;
  // Built by hand because StartRoutine would already run the first step, leaving no moment to
  // cancel before it.
  auto routine = std::make_shared<RoutineT<std::string>>();
  routine->Cancel();
  routine->handle = host_->StartCoroutine(routine->InternalRoutine(FrameThenResult(&s)));
  EXPECT_TRUE(routine->handle.IsFinished());
  // The inner routine was never entered.
  EXPECT_EQ(s.steps, 0);
  EXPECT_THROW(
      {
        try {
          (void)routine->Value();
        } catch (const RoutineCancelledException& e) {
          EXPECT_STREQ(e.what(), "Coroutine was cancelled");
          // Thrown again so that the outer check sees the exception type, while the inner one has
          // compared the message.
          throw;
        }
      },
      RoutineCancelledException);
}

TEST_F(RoutineTTest, CancelWhileRunningStopsAtTheNextStep) {
  RoutineSteps s;
  auto routine = SceneBehaviourExt::StartRoutine<std::string>(host_, FrameThenResult(&s));
  routine->Cancel();
  rt_.Frames(2);
  // The one step ran at the start. Cancel does not interrupt anything itself; the wrapper notices
  // it when next resumed and leaves the inner routine where it was.
  EXPECT_EQ(s.steps, 1);
  EXPECT_THROW((void)routine->Value(), RoutineCancelledException);
}

TEST_F(RoutineTTest, ExceptionIsKeptForValueAndNotReportedByTheEngine) {
  auto routine = SceneBehaviourExt::StartRoutine<int>(host_, ThrowsOnThirdStep());
  rt_.Frames(3);
  EXPECT_TRUE(routine->handle.IsFinished());
  // The wrapper catches the exception and keeps it, so the caller learns of it through Value and
  // not from the log.
  EXPECT_FALSE(rt_.log().Contains("third step failed"));
  EXPECT_THROW(
      {
        try {
          (void)routine->Value();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "third step failed");
          throw;
        }
      },
      std::runtime_error);
}

// The callback receives the mapped value, which is ten times the elapsed fraction.
TEST_F(RoutineTTest, OverTimeCallsFromZeroToOne) {
  std::vector<float> calls;
  auto run = [&](float duration) {
    calls.clear();
    host_->StartCoroutine(SceneBehaviourExt::OverTime(
        host_, duration, [](float t) { return t * 10.0f; }, [&](float v) { calls.push_back(v); }));
    rt_.Frames(6);
  };
  // The fractions are 0, 1/3, 2/3 and 1, giving 0, 3.333, 6.667 and 10. Six frames run, so a call
  // after the end would show up as a fifth entry.
  run(0.3f);  // frames of 0.1 s
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_FLOAT_EQ(calls[0], 0.0f);
  EXPECT_NEAR(calls[1], 3.333f, 1e-2);
  EXPECT_NEAR(calls[2], 6.667f, 1e-2);
  EXPECT_FLOAT_EQ(calls[3], 10.0f);
  // With no duration there is one call, straight at the end value.
  run(0.0f);
  EXPECT_EQ(calls, std::vector<float>{10.0f});
}

Engine::Routine CountFrames(int* frames, int n) {
  for (int i = 0; i < n; ++i) {
    ++*frames;
    co_yield nullptr;
  }
}

class RoutineControllerTest : public ::testing::Test {
 protected:
  // Each controller gets a game object of its own, because finishing destroys that object. The
  // routine is moved in, so the caller's copy must not be used afterwards.
  RoutineController* Controller(const char* name, Engine::Routine routine, Engine::Object* requester) {
    auto* controller = Engine::GameObject::Create(name)->AddComponent<RoutineController>();
    controller->Setup(std::move(routine), requester);
    return controller;
  }
  TestRuntime rt_;
  Engine::GameObject* requester_ = Engine::GameObject::Create("Requester");
};

TEST_F(RoutineControllerTest, RunsTheRoutineThenDestroysItsObject) {
  int frames = 0;
  RoutineController* controller = Controller("Loader", CountFrames(&frames, 3), requester_);
  // Taken while the controller is alive. The reference turns false once the object is destroyed,
  // whereas the raw controller pointer must not be used after that.
  Engine::Ref<Engine::GameObject> object = controller->gameObject();
  controller->StartCoroutine(controller->StartRoutine());
  EXPECT_EQ(controller->state(), RoutineState::Running);
  EXPECT_NE(controller->GetComponent<CoreDoNotDestroyOnLoad>(), nullptr);
  // The start counted frame one and these two count the second and third, so the routine has not
  // yet run off its end.
  rt_.Frames(2);
  EXPECT_TRUE(object);
  rt_.Frames(2);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(object);
}

TEST_F(RoutineControllerTest, DeadRequesterEndsTheRoutine) {
  int frames = 0;
  RoutineController* controller = Controller("Loader", CountFrames(&frames, 100), requester_);
  Engine::Ref<Engine::GameObject> object = controller->gameObject();
  controller->StartCoroutine(controller->StartRoutine());
  rt_.Frames(2);
  Engine::Object::Destroy(requester_);
  rt_.Frames(3);
  EXPECT_FALSE(object);
  // Left alone, the routine would count one at the start and five more over the five frames,
  // reaching 6. Anything less shows that it stopped early.
  EXPECT_LT(frames, 6);
}

TEST_F(RoutineControllerTest, SecondStartRaisesAndNullObjectsAreLogged) {
  int frames = 0;
  RoutineController* controller = Controller("NULL holder", CountFrames(&frames, 10), requester_);
  controller->StartCoroutine(controller->StartRoutine());
  EXPECT_TRUE(rt_.log().Contains("====================== NULL ROUTINE OBJECT for "));
  controller->StartCoroutine(controller->StartRoutine());
  EXPECT_TRUE(rt_.log().Contains("Unable to start coroutine in state: Running")) << rt_.log().Dump();
  // The refused second start leaves the first run and its state untouched.
  EXPECT_EQ(controller->state(), RoutineState::Running);

  RoutineController* empty = Controller("NULL empty", Engine::Routine(), requester_);
  Engine::Ref<Engine::GameObject> object = empty->gameObject();
  empty->StartCoroutine(empty->StartRoutine());
  EXPECT_TRUE(rt_.log().Contains("====================== NULL ROUTINE OBJECT ======================"));
  // An empty routine finishes at once, but its object lives until the next frame, so the state is
  // read before that frame runs.
  EXPECT_EQ(empty->state(), RoutineState::Finished);
  rt_.Frames(1);
  EXPECT_FALSE(object);
}

TEST(UpdateTimerTest, FiresOnceWithoutAutoReset) {
  int fired = 0;
  UpdateTimer timer(2.5f, [&] { ++fired; }, false);
  std::vector<bool> answers;
  for (int i = 0; i < 4; ++i) answers.push_back(timer.Update(1.0f));
  // The total passes 2.5 on the third call, at 3.0. The fourth call is past it too but does not
  // fire again.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(fired, 1);
  // Time keeps adding up after firing and the progress is not capped: 4.0 / 2.5 = 1.6.
  EXPECT_FLOAT_EQ(timer.Progress(), 1.6f);
  timer.Reset();
  EXPECT_FALSE(timer.Update(2.0f));
  // Reset arms the timer again, and reaching the duration exactly, 2.0 + 0.5, is enough to fire.
  EXPECT_TRUE(timer.Update(0.5f));
  EXPECT_EQ(fired, 2);
}

TEST(UpdateTimerTest, AutoResetDropsTheTimeBeyondTheDuration) {
  UpdateTimer timer(1.0f, true);
  EXPECT_TRUE(timer.Update(1.6f));
  EXPECT_FLOAT_EQ(timer.elapsed(), 0.0f);
  // Had the extra 0.6 been carried over, the total would be 1.2 and this call would fire.
  EXPECT_FALSE(timer.Update(0.6f));
  EXPECT_TRUE(timer.Update(0.4f));

  UpdateTimer manual(1.0f, false);
  manual.OnElapsed();
  // Calling OnElapsed by hand counts as having fired, so a timer without auto reset stays silent
  // however much time passes.
  EXPECT_FALSE(manual.Update(5.0f));
  // Switching auto reset on clears the elapsed time and arms the timer again.
  manual.SetAutoReset(true);
  EXPECT_FLOAT_EQ(manual.elapsed(), 0.0f);
  EXPECT_TRUE(manual.Update(1.0f));
}

// Counts how often Init runs, which shows when an instance is taken into use.
class SingletonProbe : public QXLMonoSingleton<SingletonProbe> {
  KVRT_TYPE(SingletonProbe, QXLMonoSingleton<SingletonProbe>, "Tests.SingletonProbe")

 public:
  int inits = 0;

 protected:
  void Init() override { ++inits; }
};

TEST(QXLMonoSingletonTest, CreatesATemporaryInstanceOnce) {
  TestRuntime rt;
  SingletonProbe* first = SingletonProbe::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Temp Instance of Tests.SingletonProbe");
  EXPECT_EQ(SingletonProbe::instance(), first);
  EXPECT_EQ(rt.log().Count("No instance of Tests.SingletonProbe, a temporary one is created."), 1u);
  EXPECT_EQ(first->inits, 1);

  // A later T does not replace it; disabling the instance lets the next look-up find that one.
  SingletonProbe* second = Engine::GameObject::Create("Second")->AddComponent<SingletonProbe>();
  EXPECT_EQ(SingletonProbe::instance(), first);
  // Adding the component does not initialise it; Init runs when a look-up picks it, as the count
  // after the switch shows.
  EXPECT_EQ(second->inits, 0);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(SingletonProbe::instance(), second);
  EXPECT_EQ(second->inits, 1);
  Engine::Object::Destroy(second->gameObject());
  // Destruction takes effect with the frame, so the look-up must come after it.
  rt.Frames(1);
  SingletonProbe* third = SingletonProbe::instance();
  ASSERT_NE(third, nullptr);
  // The first instance still exists but is inactive, so it is passed over and a second temporary
  // one is created.
  EXPECT_NE(third, first);
  EXPECT_EQ(rt.log().Count("a temporary one is created."), 2u);
}

}  // namespace
