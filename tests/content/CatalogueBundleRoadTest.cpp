// Catalogue defs loading their models through the bundle manager: a currency pile's attachment
// and a den item's attached bundle, out of a bundle file in the cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BundleSession.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/defs/DenDefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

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

}  // namespace
