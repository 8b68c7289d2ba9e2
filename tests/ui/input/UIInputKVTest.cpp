/*
 * Checks the text field: typing with a length limit, editing keys, filters by purpose, focus, the
 * caret and presses that move the cursor. The first tests use a bare field and call Insert or
 * KeyPress directly. The fixture further down adds a label, a UI_UserInput wrapper and a live
 * KeyboardManager, without which a field cannot take focus, and steps frames of 0.25 s so that
 * blinking can be counted. Cursor positions and limits are in UTF-16 units throughout, although
 * the strings are UTF-8.
 */
#include "ui/input/UIInputKV.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "ui/input/KeyboardManager.h"
#include "ui/input/UI_UserInput.h"

namespace {

UIInputKV* MakeInputField(const std::string& text, int32_t cursor) {
  auto* field = Engine::GameObject::Create("field")->AddComponent<UIInputKV>();
  // The text goes in first, because a cursor position is limited by the length of the text already
  // there.
  field->SetText(text);
  field->SetCursorPos(cursor);
  return field;
}

// The "String" cells of the sample global chart by def id (cells split at ',' outside quotes).
std::map<std::string, std::string> SampleGlobalStrings() {
  // If the file cannot be opened the map comes back empty, and the test that uses it fails at its
  // first lookup.
  std::ifstream in(TestSupport::SourcePath("sample-content/charts/charts_shared/GlobalChart.csv"));
  std::map<std::string, std::string> strings;
  std::string line;
  std::getline(in, line);  // header: DefID,DefName,Int,Float,String,Bool,Description
  while (std::getline(in, line)) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (char c : line) {
      // Quotes only switch the splitting on and off and are dropped from the cell; a backtick
      // stands for a quote inside it. The cell "a,`b" in quotes thus becomes a,"b as one value.
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) cells.emplace_back();
      else cells.back() += c == '`' ? '"' : c;
    }
    // Index 4 is the String column. Rows with fewer cells are skipped, and a repeated id keeps its
    // last value.
    if (cells.size() > 4) strings[cells[0]] = cells[4];
  }
  return strings;
}

// A key marked as not typeable, so that KeyPress carries out its command instead of inserting a
// character.
KeyboardKeyInfo CommandKey(KeyboardKeyCommand command) {
  KeyboardKeyInfo key;
  key.isTypeable = false;
  key.command = command;
  return key;
}

TEST(UIInputKVTest, InsertTypesAFullStopOnADoubleSpaceAndStopsAtTheLimit) {
  TestRuntime t;
  struct Case {
    const char* name;
    const char* text;
    int32_t cursor;
    int32_t limit;
    std::vector<const char*> typed;  // one Insert each
    const char* want;
    int32_t wantCursor;
  };
  // A limit of 0 means no limit. With limit 10, four characters already present leave room for six
  // of the nine typed, and the cursor stops behind them. Each emoji takes two units: after eight
  // letters one fits and the second does not, and after nine letters a pair is left out whole
  // instead of being cut in half. The full stop needs a letter before the first space, so neither
  // "hi," nor a lone space gets one.
  const Case cases[] = {
      {"hi, space, space", "hi", 2, 0, {" ", " "}, "hi. ", 4},
      {"after punctuation", "hi,", 3, 0, {" ", " "}, "hi,  ", 5},
      {"a text of one space", " ", 1, 0, {" "}, "  ", 2},
      {"limit 10 with 4 right of the cursor", "abcd", 0, 10, {"123456789"}, "123456abcd", 6},
      {"already at the limit", "0123456789", 5, 10, {"x"}, "0123456789", 5},
      {"the limit counts UTF-16 units", "abcdefgh", 8, 10, {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80"}, "abcdefgh\xF0\x9F\x98\x80", 10},
      {"a pair never splits at the limit", "abcdefghi", 9, 10, {"\xF0\x9F\x98\x80"}, "abcdefghi", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIInputKV* field = MakeInputField(c.text, c.cursor);
    field->characterLimit = c.limit;
    for (const char* s : c.typed) field->Insert(s);
    EXPECT_EQ(field->text(), c.want);
    EXPECT_EQ(field->cursorPos(), c.wantCursor);
  }
}

TEST(UIInputKVTest, EditingKeysMoveAndDeleteWholeCharacters) {
  TestRuntime t;
  const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 units
  struct Case {
    const char* name;
    std::string text;
    int32_t cursor;
    KeyboardKeyCommand command;
    std::string want;
    int32_t wantCursor;
  };
  // Moves and deletions step over a surrogate pair as one character. In "a", pair, "b" the cursor
  // 3 stands behind the pair; backspace removes units 1 and 2 and leaves the cursor at 1.
  const Case cases[] = {
      {"backspace at 0", "abc", 0, KeyboardKeyCommand::Backspace, "abc", 0},
      {"delete at the end", "abc", 3, KeyboardKeyCommand::Delete, "abc", 3},
      {"backspace in the middle", "abc", 2, KeyboardKeyCommand::Backspace, "ac", 1},
      {"backspace at the end", "abc", 3, KeyboardKeyCommand::Backspace, "ab", 2},
      {"delete in the middle", "abc", 1, KeyboardKeyCommand::Delete, "ac", 1},
      {"backspace after a pair", "a" + smile + "b", 3, KeyboardKeyCommand::Backspace, "ab", 1},
      {"delete before a pair", "a" + smile, 1, KeyboardKeyCommand::Delete, "a", 1},
      {"left over a pair", "a" + smile, 3, KeyboardKeyCommand::Left, "a" + smile, 1},
      {"right over a pair", smile + "b", 0, KeyboardKeyCommand::Right, smile + "b", 2},
      {"left at 0", "ab", 0, KeyboardKeyCommand::Left, "ab", 0},
      {"right at the end", "ab", 2, KeyboardKeyCommand::Right, "ab", 2},
      {"a cursor inside a pair stands before it", smile, 1, KeyboardKeyCommand::Up, smile, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIInputKV* field = MakeInputField(c.text, c.cursor);
    // The last case needs a key that neither edits nor moves along the line, so Up is used; the
    // cursor placed at 1, between the halves of the pair, is then found at 0.
    field->KeyPress(CommandKey(c.command), false);
    EXPECT_EQ(field->text(), c.want);
    EXPECT_EQ(field->cursorPos(), c.wantCursor);
  }
}

TEST(UIInputKVTest, TheFilterRemovesItsMatchesAndTidiesNamesByPurpose) {
  TestRuntime t;
  struct Case {
    const char* name;
    InputRegexType type;
    const char* pattern;
    const char* typed;
    const char* want;
  };
  // The pattern names what to remove, not what to keep. Pack names also lose leading spaces and
  // have their capitals tidied, and runs of spaces shrink by a single pass: two become one, three
  // become two. User names are filtered before the capitals are set; otherwise the underscore in
  // "_ANNA_" would count as the first character.
  const Case cases[] = {
      {"pack name", InputRegexType::PackName, "[^A-Za-z ]", "  the  GREAT   pack", "the Great  pack"},
      {"new user name", InputRegexType::UserNameCreate, "[^A-Za-z0-9]", "BOB", "Bob"},
      {"user name filtered first", InputRegexType::UserNameCreate, "[^A-Za-z0-9]", "_ANNA_", "Anna"},
      {"chat keeps letters of any script", InputRegexType::Chat, "[^\\p{L}\\p{N} ]", "hé ж#1!", "hé ж1"},
      {"a pattern that does not compile leaves the text", InputRegexType::Chat, "[abc", "hello", "hello"},
      {"a runaway match leaves the text", InputRegexType::Chat, "(a+)+b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaac", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIInputKV* field = MakeInputField("", 0);
    // The type is set before the text is typed, since it chooses the tidying that follows the
    // filter. It has no effect on text that is already in the field.
    field->regexType = c.type;
    field->CompileRegex(c.pattern);
    field->Insert(c.typed);
    EXPECT_EQ(field->text(), c.want);
  }
  EXPECT_EQ(UIInputKV::RegexSettingID(InputRegexType::UserNameEnter, true), "59110");
  EXPECT_EQ(UIInputKV::RegexSettingID(InputRegexType::Chat, false), "18136");
  EXPECT_EQ(UIInputKV::RegexSettingID(InputRegexType::Redemption, false), "");
}

TEST(UIInputKVTest, TheSampleChartsFilterPatternsCompileAndFilterByPurpose) {
  TestRuntime t;
  const std::map<std::string, std::string> strings = SampleGlobalStrings();
  struct Case {
    const char* id;
    InputRegexType type;
    const char* typed;
    const char* want;
  };
  // The two user name patterns differ in the letters they accept: 59110 keeps Cyrillic ones. The
  // two chat patterns are likewise separate, so each is tried with text of its own.
  const Case cases[] = {
      {"3158", InputRegexType::UserNameCreate, "BOB_99!", "Bob99"},
      {"59110", InputRegexType::UserNameCreate, "ИВАН_1 x", "Иван1x"},
      {"18136", InputRegexType::Chat, "hé ж#1!\x01\xE2\x98\x83", "hé ж#1!"},
      {"64322", InputRegexType::Chat, "привет, hi\xE2\x98\x83\xE4\xB8\xAD", "привет, hi"},
      {"17486", InputRegexType::Email, "a b(c)@d.e", "abc@d.e"},
      {"45623", InputRegexType::PackName, "  the  GREAT!   pack", "the Great  pack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto it = strings.find(c.id);
    // Stops the test if the chart lacks the id, because the iterator is dereferenced below.
    ASSERT_NE(it, strings.end());
    UIInputKV* field = MakeInputField("", 0);
    field->regexType = c.type;
    field->CompileRegex(it->second);
    field->Insert(c.typed);
    EXPECT_EQ(field->text(), c.want);
  }
  // A pattern that does not compile leaves the text as typed, so the log is checked as well as the
  // results, and printed on failure.
  EXPECT_EQ(t.log().Count("RuntimeRegex"), 0u) << t.log().Dump();
}

TEST(UIInputKVTest, HandlersAreNeverReenteredAndTheMaskCountsUnits) {
  TestRuntime t;
  UIInputKV* a = MakeInputField("", 0);
  UIInputKV* b = MakeInputField("", 0);
  std::vector<std::string> heard;
  // The handler changes b while a's own handlers are running, which is the nested case under test.
  a->onChange.Add([&] {
    heard.push_back("a " + a->text());
    b->SetText("from a");  // b's handlers do not run inside a's
  });
  b->onChange.Add([&] { heard.push_back("b " + b->text()); });
  a->onSubmit.Add([&] { heard.push_back("submit " + a->text()); });
  a->Insert("x");
  // SetText from a's handler has left b's cursor at 0, so "y" goes in front and gives "yfrom a".
  // This time b's handler runs, as no other handler is active.
  b->Insert("y");  // at b's cursor, 0
  a->KeyPress(CommandKey(KeyboardKeyCommand::Return), false);
  EXPECT_EQ(heard, (std::vector<std::string>{"a x", "b yfrom a", "submit x"}));
  a->hideCharactersWithAsterisks = true;
  a->SetText("\xF0\x9F\x98\x80z");
  // One asterisk per UTF-16 unit, so the emoji takes two and "z" one. Positions in the mask
  // therefore match positions in the text.
  EXPECT_EQ(a->coloredText(), "***");
  // The pointer to the field whose handlers are running is cleared again once they have finished.
  EXPECT_EQ(UIInputKV::current, nullptr);
}

// A field under its wrapper, with a live keyboard manager (no layouts built) and frames of 0.25 s.
class UIInputKVFocusTest : public ::testing::Test {
 protected:
  UIInputKVFocusTest() : t(0.25) {
    // Layout type and close count are static, so a value left by an earlier test would spoil the
    // counts; the destructor clears them for the next one.
    KeyboardManager::ResetForTests();
    km = Engine::GameObject::Create("KeyboardManager")->AddComponent<KeyboardManager>();
    km->InitInternal();
  }
  ~UIInputKVFocusTest() override { KeyboardManager::ResetForTests(); }
  // A field whose label has pivot Left and depth 7, under a wrapper named `name`.
  UIInputKV* MakeField(const std::string& name, UI_UserInput** holder = nullptr) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    auto* field = go->AddComponent<UIInputKV>();
    Engine::GameObject* text = Engine::GameObject::Create(name + "Label");
    text->transform()->SetParent(go->transform(), false);
    field->label = text->AddComponent<Engine::UILabel>();
    field->label->pivot = Engine::UIWidget::Pivot::Left;
    field->label->depth = 7;
    field->label->applyGradient = true;
    field->keyboardType = KeyboardType::Email;
    field->activeTextColor = Engine::Color(0.2f, 0.4f, 0.6f, 1);
    auto* wrap = go->AddComponent<UI_UserInput>();
    wrap->inputKV = field;
    if (holder) *holder = wrap;
    // The first frame initialises the field and creates the caret, so the label, its look and the
    // wrapper all have to be in place before it. Settings changed later need another Init.
    t.Frames(1);
    return field;
  }
  // The localised text "Type here" of def "4321".
  static void AddPlaceholderText() {
    auto* texts = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts->SetInstance();
    auto placeholder = std::make_shared<LocalizationDef>();
    placeholder->defID = "4321";
    placeholder->localizedString = "Type here";
    texts->CacheDef(placeholder);
  }
  // A field without a caret counts as not shown, so callers need no check of their own.
  static bool CaretShown(UIInputKV* field) { return field->caret() && field->caret()->enabled(); }
  TestRuntime t;
  KeyboardManager* km = nullptr;
};

TEST_F(UIInputKVFocusTest, InitAddsADisabledCaretAndTakesTheLabelsLook) {
  UIInputKV* field = MakeField("Name");
  Engine::UITexture* caret = field->caret();
  // An ASSERT, since the caret is dereferenced in each of the checks that follow.
  ASSERT_NE(caret, nullptr);
  EXPECT_EQ(caret->gameObject()->name(), "Input Caret");
  EXPECT_EQ(caret->transform()->parent(), field->label->transform());
  EXPECT_FALSE(caret->enabled());
  EXPECT_TRUE(caret->anchored);
  EXPECT_EQ(caret->pivot, Engine::UIWidget::Pivot::Left);
  EXPECT_EQ(caret->depth, 7);
  ASSERT_NE(caret->texture.get(), nullptr);
  EXPECT_EQ(caret->texture->width(), 2);
  EXPECT_EQ(std::vector<float>({caret->color.r, caret->color.g, caret->color.b, caret->color.a}),
            std::vector<float>({1, 1, 1, 0.8f}));
  EXPECT_FALSE(field->label->applyGradient);
  // The inactive colour keeps the red, green and blue of activeTextColor and replaces only the
  // alpha, 1 by 0.35.
  const Engine::Color c = field->inactiveTextColor();
  EXPECT_EQ(std::vector<float>({c.r, c.g, c.b, c.a}), std::vector<float>({0.2f, 0.4f, 0.6f, 0.35f}));
  EXPECT_EQ(field->regexType, InputRegexType::Email);  // an e-mail keyboard filters as e-mail
}

TEST_F(UIInputKVFocusTest, FocusIsTheKeyboardManagersFieldAndBlinksTheCaret) {
  UI_UserInput* wrap = nullptr;
  UIInputKV* field = MakeField("Name", &wrap);
  field->SetFocused(true);
  EXPECT_TRUE(field->isFocused());
  // The manager holds the wrapper, not the field; the field is focused as long as its own wrapper
  // is the one held there.
  EXPECT_EQ(km->focusedInputField.get(), wrap);
  EXPECT_TRUE(wrap->IsSelectedOrFocused());
  EXPECT_TRUE(km->IsOpen());
  EXPECT_EQ(KeyboardManager::layoutType, KeyboardType::Email);
  EXPECT_TRUE(CaretShown(field));
  // Frames of 0.25 s: the caret toggles once the half second has passed, then every half second.
  std::vector<bool> shown;
  for (int i = 0; i < 5; ++i) {
    t.Frames(1);
    shown.push_back(CaretShown(field));
  }
  // The toggles fall on the frames at 0.5 s and 1.0 s: on at 0.25, off at 0.5 and 0.75, on again
  // at 1.0 and 1.25.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, true}));

  // Another wrapper taking the manager's field unfocuses this one; its caret goes next frame.
  UI_UserInput* other = nullptr;
  // MakeField steps one frame itself, so the blink of the first field runs on before the focus
  // moves.
  MakeField("Other", &other);
  other->SetFocus();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(CaretShown(field));

  other->SetSelectedOrFocused(false);
  EXPECT_EQ(km->focusedInputField.get(), nullptr);
  EXPECT_FALSE(km->IsOpen());
  // One close in all: passing the focus from one wrapper to the other kept the keyboard open, and
  // only giving it up closed it.
  EXPECT_EQ(KeyboardManager::CloseCount(), 1);
}

TEST_F(UIInputKVFocusTest, UnfocusClearsTheFieldHidesTheCaretAndClosesTheKeyboard) {
  UIInputKV* field = MakeField("Name");
  field->SetFocused(true);
  field->SetFocused(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(km->focusedInputField.get(), nullptr);
  EXPECT_FALSE(CaretShown(field));
  EXPECT_FALSE(km->IsOpen());
  EXPECT_EQ(KeyboardManager::CloseCount(), 1);
  field->SetFocused(false);  // already unfocused: the keyboard is not closed again
  EXPECT_EQ(KeyboardManager::CloseCount(), 1);
}

TEST_F(UIInputKVFocusTest, MovingTheCursorWhileFocusedRestartsTheBlink) {
  UIInputKV* field = MakeField("Name");
  field->SetText("abc");
  field->SetFocused(true);
  t.Frames(2);  // 0.5 s: the caret has just toggled off
  EXPECT_FALSE(CaretShown(field));
  // Moving the cursor shows the caret at once, without waiting for a frame, and starts the half
  // second again. The frame below reaches only 0.25 s of it.
  field->SetCursorPos(1);
  EXPECT_TRUE(CaretShown(field));
  t.Frames(1);
  EXPECT_TRUE(CaretShown(field));  // next toggle half a second after the move
}

TEST_F(UIInputKVFocusTest, LabelShowsThePlaceholderOnlyWhileEmptyAndUnfocused) {
  AddPlaceholderText();
  UIInputKV* field = MakeField("Name");
  field->defaultTextDefID = "4321";
  // MakeField's frame has already initialised the field without a placeholder id, so Init runs
  // again to fetch the text.
  field->Init(true);
  EXPECT_EQ(field->defaultText(), "Type here");
  struct Case {
    const char* name;
    const char* text;
    bool focused;
    bool forced;
    const char* shown;
    float alpha;
  } cases[] = {
      {"empty, unfocused", "", false, false, "Type here", 0.35f},
      {"empty, focused", "", true, false, "", 1},
      {"text, unfocused", "hi", false, false, "hi", 1},
      {"text, focused", "hi", true, false, "hi", 1},
      {"text, placeholder forced", "hi", false, true, "Type here", 0.35f},
  };
  // One field goes through all rows, so each row sets text and focus afresh and then updates the
  // label. Forcing the placeholder wins over existing text and brings the faded alpha with it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->SetText(c.text);
    field->SetFocused(c.focused);
    field->UpdateLabel(c.forced);
    EXPECT_EQ(field->label->text, c.shown);
    EXPECT_FLOAT_EQ(field->label->color.a, c.alpha);
  }
  field->hideCharactersWithAsterisks = true;
  t.Frames(1);  // the per-frame update masks the text
  // The field still holds "hi" from the last row, hence two asterisks.
  EXPECT_EQ(field->label->text, "**");
}

TEST_F(UIInputKVFocusTest, WithoutALabelOrAWrapperItLogsOnceAndStaysUnfocused) {
  Engine::GameObject* go = Engine::GameObject::Create("Bare");
  auto* field = go->AddComponent<UIInputKV>();
  // Three frames without a label but one message: a failed Init must not report again in each
  // frame.
  t.Frames(3);
  EXPECT_EQ(t.log().Count("Bare No label in Init"), 1u);
  field->SetFocused(true);
  // The second attempt fails in the same way and must add no second message. The manager exists
  // here, so what is missing is the wrapper.
  field->SetFocused(true);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(km->focusedInputField.get(), nullptr);
  EXPECT_EQ(t.log().Count("Bare cannot take focus without a keyboard manager and a UI_UserInput"), 1u);
}

// The caret's place: its local position in the label (its pivot is the label's, Left: the middle
// of its left edge) and its size. The labels below print in DejaVu Sans Mono at 20: every
// character 12.041015625 px wide, lines 23.28125 px apart; the caret is 2 wide, centred on the
// gap, and 23 high.
struct CaretPlace {
  float x, y;
};

// Sets the font and size on which all the pixel values below depend; only the width and height of
// the label vary.
void UseMonoLabel(UIInputKV* field, int32_t width, int32_t height) {
  field->label->fontName = "DejaVuSansMono";
  field->label->fontSize = 20;
  field->label->width = width;
  field->label->height = height;
}

// For a gap after n characters the expected x is n * 12.041015625 - 1, the 1 being half the
// caret's width: after three, 35.123046875. The expected y is the bottom of the line plus 11.5,
// half the caret's height. A single line in the middle of the label has its bottom at -11.640625,
// which gives -0.140625.
void ExpectCaretAt(UIInputKV* field, CaretPlace want) {
  Engine::UITexture* caret = field->caret();
  ASSERT_NE(caret, nullptr);
  EXPECT_FLOAT_EQ(caret->transform()->localPosition().x, want.x);
  EXPECT_FLOAT_EQ(caret->transform()->localPosition().y, want.y);
  EXPECT_EQ(caret->width, 2);
  EXPECT_EQ(caret->height, 23);
}

TEST_F(UIInputKVFocusTest, TheCaretFollowsTypingAndCursorMovesOnThePlainText) {
  UIInputKV* field = MakeField("Name");
  UseMonoLabel(field, 200, 30);
  field->SetFocused(true);
  struct Step {
    const char* name;
    std::vector<KeyboardKeyCommand> keys;
    const char* typed;
    CaretPlace want;  // one line in a 30-high label: its middle is y -0.140625 (the bar 23 high)
  };
  // The steps build on each other: each starts from the text and cursor that the one before left.
  // In the line break step the cursor moves to the start of the second line, whose bottom is
  // -23.28125, so y is -23.28125 + 11.5 = -11.78125. The delete step then removes "b" behind the
  // cursor, which leaves "ac" and does not move the caret.
  const Step steps[] = {
      {"empty", {}, "", {-1, -0.140625f}},
      {"typed abc", {}, "abc", {35.123046875f, -0.140625f}},
      {"left", {KeyboardKeyCommand::Left}, "", {23.08203125f, -0.140625f}},
      {"left twice more, and once past the start",
       {KeyboardKeyCommand::Left, KeyboardKeyCommand::Left, KeyboardKeyCommand::Left}, "", {-1, -0.140625f}},
      {"right", {KeyboardKeyCommand::Right}, "", {11.041015625f, -0.140625f}},
      // "a\nbc": two lines overflow the 30 high label, centred: line 1 from y -23.28125 up.
      {"a line break", {}, "\n", {-1, -11.78125f}},
      {"backspace joins the lines", {KeyboardKeyCommand::Backspace}, "", {11.041015625f, -0.140625f}},
      {"delete leaves it", {KeyboardKeyCommand::Delete}, "", {11.041015625f, -0.140625f}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (KeyboardKeyCommand key : step.keys) field->KeyPress(CommandKey(key), false);
    if (*step.typed) field->Insert(step.typed);
    // The caret is placed by the frame update, so a frame has to pass before it is measured.
    t.Frames(1);
    ExpectCaretAt(field, step.want);
  }
  // The coloured copy is shown, but the caret stands in the plain text: before "b", not in a tag.
  EXPECT_EQ(field->text(), "ac");
  field->SetColoredText("[ff0000]a[-]c");
  // Shows the tagged copy in the label at once. The cursor is still 1, so the caret keeps the
  // place behind one visible character, whatever tags stand before it.
  field->UpdateLabel();
  EXPECT_EQ(field->label->text, "[ff0000]a[-]c");
  ExpectCaretAt(field, {11.041015625f, -0.140625f});
}

// A press through the kit on the field's object at (300, 400) with the pointer at `touch`.
void PressAt(UIInputKV* field, Engine::Vector2 touch) {
  // The pointer position is set before the press is delivered, because the field reads it while
  // handling the press.
  Engine::WidgetKit::SetLastTouchPosition(touch);
  Engine::WidgetKit::DeliverPress(field->gameObject(), true);
  Engine::WidgetKit::DeliverPress(field->gameObject(), false);
}

TEST_F(UIInputKVFocusTest, APressMovesTheCursorToTheGapUnderThePointer) {
  UIInputKV* field = MakeField("Name");
  UseMonoLabel(field, 200, 30);
  field->transform()->SetLocalPosition({300, 400, 0});
  field->SetText("abcdef");
  field->SetColoredText("[00ff00]abcdef[-]");
  struct Case {
    const char* name;
    bool focused;
    Engine::WidgetKit::ControlScheme scheme;
    Engine::Vector2 touch;
    int32_t cursor;
  };
  using Scheme = Engine::WidgetKit::ControlScheme;
  // With the field at x 300, a touch at 313 lies 13 px into the label. "b" covers 12.04 to 24.08,
  // with its middle at 18.06, so the nearest gap is 1. Likewise 325 is 25 px in, on the left half
  // of "c", and gives 2; points outside the text give the nearest end.
  const Case cases[] = {
      {"on b's left half", true, Scheme::Touch, {313, 400}, 1},
      {"on c's left half, off the line's middle", true, Scheme::Touch, {325, 410}, 2},
      {"left of the text", true, Scheme::Touch, {250, 400}, 0},
      {"past the text", true, Scheme::Touch, {900, 400}, 6},
      {"under the mouse", true, Scheme::Mouse, {313, 400}, 1},
      {"under a controller: no move", true, Scheme::Controller, {337, 400}, 6},
      {"unfocused: no move", false, Scheme::Touch, {337, 400}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from 6, so a press that must not move the cursor can be told from one that
    // would put it at 3, the gap under 337.
    field->SetCursorPos(6);
    field->SetFocused(c.focused);
    Engine::WidgetKit::SetCurrentScheme(c.scheme);
    PressAt(field, c.touch);
    EXPECT_EQ(field->cursorPos(), c.cursor);
    EXPECT_EQ(field->label->text, "[00ff00]abcdef[-]");  // the coloured text again
  }
  Engine::WidgetKit::SetCurrentScheme(Scheme::Touch);
  // The last case left the field unfocused, and a press moves the cursor only while it is focused.
  field->SetFocused(true);
  PressAt(field, {337, 400});
  t.Frames(1);
  ExpectCaretAt(field, {35.123046875f, -0.140625f});
  // A label seen edge-on is not hit: the cursor goes to the start.
  field->label->transform()->SetLocalEulerAngles({0, 90, 0});
  PressAt(field, {337, 400});
  EXPECT_EQ(field->cursorPos(), 0);
}

TEST_F(UIInputKVFocusTest, CaretAndPressInAPasswordAPlaceholderAndATextLongerThanTheField) {
  AddPlaceholderText();
  using Overflow = Engine::UILabel::Overflow;
  struct Case {
    const char* name;
    std::string text;
    bool password;
    const char* placeholderID;
    int32_t width;
    Overflow overflow;
    CaretPlace atEnd;
    float pressX;  // from the label's origin
    int32_t pressed;
  };
  // The end of n characters is at n * 12.041015625 - 1: 47.1640625 for four asterisks,
  // 119.41015625 for ten letters. A press at 30 is nearest to gap 2, inside the pair, and is moved
  // back to 1, while 38 gives 3. On the resized label 115 is nearest to gap 10 and 50 to gap 4. In
  // the wrapped text 40 on the first line gives 3.
  const Case cases[] = {
      // "é😀x" is 4 units, masked as "****"; a press on the pair's second asterisk stands before it.
      {"password", "\xC3\xA9\xF0\x9F\x98\x80x", true, "", 200, Overflow::ShrinkContent, {47.1640625f, -0.140625f}, 30, 1},
      {"password, after the pair", "\xC3\xA9\xF0\x9F\x98\x80x", true, "", 200, Overflow::ShrinkContent,
       {47.1640625f, -0.140625f}, 38, 3},
      {"empty under a placeholder", "", false, "4321", 200, Overflow::ShrinkContent, {-1, -0.140625f}, 60, 0},
      {"longer than a field that resizes", "aaaaaaaaaa", false, "", 50, Overflow::ResizeFreely,
       {119.41015625f, -0.140625f}, 115, 10},
      {"longer than a field that resizes, inside", "aaaaaaaaaa", false, "", 50, Overflow::ResizeFreely,
       {119.41015625f, -0.140625f}, 50, 4},
      // Wrapped at 50: "aaaa", "aaaa", "aa", centred on the 30-high label; line 2 from -34.921875.
      {"longer than a wrapping field", "aaaaaaaaaa", false, "", 50, Overflow::ShrinkContent,
       {23.08203125f, -23.421875f}, 40, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIInputKV* field = MakeField(c.name);
    UseMonoLabel(field, c.width, 30);
    field->label->overflowMethod = c.overflow;
    field->hideCharactersWithAsterisks = c.password;
    field->defaultTextDefID = c.placeholderID;
    // Masking and the placeholder id were set after MakeField had initialised the field, so it is
    // initialised again here.
    field->Init(true);
    field->SetText(c.text);
    // 100 lies past the end of every text here and is cut back to its length, so the caret is
    // first measured at the end.
    field->SetCursorPos(100);
    field->SetFocused(true);
    t.Frames(1);
    ExpectCaretAt(field, c.atEnd);
    // Pressed on the first line (the wrapping field's is 34.921875 to 11.640625 up).
    const float y = c.overflow == Overflow::ShrinkContent && c.width == 50 ? 20.0f : 0.0f;
    // The field sits at the origin, so pressX is also the distance from the left edge of the
    // label.
    PressAt(field, {c.pressX, y});
    EXPECT_EQ(field->cursorPos(), c.pressed);
    field->SetFocused(false);
    t.Frames(1);
    // Once unfocused, the label has to show its normal content again: the mask, the placeholder
    // for an empty field, or the whole text even where it is longer than the field.
    EXPECT_EQ(field->label->text, c.password ? std::string("****") : c.text.empty() ? std::string("Type here") : c.text);
    EXPECT_FALSE(CaretShown(field));
  }
}

}  // namespace
