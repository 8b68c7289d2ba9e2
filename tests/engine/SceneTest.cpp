/*
 * Registers scenes as builder callbacks, requests loads by name and checks what exists after the
 * next frame. A request changes nothing until TestRuntime::Frames runs; then the builder creates
 * its objects, and their Awake follows once it returns. The Recorder components write "name:event"
 * lines into an EventList, which shows how often an object woke, started or was destroyed across
 * loads.
 */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;
using V = std::vector<std::string>;

// Keeps what Awake found in value. The start value -1 tells an Awake that never ran from one that
// saw the default 0.
class Configured : public Behaviour {
 public:
  int value = 0;
  int valueSeenInAwake = -1;

 protected:
  void Awake() override { valueSeenInAwake = value; }
};

TEST(SceneManagerTest, SingleLoadDestroysWhatIsNotKeptAndAppliesAtFrameStart) {
  // Declared before the runtime and so destroyed after it: recorders hold a pointer to this list
  // and may still write while the runtime shuts down.
  EventList list;
  TestRuntime t;
  SceneManager::RegisterScene("A", [&](Scene&) { GameObject::Create("inA")->AddComponent<Recorder>(&list, "A"); });
  SceneManager::RegisterScene("B", [&](Scene&) { GameObject::Create("inB")->AddComponent<Recorder>(&list, "B"); });
  auto* kept = GameObject::Create("kept");
  SceneManager::DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);

  SceneManager::LoadScene("A");
  EXPECT_EQ(GameObject::Find("inA"), nullptr);  // not before the next frame
  t.Frames(1);
  ASSERT_NE(GameObject::Find("inA"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  // Held as a Ref because the next load destroys the object: a Ref then tests false, where a raw
  // pointer would dangle and could not be tested.
  Ref<GameObject> inA(GameObject::Find("inA"));

  SceneManager::LoadScene("B");
  t.Frames(1);
  EXPECT_FALSE(inA);
  EXPECT_TRUE(keptRef);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
  EXPECT_NE(SceneManager::GetSceneByName("B"), nullptr);
  EXPECT_EQ(list.events.front(), "A:awake");
  EXPECT_NE(std::find(list.events.begin(), list.events.end(), "A:destroy"), list.events.end());
}

TEST(SceneManagerTest, BuildersSetFieldsBeforeAwake) {
  TestRuntime t;
  Configured* c = nullptr;
  SceneManager::RegisterScene("S", [&](Scene&) {
    c = GameObject::Create("c")->AddComponent<Configured>();
    // AddComponent has already returned, so 7 reaches Awake only because waking is put off until
    // the builder is done. Waking inside AddComponent would record 0.
    c->value = 7;
  });
  SceneManager::LoadScene("S");
  t.Frames(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->valueSeenInAwake, 7);
}

TEST(SceneManagerTest, AdditiveAndAsyncLoadsAndUnload) {
  TestRuntime t;
  SceneManager::RegisterScene("Base", [](Scene&) { GameObject::Create("base"); });
  SceneManager::RegisterScene("Extra", [](Scene&) { GameObject::Create("extra"); });
  std::vector<std::string> loaded;
  SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
  SceneManager::LoadScene("Base");
  // Both requests wait for the same frame and are applied in the order made: Base first as a
  // single load, then Extra beside it. The other way round, the single load would remove Extra.
  auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
  EXPECT_FALSE(op->isDone());
  t.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(loaded, (V{"Base", "Extra"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Base");
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  auto un = SceneManager::UnloadSceneAsync("Extra");
  t.Frames(1);
  EXPECT_TRUE(un->isDone());
  EXPECT_EQ(GameObject::Find("extra"), nullptr);
  EXPECT_NE(GameObject::Find("base"), nullptr);
}

TEST(SceneManagerTest, UnknownSceneLogsAndCompletes) {
  TestRuntime t;
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  t.Frames(1);
  // A failed load still completes its operation, so a routine that yields it is not left waiting
  // for ever.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(t.log().Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST(SceneManagerTest, DontDestroyOnLoadNeedsARoot) {
  TestRuntime t;
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c");
  c->transform()->SetParent(p->transform());
  SceneManager::DontDestroyOnLoad(c);
  EXPECT_TRUE(t.log().Contains("only works for root objects"));
}

TEST(SceneManagerTest, ObjectsTheBuilderKeepsAcrossLoadsWakeAndSurvive) {
  EventList list;
  TestRuntime t;
  Engine::Ref<GameObject> kept;
  SceneManager::RegisterScene("one", [&](Engine::Scene&) {
    // The scene is built twice, and on the second pass the kept object is still alive. Without
    // this return a second "keep" and "child" would appear and the counts below would be 2.
    if (kept) return;
    auto* go = GameObject::Create("keep");
    go->AddComponent<Recorder>(&list, "keep");
    SceneManager::DontDestroyOnLoad(go);
    auto* child = GameObject::Create("child");
    // Parented after the root was marked as kept, so the child has to be covered through its
    // parent and not by a mark of its own.
    child->transform()->SetParent(go->transform());
    child->AddComponent<Recorder>(&list, "child");
    kept = go;
  });
  SceneManager::RegisterScene("two", [&](Engine::Scene&) {
    auto* late = GameObject::Create("late");
    late->AddComponent<Recorder>(&list, "late");
    // Created in scene two, then moved under the kept root. It has to survive the next single
    // load, and the move must not wake or enable it a second time.
    late->transform()->SetParent(kept->transform());
  });
  SceneManager::LoadScene("one");
  t.Frames(1);
  SceneManager::LoadScene("two");
  t.Frames(1);
  SceneManager::LoadScene("one");
  t.Frames(1);
  for (const char* who : {"keep", "child", "late"}) {
    SCOPED_TRACE(who);
    const auto count = [&](const char* e) { return std::count(list.events.begin(), list.events.end(), std::string(who) + ":" + e); };
    EXPECT_EQ(count("awake"), 1);
    EXPECT_EQ(count("enable"), 1);
    EXPECT_EQ(count("start"), 1);
    EXPECT_EQ(count("destroy"), 0);
  }
  EXPECT_NE(GameObject::Find("keep/child"), nullptr);
}

}  // namespace
