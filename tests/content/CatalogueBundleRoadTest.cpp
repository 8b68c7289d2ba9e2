// Catalogue defs loading their models through the bundle manager: a currency pile's attachment
// and a den item's attached bundle, out of a bundle file in the cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BundleSession.h"
#include "content/cache/ObjectCacheManager.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "util/Base64.h"

namespace {

using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;

class CatalogueBundleRoadTest : public BundleSession {
 protected:
  void WritePileBundle() {
    WriteBytes(*Def("android_currency_gems_attachment")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/currency/gems/attachment/pile.prefab", "",
                              R"({"name":"Pile","position":{"x":4,"y":4,"z":4}})"}}));
  }
  // A 1 x 1 PNG image.
  static std::string Png() {
    return Base64::Decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
  }
  static std::vector<float> Xyz(Engine::Vector3 v) { return {v.x, v.y, v.z}; }
};

TEST_F(CatalogueBundleRoadTest, CurrencyAttachmentSitsAtItsParentsOrigin) {
  WritePileBundle();
  CurrencyDef pile;
  pile.hasAttachment = true;
  pile.bundleID = "/Currency/Gems";
  Engine::GameObject* parent = Engine::GameObject::Create("Window");
  parent->transform()->SetPosition({3, 0, 0});
  const auto spawn = GCR::instance()->StartCoroutine(pile.SpawnAttachment(parent));
  ASSERT_TRUE(Frames([&] { return spawn.IsFinished(); }));
  ASSERT_EQ(parent->transform()->childCount(), 1);
  Engine::Transform* attached = parent->transform()->GetChild(0);
  EXPECT_NE(attached->gameObject()->name().find("Pile"), std::string::npos);
  EXPECT_EQ(Xyz(attached->localPosition()), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(Xyz(attached->position()), (std::vector<float>{3, 0, 0}));

  CurrencyDef plain;
  plain.bundleID = "/Currency/Gems";
  const auto none = GCR::instance()->StartCoroutine(plain.SpawnAttachment(parent));
  ASSERT_TRUE(Frames([&] { return none.IsFinished(); }));
  EXPECT_EQ(parent->transform()->childCount(), 1) << "no attachment, no load";
}

TEST_F(CatalogueBundleRoadTest, DenItemBundleMovesToItsNamedNode) {
  WritePileBundle();
  const auto lamp = DenAccessoryChartData::GetDefWithDefID("1014");
  ASSERT_NE(lamp, nullptr);
  Engine::GameObject* base = Engine::GameObject::Create("Lamp");
  Engine::GameObject* socket = Engine::GameObject::Create("socket");
  socket->transform()->SetParent(base->transform());
  socket->transform()->SetLocalPosition({0, 2, 0});
  socket->transform()->SetLocalScale({3, 3, 3});
  lamp->AttachBundleID(base->transform());
  ASSERT_TRUE(Frames([&] { return socket->transform()->childCount() == 1; }));
  Engine::Transform* model = socket->transform()->GetChild(0);
  EXPECT_EQ(Xyz(model->localPosition()), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(Xyz(model->localScale()), (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(Xyz(model->position()), (std::vector<float>{0, 2, 0}));
}

TEST_F(CatalogueBundleRoadTest, PetTextureOverridesSetTheMainTextureOnArrival) {
  auto* cache = Engine::GameObject::Create("ObjectCacheManager")->AddComponent<ObjectCacheManager>();
  cache->InitInternal();
  cache->loaded = true;
  t_->Frames(2);
  WriteBytes(*Def("android_images_banner")->BundleCacheFilePath(),
             EncodeBundle({{3, "assets/bundledassets/images/banner/banner.png", "", Png()}}));
  const auto pet = PetChartData::GetDefWithDefID("205");  // "textureImageDefID" 90500
  ASSERT_NE(pet, nullptr);
  Engine::Material* shared = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
  auto* renderer = Engine::GameObject::Create("pet")->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterial(shared);
  int completed = 0;
  PetChartData::SetTextureFromJson(renderer, pet.get(), [&] { ++completed; });
  EXPECT_EQ(completed, 0) << "not before the texture arrives";
  ASSERT_TRUE(Frames([&] { return completed == 1; }));
  Engine::Texture* texture = renderer->material()->GetTexture("_MainTex");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr) << "the renderer's own copy, not the shared material";

  Engine::Material* loose = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
  PetChartData::SetTextureFromJson(renderer->gameObject(), loose, pet.get(), [&] { ++completed; });
  ASSERT_TRUE(Frames([&] { return completed == 2; }));
  EXPECT_EQ(loose->GetTexture("_MainTex"), texture) << "the cached texture";
}

}  // namespace
