#include "ui/input/UIInputKV.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"

namespace {

UIInputKV* MakeInputField(const std::string& text, int32_t cursor) {
  auto* field = Engine::GameObject::Create("field")->AddComponent<UIInputKV>();
  field->SetText(text);
  field->SetCursorPos(cursor);
  return field;
}

// The "String" cells of the sample global chart by def id (cells split at ',' outside quotes).
std::map<std::string, std::string> SampleGlobalStrings() {
  std::ifstream in(TestSupport::SourcePath("sample-content/charts/charts_shared/GlobalChart.csv"));
  std::map<std::string, std::string> strings;
  std::string line;
  std::getline(in, line);  // header: DefID,DefName,Int,Float,String,Bool,Description
  while (std::getline(in, line)) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) cells.emplace_back();
      else cells.back() += c == '`' ? '"' : c;
    }
    if (cells.size() > 4) strings[cells[0]] = cells[4];
  }
  return strings;
}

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
    ASSERT_NE(it, strings.end());
    UIInputKV* field = MakeInputField("", 0);
    field->regexType = c.type;
    field->CompileRegex(it->second);
    field->Insert(c.typed);
    EXPECT_EQ(field->text(), c.want);
  }
  EXPECT_EQ(t.log().Count("RuntimeRegex"), 0u) << t.log().Dump();
}

TEST(UIInputKVTest, HandlersAreNeverReenteredAndTheMaskCountsUnits) {
  TestRuntime t;
  UIInputKV* a = MakeInputField("", 0);
  UIInputKV* b = MakeInputField("", 0);
  std::vector<std::string> heard;
  a->onChange.Add([&] {
    heard.push_back("a " + a->text());
    b->SetText("from a");  // b's handlers do not run inside a's
  });
  b->onChange.Add([&] { heard.push_back("b " + b->text()); });
  a->onSubmit.Add([&] { heard.push_back("submit " + a->text()); });
  a->Insert("x");
  b->Insert("y");  // at b's cursor, 0
  a->KeyPress(CommandKey(KeyboardKeyCommand::Return), false);
  EXPECT_EQ(heard, (std::vector<std::string>{"a x", "b yfrom a", "submit x"}));
  a->hideCharactersWithAsterisks = true;
  a->SetText("\xF0\x9F\x98\x80z");
  EXPECT_EQ(a->coloredText(), "***");
  EXPECT_EQ(UIInputKV::current, nullptr);
}

}  // namespace
