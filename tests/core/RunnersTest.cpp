/*
 * Checks the two coroutine hosts that are made on demand by instance(): GCR keeps running across
 * scene loads until the application quits, while LCR ends with the scene it was made in. An
 * endless counting routine is started on a host, and its counter shows whether that host still
 * runs. The fixture registers two empty scenes, so a test can load one and then run frames to let
 * the change take effect.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/routines/GCR.h"
#include "core/routines/LCR.h"
#include "engine/Scene.h"

namespace {

using namespace coretest;

// Adds one before each yield, so a running host raises the counter once a frame. It never returns
// by itself, and the counter must outlive the host because only its address is held.
Engine::Routine Count(int* counter) {
  while (true) {
    ++*counter;
    co_yield nullptr;
  }
}

class GCRTest : public ::testing::Test {
 protected:
  // Declared before the runtime, so it is built first and destroyed last.
  FreshStatics fresh_;
  TestRuntime t;
  void SetUp() override {
    Engine::SceneManager::RegisterScene("Level1", [](Engine::Scene&) {});
    Engine::SceneManager::RegisterScene("Level2", [](Engine::Scene&) {});
  }
};

TEST_F(GCRTest, GlobalRunnerSurvivesSceneLoadsUntilQuit) {
  int ticks = 0;
  GCR* first = GCR::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "GlobalRoutineObject");
  first->StartCoroutine(Count(&ticks));
  Engine::SceneManager::LoadScene("Level1");
  t.Frames(2);
  EXPECT_EQ(GCR::instance(), first);
  // Only the growth over the next two frames is compared, so the ticks spent on starting and
  // loading don't matter.
  const int before = ticks;
  t.Frames(2);
  EXPECT_EQ(ticks, before + 2);
  t.rt().Quit();
  EXPECT_EQ(GCR::instance(), nullptr);
}

TEST_F(GCRTest, GlobalRunnerRequestedWhileTheCoreQuitsLogsAndMakesNone) {
  struct Asker : SceneBehaviour {
    bool asked = false;
    GCR* answer = nullptr;
    void OnApplicationQuit() override {
      asked = true;
      answer = GCR::instance();
    }
  };
  MakeCore<Core>(nullptr);
  // Kept across loads after the core, so it hears of the quit after the core does.
  Engine::GameObject* go = Engine::GameObject::Create("Asker");
  Engine::SceneManager::DontDestroyOnLoad(go);
  Asker* asker = go->AddComponent<Asker>();
  t.rt().Quit();
  // answer is null from the start, so the null check below means something only once the quit
  // handler has run.
  ASSERT_TRUE(asker->asked);
  EXPECT_EQ(asker->answer, nullptr);
  EXPECT_EQ(GCR::InstanceIfExists(), nullptr);
  EXPECT_EQ(t.log().Count("Someone asking for GCR during application quit! Please fix.", Engine::LogLevel::Error), 1u);
}

TEST_F(GCRTest, LevelRunnerEndsWithItsScene) {
  Engine::SceneManager::LoadScene("Level1");
  t.Frames(1);
  int ticks = 0;
  LCR* first = LCR::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "LocalRoutineObject");
  EXPECT_EQ(LCR::instance(), first);
  first->StartCoroutine(Count(&ticks));
  Engine::Ref<LCR> old(first);
  Engine::SceneManager::LoadScene("Level2");
  t.Frames(1);
  const int stopped = ticks;
  EXPECT_FALSE(old);
  LCR* second = LCR::instance();
  ASSERT_NE(second, nullptr);
  // The new runner is alive during these frames, yet the counter stands still: routines of the old
  // one are not carried over.
  t.Frames(3);
  EXPECT_EQ(ticks, stopped);
  t.rt().Quit();
  EXPECT_EQ(LCR::instance(), nullptr);
}

}  // namespace
