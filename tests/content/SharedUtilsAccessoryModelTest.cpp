// Clothing models that fit one animal, out of real bundle files in the cache: the variant of the
// accessory's data for the fitting animal, footwear's back bundle, the empty variant of an animal
// without an entry, and the upgraded launcher hung under its accessory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BundleSession.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/BundleIDChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/ClothingInfo.h"
#include "util/SharedUtils.h"

namespace {

using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;
using Engine::Ref;

class SharedUtilsAccessoryModelTest : public BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A fatal failure in the base SetUp only returns from that function. Without this check the
    // lines below would go on with a session that was never completed.
    if (HasFatalFailure()) return;
    const std::string scarf = "assets/bundledassets/avataraccessories/scarf/data/";
    // The two entries name their animal in different fields: 651 as avatarID gives fox, 653 as
    // petID gives kitten. A lookup that compared avatarID alone would miss the kitten.
    WriteBytes(*Def("android_avataraccessories_scarf_data")->BundleCacheFilePath(),
               EncodeBundle({{7, scarf + "data.asset", R"({"type":"AvatarAccessoryDataObject"})",
                              R"({"perAvatarSettings":[{"avatarID":"651","petID":"","bundleID":"fox"},)"
                              R"({"avatarID":"","petID":"653","bundleID":"kitten"}]})"}}));
    // Of the scarf's variants only fox gets a model bundle. The path tests need no model, and the
    // load for animal 654 relies on its absence.
    WriteBytes(*Def("android_avataraccessories_scarf_fox_model_hq")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/avataraccessories/scarf/fox/model_hq/scarf.prefab", "",
                              R"({"name":"Scarf"})"}}));
    const std::string boots = "assets/bundledassets/avataraccessories/boots/data/";
    // Footwear has its own data type, and its variant name stands in backBundleID instead of
    // bundleID.
    WriteBytes(*Def("android_avataraccessories_boots_data")->BundleCacheFilePath(),
               EncodeBundle({{7, boots + "data.asset", R"({"type":"AvatarAccessoryFootDataObject"})",
                              R"({"perAvatarSettings":[{"avatarID":"651","backBundleID":"foxback"}]})"}}));
    AddAccessory("9101", "Scarf");
    // The leading slash is deliberate input: the expected path has a single slash between
    // AvatarAccessories and Boots, just as for Scarf, which is stored without one.
    AddAccessory("9102", "/Boots");
    // "652" borrows the clothing fit of "651".
    auto borrower = std::make_shared<AvatarDef>();
    borrower->defID = "652";
    borrower->fittingAvatarDefId = "651";
    AvatarChartData::instance()->CacheDef(borrower);
  }
  // Puts a definition straight into the chart that the accessory ids of these tests are looked up
  // in. An id not added here, such as 9103, is unknown.
  static void AddAccessory(const char* id, const char* bundleID) {
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defID = id;
    def->bundleID = bundleID;
    AvatarAccessoryChartData::instance()->CacheDef(def);
  }
  // Collects the path of each callback call. Comparing the whole vector thus checks the value and
  // that it came once, and an empty vector means the callback was not called.
  std::vector<std::string> PathOf(const char* accessory, const char* animal) {
    std::vector<std::string> got;
    const auto done = GCR::instance()->StartCoroutine(SharedUtils::GetAvatarAccessoryModelPath(
        accessory, [&](const std::string& p) { got.push_back(p); }, animal, Ref<GameObject>()));
    // The callback writes to a local by reference, so the routine is run to its end before the
    // function returns.
    EXPECT_TRUE(Frames([&] { return done.IsFinished(); }));
    return got;
  }
};

TEST_F(SharedUtilsAccessoryModelTest, PathTakesTheFittingAnimalsVariant) {
  struct Case {
    const char* name;
    const char* accessory;
    const char* animal;
    const char* path;
  };
  const Case cases[] = {
      {"own entry", "9101", "651", "AvatarAccessories/Scarf/fox/Model_HQ/"},
      {"borrowed fit", "9101", "652", "AvatarAccessories/Scarf/fox/Model_HQ/"},
      {"pet entry", "9101", "653", "AvatarAccessories/Scarf/kitten/Model_HQ/"},
      {"no animal: the first entry", "9101", "", "AvatarAccessories/Scarf/fox/Model_HQ/"},
      {"no entry: empty variant", "9101", "654", "AvatarAccessories/Scarf//Model_HQ/"},
      {"footwear: the back bundle", "9102", "651", "AvatarAccessories/Boots/foxback/Model_HQ/"},
  };
  // The variant becomes one path segment: scarf with 651 gives Scarf/fox. 652 has no entry of its
  // own and reaches fox through its fitting id 651. 654 has neither entry nor fitting id, so the
  // segment is empty and two slashes meet in Scarf//Model_HQ/.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathOf(c.accessory, c.animal), std::vector<std::string>{c.path});
  }
  // An unknown accessory ends the routine with a log line and no path, not with a path built from
  // an empty id.
  EXPECT_TRUE(PathOf("9103", "651").empty());
  EXPECT_EQ(Logged("AvatarAccessoryDef is NULL: 9103"), 1u);
}

TEST_F(SharedUtilsAccessoryModelTest, ModelArrivesAsTheTemplateOrLogsTheMissingPath) {
  // Shared by both loads and not cleared between them, so a size still at 1 after the second load
  // proves that it reported nothing.
  std::vector<GameObject*> models;
  auto load = [&](const char* animal) {
    const auto done = GCR::instance()->StartCoroutine(SharedUtils::GetAvatarAccessoryModel(
        "9101", [&](GameObject* m) { models.push_back(m); }, animal, Ref<GameObject>()));
    EXPECT_TRUE(Frames([&] { return done.IsFinished(); }));
  };
  load("651");
  ASSERT_EQ(models.size(), 1u);
  EXPECT_NE(models[0]->name().find("Scarf"), std::string::npos);
  EXPECT_EQ(models[0]->transform()->parent(), nullptr) << "the template, not placed";

  // 654 resolves to the path with the empty variant, for which no bundle was written.
  load("654");
  EXPECT_EQ(models.size(), 1u) << "no callback";
  EXPECT_EQ(Logged("modelObject NOT FOUND for AvatarAccessories/Scarf//Model_HQ/"), 1u);
}

TEST_F(SharedUtilsAccessoryModelTest, UpgradedLauncherHangsUnderTheAccessoryWithWorldRotationIdentity) {
  // The upgrade's model is found through this chart entry: path /Currency/Gems leads to the bundle
  // android_currency_gems written below.
  auto launcher = std::make_shared<BundleIDDef>();
  launcher->defID = "71968";
  launcher->path = "/Currency/Gems";
  BundleIDChartData::instance()->CacheDef(launcher);
  WriteBytes(*Def("android_currency_gems")->BundleCacheFilePath(),
             EncodeBundle({{1, "assets/bundledassets/currency/gems/gems.prefab", "", R"({"name":"Gems"})"}}));
  GameObject* accessory = GameObject::Create("Accessory");
  accessory->transform()->SetPosition({5, 1, 0});
  // The accessory is moved and turned so that local and world values differ. The hung model must
  // have local position zero, which places it at (5, 1, 0), yet its world rotation must undo the
  // parent's turn.
  accessory->transform()->SetEulerAngles({0, 90, 45});
  auto record = std::make_shared<ClothingInfo>(nullptr, "", "", "", "");

  // Without the upgrade nothing loads.
  const auto plain = GCR::instance()->StartCoroutine(
      SharedUtils::HandlePaintseedLauncherUpgradedItem(record, Ref<GameObject>(accessory), nullptr));
  // Checked before any frame runs: without the upgrade the routine ends within StartCoroutine.
  EXPECT_TRUE(plain.IsFinished());
  record->addUpgrade("71930");
  const auto upgraded = GCR::instance()->StartCoroutine(
      SharedUtils::HandlePaintseedLauncherUpgradedItem(record, Ref<GameObject>(accessory), nullptr));
  ASSERT_TRUE(Frames([&] { return upgraded.IsFinished(); }));
  // The count of one also covers the first run, which used the same accessory and must have added
  // nothing.
  ASSERT_EQ(accessory->transform()->childCount(), 1);
  Engine::Transform* hung = accessory->transform()->GetChild(0);
  EXPECT_NE(hung->gameObject()->name().find("Gems"), std::string::npos);
  const Engine::Vector3 at = hung->localPosition();
  EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{0, 0, 0}));
  const Engine::Quaternion q = hung->rotation();
  // The square is compared because q and -q are the same rotation. A unit quaternion with w of 1
  // or -1 has no x, y or z part; a turn of 90 degrees left in place would give 0.5.
  EXPECT_NEAR(q.w * q.w, 1.0f, 1e-5f) << "world rotation identity, whatever the accessory's";
}

}  // namespace
