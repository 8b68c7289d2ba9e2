// Objects destroyed, moved or made from inside their own or a sibling's callbacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "EventRecorder.h"
#include "engine/CameraImpulse.h"
#include "engine/EventSystem.h"
#include "engine/ImmediateGui.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/VideoPlayer.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;

// Runs a hook from one chosen event.
class Hook : public Engine::Behaviour {
  KVRT_TYPE(Hook, Engine::Behaviour, "Tests.Hook")

 public:
  enum Event { kAwake, kEnable, kStart, kUpdate, kDisable, kDestroy };
  Hook() = default;
  // A copy carries the event and the function with it, so an instance made from a template runs
  // the same hook. Declaring this constructor is also what makes the explicit default one
  // necessary.
  Hook(const Hook&) = default;
  Event when = kAwake;
  std::function<void(Hook&)> fn;

 protected:
  void Awake() override { Run(kAwake); }
  void OnEnable() override { Run(kEnable); }
  void Start() override { Run(kStart); }
  void Update() override { Run(kUpdate); }
  void OnDisable() override { Run(kDisable); }
  void OnDestroy() override { Run(kDestroy); }

 private:
  // The function is moved to a local before the call because the hook may destroy this component,
  // and with it the member; the local keeps the callable and its captures alive until it returns.
  // Nothing after the call may touch a member.
  void Run(Event e) {
    if (e != when || !fn) return;
    auto f = std::move(fn);
    f(*this);
  }
};

// The object is gone when this returns, h included, so a hook that uses it must not read h
// afterwards.
void DestroyOwnObject(Hook& h) { Object::DestroyImmediate(h.gameObject()); }

// The object is made inactive, given the hook, a recording sibling and a recording child, then
// woken; the hook destroys its own object at once from the event under test.
TEST(RuntimeReentrancyTest, ObjectDestroyedAtOnceFromItsOwnCallback) {
  // A case with no trigger fires by itself as the object wakes and runs its first frame. The
  // disable and destroy cases need a push from outside once the object is up.
  struct Case {
    Hook::Event when;
    const char* name;
    std::function<void(GameObject*)> trigger;
  };
  const Case cases[] = {
      {Hook::kAwake, "awake", nullptr},
      {Hook::kEnable, "enable", nullptr},
      {Hook::kStart, "start", nullptr},
      {Hook::kUpdate, "update", nullptr},
      {Hook::kDisable, "disable by deactivation", [](GameObject* go) { go->SetActive(false); }},
      {Hook::kDisable, "disable by destroy", [](GameObject* go) { Object::Destroy(go); }},
      {Hook::kDestroy, "destroy", [](GameObject* go) { Object::Destroy(go); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the runtime so that it is destroyed after it: recorders still alive at
    // teardown write their last events into this list.
    EventList list;
    TestRuntime t;
    auto* go = GameObject::Create("a");
    // Keeps Awake back until the hook is armed and the sibling and child exist. On an active
    // object the hook would wake inside AddComponent, before its event and function were set.
    go->SetActive(false);
    auto* hook = go->AddComponent<Hook>();
    hook->when = c.when;
    hook->fn = DestroyOwnObject;
    go->AddComponent<Recorder>(&list, "sibling");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(go->transform());
    child->AddComponent<Recorder>(&list, "child");
    // A Ref reads as none once its object is destroyed, whereas the raw pointer would dangle. It
    // therefore guards the trigger and serves for the final check.
    Ref<GameObject> handle(go);
    go->SetActive(true);
    t.Frames(1);
    if (c.trigger && handle) c.trigger(go);
    // Object::Destroy does not act at once as DestroyImmediate does, so frames must run before the
    // handle is checked. They also show that no update list still holds a dead component.
    t.Frames(2);
    EXPECT_FALSE(handle);
    for (const char* who : {"sibling", "child"}) {
      // Depending on the event, the hook may destroy the object before its sibling or child has
      // woken. The counts must then be 0 and 0, otherwise 1 and 1: whatever woke is destroyed
      // exactly once, and whatever did not hears nothing.
      const auto awake = std::count(list.events.begin(), list.events.end(), std::string(who) + ":awake");
      const auto destroyed = std::count(list.events.begin(), list.events.end(), std::string(who) + ":destroy");
      EXPECT_EQ(destroyed, awake) << who;
    }
  }
}

TEST(RuntimeReentrancyTest, ChildThatDestroysItselfWhileItsParentIsDestroyedDoesNotHideItsSibling) {
  EventList list;
  TestRuntime t;
  auto* parent = GameObject::Create("parent");
  auto* first = GameObject::Create("first");
  first->transform()->SetParent(parent->transform());
  auto* hook = first->AddComponent<Hook>();
  // The first child drops out of the parent's child list while the parent's teardown is going
  // through it. A walk by index would then find the second child moved into the place just visited
  // and pass it over.
  hook->when = Hook::kDisable;
  hook->fn = DestroyOwnObject;
  auto* second = GameObject::Create("second");
  second->transform()->SetParent(parent->transform());
  Ref<GameObject> secondHandle(second);
  second->AddComponent<Recorder>(&list, "second");
  t.Frames(1);
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(std::count(list.events.begin(), list.events.end(), "second:destroy"), 1);
  t.Frames(2);  // the second child's behaviour is out of the update lists
}

TEST(RuntimeReentrancyTest, ChildMovedOutWhileItsParentIsDestroyedIsKeptAndItsSiblingDestroyed) {
  EventList list;
  TestRuntime t;
  auto* parent = GameObject::Create("parent");
  auto* leaving = GameObject::Create("leaving");
  leaving->transform()->SetParent(parent->transform());
  auto* hook = leaving->AddComponent<Hook>();
  hook->when = Hook::kDisable;
  // Leaving the parent in the middle of its teardown takes the child out of the destruction: it
  // becomes a root object and has to survive, while its sibling is still destroyed once.
  hook->fn = [](Hook& h) { h.transform()->SetParent(nullptr); };
  auto* staying = GameObject::Create("staying");
  staying->transform()->SetParent(parent->transform());
  staying->AddComponent<Recorder>(&list, "staying");
  Ref<GameObject> leavingHandle(leaving);
  t.Frames(1);
  Object::DestroyImmediate(parent);
  EXPECT_TRUE(leavingHandle);
  EXPECT_EQ(std::count(list.events.begin(), list.events.end(), "staying:destroy"), 1);
  t.Frames(2);
}

TEST(RuntimeReentrancyTest, ComponentRemovedDuringWakeDoesNotSkipTheNext) {
  EventList list;
  TestRuntime t;
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* hook = go->AddComponent<Hook>();
  hook->when = Hook::kAwake;
  // Removing itself shortens the component list during the wake, and the recorder behind it must
  // still be reached. No frame runs here, so the expected events stop at enable, before start.
  hook->fn = [](Hook& h) { h.gameObject()->RemoveComponent(&h); };
  go->AddComponent<Recorder>(&list);
  go->SetActive(true);
  EXPECT_EQ(list.events, (std::vector<std::string>{"awake", "enable"}));
}

TEST(RuntimeReentrancyTest, CopyThatDestroysItselfWhileWakingReadsAsNone) {
  TestRuntime t;
  auto* tmpl = GameObject::CreateTemplate("template");
  auto* hook = tmpl->AddComponent<Hook>();
  hook->when = Hook::kAwake;
  hook->fn = DestroyOwnObject;
  // The copy wakes, and so dies, inside Instantiate, which must answer null and not a pointer to a
  // destroyed object. The second call, through the component, works from the same template: the
  // first copy used up only its own function.
  EXPECT_EQ(GameObject::Instantiate(*tmpl), nullptr);
  EXPECT_EQ(GameObject::Instantiate(*hook), nullptr);
  t.Frames(1);
}

TEST(RuntimeReentrancyTest, ObjectMadeWhileItsSceneUnloadsIsDestroyedWithIt) {
  EventList list;
  TestRuntime t;
  Engine::SceneManager::RegisterScene("one", [&](Engine::Scene&) {
    auto* hook = GameObject::Create("dying")->AddComponent<Hook>();
    hook->when = Hook::kDestroy;
    // Runs while scene "one" is being unloaded, so the new object joins a scene that is already
    // going. It wakes at once and must be torn down with the rest and not carried into "two".
    hook->fn = [&](Hook&) { GameObject::Create("late")->AddComponent<Recorder>(&list); };
  });
  Engine::SceneManager::RegisterScene("two", [](Engine::Scene&) {});
  Engine::SceneManager::LoadScene("one");
  t.Frames(1);
  Engine::SceneManager::LoadScene("two");
  t.Frames(2);
  // There is no start between enable and disable, because the object does not live to see an
  // update.
  EXPECT_EQ(list.events, (std::vector<std::string>{"awake", "enable", "disable", "destroy"}));
  EXPECT_EQ(GameObject::Find("late"), nullptr);
}

TEST(RuntimeReentrancyTest, SceneEventListenerThatThrowsIsLogged) {
  TestRuntime t;
  Engine::SceneManager::RegisterScene("one", [](Engine::Scene&) {});
  Engine::SceneManager::sceneLoaded().Add([](Engine::Scene&, Engine::LoadSceneMode) { throw std::runtime_error("on load"); });
  // Loading "one" also unloads the scene it replaces, so this listener fires once in the same
  // frame.
  Engine::SceneManager::sceneUnloaded().Add([](Engine::Scene&) { throw std::runtime_error("on unload"); });
  auto op = Engine::SceneManager::LoadSceneAsync("one");
  op->completed.Add([](Engine::AsyncOperation&) { throw std::runtime_error("completed"); });
  // Each exception is caught and logged at its own listener, so one failure neither stops the
  // other two nor keeps the operation from finishing.
  EXPECT_NO_THROW(t.Frames(1));
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(t.log().Count("on load", Engine::LogLevel::Exception), 1u);
  EXPECT_EQ(t.log().Count("on unload", Engine::LogLevel::Exception), 1u);
  EXPECT_EQ(t.log().Count("completed", Engine::LogLevel::Exception), 1u);
}

TEST(RuntimeReentrancyTest, ExceptionAfterDestroyingItsOwnObjectIsLoggedWithoutContext) {
  // Reads the context as the standard-error sink does.
  struct NamingSink final : Engine::LogSink {
    std::vector<std::string> names;
    void Write(Engine::LogLevel, std::string_view, const Object* context) override {
      // Reads the object's name through the context, so a context that still pointed at the
      // destroyed object would be a use of freed memory. An empty name stands for no context.
      names.push_back(context ? context->name() : "");
    }
  } sink;
  TestRuntime t;
  Engine::Debug::AddSink(&sink);
  for (auto when : {Hook::kAwake, Hook::kUpdate}) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* hook = go->AddComponent<Hook>();
    hook->when = when;
    hook->fn = [](Hook& h) {
      Object::DestroyImmediate(h.gameObject());
      throw std::runtime_error("after destroy");
    };
    go->SetActive(true);
    t.Frames(2);
  }
  // The sink is a local of this test, so it must be unregistered before it goes out of scope.
  Engine::Debug::RemoveSink(&sink);
  EXPECT_EQ(t.log().Count("after destroy", Engine::LogLevel::Exception), 2u);
  // Two entries, one from Awake and one from Update, also show that nothing else was logged while
  // the sink was registered.
  EXPECT_EQ(sink.names, (std::vector<std::string>{"", ""}));
}

TEST(RuntimeReentrancyTest, ChildAddedWhileItsParentIsDestroyedLeavesTheUpdateLists) {
  EventList list;
  TestRuntime t;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  auto* hook = child->AddComponent<Hook>();
  hook->when = Hook::kDestroy;
  // The child's OnDestroy hangs a new, awake object on the parent that is itself being destroyed,
  // after the teardown has already reached the parent's children.
  hook->fn = [&](Hook& h) {
    auto* late = GameObject::Create("late");
    late->AddComponent<Recorder>(&list);
    late->transform()->SetParent(h.transform()->parent());
  };
  t.Frames(1);
  Object::DestroyImmediate(parent);
  // Drops the events of the late object's waking and teardown. Anything recorded from here on
  // would be an update of an object that should be gone.
  list.Clear();
  t.Frames(2);
  EXPECT_TRUE(list.events.empty());
}

// A runtime that lives until the program ends (a benchmark's or a tool's static) is torn down by
// the exit handlers after whatever the engine first needed during the run: its last walk over
// the scene must not use storage already released (a heap fault, once a walk outgrows it).
TEST(RuntimeReentrancyTest, RuntimeDestroyedAtProgramExitTearsItsSceneDown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no walk before the runtime
  // The block runs in a child process, and the test passes only if that process ends with code 0;
  // a crash in the exit handlers fails it. Statics are destroyed in reverse order of construction,
  // so storage first built after the runtime would go before it. The early DestroyImmediate forces
  // that order, and the 64 children make the last walk larger than the first.
  EXPECT_EXIT(
      {
        static Engine::Runtime runtime{[] {
          Engine::RuntimeOptions options;
          // Each of the two exit tests has its own directory, so they do not share files when run
          // side by side.
          options.dataRoot = std::filesystem::temp_directory_path() / "kvrt-exit-teardown";
          return options;
        }()};
        Object::DestroyImmediate(GameObject::Create("first walk"));
        auto* parent = GameObject::Create("parent");
        for (int i = 0; i < 64; ++i) GameObject::Create("child")->transform()->SetParent(parent->transform());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The same runtime's teardown empties the engine's stores the run first filled after the runtime
// was made (queued GUI answers, impulses, temporary textures, the video table, the current event
// system) and may still log: none of them may be released before it.
TEST(RuntimeReentrancyTest, RuntimeDestroyedAtProgramExitResetsStoresMadeAfterIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: every store made after the runtime
  // std::exit runs the destructors of statics, which is what tears the runtime down here. The hook
  // on the logger object writes a message from OnDestroy, so logging is exercised in the middle of
  // that teardown. The long strings force heap storage, which makes a use after release easier to
  // notice than text kept inside the string object.
  EXPECT_EXIT(
      {
        static Engine::Runtime runtime{[] {
          Engine::RuntimeOptions options;
          options.dataRoot = std::filesystem::temp_directory_path() / "kvrt-exit-stores";
          return options;
        }()};
        GameObject::Create("Events")->AddComponent<Engine::EventSystem>();
        auto* logger = GameObject::Create("Logger")->AddComponent<Hook>();
        logger->when = Hook::kDestroy;
        logger->fn = [](Hook&) { Engine::Debug::Log("the logger is torn down with its runtime"); };
        runtime.RunFrames(1);
        Engine::ImmediateGui::Press("a control named long enough to hold its own storage");
        Engine::ImpulseManager::Emit({}, {}, {1, 0, 0});
        Engine::RenderTexture::GetTemporary(16, 16);
        Engine::VideoPlayer::SetUrlTable({{"a video address long enough to hold its own storage", {}}});
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
