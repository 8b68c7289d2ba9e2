// Chat validation on the sample charts (the switch and the dictionary on, chat lines of at most
// 120 units, mail notes of 200, the instant-ban words "zonk" and "blorp"): spacing, the word
// under the cursor, corrections in the typed case shape, punctuation, the ban list and the
// keyboard front ends' marked-up text.
#include "social/ChatManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ChartSession.h"
#include "data/charts/ChatChartData.h"
#include "engine/GameObject.h"
#include "ui/input/UIInputKV.h"

namespace {

// One adjusted word cut down to its text and its verdict, so that a test can compare a whole
// adjusted line with a single vector comparison; the defaulted equality needs both members to
// match.
struct Word {
  std::string text;
  ChatAdjustResult result;
  bool operator==(const Word&) const = default;
};
// Lets gtest print a mismatching word in a readable form. The verdict is cast to a number because
// a scoped enum has no stream output of its own.
std::ostream& operator<<(std::ostream& os, const Word& w) {
  return os << '"' << w.text << "\" " << static_cast<int>(w.result);
}
constexpr ChatAdjustResult kValid = ChatAdjustResult::Valid;
constexpr ChatAdjustResult kInvalid = ChatAdjustResult::Invalid;
constexpr ChatAdjustResult kBanned = ChatAdjustResult::SuperNaughty;

class ChatManagerTest : public charttest::ChartSession {
 protected:
  // The statics of the manager and the chart are cleared before the base set-up starts the
  // session, so the session never begins with state left by an earlier test. The tear-down runs in
  // the opposite order: session first, statics last.
  void SetUp() override {
    ChatManager::ResetStatics();
    ChatChartData::ResetStatics();
    ChartSession::SetUp();
  }
  void TearDown() override {
    ChartSession::TearDown();
    ChatManager::ResetStatics();
    ChatChartData::ResetStatics();
  }
  // Runs AdjustText and copies each returned entry into a Word, in order, so an expected list also
  // fixes the number of words and their sequence. The method defaults to Chat; the mail tests pass
  // QUIB.
  static std::vector<Word> Words(const std::string& text, int32_t cursor, bool finished,
                                 CommunicationMethod method = CommunicationMethod::Chat) {
    std::vector<Word> out;
    for (const auto& r : ChatManager::AdjustText(text, cursor, finished, method)) out.push_back({r.text, r.result});
    return out;
  }
};

TEST_F(ChatManagerTest, WordsAreTidiedLookedUpAndCorrected) {
  struct Case {
    const char* name;
    const char* text;
    int32_t cursor;
    bool finished;
    std::vector<Word> want;
  };
  // The cursor decides which word counts as still being typed. In "the helo" with the cursor at 8,
  // the end of the line, "helo" stays Invalid; in "helo the", also at 8, the cursor is in "the",
  // so "helo" is corrected. With finished set, the last word is corrected too.
  const Case cases[] = {
      {"spaces tidied, the empty last word Valid", "  hello   the ", 14, false,
       {{"hello", kValid}, {"the", kValid}, {"", kValid}}},
      {"the word being typed is not corrected", "the helo", 8, false, {{"the", kValid}, {"helo", kInvalid}}},
      {"a full stop after it corrects it", "the helo.", 9, false, {{"the", kValid}, {"hello.", kValid}}},
      {"sending corrects it", "the helo", 8, true, {{"the", kValid}, {"hello", kValid}}},
      {"a word left behind is corrected", "helo the", 8, false, {{"hello", kValid}, {"the", kValid}}},
      {"the misspelling map", "freind dog", 10, false, {{"friend", kValid}, {"dog", kValid}}},
      {"case shapes kept", "HEllo Freind hELLO", 18, true,
       {{"HELLO", kValid}, {"Friend", kValid}, {"hello", kValid}}},
      {"a corrected word takes the typed shape", "HElo", 4, true, {{"HELLO", kValid}}},
      {"a single letter is never corrected", "q the", 5, true, {{"q", kInvalid}, {"the", kValid}}},
      {"trailing marks kept", "hello!! dog?", 12, true, {{"hello!!", kValid}, {"dog?", kValid}}},
      {"text after a mark: the word as typed", "hello.there", 11, true, {{"hello.there", kInvalid}}},
      {"a leading mark belongs to the word", ".hello", 6, false, {{".hello", kInvalid}}},
      {"do-not-correct words stay", "lol the", 7, true, {{"lol", kInvalid}, {"the", kValid}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Words(c.text, c.cursor, c.finished), c.want);
  }
}

TEST_F(ChatManagerTest, AnInstantBanWordRefusesTheLineOnceTheCursorLeavesIt) {
  struct Case {
    const char* text;
    int32_t cursor;
    bool finished;
    bool refused;
  };
  // The cursor positions matter here: 10 is the end of "hello zonk", so the banned word is still
  // open, while in "zonk hello" the same 10 lies in the second word and the ban takes effect
  // without sending.
  const Case cases[] = {
      {"hello zonk", 10, false, false},  // still being typed
      {"hello zonk", 10, true, true},    {"zonk hello", 10, false, true},
      {"hello blorp the", 15, false, true},
      {"hello Zonk", 10, true, false},  // exact comparison
      {"hello zonk!", 11, true, false},  // punctuation included
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.finished ? " sent" : " typed"));
    const auto words = Words(c.text, c.cursor, c.finished);
    // A refused line comes back as exactly one empty word marked kBanned, with the harmless words
    // gone as well. That is why looking at the first entry is enough to tell that a line was not
    // refused.
    if (c.refused) EXPECT_EQ(words, (std::vector<Word>{{"", kBanned}}));
    else EXPECT_TRUE(words.empty() || words.front().result != kBanned);
  }
}

TEST_F(ChatManagerTest, MailNotesHaveTheirOwnLimitAndNoChatOnlyWords) {
  // The same word, cursor and finished flag give different verdicts, so the difference can come
  // from the communication method alone.
  EXPECT_EQ(Words("garden", 6, true, CommunicationMethod::Chat), (std::vector<Word>{{"garden", kValid}}));
  EXPECT_EQ(Words("garden", 6, true, CommunicationMethod::QUIB), (std::vector<Word>{{"garden", kInvalid}}));
  // The limit cuts before spacing is tidied: leading spaces count.
  const std::string spaced = std::string(118, ' ') + "dog";
  // The text is 118 spaces plus three letters, 121 units. Cut at 120 it ends in "do", which stays
  // Invalid because the line is unfinished; the limit of 200 for notes leaves "dog" whole. The
  // cursor at 121 lies past the cut text, and the call must cope with that.
  EXPECT_EQ(Words(spaced, 121, false), (std::vector<Word>{{"do", kInvalid}}));
  EXPECT_EQ(Words(spaced, 121, false, CommunicationMethod::QUIB), (std::vector<Word>{{"dog", kValid}}));
}

TEST_F(ChatManagerTest, CaseRules) {
  // The verdicts follow the first two letters: "HE" gives AllUpper, "He" gives FirstUpper, and a
  // small first letter gives AllLower whatever comes after it. A lone capital counts as AllUpper.
  EXPECT_EQ(ChatManager::GetCaseType("HEllo"), ChatManager::CaseType::AllUpper);
  EXPECT_EQ(ChatManager::GetCaseType("Hello"), ChatManager::CaseType::FirstUpper);
  EXPECT_EQ(ChatManager::GetCaseType("hELLO"), ChatManager::CaseType::AllLower);
  EXPECT_EQ(ChatManager::GetCaseType("A"), ChatManager::CaseType::AllUpper);
  // ToCaseType with FirstUpper raises the first letter and leaves the tail as it is, so "hELLO"
  // becomes "HELLO". AdjustCase below does rewrite the tail, turning "HeLLO" into "Hello".
  EXPECT_EQ(ChatManager::ToCaseType("hELLO", ChatManager::CaseType::FirstUpper), "HELLO");
  EXPECT_EQ(ChatManager::AdjustCase("HeLLO"), "Hello");
  EXPECT_EQ(ChatManager::AdjustCase("HElLo"), "HELLO");
  EXPECT_EQ(ChatManager::AdjustCase("hELLO"), "hello");
  EXPECT_EQ(ChatManager::AdjustCase("H"), "H");
}

TEST_F(ChatManagerTest, TheKeyboardFieldGetsThePlainTextTheMarkUpAndTheMovedCursor) {
  UIInputKV* field = Engine::GameObject::Create("field")->AddComponent<UIInputKV>();
  field->SetText("  freind  helo");
  // 14 is the end of the raw text: two spaces, six letters, two spaces, four letters. After
  // tidying, the text is 6 + 1 + 4 = 11 units long, and the cursor has to follow to 11 to stay at
  // its end.
  field->SetCursorPos(14);
  // The unfinished "helo" makes the verdict for the whole field Invalid, although "freind" was
  // corrected. The plain text holds no mark-up; the colour and bold tags go into coloredText
  // alone.
  EXPECT_EQ(ChatManager::AdjustTextKVInput(*field, false, CommunicationMethod::Chat), kInvalid);
  EXPECT_EQ(field->text(), "friend helo");
  EXPECT_EQ(field->coloredText(), "[674425FF]friend[-] [FF0000][b]helo[/b][-]");
  EXPECT_EQ(field->cursorPos(), 11);
  // On a ban the field is left untouched, so even the misspelt "freind" is not corrected in it.
  field->SetText("freind zonk dog");
  EXPECT_EQ(ChatManager::AdjustTextKVInput(*field, true, CommunicationMethod::Chat), kBanned);
  EXPECT_EQ(field->text(), "freind zonk dog") << "the caller reports and clears";

  std::string line = "helo  dog";
  // The overload for a plain string takes no cursor and writes the tidied, corrected line back
  // into its argument.
  EXPECT_EQ(ChatManager::AdjustTextKVInput(line, true, CommunicationMethod::Chat), kValid);
  EXPECT_EQ(line, "hello dog");
}

}  // namespace
