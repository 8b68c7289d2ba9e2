// The dinosaur level on the client's main scene against the fake server: the player holds a
// galaxy egg (setting "fakeServerEggs"); on the level's load a second player hatches an egg
// ("Network.prh", setting "fakeServerRoomHatch"), which shows at once on the stage's nearest spot.
// The stage's button opens the stage window, whose hatch button offers the egg; the chooser's tile
// asks, the confirmation's "yes" sends "peh", the fake server hatches it, the local egg shows on
// the stage's nearest free spot a second later under the reveal camera while the stage window
// stays open, while a second egg of the other player, pushed right after the reply, shows at once
// on the next spot; at the end of the timeline the certificate opens, the window closes and "ps"
// makes the new pet active.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "core/Core.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKitInput.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/ChartHost.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"
#include "ui/customize/UI_Popup_PetAdoption.h"
#include "ui/customize/UI_Window_EggHatchingStage.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "world/machines/DinoEggHatchingStage.h"
#include "world/machines/DinoEggHatchingStageLocation.h"

namespace {

Engine::RuntimeOptions DinosaurOptions(const TestSupport::ChartHost& host) {
  Engine::RuntimeOptions options = TestSupport::SampleClientOptions(host);
  options.settings["fakeServerEggs"] = "80706";
  options.settings["fakeServerHatchPet"] = "210";
  options.settings["fakeServerRoomHatch"] = "1433:80706:211";
  return options;
}

class EggHatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    TestSupport::ResetClientStatics();
    UI_Window_EggHatchingStage::Reset();
    UI_Window_ChooseItem::CloseWindow();
    UI_Popup_PetAdoption::Openings().clear();
    UI_Popup_PetAdoption::Close();
  }
  void Seconds(double seconds) { t_.Frames(static_cast<int>(seconds * 60 + 0.5)); }
  static bool Press(const std::string& name) {
    for (Engine::UIButton* button : Engine::FindObjectsOfType<Engine::UIButton>())
      if (button->gameObject()->name() == name && button->Click()) return true;
    return false;
  }

  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, DinosaurOptions(host_)};
  const FrameWait slow_{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
};

TEST_F(EggHatchRunTest, APlayersEggHatchesBesideAnotherPlayersAndEndsWithTheCertificate) {
  RegisterClientScenes();
  Engine::SceneManager::LoadScene(kFirstSceneName);
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow_)) << t_.log().Dump();
  ASSERT_TRUE(TestSupport::LogInAsTheSampleWolf(t_, slow_));
  ASSERT_TRUE(TestSupport::EnterLevel(t_, "1433", slow_)) << t_.log().Dump();
  Seconds(0.5);

  DinoEggHatchingStage* stage = DinoEggHatchingStage::instance();
  ASSERT_NE(stage, nullptr) << t_.log().Dump();
  const auto& spots = stage->HatchLocations();
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots[0]->gameObject()->name(), "Spot_Centre") << "sorted by distance from the stage";
  EXPECT_EQ(spots[0]->transform()->childCount(), 1) << "the other player's egg shows at once\n" << t_.log().Dump();
  EXPECT_FALSE(stage->revealing());

  ASSERT_TRUE(Press("btn_ViewStage")) << "the stage's in-world button\n" << t_.log().Dump();
  Seconds(3);
  ASSERT_NE(UI_Window_EggHatchingStage::instance(), nullptr) << t_.log().Dump();
  ASSERT_TRUE(Press("btn_HatchEgg")) << "the stage window's hatch button\n" << t_.log().Dump();
  Seconds(3);
  ASSERT_TRUE(UI_Window_ChooseItem::hasInstance) << t_.log().Dump();
  ASSERT_EQ(UI_Window_ChooseItem::openedItems.size(), 1u);
  const int32_t eggInvId = UI_Window_ChooseItem::openedItems[0]->invId;
  ASSERT_TRUE(Press("ChooseItemTile")) << t_.log().Dump();
  Seconds(2);
  ASSERT_TRUE(Press("btn_yes")) << "the confirmation popup\n" << t_.log().Dump();
  Seconds(0.5);
  EXPECT_TRUE(stage->revealing()) << t_.log().Dump();
  EXPECT_TRUE(stage->LocalPlayerReveal());
  const auto me = UserInfo::Me::User();
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->GetPetWithInvId(eggInvId, false), nullptr) << "the egg became the pet";
  EXPECT_NE(UI_Window_EggHatchingStage::instance(), nullptr) << "the hatch keeps the stage window open";
  // The other player's first egg has gone by now (its 4-s timeline), so the local egg takes the
  // nearest spot again, the one the reveal camera looks at; the second player's egg pushed right
  // after the reply shows at once on the next spot, not on the local egg's.
  const Engine::Transform* localSpot = stage->cameraViewLocalHatch->lookAt.get();
  ASSERT_EQ(localSpot, spots[0]->transform()) << t_.log().Dump();
  EXPECT_EQ(localSpot->childCount(), 0);
  EXPECT_EQ(spots[1]->gameObject()->name(), "Spot_Left");
  EXPECT_EQ(spots[1]->transform()->childCount(), 1) << t_.log().Dump();
  Seconds(1);
  EXPECT_EQ(localSpot->childCount(), 1) << "the local egg shows a second later\n" << t_.log().Dump();
  Seconds(4);
  EXPECT_FALSE(stage->revealing());
  EXPECT_FALSE(UI_Window_EggHatchingStage::IsOpen()) << "closed at the reveal's end";
  ASSERT_EQ(UI_Popup_PetAdoption::Openings().size(), 1u) << t_.log().Dump();
  const int32_t petInvId = UI_Popup_PetAdoption::Openings()[0].pet->invId;
  EXPECT_NE(me->GetPetWithInvId(petInvId, false), nullptr);
  Seconds(1);
  EXPECT_EQ(localSpot->childCount(), 0);

  const std::vector<std::string> road = {"Fake server: egg 80706 given as pet",
                                         "#Room# LoadLevel 1433",
                                         "Fake server: another player hatches egg 80706",
                                         "#EggHatch# egg 80706 hatched in the room",
                                         "Fake server: egg " + std::to_string(eggInvId) + " hatched into pet",
                                         "#EggHatch# egg 80706 hatched for the player",
                                         "#EggHatch# egg 80706 goes to Spot_Centre",
                                         "Fake server: another player hatches egg 80706",
                                         "#EggHatch# egg 80706 hatched in the room",
                                         "#EggHatch# egg 80706 goes to Spot_Left",
                                         "#EggHatch# reveal of pet " + std::to_string(petInvId) + " ends",
                                         "Fake server: pet " + std::to_string(petInvId) + " in the primary slot"};
  EXPECT_TRUE(TestSupport::LogFollowsRoad(t_.log(), road)) << t_.log().Dump();
}

}  // namespace
