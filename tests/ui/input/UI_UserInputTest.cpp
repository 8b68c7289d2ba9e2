// The text field wrapper's form behaviour: validation marks and the growing background, the
// error line, the instructions tip, the mask shared with a linked field, forced focus, the
// character limits of password and user-name fields, the text kept in the widget kit's input,
// focus through the keyboard manager, which widget a keyboard tween chooses (again after a
// keyboard switch on a desktop), and the keyboard tween itself.
#include "ui/input/UI_UserInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/MessageManager.h"
#include "data/defs/GlobalDef.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "core/messaging/EventID.h"
#include "support/TestRuntime.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/UIInputKV.h"
#include "ui/input/UI_TweenForKeyboard.h"

namespace {

using State = UI_UserInput::STATE;
using Engine::GameObject;

GameObject* Child(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Gives each test a reset KeyboardManager and the two tables the fields look things up in: texts
// by id and whole numbers by id. A frame lasts 0.125 s, so two frames make a quarter of a second
// and eight make one second.
class UI_UserInputTest : public ::testing::Test {
 protected:
  UI_UserInputTest() : t(0.125) {
    KeyboardManager::ResetForTests();
    auto* texts = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    // No field is ever handed this table, so it has to be made the shared instance before the
    // first field wakes.
    texts->SetInstance();
    for (auto [id, text] : std::vector<std::pair<const char*, const char*>>{
             {"501", "Too short"}, {"502", "Taken"}, {"601", "Letters and numbers"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts->CacheDef(def);
    }
    auto* globals = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    // The first id holds the password limit and the second the user-name limit. They differ, so a
    // field that read the wrong one would fail the limit checks.
    for (auto [id, value] : std::vector<std::pair<const char*, int32_t>>{{"17487", 8}, {"17485", 12}}) {
      auto def = std::make_shared<GlobalDef>();
      def->defID = id;
      def->intValue = value;
      globals->CacheDef(def);
    }
  }
  // The manager's state is static and would otherwise carry over into the next test. The member t
  // is destroyed only after this body, so the runtime still exists during the reset.
  ~UI_UserInputTest() override { KeyboardManager::ResetForTests(); }

  // A field with marks, an error line, a tip, a clear button, a 40-high background growing to 80
  // and (when asked) an action button; woken once everything is set.
  UI_UserInput* Field(const std::string& name, bool withButton, GameObject* parent = nullptr,
                      UI_UserInput::TYPE type = UI_UserInput::TYPE::None, bool wake = true) {
    GameObject* go = GameObject::Create(name);
    // Kept inactive while the parts are wired, because the field sets itself up on waking from
    // members such as type and the tip's id. With wake false the caller can assign more, and must
    // then activate the object itself.
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* field = go->AddComponent<UI_UserInput>();
    field->type = type;
    field->groupYes = Child("Yes", go);
    field->groupNo = Child("No", go);
    field->groupLoading = Child("Loading", go);
    field->groupError = Child("Error", go);
    field->labelError = Child("ErrorText", field->groupError.get())->AddComponent<Engine::UILabel>();
    field->groupInstructions = Child("Tip", go);
    // No member points at this label. The field has to find it below the tip group to write the
    // text of id 601 into it.
    Child("TipText", field->groupInstructions.get())->AddComponent<Engine::UILabel>();
    field->instructionsLocalizationDefID = "601";
    field->groupClearInput = Child("Clear", go);
    field->groupHiddenInputOn = Child("Masked", go);
    field->spriteBG = Child("BG", go)->AddComponent<Engine::UISprite>();
    field->spriteBG->height = 40;
    field->bgHeightDefault = 40;
    field->bgHeightWithButton = 80;
    if (withButton) field->button = Child("Go", go);
    go->SetActive(wake);
    return field;
  }
  // An unassigned group counts as hidden, so a field built without a button can be checked by the
  // same line as one with it.
  static bool Shown(const Engine::Ref<GameObject>& group) { return group && group->activeSelf(); }

  TestRuntime t;
};

TEST_F(UI_UserInputTest, StatesShowTheirMarkAndTheBackgroundGrowsForTheButtonOnlyWhenValid) {
  struct Case {
    const char* name;
    bool withButton;
    State state;
    std::vector<bool> yesNoLoading;
    int32_t height;
    bool buttonShown;
  } cases[] = {
      {"valid with a button", true, State::YES, {true, false, false}, 80, true},
      {"valid without a button", false, State::YES, {true, false, false}, 40, false},
      {"invalid", true, State::NO, {false, true, false}, 40, false},
      {"checking", true, State::LOADING, {false, false, true}, 40, false},
      {"none", true, State::NONE, {false, false, false}, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_UserInput* field = Field(c.name, c.withButton);
    EXPECT_FALSE(Shown(field->button)) << "hidden from the start";
    field->SetState(c.state);
    EXPECT_EQ(field->CurrentState(), c.state);
    // The marks are read before any frame has run, so SetState must switch them at once, while the
    // background and the button wait for the tween.
    EXPECT_EQ((std::vector<bool>{Shown(field->groupYes), Shown(field->groupNo), Shown(field->groupLoading)}),
              c.yesNoLoading);
    EXPECT_FALSE(Shown(field->button)) << "not before the background has grown";
    // Three frames are 0.375 s. For a valid field with a button the height goes from 40 to 80 in
    // that time, and only then may the button appear.
    t.Frames(3);  // past the 0.25 s tween
    EXPECT_EQ(field->spriteBG->height, c.height);
    EXPECT_EQ(Shown(field->button), c.buttonShown);
  }
}

TEST_F(UI_UserInputTest, TheErrorLineShowsANewIdOnceAndHidesForNone) {
  UI_UserInput* field = Field("Name", false);
  field->SetState(State::NO, "501");
  EXPECT_TRUE(Shown(field->groupError));
  EXPECT_EQ(field->labelError->text, "Too short");
  // Overwriting the label by hand makes a redraw visible: drawing id 501 again would bring back
  // "Too short".
  field->labelError->text = "drawn over";
  field->SetState(State::NO, "501");
  EXPECT_EQ(field->labelError->text, "drawn over") << "the same id is not drawn again";
  field->SetState(State::NO, "502");
  EXPECT_EQ(field->labelError->text, "Taken");
  // Called without an id, SetState drops the current error, so the line hides and CurrentError is
  // empty again.
  field->SetState(State::YES);
  EXPECT_FALSE(Shown(field->groupError));
  EXPECT_EQ(field->CurrentError(), "");
}

TEST_F(UI_UserInputTest, TheTipShowsWhileFocusedAndNotValidAndAMinusOneTextShowsNone) {
  UI_UserInput* field = Field("Name", false);
  EXPECT_TRUE(field->hasInstructions());
  EXPECT_EQ(field->groupInstructions->GetComponentInChildren<Engine::UILabel>(true)->text, "Letters and numbers");
  t.Frames(1);
  EXPECT_FALSE(Shown(field->groupInstructions)) << "unfocused";
  // Focus alone brings the tip up, as the state is still NONE here. Each change is followed by one
  // frame before the tip is read.
  field->SetSelectedOrFocused(true);
  t.Frames(1);
  EXPECT_TRUE(Shown(field->groupInstructions));
  field->SetState(State::YES);
  t.Frames(1);
  EXPECT_FALSE(Shown(field->groupInstructions)) << "a valid text needs no tip";
  field->SetText("ab");
  t.Frames(1);
  EXPECT_TRUE(Shown(field->groupClearInput));
  // Clearing also takes back the verdict: YES was set above, yet the state has to end at NONE
  // along with the empty text.
  field->BtnClicked_ClearInput();
  t.Frames(1);
  EXPECT_EQ(field->Text(), "");
  EXPECT_FALSE(Shown(field->groupClearInput));
  EXPECT_EQ(field->CurrentState(), State::NONE);

  // Built by hand because Field always gives the tip an id that has a text.
  GameObject* go = GameObject::Create("Other");
  go->SetActive(false);
  auto* other = go->AddComponent<UI_UserInput>();
  other->groupInstructions = Child("Tip", go);
  Child("TipText", other->groupInstructions.get())->AddComponent<Engine::UILabel>();
  // The group and its label are both in place, so the "-1" that comes back for the unknown id is
  // what makes hasInstructions false.
  other->instructionsLocalizationDefID = "699";  // no such text: "-1"
  go->SetActive(true);
  EXPECT_FALSE(other->hasInstructions());
}

TEST_F(UI_UserInputTest, APasswordsMaskIsSharedWithItsConfirmationAndLimitsComeFromTheGlobals) {
  // The confirmation field sits under the password field; both wake together.
  UI_UserInput* password = Field("Password", false, nullptr, UI_UserInput::TYPE::Password, false);
  // Although wake is true here, the object stays asleep under its inactive parent. Both fields
  // therefore exist before either wakes, and each can find the other as its link.
  UI_UserInput* confirm = Field("Confirm", false, password->gameObject(), UI_UserInput::TYPE::Password);
  password->gameObject()->SetActive(true);
  UI_UserInput* name = Field("UserName", false, nullptr, UI_UserInput::TYPE::Username);
  EXPECT_EQ(confirm->_linkedInput.get(), password) << "the wrapper above";
  EXPECT_EQ(password->_linkedInput.get(), confirm) << "none above: the one below";
  // Toggled on one field only, the mask must change on both, including the masked sign of the
  // confirmation. The second toggle takes it off both again.
  password->ToggleHideInput();
  EXPECT_TRUE(password->hidingInput());
  EXPECT_TRUE(confirm->hidingInput());
  EXPECT_TRUE(Shown(confirm->groupHiddenInputOn));
  password->ToggleHideInput();
  EXPECT_FALSE(confirm->hidingInput());
  EXPECT_EQ(password->CharacterLimit(), 8);
  EXPECT_EQ(name->CharacterLimit(), 12);
  // Ten characters against a limit of 8: the text is cut to its first eight, not refused.
  password->SetText("0123456789");
  EXPECT_EQ(password->Text(), "01234567");
}

TEST_F(UI_UserInputTest, FocusIsForcedBackForOneSecondAfterSetFocus) {
  UI_UserInput* field = Field("Name", false);
  field->SetFocus();
  std::vector<bool> focused;
  // Each turn takes the focus away, runs a frame and notes whether it came back. Eight frames of
  // 0.125 s make exactly one second, so the first eight attempts are undone and the ninth and
  // tenth stand. 0.125 is exact in binary, so rounding does not shift that edge.
  for (int i = 0; i < 10; ++i) {  // frames of 0.125 s
    field->SetSelectedOrFocused(false);
    t.Frames(1);
    focused.push_back(field->IsSelectedOrFocused());
  }
  EXPECT_EQ(focused, (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
}

TEST_F(UI_UserInputTest, TheTextLivesInTheWidgetKitsInputWithItsLimitPlaceholderAndMask) {
  GameObject* box = GameObject::Create("Box");
  auto* kit = box->AddComponent<Engine::UIInput>();
  kit->label = Child("BoxLabel", box)->AddComponent<Engine::UILabel>();
  // Left asleep so that the ready-made input can be assigned first. A field that wakes without one
  // adds its own, as the last part of this test shows.
  UI_UserInput* field = Field("Password", false, nullptr, UI_UserInput::TYPE::Password, false);
  field->input = kit;
  field->defaultLocalizationDefID = "601";
  field->gameObject()->SetActive(true);
  // Waking has already passed the password limit on to the kit's input, before any text is set.
  EXPECT_EQ(kit->characterLimit, 8);
  EXPECT_EQ(kit->label->text, "Letters and numbers") << "the placeholder while empty";
  // Eleven characters are cut to eight, and the field, the kit's value and the drawn label must
  // all agree on the result.
  field->SetText("secret-word");
  EXPECT_EQ(kit->value(), "secret-w");
  EXPECT_EQ(field->Text(), "secret-w");
  EXPECT_EQ(field->Label(), kit->label.get());
  EXPECT_EQ(kit->label->text, "secret-w");
  field->ToggleHideInput();
  // The mask draws one star for each of the eight characters. The text itself is kept, since the
  // next toggle draws it again.
  EXPECT_EQ(kit->label->text, "********");
  field->ToggleHideInput();
  EXPECT_EQ(kit->label->text, "secret-w");

  // Selected, the kit's input takes the frame's typed characters; unselected it takes none.
  field->SetText("ab");
  field->SetSelectedOrFocused(true);
  EXPECT_TRUE(kit->isSelected());
  EXPECT_TRUE(field->TakesTypedText());
  // The characters apply in order to "ab": c gives "abc", two backspaces leave "a", and d makes
  // "ad".
  Engine::Input::TypeText("c\b\bd");
  t.Frames(1);
  EXPECT_EQ(field->Text(), "ad");
  field->SetSelectedOrFocused(false);
  EXPECT_FALSE(field->IsSelectedOrFocused());
  Engine::Input::TypeText("x");
  t.Frames(1);
  EXPECT_EQ(field->Text(), "ad");

  // A template without one: the field adds the kit's input to its own object. Coloured text
  // belongs to the game's own widget only.
  UI_UserInput* plain = Field("Plain", false);
  ASSERT_NE(plain->input.get(), nullptr);
  EXPECT_EQ(plain->input->gameObject(), plain->gameObject());
  plain->SetColoredText("[ff0000]x");
  EXPECT_EQ(plain->ColoredText(), "");
}

TEST_F(UI_UserInputTest, FocusOpensTheKeyboardForTheFieldAndUnfocusClosesIt) {
  auto* keyboard = GameObject::Create("KeyboardManager")->AddComponent<KeyboardManager>();
  // The field is never given this manager, yet focusing must reach it, so it has to be initialised
  // before the first focus call. DeinitInternal at the end undoes this.
  keyboard->InitInternal();
  UI_UserInput* field = Field("Mail", false);
  // Set before the focus, because the layout is expected to be Email as soon as the keyboard
  // opens.
  field->SetKeyboardType(KeyboardType::Email);
  field->SetSelectedOrFocused(true);
  EXPECT_EQ(keyboard->focusedInputField.get(), field);
  EXPECT_TRUE(keyboard->IsOpen());
  EXPECT_EQ(KeyboardManager::layoutType, KeyboardType::Email);
  EXPECT_TRUE(field->input->isSelected());
  field->SetSelectedOrFocused(false);
  EXPECT_EQ(keyboard->focusedInputField.get(), nullptr);
  EXPECT_FALSE(keyboard->IsOpen());
  EXPECT_FALSE(field->input->isSelected());

  // Unfocusing a field the keyboard is not typing into leaves the keyboard alone.
  UI_UserInput* other = Field("Other", false);
  // The keyboard now types into field, so unfocusing other must compare against the focused field
  // before it closes anything.
  field->SetSelectedOrFocused(true);
  other->SetSelectedOrFocused(false);
  EXPECT_TRUE(keyboard->IsOpen());
  EXPECT_EQ(keyboard->focusedInputField.get(), field);
  keyboard->DeinitInternal();
}

TEST_F(UI_UserInputTest, OnADesktopAKeyboardSwitchSetsAnEnabledFieldUpAgain) {
  auto* bus = GameObject::Create("MessageManager")->AddComponent<MessageManager>();
  bus->InitInternal();
  bus->Init();
  // A reference into the running device, so assigning to it changes the platform the fields see.
  // The starting value is copied to phone and written back after the loop.
  Engine::RuntimePlatform& platform = Engine::Runtime::Current().device().platform;
  const Engine::RuntimePlatform phone = platform;
  for (bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "desktop" : "phone");
    platform = desktop ? Engine::RuntimePlatform::WindowsPlayer : Engine::RuntimePlatform::Android;
    // Must be false before the field wakes, so that it starts on the kit's input. The switch below
    // can then be seen as a change to its own widget.
    KeyboardManager::CustomKeyboardAvailable = false;
    GameObject* window = GameObject::Create("Window");
    window->AddComponent<UI_TweenForKeyboard>();
    GameObject* go = GameObject::Create("Field");
    go->SetActive(false);
    go->transform()->SetParent(window->transform(), false);
    auto* field = go->AddComponent<UI_UserInput>();
    field->inputKV = go->AddComponent<UIInputKV>();
    go->SetActive(true);
    ASSERT_FALSE(field->UsesOwnWidget());
    const auto keyboardSwitched = [] {
      StandaloneKeyboardChangeMessage message(true);
      CoreMessageManager::SendMessage(EventID::OnStandaloneKeyboardChange, message);
    };
    // The flag is set before the message goes out, because a field that hears the message chooses
    // its widget during the send: the check below runs no frame in between.
    KeyboardManager::CustomKeyboardAvailable = true;
    keyboardSwitched();
    EXPECT_EQ(field->UsesOwnWidget(), desktop);
    // A disabled field misses the message, and enabling it does not catch up. On the desktop it
    // therefore keeps its own widget even though the custom keyboard is gone. On the phone the
    // answer is false throughout.
    field->SetEnabled(false);
    KeyboardManager::CustomKeyboardAvailable = false;
    keyboardSwitched();
    field->SetEnabled(true);
    EXPECT_EQ(field->UsesOwnWidget(), desktop) << "not heard while disabled";
    // The field is a child of the window and goes with it, so the next platform starts with a new
    // pair.
    Engine::Object::Destroy(window);
    t.Frames(1);
  }
  platform = phone;
  KeyboardManager::CustomKeyboardAvailable = false;
  bus->DeinitInternal();
}

TEST_F(UI_UserInputTest, AKeyboardTweenChoosesTheWidgetAndComesBackDownAQuarterSecondAfterTheKeyboard) {
  for (bool offered : {false, true}) {
    SCOPED_TRACE(offered ? "custom keyboard offered" : "platform keyboard");
    // Set before the field is activated, since the choice between its own widget and the kit's
    // input is made on waking.
    KeyboardManager::CustomKeyboardAvailable = offered;
    GameObject* window = GameObject::Create("Window");
    auto* tween = window->AddComponent<UI_TweenForKeyboard>();
    GameObject* go = GameObject::Create("Field");
    go->SetActive(false);
    go->transform()->SetParent(window->transform(), false);
    auto* own = go->AddComponent<UIInputKV>();
    auto* field = go->AddComponent<UI_UserInput>();
    field->inputKV = own;
    go->SetActive(true);
    EXPECT_EQ(field->keyboardTween(), tween);
    EXPECT_EQ(field->UsesOwnWidget(), offered);
    EXPECT_EQ(own->enabled(), offered);
    field->SetText("hey");
    // With the platform keyboard the text goes to the kit's input, so the unused widget must stay
    // empty as well as disabled.
    EXPECT_EQ(own->text(), offered ? "hey" : "");
  }
  KeyboardManager::CustomKeyboardAvailable = false;

  GameObject* window = GameObject::Create("Moved");
  GameObject* anchor = GameObject::Create("Top");
  // The window has to rise by the height of this anchor, from y 0 to 150.
  anchor->transform()->SetLocalPosition({0, 150, 0});
  auto* tween = window->AddComponent<UI_TweenForKeyboard>();
  tween->transformTopAnchor = anchor->transform();
  // One frame long, so nearly all the frames counted below the fall are the wait and not the
  // movement.
  tween->duration = 0.125f;
  UI_TweenForKeyboard::touchScreenKeyboardVisible = true;
  // Three frames, or 0.375 s, leave ample room for a rise of 0.125 s.
  t.Frames(3);
  EXPECT_NEAR(window->transform()->localPosition().y, 150, 1e-3f);
  UI_TweenForKeyboard::touchScreenKeyboardVisible = false;
  t.Frames(1);  // just gone: nothing moves yet
  EXPECT_NEAR(window->transform()->localPosition().y, 150, 1e-3f);
  // Together with the frame above this makes 0.625 s since the keyboard went, enough for the 0.25
  // s wait and the 0.125 s fall.
  t.Frames(4);
  EXPECT_NEAR(window->transform()->localPosition().y, 0, 1e-3f);
}

}  // namespace
