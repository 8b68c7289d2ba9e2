// Models of catalogue defs out of real bundle files in the cache: den item placement by location,
// flags and AR, colliders, currency attachments, den maquettes against den pictures, wallpaper
// pictures, display animals whose window closes, colour variants, quality variants and ids.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BundleSession.h"
#include "actors/DataQuality.h"
#include "content/cache/ObjectCacheManager.h"
#include "data/catalogue/CurrencyDef.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Texture.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "util/Base64.h"
#include "util/SharedUtils.h"

namespace {

using bundletest::BundleSession;
using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;
using Engine::Vector3;
using Flags = SharedUtils::ModelFlags;
using Colors = SharedUtils::ModelColors;
using Location = DenAccessoryDef::EItemLocation;

// Builds the record of a data object whose asset field refers to another entry of the same bundle
// by its full path. Prefix and name are joined as they are, so the prefix must end with a slash.
std::string DataRecord(const std::string& prefix, const std::string& assetName) {
  return R"({"asset":{"asset":")" + prefix + assetName + R"("}})";
}

// All components of the pose have different values, so a result shows which of them was used: a
// position of (0, 2, 0) can only come from the y of (1, 2, 3).
std::shared_ptr<DenAccessoryDef> MakeDenItem(const std::string& bundleID, Location location) {
  auto def = std::make_shared<DenAccessoryDef>();
  def->defID = "7001";
  def->defName = "Shelf_Item";
  def->bundleID = bundleID;
  def->itemLocation = location;
  def->itemType = DenAccessoryDef::EItemType::GENERIC;
  def->uiPosition = {1, 2, 3};
  def->uiRotation = {10, 20, 30};
  def->uiScale = 0.5f;
  return def;
}

class SharedUtilsModelDefsTest : public BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // Stops after a fatal failure of the base SetUp, before the cache and the bundle files are
    // built on it.
    if (HasFatalFailure()) return;
    cache_ = StartObjectCache();
    const std::string shelf = "assets/bundledassets/denaccessories/shelf/data/";
    // The two child names matter: the loader gives these nodes their colliders by name, or removes
    // them for hot-spot items.
    WriteBytes(*Def("android_denaccessories_shelf_data")->BundleCacheFilePath(),
               EncodeBundle({{7, shelf + "data.asset", R"({"type":"DenAccessoryDataObject"})", DataRecord(shelf, "shelf.prefab")},
                             {1, shelf + "shelf.prefab", "",
                              R"({"name":"Shelf","children":[{"name":"collision"},{"name":"box_collider"}]})"}}));
    const std::string poster = "assets/bundledassets/denaccessories/poster/data/";
    // Same data type as the shelf, but the asset is a picture. Wallpaper and flooring put it on a
    // widget instead of hanging a model.
    WriteBytes(*Def("android_denaccessories_poster_data")->BundleCacheFilePath(),
               EncodeBundle({{7, poster + "data.asset", R"({"type":"DenAccessoryDataObject"})", DataRecord(poster, "poster.png")},
                             {3, poster + "poster.png", "", Picture()}}));
    WriteBytes(*Def("android_currency_gems_model")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/currency/gems/model/gems.prefab", "", R"({"name":"Gems"})"}}));
    // The attachment has a bundle of its own beside the model's, so it can be present or left out
    // without changing the model.
    WriteBytes(*Def("android_currency_gems_attachment")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/currency/gems/attachment/pile.prefab", "", R"({"name":"Pile"})"}}));
    WriteBytes(*Def("android_denmaquettes_cave_model")->BundleCacheFilePath(),
               EncodeBundle({{1, "assets/bundledassets/denmaquettes/cave/model/cave.prefab", "", R"({"name":"Cave"})"}}));
    WriteBytes(*Def("android_images_icon")->BundleCacheFilePath(),
               EncodeBundle({{3, "assets/bundledassets/images/icon/icon.png", "", Picture()}}));
  }
  void TearDown() override {
    // The environment outlives a single test, and the spawn function set in one of them captures
    // that test's locals by reference. It is emptied here so that no later test calls it.
    SharedUtils::ModelEnv() = {};
    BundleSession::TearDown();
  }
  // The width of 4 is used below to recognize this picture on a widget.
  static std::string Picture() {
    return Base64::Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAYAAAB/qH1jAAAAEklEQVR4nGP4z8DwHxkzoAsAAA8hD/EEN8afAAAAAElFTkSuQmCC");
  }
  // Runs the UI-scaled core to its end; the number of callback calls.
  int Run(GameObject* target, Engine::UITexture* icon, std::shared_ptr<BaseDef> def, Flags flags, bool ar,
          Colors colors = {}) {
    // Counting the calls, instead of setting a flag, lets the tests tell a single callback from a
    // repeated one.
    int calls = 0;
    const auto run = GCR::instance()->StartCoroutine(SharedUtils::GetModel(
        target, icon, std::move(def), std::move(colors), flags, nullptr, nullptr, ar, [&] { ++calls; }));
    // The callback refers to the local counter, so the routine has to be finished before the
    // function returns.
    EXPECT_TRUE(Frames([&] { return run.IsFinished(); }));
    return calls;
  }
  static void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.z, want.z, 1e-3);
  }
  // Gives null for an index past the last child, so that a test can fail with a clear assertion
  // before it uses the result.
  static GameObject* Child(GameObject* target, int32_t i = 0) {
    return target->transform()->childCount() > i ? target->transform()->GetChild(i)->gameObject() : nullptr;
  }
  ObjectCacheManager* cache_ = nullptr;
};

TEST_F(SharedUtilsModelDefsTest, ProperBundleIdAndQualityVariants) {
  struct IdCase {
    const char* id;
    const char* proper;
  } ids[] = {{"Den/Items/Chair", "/Den/Items/Chair"}, {"/Den/Items/Chair", "/Den/Items/Chair"}, {"", "/"}, {"/", "/"}};
  // One slash is put in front unless there is one already; an empty id therefore becomes a lone
  // slash and not an empty string.
  for (const IdCase& c : ids) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(SharedUtils::GetProperBundleID(c.id), c.proper);
  }

  GameObject* hq = GameObject::Create("HQ");
  GameObject* mq = GameObject::Create("MQ");
  GameObject* lq = GameObject::Create("LQ");
  // Each variant may be null, which is how a data object without that quality is made.
  auto quality = [](GameObject* h, GameObject* m, GameObject* l) {
    auto* d = Engine::Asset::Make<DataQuality>();
    d->hq = h, d->mq = m, d->lq = l;
    return d;
  };
  DataQuality* onlyLow = quality(nullptr, nullptr, lq);
  DataQuality* highAndLow = quality(hq, nullptr, lq);
  DataQuality* all = quality(hq, mq, lq);
  struct Case {
    const char* name;
    DataQuality* data;
    AssetQualityLevel level;
    GameObject* model;
  } cases[] = {{"only lq at none", onlyLow, AssetQualityLevel::None, lq},
               {"only lq at high", onlyLow, AssetQualityLevel::High, lq},
               {"only lq at medium", onlyLow, AssetQualityLevel::Medium, lq},
               {"hq and lq at medium", highAndLow, AssetQualityLevel::Medium, hq},
               {"hq and lq at low", highAndLow, AssetQualityLevel::Low, lq},
               {"all at none: best", all, AssetQualityLevel::None, hq},
               {"all at medium", all, AssetQualityLevel::Medium, mq},
               {"no data", nullptr, AssetQualityLevel::High, nullptr}};
  // A level whose model is absent falls back to one that is there: with hq and lq set, Medium
  // gives hq while Low gives lq. With lq alone the level makes no difference. None means no fixed
  // level and takes the best present. Missing data gives null.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SharedUtils::GetModelFromDataQuality("Hats/Cap", c.data, c.level), c.model);
  }
}

// The three flags are, in order, UI rotation, UI position and icon shader. Without the position
// flag an item keeps only the height of its def's position; with it, the whole position is used
// and moved back in z.
TEST_F(SharedUtilsModelDefsTest, DenItemPoseByLocationFlagsAndAR) {
  struct Case {
    const char* name;
    Location location;
    Flags flags;
    bool ar;
    Vector3 position, rotation;
    float scale;
  } cases[] = {
      {"wall item turns about x", Location::WALL, {}, false, {0, 2, 0}, {90, 0, 0}, 0.5f},
      {"ground item does not", Location::GROUND, {}, false, {0, 2, 0}, {0, 0, 0}, 0.5f},
      {"AR: no turn, no def pose or scale", Location::WALL, {}, true, {0, 0, 0}, {0, 0, 0}, 200},
      {"UI pose, pushed back by 500", Location::WALL, {true, true, false}, false, {1, 2, -497}, {10, 20, 30}, 0.5f},
      {"UI rotation with AR stays zero", Location::GROUND, {true, false, false}, true, {0, 0, 0}, {0, 0, 0}, 200},
  };
  // With def position (1, 2, 3): no flags gives (0, 2, 0), and the UI position gives z = 3 - 500 =
  // -497. A wall item turns 90 degrees about x only when neither the UI rotation nor AR is set. AR
  // drops the def's pose and replaces its scale of 0.5 by 200, even when the UI rotation is asked
  // for.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* target = GameObject::Create("Frame");
    // A layer other than the default shows that the copy takes over the layer of its target.
    target->SetLayer(5);
    EXPECT_EQ(Run(target, nullptr, MakeDenItem("Shelf", c.location), c.flags, c.ar), 1);
    // The target itself is renamed after the def; the model hangs below it as a child.
    EXPECT_EQ(target->name(), "Shelf_Item");
    GameObject* copy = Child(target);
    ASSERT_NE(copy, nullptr);
    Engine::Transform* t = copy->transform();
    ExpectNear(t->localPosition(), c.position);
    ExpectNear(t->localEulerAngles(), c.rotation);
    ExpectNear(t->localScale(), {c.scale, c.scale, c.scale});
    EXPECT_EQ(copy->layer(), 5);
  }
}

TEST_F(SharedUtilsModelDefsTest, DenItemCollidersBuiltOrRemoved) {
  GameObject* plain = GameObject::Create("Plain");
  ASSERT_EQ(Run(plain, nullptr, MakeDenItem("Shelf", Location::GROUND), {}, false), 1);
  Engine::Transform* copy = Child(plain)->transform();
  // Both nodes stay for an ordinary item; the colliders are added to them.
  ASSERT_EQ(copy->childCount(), 2);
  // The node name picks the kind of collider: collision gets a mesh collider and box_collider a
  // box collider.
  EXPECT_NE(copy->Find("collision")->gameObject()->GetComponent<Engine::MeshCollider>(), nullptr);
  EXPECT_NE(copy->Find("box_collider")->gameObject()->GetComponent<Engine::BoxCollider>(), nullptr);

  auto hotSpot = MakeDenItem("Shelf", Location::GROUND);
  hotSpot->hotSpotItem = true;
  GameObject* spot = GameObject::Create("Spot");
  ASSERT_EQ(Run(spot, nullptr, hotSpot, {}, false), 1);
  // One frame is run so that nodes marked for destruction are really gone when they are counted.
  t_->Frames(1);
  EXPECT_EQ(Child(spot)->transform()->childCount(), 0) << "a hot-spot item loses its collision nodes";
}

TEST_F(SharedUtilsModelDefsTest, CurrencyAttachmentOnlyWithoutUiPositionAndRotation) {
  struct Case {
    const char* name;
    Flags flags;
    int32_t attachments;
  } cases[] = {{"no flags", {}, 1},
               {"UI position", {false, true, false}, 0},
               {"UI rotation", {true, false, false}, 0},
               {"icon shader only", {false, false, true}, 1}};
  // Either UI flag on its own suppresses the attachment; the icon shader flag has no say in it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gems = std::make_shared<CurrencyDef>();
    gems->bundleID = "Currency/Gems";
    gems->hasAttachment = true;
    gems->uiScale = 1;
    GameObject* target = GameObject::Create("Coins");
    EXPECT_EQ(Run(target, nullptr, gems, c.flags, false), 1);
    GameObject* copy = Child(target);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->name().find("Gems"), std::string::npos);
    // The attachment hangs under the model's copy and not under the target, so it is counted
    // there.
    EXPECT_EQ(copy->transform()->childCount(), c.attachments);
  }
}

TEST_F(SharedUtilsModelDefsTest, DenShowsItsPictureOrElseItsMaquette) {
  // The image reference decides between picture and maquette, so it is the only thing the two dens
  // differ in.
  auto den = [](const char* image) {
    auto d = std::make_shared<DenDef>();
    d->defName = "Cave_Den";
    d->bundleID = "Cave";
    d->imageChartRef = image;
    return d;
  };
  GameObject* pictured = GameObject::Create("Pictured");
  auto* icon = GameObject::Create("Icon")->AddComponent<Engine::UITexture>();
  ASSERT_EQ(Run(pictured, icon, den("90502"), {}, false), 1);
  // The picture may arrive after the model routine has ended and called back, so it is waited for
  // separately.
  ASSERT_TRUE(Frames([&] { return icon->texture.get() != nullptr; }));
  EXPECT_EQ(pictured->transform()->childCount(), 0);
  // The maquette must not even be requested: a load that was started and then not shown would
  // still leave its path in the cache.
  for (const auto& entry : cache_->cachedObjects())
    EXPECT_EQ(entry.bundlePath.find("DenMaquettes"), std::string::npos) << entry.bundlePath;

  GameObject* modelled = GameObject::Create("Modelled");
  // The reference -1 names no picture, so the den falls through to the model below DenMaquettes.
  ASSERT_EQ(Run(modelled, nullptr, den("-1"), {}, false), 1);
  ASSERT_NE(Child(modelled), nullptr);
  EXPECT_NE(Child(modelled)->name().find("Cave"), std::string::npos);
}

TEST_F(SharedUtilsModelDefsTest, WallpaperAndFlooringShowTheDataObjectPicture) {
  // Both types take the same path, and neither hangs a model, although the item's location is a
  // wall.
  for (const auto type : {DenAccessoryDef::EItemType::WALLPAPER, DenAccessoryDef::EItemType::FLOORING}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto def = MakeDenItem("Poster", Location::WALL);
    def->itemType = type;
    GameObject* target = GameObject::Create("Wall");
    auto* icon = GameObject::Create("Icon")->AddComponent<Engine::UITexture>();
    EXPECT_EQ(Run(target, icon, def, {}, false), 1);
    EXPECT_EQ(target->transform()->childCount(), 0);
    // No further wait here: unlike the den's picture, this one is set by the time the routine has
    // finished.
    ASSERT_NE(icon->texture.get(), nullptr);
    EXPECT_EQ(icon->texture->width(), 4);
  }
  // Without a data bundle the error names the item.
  auto missing = MakeDenItem("Nothing", Location::WALL);
  missing->itemType = DenAccessoryDef::EItemType::WALLPAPER;
  // The callback still comes when the data is missing, so the caller is not left waiting for an
  // item that cannot be shown.
  EXPECT_EQ(Run(GameObject::Create("Wall"), nullptr, missing, {}, false), 1);
  EXPECT_EQ(Logged("Invalid DenAccessoryDataObject, bundle doesn't exist or data object asset is NULL! - Shelf_Item(7001)"),
            1u);
}

TEST_F(SharedUtilsModelDefsTest, ClothingTakesTheBestQualityVariant) {
  const std::string hat = "assets/bundledassets/avataraccessories/hat/model1/dataquality/";
  // The data object names mq and lq but no hq, so the best variant present is the medium one.
  // Taking hq without checking would give no model at all.
  WriteBytes(*Def("android_avataraccessories_hat_model1_dataquality")->BundleCacheFilePath(),
             EncodeBundle({{7, hat + "dataquality.asset", R"({"type":"DataQuality"})",
                            R"({"mq":{"asset":")" + hat + R"(hat_mq.prefab"},"lq":{"asset":")" + hat + R"(hat_lq.prefab"}})"},
                           {1, hat + "hat_mq.prefab", "", R"({"name":"HatMedium"})"},
                           {1, hat + "hat_lq.prefab", "", R"({"name":"HatLow"})"}}));
  auto clothing = [](const char* bundleID) {
    auto def = std::make_shared<AvatarAccessoryDef>();
    def->defName = "Top_Hat";
    def->bundleID = bundleID;
    def->uiPosition = {1, 2, 3};
    def->uiRotation = {0, 45, 0};
    return def;
  };
  GameObject* target = GameObject::Create("Tile");
  ASSERT_EQ(Run(target, nullptr, clothing("Hat"), {}, false), 1);
  GameObject* copy = Child(target);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->name().find("HatMedium"), std::string::npos) << "the best variant present";
  // Without flags only the height of the position (1, 2, 3) is used, as for den items. The
  // rotation differs from theirs: clothing takes its def's rotation even when the UI rotation is
  // not asked for.
  ExpectNear(copy->transform()->localPosition(), {0, 2, 0});
  ExpectNear(copy->transform()->localEulerAngles(), {0, 45, 0});

  GameObject* none = GameObject::Create("Tile");
  // No bundle was written for this hat. The failure is one logged line naming the path, an empty
  // target and still one callback.
  EXPECT_EQ(Run(none, nullptr, clothing("Crown"), {}, false), 1);
  EXPECT_EQ(none->transform()->childCount(), 0);
  EXPECT_EQ(Logged("DataQuality is null for AvatarAccessories/Crown/Model1/DataQuality"), 1u);
}

TEST_F(SharedUtilsModelDefsTest, ShortFirstColourVariantLeavesTheModelColours) {
  // Colour ids that name no colour def: painting them logs each missing one.
  struct Case {
    // The first variant must supply four colours. Two ids are filled up to 9901, 9902, -1, -1, and
    // such a set paints nothing, so not even the unknown 9901 is looked up and logged.
    const char* name;
    std::vector<std::vector<std::string>> variants;
    size_t paintLogs;
  } cases[] = {{"four ids paint", {{"9901", "9902", "9903", "9904"}}, 1},
               {"two ids count the rest as -1", {{"9901", "9902"}}, 0},
               {"no variant", {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto def = MakeDenItem("Shelf", Location::GROUND);
    def->colorDefIDs = c.variants;
    // The log keeps growing over the cases, so each one is judged by the difference from this
    // count.
    const size_t before = Logged("ColorDef1 9901 is NULL");
    GameObject* target = GameObject::Create("Tile");
    GameObject* reported = nullptr;
    // This overload hands the model to its callback. The reported object carries the def's name
    // and hangs under the target, whereas the overload used by Run renames the target itself.
    const auto run = GCR::instance()->StartCoroutine(
        SharedUtils::GetModel(target, def, [&](GameObject* model) { reported = model; }));
    ASSERT_TRUE(Frames([&] { return run.IsFinished(); }));
    ASSERT_NE(reported, nullptr);
    EXPECT_EQ(reported->name(), "Shelf_Item");
    EXPECT_EQ(reported->transform()->parent(), target->transform());
    EXPECT_EQ(Logged("ColorDef1 9901 is NULL") - before, c.paintLogs);
  }
}

TEST_F(SharedUtilsModelDefsTest, AnimalsAsDisplayActorsAndTheirClosedWindows) {
  std::vector<std::shared_ptr<PetInfo>> pets;
  // These references read false once an actor is destroyed, so they can be checked after the fact;
  // plain pointers could not.
  std::vector<Engine::Ref<GameObject>> actors;
  // Stands in for the real spawning of animals. It records what it is asked for and delivers its
  // actor three frames later, which leaves a gap in which the window can close.
  SharedUtils::ModelEnv().spawnPet = [&](std::shared_ptr<PetInfo> pet, Engine::Transform* parent, bool, bool,
                                         std::function<void(GameObject*)> done) -> Engine::Routine {
    pets.push_back(pet);
    // The parent may be destroyed while this routine waits, so it is held by a reference that
    // notices this and is tested again before use.
    const Engine::Ref<Engine::Transform> at(parent);
    for (int i = 0; i < 3; ++i) co_yield nullptr;
    GameObject* actor = GameObject::Create("PetActor");
    // With the parent gone, the actor is created without one. Destroying the window cannot take it
    // along, so the code that asked for it has to remove it.
    if (at) actor->transform()->SetParent(at.get());
    actors.push_back(actor);
    done(actor);
  };
  auto pet = std::make_shared<AvatarDef>();
  pet->defID = "3001";
  pet->petTraitRef = "12";
  // The colour order checked below holds for pets, so the def must really count as one.
  ASSERT_TRUE(pet->isPet());
  const Colors colors{"11", "12", "13", "14"};

  GameObject* shown = GameObject::Create("Window");
  EXPECT_EQ(Run(shown, nullptr, pet, {}, false, colors), 1);
  ASSERT_EQ(pets.size(), 1u);
  // The four colours arrive in the order given, 11 to 14, each in its own field of the pet record.
  EXPECT_EQ(pets[0]->colorBody1DefID(), "11");
  EXPECT_EQ(pets[0]->colorBody2DefID(), "12");
  EXPECT_EQ(pets[0]->colorPatternDefID(), "13") << "a pet's third colour is its pattern";
  EXPECT_EQ(pets[0]->colorEyeDefID(), "14");

  GameObject* closing = GameObject::Create("Closing");
  int calls = 0;
  const auto run = GCR::instance()->StartCoroutine(SharedUtils::GetModel(
      closing, nullptr, pet, colors, Flags{}, nullptr, nullptr, false, [&] { ++calls; }));
  // Two frames are fewer than the three the spawn waits for, so the target goes while the animal
  // is still on its way.
  t_->Frames(2);
  Engine::Object::Destroy(closing);
  // The routine has to end by itself even though its target is gone.
  ASSERT_TRUE(Frames([&] { return run.IsFinished(); }));
  // Gives the destruction of the late actor a frame to take effect.
  t_->Frames(1);
  // Shows that the second spawn did run to its end; without this, the missing actor could simply
  // never have been made.
  ASSERT_EQ(actors.size(), 2u);
  EXPECT_EQ(calls, 0) << "no callback for an animal whose target went";
  EXPECT_TRUE(actors[0]) << "the shown animal stays";
  EXPECT_FALSE(actors[1]) << "no actor is left behind";
}

TEST_F(SharedUtilsModelDefsTest, SelectorRefusesMissingDefAndTarget) {
  int calls = 0;
  auto callback = [&] { ++calls; };
  // The explicit pointer type picks the overload that takes any purchasable def and chooses the
  // loader by its kind. A bare null would not say which overload is meant.
  const auto noDef = GCR::instance()->StartCoroutine(SharedUtils::GetModel(
      GameObject::Create("Frame"), nullptr, std::shared_ptr<PurchasableDef>(), Flags{}, false, callback));
  const auto noTarget = GCR::instance()->StartCoroutine(SharedUtils::GetModel(
      nullptr, nullptr, std::shared_ptr<PurchasableDef>(MakeDenItem("Shelf", Location::GROUND)), Flags{}, false,
      callback));
  ASSERT_TRUE(Frames([&] { return noDef.IsFinished() && noTarget.IsFinished(); }));
  // Refused calls do not call back, unlike loads that fail on a missing bundle, so a caller cannot
  // rely on the callback after passing a null def or target.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Logged("inPurchasableDef is NULL"), 1u);
  EXPECT_EQ(Logged("without a target scene object"), 1u);

  // A den item through the selector: its first colour variant and the UI scale.
  GameObject* frame = GameObject::Create("Frame");
  const auto shown = GCR::instance()->StartCoroutine(SharedUtils::GetModel(
      frame, nullptr, std::shared_ptr<PurchasableDef>(MakeDenItem("Shelf", Location::GROUND)), Flags{}, false, callback));
  ASSERT_TRUE(Frames([&] { return shown.IsFinished(); }));
  // The counter is still the one of the two refused calls, so 1 means that this load alone called
  // back.
  EXPECT_EQ(calls, 1);
  ASSERT_NE(Child(frame), nullptr);
  ExpectNear(Child(frame)->transform()->localScale(), {0.5f, 0.5f, 0.5f});
}

}  // namespace
