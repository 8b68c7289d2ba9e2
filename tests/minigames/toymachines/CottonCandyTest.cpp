// The cotton-candy machine played through its scene pieces: the cone choice, the sugar boxes,
// the floss wound in three passes per piece, the next layer, the end with its packed emote and
// the exit 2 s later; the style and index tables; the quit panel's pause.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/PointerCaster.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "minigames/toymachines/CottonCandyProps.h"
#include "minigames/toymachines/CottonCandy_GM.h"
#include "model/UserInfoMe.h"
#include "ui/framework/WindowTestHost.h"

namespace MiniGames::CottonCandy {
namespace {

using Engine::GameObject;
using uitest::WindowTest;

// Makes a plain object, at the scene root unless a parent is given.
GameObject* Child(const std::string& name, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Builds the machine from bare objects and plays it by calling the mouse and trigger handlers
// directly, so that most tests need neither a pointer nor physics. A frame lasts 1/16 s here: 14
// frames make 0.875 s.
class CottonCandyTest : public WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    // The pending emote is static and would carry over from an earlier test; the checks for an
    // empty string rely on this.
    UserInfo::Me::PendingPersistentEmoteDefId.clear();
    UserInfo::Me::PendingPersistentEmoteData.clear();
    GameObject* root = GameObject::Create("CottonCandy");
    // Kept inactive until the references below are set, then activated and started by hand.
    root->SetActive(false);
    game = root->AddComponent<CottonCandy_GM>();
    game->miniGameID = "38000";
    Engine::Shader* shader = Engine::Asset::Make<Engine::Shader>("Cotton");
    game->sugarMaterial = Engine::Asset::Make<Engine::Material>(shader);
    game->machineMat = Engine::Asset::Make<Engine::Material>(shader);
    game->flossMaterial = Engine::Asset::Make<Engine::Material>(shader);
    game->coneStand = Child("ConeStand");
    // The index of a model is the coneStyle that shows it, so the order and the count of six
    // matter.
    for (int i = 0; i < 6; ++i) game->cones.push_back(Child("ConeModel" + std::to_string(i)));
    game->sugar = Child("Sugar");
    game->sugar2 = Child("Sugar2");
    game->sugar3 = Child("Sugar3");
    for (auto* blob : {&game->sugar, &game->sugar2, &game->sugar3}) {
      (*blob)->AddComponent<Engine::Animator>();
      (*blob)->SetActive(false);
    }
    game->floss = Child("Floss");
    game->animatedFloss = Child("AnimatedFloss");
    game->animatedFloss->SetActive(false);
    game->flossCollision = Child("FlossCollision");
    game->doneButton = Child("Done");
    game->closeButton = Child("Close");
    game->coneText = Child("ConeText");
    game->flavorText = Child("FlavorText");
    game->yummyText = Child("YummyText");
    game->machineCollider = Child("MachineCollider");
    // A layer is made of these four pieces. Each has three parts that are taken off one after
    // another, and a pointer back to the game to report to.
    for (int i = 0; i < 4; ++i) {
      Floss* piece = Child("Piece" + std::to_string(i), game->floss.get())->AddComponent<Floss>();
      piece->topFloss = Child("Top", piece->gameObject());
      piece->midFloss = Child("Mid", piece->gameObject());
      piece->bottomFloss = Child("Bottom", piece->gameObject());
      piece->cc = game;
      pieces.push_back(piece);
    }
    GameObject* box = Child("BoxPurple");
    boxCollider = box->AddComponent<Engine::BoxCollider>();
    // The game switches this collider off while floss is being collected and on again for the next
    // layer; the tests read that state through boxCollider.
    game->boxColliders.push_back(boxCollider);
    // Fixes the order the tests use: boxes[0] is purple, boxes[1] blue and boxes[2] red.
    for (SugarColor c : {SugarColor::Purple, SugarColor::Blue, SugarColor::Red}) {
      SugarBoxes* b = Child("Box")->AddComponent<SugarBoxes>();
      b->mySugarColor = c;
      b->cc = game;
      boxes.push_back(b);
    }
    game->sugarBoxPurple = {0.5f, 0.2f, 0.8f, 1};
    game->sugarBoxBlue = {0.2f, 0.7f, 0.9f, 1};
    game->sugarBoxRed = {0.9f, 0.3f, 0.6f, 1};
    cone = Child("Cone");
    // Floss tells the cone by this tag. The collider in other has no tag and serves as the
    // counterexample.
    cone->SetTag("Player");
    coneCollider = cone->AddComponent<Engine::BoxCollider>();
    other = Child("Other")->AddComponent<Engine::BoxCollider>();
    root->SetActive(true);
    game->MStart();
  }
  // The time scale is global and the quit panel sets it to 0; a test that stopped while paused
  // would freeze those after it.
  void TearDown() override { Engine::Time::SetTimeScale(1); }

  // Adds a fresh choice to the stand at each call, since a choice hides itself once it is clicked.
  Cones* ConeOf(ConeType type) {
    Cones* c = Child("Choice", game->coneStand.get())->AddComponent<Cones>();
    c->myConeType = type;
    c->cc = game;
    return c;
  }
  // One floss piece wound: top, then after a pass the middle, after another the bottom.
  void Wind(Floss* piece) {
    // The exits between the entries are needed: a second entry without one takes nothing. The
    // three entries hide the top, the middle and the bottom.
    piece->OnTriggerEnter(coneCollider);
    piece->OnTriggerExit(coneCollider);
    piece->OnTriggerEnter(coneCollider);
    piece->OnTriggerExit(coneCollider);
    piece->OnTriggerEnter(coneCollider);
    piece->OnTriggerExit(coneCollider);
  }
  // A layer: the box picked, every piece shown again and wound, then one frame for the late step.
  void Layer(SugarBoxes* box) {
    // The box comes first because the pick sets the flavour of the layer about to be wound.
    // Winding hides the parts, so the loop shows them again for every layer after the first.
    box->OnMouseDown();
    for (Floss* p : pieces)
      for (GameObject* part : {p->topFloss.get(), p->midFloss.get(), p->bottomFloss.get()}) part->SetActive(true);
    for (Floss* p : pieces) Wind(p);
    // The layer is closed in the frame after the last piece, so sugarBlob and the done button are
    // right to read only from here.
    t.Frames(1);
  }

  CottonCandy_GM* game = nullptr;
  std::vector<Floss*> pieces;
  std::vector<SugarBoxes*> boxes;
  GameObject* cone = nullptr;
  Engine::Collider* coneCollider = nullptr;
  Engine::Collider* other = nullptr;
  Engine::Collider* boxCollider = nullptr;
};

// One layer does not end the game by itself, so the test calls EndGame. The single flavour then
// stands for all three layers in the packed data, as the row with one blob in the table test
// shows.
TEST_F(CottonCandyTest, OnePurpleLayerOnTheRedStripeConeBecomesTheEmoteAndTheGameLeavesTwoSecondsLater) {
  EXPECT_FALSE(game->coneStand->activeSelf());
  // 17 frames are 1.0625 s, just past the second.
  t.Frames(17);  // BoxEnter after 1 s
  EXPECT_TRUE(game->coneStand->activeSelf());
  EXPECT_TRUE(game->coneText->activeSelf());

  Cones* choice = ConeOf(ConeType::RedStripe);
  choice->OnMouseDown();
  EXPECT_EQ(game->coneStyle, 1);
  EXPECT_TRUE(game->cones[1]->activeSelf());
  EXPECT_FALSE(choice->gameObject()->activeSelf());
  EXPECT_FALSE(game->coneText->activeSelf());

  EXPECT_FALSE(game->doneButton->activeSelf()) << "hidden until the first layer is wound";
  Layer(boxes[0]);
  EXPECT_EQ(game->sugarFlavor1, 2);
  EXPECT_EQ(game->sugarBlob, 1);
  EXPECT_TRUE(game->doneButton->activeSelf());
  EXPECT_TRUE(boxCollider->enabled()) << "the next layer's boxes are live again";

  game->EndGame();
  EXPECT_EQ(UserInfo::Me::PendingPersistentEmoteDefId, "37896");
  EXPECT_EQ(UserInfo::Me::PendingPersistentEmoteData, "34087297");
  EXPECT_FALSE(game->doneButton->activeSelf());
  EXPECT_FALSE(game->closeButton->activeSelf());
  EXPECT_TRUE(game->yummyText->activeSelf());
  // 31 frames are 1.9375 s, short of the two seconds; two more make 2.0625 s.
  t.Frames(31);
  EXPECT_FALSE(t.log().Contains("#MiniGame# 38000 exits"));
  t.Frames(2);
  EXPECT_TRUE(t.log().Contains("#MiniGame# 38000 exits")) << t.log().Dump();
}

// The third layer ends the game without a call to EndGame; after the second the emote data is
// still empty. Three equal layers give sugarStyle 4, the same as 7, 7, 7 in the table test.
TEST_F(CottonCandyTest, ThreeLayersEndTheGameOnceWithEveryLayerColour) {
  ConeOf(ConeType::Heart)->OnMouseDown();
  Layer(boxes[2]);
  Layer(boxes[2]);
  EXPECT_EQ(game->sugarBlob, 2);
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteData.empty());
  Layer(boxes[2]);
  EXPECT_EQ(game->sugarBlob, 3);
  EXPECT_EQ(game->sugarStyle, 4);
  EXPECT_EQ(UserInfo::Me::PendingPersistentEmoteData, "119304451");
  // Clearing the data makes a second run visible: if the end were repeated in the next frames, the
  // string would be filled again.
  UserInfo::Me::PendingPersistentEmoteData.clear();
  t.Frames(2);
  EXPECT_TRUE(UserInfo::Me::PendingPersistentEmoteData.empty()) << "the end runs once";
}

// While sugarBlob is unchanged, a pick overwrites the same flavour: blue's 3 gives way to purple's
// 2.
TEST_F(CottonCandyTest, BoxesColourTheirLayersChannelsAndASecondPickReplacesTheFirstFlavour) {
  boxes[1]->OnMouseDown();
  boxes[0]->OnMouseDown();  // still the first blob
  EXPECT_EQ(game->sugarFlavor1, 2);
  EXPECT_TRUE(game->animatedFloss->activeSelf());
  EXPECT_TRUE(game->machineCollider->activeSelf());
  EXPECT_EQ(game->flossMaterial->color(), game->sugarBoxPurple);
  EXPECT_EQ(game->machineMat->color(), Engine::Color::white());
  Layer(boxes[0]);
  // Sets the blob count by hand, so that the next pick is sure to land in the second flavour.
  game->sugarBlob = 1;
  boxes[1]->OnMouseDown();
  EXPECT_EQ(game->sugarFlavor2, 3);
  EXPECT_EQ(game->sugarStyle, 6);
  // With the first flavour at 0 the three are 0, 3 and an unset one read as 0, the row 0, 3, 0 of
  // the table with style 0.
  game->sugarFlavor1 = 0;
  boxes[1]->OnMouseDown();
  EXPECT_EQ(game->sugarStyle, 0) << "White, Blue and the unchosen third counting as White";
}

// Entering needs the tag, leaving does not. The untagged collider's exit raises _topCounter to 1,
// which is enough for the cone's next entry to take the middle part.
TEST_F(CottonCandyTest, FlossCollectsOnlyForThePlayerTagWhileAnyLeavingCollidersCountPasses) {
  Floss* piece = pieces[0];
  piece->OnTriggerEnter(other);
  EXPECT_TRUE(piece->topFloss->activeSelf()) << "a collider without the tag takes nothing";
  EXPECT_TRUE(boxCollider->enabled());
  piece->OnTriggerEnter(coneCollider);
  EXPECT_FALSE(piece->topFloss->activeSelf());
  EXPECT_TRUE(game->sugar->activeSelf());
  EXPECT_FALSE(boxCollider->enabled());
  piece->OnTriggerEnter(coneCollider);
  EXPECT_TRUE(piece->midFloss->activeSelf()) << "no pass yet: only the top";
  piece->OnTriggerExit(other);
  EXPECT_EQ(piece->_topCounter, 1);
  piece->OnTriggerEnter(coneCollider);
  EXPECT_FALSE(piece->midFloss->activeSelf());
  piece->OnTriggerExit(coneCollider);
  piece->OnTriggerEnter(coneCollider);
  EXPECT_FALSE(piece->bottomFloss->activeSelf());
  // One finished piece adds one to endSugar, and the piece's own counter goes back to 0 for the
  // next layer.
  EXPECT_EQ(game->endSugar, 1);
  EXPECT_EQ(piece->_topCounter, 0) << "restarts once the bottom is gone";
}

// Heart gives style 3 and Lightning 2, the reverse of their order in the list; the number also
// picks the model in cones. A change to either side has to keep the two in step.
TEST_F(CottonCandyTest, ConeChoiceSwapsHeartAndLightning) {
  struct Case {
    ConeType type;
    int32_t style;
  } cases[] = {{ConeType::Plain, 0},     {ConeType::RedStripe, 1}, {ConeType::Heart, 3},
               {ConeType::Lightning, 2}, {ConeType::Star, 4},      {ConeType::PolkaDot, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Models are created active, so they are hidden first; otherwise the check would pass without
    // the choice doing anything.
    for (const auto& model : game->cones) model->SetActive(false);
    ConeOf(c.type)->OnMouseDown();
    EXPECT_EQ(game->coneStyle, c.style);
    EXPECT_TRUE(game->cones[static_cast<size_t>(c.style)]->activeSelf());
  }
}

// The scene camera's pointer caster (10 units in front of the origin, looking along +z) brings the
// pointer to the pieces: the mouse over the tilt area tilts the cone and enables its collider
// until it leaves; a click on a cone of the stand chooses it. Both lie 5 units in front of the
// machine's other colliders, the tilt area under (1521, 540), the cone under the screen's centre.
TEST_F(CottonCandyTest, ThePointerCasterTiltsOverTheTiltAreaAndAClickChoosesTheCone) {
  // The pieces are 5 units ahead of the camera. At that depth, 3 units to the right come out at
  // 561 pixels from the centre column 960, hence 1521; this fits a vertical view of 60 degrees on
  // a height of 1080.
  GameObject* eye = GameObject::Create("eye");
  eye->transform()->SetPosition({0, 0, -10});
  eye->AddComponent<Engine::Camera>();
  auto* caster = eye->AddComponent<Engine::PointerCaster>();
  ConeTilt* tilt = Child("TiltArea")->AddComponent<ConeTilt>();
  tilt->transform()->SetPosition({3, 0, -5});
  tilt->gameObject()->AddComponent<Engine::BoxCollider>();
  tilt->cone = cone->AddComponent<Engine::Animator>();
  tilt->coneCollider = coneCollider;
  // Starts disabled, so that the check after the first frame proves the tilt area turned it on.
  coneCollider->SetEnabled(false);
  // Made outside the cone stand, which is still hidden this early and would hide the choice with
  // it.
  GameObject* starObject = Child("Choice");
  starObject->transform()->SetPosition({0, 0, -5});
  starObject->AddComponent<Engine::BoxCollider>();
  Cones* star = starObject->AddComponent<Cones>();
  star->myConeType = ConeType::Star;
  star->cc = game;

  Engine::Input::SetMousePresent(true);
  Engine::Input::SetMousePosition({1521, 540});
  t.Frames(1);
  EXPECT_TRUE(coneCollider->enabled()) << "the pointer came over the tilt area";
  Engine::Input::SetMousePosition({960, 540});
  t.Frames(1);
  EXPECT_FALSE(coneCollider->enabled()) << "and left it";
  ASSERT_NE(caster->hovered(), nullptr);
  EXPECT_EQ(caster->hovered()->name(), "Choice");
  // Hovering alone chooses nothing; the style changes after the click.
  EXPECT_EQ(game->coneStyle, 0);
  // Press and release are both set before the frame runs, so a quick click within one frame has to
  // count.
  Engine::Input::SetMouseButton(0, true);
  Engine::Input::SetMouseButton(0, false);
  t.Frames(1);
  EXPECT_EQ(game->coneStyle, 4);
  EXPECT_TRUE(game->cones[4]->activeSelf());
  EXPECT_FALSE(star->gameObject()->activeSelf());
}

// Order matters for the styles: 0, 3, 0 is style 0, yet 3, 0, 0 falls to 6, as does the near miss
// 7, 7, 6.
TEST(CottonCandyTables, SugarStylesAndEmoteIndices) {
  struct Style {
    int32_t f1, f2, f3, style;
  } styles[] = {{0, 3, 0, 0}, {3, 5, 7, 1}, {5, 6, 6, 2}, {1, 0, 1, 3}, {7, 7, 7, 4}, {5, 5, 5, 5},
                {3, 0, 0, 6}, {0, 0, 0, 6}, {7, 7, 6, 6}};
  for (const Style& s : styles) {
    SCOPED_TRACE(std::to_string(s.f1) + std::to_string(s.f2) + std::to_string(s.f3));
    EXPECT_EQ(CottonCandy_GM::SugarStyleOf(s.f1, s.f2, s.f3), s.style);
  }
  // The cone and sugar styles 2 and 6 pass through. Layers not wound repeat the last one that was,
  // so two blobs turn 1, 3, 7 into 1, 3, 3. With no blob the flavours become 0, whatever was
  // passed in.
  struct Indices {
    int32_t blobs;
    std::array<int32_t, 5> out;
  } indices[] = {{3, {2, 6, 1, 3, 7}}, {2, {2, 6, 1, 3, 3}}, {1, {2, 6, 1, 1, 1}}, {0, {2, 6, 0, 0, 0}}};
  for (const Indices& i : indices) {
    SCOPED_TRACE(i.blobs);
    EXPECT_EQ(CottonCandy_GM::EmoteIndices(2, 6, i.blobs, 1, 3, 7), i.out);
  }
}

// The animation events' stand-in: the boxes drop a second after a cone model shows, the
// collectable floss replaces the spinning one half a second after the spin starts, and a restart
// (cone models hidden) arms the drop again.
TEST_F(CottonCandyTest, SceneCuesDropTheBoxesAfterTheConeChoiceAndSwitchTheFlossAfterTheSpin) {
  GameObject* root = game->gameObject();
  auto* drop = root->AddComponent<BoxDrop>();
  drop->cc = game;
  auto* switcher = root->AddComponent<FlossSwitcher>();
  switcher->cc = game;
  auto* cues = root->AddComponent<CottonCandySceneCues>();
  cues->cc = game;
  cues->boxDrop = drop;
  cues->flossSwitcher = switcher;
  cues->spinSeconds = 0.5f;
  // A visible cone model is the cue for the drop, and the fixture's models start visible; hiding
  // them keeps the boxes from dropping before a choice is made.
  for (const auto& model : game->cones) model->SetActive(false);
  t.Frames(17);  // the stand is in
  EXPECT_FALSE(game->flavorText->activeSelf());
  ConeOf(ConeType::RedStripe)->OnMouseDown();
  t.Frames(14);  // 0.875 s
  EXPECT_FALSE(game->flavorText->activeSelf()) << "the stand is still switching";
  // 17 frames since the choice, 1.0625 s.
  t.Frames(3);
  EXPECT_TRUE(game->flavorText->activeSelf()) << "the boxes drop after 1 s";

  boxes[1]->OnMouseDown();
  EXPECT_TRUE(game->animatedFloss->activeSelf());
  EXPECT_FALSE(game->floss->activeSelf());
  t.Frames(6);  // 0.375 s
  EXPECT_TRUE(game->animatedFloss->activeSelf()) << "still spinning";
  // Nine frames since the spin began make 0.5625 s, past the 0.5 s of spinSeconds.
  t.Frames(3);
  EXPECT_FALSE(game->animatedFloss->activeSelf());
  EXPECT_TRUE(game->floss->activeSelf());
  EXPECT_TRUE(game->flossCollision->activeSelf());

  game->RestartGame();
  // Waits out the second until the stand is back, and shows that the restart alone does not drop
  // the boxes.
  t.Frames(17);
  EXPECT_FALSE(game->flavorText->activeSelf());
  ConeOf(ConeType::Plain)->OnMouseDown();
  t.Frames(18);
  EXPECT_TRUE(game->flavorText->activeSelf()) << "the drop is armed again after a restart";
}

// The panel is opened twice but answered once. If each try added a pause of its own, the single
// answer would leave the game standing still.
TEST_F(CottonCandyTest, QuitPanelPausesAndEveryAnswerUnpauses) {
  game->BtnClicked_TryClose();
  EXPECT_TRUE(game->IsPaused());
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  EXPECT_FALSE(game->closeButton->activeSelf());
  game->BtnClicked_TryClose();
  game->BtnClicked_QuitConfirmationNo();
  EXPECT_FALSE(game->IsPaused()) << "a second try does not pause twice";
  EXPECT_TRUE(game->closeButton->activeSelf());
}

}  // namespace
}  // namespace MiniGames::CottonCandy
