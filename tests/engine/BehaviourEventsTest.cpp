/*
 * Runs scripted scenes through a test runtime and compares the callbacks a behaviour receives with
 * the exact expected sequence. A Recorder component appends a name to a shared event list for each
 * callback, with a tag in front when it is given one, and can run a lambda in the middle of a
 * callback to change the scene there. Clearing the list between steps limits the next comparison
 * to what happened since. Together the tests fix the order of events for activation, destruction,
 * exceptions, quitting and changes made during an update.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EventRecorder.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using V = std::vector<std::string>;

TEST(BehaviourTest, NewBehaviourGetsAwakeEnableStartUpdateInOrder) {
  EventList list;
  TestRuntime t;
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&list);
  EXPECT_EQ(list.events, (V{"awake", "enable"}));  // at once, as AddComponent returns
  t.Frames(1);
  // 1/60 s per frame with a 0.02 s fixed step: the first frame has no fixed step yet.
  EXPECT_EQ(list.events, (V{"awake", "enable", "start", "update", "late"}));
  list.Clear();
  t.Frames(1);
  // Two frames add up to about 0.033 s, past one 0.02 s step but short of the second at 0.04 s, so
  // exactly one fixed step runs, ahead of update. Start is not sent again.
  EXPECT_EQ(list.events, (V{"fixed", "update", "late"}));
}

TEST(BehaviourTest, InactiveObjectWakesOnFirstActivation) {
  EventList list;
  TestRuntime t;
  auto* go = GameObject::Create("a");
  // Deactivated before the component is added, so awake is held back too, however many frames
  // pass.
  go->SetActive(false);
  go->AddComponent<Recorder>(&list);
  t.Frames(2);
  EXPECT_TRUE(list.events.empty());
  go->SetActive(true);
  EXPECT_EQ(list.events, (V{"awake", "enable"}));
  // A second activation repeats enable but not awake, which a component gets once.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(list.events, (V{"awake", "enable", "disable", "enable"}));
}

TEST(BehaviourTest, DisabledComponentIsAwakeButNotEnabledNorStarted) {
  EventList list;
  TestRuntime t;
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&list);
  // Switched off while the object is still inactive. Activating the object then sends awake alone;
  // enable and start wait for the component's own switch.
  r->SetEnabled(false);
  go->SetActive(true);
  t.Frames(2);
  EXPECT_EQ(list.events, (V{"awake"}));
  r->SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(list.events, (V{"awake", "enable", "start", "update", "late"}));
}

TEST(BehaviourTest, DestroyTakesEffectAtEndOfFrame) {
  EventList list;
  TestRuntime t;
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&list);
  // The raw pointers may not be used once the frame has ended, so the later checks go through
  // these handles.
  Ref<GameObject> handle(go);
  Ref<Recorder> rh(r);
  bool answeredDuringFrame = false;
  r->onUpdate = [&] {
    Object::Destroy(go);
    // Read inside the callback, where the object must still answer although its destruction is
    // already pending.
    answeredDuringFrame = static_cast<bool>(handle) && go->IsDestroyPending();
  };
  t.Frames(1);
  EXPECT_TRUE(answeredDuringFrame);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(rh);
  EXPECT_TRUE(handle.WasDestroyed());
  EXPECT_EQ(list.events, (V{"awake", "enable", "start", "update", "late", "disable", "destroy"}));
}

TEST(BehaviourTest, DestroyImmediateAndDelayedDestroy) {
  TestRuntime t(0.1);
  auto* a = GameObject::Create("a");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(a->transform());
  Ref<GameObject> ha(a), hc(child);
  // No frame runs here: the object and its child are gone when the call returns.
  Object::DestroyImmediate(a);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hc);

  auto* b = GameObject::Create("b");
  Ref<GameObject> hb(b);
  // With 0.1 s frames, three frames reach 0.3 s, short of the 0.35 s delay, and the fourth reaches
  // 0.4 s.
  Object::Destroy(b, 0.35f);
  t.Frames(3);
  EXPECT_TRUE(hb);
  t.Frames(1);
  EXPECT_FALSE(hb);
}

TEST(BehaviourTest, NoneHandleThrowsAndTheFrameLoopLogsIt) {
  EventList list;  // outlives the runtime, whose teardown still records events
  TestRuntime t;
  Ref<GameObject> none;
  EXPECT_THROW(none->name(), Engine::MissingReferenceError);
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&list);
  auto* other = GameObject::Create("b");
  Ref<GameObject> gone(other);
  Object::DestroyImmediate(other);
  // Using the handle of a destroyed object throws inside the update. The frame loop has to catch
  // that, log it once and go on to the next behaviour.
  r->onUpdate = [&] { (void)gone->name(); };
  auto* second = GameObject::Create("c")->AddComponent<Recorder>(&list, "c");
  (void)second;
  t.Frames(1);
  EXPECT_EQ(t.log().Count("has been destroyed or was never assigned", Engine::LogLevel::Exception), 1u);
  // The other behaviour still ran.
  EXPECT_NE(std::find(list.events.begin(), list.events.end(), "c:update"), list.events.end());
}

TEST(BehaviourTest, ExceptionInAwakeIsLoggedAndObjectStillEnables) {
  EventList list;
  TestRuntime t;
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&list);
  r->onAwake = [] { throw std::runtime_error("boom"); };
  go->SetActive(true);
  // The exception stays inside SetActive and reaches only the log; enable still follows the failed
  // awake.
  EXPECT_EQ(t.log().Count("boom", Engine::LogLevel::Exception), 1u);
  EXPECT_EQ(list.events, (V{"awake", "enable"}));
}

TEST(BehaviourTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  Engine::RuntimeOptions noFixed;
  // A 100 s fixed step is never reached in these few frames, which keeps "fixed" out of the
  // expected lists.
  noFixed.fixedDeltaTime = 100.0f;
  EventList list;
  TestRuntime t(1.0 / 60.0, noFixed);
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&list, "a");
  t.Frames(1);
  list.Clear();
  r->onUpdate = [&] {
    r->onUpdate = nullptr;
    GameObject::Create("b")->AddComponent<Recorder>(&list, "b");
  };
  t.Frames(1);
  // The new behaviour wakes at once, in the middle of a's update, but gets no update or late
  // update in this frame.
  EXPECT_EQ(list.events, (V{"a:update", "b:awake", "b:enable", "a:late"}));
  list.Clear();
  t.Frames(1);
  // Pending starts run before the frame's updates, so b:start comes even before a:update.
  EXPECT_EQ(list.events, (V{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST(BehaviourTest, QuitSendsQuitEventsAndStopsTheLoop) {
  EventList list;
  TestRuntime t;
  GameObject::Create("a")->AddComponent<Recorder>(&list);
  int quitting = 0;
  Engine::Application::quitting().Add([&] { ++quitting; });
  t.Frames(1);
  list.Clear();
  t.rt().Quit(3);
  // The quit event is delivered within the Quit call, without another frame.
  EXPECT_EQ(list.events, (V{"quit"}));
  EXPECT_EQ(quitting, 1);
  EXPECT_TRUE(t.rt().HasQuit());
  EXPECT_EQ(t.rt().ExitCode(), 3);
  t.Frames(5);
  EXPECT_EQ(list.events, (V{"quit"}));
}

TEST(BehaviourTest, DisabledAndReEnabledInOneFrameIsUpdatedOnceInItsPlace) {
  Engine::RuntimeOptions noFixed;
  noFixed.fixedDeltaTime = 100.0f;
  EventList list;
  TestRuntime t(1.0 / 60.0, noFixed);
  auto* a = GameObject::Create("a")->AddComponent<Recorder>(&list, "a");
  auto* b = GameObject::Create("b")->AddComponent<Recorder>(&list, "b");
  auto* c = GameObject::Create("c")->AddComponent<Recorder>(&list, "c");
  t.Frames(1);
  // a toggles c before c's turn; b toggles itself during its own update.
  a->onUpdate = [&] {
    a->onUpdate = nullptr;
    c->SetEnabled(false);
    c->SetEnabled(true);
  };
  b->onUpdate = [&] {
    b->onUpdate = nullptr;
    b->SetEnabled(false);
    b->SetEnabled(true);
  };
  list.Clear();
  t.Frames(1);
  // c was toggled before its turn and still updates once, after b. b was toggled during its own
  // turn and is not updated a second time.
  EXPECT_EQ(list.events, (V{"a:update", "c:disable", "c:enable", "b:update", "b:disable", "b:enable", "c:update",
                            "a:late", "b:late", "c:late"}));
  list.Clear();
  t.Frames(1);
  EXPECT_EQ(list.events, (V{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));
}

TEST(BehaviourTest, ObjectDestroyedByAnotherOnDestroyGoesAtTheSameFrameEnd) {
  Engine::RuntimeOptions noFixed;
  noFixed.fixedDeltaTime = 100.0f;
  EventList list;
  TestRuntime t(1.0 / 60.0, noFixed);
  struct Chain : Engine::Behaviour {
    Ref<GameObject> next;
    // Asks for another object's destruction while the frame-end destruction is already under way.
    void OnDestroy() override { Object::Destroy(next.get()); }
  };
  auto* first = GameObject::Create("first");
  auto* second = GameObject::Create("second");
  second->AddComponent<Recorder>(&list);
  first->AddComponent<Chain>()->next = second;
  Ref<GameObject> handle(second);
  t.Frames(1);
  Object::Destroy(first);
  list.Clear();
  t.Frames(1);
  EXPECT_FALSE(handle);
  // Destroy was called between frames, so both objects live through one more frame. The second one
  // then goes in that same frame end, not one frame later.
  EXPECT_EQ(list.events, (V{"update", "late", "disable", "destroy"}));
}

}  // namespace
