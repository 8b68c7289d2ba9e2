#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "CoreTestSupport.h"
#include "core/SingletonManagedBehaviour.h"
#include "core/SingletonManagerBase.h"
#include "core/routines/GCR.h"
#include "engine/Runtime.h"

namespace {

using namespace coretest;

class RoomProbe : public ManagedProbe {
  KVRT_TYPE(RoomProbe, ManagedProbe, "coretest.RoomProbe")
  KVRT_MANAGED_BY("RoomManager")

 public:
  RoomProbe() = default;
  RoomProbe(const RoomProbe& other) = default;
};

// Inherits RoomProbe's manager.
class RoomProbeChild : public RoomProbe {
  KVRT_TYPE(RoomProbeChild, RoomProbe, "coretest.RoomProbeChild")

 public:
  RoomProbeChild() = default;
  RoomProbeChild(const RoomProbeChild& other) = default;
};

class MissingManagerProbe : public ManagedProbe {
  KVRT_TYPE(MissingManagerProbe, ManagedProbe, "coretest.MissingManagerProbe")
  KVRT_MANAGED_BY("NoSuchManager")

 public:
  MissingManagerProbe() = default;
  MissingManagerProbe(const MissingManagerProbe& other) = default;
};

class Solo : public SingletonManagedBehaviour<Solo> {
  KVRT_TYPE(Solo, SingletonManagedBehaviour<Solo>, "coretest.Solo")

 public:
  Solo() = default;
  Solo(const Solo& other) = default;
};

class FeatureManager : public SingletonManagerBase<FeatureManager> {
  KVRT_TYPE(FeatureManager, SingletonManagerBase<FeatureManager>, "AvatarManager")

 public:
  FeatureManager() = default;
  FeatureManager(const FeatureManager& other) = default;
};

template <class T = ManagedProbe>
T* AddProbe(const std::string& name, Engine::Transform* parent = nullptr) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent);
  return go->AddComponent<T>();
}

// A managed behaviour that records nothing (the probes' journal is a static of its own).
class ExitProbe : public ManagedBehaviour {
  KVRT_TYPE(ExitProbe, ManagedBehaviour, "coretest.ExitProbe")
  KVRT_MANAGED_BY("RoomManager")

 public:
  ExitProbe() = default;
  ExitProbe(const ExitProbe& other) = default;
};

// A runtime that is itself a static (a benchmark's) is destroyed by the exit handlers, after
// the look-ups its behaviours made on their first use: destroying them then reads only live
// storage (the sanitizer pass reports a read of released storage).
TEST(ManagedBehaviourExitTest, BehavioursOfARuntimeDestroyedAtProgramExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no look-up before the runtime
  EXPECT_EXIT(
      {
        static Engine::Runtime runtime{[] {
          Engine::RuntimeOptions options;
          options.dataRoot = std::filesystem::temp_directory_path() / "kvrt-exit-managed";
          return options;
        }()};
        Engine::GameObject::Create("exit probe")->AddComponent<ExitProbe>();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

class ManagerBaseTest : public ::testing::Test {
 protected:
  FreshStatics fresh_;
  TestRuntime t;

  // Starts "Main"'s core with a platform and a room manager; returns once it is loaded.
  Core* StartCore() {
    Core* core = MakeCore<Core>([](Core& c) {
      c.platformManager = MakeTemplate<FakePlatformManager>("tplPlatform");
      c.RoomManager = MakeTemplate<FakeRoomManager>("tplRoom");
    });
    t.Frames(1);
    EXPECT_TRUE(Core::Loaded());
    return core;
  }
  FakePlatformManager* platform() { return static_cast<FakePlatformManager*>(ManagerBase::GetInstanceForManagerName("PlatformManager")); }
  FakeRoomManager* room() { return static_cast<FakeRoomManager*>(ManagerBase::GetInstanceForManagerName("RoomManager")); }
};

TEST_F(ManagerBaseTest, BehaviourGetsItsCallsFromItsManagersPassInOrder) {
  StartCore();
  Events().clear();
  ManagedProbe* p = AddProbe("P");
  // Created: awoken at once; the rest comes from the manager once registered.
  EXPECT_EQ(Events(), (std::vector<std::string>{"MAwake P"}));
  t.Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MAwake P", "MOnEnable P", "MStart P", "MUpdate P"}));
  ASSERT_EQ(platform()->registeredBehaviours.size(), 1u);
  EXPECT_EQ(platform()->registeredBehaviourNames[0], "P");
  t.Frames(2);
  EXPECT_EQ(CountEvent("MUpdate P"), 3u);
  EXPECT_EQ(CountEvent("MStart P"), 1u);

  // Disabled and enabled again within a frame: MOnDisable at once, MOnEnable in the next pass.
  Events().clear();
  p->SetEnabled(false);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MOnDisable P"}));
  p->SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MOnDisable P", "MOnEnable P", "MUpdate P"}));

  // A disabled behaviour stays registered and gets no update.
  Events().clear();
  p->gameObject()->SetActive(false);
  t.Frames(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MOnDisable P"}));
  EXPECT_EQ(platform()->registeredBehaviours.size(), 1u);

  // Destroyed: MOnDestroy, dropped by the next pass, never called again.
  p->gameObject()->SetActive(true);
  t.Frames(1);
  Events().clear();
  Engine::Object::Destroy(p->gameObject());
  t.Frames(3);
  // The object answers until the end of the frame it was destroyed in.
  EXPECT_EQ(Events(), (std::vector<std::string>{"MUpdate P", "MOnDisable P", "MOnDestroy P"}));
  EXPECT_TRUE(platform()->registeredBehaviours.empty());
  EXPECT_TRUE(platform()->registeredBehaviourNames.empty());
  EXPECT_FALSE(t.log().Contains("Removing bad disable ManagedBehaviour"));
}

TEST_F(ManagerBaseTest, RegistrationWaitsForALoadedCore) {
  ManagedProbe* early = AddProbe("Early");
  t.Frames(3);
  EXPECT_EQ(early->Manager(), nullptr);
  EXPECT_EQ(CountEvent("MStart Early"), 0u);
  StartCore();
  t.Frames(2);
  EXPECT_EQ(CountEvent("MStart Early"), 1u);
  EXPECT_GE(CountEvent("MUpdate Early"), 1u);
}

// Disabled while its registration still waits for a core: the calls owed are delivered at once,
// and enabled again it registers afresh instead of staying out of every list.
TEST_F(ManagerBaseTest, BehaviourDisabledBeforeItRegisteredRegistersWhenEnabledAgain) {
  ManagedProbe* p = AddProbe("P");
  t.Frames(1);
  p->SetEnabled(false);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MAwake P", "MStart P", "MOnEnable P", "MOnDisable P"}));
  p->SetEnabled(true);
  StartCore();
  Events().clear();
  t.Frames(2);
  EXPECT_EQ(platform()->registeredBehaviours.size(), 1u);
  EXPECT_EQ(CountEvent("MOnEnable P"), 1u);
  EXPECT_EQ(CountEvent("MStart P"), 0u);
  EXPECT_GE(CountEvent("MUpdate P"), 1u);
}

TEST_F(ManagerBaseTest, ExceptionSkipsTheRestOfThatManagersPassOnly) {
  StartCore();
  ManagedProbe* bad = AddProbe("Bad");
  ManagedProbe* after = AddProbe("After");
  RoomProbe* other = AddProbe<RoomProbe>("Other");
  t.Frames(1);
  Events().clear();
  bad->throwInUpdate = true;
  t.Frames(2);
  EXPECT_EQ(CountEvent("MUpdate Bad"), 2u);
  EXPECT_EQ(CountEvent("MUpdate After"), 0u);
  EXPECT_EQ(CountEvent("MUpdate Other"), 2u);
  EXPECT_EQ(t.log().Count("#Core# Exception in managed behaviour", Engine::LogLevel::Error), 2u);
  EXPECT_EQ(t.log().Count("probe failed", Engine::LogLevel::Exception), 2u);
  bad->throwInUpdate = false;
  t.Frames(1);
  EXPECT_EQ(CountEvent("MUpdate After"), 1u);
  (void)after;
  (void)other;
}

TEST_F(ManagerBaseTest, SplashManagersGetNoPerFramePass) {
  MakeCore<SplashCore>([](SplashCore& c) { c.platformManager = MakeTemplate<FakePlatformManager>("tpl"); }, "SplashCore");
  t.Frames(1);
  ASSERT_TRUE(SplashCore::Loaded());
  AddProbe("P");
  t.Frames(3);
  // Registered and started by the manager's start step, but never updated.
  EXPECT_EQ(platform()->updates, 0);
  EXPECT_EQ(platform()->registeredBehaviours.size(), 1u);
  EXPECT_EQ(CountEvent("MUpdate P"), 0u);
  EXPECT_EQ(CountEvent("MStart PlatformManager"), 1u);
}

TEST_F(ManagerBaseTest, ManagerNamesAndAttributes) {
  Core* core = MakeCore<Core>([](Core& c) {
    c.platformManager = MakeTemplate<FakePlatformManager>("tplPlatform");
    c.RoomManager = MakeTemplate<FakeRoomManager>("tplRoom");
    c.globalSettingsManager = MakeTemplate<FakeGlobalSettingsManager>("tplSettings");
    c.avatarManager = MakeTemplate<FeatureManager>("tplAvatar");
  });
  t.Frames(1);
  ManagerBase* settings = core->globalSettingsManager.get();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("GlobalSettingsManager"), settings);
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("CoreGlobalSettingsManager"), settings);
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("CoreManagerBase`1"), nullptr);
  // Static instance slots of the class chain.
  EXPECT_EQ(FakeGlobalSettingsManager::instance(), settings);
  EXPECT_EQ(FakeCoreGlobalSettingsManager::coreInstance(), settings);
  EXPECT_EQ(FeatureManager::instance(), core->avatarManager.get());

  auto* plain = AddProbe("Plain");
  auto* roomed = AddProbe<RoomProbe>("Roomed");
  auto* child = AddProbe<RoomProbeChild>("Child");
  t.Frames(1);
  EXPECT_EQ(plain->Manager(), platform());
  EXPECT_EQ(roomed->Manager(), room());
  EXPECT_EQ(child->Manager(), room());

  auto* lost = AddProbe<MissingManagerProbe>("Lost");
  t.Frames(2);
  // Looked up at registration in each frame: logged every time.
  EXPECT_EQ(t.log().Count("ManagedBehaviour Lost has null Manager with name: NoSuchManager", Engine::LogLevel::Error), 3u);
  EXPECT_EQ(CountEvent("MStart Lost"), 0u);
  (void)lost;

  // De-initialising empties the names and every slot.
  settings->DeinitInternal();
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("CoreGlobalSettingsManager"), nullptr);
  EXPECT_EQ(FakeGlobalSettingsManager::instance(), nullptr);
  EXPECT_EQ(FakeCoreGlobalSettingsManager::coreInstance(), nullptr);
}

TEST_F(ManagerBaseTest, SecondManagerOfAClassReplacesTheFirstInTheRegistry) {
  auto* first = MakeTemplate<FakePlatformManager>("First");
  auto* second = MakeTemplate<FakePlatformManager>("Second");
  first->InitInternal();
  second->InitInternal();
  EXPECT_EQ(ManagerBase::GetInstanceForManagerName("PlatformManager"), second);
}

TEST_F(ManagerBaseTest, SingletonManagedBehaviourHoldsItsInstance) {
  StartCore();
  Solo* solo = AddProbe<Solo>("Solo");
  EXPECT_EQ(Solo::instance(), solo);
  Engine::Object::Destroy(solo->gameObject());
  t.Frames(1);
  EXPECT_EQ(Solo::instance(), nullptr);
}

TEST_F(ManagerBaseTest, ManagerLogErrorForm) {
  auto* m = Engine::GameObject::Create("MessageManager")->AddComponent<FakePlatformManager>();
  m->LogError("t");
  EXPECT_EQ(m->DebugVerboseName(), "#Message# ");
  ASSERT_FALSE(t.log().Lines().empty());
  EXPECT_EQ(t.log().Lines().back().message, "#Message#  (Error) t");
  EXPECT_EQ(t.log().Lines().back().level, Engine::LogLevel::Error);
}

TEST_F(ManagerBaseTest, RegistrationRoutineEndsWhenTheBehaviourIsDestroyedFirst) {
  ManagedProbe* p = AddProbe("Gone");
  // Quitting or resetting skips the disable handling, so the routine on the runner keeps waiting.
  Core::SetIsResetting(true);
  Engine::Object::DestroyImmediate(p->gameObject());
  Core::SetIsResetting(false);
  t.Frames(2);
  StartCore();
  t.Frames(2);
  EXPECT_TRUE(platform()->registeredBehaviours.empty());
}

// A behaviour destroyed at once by another's calls is never called again from either list.
TEST_F(ManagerBaseTest, DestroyedBehavioursInTheListsAreNeverCalled) {
  StartCore();
  ManagedProbe* killer = AddProbe("Killer");
  ManagedProbe* victim = AddProbe("Victim");
  t.Frames(1);
  Events().clear();
  Engine::Ref<Engine::GameObject> victimObject(victim->gameObject());
  platform()->onUpdate = [&] {
    if (victimObject) Engine::Object::DestroyImmediate(victimObject.get());
  };
  t.Frames(2);
  EXPECT_EQ(CountEvent("MUpdate Killer"), 2u);
  EXPECT_EQ(CountEvent("MUpdate Victim"), 0u);
  EXPECT_EQ(platform()->registeredBehaviours.size(), 1u);
  platform()->onUpdate = nullptr;

  // Left in a disable list it does not belong to (its own manager never sees it): dropped with
  // the error, and its disable call never comes. Unregistering none leaves a destroyed entry to
  // the pass.
  RoomProbe* stray = AddProbe<RoomProbe>("Stray");
  ManagedProbe* gone = AddProbe("Gone");
  t.Frames(1);
  platform()->registeredDisableBehaviours.emplace_back(stray);
  Engine::Object::DestroyImmediate(stray->gameObject());
  Engine::Object::DestroyImmediate(gone->gameObject());
  platform()->UnregisterManagedBehaviour(nullptr);
  EXPECT_EQ(platform()->registeredBehaviours.size(), 2u);
  Events().clear();
  t.Frames(1);
  EXPECT_EQ(t.log().Count("Removing bad disable ManagedBehaviour", Engine::LogLevel::Error), 1u);
  EXPECT_EQ(CountEvent("MOnDisable Stray"), 0u);
  EXPECT_TRUE(platform()->registeredDisableBehaviours.empty());
  EXPECT_EQ(platform()->registeredBehaviours.size(), 1u);
  EXPECT_EQ(CountEvent("MUpdate Killer"), 1u);
  (void)killer;
}

// The pass skips its awake, enable and start walks while nothing can be owed; these are the
// roads by which something becomes owed.
TEST_F(ManagerBaseTest, PassDeliversWhatBecameOwedByEveryRoad) {
  StartCore();
  ManagedProbe* p = AddProbe("P");
  t.Frames(2);

  // Re-activated after some frames.
  p->gameObject()->SetActive(false);
  t.Frames(3);
  Events().clear();
  p->gameObject()->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MOnEnable P", "MUpdate P"}));

  // Unregistered and registered again in one frame: disabled by the pass, then enabled again.
  Events().clear();
  platform()->UnregisterManagedBehaviour(p);
  platform()->RegisterManagedBehaviour(p);
  t.Frames(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MOnDisable P", "MOnEnable P", "MUpdate P"}));

  // A behaviour made inside another's update gets its first calls in the next pass.
  ManagedProbe* spawned = nullptr;
  platform()->onUpdate = [&] {
    if (!spawned) spawned = AddProbe("Spawned");
  };
  t.Frames(1);
  Events().clear();
  t.Frames(1);
  EXPECT_EQ(CountEvent("MOnEnable Spawned"), 1u);
  EXPECT_EQ(CountEvent("MStart Spawned"), 1u);
  EXPECT_EQ(CountEvent("MUpdate Spawned"), 1u);
  platform()->onUpdate = nullptr;
}

}  // namespace
