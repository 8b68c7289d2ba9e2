// The smoothie machine: the fill level with right and wrong fruit, fruit names matched as
// contained text, the cup held within its bounds under the pointer and the keys, the ring of
// falling fruit, and a whole play from the flavour popup to the emote with the flavour number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/toymachines/SMGameManager.h"
#include "model/UserInfoMe.h"
#include "ui/framework/WindowTestHost.h"

namespace MiniGames::SmoothieMachine {
namespace {

using Engine::GameObject;
using Flavor = SMGameManager::SMFlavor;

GameObject* SmChild(const std::string& name, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Wires the cup, its five layers, the fruit, the camera and the popup by hand. Most tests then
// call the manager's methods directly, and only the last one runs the flow.
class SmoothieMachineTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    UserInfo::Me::PendingPersistentEmoteDefId.clear();
    UserInfo::Me::PendingPersistentEmoteData.clear();
    GameObject* root = GameObject::Create("Smoothie");
    root->SetActive(false);
    game = root->AddComponent<SMGameManager>();
    game->miniGameID = "38100";
    game->smoothieCup = SmChild("Cup");
    GameObject* layers = SmChild("Smoothie", game->smoothieCup.get());
    // The layers are Smoothie_01 to Smoothie_05 below the cup. They start hidden because Shown
    // counts the active ones as the fill level.
    for (int i = 1; i <= 5; ++i) SmChild("Smoothie_0" + std::to_string(i), layers)->SetActive(false);
    game->smoothieSplash = SmChild("Splash");
    game->smoothieSplash->SetActive(false);
    game->fruitHighlight = SmChild("Highlights");
    for (const char* h : {"SM_Strawberry_Highlight", "SM_Orange_Highlight", "SM_Grape_Highlight", "SM_Banana_Highlight"})
      SmChild(h, game->fruitHighlight.get())->SetActive(false);
    game->smStrawberry = SmChild("SM_Strawberry");
    game->smOrange = SmChild("SM_Orange");
    game->smGrape = SmChild("SM_Grape");
    game->smBanana = SmChild("SM_Banana");
    // The four originals stay inactive, so a search by tag finds the falling copies and not the
    // object they were copied from.
    for (auto* f : {&game->smStrawberry, &game->smOrange, &game->smGrape, &game->smBanana}) (*f)->SetActive(false);
    GameObject* camObject = SmChild("Camera");
    // The camera stands 10 units away from the cup's plane, so a pointer position on the screen
    // can be turned into a world position for the cup.
    camObject->transform()->SetPosition({0, 0, -10});
    game->cam = camObject->AddComponent<Engine::Camera>();
    ui = SmChild("UI")->AddComponent<SMUIManager>();
    ui->popup_pickAFlavor = SmChild("PickAFlavor", ui->gameObject());
    // Hidden at first, so that finding it active later shows that the flow opened it.
    ui->popup_pickAFlavor->SetActive(false);
    game->uiManager = ui;
    root->SetActive(true);
    game->MStart();
  }
  void TearDown() override {
    // Input and time scale are static. A button or key left down would go on steering the cup in
    // the next test.
    Engine::Input::SetMouseButton(0, false);
    Engine::Input::SetKey("right", false);
    Engine::Time::SetTimeScale(1);
  }
  int Shown() const {
    int n = 0;
    // Layers are numbered from 1. Each activeSelf adds 0 or 1 to the sum.
    for (int i = 1; i <= 5; ++i) n += game->FillLayer(i)->activeSelf();
    return n;
  }

  SMGameManager* game = nullptr;
  SMUIManager* ui = nullptr;
};

TEST_F(SmoothieMachineTest, RightFruitFillsWrongFruitTakesALayerBackNeverBelowZero) {
  // The level is already 0, so the wrong fruit has no layer to take and the count must not go
  // negative.
  game->onFruitCatch("SM_Grape(Clone)");
  EXPECT_EQ(game->fruitsCaught(), 0) << "no flavour yet: every fruit is wrong";
  game->setFlavor(Flavor::SMFlavor_Grape);
  EXPECT_TRUE(game->fruitHighlight->transform()->Find("SM_Grape_Highlight")->gameObject()->activeSelf());
  // From 0 the banana changes nothing, two grapes raise the level to 2, the orange lowers it to 1
  // and a grape restores 2. The "(Clone)" and " 2" endings show that the name only has to contain
  // the fruit's name.
  struct Step {
    const char* fruit;
    int level;
  } steps[] = {{"SM_Banana", 0}, {"SM_Grape(Clone)", 1}, {"SM_Grape 2", 2}, {"SM_Orange", 1}, {"SM_Grape", 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.fruit);
    game->onFruitCatch(s.fruit);
    EXPECT_EQ(game->fruitsCaught(), s.level);
    EXPECT_EQ(Shown(), s.level);
  }
  // Three more on top of level 2 make 5, which fills the last layer and finishes the game.
  for (int i = 0; i < 3; ++i) game->onFruitCatch("SM_Grape");
  EXPECT_TRUE(game->gameFinished());
  game->onFruitCatch("SM_Orange");
  EXPECT_EQ(game->fruitsCaught(), 5) << "nothing counts once finished";
}

TEST_F(SmoothieMachineTest, CupStaysWithinItsBoundsUnderThePointerAndTheKeys) {
  // The right edge of the screen lies beyond the cup's reach, so the cup stops at its bound of
  // 1.5. The left edge does the same at -1.5.
  Engine::Input::SetMousePosition({static_cast<float>(Engine::Screen::width()), 10});
  Engine::Input::SetMouseButton(0, true);
  t.Frames(1);
  game->MoveCup(0.1f);
  EXPECT_FLOAT_EQ(game->smoothieCup->transform()->position().x, 1.5f);
  Engine::Input::SetMousePosition({0, 10});
  t.Frames(1);
  game->MoveCup(0.1f);
  EXPECT_FLOAT_EQ(game->smoothieCup->transform()->position().x, -1.5f);
  // The button is released before the key is pressed, so that the key alone moves the cup.
  Engine::Input::SetMouseButton(0, false);
  Engine::Input::SetKey("right", true);
  t.Frames(1);
  game->MoveCup(0.1f);
  // From -1.5 the step is 5 × 0.1 = 0.5, which gives -1.0.
  EXPECT_FLOAT_EQ(game->smoothieCup->transform()->position().x, -1.0f) << "5 units a second for 0.1 s";
  // Ten more steps would add 5 units and reach 4.0, so the cup has to be stopped at 1.5.
  for (int i = 0; i < 10; ++i) game->MoveCup(0.1f);
  EXPECT_FLOAT_EQ(game->smoothieCup->transform()->position().x, 1.5f);
}

TEST_F(SmoothieMachineTest, SpawnedFruitFallsFromTheTopWithinTheCupsReachAndTheRingKeeps32) {
  // The copies take over the tag of their original, which is how they are found below.
  game->smBanana->SetTag("Fruit");
  // One more than the ring holds, so the last spawn has to reuse the first slot.
  for (int i = 0; i < 33; ++i) game->spawnFruit(Flavor::SMFlavor_Banana);
  t.Frames(1);
  const std::vector<GameObject*> copies = GameObject::FindGameObjectsWithTag("Fruit");
  EXPECT_EQ(copies.size(), 32u) << "the oldest copy's slot was reused";
  for (GameObject* o : copies) {
    const Engine::Vector3 p = o->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 4);
    // The range equals the cup's own bounds, so no fruit starts where the cup cannot get under it.
    EXPECT_GE(p.x, -1.5f);
    EXPECT_LE(p.x, 1.5f);
  }
}

TEST_F(SmoothieMachineTest, AWholePlayEndsWithTheFlavourNumberAsTheEmote) {
  game->StartGame();
  t.Frames(17);
  EXPECT_TRUE(ui->popup_pickAFlavor->activeSelf());
  EXPECT_TRUE(game->waitingForPickAFlavor());
  ui->onPickOrange();
  t.Frames(2);
  EXPECT_FALSE(ui->popup_pickAFlavor->activeSelf());
  t.Frames(70);  // 1 s of lights and 3 s of instructions, then the play
  // The catches are reported directly, so the test does not depend on where the fruit happens to
  // fall.
  for (int i = 0; i < 5; ++i) game->onFruitCatch("SM_Orange");
  // The fifth catch does not store the emote at once. It arrives during the frames that follow.
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteDefId.empty());
  t.Frames(25);
  EXPECT_EQ(UserInfo::Me::PendingPersistentEmoteDefId, "21810");
  // Orange is flavour number 1, and that number alone is the emote's data.
  EXPECT_EQ(UserInfo::Me::PendingPersistentEmoteData, "1");
  t.Frames(42);
  EXPECT_TRUE(t.log().Contains("#MiniGame# 38100 exits")) << t.log().Dump();
}

}  // namespace
}  // namespace MiniGames::SmoothieMachine
