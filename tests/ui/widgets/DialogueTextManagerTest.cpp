// The cutscene line parser: the commands of one line (agreeing with Python's `re` on the command
// pattern), stepping through a scene and its jumps, option buttons handing their ids back to the
// window, and content that breaks the limits ending the dialogue with one logged error.
#include "ui/widgets/DialogueTextManager.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WidgetTestHost.h"
#include "data/charts/CutsceneChartData.h"
#include "data/features/BookDefs.h"
#include "engine/WidgetKit.h"
#include "ui/journey/UI_Window_DialogueScene.h"
#include "ui/widgets/UI_TappableDialogue.h"

namespace {

using namespace widgettest;

// The scenes and texts are registered in the constructor because a parser loads its first scene as
// soon as it is made; a test body can then simply name a scene id. Scene lines are text ids, so a
// parser goes from scene to text id to raw text, and from there to the commands inside the braces.
class DialogueTextManagerTest : public WidgetTest {
 protected:
  DialogueTextManagerTest() {
    scenes = Engine::GameObject::Create("cutscenes")->AddComponent<CutsceneChartData>();
    scenes->SetInstance();
    // The speaker and option ids share this table with the lines, so {s:1001} becomes Robin and
    // the label of option o6 becomes No. The b command lists pairs of option and target scene: in
    // l3, o5 leads to sc7 and o6 to sc8. l7 leaves its last option without a target, and l8 gives
    // o5 two targets.
    UseTexts({{"1001", "Robin"}, {"2002", "Old Owl"}, {"o5", "Yes"}, {"o6", "No"}, {"l1", "{s:1001}Hello"},
              {"l2", "{j:sc7}Middle"}, {"l3", "{b:o5,sc7,o6,sc8}Choose"}, {"l4", "{s:2002}Seven"},
              {"l5", "Eight"}, {"l6", "{j:sc7}Only"}, {"l7", "{b:o5,sc7,o6}Odd"}, {"l8", "{b:o5,sc7,o5,sc8}Twice"},
              {"l9", "{j:nowhere}Last"}, {"l10", "{b:o1,sc8}End"}});
    Scene("sc1", {"l1", "l2", "l3"});
    Scene("sc7", {"l4"});
    Scene("sc8", {"l5", "l4"});
    Scene("one", {"l6"});
    Scene("odd", {"l1", "l7"});
    Scene("twice", {"l8"});
    Scene("empty", {});
    Scene("lost", {"l9"});
    // The order matters: the j command of l2 comes first and the b command of l10 last, so a j
    // that survived would show up as a jump needing no choice.
    Scene("twojumps", {"l2", "l10"});
  }
  void Scene(const std::string& id, std::vector<std::string> lines) {
    auto def = std::make_shared<CutsceneDef>();
    def->defID = id;
    def->lines = std::move(lines);
    scenes->CacheDef(def);
  }
  CutsceneChartData* scenes = nullptr;
};

TEST_F(DialogueTextManagerTest, ALineKeepsItsTextAndTakesItsCommands) {
  DialogueTextManager parser("sc7");
  // The x command has no meaning here but fits the pattern, so it is cut out like the other two.
  // What remains is the text between the second and third command, with its trailing blank.
  const DialogueLineData line = parser.ProcessLine("{i:4410}{s:2002}Good morning {x:y}");
  EXPECT_EQ(line.DialogueLine, "Good morning ") << "the blank before a command stays";
  EXPECT_EQ(line.SpeakerImageDefId, "4410") << "the picture id is not localised";
  EXPECT_EQ(line.SpeakerName, "Old Owl");
  EXPECT_FALSE(line.ChangeNameColor());
  EXPECT_FALSE(line.HasButtons());

  struct ColorCase {
    const char* text;
    bool colored;
    Engine::Color32 color;
  };
  // Eight digits carry their own alpha (80 hex is 128), while six digits get 255. A value is read
  // up to a further colon, so ":extra" does no harm. An unreadable colour after a good one leaves
  // the line uncoloured instead of keeping the earlier value.
  const ColorCase colors[] = {
      {"{c:#0000FF80}", true, {0, 0, 255, 128}},        {"{c:#12}", false, {}},
      {"{s:1001}{c:#FF8000}Hi", true, {255, 128, 0, 255}}, {"{c:#00FF00}{c:notacolour}Hi", false, {}},
      {"{c:#00FF00:extra}", true, {0, 255, 0, 255}},    {"{c:orange}", true, {255, 165, 0, 255}},
  };
  for (const ColorCase& c : colors) {
    SCOPED_TRACE(c.text);
    const DialogueLineData data = parser.ProcessLine(c.text);
    // This has to be an ASSERT: a mismatch leaves the test before the optional colour below is
    // dereferenced.
    ASSERT_EQ(data.ChangeNameColor(), c.colored);
    if (c.colored) {
      EXPECT_EQ(Engine::Color32(*data.SpeakerColor), c.color);
    }
  }
  const DialogueLineData twoNames = parser.ProcessLine("{s:1001}{s:2002}Hi");
  EXPECT_EQ(twoNames.SpeakerName, "Old Owl") << "the later name wins";
  // Command letters are lower case, so a capital S stays plain text and sets no name.
  EXPECT_FALSE(parser.ProcessLine("{S:1001}Hi").ChangeSpeakerName());
}

// Expected texts written from Python 3: re.sub(r"\{[a-z]:[^{}]*?\}", "", line).
TEST_F(DialogueTextManagerTest, TheCommandPatternAgreesWithPythonRe) {
  DialogueTextManager parser("sc7");
  // A value may not contain braces, so in "{a:{b:c}}" just the inner command goes. The "{a:}" left
  // over would itself match, but the result is not scanned a second time. In "{s:1{s:2}" the first
  // opening is given up at the second brace and matching starts again there. The two bytes of
  // \xc3\xa9 are no command letter, yet they are fine inside a value.
  const std::pair<const char*, const char*> cases[] = {
      {"{i:4410}{s:2002}Good morning {x:y}", "Good morning "},
      {"{s:1001} Hi", " Hi"},
      {"{S:1001}Hi", "{S:1001}Hi"},
      {"{s 1001}Hi", "{s 1001}Hi"},
      {"{c:#00FF00:extra}", ""},
      {"{a:{b:c}}", "{a:}"},
      {"{{s:1}}", "{}"},
      {"a{s:}b{j:}c", "abc"},
      {"{s:1}{", "{"},
      {"}{s:1}{b:x,y}{", "}{"},
      {"{\xc3\xa9:1}{s:\xc3\xa9}", "{\xc3\xa9:1}"},
      {"{s:1{s:2}", "{s:1"},
      {"{z:}}{", "}{"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parser.ProcessLine(text).DialogueLine, expected);
  }
}

TEST_F(DialogueTextManagerTest, ScenesStepAndFollowTheirLastJump) {
  DialogueTextManager parser("sc1");
  EXPECT_EQ(parser.LineIndex(), 0) << "a new parser stands on the first line";
  EXPECT_EQ(parser.GetCurrentLine().DialogueLine, "Hello");
  EXPECT_EQ(parser.GetCurrentLine().SpeakerName, "Robin");
  EXPECT_EQ(parser.RewindLine().DialogueLine, "Hello") << "never before the first line";
  // The parser still stands on the first line here, so the jumps are gathered for the whole scene
  // when it loads, not as its lines are reached.
  EXPECT_EQ(parser.JumpMap(), (std::map<std::string, std::string>{{"o5", "sc7"}, {"o6", "sc8"}}))
      << "the last command of the scene alone decides; the j of line 2 is gone";
  EXPECT_TRUE(parser.HasNextLine());
  EXPECT_EQ(parser.NextLine().DialogueLine, "Middle");
  const DialogueLineData last = parser.NextLine();
  EXPECT_EQ(last.DialogueLine, "Choose");
  EXPECT_EQ(*last.ButtonTextDefIds, (std::vector<std::string>{"o5", "o6"}));
  EXPECT_FALSE(parser.HasNextLine()) << "no option chosen yet";
  EXPECT_EQ(parser.NextLine().DialogueLine, "Choose") << "no jump: the last line again";
  // The trigger names an option, not a scene: o6 is looked up in the jump map and gives sc8. The
  // next step past the last line loads that scene and starts again at index 0.
  parser.SetJumpTrigger("o6");
  EXPECT_TRUE(parser.HasNextLine());
  const DialogueLineData next = parser.NextLine();
  EXPECT_EQ(parser.SceneDefId(), "sc8");
  EXPECT_EQ(parser.LineIndex(), 0);
  EXPECT_EQ(next.DialogueLine, "Eight");
  EXPECT_EQ(parser.NextLine().DialogueLine, "Seven");
  EXPECT_FALSE(parser.HasNextLine()) << "the load emptied the trigger and sc8 has no jump";

  DialogueTextManager one("one");
  EXPECT_TRUE(one.HasNextLine()) << "a j jump needs no choice";
  EXPECT_EQ(one.NextLine().DialogueLine, "Seven");
  EXPECT_EQ(one.SceneDefId(), "sc7");

  // After one step the parser is on l10, the last line. Its option o1 has not been chosen, so
  // there is nowhere to go.
  DialogueTextManager twoJumps("twojumps");
  twoJumps.NextLine();
  EXPECT_FALSE(twoJumps.HasNextLine()) << "the b of the last line replaced the j of the first";
  EXPECT_EQ(t.log().Count("Cutscene"), 0u) << t.log().Dump();
}

TEST_F(DialogueTextManagerTest, AnOptionButtonHandsItsIdToTheWindow) {
  Engine::GameObject* window = Engine::GameObject::Create("UI_Window_DialogueScene");
  auto* scene = window->AddComponent<UI_Window_DialogueScene>();
  scene->Play("sc1");
  // These two steps go straight to the parser to reach the option line, past the window. That is
  // why Middle and Choose are missing from the shown lines below, and Eight, the first line of
  // sc8, follows Hello.
  scene->Parser()->NextLine();
  scene->Parser()->NextLine();
  auto* button = ChildWith<UI_TappableDialogue>("o6", window);
  button->label = ChildWith<Engine::UILabel>("label", button->gameObject());
  button->Setup(scene, "o6");
  EXPECT_EQ(button->label->text, "No");
  button->OnTapped();
  EXPECT_EQ(scene->ShownLines(), (std::vector<std::string>{"Hello", "Eight"}));
  Engine::Object::DestroyImmediate(window);
}

TEST_F(DialogueTextManagerTest, ContentFaultsAreLoggedOnceAndEndTheDialogue) {
  struct Case {
    const char* scene;
    const char* error;
    const char* shown;
  };
  // For "odd" the fault sits in the second line, but it is found while loading, so the dialogue
  // ends on the first line and Hello stays the current text. The other two scenes have no line to
  // show, hence the empty string.
  const Case cases[] = {
      {"missing", "Cutscene missing: no such cutscene; the dialogue ends", ""},
      {"empty", "Cutscene empty: the cutscene has no lines; the dialogue ends", ""},
      {"odd", "Cutscene odd: the options \"o5,sc7,o6\" have an odd number of items; the dialogue ends", "Hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    t.log().Clear();
    DialogueTextManager parser(c.scene);
    EXPECT_EQ(t.log().Count("Cutscene"), 1u) << "one error, the lookup stays quiet";
    EXPECT_EQ(t.log().Count(c.error, Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(parser.Ended());
    EXPECT_FALSE(parser.HasNextLine());
    // A choice made after the end must not revive the dialogue, so the trigger is set before
    // stepping both ways.
    parser.SetJumpTrigger("o5");
    EXPECT_EQ(parser.NextLine().DialogueLine, c.shown) << "the dialogue stays where it ended";
    EXPECT_EQ(parser.RewindLine().DialogueLine, c.shown);
  }

  t.log().Clear();
  DialogueTextManager lost("lost");
  // Loading "lost" does not check that its target exists. The jump counts as a next line until the
  // step tries to load "nowhere", which logs the error and ends the dialogue.
  EXPECT_TRUE(lost.HasNextLine());
  lost.NextLine();
  EXPECT_EQ(t.log().Count("Cutscene nowhere: no such cutscene; the dialogue ends"), 1u) << "a jump to nothing";
  EXPECT_FALSE(lost.HasNextLine());

  t.log().Clear();
  // Four items form two complete pairs, so this is reported without ending the dialogue. The pair
  // o5,sc8 overwrites o5,sc7 in the map.
  DialogueTextManager twice("twice");
  EXPECT_EQ(t.log().Count("Cutscene twice: the option o5 is repeated; its later pair wins"), 1u);
  EXPECT_FALSE(twice.Ended());
  EXPECT_EQ(twice.JumpMap().at("o5"), "sc8");
}

}  // namespace
