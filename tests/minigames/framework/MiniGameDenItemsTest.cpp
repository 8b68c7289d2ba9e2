// A game's den items and splash picture: what a den item without a def and a game without an image
// def leave behind (a logged error, nothing placed, the splash action told of no picture).
#include <memory>
#include <string>
#include <vector>

#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/ImageChartData.h"
#include "data/defs/DenDefs.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "minigames/framework/MiniGameBase.h"
#include "ui/framework/WindowTestHost.h"

namespace {

class MiniGameDenItemsTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    dens_ = Engine::GameObject::Create("den items")->AddComponent<DenAccessoryChartData>();
    dens_->SetInstance();
    images_ = Engine::GameObject::Create("images")->AddComponent<ImageChartData>();
    images_->SetInstance();
    game_ = Engine::GameObject::Create("game")->AddComponent<MiniGameBase>();
  }

  DenAccessoryChartData* dens_ = nullptr;
  ImageChartData* images_ = nullptr;
  MiniGameBase* game_ = nullptr;
};

TEST_F(MiniGameDenItemsTest, ADenItemWithoutADefIsLoggedAndPlacesNothing) {
  Engine::GameObject* parent = Engine::GameObject::Create("shelf");
  game_->StartCoroutine(game_->InstanceDenAccessoryObject("999", parent->transform(), 4));
  t.Frames(3);
  EXPECT_EQ(t.log().Count("MiniGame: no den item def with id 999; nothing placed"), 1u) << t.log().Dump();
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(MiniGameDenItemsTest, TheSplashWaitsForTheGameAndHandsNoPictureWithoutAnImageDef) {
  std::vector<const Engine::Texture*> handed;
  game_->StartCoroutine(game_->GetGameSplashImageFromBundle([&](Engine::Texture* picture) { handed.push_back(picture); }));
  t.Frames(3);
  EXPECT_TRUE(handed.empty()) << "no def yet";
  auto def = std::make_shared<MiniGameDef>();
  def->defID = "46100";
  def->defName = "Game_Sample_Run";
  def->imageRef = "777";
  game_->miniGameDef = def;
  t.Frames(3);
  EXPECT_EQ(handed, (std::vector<const Engine::Texture*>{nullptr}));
  EXPECT_EQ(t.log().Count("ImageDef is missing from MiniGame: Game_Sample_Run"), 1u) << t.log().Dump();
}

}  // namespace
