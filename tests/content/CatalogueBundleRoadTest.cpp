// Catalogue defs loading their models through the bundle manager: a currency pile's attachment
// and a den item's attached bundle, out of a bundle file in the cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BundleSession.h"
#include "content/cache/ObjectCacheManager.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/MemberBenefitChartData.h"
#include "data/charts/PotionChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "util/Base64.h"

namespace {

using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;

// Writes small bundle files into the cache and lets currency, den, pet, benefit and potion defs
// load from them through the session's bundle manager. Results arrive some frames later, so each
// test starts a load and then runs frames until an effect shows: a finished coroutine, a new
// child, a counted callback or a texture on the widget. The bundle file has to be written before
// the load begins. The tests that load images also start the object cache first, while the two
// prefab tests do without it.
class CatalogueBundleRoadTest : public BundleSession {
 protected:
  void WritePileBundle() {
    // The bundle ID "/Currency/Gems" with its attachment becomes this def ID: lower case,
    // underscores for slashes and the platform in front. The prefab is saved at 4, 4, 4, so a
    // model found at the origin shows that its saved position was replaced.
    WriteBytes(*Def("android_currency_gems_attachment")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/currency/gems/attachment/pile.prefab", "",
                              R"({"name":"Pile","position":{"x":4,"y":4,"z":4}})"}}));
  }
  // The model at "/Currency/Gems" itself, whose attachment is the pile.
  void WriteGemsModelBundle() {
    WriteBytes(*Def("android_currency_gems")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/currency/gems/gems.prefab", "", R"({"name":"Gems"})"}}));
  }
  // A 1 x 1 PNG image.
  static std::string Png() {
    return Base64::Decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
  }
  // A 4 x 2 PNG image.
  static std::string WidePng() {
    return Base64::Decode("iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAYAAAB/qH1jAAAAEklEQVR4nGP4z8DwHxkzoAsAAA8hD/EEN8afAAAAAElFTkSuQmCC");
  }
  // As a vector of floats the three coordinates compare in one expectation, and a failure prints
  // them all.
  static std::vector<float> Xyz(Engine::Vector3 v) { return {v.x, v.y, v.z}; }
};

TEST_F(CatalogueBundleRoadTest, CurrencyAttachmentSitsAtItsParentsOrigin) {
  WritePileBundle();
  CurrencyDef pile;
  pile.hasAttachment = true;
  pile.bundleID = "/Currency/Gems";
  Engine::GameObject* parent = Engine::GameObject::Create("Window");
  // Away from the world origin, so that local and world positions can be told apart below.
  parent->transform()->SetPosition({3, 0, 0});
  const auto spawn = GCR::instance()->StartCoroutine(pile.SpawnAttachment(parent));
  ASSERT_TRUE(Frames([&] { return spawn.IsFinished(); }));
  ASSERT_EQ(parent->transform()->childCount(), 1);
  Engine::Transform* attached = parent->transform()->GetChild(0);
  // Only part of the name is matched, so whatever is added to a copy's name does not matter.
  EXPECT_NE(attached->gameObject()->name().find("Pile"), std::string::npos);
  EXPECT_EQ(Xyz(attached->localPosition()), (std::vector<float>{0, 0, 0}));
  // Parent x of 3 plus local 0 gives 3; a model put at the world's origin would read 0 here.
  EXPECT_EQ(Xyz(attached->position()), (std::vector<float>{3, 0, 0}));

  CurrencyDef plain;
  plain.bundleID = "/Currency/Gems";
  // hasAttachment is left at its default. The same bundle ID alone must load nothing, so the count
  // stays at the one child from above.
  const auto none = GCR::instance()->StartCoroutine(plain.SpawnAttachment(parent));
  ASSERT_TRUE(Frames([&] { return none.IsFinished(); }));
  EXPECT_EQ(parent->transform()->childCount(), 1) << "no attachment, no load";
}

TEST_F(CatalogueBundleRoadTest, DenItemBundleMovesToItsNamedNode) {
  WritePileBundle();
  WriteGemsModelBundle();
  // The test depends on this chart row naming a child node called socket.
  const auto lamp = DenAccessoryChartData::GetDefWithDefID("1014");
  ASSERT_NE(lamp, nullptr);
  Engine::GameObject* base = Engine::GameObject::Create("Lamp");
  Engine::GameObject* socket = Engine::GameObject::Create("socket");
  socket->transform()->SetParent(base->transform());
  socket->transform()->SetLocalPosition({0, 2, 0});
  // With a socket scale of 3, a move that kept the model's world size would leave a local scale of
  // one third; the expected 1 means the local scale was reset.
  socket->transform()->SetLocalScale({3, 3, 3});
  lamp->AttachBundleID(base->transform());
  // AttachBundleID is not waited on here, so the model's arrival below the socket is the sign that
  // it has finished.
  ASSERT_TRUE(Frames([&] { return socket->transform()->childCount() == 1; }));
  Engine::Transform* model = socket->transform()->GetChild(0);
  EXPECT_EQ(Xyz(model->localPosition()), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(Xyz(model->localScale()), (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(Xyz(model->position()), (std::vector<float>{0, 2, 0}));
}

TEST_F(CatalogueBundleRoadTest, PetTextureOverridesSetTheMainTextureOnArrival) {
  StartObjectCache();
  WriteBytes(*Def("android_images_banner")->BundleCacheFilePath(),
             EncodeBundle({{3, "assets/bundledassets/images/banner/banner.png", "", Png()}}));
  const auto pet = PetChartData::GetDefWithDefID("205");  // "textureImageDefID" 90500
  ASSERT_NE(pet, nullptr);
  Engine::Material* shared = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
  auto* renderer = Engine::GameObject::Create("pet")->AddComponent<Engine::MeshRenderer>();
  renderer->SetSharedMaterial(shared);
  int completed = 0;
  // The callback writes to a local variable, so the test has to stay in this scope until it has
  // run.
  PetChartData::SetTextureFromJson(renderer, pet.get(), [&] { ++completed; });
  EXPECT_EQ(completed, 0) << "not before the texture arrives";
  ASSERT_TRUE(Frames([&] { return completed == 1; }));
  // Reading material() gives the renderer's own instance, which is why the shared material is
  // checked separately.
  Engine::Texture* texture = renderer->material()->GetTexture("_MainTex");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr) << "the renderer's own copy, not the shared material";

  Engine::Material* loose = Engine::Asset::Make<Engine::Material>(Engine::Shader::Find("Standard"));
  // This form fills a material that no renderer uses. Getting the identical texture pointer means
  // that the image was not decoded a second time.
  PetChartData::SetTextureFromJson(renderer->gameObject(), loose, pet.get(), [&] { ++completed; });
  ASSERT_TRUE(Frames([&] { return completed == 2; }));
  EXPECT_EQ(loose->GetTexture("_MainTex"), texture) << "the cached texture";
}

TEST_F(CatalogueBundleRoadTest, IconsFitTheirWidthOnceTheImageArrives) {
  StartObjectCache();
  WriteBytes(*Def("android_images_icon")->BundleCacheFilePath(),
             EncodeBundle({{3, "assets/bundledassets/images/icon/icon.png", "", WidePng()}}));
  auto* benefitIcon = Engine::GameObject::Create("Benefit")->AddComponent<Engine::UITexture>();
  // Starts on a mode that is neither Free nor BasedOnWidth, so both later changes are visible.
  benefitIcon->keepAspectRatio = Engine::AspectRatioSource::BasedOnHeight;
  const auto benefit = MemberBenefitChartData::GetDefWithDefID("95603");
  ASSERT_NE(benefit, nullptr);
  benefit->GetAndSetIcon(benefitIcon, 60);
  EXPECT_EQ(benefitIcon->keepAspectRatio, Engine::AspectRatioSource::Free) << "free while loading";
  ASSERT_TRUE(Frames([&] { return !benefitIcon->mainTexture.empty(); }));
  // The size is read one frame after the texture was set, which gives the widget an update to work
  // it out.
  t_->Frames(1);
  EXPECT_EQ(benefitIcon->keepAspectRatio, Engine::AspectRatioSource::BasedOnWidth);
  EXPECT_EQ(benefitIcon->width, 60);
  // The image is 4 x 2, so width 60 gives 60 * 2 / 4 = 30.
  EXPECT_EQ(benefitIcon->height, 30) << "the image is twice as wide as high";

  // A blueprint of a grey crystal: the colourable jewel icon, tinted with the crystal's colour.
  auto* craftIcon = Engine::GameObject::Create("Craft")->AddComponent<Engine::UITexture>();
  PotionChartData::SetCraftableItemTexture(PotionChartData::GetDefWithDefID("5206"), craftIcon, 40);
  // An untouched widget is 100 wide, as the last part shows, so 40 appears only once the icon has
  // been fitted.
  ASSERT_TRUE(Frames([&] { return craftIcon->width == 40; }));
  EXPECT_EQ(craftIcon->height, 20);
  EXPECT_FLOAT_EQ(craftIcon->color.r, 1.0f);
  // 128 / 255, a half-strength channel of an 8-bit colour.
  EXPECT_NEAR(craftIcon->color.g, 0.50196f, 1e-5f);
  EXPECT_FLOAT_EQ(craftIcon->color.b, 0.0f);

  // A potion without a craftable item has no category image: nothing loads.
  auto* none = Engine::GameObject::Create("None")->AddComponent<Engine::UITexture>();
  PotionChartData::SetCraftableItemTexture(PotionChartData::GetDefWithDefID("5101"), none, 40);
  // There is no event to wait for when nothing loads, so a few frames pass and the widget must
  // still be as created.
  t_->Frames(5);
  EXPECT_EQ(none->width, 100);
  EXPECT_TRUE(none->mainTexture.empty());
}

}  // namespace
