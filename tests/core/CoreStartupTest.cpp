/*
 * Checks how a core starts, extends and lets go of its managers, first on a small core with three
 * recording managers, then on Core and SplashCore. A typical test fills the manager fields with
 * templates or placed objects, wakes the core, steps frames and compares the shared event list
 * with the expected one. Managers write their own steps there and the bus hooks add what is sent,
 * so one list gives the order across both. That list is global: a test that looks only at a later
 * phase clears it first, and the fixtures empty it between tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreTestSupport.h"
#include "core/CoreBaseImpl.h"
#include "core/routines/GCR.h"
#include "core/CoreDoNotDestroyOnLoad.h"

using namespace coretest;

namespace coretest {

// A: no init routine. B: an init routine lasting three frames and a finish routine.
// C: a finish routine.
class ManagerA : public ManagerBase {
  KVRT_TYPE(ManagerA, ManagerBase, "coretest.ManagerA")

 public:
  ManagerA() = default;
  ManagerA(const ManagerA& other) = default;
  void Init() override {
    Record("Init A");
    if (failInit) throw std::runtime_error("A broke");
  }
  // Class-wide and so alive beyond a test: whoever sets it has to set it back, or ManagerA breaks
  // in the tests that follow.
  inline static bool failInit = false;
};

class ManagerB : public ManagerBase {
  KVRT_TYPE(ManagerB, ManagerBase, "coretest.ManagerB")

 public:
  ManagerB() = default;
  ManagerB(const ManagerB& other) = default;
  void Init() override { Record("Init B"); }
  bool HasInitRoutine() override { return true; }
  Engine::Routine InitRoutine() override {
    Record("B init begins");
    // Each yield of nullptr waits for one frame, so the routine is still open after two frames,
    // which the first test relies on.
    for (int i = 0; i < 3; ++i) co_yield nullptr;
    Record("B init ends");
  }
  bool HasFinishRoutine() override { return true; }
  Engine::Routine FinishRoutine() override {
    Record("B finish begins");
    co_yield nullptr;
    Record("B finish ends");
  }
};

class ManagerC : public ManagerBase {
  KVRT_TYPE(ManagerC, ManagerBase, "coretest.ManagerC")

 public:
  ManagerC() = default;
  ManagerC(const ManagerC& other) = default;
  void Init() override { Record("Init C"); }
  bool HasFinishRoutine() override { return true; }
  Engine::Routine FinishRoutine() override {
    Record("C finish begins");
    co_yield nullptr;
    Record("C finish ends");
  }
};

class TestCore : public CoreBase<TestCore> {
  KVRT_TYPE(TestCore, CoreBase<TestCore>, "coretest.TestCore")

 public:
  TestCore() = default;
  TestCore(const TestCore& other) = default;
  Engine::Ref<ManagerBase> a, b, c;
  // The order of the table is the order in which the managers are set up. An entry pairs the
  // field's name, used in the core's error messages, with the type name and the member. The array
  // is static, so the returned span stays valid.
  static std::span<const CoreManagerField<TestCore>> ManagerFields() {
    static constexpr CoreManagerField<TestCore> kFields[] = {
        {"a", "coretest.ManagerA", &TestCore::a},
        {"b", "coretest.ManagerB", &TestCore::b},
        {"c", "coretest.ManagerC", &TestCore::c},
    };
    return kFields;
  }
  void OnManagersInitialized() override { Record("OnManagersInitialized"); }
};

}  // namespace coretest

// Builds the template's members for this core here. It needs the complete TestCore above and has
// to stand outside the anonymous namespace below.
template class CoreBase<coretest::TestCore>;

namespace {

class CoreBaseTest : public ::testing::Test {
 protected:
  // Declared before the runtime, so the statics are cleared and the bus hooks set before it
  // starts, and the hooks are removed only after it is gone.
  FreshStatics fresh_;
  TestRuntime t;
};

TEST_F(CoreBaseTest, InitialisesManagersInOrderThenFinishRoutinesThenCoreLoaded) {
  TestCore* core = MakeCore<TestCore>([](TestCore& c) {
    c.a = MakeTemplate<ManagerA>("tplA");
    c.b = MakeTemplate<ManagerB>("tplB");
    c.c = MakeTemplate<ManagerC>("tplC");
  });
  // A is set up at once; B's init routine holds C back.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Init A", "Init B", "B init begins"}));
  EXPECT_FALSE(TestCore::Loaded());
  t.Frames(2);
  EXPECT_EQ(CountEvent("Init C"), 0u);
  t.Frames(10);
  // No finish routine starts before the last init is through, and C's waits for the end of B's.
  // Each is announced just ahead of its start; A has none, so nothing is sent for it.
  // OnManagersInitialized comes after CoreLoaded.
  const std::vector<std::string> expected = {
      "Init A",          "Init B",      "B init begins", "B init ends",    "Init C",
      "send OnCoreFinishManager ManagerB", "B finish begins", "B finish ends",
      "send OnCoreFinishManager ManagerC", "C finish begins", "C finish ends",
      "send CoreLoaded", "OnManagersInitialized"};
  EXPECT_EQ(Events(), expected);
  EXPECT_TRUE(TestCore::Loaded());
  EXPECT_EQ(TestCore::instance(), core);
  for (ManagerBase* m : TestCore::GetManagerList(core)) {
    EXPECT_TRUE(m->loaded && m->inited && m->initedByCore) << m->name();
    EXPECT_FALSE(m->sceneManager);
  }
}

TEST_F(CoreBaseTest, ManagerWhoseInitThrowsIsLoggedAndTheOthersStillStart) {
  ManagerA::failInit = true;
  MakeCore<TestCore>([](TestCore& c) {
    c.a = MakeTemplate<ManagerA>("tplA");
    c.b = MakeTemplate<ManagerB>("tplB");
    c.c = MakeTemplate<ManagerC>("tplC");
  });
  t.Frames(12);
  ManagerA::failInit = false;
  EXPECT_EQ(t.log().Count("Manager a failed to initialise: A broke", Engine::LogLevel::Error), 1u);
  EXPECT_EQ(CountEvent("Init C"), 1u);
  EXPECT_EQ(CountEvent("send CoreLoaded"), 1u);
  EXPECT_TRUE(TestCore::Loaded());
}

TEST_F(CoreBaseTest, ManagerDestroyedDuringItsInitRoutineIsNotResumed) {
  TestCore* core = MakeCore<TestCore>([](TestCore& c) {
    c.b = MakeTemplate<ManagerB>("tplB");
    c.c = MakeTemplate<ManagerC>("tplC");
  });
  // One frame leaves B's routine in the middle of its three waits.
  t.Frames(1);
  // Gone at once, not at the end of the frame, so the next frame already finds the routine without
  // its manager. The core then goes on to C and skips B's finish announcement.
  Engine::Object::DestroyImmediate(core->b->gameObject());
  t.Frames(6);
  EXPECT_EQ(CountEvent("B init ends"), 0u);
  EXPECT_EQ(CountEvent("Init C"), 1u);
  EXPECT_EQ(CountEvent("send OnCoreFinishManager ManagerB"), 0u);
  EXPECT_TRUE(TestCore::Loaded());
}

TEST_F(CoreBaseTest, CoreWithEmptyFieldsLoadsAtOnceAndSendsOneCoreLoaded) {
  MakeCore<TestCore>(nullptr);
  t.Frames(3);
  EXPECT_TRUE(TestCore::Loaded());
  EXPECT_EQ(CountEvent("send CoreLoaded"), 1u);
  EXPECT_EQ(CountEvent("OnManagersInitialized"), 1u);
}

TEST_F(CoreBaseTest, CopiesTemplatesUnderTheCoreAndUsesSceneManagersUnchanged) {
  ManagerA* tplA = MakeTemplate<ManagerA>("tplA");
  Engine::GameObject* placed = Engine::GameObject::Create("PlacedC");
  auto* sceneC = placed->AddComponent<ManagerC>();
  // This flag decides between the two ways: without it the core treats the field as a template and
  // makes a copy, as with tplA.
  sceneC->sceneManager = true;
  TestCore* core = MakeCore<TestCore>([&](TestCore& c) {
    c.a = tplA;
    c.c = sceneC;
  });
  t.Frames(5);
  ASSERT_TRUE(TestCore::Loaded());
  // The copy is named after its type, lives under the core and replaces the template in the field.
  ManagerBase* a = core->a.get();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, tplA);
  EXPECT_EQ(a->name(), "ManagerA");
  EXPECT_EQ(a->transform()->parent(), core->transform());
  EXPECT_FALSE(tplA->inited);
  // The scene manager is used where it stands.
  EXPECT_EQ(core->c.get(), sceneC);
  EXPECT_EQ(sceneC->name(), "PlacedC");
  EXPECT_EQ(sceneC->transform()->parent(), nullptr);
  EXPECT_TRUE(sceneC->inited);
  if (Dbg::isDebugBuild()) {
    EXPECT_EQ(t.log().Count("Already found existing manager ManagerC, not creating!"), 1u);
  }
}

TEST_F(CoreBaseTest, SceneManagerAddedLaterRunsAloneWithoutReannouncingEarlierFinishRoutines) {
  TestCore* core = MakeCore<TestCore>([](TestCore& c) {
    c.a = MakeTemplate<ManagerA>("tplA");
    c.c = MakeTemplate<ManagerC>("tplC");
  });
  t.Frames(5);
  ASSERT_TRUE(TestCore::Loaded());
  // Drops the first run's events, so a repeat of C's finish routine or a second CoreLoaded would
  // show up below.
  Events().clear();

  auto* placed = Engine::GameObject::Create("PlacedB")->AddComponent<ManagerB>();
  core->AddSceneManagerAndInit(placed);
  EXPECT_FALSE(TestCore::Loaded());  // loading again while the new run lasts
  t.Frames(10);
  EXPECT_TRUE(TestCore::Loaded());
  EXPECT_EQ(core->b.get(), placed);
  EXPECT_TRUE(placed->sceneManager);
  // The announcement says PlacedB because it uses the object's name; the copies in the first test
  // carry their type's name, hence ManagerB there.
  const std::vector<std::string> expected = {"Init B", "B init begins", "B init ends",
                                             "send OnCoreFinishManager PlacedB", "B finish begins", "B finish ends"};
  EXPECT_EQ(Events(), expected);
}

TEST_F(CoreBaseTest, ProgressScreenIsMadeOnceAndItsAbsenceIsLogged) {
  MakeCore<TestCore>(nullptr, "First");
  ASSERT_NE(UI_ProgressScreen::instance(), nullptr);
  UI_ProgressScreen* screen = UI_ProgressScreen::instance();
  // A later core finds the screen.
  MakeCore<TestCore>(nullptr, "Second");
  EXPECT_EQ(UI_ProgressScreen::instance(), screen);
  // The false leaves the screen template empty, and the core logs that even though a screen from
  // the first core still lives.
  MakeCore<TestCore>(nullptr, "NoScreen", false);
  EXPECT_EQ(t.log().Count("#NoScreen# (Error) Progress screen set on core: NoScreen", Engine::LogLevel::Error), 1u);
}

TEST_F(CoreBaseTest, InstanceIsNoneWhileQuittingAndDestructionClearsTheCore) {
  TestCore* core = MakeCore<TestCore>(nullptr);
  t.Frames(1);
  ASSERT_TRUE(TestCore::Loaded());
  Engine::Object::Destroy(core->gameObject());
  t.Frames(1);
  EXPECT_EQ(TestCore::instance(), nullptr);
  EXPECT_FALSE(TestCore::Loaded());

  TestCore* second = MakeCore<TestCore>(nullptr);
  // The test does not destroy the second core; instance() gives none because the program is
  // quitting.
  t.rt().Quit();
  EXPECT_TRUE(TestCore::Quitting());
  EXPECT_EQ(TestCore::instance(), nullptr);
  EXPECT_NE(second, nullptr);
}

TEST_F(CoreBaseTest, DeinitManagersEmptiesInstancesAndNames) {
  TestCore* core = MakeCore<TestCore>([](TestCore& c) {
    c.a = MakeTemplate<ManagerA>("tplA");
    c.c = MakeTemplate<ManagerC>("tplC");
  });
  t.Frames(3);
  ASSERT_NE(ManagerBase::GetInstanceForManagerName("ManagerA"), nullptr);
  core->DeinitManagers();
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("ManagerA"), nullptr);
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("ManagerC"), nullptr);
  // The manager object is still there and can be read through its field; only its registration and
  // loaded state are gone.
  EXPECT_FALSE(core->a->loaded);
}

TEST_F(CoreBaseTest, CoreLogErrorForm) {
  // Without a core the prefix falls back to Core; with one it is the core object's name.
  TestCore::LogError("before");
  MakeCore<TestCore>(nullptr, "MyCore");
  TestCore::LogError("after");
  EXPECT_EQ(t.log().Count("#Core# (Error) before", Engine::LogLevel::Error), 1u);
  EXPECT_EQ(t.log().Count("#MyCore# (Error) after", Engine::LogLevel::Error), 1u);
}

// ---- the main core ----

class CoreTest : public ::testing::Test {
 protected:
  FreshStatics fresh_;
  TestRuntime t;
};

// The checks go by position, so a field added in the middle moves the later indexes as well as the
// count.
TEST_F(CoreTest, HasTheFiftyFourManagerFieldsInOrder) {
  const auto fields = Core::ManagerFields();
  ASSERT_EQ(fields.size(), 54u);
  EXPECT_EQ(fields[0].typeName, "MessageManager");
  EXPECT_EQ(fields[3].typeName, "CoreSteamManager");
  EXPECT_EQ(fields[15].name, "RoomManager");
  EXPECT_EQ(fields[52].typeName, "KVRTWindowManager");
  EXPECT_EQ(fields[53].name, "gameUIManager");
  EXPECT_EQ(SplashCore::ManagerFields().size(), 6u);
  EXPECT_EQ(SplashCore::ManagerFields()[5].typeName, "CoreSplashManager");
}

TEST_F(CoreTest, LaterSceneManagerIsInitialisedAloneWithoutSecondCoreLoaded) {
  Core* core = MakeCore<Core>([](Core& c) { c.platformManager = MakeTemplate<FakePlatformManager>("tpl"); });
  t.Frames(2);
  ASSERT_TRUE(Core::Loaded());
  Events().clear();

  // A manager placed in a level scene joins once the core is loaded.
  Engine::GameObject* level = Engine::GameObject::Create("LevelRoom");
  auto* room = level->AddComponent<FakeRoomManager>();
  t.Frames(3);
  EXPECT_EQ(core->RoomManager.get(), room);
  EXPECT_TRUE(room->sceneManager);
  EXPECT_TRUE(room->inited && room->loaded);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Init LevelRoom", "MStart LevelRoom"}));
  if (Dbg::isDebugBuild()) {
    EXPECT_EQ(t.log().Count("Already found existing manager RoomManager, not creating!"), 1u);
  }
  EXPECT_TRUE(Core::Loaded());
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("RoomManager"), room);

  // A second one of the same type is not added while the first lives.
  auto* again = Engine::GameObject::Create("LevelRoom2")->AddComponent<FakeRoomManager>();
  t.Frames(3);
  EXPECT_FALSE(again->inited);
  EXPECT_EQ(core->RoomManager.get(), room);

  // Destroying the duplicate leaves the core's manager alone; destroying the scene manager
  // de-initialises it and empties the field.
  again->sceneManager = true;
  Engine::Object::Destroy(again->gameObject());
  t.Frames(1);
  ASSERT_EQ(core->RoomManager.get(), room);
  Engine::Object::Destroy(level);
  t.Frames(1);
  EXPECT_EQ(core->RoomManager.get(), nullptr);
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("RoomManager"), nullptr);
  EXPECT_EQ(CountEvent("Deinit LevelRoom"), 1u);
}

TEST_F(CoreTest, SceneManagerWithoutFieldIsLoggedAndLeftAlone) {
  class Stray : public ManagerBase {
    KVRT_TYPE(Stray, ManagerBase, "coretest.Stray")
  };
  MakeCore<Core>(nullptr, "Core");
  t.Frames(2);
  auto* stray = Engine::GameObject::Create("Stray")->AddComponent<Stray>();
  t.Frames(2);
  EXPECT_FALSE(stray->inited);
  EXPECT_EQ(t.log().Count("#Core# (Error) Couldn't find field with type coretest.Stray in Core Core"), 1u);
}

TEST_F(CoreTest, QuittingCountsWithoutACore) {
  // No core is made in this test, so the answer comes from the runtime's state and holds for both
  // core types.
  EXPECT_FALSE(Core::Quitting());
  t.rt().Quit();
  EXPECT_TRUE(Core::Quitting());
  EXPECT_TRUE(SplashCore::Quitting());
}

TEST_F(CoreTest, GetManagerInstanceWithoutManagerLogs) {
  EXPECT_EQ(Core::GetManagerInstance(static_cast<const ManagerBase*>(nullptr)), nullptr);
  EXPECT_TRUE(t.log().Contains("ManagedBehaviour has null Manager"));
}

TEST_F(CoreTest, ResetWithCoreListDestroysRegisteredObjects) {
  Engine::GameObject* kept = Engine::GameObject::Create("Kept");
  kept->AddComponent<CoreDoNotDestroyOnLoad>();
  Engine::GameObject* optOut = Engine::GameObject::Create("OptOut");
  // Inactive while the component is added, so it wakes only after resetsWithCore is false; waking
  // earlier it would be listed with the default value.
  optOut->SetActive(false);
  optOut->AddComponent<CoreDoNotDestroyOnLoad>()->resetsWithCore = false;
  optOut->SetActive(true);
  Engine::Ref<Engine::GameObject> keptRef(kept), optOutRef(optOut);
  Core::RegisterDoNotDestroyOnLoadObject(kept);  // a second registration is ignored
  ASSERT_EQ(kept->scene()->name(), "DontDestroyOnLoad");

  Core::DestroyDoNotDestroyOnLoadList();
  t.Frames(1);
  EXPECT_FALSE(keptRef);
  EXPECT_TRUE(optOutRef);
  // Opting out affects only the core's list; the object is still carried across scene changes.
  EXPECT_EQ(optOut->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(CoreTest, ADoNotDestroyOnLoadChildIsListedButNotKeptByItself) {
  Engine::GameObject* root = Engine::GameObject::Create("Root");
  Engine::GameObject* child = Engine::GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  // DontDestroyOnLoad works on root objects only, so the child stays in its scene and leaves the
  // root there too. It is still on the core's list, so clearing the list destroys the child alone.
  child->AddComponent<CoreDoNotDestroyOnLoad>();
  Engine::Ref<Engine::GameObject> rootRef(root), childRef(child);
  EXPECT_NE(child->scene()->name(), "DontDestroyOnLoad");
  EXPECT_NE(root->scene()->name(), "DontDestroyOnLoad");
  Core::DestroyDoNotDestroyOnLoadList();
  t.Frames(1);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(rootRef);
}

}  // namespace
