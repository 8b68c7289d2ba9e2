/*
 * Drives immediate-mode controls without a real pointer: a test queues a press, typed text or a
 * slider value by control name, runs a frame, and reads what the control returned inside OnGUI.
 * GuiPanel carries the drawing function and the values it keeps between passes. Drawing is off
 * until SetEnabled(true), so tests that expect a pass must switch it on before running frames.
 */
#include "engine/ImmediateGui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/TestRuntime.h"

namespace {

using namespace Engine;

// Draws whatever the test hands it and keeps what the controls answered.
class GuiPanel : public GuiBehaviour {
  KVRT_TYPE(GuiPanel, GuiBehaviour, "Tests.GuiPanel")

 public:
  std::function<void(GuiPanel&)> draw;
  std::vector<bool> refreshAnswers;
  bool sound = true;
  std::string nick = "kit";
  float volume = 0.5f;
  int passes = 0;

 protected:
  void OnGUI() override {
    // Counted even without a drawing function, so a panel made with null can still show whether it
    // was called.
    ++passes;
    if (draw) draw(*this);
  }
};

GuiPanel* MakePanel(std::function<void(GuiPanel&)> draw) {
  auto* p = GameObject::Create("panel")->AddComponent<GuiPanel>();
  // Set right after creation and before any frame, so the first pass already draws with it.
  p->draw = std::move(draw);
  return p;
}

TEST(ImmediateGuiTest, APressAnswersTheNextPassOnce) {
  TestRuntime t;
  ImmediateGui::SetEnabled(true);
  GuiPanel* panel = MakePanel([](GuiPanel& p) { p.refreshAnswers.push_back(GuiLayout::Button("Refresh")); });
  t.Frames(1);
  // Queued between frames: the next pass answers true, the one after it false again.
  ImmediateGui::Press("Refresh");
  t.Frames(2);
  // One answer for each of the three frames, the first from before the press.
  EXPECT_EQ(panel->refreshAnswers, (std::vector<bool>{false, true, false}));

  ImmediateGui::Press("Nothing by this name");
  t.Frames(2);  // an answer no control took is dropped after its pass
  EXPECT_EQ(panel->refreshAnswers, (std::vector<bool>{false, true, false, false, false}));
}

TEST(ImmediateGuiTest, OffByDefaultAndOnlyActiveEnabledBehavioursDraw) {
  TestRuntime t;
  GuiPanel* shown = MakePanel(nullptr);
  GuiPanel* disabled = MakePanel(nullptr);
  disabled->SetEnabled(false);
  GuiPanel* hidden = MakePanel(nullptr);
  hidden->gameObject()->SetActive(false);
  // The GUI is still off, so even the active panel gets no pass in these two frames.
  t.Frames(2);
  EXPECT_EQ(shown->passes, 0);
  ImmediateGui::SetEnabled(true);
  t.Frames(2);
  // One pass a frame, for two frames.
  EXPECT_EQ(shown->passes, 2);
  EXPECT_EQ(disabled->passes, 0);
  EXPECT_EQ(hidden->passes, 0);
}

TEST(ImmediateGuiTest, ControlsTakeTypingTogglesAndSlidesByNameOrText) {
  TestRuntime t;
  ImmediateGui::SetEnabled(true);
  GuiPanel* panel = MakePanel([](GuiPanel& p) {
    // A control returns its new value and keeps none itself, so the panel has to store the result
    // and hand it in again at the next pass.
    p.sound = GuiLayout::Toggle(p.sound, "Sound");
    // A text field has no caption to be found by, so it gets a name just before it is drawn; the
    // slider below does too.
    Gui::SetNextControlName("nick");
    p.nick = GuiLayout::TextField(p.nick);
    Gui::SetNextControlName("volume");
    p.volume = GuiLayout::HorizontalSlider(p.volume, 0, 1);
  });
  t.Frames(1);
  ImmediateGui::Press("Sound");  // a press flips a toggle
  ImmediateGui::Type("nick", "Rosie");
  ImmediateGui::Slide("volume", 7.0f);  // clamped to the slider's range
  t.Frames(1);
  EXPECT_FALSE(panel->sound);
  EXPECT_EQ(panel->nick, "Rosie");
  EXPECT_EQ(panel->volume, 1.0f);
  // Sets a given state, where a press would turn over whatever state there is.
  ImmediateGui::SetToggle("Sound", true);
  t.Frames(1);
  EXPECT_TRUE(panel->sound);
  ASSERT_NE(ImmediateGui::FindControl("nick"), nullptr);
  // The recorded control shows the value after typing, not the one it was drawn with at first.
  EXPECT_EQ(ImmediateGui::FindControl("nick")->value, "Rosie");
}

TEST(ImmediateGuiTest, RecordsRectanglesOfLaidOutAndPlacedControls) {
  TestRuntime t;
  ImmediateGui::SetEnabled(true);
  MakePanel([](GuiPanel&) {
    GuiLayout::BeginArea({10, 20, 300, 200});
    GuiLayout::Label("Hello");
    GuiLayout::BeginHorizontal();
    GuiLayout::Button("OK");
    GuiLayout::Button("Cancel");
    GuiLayout::EndHorizontal();
    GuiLayout::Space(6);
    GuiLayout::Box("Tall", &ImmediateGui::skin().box);
    GuiLayout::EndArea();
    Gui::Window(3, {400, 0, 200, 100}, [](int) { GuiLayout::Label("Inside"); }, "Shop");
  });
  // The drawing function passes this same style by pointer, so the change made before the frame
  // gives the box its height of 40.
  ImmediateGui::skin().box.fixedHeight = 40;
  t.Frames(1);
  // Controls in the area are 4 apart. The label covers y 20 to 40, so the row starts at 44;
  // "Cancel" starts at 10 + 24 + 4 = 38. The row ends at 64, and the space of 6 plus the gap puts
  // the box at 74. Window content starts 20 below the window's top.
  EXPECT_EQ(ImmediateGui::Dump(),
            "Area '' 10,20 300x200\n"
            "  Label 'Hello' 10,20 300x20\n"
            "  Button 'OK' 10,44 24x20\n"
            "  Button 'Cancel' 38,44 56x20\n"
            "  Box 'Tall' 10,74 300x40\n"
            "Window 'Shop' 400,0 200x100\n"
            "  Label 'Inside' 400,20 200x20\n");
  // Styles are found by name in any case.
  EXPECT_NE(ImmediateGui::skin().FindStyle("BOX"), nullptr);
}

}  // namespace
