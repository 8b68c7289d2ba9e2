// Block-model framing for a UI slot, render-texture capture and single-asset unloads.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "support/TestRuntime.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Turns a vector into a list that EXPECT_EQ can compare exactly and print in full.
std::vector<float> CaptureXyz(Vector3 v) { return {v.x, v.y, v.z}; }

// The set-up puts an "Offset" object between slot and model. Offset carries scale, position and
// rotation, while the model inside is moved by minus its centre, so turning Offset turns the
// blocks about their middle.
TEST(SharedUtilsCaptureTest, BlockModelFitsItsSlotAndTurnsAboutItsCentre) {
  TestRuntime t;
  GameObject* slot = GameObject::Create("Slot");
  GameObject* model = GameObject::Create("Blocks");
  model->transform()->SetParent(slot->transform(), false);
  // A leftover position that the set-up has to overwrite.
  model->transform()->SetLocalPosition({5, 5, 5});
  int completed = 0;
  // The block bounds have centre (1, 2, 3) and size 10. The 198 in the sum below is nine tenths of
  // the 220 passed here.
  SharedUtils::Masterblocks::SetupMasterblockUIObject({model, Vector3{1, 2, 3}, Vector3{10, 10, 10}}, {20, 30}, 220,
                                                      4.0f, [&] { ++completed; });
  EXPECT_EQ(completed, 1);
  Engine::Transform* offset = model->transform()->parent();
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->gameObject()->name(), "Offset");
  EXPECT_EQ(offset->parent(), slot->transform());
  // 198 / 2.2 / 10 = 9.
  EXPECT_NEAR(offset->localScale().x, 9.0f, 1e-4f);
  EXPECT_NEAR(offset->localScale().z, 9.0f, 1e-4f);
  EXPECT_EQ(CaptureXyz(offset->localPosition()), (std::vector<float>{0, 4, -160}));
  EXPECT_EQ(CaptureXyz(model->transform()->localPosition()), (std::vector<float>{-1, -2, -3})) << "centred";
  EXPECT_NEAR(offset->localEulerAngles().x, 20.0f, 1e-3f);
  EXPECT_NEAR(offset->localEulerAngles().y, 30.0f, 1e-3f);
}

// Reading a render texture's pixels needs it to be the active one, so the copy has to switch and
// then switch back.
TEST(SharedUtilsCaptureTest, RenderTextureCopyRestoresTheActiveOne) {
  TestRuntime t;
  auto* source = Engine::Asset::Make<Engine::RenderTexture>(512, 256, 0);
  ASSERT_TRUE(source->Create());
  source->SetPixel(0, 0, {10, 20, 30, 255});
  // Opposite corners, in different colours, show up a flipped or cropped copy.
  source->SetPixel(511, 255, {200, 100, 50, 255});
  auto* previous = Engine::Asset::Make<Engine::RenderTexture>(8, 8, 0);
  Engine::RenderTexture::SetActive(previous);
  Engine::Texture2D* copy = SharedUtils::ToTexture2D(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), 512);
  EXPECT_EQ(copy->height(), 256);
  // RGB24 stores no alpha, which is why the source pixels use 255.
  EXPECT_EQ(copy->format(), Engine::TextureFormat::RGB24);
  EXPECT_EQ(Engine::Color32(copy->GetPixel(0, 0)), Engine::Color32(10, 20, 30, 255));
  EXPECT_EQ(Engine::Color32(copy->GetPixel(511, 255)), Engine::Color32(200, 100, 50, 255));
  EXPECT_EQ(Engine::RenderTexture::active(), previous);
  // Leaves no static pointer to a texture of this test.
  Engine::RenderTexture::SetActive(nullptr);
}

// Null is logged and does not reach the engine's unload, so the count stays 0 until a real texture
// comes.
TEST(SharedUtilsCaptureTest, UnloadOfNoneLogs) {
  TestRuntime t;
  SharedUtils::Unload(nullptr);
  EXPECT_EQ(t.log().Count("*** Attempting to unload NULL object"), 1u);
  EXPECT_EQ(Engine::Resources::unloadAssetCount(), 0u);
  SharedUtils::Unload(Engine::Asset::Make<Engine::Texture2D>(2, 2));
  EXPECT_EQ(Engine::Resources::unloadAssetCount(), 1u);
}

}  // namespace
