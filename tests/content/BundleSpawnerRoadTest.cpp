// A bundle marker loading through the bundle manager itself: the asset of its BundleIDDef's
// path comes out of a bundle file in the cache and its copy stands where the marker stood.
#include <gtest/gtest.h>

#include <string>

#include "BundleSession.h"
#include "content/BundleSpawner.h"
#include "data/features/FeatureNeighbours.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;

class BundleSpawnerRoadTest : public BundleSession {};

TEST_F(BundleSpawnerRoadTest, AMarkerPutsACopyOfItsBundledAssetAtItsPlace) {
  FeatureNeighbours::Env() = {};
  WriteBytes(*Def("android_ui_windows_ui_pagesystem")->BundleCacheFilePath(),
             EncodeBundle({{1, "assets/bundledassets/ui/windows/ui/pagesystem/page.prefab", "", R"({"name":"Page"})"}}));
  auto* spawner = Engine::GameObject::Create("Bundles")->AddComponent<BundleSpawner>();
  spawner->preview = true;
  Engine::GameObject* object = Engine::GameObject::Create("PageMarker");
  object->transform()->SetParent(spawner->transform());
  object->transform()->SetPosition({5, 1, 0});
  object->transform()->SetLocalScale({2, 2, 2});
  auto* marker = object->AddComponent<BundleSpawnObject>();
  marker->defID = "42602";  // "/UI/Windows/UI_PageSystem/"
  marker->managedStarted = true;
  marker->MStart();
  Engine::Ref<Engine::GameObject> markerRef = object;
  ASSERT_TRUE(Frames([&] { return !markerRef; }));
  int copies = 0;
  for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
    if (root->name().find("Page") == std::string::npos) continue;
    ++copies;
    EXPECT_FLOAT_EQ(root->transform()->position().x, 5.0f);
    EXPECT_FLOAT_EQ(root->transform()->position().y, 1.0f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().z, 2.0f);
  }
  EXPECT_EQ(copies, 1);
}

}  // namespace
