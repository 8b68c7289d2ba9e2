// The hot cocoa machine: the cup tray's two modes and the cup choice of the emote, the cup
// display, the lever's notches, the secondary topping codes and packing, and whole plays from
// the tray to the stored emote (or none when leaving early).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/toymachines/HCMGameManager.h"
#include "minigames/toymachines/HCMPieces.h"
#include "model/UserInfoMe.h"
#include "ui/framework/WindowTestHost.h"

namespace MiniGames::HotCocoaMachine {
namespace {

using Engine::GameObject;

// Passing false to SetParent keeps the local transform as created, so a child sits at its parent's
// origin. Without a parent the object stays a root.
GameObject* HcChild(const std::string& name, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// A cup with `types` cup types of `colours` colour objects each.
HCMCup* MakeCup(const std::string& name, int types, int colours) {
  // Colour objects are named from the cup's name, the type and the colour, so type 1 in colour 2
  // of "Selected" is "Selected1_2".
  HCMCup* cup = HcChild(name)->AddComponent<HCMCup>();
  for (int t = 0; t < types; ++t) {
    HCMCup::Cup kind;
    for (int c = 0; c < colours; ++c)
      kind.cupColors.emplace_back(HcChild(name + std::to_string(t) + "_" + std::to_string(c), cup->gameObject()));
    cup->cups.push_back(kind);
  }
  return cup;
}

// Builds the whole machine by hand and stops after MStart, so each test starts the flow itself
// through StartGame or RestartGame, or works on a single piece without it.
class HotCocoaMachineTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    // The pending emote is static and outlives a test. Both halves are emptied so that the
    // early-leaving test cannot see the drink of an earlier play.
    UserInfo::Me::PendingPersistentEmoteDefId.clear();
    UserInfo::Me::PendingPersistentEmoteData.clear();
    GameObject* root = GameObject::Create("HotCocoa");
    // The root stays inactive until every field of the manager is wired. Only then is it activated
    // and MStart called.
    root->SetActive(false);
    game = root->AddComponent<HCMGameManager>();
    game->miniGameID = "38200";
    tray = HcChild("Tray")->AddComponent<HCMCupSelector>();
    for (int i = 0; i < 3; ++i) {
      // Tray cups and the selected cup share one shape, three types of four colours, so an index
      // pair picked on the tray is also valid on the display.
      HCMCup* cup = MakeCup("TrayCup" + std::to_string(i), 3, 4);
      // The collider sits on the cup's own object, which is where the test looks to see whether
      // the tray can still be touched.
      cup->gameObject()->AddComponent<Engine::BoxCollider>();
      tray->cups.emplace_back(cup);
    }
    game->cupSelector = tray;
    game->selectedCup = MakeCup("Selected", 3, 4);
    game->cocoaSelector = HcChild("Cocoa")->AddComponent<HCMCocoaSelector>();
    game->toppingSelector1 = HcChild("Topping1")->AddComponent<HCMPrimaryToppingSelector>();
    game->toppingSelector2 = HcChild("Topping2")->AddComponent<HCMSecondaryToppingSelector>();
    game->lever = HcChild("Lever")->AddComponent<HCMLever>();
    game->temperatureHotEffect = HcChild("Hot");
    game->temperatureWarmEffect = HcChild("Warm");
    game->closeButton = HcChild("Close");
    for (int i = 0; i < 6; ++i) {
      game->secondaryToppingsCream.emplace_back(HcChild("Cream" + std::to_string(i)));
      game->secondaryToppingsMarshmallows.emplace_back(HcChild("Marsh" + std::to_string(i)));
    }
    root->SetActive(true);
    game->MStart();
    t.Frames(1);
  }
  // The quit question sets the time scale to 0. A test that stopped there would otherwise hand a
  // frozen clock to the next one.
  void TearDown() override { Engine::Time::SetTimeScale(1); }

  // Runs the flow to the cocoa choice with tray cup `cup` in colour `colour`.
  void ChooseCup(int cup, int colour) {
    game->StartGame();
    t.Frames(9);
    // The same method serves both tray modes: the first call picks the cup and switches to colour
    // mode, and the second call, on the same cup, settles the colour.
    tray->Selected(cup, 0);
    EXPECT_EQ(tray->selectMode(), HCMCupSelector::SelectMode::SelectColor);
    tray->Selected(cup, colour);
    t.Frames(40);  // 1 s, power on, 1 s, the cocoa panel
  }
  // Counts from notch 0, so the lever must be there already. Each step drags down, which is
  // negative y, by 11 % of the screen diagonal, enough for one notch. Notch 0 is a drag without
  // movement.
  void SetNotch(int notch) {
    const float diagonal = std::sqrt(static_cast<float>(Engine::Screen::width() * Engine::Screen::width() +
                                                        Engine::Screen::height() * Engine::Screen::height()));
    game->lever->OnDragStart();
    for (int i = 0; i < notch; ++i) game->lever->OnDrag({0, -0.11f * diagonal});
    game->lever->OnDragEnd();
  }

  HCMGameManager* game = nullptr;
  HCMCupSelector* tray = nullptr;
};

TEST_F(HotCocoaMachineTest, CupOneInColourTwoWithFourColoursGivesCupChoiceSixAndTheWholeDrinkIsPacked) {
  ChooseCup(1, 2);
  // The choice is cup × colours + colour, here 1 × 4 + 2 = 6.
  EXPECT_EQ(tray->GetChoiceIndexForEmote(), 6);
  EXPECT_TRUE(game->selectedCup->cups[1].cupColors[2]->activeSelf());
  EXPECT_FALSE(tray->cups[0]->GetComponent<Engine::BoxCollider>()->enabled()) << "the tray is untouchable now";
  SetNotch(1);
  game->cocoaSelector->Selected(CocoaType::White);
  t.Frames(50);
  EXPECT_TRUE(game->temperatureWarmEffect->activeSelf());
  EXPECT_FALSE(game->temperatureHotEffect->activeSelf());
  game->toppingSelector1->Selected(PrimaryToppingType::Marshmallow);
  t.Frames(1);
  game->toppingSelector2->Selected(SecondaryToppingType::CinnamonDust);
  // Had the chips got through, their code on marshmallow would be 5, and the packed number below
  // would differ.
  game->toppingSelector2->Selected(SecondaryToppingType::ChocolateChips);  // hidden: ignored
  t.Frames(6);
  EXPECT_TRUE(game->secondaryToppingsMarshmallows[3]->activeSelf());
  // The emote is already stored at this point, before the frames that lead up to the exit line.
  EXPECT_EQ(UserInfo::Me::PendingPersistentEmoteDefId, "3578");
  // 6 + (2 << 6) + (1 << 12) + (7 << 18)
  EXPECT_EQ(UserInfo::Me::PendingPersistentEmoteData, "1839238");
  t.Frames(41);
  EXPECT_TRUE(t.log().Contains("#MiniGame# 38200 exits"));
}

TEST_F(HotCocoaMachineTest, TheLeverNotchDecidesTheTemperature) {
  struct Case {
    int notch;
    bool hot, warm;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notch);
    // The three cases share one game, so each begins with a restart rather than a new fixture.
    game->RestartGame();
    t.Frames(9);
    // The first call picks cup 0, the second picks its colour 0.
    tray->Selected(0, 0);
    tray->Selected(0, 0);
    t.Frames(40);
    SetNotch(c.notch);
    EXPECT_EQ(game->lever->LeverState(), c.notch);
    game->cocoaSelector->Show();
    game->cocoaSelector->Selected(CocoaType::Brown);
    t.Frames(50);
    EXPECT_EQ(game->temperatureHotEffect->activeSelf(), c.hot);
    EXPECT_EQ(game->temperatureWarmEffect->activeSelf(), c.warm);
    // Two upward drags bring the lever back from as low as notch 2 to notch 0, from which SetNotch
    // counts in the next case.
    game->lever->OnDragStart();
    game->lever->OnDrag({0, 5000});
    game->lever->OnDrag({0, 5000});
    game->lever->OnDragEnd();
  }
}

TEST_F(HotCocoaMachineTest, LeavingBeforeTheFinishedDrinkStoresNoEmote) {
  ChooseCup(2, 3);
  // The cocoa is chosen but no topping, so the drink is still unfinished when the player leaves.
  game->cocoaSelector->Selected(CocoaType::DarkBrown);
  t.Frames(50);
  game->BtnClicked_TryClose();
  // Asking to close freezes time. The Yes answer has to set the scale back to 1, or the frames
  // below would not move the game clock.
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  game->BtnClicked_QuitConfirmationYes();
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  t.Frames(5);
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteDefId.empty());
  EXPECT_LT(game->flowStep(), 17);
}

// Needs no fixture, since both functions are static. Chocolate chips have a code for each primary
// topping, 4 on cream and 5 on marshmallow, while peppermint sticks give 9 on either.
TEST(HotCocoaCodes, SecondaryToppingCodesAndPacking) {
  using S = SecondaryToppingType;
  using P = PrimaryToppingType;
  struct Case {
    S secondary;
    P primary;
    int32_t code;
  } cases[] = {{S::ChocolateChips, P::WhipCream, 4},  {S::ChocolateChips, P::Marshmallow, 5},
               {S::PeppermintSticks, P::WhipCream, 9}, {S::PeppermintSticks, P::Marshmallow, 9},
               {S::ChocolateShavings, P::WhipCream, 0}, {S::CinnamonSticks, P::Marshmallow, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(HCMGameManager::SecondaryCode(c.secondary, c.primary), c.code);
  }
  // 11 + 128 + 4096 + 1835008. The 11 is what cup 2 in colour 3 gives, 2 × 4 + 3, the highest
  // choice of three cups in four colours.
  EXPECT_EQ(HCMGameManager::PackChoices({11, 2, 1, 7, 0}), 1839243);
}

TEST_F(HotCocoaMachineTest, CupDisplayWrapsItsColourAndRefusesAColourItLacks) {
  HCMCup* cup = game->selectedCup.get();
  // Colour 3 is the last of four, so the next cycle has to wrap to 0.
  cup->ChangeCup(1, 3);
  cup->CycleCupColor();
  EXPECT_EQ(cup->cupColorIndex, 0);
  EXPECT_TRUE(cup->cups[1].cupColors[0]->activeSelf());
  EXPECT_FALSE(cup->cups[1].cupColors[3]->activeSelf());
  cup->ChangeCup(1, 4);
  EXPECT_EQ(cup->cupColorIndex, 0) << "a colour equal to the count changes nothing";
  EXPECT_TRUE(cup->cups[1].cupColors[0]->activeSelf());
  // Types run from 0 to 2, so type 3 is refused and the display keeps type 1.
  cup->ChangeCup(3, 0);
  EXPECT_EQ(cup->cupType, 1);
}

TEST_F(HotCocoaMachineTest, LeverMovesOneNotchPerThresholdAndAFlickGetsASecondTry) {
  HCMLever* lever = game->lever.get();
  const float diagonal = std::sqrt(static_cast<float>(Engine::Screen::width() * Engine::Screen::width() +
                                                      Engine::Screen::height() * Engine::Screen::height()));
  lever->OnDragStart();
  // An upward drag at the top notch still counts as movement, although the notch does not change.
  lever->OnDrag({0, 0.2f * diagonal});
  EXPECT_EQ(lever->LeverState(), 0) << "up at notch 0 stays";
  EXPECT_TRUE(lever->leverMovedDuringDrag);
  // Starts afresh although the drag before had no OnDragEnd, and the earlier upward travel does
  // not count against the new one.
  lever->OnDragStart();
  // 5 % of the diagonal is too little to move a notch during the drag, but it passes the lower
  // limit of 2 % that applies when the drag ends.
  lever->OnDrag({0, -0.05f * diagonal});
  EXPECT_EQ(lever->LeverState(), 0);
  lever->OnDragEnd();
  EXPECT_EQ(lever->LeverState(), 1) << "at least 2 % when the drag ends";
  lever->OnDragStart();
  lever->OnDrag({0, -0.01f * diagonal});
  lever->OnDragEnd();
  EXPECT_EQ(lever->LeverState(), 1) << "a touch under 2 % moves nothing";
  t.Frames(8);
  // Notch 1 of 0 to 2 is the middle of the blend. The eight frames give the blend time to get
  // there.
  EXPECT_FLOAT_EQ(lever->LeverBlend(), 0.5f);
}

}  // namespace
}  // namespace MiniGames::HotCocoaMachine
