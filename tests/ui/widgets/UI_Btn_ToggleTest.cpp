// Switches with named states, radio groups and object toggles.
#include "ui/widgets/UI_Btn_Toggle.h"

#include "WidgetTestHost.h"
#include "engine/CanvasGraphic.h"
#include "ui/framework/OVControls.h"
#include "ui/widgets/UI_Btn_Radio.h"
#include "ui/widgets/UI_RadioButtons.h"
#include "ui/widgets/UI_ToggleSceneObjects.h"

namespace {

using namespace widgettest;

// Fixture for the switch; the radio and object toggle tests share it only for the test host and
// build their own objects.
class UI_Btn_ToggleTest : public WidgetTest {
 protected:
  UI_Btn_Toggle* MakeSwitch() {
    Engine::GameObject* go = Engine::GameObject::Create("Switch");
    auto* s = go->AddComponent<UI_Btn_Toggle>();
    s->label = ChildWith<Engine::UILabel>("Label", go);
    s->label->text = "template text";
    s->graphic = ChildWith<Engine::UITexture>("Knob", go);
    // The fields of a state are its name, the knob's x, the label's x, the colour, the group to
    // show and the text's locID. Knob and label move to opposite sides, so swapped positions would
    // be noticed.
    s->toggleStates = {
        {"on", 30, -20, {0, 1, 0, 1}, ChildObject("OnGroup", go), "-1"},
        {"off", -30, 20, {1, 0, 0, 1}, ChildObject("OffGroup", go), ""},
    };
    return s;
  }
};

// No frame runs between Setup and the checks, so the start state must be applied directly and not
// by the animation that SetState can use.
TEST_F(UI_Btn_ToggleTest, SetupPlacesTheStartStateAtOnceAndShowsOnlyItsGroup) {
  UI_Btn_Toggle* s = MakeSwitch();
  s->Setup("on", nullptr);
  EXPECT_TRUE(s->On());
  EXPECT_FLOAT_EQ(s->graphic->transform()->localPosition().x, 30);
  EXPECT_FLOAT_EQ(s->label->transform()->localPosition().x, -20);
  EXPECT_EQ(s->graphic->color, (Engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(s->label->color, (Engine::Color{0, 1, 0, 1}));
  EXPECT_TRUE(s->toggleStates[0].group->activeSelf());
  EXPECT_FALSE(s->toggleStates[1].group->activeSelf());
  EXPECT_EQ(s->label->text, "template text");  // locID "-1" keeps the text
}

// The canvas parts are separate fields from the kit ones and the kit fields stay unset here, so
// the switch has to work with either pair alone.
TEST_F(UI_Btn_ToggleTest, CanvasLabelAndImageFollowTheStates) {
  UseTexts({{"7100", "Sound on"}});
  Engine::GameObject* go = Engine::GameObject::Create("CanvasSwitch");
  auto* s = go->AddComponent<UI_Btn_Toggle>();
  s->labelCanvas = ChildWith<OVRichTextLabel>("Label", go);
  s->labelCanvas->SetText("template text");
  s->graphicCanvas = ChildWith<Engine::Image>("Knob", go);
  s->toggleStates = {
      {"on", 30, -20, {0, 1, 0, 1}, ChildObject("OnGroup", go), "7100"},
      {"off", -30, 20, {1, 0, 0, 1}, ChildObject("OffGroup", go), ""},
  };
  // Starts from "off" so that the later change to "on" covers position, colour and text in one go.
  s->Setup("off", nullptr);
  EXPECT_FLOAT_EQ(s->graphicCanvas->transform()->localPosition().x, -30);
  EXPECT_FLOAT_EQ(s->labelCanvas->transform()->localPosition().x, 20);
  EXPECT_EQ(s->graphicCanvas->color, (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(s->labelCanvas->color, (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(s->labelCanvas->text(), "template text");  // an empty locID keeps the text

  s->SetState("on", true);
  EXPECT_EQ(s->labelCanvas->text(), "Sound on");  // the text changes at once
  t.Frames(15);  // a quarter second: half way along the in-out curve
  // Half way along a symmetric curve the values are the means: x goes from -30 to 30 and passes 0,
  // green goes from 0 to 1 and passes 0.5. The tolerances allow for a frame's difference.
  EXPECT_NEAR(s->graphicCanvas->transform()->localPosition().x, 0, 0.5f);
  EXPECT_NEAR(s->graphicCanvas->color.g, 0.5f, 0.05f);
  // 35 frames in total, beyond the 30 that half a second takes, so the end values can be compared
  // exactly.
  t.Frames(20);
  EXPECT_FLOAT_EQ(s->graphicCanvas->transform()->localPosition().x, 30);
  EXPECT_FLOAT_EQ(s->labelCanvas->transform()->localPosition().x, -20);
  EXPECT_EQ(s->graphicCanvas->color, (Engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(s->labelCanvas->color, (Engine::Color{0, 1, 0, 1}));
}

// An unknown name must leave all of the old state standing, including the group that is shown, so
// that the switch never ends up with no state.
TEST_F(UI_Btn_ToggleTest, UnknownStateChangesNothing) {
  UI_Btn_Toggle* s = MakeSwitch();
  s->Setup("off", nullptr);
  s->SetState("On", false);  // names match exactly
  EXPECT_EQ(s->currentID(), "off");
  EXPECT_FALSE(s->On());
  EXPECT_FLOAT_EQ(s->graphic->transform()->localPosition().x, -30);
  EXPECT_TRUE(s->toggleStates[1].group->activeSelf());
}

TEST_F(UI_Btn_ToggleTest, AnimatedChangeMovesOverHalfASecondAndClicksAskTheOwner) {
  UI_Btn_Toggle* s = MakeSwitch();
  // The knob is still coloured with this flag set; the end of the test checks that the label keeps
  // its grey while the knob turns green.
  s->doNotChangeLabelColor = true;
  s->label->color = {0.2f, 0.2f, 0.2f, 1};
  std::vector<std::string> asked;
  // A click does not change the state by itself. The callback gets the id that is current at the
  // click, and the owner decides on the next one and calls SetState, here from inside the
  // callback.
  s->Setup("off", [&](const std::string& id) {
    asked.push_back(id);
    s->SetState(id == "on" ? "off" : "on", true);
  });
  s->BtnClicked_Toggle();
  EXPECT_EQ(asked, (std::vector<std::string>{"off"}));
  EXPECT_TRUE(s->On());
  // The group is switched at the start of the change, before any frame has run; only movement and
  // colour take time.
  EXPECT_TRUE(s->toggleStates[0].group->activeSelf());
  t.Frames(15);  // a quarter of a second: on the way
  const float midway = s->graphic->transform()->localPosition().x;
  EXPECT_GT(midway, -30);
  EXPECT_LT(midway, 30);
  t.Frames(20);
  EXPECT_FLOAT_EQ(s->graphic->transform()->localPosition().x, 30);
  EXPECT_EQ(s->label->color, (Engine::Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(s->graphic->color, (Engine::Color{0, 1, 0, 1}));

  UI_Btn_Toggle* silent = MakeSwitch();
  silent->Setup("on", nullptr);
  silent->BtnClicked_Toggle();  // no callback: stays
  EXPECT_TRUE(silent->On());
}

// Clicks the third radio and then the second, so the third has to lose a selection it really had,
// while the first shows that a radio never clicked gets the deselected colour too.
TEST_F(UI_Btn_ToggleTest, RadioSelectionColoursLabelsAndTellsTheRegistrationWindow) {
  Engine::GameObject* groupObject = Engine::GameObject::Create("Radios");
  auto* group = groupObject->AddComponent<UI_RadioButtons>();
  std::vector<UI_Btn_Radio*> radios;
  for (int i = 0; i < 3; ++i) {
    auto* r = ChildWith<UI_Btn_Radio>("Radio" + std::to_string(i), groupObject);
    r->radioButtonsScript = group;
    // Indices start at 10 so that they differ from the positions in the list: the expected 11 can
    // only be the second radio's own index.
    r->index = 10 + i;
    r->label = ChildWith<Engine::UILabel>("Label", r->gameObject());
    r->groupSelected = ChildObject("Selected", r->gameObject());
    r->groupUnselected = ChildObject("Unselected", r->gameObject());
    r->buttonOneSound = Engine::GameObject::Create("click")->AddComponent<CoreAudioSource>();
    // The group changes the other radios through this list, so a radio missing from it would keep
    // its old look.
    group->_buttons.emplace_back(r);
    radios.push_back(r);
  }
  radios[2]->BtnClicked_Select();
  radios[1]->BtnClicked_Select();
  const Engine::Color selected{73 / 255.0f, 103 / 255.0f, 38 / 255.0f, 1};
  const Engine::Color deselected{103 / 255.0f, 69 / 255.0f, 38 / 255.0f, 1};
  EXPECT_EQ(group->selectedRadioButton, 11);
  EXPECT_EQ(radios[1]->label->color, selected);
  EXPECT_EQ(radios[0]->label->color, deselected);
  EXPECT_EQ(radios[2]->label->color, deselected);
  EXPECT_TRUE(radios[1]->groupSelected->activeSelf());
  EXPECT_FALSE(radios[1]->groupUnselected->activeSelf());
  EXPECT_FALSE(radios[2]->groupSelected->activeSelf());
  EXPECT_TRUE(radios[2]->groupUnselected->activeSelf());
  // Two selections have been made so far and the window has been told of each one.
  EXPECT_EQ(UI_Window_CreateUsername::UpdateInputDataCount(), 2);
  // Selecting it again keeps it selected and replays the sound.
  radios[1]->BtnClicked_Select();
  EXPECT_EQ(radios[1]->label->color, selected);
  // Three clicks, three sounds: the repeated click on the selected radio counts as well.
  EXPECT_EQ(Played("PlayUISound click"), 3u);
}

// Start-up sets the start states itself: one object begins inactive and must be switched on, the
// other must be switched off. ToggleObjects then inverts each object's own state.
TEST_F(UI_Btn_ToggleTest, SceneObjectTogglesFlipEachObjectOnce) {
  Engine::GameObject* holder = Engine::GameObject::Create("Holder");
  // Held inactive until both lists are filled, since start-up applies them.
  holder->SetActive(false);
  auto* both = holder->AddComponent<UI_ToggleSceneObjects>();
  Engine::GameObject* a = ChildObject("A", nullptr);
  Engine::GameObject* b = ChildObject("B", nullptr);
  a->SetActive(false);
  both->m_startOnObjects = {a};
  both->m_startOffObjects = {b};
  holder->SetActive(true);
  t.Frames(2);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  both->ToggleObjects();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());

  // The single toggle has no start state. It flips whatever it finds, so two clicks bring the
  // object back to inactive.
  auto* one = Engine::GameObject::Create("One")->AddComponent<UI_ToggleSceneObject>();
  one->objectToToggle = a;
  one->OnClick();
  EXPECT_TRUE(a->activeSelf());
  one->OnClick();
  EXPECT_FALSE(a->activeSelf());
}

}  // namespace
