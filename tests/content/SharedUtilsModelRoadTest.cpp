// Models by bundle path out of real bundle files in the cache: the model under its parent with
// its attachment, the parent's layer, and the roads that place nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BundleSession.h"
#include "content/cache/ObjectCacheManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "util/SharedUtils.h"

namespace {

using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;

// Writes encoded bundles to the cache path of each manifest entry, then runs the SharedUtils
// loaders on them frame by frame and inspects what ends up below a parent object. MakeParent
// supplies a parent with an unusual position and layer, so inherited values stand out from
// defaults. Bundle files must be written before a load starts. The customizer fixture builds on
// the same helpers and adds a data asset that leads from a customizer type to a room bundle.
class SharedUtilsModelRoadTest : public BundleSession {
 protected:
  // The prefabs carry non-zero positions (9 and 4 on each axis) so that a loader which kept them
  // would fail the checks for a zero local position.
  void WriteGemsBundles(bool withAttachment) {
    WriteBytes(*Def("android_currency_gems")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/currency/gems/gems.prefab", "",
                              R"({"name":"Gems","position":{"x":9,"y":9,"z":9}})"}}));
    if (withAttachment)
      WriteBytes(*Def("android_currency_gems_attachment")->BundleCacheFilePath(),
                 EncodeBundle({{1, "assets/bundledassets/currency/gems/attachment/pile.prefab", "",
                                R"({"name":"Pile","position":{"x":4,"y":4,"z":4}})"}}));
  }
  // A vector of floats lets gtest compare all three components at once and print them on a
  // mismatch.
  static std::vector<float> Xyz(Engine::Vector3 v) { return {v.x, v.y, v.z}; }
  static GameObject* MakeParent() {
    GameObject* parent = GameObject::Create("Picture");
    parent->transform()->SetPosition({3, 0, 0});
    parent->SetLayer(5);
    return parent;
  }
};

TEST_F(SharedUtilsModelRoadTest, BundleIdDefPlacesModelAndAttachmentOnTheParentsLayer) {
  WriteGemsBundles(true);
  GameObject* parent = MakeParent();
  std::vector<GameObject*> completed;
  SharedUtils::DownloadBundle("42603", parent->transform(), [&](GameObject* model) { completed.push_back(model); });
  ASSERT_TRUE(Frames([&] { return !completed.empty(); }));
  // Runs on after the first callback, so that a second one would show up in the size check below.
  t_->Frames(3);
  ASSERT_EQ(completed.size(), 1u);
  GameObject* model = completed[0];
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform()->parent(), parent->transform());
  EXPECT_NE(model->name().find("Gems"), std::string::npos);
  EXPECT_EQ(Xyz(model->transform()->localPosition()), (std::vector<float>{0, 0, 0}));
  // Parent at x 3 plus local 0 gives 3; with the prefab's own offset kept, x would be 12.
  EXPECT_EQ(Xyz(model->transform()->position()), (std::vector<float>{3, 0, 0}));
  // Fatal on purpose, since GetChild(0) below needs the child to exist.
  ASSERT_EQ(model->transform()->childCount(), 1);
  GameObject* pile = model->transform()->GetChild(0)->gameObject();
  EXPECT_NE(pile->name().find("Pile"), std::string::npos);
  EXPECT_EQ(Xyz(pile->transform()->localPosition()), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(model->layer(), 5);
  EXPECT_EQ(pile->layer(), 5);
}

TEST_F(SharedUtilsModelRoadTest, NoDefNoParentOrNoModelCallsNothingBack) {
  int called = 0;
  SharedUtils::DownloadBundle("99999", MakeParent()->transform(), [&](GameObject*) { ++called; });
  // Started directly as a coroutine because the parent reference is empty; the returned handle
  // tells when the routine has ended, which no callback would do here.
  const auto noParent = GCR::instance()->StartCoroutine(SharedUtils::GetModel(
      "/Currency/Gems", "/Currency/Gems/Attachment", Engine::Ref<Engine::Transform>(), [&](GameObject*) { ++called; },
      Engine::Ref<GameObject>()));
  ASSERT_TRUE(Frames([&] { return noParent.IsFinished(); }));
  EXPECT_EQ(Logged("Stopping Get Model Routing because Parent is null"), 1u);

  // "Props/Lantern" names no bundle of the manifest.
  GameObject* parent = MakeParent();
  SharedUtils::DownloadBundle("42601", parent->transform(), [&](GameObject*) { ++called; });
  ASSERT_TRUE(Frames([&] { return Logged("Download Bundle Failed") == 1; }));
  // Leaves time for a late callback; the zero below covers all three calls of this test, which
  // share the counter.
  t_->Frames(3);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(SharedUtilsModelRoadTest, AMissingAttachmentIsNoErrorAndTheCacheObjectClaimsTheModel) {
  WriteGemsBundles(true);
  auto* cache = GameObject::Create("ObjectCacheManager")->AddComponent<ObjectCacheManager>();
  cache->InitInternal();
  // Set by hand after InitInternal, so the cache counts as loaded before GetModel runs.
  cache->loaded = true;
  t_->Frames(2);
  GameObject* parent = MakeParent();
  GameObject* owner = GameObject::Create("Owner");
  GameObject* placed = nullptr;
  // The attachment bundle is on disk, but the path asked for is a different one, so the model must
  // arrive without children. The last argument is the object expected as claimant in the cache.
  const auto load = GCR::instance()->StartCoroutine(SharedUtils::GetModel(
      "/Currency/Gems", "/Currency/Gems/None", Engine::Ref<Engine::Transform>(parent->transform()),
      [&](GameObject* model) { placed = model; }, Engine::Ref<GameObject>(owner)));
  ASSERT_TRUE(Frames([&] { return load.IsFinished(); }));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform()->childCount(), 0);
  EXPECT_EQ(Logged("Download Bundle Failed"), 0u);
  // The template stays claimed by the cache object.
  size_t claims = 0;
  // Counts the owner over every entry of this path, so a duplicate entry or a repeated claim would
  // give 2 rather than 1.
  for (const auto& entry : cache->cachedObjects())
    if (entry.bundlePath == "/Currency/Gems")
      for (const auto& requester : entry.sceneObjectReferences) claims += requester.get() == owner;
  EXPECT_EQ(claims, 1u);
}

// --- customizer rooms ---

class SharedUtilsCustomizerTest : public SharedUtilsModelRoadTest {
 protected:
  // Type 3 has the room of bundle-id def 42604; type 4 a def that does not exist.
  void WriteCustomizerBundles() {
    WriteBytes(*Def("android_ui_customizerdata")->BundleCacheFilePath(),
               EncodeBundle({{7, "assets/bundledassets/ui/customizerdata/customizerdata.asset", R"({"type":"CustomizerData"})",
                              R"({"customizers":[{"name":"Avatar","customizerType":3,"environmentBundleID":"42604",)"
                              R"("buddyCardBGBundleID":"-1"},{"name":"Pet","customizerType":4,"environmentBundleID":"77"}]})"}}));
    // Position 5 and scale 2 differ from the expected results, which makes the reset of both
    // visible.
    WriteBytes(*Def("android_ui_customizer_room")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/ui/customizer/room/room.prefab", "",
                              R"({"name":"Room","position":{"x":5,"y":5,"z":5},"scale":{"x":2,"y":2,"z":2}})"}}));
  }
  // Returns each callback's argument, null included: one null element means "answered with
  // nothing", an empty vector "never answered". The wait uses EXPECT because gtest's fatal
  // assertions need a function returning void.
  std::vector<GameObject*> Load(int32_t type, GameObject* parent) {
    std::vector<GameObject*> got;
    bool done = false;
    SharedUtils::LoadCustomizerEnvironment(type, parent->transform(), [&](GameObject* room) {
      got.push_back(room);
      done = true;
    });
    EXPECT_TRUE(Frames([&] { return done; }));
    t_->Frames(2);
    return got;
  }
};

TEST_F(SharedUtilsCustomizerTest, LoadingTwiceLeavesOneRoomOnTheParentsLayer) {
  WriteCustomizerBundles();
  GameObject* parent = MakeParent();
  GameObject::Create("Old")->transform()->SetParent(parent->transform(), false);
  const std::vector<GameObject*> first = Load(3, parent);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_NE(first[0], nullptr);
  const std::vector<GameObject*> second = Load(3, parent);
  ASSERT_EQ(second.size(), 1u);
  // Without the clean-up there would be three children: "Old" and two rooms.
  ASSERT_EQ(parent->transform()->childCount(), 1) << "the old child and the first room are gone";
  GameObject* room = parent->transform()->GetChild(0)->gameObject();
  // Only the pointer from the second load is compared, as the first room should no longer exist.
  EXPECT_EQ(room, second[0]);
  EXPECT_EQ(Xyz(room->transform()->position()), (std::vector<float>{3, 0, 0}));
  EXPECT_EQ(Xyz(room->transform()->localScale()), (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(room->layer(), 5);
}

TEST_F(SharedUtilsCustomizerTest, MissingPiecesAnswerNone) {
  WriteCustomizerBundles();
  GameObject* parent = MakeParent();
  EXPECT_EQ(Load(9, parent), std::vector<GameObject*>{nullptr});
  EXPECT_EQ(Logged("No CustomizerInfo found"), 1u);
  // Unlike type 9, type 4 is found in the data; the load fails one step later, at its bundle id
  // 77.
  EXPECT_EQ(Load(4, parent), std::vector<GameObject*>{nullptr});
  EXPECT_EQ(Logged("Could not set environment to: 77"), 1u);
}

}  // namespace
