// The player's own prize pal on the client's main scene against the fake server (setting
// "fakeServerPrizePal"): a prize-pal pup made the first pet follows the avatar in the pack hideout;
// its tap opens the prize-pal window, whose open and confirm buttons send "aiu"; the fake server's
// reply names a hat and its gift. The opening sequence comes from bundle "62689": the close-up goes
// live and the avatar hides, the pup bursts, the hat spins and shrinks, the avatar shows again, and
// 1 s later the pup is gone from its slot and the gift popup shows the hat's gift.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_PrizePal.h"
#include "actors/Avatar_Local.h"
#include "app/ClientApp.h"
#include "core/Core.h"
#include "data/charts/PetChartData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "engine/WidgetKit.h"
#include "model/GiftInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/PetXtHandler.h"
#include "support/ChartHost.h"
#include "support/FrameWaits.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "support/client/SampleClient.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/hud/UI_HUD.h"
#include "ui/pets/UI_Window_PrizePal.h"
#include "world/Touchable.h"
#include "world/events/PrizePal_ExplodeSequence.h"

namespace {

// The pup's inventory id. The test also spells it out as text in the expected listener tag "4321"
// and in the expected log lines, so a new value must be changed there too.
constexpr int32_t kPupInvId = 4321;

Engine::RuntimeOptions PrizePalOptions(const TestSupport::ChartHost& host) {
  Engine::RuntimeOptions options = TestSupport::SampleClientOptions(host);
  // 701 is the reward the fake server puts in the pal: its log line below reads "it holds 701".
  // The setting goes in before the runtime is built, since the fixture constructs t_ from these
  // options.
  options.settings["fakeServerPrizePal"] = "701";
  return options;
}

// Members are built in declaration order, so host_ must stay above t_, whose options are made from
// it. Both exist before SetUp runs and outlive TearDown, so Clear works while the runtime is up.
class PrizePalRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  // These statics outlive a fixture, so they are emptied on both sides of a test. A leftover entry
  // in Openings() would break the check that one tap opened exactly one window.
  static void Clear() {
    TestSupport::ResetClientStatics();
    UI_Window_PrizePal::Openings().clear();
  }
  // Turns simulated seconds into 1/60 s frames. Adding 0.5 before the cast rounds to the nearest
  // frame, so 1.2 s gives 72 frames even if the product lands just below 72.
  void Seconds(double seconds) { t_.Frames(static_cast<int>(seconds * 60 + 0.5)); }

  TestSupport::ChartHost host_{TestSupport::SampleChartsPath("scrambled")};
  TestRuntime t_{1.0 / 60.0, PrizePalOptions(host_)};
  const FrameWait slow_{.realLimit = kMainLoadLimit, .realPerFrame = std::chrono::milliseconds(1)};
};

TEST_F(PrizePalRunTest, ThePlayersOwnPrizePalBurstsIntoItsRewardAndGift) {
  // Scenes are registered first because the next line loads one by name.
  RegisterClientScenes();
  Engine::SceneManager::LoadScene(kFirstSceneName);
  ASSERT_TRUE(RunFramesUntil(t_, [] { return Core::Loaded(); }, slow_)) << t_.log().Dump();
  ASSERT_TRUE(TestSupport::LogInAsTheSampleWolf(t_, slow_, nullptr, "Juno"));
  ASSERT_TRUE(TestSupport::EnterLevel(t_, "1460", slow_)) << t_.log().Dump();
  Seconds(0.5);

  // The pup as the log-in's pet list would hold it, made the first pet.
  const auto me = UserInfo::Me::User();
  ASSERT_NE(me, nullptr);
  const auto def = PetChartData::GetDefWithDefID("213", false);
  ASSERT_NE(def, nullptr);
  // Checked before the pup is built, so a changed chart row fails here and not as a long wait for
  // an add-on that does not appear.
  ASSERT_TRUE(PetChartData::IsPrizePal(def.get()));
  auto pup = PetInfo::CreateDefault(def);
  ASSERT_NE(pup, nullptr);
  // The id must be set before AddPet and SwitchPet, because SwitchPet picks the pet by this
  // number.
  pup->invId = kPupInvId;
  me->AddPet(pup);
  PetXtHandler::SwitchPet(kPupInvId, false);
  Avatar_Local* avatar = nullptr;
  Actor_Pet_PrizePal* addOn = nullptr;
  // The avatar, its pet, the add-on and its touch object may each still be absent, so every frame
  // looks them up afresh and tests each link before following it. The captures are by reference,
  // which leaves the last frame's pointers in avatar and addOn for the rest of the test.
  ASSERT_TRUE(RunFramesUntil(
      t_,
      [&] {
        avatar = Avatar_Local::instance();
        Actor_Pet* pet = avatar ? avatar->ActivePetPrimary.get() : nullptr;
        addOn = pet ? pet->gameObject()->GetComponentInChildren<Actor_Pet_PrizePal>(true) : nullptr;
        return addOn && addOn->TouchObject() && addOn->TouchObject()->GetComponent<Touchable>();
      },
      slow_))
      << t_.log().Dump();
  EXPECT_EQ(addOn->ListenerTag(), "4321");
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. The end of
  // the test relies on this to see the pup removed.
  Engine::Ref<Actor_Pet> pet(avatar->ActivePetPrimary.get());

  addOn->TouchObject()->GetComponent<Touchable>()->TouchTap();
  // No frame has run since the tap, so the opening is recorded within the tap itself. The window
  // needs frames to appear and is waited for next.
  ASSERT_EQ(UI_Window_PrizePal::Openings().size(), 1u) << t_.log().Dump();
  EXPECT_EQ(UI_Window_PrizePal::Openings()[0].pet, pup);
  UI_Window_PrizePal* window = nullptr;
  ASSERT_TRUE(RunFramesUntil(
      t_, [&] { return (window = UI_Window_PrizePal::instance()) != nullptr && window->isSetup(); }, slow_))
      << t_.log().Dump();
  EXPECT_EQ(window->worldPrizePal(), addOn);
  EXPECT_EQ(window->labelTitle->text, pup->LocalizedNameText());
  Seconds(0.1);
  ASSERT_TRUE(window->canOpen()) << "the pup's calendar id is empty";
  // The first click brings up the confirmation group, and the second click, on its confirm button,
  // starts the opening.
  ASSERT_TRUE(window->buttonOpen->Click());
  ASSERT_TRUE(window->groupOpenConfirm->activeSelf());
  ASSERT_TRUE(window->buttonOpenConfirm->Click());
  UI_HUD* hud = UI_HUD::instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->PrizePalOpeningLocal());
  ASSERT_TRUE(RunFramesUntil(t_, [] { return UI_Window_PrizePal::instance() == nullptr; }, slow_))
      << "the confirmation closes the window";

  PrizePal_ExplodeSequence* sequence = nullptr;
  // Waits for Opening() as well as for the object, because the camera and avatar checks below
  // describe a sequence that is already under way.
  ASSERT_TRUE(RunFramesUntil(
      t_, [&] { return (sequence = Engine::FindObjectOfType<PrizePal_ExplodeSequence>()) != nullptr && sequence->Opening(); },
      slow_))
      << t_.log().Dump();
  EXPECT_EQ(sequence->gameObject()->name(), "Explode Sequence");
  EXPECT_EQ(sequence->transform()->parent(), nullptr) << "moved to the scene root";
  ASSERT_NE(sequence->camera.get(), nullptr);
  EXPECT_TRUE(sequence->camera->enabled()) << "the owner's close-up";
  EXPECT_EQ(avatar->transform()->localScale(), Engine::Vector3(0, 0, 0)) << "the owner hides";
  EXPECT_TRUE(addOn->opening);
  // Held for the same reason as the pet's Ref: the sequence destroys itself while the test still
  // wants to ask about it.
  Engine::Ref<PrizePal_ExplodeSequence> kept(sequence);
  // The gift is already stored while the sequence plays, although its popup is expected after the
  // sequence has gone.
  EXPECT_EQ(UserInfo::Me::gifts.count(8601), 1u) << "the reply's gift reaches the player's gifts";

  // Long enough for the fuse to burn down and the reward to appear, yet short of the end, so the
  // sequence must still exist.
  Seconds(3.5);
  ASSERT_TRUE(kept) << t_.log().Dump();
  EXPECT_TRUE(kept->Exploded());
  EXPECT_EQ(me->GetPetWithInvId(kPupInvId, false), nullptr) << "the pup left the player's pets";
  ASSERT_NE(kept->Reward(), nullptr);
  Seconds(2);
  EXPECT_EQ(avatar->transform()->localScale(), Engine::Vector3(0, 0, 0)) << "hidden while the hat turns";
  // Stops on the first frame at full scale, which makes that frame the zero point for the
  // one-second stay. The sequence must be alive here and gone 1.2 s later, a margin of 0.2 s.
  ASSERT_TRUE(RunFramesUntil(t_, [&] { return avatar->transform()->localScale() == Engine::Vector3(1, 1, 1); }, slow_))
      << "shown again after the shrink\n" << t_.log().Dump();
  ASSERT_TRUE(kept) << "the pup stays a second longer for the owner";
  Seconds(1.2);
  EXPECT_FALSE(kept) << "the sequence is gone\n" << t_.log().Dump();
  EXPECT_FALSE(pet) << "the pup is removed through its slot";
  EXPECT_FALSE(avatar->ActivePetPrimary);
  EXPECT_FALSE(hud->PrizePalOpeningLocal());
  UI_Popup_Gift* popup = nullptr;
  ASSERT_TRUE(RunFramesUntil(t_, [&] { return (popup = UI_Popup_Gift::instance()) != nullptr && popup->gift(); }, slow_))
      << "the gift popup follows the sequence\n" << t_.log().Dump();
  EXPECT_EQ(popup->gift()->invId, 8601);

  const std::vector<std::string> road = {"#Room# LevelLoaded 1460",
                                         "#PrizePal# Pet 4321 is opened",
                                         "Fake server: prize pal 4321 opened, it holds 701, gift 8601",
                                         "#PrizePal# The opening sequence of pet 4321 is loaded",
                                         "#PrizePal# The fuse burns for pet 4321, the local player's",
                                         "#PrizePal# Pet 4321 bursts",
                                         "#PrizePal# Pet 4321, its reward and its sequence are removed"};
  EXPECT_TRUE(TestSupport::LogFollowsRoad(t_.log(), road)) << t_.log().Dump();
  // The road's "Pet 4321 bursts" is also the beginning of this failure message, so a burst without
  // a reward has to be ruled out separately.
  EXPECT_EQ(t_.log().Count("#PrizePal# Pet 4321 bursts without a reward"), 0u);
  for (const char* fault : {"Download Bundle Failed", "can't finish prize pal sequence", "Unreadable prize-pal reward",
                            "Prize Pal : Neither Current pet infos", "no prize pal"})
    EXPECT_EQ(t_.log().Count(fault), 0u) << fault << "\n" << t_.log().Dump();
}

}  // namespace
