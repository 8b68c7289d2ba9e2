// A game's den items and splash picture: a den item's model out of a real bundle file, placed
// under its parent with its local pose and layer; what a den item without a def and a game without
// an image def leave behind (a logged error, nothing placed, the splash action told of no picture).
#include <memory>
#include <string>
#include <vector>

#include "content/BundleSession.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/defs/DenDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "minigames/framework/MiniGameBase.h"
#include "ui/framework/WindowTestHost.h"

namespace {

// Runs the plain base with both charts installed but empty, so each lookup by ID fails and the
// paths for absent defs can be seen.
class MiniGameDenItemsTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    dens_ = Engine::GameObject::Create("den items")->AddComponent<DenAccessoryChartData>();
    dens_->SetInstance();
    images_ = Engine::GameObject::Create("images")->AddComponent<ImageChartData>();
    images_->SetInstance();
    // No ID and no def are set; the splash test relies on this and supplies the def later.
    game_ = Engine::GameObject::Create("game")->AddComponent<MiniGameBase>();
  }

  DenAccessoryChartData* dens_ = nullptr;
  ImageChartData* images_ = nullptr;
  MiniGameBase* game_ = nullptr;
};

TEST_F(MiniGameDenItemsTest, ADenItemWithoutADefIsLoggedAndPlacesNothing) {
  Engine::GameObject* parent = Engine::GameObject::Create("shelf");
  // The placing is a coroutine and does nothing until it is run; the frames after it give it time
  // to look up the def and give up.
  game_->StartCoroutine(game_->InstanceDenAccessoryObject("999", parent->transform(), 4));
  t.Frames(3);
  EXPECT_EQ(t.log().Count("MiniGame: no den item def with id 999; nothing placed"), 1u) << t.log().Dump();
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(MiniGameDenItemsTest, TheSplashWaitsForTheGameAndHandsNoPictureWithoutAnImageDef) {
  // Keeps each call, not just the last picture: an empty list means the action was not called, a
  // list with one nullptr that it was called without a picture.
  std::vector<const Engine::Texture*> handed;
  game_->StartCoroutine(game_->GetGameSplashImageFromBundle([&](Engine::Texture* picture) { handed.push_back(picture); }));
  t.Frames(3);
  EXPECT_TRUE(handed.empty()) << "no def yet";
  auto def = std::make_shared<MiniGameDef>();
  def->defID = "46100";
  def->defName = "Game_Sample_Run";
  def->imageRef = "777";
  // Setting the def releases the waiting coroutine, which then finds no def "777" in the image
  // chart and reports the game by its defName.
  game_->miniGameDef = def;
  t.Frames(3);
  EXPECT_EQ(handed, (std::vector<const Engine::Texture*>{nullptr}));
  EXPECT_EQ(t.log().Count("ImageDef is missing from MiniGame: Game_Sample_Run"), 1u) << t.log().Dump();
}

// The model bundle of a den item of bundle id "b12", written into the bundle cache as the
// download would leave it.
class MiniGameDenItemBundleTest : public bundletest::BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A failed assertion in the base setup returns from that function alone, so without this check
    // the lines below would work on a half-built session.
    if (HasFatalFailure()) return;
    // The "b12" in the bundle's name and in the prefab path must match the bundleID of the def
    // below, or the loader would look for another file.
    bundletest::WriteBytes(*Def("android_denaccessories_b12_model")->BundleCacheFilePath(),
                           bundletest::EncodeBundle({{1, "assets/bundledassets/denaccessories/b12/model/b12.prefab", "",
                                                      R"({"name":"Shelf_B12","children":[{"name":"Top"}]})"}}));
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = "7012";
    def->defName = "Shelf_B12";
    def->bundleID = "b12";
    DenAccessoryChartData::instance()->CacheDef(def);
    game_ = Engine::GameObject::Create("game")->AddComponent<MiniGameBase>();
  }
  MiniGameBase* game_ = nullptr;
};

TEST_F(MiniGameDenItemBundleTest, TheModelOfTheDefsBundleStandsUnderItsParentWithItsPoseAndLayer) {
  struct Case {
    int32_t layer;
    int32_t expectedLayer;  // a layer above 31 leaves the model's own
  };
  // Layers run from 0 to 31. With 5 the model and its child both move to layer 5; 32 is out of
  // range, so both stay on 0.
  for (const Case c : {Case{5, 5}, Case{32, 0}}) {
    SCOPED_TRACE(c.layer);
    Engine::GameObject* parent = Engine::GameObject::Create("shelf");
    // The parent is moved off the origin so that local and world placement differ: local x 1 under
    // a parent at 10 gives world x 11.
    parent->transform()->SetPosition({10, 0, 0});
    game_->StartCoroutine(
        game_->InstanceDenAccessoryObject("7012", parent->transform(), c.layer, {1, 2, 3}, {0, 90, 0}, {2, 2, 2}));
    // Loading takes an unfixed number of frames, so the test waits for the child to appear.
    ASSERT_TRUE(Frames([&] { return parent->transform()->childCount() == 1; })) << t_->log().Dump();
    Engine::GameObject* model = parent->transform()->GetChild(0)->gameObject();
    EXPECT_NE(model->name().find("Shelf_B12"), std::string::npos) << model->name();
    const Engine::Vector3 at = model->transform()->localPosition();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{1, 2, 3}));
    const Engine::Vector3 world = model->transform()->position();
    EXPECT_EQ((std::vector<float>{world.x, world.y, world.z}), (std::vector<float>{11, 2, 3}));
    EXPECT_NEAR(model->transform()->localRotation().eulerAngles().y, 90.0f, 1e-3);
    const Engine::Vector3 scale = model->transform()->localScale();
    EXPECT_EQ((std::vector<float>{scale.x, scale.y, scale.z}), (std::vector<float>{2, 2, 2}));
    EXPECT_EQ(model->layer(), c.expectedLayer);
    // The child "Top" comes from the prefab text and shows that the layer is set below the root
    // too.
    ASSERT_EQ(model->transform()->childCount(), 1);
    EXPECT_EQ(model->transform()->GetChild(0)->gameObject()->layer(), c.expectedLayer) << "the layer reaches every part";
  }
  EXPECT_EQ(Logged("did not load; nothing placed"), 0u) << t_->log().Dump();
}

}  // namespace
