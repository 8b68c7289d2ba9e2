/*
 * Checks that startup hooks run once per runtime, when the first scene's objects are awake but
 * have not started. Hooks belong to the program rather than to a runtime, so the tests add them
 * before building one and take them out by id at the end. The order is read from a shared event
 * list that the hook, the scene callback and a recorder component append to.
 */
#include "engine/StartupHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

// Removes the hooks a test added, whatever happens.
struct ScopedHooks {
  ~ScopedHooks() {
    for (int id : ids) StartupHooks::Remove(id);
  }
  std::vector<int> ids;
};

TEST(StartupHooksTest, RunOnceAfterTheFirstSceneIsAwakeAndBeforeStart) {
  // Declared before the runtime and so destroyed after it, which keeps the list valid for whatever
  // still writes to it during teardown.
  EventList list;
  ScopedHooks hooks;
  hooks.ids.push_back(StartupHooks::Add([&] {
    list.events.push_back(std::string("hook:") + (GameObject::Find("first") ? "sees first" : "alone"));
  }));
  TestRuntime t;
  SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { list.events.push_back("loaded:" + s.name()); });
  SceneManager::RegisterScene("A", [&](Scene&) { GameObject::Create("first")->AddComponent<Recorder>(&list, "A"); });
  SceneManager::RegisterScene("B", [&](Scene&) {});

  t.Frames(1);
  EXPECT_TRUE(list.events.empty());  // no scene yet
  SceneManager::LoadScene("A");
  t.Frames(1);
  SceneManager::LoadScene("B");
  t.Frames(1);
  // Only the first five events are compared, since scene B adds more. The count below covers the
  // whole list and shows that B did not run the hook again.
  const std::vector<std::string> head(list.events.begin(), list.events.begin() + 5);
  EXPECT_EQ(head, (std::vector<std::string>{"A:awake", "A:enable", "hook:sees first", "loaded:A", "A:start"}));
  EXPECT_EQ(std::count(list.events.begin(), list.events.end(), "hook:sees first"), 1);
}

TEST(StartupHooksTest, AThrowingHookIsLoggedAndTheNextStillRunsInEveryRuntime) {
  RecordingLogSink log;
  Debug::AddSink(&log);
  int runs = 0;
  ScopedHooks hooks;
  hooks.ids.push_back(StartupHooks::Add([] { throw std::runtime_error("hook failed"); }));
  hooks.ids.push_back(StartupHooks::Add([&] { ++runs; }));
  for (int round = 0; round < 2; ++round) {
    TestRuntime t;
    SceneManager::RegisterScene("A", [](Scene&) {});
    SceneManager::LoadScene("A");
    t.Frames(2);
  }
  Debug::RemoveSink(&log);
  // Two rounds with two frames each still give one run per runtime, and the hook that throws first
  // does not stop this one.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(log.Count("hook failed"), 2u);
}

}  // namespace
