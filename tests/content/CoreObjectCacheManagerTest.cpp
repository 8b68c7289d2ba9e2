// The object cache over the bundle manager: keys, one entry shared by requesters of one asset,
// entries dropped at the sweep after their last requester went (with the bundle unloaded when the
// entry asked for it), concurrent requests folded, private copies, and the particle texture script.
#include "content/cache/CoreObjectCacheManager.h"

#include <gtest/gtest.h>

#include "BundleSession.h"
#include "content/cache/BundledParticleSystemTexture.h"
#include "content/cache/ObjectCacheManager.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace {

using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;

TEST(CoreObjectCacheManagerKeyTest, Keys) {
  struct Case {
    const char* id;
    AssetQualityLevel quality;
    const Engine::TypeInfo* type;
    const char* key;
  } cases[] = {
      {"/Den/Items/Chair/", AssetQualityLevel::None, &Engine::TextAsset::StaticType(), "den/items/chair.textassetnone"},
      {"den/items/chair", AssetQualityLevel::None, &Engine::TextAsset::StaticType(), "den/items/chair.textassetnone"},
      {"/Den/Items/Chair/", AssetQualityLevel::High, &Engine::TextAsset::StaticType(), "den/items/chair.textassethigh"},
      {"//a//b/", AssetQualityLevel::Low, &Engine::Texture2D::StaticType(), "/a/b.texture2dlow"},
      {"/Fx/Fire/", AssetQualityLevel::Medium, &ObjectCacheManager::StaticType(), "fx/fireobjectcachemanagermedium"},
      {"", AssetQualityLevel::None, &Engine::TextAsset::StaticType(), ".textassetnone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CoreObjectCacheManager::GetStoredBundleID(c.id, c.quality, *c.type), c.key);
  }
}

class CoreObjectCacheManagerTest : public BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    if (HasFatalFailure()) return;
    WriteBytes(*Def("android_den_items_chair")->BundleCacheFilePath(),
               EncodeBundle({{6, "assets/bundledassets/den/items/chair/chair.txt", "", "chair data"}}));
    cache_ = Engine::GameObject::Create("ObjectCacheManager")->AddComponent<ObjectCacheManager>();
    cache_->InitInternal();
    cache_->loaded = true;
    t_->Frames(2);
  }
  // Runs a request for the chair's text to its end; answers what the callback got (calls counted).
  Engine::TextAsset* Request(const std::string& id, Engine::GameObject* requester, bool manualUnload = false) {
    Engine::TextAsset* got = nullptr;
    const auto c = GCR::instance()->StartCoroutine(cache_->GetCachedObject<Engine::TextAsset>(
        id, requester, BundleLoadType::LoadAsset, BundleQueue::Default,
        [this, &got](Engine::TextAsset* t) { got = t, ++calls_; }, AssetQualityLevel::None, "", manualUnload));
    EXPECT_TRUE(Frames([&] { return c.IsFinished(); }));
    return got;
  }
  static bool ChairOpen() {
    return CoreBundleManager::GetAssetBundleListForType(BundleLoadType::LoadAsset).contains("android_den_items_chair");
  }

  ObjectCacheManager* cache_ = nullptr;
  int calls_ = 0;
};

TEST_F(CoreObjectCacheManagerTest, OneEntryForBothSpellingsUntilTheLastRequesterGoes) {
  Engine::GameObject* first = Engine::GameObject::Create("First");
  Engine::GameObject* second = Engine::GameObject::Create("Second");
  Engine::TextAsset* a = Request("/Den/Items/Chair/", first, true);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(), "chair data");
  EXPECT_TRUE(ChairOpen()) << "manual unload keeps the bundle open";
  Engine::TextAsset* b = Request("den/items/chair", second);
  EXPECT_EQ(b, a);
  EXPECT_EQ(calls_, 2);
  ASSERT_EQ(cache_->cachedObjects().size(), 1u);
  EXPECT_EQ(cache_->cachedObjects()[0].sceneObjectReferences.size(), 2u);

  Engine::Object::Destroy(first);
  t_->Frames(3);
  ASSERT_EQ(cache_->cachedObjects().size(), 1u);
  EXPECT_TRUE(ChairOpen());
  Engine::Object::Destroy(second);
  t_->Frames(3);
  EXPECT_TRUE(cache_->cachedObjects().empty());
  EXPECT_FALSE(ChairOpen()) << "the entry's bundle goes with it";
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(CoreObjectCacheManagerTest, ReleasesMissingRequesterAndFailedLoads) {
  Engine::GameObject* user = Engine::GameObject::Create("User");
  ASSERT_NE(Request("/Den/Items/Chair/", user), nullptr);
  // Without a leading "/" a trailing one stays in the key: another entry.
  cache_->ClearCachedObject("den/items/chair/", AssetQualityLevel::None, Engine::TextAsset::StaticType(), user);
  EXPECT_EQ(cache_->cachedObjects()[0].sceneObjectReferences.size(), 1u);
  cache_->ClearCachedObject("den/items/chair", AssetQualityLevel::None, Engine::TextAsset::StaticType(), user);
  EXPECT_TRUE(cache_->cachedObjects()[0].sceneObjectReferences.empty()) << "released, still listed until the sweep";
  t_->Frames(2);
  EXPECT_TRUE(cache_->cachedObjects().empty());

  ASSERT_NE(Request("/Den/Items/Chair/", user), nullptr);
  EXPECT_EQ(Request("/No/Such/", user), nullptr);
  EXPECT_EQ(cache_->cachedObjects().size(), 1u) << "a failed load caches nothing";
  cache_->ClearCachedObject(user);
  t_->Frames(2);
  EXPECT_TRUE(cache_->cachedObjects().empty());

  // The prior id is released as the next one is asked for.
  ASSERT_NE(Request("/Den/Items/Chair/", user), nullptr);
  Engine::TextAsset* next = nullptr;
  const auto c = GCR::instance()->StartCoroutine(cache_->GetCachedObject<Engine::TextAsset>(
      "/No/Such/", user, BundleLoadType::LoadAsset, BundleQueue::Default, [&](Engine::TextAsset* t) { next = t; },
      AssetQualityLevel::None, "/Den/Items/Chair/"));
  ASSERT_TRUE(Frames([&] { return c.IsFinished(); }));
  EXPECT_EQ(next, nullptr);
  EXPECT_TRUE(cache_->cachedObjects().empty()) << "the chair lost its only user";

  calls_ = 0;
  EXPECT_EQ(Request("/Den/Items/Chair/", nullptr), nullptr);
  EXPECT_EQ(calls_, 0) << "no callback without a requester";
  EXPECT_EQ(Logged("the requester reference is missing"), 1u);
}

TEST_F(CoreObjectCacheManagerTest, ConcurrentRequestsAreFolded) {
  Engine::GameObject* one = Engine::GameObject::Create("One");
  Engine::GameObject* two = Engine::GameObject::Create("Two");
  std::vector<Engine::TextAsset*> got;
  std::vector<Engine::Coroutine> running;
  for (Engine::GameObject* user : {one, two})
    running.push_back(GCR::instance()->StartCoroutine(cache_->GetCachedObject<Engine::TextAsset>(
        "/Den/Items/Chair/", user, BundleLoadType::LoadAsset, BundleQueue::Default,
        [&](Engine::TextAsset* t) { got.push_back(t); })));
  ASSERT_TRUE(Frames([&] { return running[0].IsFinished() && running[1].IsFinished(); }));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  t_->Frames(3);
  ASSERT_EQ(cache_->cachedObjects().size(), 1u);
  EXPECT_EQ(cache_->cachedObjects()[0].sceneObjectReferences.size(), 2u);
}

TEST_F(CoreObjectCacheManagerTest, PrivateCopiesAndTheParticleScript) {
  Engine::GameObject* user = Engine::GameObject::Create("User");
  auto* source = Engine::Asset::Make<Engine::Texture2D>(2, 2);
  source->SetName("Glow");
  std::vector<Engine::Texture2D*> got;
  for (int i = 0; i < 2; ++i) {
    const auto c = GCR::instance()->StartCoroutine(
        cache_->GetAndSetCachedTexture<Engine::Texture2D>(source, user, [&](Engine::Texture2D* t) { got.push_back(t); }));
    ASSERT_TRUE(Frames([&] { return c.IsFinished(); }));
  }
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_NE(got[0], source);
  EXPECT_EQ(got[1], got[0]);
  ASSERT_EQ(cache_->cachedObjects().size(), 1u);
  EXPECT_EQ(cache_->cachedObjects()[0].bundleID, "*ForcedCache*Glow");

  const auto none = GCR::instance()->StartCoroutine(
      cache_->GetAndSetCachedTexture<Engine::Texture2D>(nullptr, user, [&](Engine::Texture2D* t) { got.push_back(t); }));
  ASSERT_TRUE(Frames([&] { return none.IsFinished(); }));
  EXPECT_EQ(Logged("inObject is NULL for User"), 1u);
  EXPECT_EQ(got.size(), 2u);

  auto* script = Engine::GameObject::Create("Sparks")->AddComponent<BundledParticleSystemTexture>();
  script->bundledTexturePath = "/Den/Items/Chair/";  // a text, not a texture
  const auto p = GCR::instance()->StartCoroutine(script->LoadParticleTexture());
  ASSERT_TRUE(Frames([&] { return p.IsFinished(); }));
  EXPECT_EQ(Logged("*** BundledParticleSystemTexture Texture is NULL for Sparks [/Den/Items/Chair/]"), 1u);
}

}  // namespace
