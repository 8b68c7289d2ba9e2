// Many roots destroyed in one frame: the callbacks, the root list other code reads meanwhile, and
// changes made by the callbacks themselves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;
using V = std::vector<std::string>;

struct Witness : Behaviour {
  std::function<void()> onDestroy;
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

std::vector<std::string> RootNames(const Scene& scene) {
  std::vector<std::string> names;
  for (GameObject* root : scene.GetRootGameObjects()) names.push_back(root->name());
  return names;
}

// Roots "keep0", "r0".."r5", "keep1", "r6".."r11", "keep2" in the active scene.
struct Roots {
  std::vector<GameObject*> r;
  GameObject* keep0 = GameObject::Create("keep0");
  GameObject* keep1 = nullptr;
  GameObject* keep2 = nullptr;
  Roots() {
    for (int i = 0; i < 12; ++i) {
      if (i == 6) keep1 = GameObject::Create("keep1");
      r.push_back(GameObject::Create("r" + std::to_string(i)));
    }
    keep2 = GameObject::Create("keep2");
  }
};

TEST(DestroyPassTest, CallbacksSeeTheRootListAsEachRootGoes) {
  std::vector<std::string> seen;  // outlives the runtime, whose end destroys what is left
  TestRuntime t;
  Roots roots;
  Scene* scene = roots.keep0->scene();
  for (GameObject* go : roots.r) {
    GameObject* keep1 = roots.keep1;
    const std::string name = go->name();
    go->AddComponent<Witness>()->onDestroy = [&seen, scene, keep1, name] {
      seen.push_back(name + " " + std::to_string(scene->rootCount()) + " " +
                     std::to_string(keep1->transform()->GetSiblingIndex()));
    };
  }
  // A child of a destroyed root goes with it, after its root's callbacks.
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(roots.r[2]->transform());
  child->AddComponent<Witness>()->onDestroy = [&seen, scene] {
    seen.push_back("child " + std::to_string(scene->rootCount()));
  };
  t.Frames(1);
  for (int i : {7, 2, 11, 0, 5, 9, 1, 10, 3, 6, 8, 4}) Object::Destroy(roots.r[static_cast<size_t>(i)]);
  t.Frames(1);
  EXPECT_EQ(seen, (V{"r7 15 7", "r2 14 7", "child 14", "r11 13 6", "r0 12 6", "r5 11 5", "r9 10 4", "r1 9 4",
                     "r10 8 3", "r3 7 3", "r6 6 2", "r8 5 2", "r4 4 2"}));
  EXPECT_EQ(RootNames(*scene), (V{"keep0", "keep1", "keep2"}));
  EXPECT_EQ(roots.keep2->transform()->GetSiblingIndex(), 2);
}

TEST(DestroyPassTest, CallbacksThatChangeTheRootsMeanwhile) {
  std::vector<std::string> seen;  // outlives the runtime, whose end destroys what is left
  TestRuntime t;
  Roots roots;
  Scene* scene = roots.keep0->scene();
  const auto record = [&seen](GameObject* go) {
    const std::string name = go->name();
    go->AddComponent<Witness>()->onDestroy = [&seen, name] { seen.push_back(name); };
  };
  for (GameObject* go : roots.r) record(go);
  GameObject* late = nullptr;
  // r3 makes a root and destroys r8 at once; r5 puts r9 under keep0, r10 moves to the front and
  // r6 asks for the new root's end.
  roots.r[3]->GetComponent<Witness>()->onDestroy = [&] {
    seen.push_back("r3");
    late = GameObject::Create("late");
    record(late);
    Object::DestroyImmediate(roots.r[8]);
  };
  roots.r[5]->GetComponent<Witness>()->onDestroy = [&] {
    seen.push_back("r5 " + std::to_string(scene->rootCount()));
    roots.r[9]->transform()->SetParent(roots.keep0->transform());
    roots.r[10]->transform()->SetAsFirstSibling();
  };
  roots.r[6]->GetComponent<Witness>()->onDestroy = [&] {
    seen.push_back("r6");
    Object::Destroy(late);
  };
  Ref<GameObject> r9(roots.r[9]);
  t.Frames(1);
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}) Object::Destroy(roots.r[static_cast<size_t>(i)]);
  t.Frames(1);
  EXPECT_EQ(seen, (V{"r0", "r1", "r2", "r3", "r8", "r4", "r5 10", "r6", "r7", "r10", "r11", "late"}));
  EXPECT_EQ(RootNames(*scene), (V{"keep0", "keep1", "keep2"}));
  ASSERT_TRUE(r9);
  EXPECT_EQ(r9->transform()->parent(), roots.keep0->transform());
}

TEST(DestroyPassTest, DestroyedRootsLeaveNoGapForLaterChanges) {
  std::vector<std::string> seen;  // outlives the runtime, whose end destroys what is left
  TestRuntime t;
  Roots roots;
  Scene* scene = roots.keep0->scene();
  std::vector<GameObject*> extra;
  for (int i = 0; i < 10; ++i) {
    GameObject* go = GameObject::Create("x" + std::to_string(i));
    go->AddComponent<Witness>()->onDestroy = [&seen, i] { seen.push_back("x" + std::to_string(i)); };
    extra.push_back(go);
  }
  Ref<GameObject> x4(extra[4]);
  for (int i : {6, 1, 9, 3, 0, 8, 4, 7, 2, 5}) Object::Destroy(extra[static_cast<size_t>(i)]);
  for (size_t i = 0; i < roots.r.size(); i += 2) Object::Destroy(roots.r[i]);
  t.Frames(1);
  EXPECT_EQ(seen, (V{"x6", "x1", "x9", "x3", "x0", "x8", "x4", "x7", "x2", "x5"}));
  EXPECT_FALSE(x4);
  EXPECT_EQ(scene->rootCount(), 9);
  // Read and changed through every route after the pass: placed, moved, kept, made and destroyed.
  EXPECT_EQ(roots.keep1->transform()->GetSiblingIndex(), 4);
  roots.keep2->transform()->SetSiblingIndex(1);
  roots.r[1]->transform()->SetParent(roots.keep1->transform());
  SceneManager::DontDestroyOnLoad(roots.r[3]);
  GameObject::Create("made");
  Object::DestroyImmediate(roots.r[5]);
  EXPECT_EQ(RootNames(*scene), (V{"keep0", "keep2", "keep1", "r7", "r9", "r11", "made"}));
  EXPECT_EQ(roots.r[3]->scene(), &SceneManager::DontDestroyOnLoadScene());
  for (size_t i = 7; i < roots.r.size(); i += 2) Object::Destroy(roots.r[i]);
  Object::Destroy(roots.keep0);
  t.Frames(1);
  EXPECT_EQ(RootNames(*scene), (V{"keep2", "keep1", "made"}));
  ASSERT_EQ(roots.keep1->transform()->childCount(), 1);
  EXPECT_EQ(roots.keep1->transform()->GetChild(0)->gameObject(), roots.r[1]);
}

TEST(DestroyPassTest, AnUnloadedSceneDestroysItsRootsFromTheFront) {
  std::vector<std::string> seen;  // outlives the runtime, whose end destroys what is left
  TestRuntime t;
  SceneManager::RegisterScene("Many", [&seen](Scene& scene) {
    for (int i = 0; i < 12; ++i) {
      const std::string name = "m" + std::to_string(i);
      GameObject::Create(name)->AddComponent<Witness>()->onDestroy = [&seen, &scene, name] {
        seen.push_back(name == "m5" ? name + " " + std::to_string(scene.rootCount()) : name);
      };
    }
  });
  SceneManager::LoadScene("Many", LoadSceneMode::Additive);
  t.Frames(1);
  SceneManager::UnloadSceneAsync("Many");
  t.Frames(1);
  EXPECT_EQ(seen, (V{"m0", "m1", "m2", "m3", "m4", "m5 7", "m6", "m7", "m8", "m9", "m10", "m11"}));
  EXPECT_EQ(SceneManager::GetSceneByName("Many"), nullptr);
}

}  // namespace
