// The info bubble: sized to its text, opening towards its corner, panel depth above its parent
// panel, the treasure-hunt keys marker; the localised kit label and canvas text.
#include "ui/widgets/UI_MoreInfo.h"

#include "WidgetTestHost.h"
#include "engine/CanvasGraphic.h"
#include "model/ModelFixture.h"
#include "support/client/NetHarness.h"

namespace {

using namespace widgettest;

class UI_MoreInfoTest : public WidgetTest {
 protected:
  // Builds an info bubble inside a window whose panel has depth 40. The object is inactive until
  // every reference is assigned, because start-up measures the label, sizes the background and
  // sets the depth from these fields.
  UI_MoreInfo* MakeInfo(UI_MoreInfo::Type type, UI_MoreInfo::SpecialType special) {
    Engine::GameObject* window = Engine::GameObject::Create("Window");
    window->AddComponent<Engine::UIPanel>()->depth = 40;
    Engine::GameObject* go = ChildObject("Info", window);
    go->SetActive(false);
    go->AddComponent<Engine::UIPanel>();
    auto* info = go->AddComponent<UI_MoreInfo>();
    info->type = type;
    info->specialType = special;
    info->additionalDepth = 2;
    info->tween = ChildWith<Engine::UITweener>("Bubble", go);
    info->spriteBG = info->tween->gameObject()->AddComponent<Engine::UISprite>();
    info->label = ChildWith<Engine::UILabel>("Text", info->tween->gameObject());
    info->label->width = 200;
    info->label->height = 40;
    info->buttonInfo = ChildWith<Engine::UIButton>("Button", go);
    // Switched off here so that a test finding it active knows that start-up turned it on.
    info->buttonInfo->gameObject()->SetActive(false);
    info->groupFocus = ChildObject("Focus", go);
    info->localizationDefID = "7001";
    go->SetActive(true);
    t.Frames(2);
    return info;
  }
};

// The pivot is the corner opposite to the one in the type's name. A BOTLEFT bubble is pinned at
// its top right corner, so it grows down and to the left.
TEST_F(UI_MoreInfoTest, BubbleFitsItsTextAndOpensTowardsItsCorner) {
  using P = Engine::UIWidget::Pivot;
  struct Case {
    UI_MoreInfo::Type type;
    P pivot;
  } cases[] = {{UI_MoreInfo::Type::BOTLEFT, P::TopRight},
               {UI_MoreInfo::Type::BOTRIGHT, P::TopLeft},
               {UI_MoreInfo::Type::TOPLEFT, P::BottomRight},
               {UI_MoreInfo::Type::TOPRIGHT, P::BottomLeft}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    UI_MoreInfo* info = MakeInfo(c.type, UI_MoreInfo::SpecialType::NONE);
    EXPECT_EQ(info->spriteBG->pivot, c.pivot);
    // The label measures 200 by 40. The background is 310 by 120, and the anchor offsets take 50
    // off each side and 30 off the top and bottom, which leaves 210 by 60: the text has 10 to
    // spare in width and 20 in height.
    EXPECT_EQ(info->spriteBG->width, 310);
    EXPECT_EQ(info->spriteBG->height, 120);
    EXPECT_EQ(info->label->leftAnchorOffset, 50);
    EXPECT_EQ(info->label->rightAnchorOffset, -50);
    EXPECT_EQ(info->label->topAnchorOffset, -30);
    EXPECT_EQ(info->label->bottomAnchorOffset, 30);
    // The window's panel has depth 40 and the additional depth is 2. The result is one more than
    // their sum, 40 + 2 + 1 = 43, so the bubble draws above its parent even with no additional
    // depth.
    EXPECT_EQ(info->GetComponent<Engine::UIPanel>()->depth, 43);
    EXPECT_TRUE(info->buttonInfo->gameObject()->activeSelf());
    // At rest the bubble is both inactive and scaled to zero, while the button that opens it is
    // visible.
    EXPECT_FALSE(info->tween->gameObject()->activeSelf());
    EXPECT_EQ(info->tween->transform()->localScale(), Engine::Vector3::zero());
  }
}

TEST_F(UI_MoreInfoTest, PressShowsTheBubbleAndHideTakesItAway) {
  UI_MoreInfo* info = MakeInfo(UI_MoreInfo::Type::BOTLEFT, UI_MoreInfo::SpecialType::NONE);
  info->OnInfoPressed();
  EXPECT_TRUE(info->tween->gameObject()->activeSelf());
  info->OnInfoReleased();
  EXPECT_TRUE(info->groupFocus->activeSelf());  // only the keys hint touches its marker
  // Hiding removes the button together with the bubble, so the bubble cannot be opened again by a
  // press until something switches the button back on.
  info->Hide();
  EXPECT_FALSE(info->tween->gameObject()->activeSelf());
  EXPECT_FALSE(info->buttonInfo->gameObject()->activeSelf());
}

TEST_F(UI_MoreInfoTest, KeysHintMarkerFollowsTheReadBit) {
  UI_MoreInfo* info = MakeInfo(UI_MoreInfo::Type::TOPLEFT, UI_MoreInfo::SpecialType::TREASUREHUNTKEYS);
  EXPECT_FALSE(info->groupFocus->activeSelf());  // no local user: every bit reads set
  // Start-up has already hidden the marker, so it is switched on by hand. Otherwise the check
  // after the release would pass even if the release did nothing.
  info->groupFocus->SetActive(true);
  info->OnInfoReleased();
  EXPECT_FALSE(info->groupFocus->activeSelf());
}

TEST_F(UI_MoreInfoTest, LabelLocalizeFillsItsLabelAtStart) {
  UseTexts({{"8123", "Hello"}});
  struct Case {
    const char* defId;
    const char* shown;
  } cases[] = {{"8123", "Hello"}, {"8124", "-1"}};
  // Only 8123 is in the text table. The missing 8124 shows the look-up's answer of -1 on the
  // label, and the single log entry expected at the end shows that start-up looks the text up
  // once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defId);
    Engine::GameObject* go = Engine::GameObject::Create("Loc");
    go->SetActive(false);
    auto* loc = go->AddComponent<UI_Label_Localize>();
    loc->label = go->AddComponent<Engine::UILabel>();
    loc->defId = c.defId;
    go->SetActive(true);
    t.Frames(2);
    EXPECT_EQ(loc->label->text, c.shown);
  }
  EXPECT_EQ(t.log().Count("Unable to find Localization defID: 8124"), 1u);
}

TEST_F(UI_MoreInfoTest, TextLocalizationTakesItsIdThenTheSystemIdThenAPlaceholder) {
  UseTexts({{"501", "Own"}, {"502", "System"}});
  struct Case {
    const char* own;
    const char* system;
    const char* shown;
  } cases[] = {
      {"501", "502", "Own"},
      {"", "502", "System"},
      {"", "", "Text Unlocalized"},
      {"509", "502", "-1"},  // a set id that is missing is not passed over
  };
  // In the first row both ids have a text and the component's own id wins. In the last row 502
  // would have a text, but 509 was set and so its failed look-up is what is shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Engine::GameObject* go = Engine::GameObject::Create("CanvasLoc");
    go->SetActive(false);
    auto* text = go->AddComponent<Engine::Text>();
    // Every row expects this text to be replaced, so a component that left the canvas text alone
    // would fail in each of them.
    text->SetText("authored");
    auto* loc = go->AddComponent<UI_TextLocalization>();
    loc->localizationDefID = c.own;
    loc->systemLocalizationDefID = c.system;
    go->SetActive(true);
    t.Frames(2);
    EXPECT_EQ(text->text(), c.shown);
  }
  Engine::GameObject* bare = Engine::GameObject::Create("NoText");
  bare->AddComponent<UI_TextLocalization>()->localizationDefID = "501";
  t.Frames(2);  // no canvas text on the object: nothing to fill, nothing logged
  EXPECT_EQ(t.log().Count("Unable to find Localization defID: 501"), 0u);
}

}  // namespace

namespace {

// The keys hint's release on a logged-in player: the read bit goes to the server.
class UI_MoreInfoKeysRequestTest : public modeltest::ModelTest {
 protected:
  // The variable's definition is added before the login. The sent list is emptied last, so
  // whatever the login sent is not taken for a request of the release.
  void SetUp() override {
    ModelTest::SetUp();
    AddDef("20515", {.kind = InventoryType::UserVar});
    LogInAs("ann");
    net_.Sent().clear();
  }
  void TearDown() override {
    net_.Sent().clear();
    ModelTest::TearDown();
  }
  TestSupport::NetHarness net_;
};

TEST_F(UI_MoreInfoKeysRequestTest, ReleaseSetsBitTwelveOfTheKeysVariableAndHidesTheMarker) {
  struct Case {
    const char* name;
    UI_MoreInfo::SpecialType special;
    // For the keys hint the row reads as the command, the variable 20515, the bit 12 and its new
    // value 1. The plain bubble must send nothing at all.
    std::vector<std::vector<std::string>> sent;  // command, then the values without the signature
    bool markerShown;
  } cases[] = {{"keys hint", UI_MoreInfo::SpecialType::TREASUREHUNTKEYS, {{"zs", "20515", "12", "1"}}, false},
               {"plain bubble", UI_MoreInfo::SpecialType::NONE, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.Sent().clear();
    Engine::GameObject* go = Engine::GameObject::Create("Info");
    // The object is never activated, so no start-up code touches the marker. It is still active
    // from its creation when the release is called, and any change comes from the release.
    go->SetActive(false);
    auto* info = go->AddComponent<UI_MoreInfo>();
    info->specialType = c.special;
    info->groupFocus = Engine::GameObject::Create("Focus");
    info->OnInfoReleased();
    std::vector<std::vector<std::string>> sent;
    for (const SentRequest& r : net_.Sent()) {
      std::vector<std::string> row{r.command};
      // The last parameter is the signature and is left out of the comparison: four parameters
      // become three values after the command. A request without parameters has nothing to drop,
      // and stepping back from its end would leave the vector's range.
      row.insert(row.end(), r.parameters.begin(), r.parameters.end() - (r.parameters.empty() ? 0 : 1));
      sent.push_back(row);
      EXPECT_TRUE(r.toWorldExtension);
    }
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(info->groupFocus->activeSelf(), c.markerShown);
  }
}

}  // namespace
