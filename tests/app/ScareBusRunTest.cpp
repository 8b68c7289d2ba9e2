// The scare-package bus of the pack hideout on the client's main scene against the fake server:
// the player holds a season-1 scare package (setting "fakeServerScarePackage"); the bus's stage
// opens, the open button lists that package, the choice sends "spr" and shows it closed on the
// stage, the fake server's item-info reply names a lamp, which delays the gift popups, takes the
// package out of the inventory and is revealed, recorded in the ledger and handed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "core/Core.h"
#include "economy/RedemptionLedgerManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/ChartHost.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/inventory/UI_Window_ChooseItem.h"
#include "ui/microgames/UI_Window_ScarePackageStage.h"
#include "world/events/LevelPNGhoulBus.h"

namespace {

Engine::RuntimeOptions ScareBusOptions(const TestSupport::ChartHost& host) {
  Engine::RuntimeOptions options = TestSupport::SampleClientOptions(host);
  // The pair is the package and what it holds: the fake server's log gives 98815 as den item 9801
  // and later finds den item 1103 inside it.
  options.settings["fakeServerScarePackage"] = "98815:1103";
  return options;
}

// host_ is declared above t_ because the runtime's options are made from it, and members are built
// in that order.
class ScareBusRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  // The chooser and the delay stamp are static and would carry over to the next test. A stamp left
  // above zero could satisfy the check that the reveal delays the popups without any reveal having
  // set it.
  static void Clear() {
    TestSupport::ResetClientStatics();
    UI_Window_ScarePackageStage::ResetForTesting();
    UI_Window_ChooseItem::CloseWindow();
    UI_Popup_Gift::DelayGiftPopupsUntilTs = 0;
  }
  // Rounds to the nearest 1/60 s frame: 0.1 s is 6 frames and 0.5 s is 30.
  void Seconds(double seconds) { t_.Frames(static_cast<int>(seconds * 60 + 0.5)); }

  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, ScareBusOptions(host_)};
  const FrameWait slow_{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
};

TEST_F(ScareBusRunTest, APackageChosenAtTheBusIsRedeemedRevealedAndHandedOver) {
  RegisterClientScenes();
  Engine::SceneManager::LoadScene(kFirstSceneName);
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow_)) << t_.log().Dump();
  ASSERT_TRUE(TestSupport::LogInAsTheSampleWolf(t_, slow_));
  ASSERT_TRUE(TestSupport::EnterLevel(t_, "1460", slow_)) << t_.log().Dump();
  Seconds(0.5);

  LevelPNGhoulBus* bus = Engine::FindObjectOfType<LevelPNGhoulBus>();
  ASSERT_NE(bus, nullptr) << t_.log().Dump();
  ASSERT_NE(RedemptionLedgerManager::instance(), nullptr);
  // Looked up while still active and kept, because the open stage switches this object off and the
  // test must read its state again after Close.
  Engine::GameObject* actors = Engine::GameObject::Find("Actors");
  ASSERT_NE(actors, nullptr);
  // A finger's tap where the camera shows the bus.
  const Engine::Vector3 at = Engine::Camera::main()->WorldToScreenPoint(bus->transform()->position());
  // The finger stays down for 6 frames, so press and release reach the input on different frames
  // and count as a tap. The projected point's z is dropped, as a touch has just x and y.
  Engine::Input::BeginTouch(0, Engine::Vector2(at.x, at.y));
  Seconds(0.1);
  Engine::Input::EndTouch(0);
  Seconds(0.5);
  UI_Window_ScarePackageStage* stage = UI_Window_ScarePackageStage::instance();
  ASSERT_NE(stage, nullptr) << t_.log().Dump();
  EXPECT_FALSE(actors->activeSelf()) << "the other avatars go while the stage is open";
  // Called directly and checked without running a frame, so the chooser must have its list by the
  // time this handler returns.
  stage->BtnClicked_Open();
  ASSERT_TRUE(UI_Window_ChooseItem::hasInstance) << t_.log().Dump();
  ASSERT_EQ(UI_Window_ChooseItem::openedItems.size(), 1u) << "the given package, no other den item";
  EXPECT_EQ(UI_Window_ChooseItem::openedItems[0]->invId, 9801);
  // Calls the chooser's callback with the listed package, in place of a press on its entry. The
  // two checks after it run before any frame, while the request is still unanswered; the half
  // second that follows lets the reply arrive.
  UI_Window_ChooseItem::onChosen(UI_Window_ChooseItem::openedItems[0]);
  EXPECT_TRUE(bus->WaitingOnResponse());
  EXPECT_TRUE(bus->ScarePackageObj->activeSelf());
  Seconds(0.5);
  EXPECT_FALSE(bus->WaitingOnResponse()) << t_.log().Dump();
  const auto me = UserInfo::Me::User();
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->GetDenAccessoryByInvId(9801), nullptr) << "the package is used up";
  // Read in the middle of the reveal: the package has already left the inventory, but the
  // hand-over that sets this stamp back to zero has not happened yet.
  EXPECT_GT(UI_Popup_Gift::DelayGiftPopupsUntilTs, 0) << "gift popups wait during the reveal";
  // The ledger entry is written when the reply is handled, before the item is handed over, so it
  // is expected at this point and not after the five seconds below.
  ASSERT_EQ(RedemptionLedgerManager::instance()->GetAllCachedItems().size(), 1u);
  EXPECT_TRUE(RedemptionLedgerManager::instance()->GetAllCachedItems()[0].IsLocalPlayer);
  // Covers the rest of the reveal and the hand-over. The stage stays open throughout, since its
  // buttons must come back before the test closes it.
  Seconds(5);
  EXPECT_EQ(UI_Popup_Gift::DelayGiftPopupsUntilTs, 0) << "the hand-over ends the delay\n" << t_.log().Dump();
  EXPECT_TRUE(stage->buttonsShown) << "the stage's buttons are back";
  EXPECT_EQ(bus->SpawnedItem(), nullptr) << "the shown lamp is gone";
  stage->Close();
  // No frame runs after Close, so the other avatars must be switched back on within that call.
  EXPECT_TRUE(actors->activeSelf());

  const std::vector<std::string> road = {"Fake server: scare package 98815 given as den item 9801",
                                         "#Room# LevelLoaded 1460",
                                         "#ScareBus# The stage window opens",
                                         "#ScareBus# The chooser lists 1 scare packages",
                                         "#ScareBus# \"spr\" sent for package 9801 of season 1",
                                         "Fake server: scare package 9801 holds den item 1103",
                                         "#ScareBus# Package 9801 held 1103",
                                         "#ScareBus# The package opens and its item rises",
                                         "#ScareBus# The item is handed over through the gift popup",
                                         "#ScareBus# The stage window closes"};
  EXPECT_TRUE(TestSupport::LogFollowsRoad(t_.log(), road)) << t_.log().Dump();
  // These texts are short on purpose of matching widely: they are counted over the whole log, so a
  // message from the start-up or log-in containing one fails the test too.
  for (const char* fault : {"did not load", "refused", "is NULL", "Unable to find Localization defID"})
    EXPECT_EQ(t_.log().Count(fault), 0u) << fault << "\n" << t_.log().Dump();
}

}  // namespace
