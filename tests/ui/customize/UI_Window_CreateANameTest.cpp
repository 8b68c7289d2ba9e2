// The name wheels and the avatar naming window on a live window manager: the joined name, gender
// agreement driven by wheel 2, the random draw that never takes the last word, words without a
// text def, the disabled buttons after a creation open, the ids handed to the listener, and the
// rename's refusals and request ("arn").
#include "ui/customize/UI_Window_CreateAName.h"

#include <memory>
#include <string>
#include <vector>

#include "ClothingStageHost.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "model/UserInfoMe.h"
#include "ui/customize/UI_SelectName.h"

namespace {

using Engine::GameObject;
using NameMode = UI_Window_CreateAName::Mode;

// SetUp builds one window template with its three wheels, and the tests then open the window
// through OpenNaming, which hands the wheels their word ids. The texts have to be in place before
// that, since a wheel drops an id that has no text.
class UI_Window_CreateANameTest : public clothingtest::ClothingStageTest {
 protected:
  void SetUp() override {
    ClothingStageTest::SetUp();
    AddPopupTemplate("UI_Popup_NeedSapphires", {"btn_ok"});
    // Wheel 1 words, wheel 2 words (a "$f" form marks a female word), wheel 3 words with female forms.
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"501", "Star"}, {"502", "Moon"}, {"511", "Fire"}, {"512", "Fairy$fairy"}, {"513", "Flower$flora"},
             {"521", "fly$flyette"}, {"522", "wing$wingette"}})
      Text(id, text);
    UI_Window_CreateAName* tpl = AddTemplate<UI_Window_CreateAName>(UI_Window_CreateAName::_windowId);
    GameObject* root = tpl->gameObject();
    tpl->labelGeneratedName = ChildWith<Engine::UILabel>("Name", root);
    tpl->buttonPlay = ChildWith<Engine::UIButton>("btn_Play", root);
    tpl->buttonPurchase = ChildWith<Engine::UIButton>("btn_Purchase", root);
    // The three generator fields in wheel order, so that the loop below can fill them by index:
    // wheels[1] is nameSelector02, the wheel whose word decides the gender of the third.
    Engine::Ref<UI_SelectName>* wheels[] = {&tpl->nameGenerator.nameSelector01, &tpl->nameGenerator.nameSelector02,
                                            &tpl->nameGenerator.nameSelector03};
    for (int i = 0; i < 3; ++i) {
      auto* wheel = ChildWith<UI_SelectName>("Wheel" + std::to_string(i + 1), root);
      // BarrelIndex counts from 1 while i counts from 0, so the object "Wheel2" gets BarrelIndex
      // 2.
      wheel->BarrelIndex = i + 1;
      // The words come from BuildList in OpenNaming, so the wheel must not build a list of its own
      // at start.
      wheel->buildOnStart = false;
      wheel->createNameWindow = tpl;
      *wheels[i] = wheel;
    }
  }
  // The mode is set in the callback given to Open rather than on the returned window. A window
  // that did not open comes back as null with its wheels untouched, which is why the callers
  // assert on the result before they use it.
  UI_Window_CreateAName* OpenNaming(NameMode mode) {
    UI_Window_CreateAName* window = Open<UI_Window_CreateAName>(
        UI_Window_CreateAName::_windowId, [mode](UI_Window_CreateAName* w) { w->mode = mode; });
    if (!window) return nullptr;
    Wheel(*window, 1).BuildList(std::vector<std::string>{"501", "502"});
    // "599" is left out of the texts in SetUp on purpose: wheel 2 gets four ids but shows three
    // words.
    Wheel(*window, 2).BuildList(std::vector<std::string>{"511", "512", "513", "599"});
    Wheel(*window, 3).BuildList(std::vector<std::string>{"521", "522"});
    return window;
  }
  // n counts from 1, and a value other than 1 or 2 gives the third wheel. The selector is
  // dereferenced without a check, so the window must have its wheels wired.
  static UI_SelectName& Wheel(UI_Window_CreateAName& window, int n) {
    const auto& s = window.nameGenerator;
    return *(n == 1 ? s.nameSelector01 : n == 2 ? s.nameSelector02 : s.nameSelector03);
  }
  // Gives the shown texts in the wheel's own order, so a comparison covers the order and the
  // gender form as well as the words.
  static std::vector<std::string> Words(const UI_SelectName& wheel) {
    std::vector<std::string> texts;
    for (const auto& word : wheel.words()) texts.push_back(word->Text());
    return texts;
  }
};

TEST_F(UI_Window_CreateANameTest, TheWheelsJoinTheirWordsAndWheelTwoSetsTheThirdWheelsGender) {
  UI_Window_CreateAName* window = OpenNaming(NameMode::CREATE);
  ASSERT_NE(window, nullptr);
  t.Frames(12);  // past the random name of the opening
  Wheel(*window, 1).SelectName("501");
  Wheel(*window, 2).SelectName("511");
  Wheel(*window, 3).SelectName("522");  // a fresh pick: the random opening name may sit on either word
  Wheel(*window, 3).SelectName("521");
  EXPECT_EQ(window->generatedName(), "Star Firefly");
  EXPECT_EQ(window->CanonicalIds(), (std::vector<std::string>{"501", "511", "521"}));

  // In the third wheel's texts the part before "$" is the plain form and the part after it the
  // female one. "512" is "Fairy$fairy", so wheel 3 turns to "flyette" and "wingette", and the name
  // becomes "Star " + "Fairy" + "flyette". "511" has no "$" and comes last, to show that the wheel
  // also turns back to "fly" and "wing".
  struct Step {
    const char* word;
    std::vector<std::string> third;
    const char* name;
  } steps[] = {
      {"512", {"flyette", "wingette"}, "Star Fairyflyette"},
      {"513", {"flyette", "wingette"}, "Star Flowerflyette"},
      {"511", {"fly", "wing"}, "Star Firefly"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.word);
    Wheel(*window, 2).SelectName(step.word);
    EXPECT_EQ(Words(Wheel(*window, 3)), step.third);
    // The relabelled third word is in the joined name at once, not at its next selection.
    EXPECT_EQ(window->generatedName(), step.name);
    // Going to "522" and back makes a real change of selection, and the name built that way must
    // equal the one the relabelling gave.
    Wheel(*window, 3).SelectName("522");
    Wheel(*window, 3).SelectName("521");
    EXPECT_EQ(window->generatedName(), step.name);
  }
}

TEST_F(UI_Window_CreateANameTest, ASelectionBouncesTheWordItsHighlightAndTheJoinedName) {
  UI_Window_CreateAName* window = OpenNaming(NameMode::CREATE);
  ASSERT_NE(window, nullptr);
  Engine::Transform* highlight = Child("SelectionBG", window->gameObject())->transform();
  // The highlight is wired by hand on the opened window's first wheel, as the template in SetUp
  // has none.
  Wheel(*window, 1).SelectionBG = highlight;
  t.Frames(40);  // past the random name of the opening and its bounces
  Wheel(*window, 1).SelectName("502");
  const UI_SelectNameLabel* moon = Wheel(*window, 1).selected();
  ASSERT_NE(moon, nullptr);
  // About a quarter of a second into the half-second bounces (frames of 1/16 s, a straight
  // curve here): each is on its way, at neither end.
  t.Frames(4);
  // Halfway along a straight curve the word is at (0.8 + 1.2) / 2 = 1.0, the highlight at (0.4 +
  // 1) / 2 = 0.7 and the name at (0.9 + 1.1) / 2 = 1.0. The tolerances are half the distance to
  // either end, so a bounce that has not begun or is already over fails here.
  EXPECT_NEAR(moon->transform()->localScale().x, 1.0f, 0.1f) << "from 0.8 to 1.2";
  EXPECT_NEAR(highlight->localScale().y, 0.7f, 0.15f) << "from 0.4 to 1";
  EXPECT_NEAR(window->labelGeneratedName->transform()->localScale().x, 1.0f, 0.05f) << "from 0.9 to 1.1";
  t.Frames(8);
  // The end scales are not uniform: the word and the joined name keep z at 1, and the highlight
  // reaches 1 in y while x and z stop at 0.6.
  struct End {
    const char* what;
    Engine::Vector3 scale, expected;
  } ends[] = {{"the word", moon->transform()->localScale(), {1.2f, 1.2f, 1.0f}},
              {"the highlight", highlight->localScale(), {0.6f, 1.0f, 0.6f}},
              {"the joined name", window->labelGeneratedName->transform()->localScale(), {1.1f, 1.1f, 1.0f}}};
  for (const End& end : ends) {
    SCOPED_TRACE(end.what);
    EXPECT_NEAR(end.scale.x, end.expected.x, 1e-4f);
    EXPECT_NEAR(end.scale.y, end.expected.y, 1e-4f);
    EXPECT_NEAR(end.scale.z, end.expected.z, 1e-4f);
  }
}

TEST_F(UI_Window_CreateANameTest, WheelsSkipWordsWithoutTextAndReportNothingSelected) {
  UI_Window_CreateAName* window = OpenNaming(NameMode::CREATE);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Words(Wheel(*window, 2)), (std::vector<std::string>{"Fire", "Fairy", "Flower"}));
  // This wheel has no window, grid or scroll view, and its one id has no text, so its list ends up
  // empty. A random draw on it must be harmless: localizedID falls back to "29015" and selected()
  // is null.
  auto* empty = GameObject::Create("EmptyWheel")->AddComponent<UI_SelectName>();
  empty->BuildList(std::vector<std::string>{"599"});
  empty->SelectRandomName();
  EXPECT_EQ(empty->localizedID(), "29015");
  EXPECT_EQ(empty->selected(), nullptr);
}

// A wheel on a vertical view 40 per word: the words wrap round the centred one, the last word
// standing above the first; without `wrap` they stay where they were built.
TEST_F(UI_Window_CreateANameTest, AWrappingWheelKeepsItsWordsRoundTheCentredOne) {
  for (const bool wrap : {true, false}) {
    SCOPED_TRACE(wrap ? "wrap" : "no wrap");
    GameObject* object = GameObject::Create("Wheel");
    auto* wheel = object->AddComponent<UI_SelectName>();
    // The wrap flag and the view parts are set before BuildList, which is where the wrapping is
    // put on the grid.
    wheel->wrap = wrap;
    wheel->scrollView = object->AddComponent<Engine::UIScrollView>();
    wheel->scrollView->movement = Engine::UIScrollView::Movement::Vertical;
    wheel->centerOnChild = object->AddComponent<Engine::UICenterOnChild>();
    // The wheel learns which word was centred through this handler, which the test has to connect
    // itself.
    wheel->centerOnChild->onCenter.Add([wheel](GameObject* centred) { wheel->OnButtonCentered(centred); });
    wheel->grid = ChildWith<Engine::UIGrid>("Grid", object);
    wheel->grid->cellHeight = 40;
    wheel->BuildList(std::vector<std::string>{"511", "512", "513"});
    auto places = [wheel] {
      std::vector<float> ys;
      for (const auto& word : wheel->words()) ys.push_back(word->transform()->localPosition().y);
      return ys;
    };
    EXPECT_EQ(wheel->grid->GetComponent<Engine::UIWrapContent>() != nullptr, wrap);
    // Three words of 40 make a round of 120. The third would stand at -80, too far below the
    // centre, so it is moved up by one round to -80 + 120 = 40.
    EXPECT_EQ(places(), wrap ? (std::vector<float>{0, -40, 40}) : (std::vector<float>{0, 0, 0}));
    wheel->SelectName("513");
    EXPECT_EQ(wheel->localizedID(), "513");
    // With "513" centred at 40, the first word at 0 is one step below and stays. The second at -40
    // is two steps below, so it moves up a round to -40 + 120 = 80, one step above the centre.
    EXPECT_EQ(places(), wrap ? (std::vector<float>{0, 80, 40}) : (std::vector<float>{0, 0, 0}));
  }
}

TEST_F(UI_Window_CreateANameTest, TheRandomWordIsNeverTheLastOne) {
  auto* wheel = GameObject::Create("TwoWords")->AddComponent<UI_SelectName>();
  wheel->BuildList(std::vector<std::string>{"501", "502"});
  // With two words and the last one left out, "501" is the one possible result. The draw is
  // repeated because a draw that could take "502" might still give "501" once.
  for (int i = 0; i < 20; ++i) {
    wheel->SelectRandomName();
    EXPECT_EQ(wheel->localizedID(), "501");
  }
  // With a single word the first word is also the last, and it has to be drawn all the same or the
  // wheel would be left without a selection.
  auto* single = GameObject::Create("OneWord")->AddComponent<UI_SelectName>();
  single->BuildList(std::vector<std::string>{"502"});
  single->SelectRandomName();
  EXPECT_EQ(single->localizedID(), "502");
}

TEST_F(UI_Window_CreateANameTest, CreationDisablesPlayForOneAndAHalfSecondsAndHandsOverTheIds) {
  UI_Window_CreateAName* window = OpenNaming(NameMode::CREATE);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> heard;
  window->OnNameSelected.Add([&heard](const std::string& name, const std::string& a, const std::string& b,
                                      const std::string& c) { heard = {name, a, b, c}; });
  t.Frames(7);  // 0.56 s from the open: past the half-second random name, short of 1.5 s
  EXPECT_FALSE(window->buttonPlay->isEnabled);
  EXPECT_FALSE(window->buttonPurchase->isEnabled);
  EXPECT_NE(window->generatedName(), "");
  t.Frames(20);
  EXPECT_TRUE(window->buttonPlay->isEnabled);
  EXPECT_TRUE(window->buttonPurchase->isEnabled);
  // The opening name is random, so the three words are picked explicitly before the ids can be
  // compared.
  Wheel(*window, 1).SelectName("502");
  Wheel(*window, 2).SelectName("511");
  Wheel(*window, 3).SelectName("522");
  window->BtnClicked_OK();
  // The listener gets the joined text first and then the ids in wheel order: "Moon " + "Fire" +
  // "wing" from "502", "511" and "522".
  EXPECT_EQ(heard, (std::vector<std::string>{"Moon Firewing", "502", "511", "522"}));
  EXPECT_TRUE(window->randomizeOnEnable);
}

TEST_F(UI_Window_CreateANameTest, RenamingToTheSameNameOrWithoutSapphiresSendsNothing) {
  // The price of a rename is read from the global "35268". With 10 sapphires against 50 the first
  // attempt must end in the popup.
  Global("35268", 50);
  Text("35563", "That is already the name.");
  stageAvatar->SetRawName(std::string("Star Firefly"));
  stageAvatar->invId = 3;
  UserInfo::Me::Sapphires = 10;
  UI_Window_CreateAName* window = OpenNaming(NameMode::EDIT);
  ASSERT_NE(window, nullptr);
  t.Frames(4);
  EXPECT_EQ(window->changeNamePrice(), 50);
  EXPECT_FALSE(window->canAfford());
  window->BtnClicked_EditName();
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  // rfind with position 0 tests for a prefix, so text after the template's name in the popup's
  // name does not matter.
  EXPECT_EQ(Shown()->name().rfind("UI_Popup_NeedSapphires", 0), 0u) << Shown()->name();
  EXPECT_TRUE(Sent("arn").empty());
  // The popup is closed before going on, so that the next Shown() gives the answer to the next
  // click and not this one.
  Shown()->Close(true, false);
  t.Frames(2);

  window->Close(true, false);
  t.Frames(2);
  // 80 covers the price of 50, so the refusal that follows can come only from the unchanged name:
  // "501", "511" and "521" join to "Star Firefly", the avatar's raw name.
  UserInfo::Me::Sapphires = 80;
  window = OpenNaming(NameMode::EDIT);
  ASSERT_NE(window, nullptr);
  t.Frames(4);
  Wheel(*window, 1).SelectName("501");
  Wheel(*window, 2).SelectName("511");
  Wheel(*window, 3).SelectName("521");
  window->BtnClicked_EditName();
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->_message->text, "That is already the name.");
  EXPECT_TRUE(Sent("arn").empty());
  Shown()->Close(true, false);
  t.Frames(2);
  Wheel(*window, 3).SelectName("522");
  window->BtnClicked_EditName();
  t.Frames(2);
  // Of the three clicks on the edit button just the last one sends. The request carries the
  // avatar's invId 3 and then the three word ids, not the joined text.
  EXPECT_EQ(Sent("arn"), (std::vector<std::vector<std::string>>{{"3", "501", "511", "522"}}));
}

}  // namespace
