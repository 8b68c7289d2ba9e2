// Skinned buttons: colours by type from the skin manager's schemes, the icons and the no-icon
// frame, the disabled look that follows the kit button, and the scheme look-up's errors.
#include "ui/framework/UI_Btn_Master.h"

#include "WidgetTestHost.h"

namespace {

using namespace widgettest;

// Compares channel by channel with a tolerance of 0.001, because expected values in the tables,
// such as 0.8157, are rounded to four decimals and an exact comparison would fail on them.
void ExpectColor(Engine::Color actual, Engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-3f);
  EXPECT_NEAR(actual.g, expected.g, 1e-3f);
  EXPECT_NEAR(actual.b, expected.b, 1e-3f);
  EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

// Fixture whose buttons have all their optional parts wired, so a test can look at any of them
// without null checks. Tests that need a part left out build their own object instead of calling
// MakeButton.
class UI_Btn_MasterTest : public WidgetTest {
 protected:
  // A button with a body, icon, label, foreground, sheen and overlay; its first child is the body.
  UI_Btn_Master* MakeButton(UI_Btn_Master::EType type, UI_Btn_Master::EIcon icon) {
    Engine::GameObject* go = Engine::GameObject::Create("Btn");
    // The object stays inactive until all fields are set, so the button's start-up finds its parts
    // and its type. Activating it earlier would let it set itself up half wired.
    go->SetActive(false);
    go->AddComponent<Engine::UIWidget>()->width = 200;
    auto* b = go->AddComponent<UI_Btn_Master>();
    b->spriteButton = ChildWith<Engine::UISprite>("Body", go);
    b->spriteIcon = ChildWith<Engine::UISprite>("Icon", go);
    b->labelButton = ChildWith<Engine::UILabel>("Label", go);
    b->labelButton->anchored = true;
    // The offsets 12 here and 7 on the foreground are picked to differ, so the no-icon test can
    // tell that each part mirrors its own left offset.
    b->labelButton->leftAnchorOffset = 12;
    b->spriteForeground = ChildWith<Engine::UISprite>("Foreground", go);
    b->spriteForeground->leftAnchorOffset = 7;
    b->widgetSheen = ChildWith<Engine::UIWidget>("Sheen", go);
    b->spriteOverlay = ChildWith<Engine::UISprite>("Overlay", go);
    b->button = go->AddComponent<Engine::UIButton>();
    b->type = type;
    // Starts equal to type, so that a button leaving the disabled look has its first type to go
    // back to.
    b->typeFromDisable = type;
    b->icon = icon;
    go->SetActive(true);
    // Lets the start-up run before the caller reads colours and sprites; a caller that changes a
    // field afterwards must run further frames itself.
    t.Frames(2);
    return b;
  }
};

// Runs one button per type and compares three colours. For BROWN and DISABLED the icon has the
// label's colour. For GREEN it is the body less 20/255 in each channel, 0.5 - 0.0784 = 0.4216, and
// for BLUE the body less 40/255, 0.9 - 0.1569 = 0.7431. RED expects a colour of its own.
TEST_F(UI_Btn_MasterTest, EachTypePaintsLabelBodyAndIconFromItsScheme) {
  using E = UI_Btn_Master::EType;
  struct Case {
    E type;
    Engine::Color label, body, icon;
    bool highlights;
  } cases[] = {
      {E::RED, {1, 1, 1, 1}, {0.8f, 0.1f, 0.1f, 1}, {0.8157f, 0.0824f, 0.0824f, 1}, true},
      {E::GREEN, {1, 1, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.4216f, 0.4216f, 0.4216f, 1}, true},
      {E::BLUE, {0.9f, 0.9f, 1, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.0431f, 0.2431f, 0.7431f, 1}, true},
      {E::BROWN, {0.4f, 0.25f, 0.1f, 1}, {0.8f, 0.6f, 0.4f, 1}, {0.4f, 0.25f, 0.1f, 1}, true},
      {E::DISABLED, {0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.6f, 0.6f, 0.6f, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    UI_Btn_Master* b = MakeButton(c.type, UI_Btn_Master::EIcon::CHECK);
    if (c.type == E::DISABLED) b->button->isEnabled = false;  // else the monitor lifts the look
    ExpectColor(b->labelButton->color, c.label);
    ExpectColor(b->spriteButton->color, c.body);
    ExpectColor(b->spriteIcon->color, c.icon);
    // Foreground and sheen are switched as whole objects, so the check is on the objects' active
    // flag and not on their alpha.
    EXPECT_EQ(b->spriteForeground->gameObject()->activeSelf(), c.highlights);
    EXPECT_EQ(b->widgetSheen->gameObject()->activeSelf(), c.highlights);
    // The sheen's alpha is expected at 0.2 for DISABLED too, although its object is switched off
    // there.
    EXPECT_FLOAT_EQ(b->widgetSheen->alpha(), 0.2f);
  }
}

// Checks that an icon sets the sprite name together with its pixel size, and that NONE hides the
// icon object and changes the frame. The arrow uses a frame sprite but shares its size, 85 by 82,
// with the X.
TEST_F(UI_Btn_MasterTest, IconsAndTheNoIconFrame) {
  using I = UI_Btn_Master::EIcon;
  struct Case {
    I icon;
    const char* sprite;
    int width, height;
  } cases[] = {{I::X, "icn_X", 85, 82}, {I::CHECK, "icn_check", 91, 71}, {I::ARROW, "frame_btn_arrow", 85, 82}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    UI_Btn_Master* b = MakeButton(UI_Btn_Master::EType::GREEN, c.icon);
    EXPECT_EQ(b->spriteIcon->spriteName, c.sprite);
    EXPECT_EQ(b->spriteIcon->width, c.width);
    EXPECT_EQ(b->spriteIcon->height, c.height);
    EXPECT_TRUE(b->spriteIcon->gameObject()->activeSelf());
  }
  UI_Btn_Master* plain = MakeButton(UI_Btn_Master::EType::RED, I::NONE);
  EXPECT_FALSE(plain->spriteIcon->gameObject()->activeSelf());
  // The no-icon frame has to reach the kit button's normal sprite, the body and the overlay alike;
  // with one of them left behind, the button would show two different frames.
  EXPECT_EQ(plain->button->normalSprite, "frame_btn2");
  EXPECT_EQ(plain->spriteButton->spriteName, "frame_btn2");
  EXPECT_EQ(plain->spriteForeground->spriteName, "btn2_confirm_skin_fg");
  EXPECT_EQ(plain->spriteOverlay->spriteName, "frame_btn2");
  // Without an icon the right offset becomes the negative of the left one, which centres the
  // content: 12 gives -12 for the label and 7 gives -7 for the foreground.
  EXPECT_EQ(plain->labelButton->rightAnchorOffset, -12);
  EXPECT_EQ(plain->spriteForeground->rightAnchorOffset, -7);
}

// Drives the look through the kit button alone. The test never writes the type, so both changes of
// type must come from the button's own check during a frame.
TEST_F(UI_Btn_MasterTest, DisabledKitButtonTakesSchemeEAndReturnsWithTheWobble) {
  UI_Btn_Master* b = MakeButton(UI_Btn_Master::EType::BLUE, UI_Btn_Master::EIcon::X);
  b->button->isEnabled = false;
  // One frame is enough for the button to notice the flag; nothing is called on it directly.
  t.Frames(1);
  EXPECT_EQ(b->type, UI_Btn_Master::EType::DISABLED);
  ExpectColor(b->spriteButton->color, {0.3f, 0.3f, 0.3f, 1});
  EXPECT_FALSE(b->spriteForeground->gameObject()->activeSelf());
  EXPECT_FALSE(b->widgetSheen->gameObject()->activeSelf());
  t.Frames(3);  // staying disabled sets nothing up again and starts no wobble
  // An exact comparison works here because a scale that no wobble has touched is still precisely
  // one.
  EXPECT_EQ(b->tweenTarget()->localScale(), Engine::Vector3::one());

  b->button->isEnabled = true;
  t.Frames(1);
  EXPECT_EQ(b->type, UI_Btn_Master::EType::BLUE);
  ExpectColor(b->spriteButton->color, {0.2f, 0.4f, 0.9f, 1});
  EXPECT_TRUE(b->spriteForeground->gameObject()->activeSelf());
  // The wobble acts on the body's transform and not on the root, so the checks below have to read
  // the scale there.
  ASSERT_EQ(b->tweenTarget(), b->spriteButton->transform());
  t.Frames(3);  // a frame later the body squashes from (1.02, 0.98) towards (0.98, 1.02)
  const Engine::Vector3 s = b->tweenTarget()->localScale();
  // The bounds are strict: at either end of the squash one of them would fail, so passing means
  // the movement is under way.
  EXPECT_GT(s.x, 0.98f);
  EXPECT_LT(s.x, 1.02f);
  EXPECT_LT(s.y, 1.02f);
  EXPECT_GT(s.y, 0.98f);
  EXPECT_NE(s, Engine::Vector3::one());
  // With these, 74 frames have run since the button was enabled again, over a second at 60 a
  // second, and the wobble has come to rest. It rests at (0.98, 1.02), not at one.
  t.Frames(70);
  EXPECT_NEAR(b->tweenTarget()->localScale().x, 0.98f, 1e-4f);
  EXPECT_NEAR(b->tweenTarget()->localScale().y, 1.02f, 1e-4f);
}

// The frame is fitted with a delay, so the test looks twice: after 2 frames it is shown but still
// has its old height, and after 10, a sixth of a second, it has been resized. The expected size is
// a margin added to the body: 60 + 5 = 65 high and 240 + 15 = 255 wide.
TEST_F(UI_Btn_MasterTest, InlineFrameFitsTheBodyATenthOfASecondLater) {
  Engine::GameObject* go = Engine::GameObject::Create("Inline");
  go->SetActive(false);
  go->AddComponent<Engine::UIWidget>()->width = 240;
  auto* b = go->AddComponent<UI_Btn_Master>();
  b->spriteButton = ChildWith<Engine::UISprite>("Body", go);
  b->spriteButton->height = 60;
  b->spriteIcon = ChildWith<Engine::UISprite>("Icon", go);
  auto* frame = ChildWith<Engine::UISprite>("Frame", go);
  // Anchoring and a scale of 2 are set on purpose, so the checks at the end can see that the fit
  // clears both. An anchored frame would otherwise have its size taken from its anchors.
  frame->anchored = true;
  frame->transform()->SetLocalScale({2, 2, 2});
  b->groupInline = frame->gameObject();
  b->inlineFrame = true;
  go->SetActive(true);
  t.Frames(2);
  EXPECT_TRUE(frame->gameObject()->activeSelf());
  EXPECT_EQ(frame->height, 100);
  t.Frames(8);
  EXPECT_EQ(frame->height, 65);
  EXPECT_EQ(frame->width, 255);
  EXPECT_FALSE(frame->anchored);
  EXPECT_EQ(frame->transform()->localScale(), Engine::Vector3::one());
}

// The icon sprite is the one part whose absence is tested here: set-up must then leave the body
// alone. The type is GREEN, so a set-up that ran anyway would turn the body to 0.5 grey.
TEST_F(UI_Btn_MasterTest, WithoutAnIconSpriteTheTemplateStaysAsMade) {
  Engine::GameObject* go = Engine::GameObject::Create("Bare");
  go->SetActive(false);
  auto* b = go->AddComponent<UI_Btn_Master>();
  b->spriteButton = ChildWith<Engine::UISprite>("Body", go);
  b->spriteButton->color = {0.1f, 0.2f, 0.3f, 1};
  b->type = UI_Btn_Master::EType::GREEN;
  go->SetActive(true);
  t.Frames(2);
  ExpectColor(b->spriteButton->color, {0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(b->spriteButton->spriteName, "");
}

TEST_F(UI_Btn_MasterTest, SkinManagerRefusesValuesOutsideItsEnumerations) {
  auto* w = Engine::GameObject::Create("W")->AddComponent<Engine::UIWidget>();
  w->color = {0.1f, 0.1f, 0.1f, 1};
  // The two bad calls each have one wrong argument, so every message is expected exactly once and
  // a wrong scheme is not also reported as a wrong type.
  SkinManager::SetColor(w, static_cast<SkinManager::EScheme>(5), SkinManager::EType::LABEL);
  SkinManager::SetColor(w, SkinManager::EScheme::SCHEME_A, static_cast<SkinManager::EType>(2));
  EXPECT_EQ(t.log().Count("Scheme not supported"), 1u);
  EXPECT_EQ(t.log().Count("Type not supported"), 1u);
  ExpectColor(w->color, {0.1f, 0.1f, 0.1f, 1});
  // A valid call after the refused ones shows that the same widget can still be coloured. The
  // value is the body colour of the BROWN row above.
  SkinManager::SetColor(w, SkinManager::EScheme::SCHEME_D, SkinManager::EType::BACKGROUND);
  ExpectColor(w->color, {0.8f, 0.6f, 0.4f, 1});
  ASSERT_NE(SkinManager::instance(), nullptr);
  // Scheme E is the one behind the disabled look: its label is the same 0.6 grey as in the
  // DISABLED row.
  ExpectColor(SkinManager::instance()->schemeE().label, {0.6f, 0.6f, 0.6f, 1});
}

}  // namespace
