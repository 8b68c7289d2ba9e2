// Mail-note replies routed as lines: the notes read from the list and the push, the staff note's
// texts, the unread count, deletions and updates, and replies that cannot be read.
#include "net/handlers/social/QuibHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/LanguageIDUtil.h"
#include "net/replies/social/QuibMessages.h"
#include "model/QuibInfo.h"
#include "net/social/SocialReplyFixture.h"

namespace {

// Twelve note fields after the id: sender, card, stamp, read, text, kind, account type, name bar,
// name status, language, sent time.
std::string Note(const std::string& id, const std::string& sender, const std::string& text, int kind,
                 const std::string& read = "0", int language = 0) {
  // Counting the id, a note is twelve values joined by '%', with none at the end, so callers put
  // one between notes. Note("5", "Bo", "see you", 1, "1") gives "5%Bo%card3%stamp4%1%see
  // you%1%2%77%2%0%1700000000000". A '%' inside `text` would shift the fields after it.
  return id + "%" + sender + "%card3%stamp4%" + read + "%" + text + "%" + std::to_string(kind) + "%2%77%2%" +
         std::to_string(language) + "%1700000000000";
}

// Reply lines go through the router with Arrive, and the results are read from the kept payload,
// the keys in posts_, the user registry and the unread count. One slot holds the last payload
// whatever its class, so Last gives null when a payload of another class was posted after the one
// asked for.
class QuibHandlerTest : public socialtest::SocialReplyTest {
 protected:
  void SetUp() override {
    SocialReplyTest::SetUp();
    // Phrase id to text. 47366 supplies the name shown for a staff note and 47367 its replacement
    // text; 812 is looked up by the list test.
    texts_ = {{"47366", "The Staff"}, {"47367", "Welcome!"}, {"29309", "Hello!"}, {"812", "Nice den!"}};
    // The count is static and would otherwise carry over from an earlier test.
    UserInfo::Me::NumUnreadQuibs = 0;
    Keep<QuibListXtMessage>("Network.el");
    Keep<QuibReadXtMessage>("Network.er");
    Keep<QuibDeleteXtMessage>("Network.ed");
    Keep<QuibPushXtMessage>("Network.ep");
    Keep<QuibUpdateXtMessage>("Network.eu");
  }
  void TearDown() override {
    UserInfo::Me::NumUnreadQuibs = 0;
    SocialReplyTest::TearDown();
  }
};

TEST_F(QuibHandlerTest, AListReadsEachNoteAndRegistersItsSender) {
  // After the command and -1 comes the number of notes, then the notes themselves. The second
  // note's text is the phrase id 812, which must arrive already turned into its text.
  Arrive("el%-1%2%" + Note("5", "Bo", "see you", 1, "1") + "%" + Note("6", "Pip", "812", 0));
  const auto* list = Last<QuibListXtMessage>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->QuibArray.size(), 2u);
  const QuibInfo& first = *list->QuibArray[0];
  EXPECT_EQ(first.MessageID, 5);
  EXPECT_EQ(first.Sender, "Bo");
  EXPECT_EQ(first.CardImageDefId, "card3");
  EXPECT_EQ(first.StampImageDefId, "stamp4");
  EXPECT_TRUE(first.Read);
  EXPECT_EQ(first.Text, "see you");
  EXPECT_EQ(first.Kind, QuibInfo::QuibMessageType::LIMITED);
  EXPECT_EQ(first.SenderAccountType, AccountType::PremiumMember);
  EXPECT_EQ(first.SenderNameBarData, 77);
  EXPECT_EQ(first.SenderNameStatus, UserNameStatus::Moderated);
  EXPECT_EQ(first.SentTime, 1700000000000);
  EXPECT_EQ(list->QuibArray[1]->MessageID, 6);
  EXPECT_EQ(list->QuibArray[1]->Text, "Nice den!") << "a phrase id shows its text";
  ASSERT_NE(UserInfo::GetByUserName("Pip"), nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("Pip")->userNameStatus, UserNameStatus::Moderated);

  Arrive("el%-1%0");
  // Arrive replaced the kept copy that `list` and `first` were read from, so the payload has to be
  // fetched again. A count of 0 is a valid reply and still posts.
  ASSERT_NE(Last<QuibListXtMessage>(), nullptr);
  EXPECT_TRUE(Last<QuibListXtMessage>()->QuibArray.empty());
}

TEST_F(QuibHandlerTest, AStaffNoteIsRenamedInTheListButNotWhenPushed) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The first two texts are replaced by phrase 47367 and the third stays as sent; the sender's
  // name changes in all three cases.
  for (const Case& c : {Case{"Hello from VUZE", "Welcome!"}, Case{"", "Welcome!"}, Case{"news", "news"}}) {
    SCOPED_TRACE(c.text);
    Arrive("el%-1%1%" + Note("9", "vuze", c.text, 3));
    ASSERT_NE(Last<QuibListXtMessage>(), nullptr);
    EXPECT_EQ(Last<QuibListXtMessage>()->QuibArray[0]->Sender, "The Staff");
    EXPECT_EQ(Last<QuibListXtMessage>()->QuibArray[0]->Text, c.shown);
  }
  // The sender is registered under the shown name, so the rename has to come before the
  // registration.
  EXPECT_NE(UserInfo::GetByUserName("The Staff"), nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("vuze"), nullptr);

  Arrive("ep%-1%" + Note("9", "vuze", "Hello from VUZE", 3));
  ASSERT_NE(Last<QuibPushXtMessage>(), nullptr);
  EXPECT_EQ(Last<QuibPushXtMessage>()->Quib->Sender, "vuze");
  EXPECT_EQ(Last<QuibPushXtMessage>()->Quib->Text, "Hello from VUZE");
  EXPECT_EQ(UserInfo::GetByUserName("vuze"), nullptr) << "a push registers nobody";
}

TEST_F(QuibHandlerTest, UnreadCountFollowsPushesAndReadsAndStaysAtLeastZero) {
  Arrive("ep%-1%" + Note("1", "Bo", "hi", 1));
  Arrive("ep%-1%" + Note("2", "Bo", "hi", 1));
  EXPECT_EQ(UserInfo::Me::NumUnreadQuibs, 2);
  Arrive("er%-1%0%1");
  EXPECT_EQ(UserInfo::Me::NumUnreadQuibs, 2) << "a failed read";
  ASSERT_NE(Last<QuibReadXtMessage>(), nullptr);
  EXPECT_FALSE(Last<QuibReadXtMessage>()->Success);
  // All three replies name note 1, yet the count goes 2, 1, 0, 0: it drops per successful reply,
  // not per distinct note.
  for (int i = 0; i < 3; ++i) Arrive("er%-1%1%1");
  EXPECT_EQ(UserInfo::Me::NumUnreadQuibs, 0) << "a read of a note already read does not go below zero";
  EXPECT_EQ(Last<QuibReadXtMessage>()->MessageID, 1);
  EXPECT_EQ(posts_.size(), 6u);
}

TEST_F(QuibHandlerTest, DeletionsAndTextUpdates) {
  Arrive("ed%-1%0");
  ASSERT_NE(Last<QuibDeleteXtMessage>(), nullptr);
  EXPECT_FALSE(Last<QuibDeleteXtMessage>()->Success);
  // This reply has no count: the ids run to the end of the line. A lone 0 means failure but is
  // still listed as an id.
  EXPECT_EQ(Last<QuibDeleteXtMessage>()->DeletedMessageIDs, (std::vector<int32_t>{0}));
  Arrive("ed%-1%12%13");
  EXPECT_TRUE(Last<QuibDeleteXtMessage>()->Success);
  EXPECT_EQ(Last<QuibDeleteXtMessage>()->DeletedMessageIDs, (std::vector<int32_t>{12, 13}));

  Arrive("eu%-1%12%a new text");
  ASSERT_NE(Last<QuibUpdateXtMessage>(), nullptr);
  EXPECT_EQ(Last<QuibUpdateXtMessage>()->MessageID, 12);
  EXPECT_EQ(Last<QuibUpdateXtMessage>()->NewMessage, "a new text");
  EXPECT_EQ(posts_, (std::vector<std::string>{"Network.ed", "Network.ed", "Network.eu"}));
}

TEST_F(QuibHandlerTest, RepliesThatCannotBeReadPostAndChangeNothing) {
  const std::vector<std::string> lines{
      "ed%-1",                                           // no id at all
      "er%-1%1%five",                                    // text in the id
      "ep%-1%1%Bo%c%s%0%hi%1%2%77%2%0",                  // eleven fields
      "el%-1%2%" + Note("1", "Ann", "hi", 1),            // a second note missing: Ann is not registered
      "el%-1%1%" + Note("1", "Cy", "hi", 1) + "x",       // text in the sent time
      "eu%-1%4",                                         // no text
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_ANY_THROW(Arrive(line));
  }
  EXPECT_TRUE(posts_.empty());
  EXPECT_EQ(UserInfo::Me::NumUnreadQuibs, 0);
  // Ann's own note is complete, so this holds only if senders are registered after the whole list
  // has been read.
  EXPECT_EQ(UserInfo::GetByUserName("Ann"), nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("Cy"), nullptr);
}

class QuibInfoTest : public QuibHandlerTest {};

TEST_F(QuibInfoTest, ShownTextOfANote) {
  // The expected texts depend on an English account: "hola" marked Spanish is replaced, "hello"
  // marked English is kept.
  ASSERT_EQ(UserInfo::Me::AccountLanguageId(), LanguageId::English);
  texts_ = {{"812", "<812>"}, {"29309", "<29309>"}};
  struct Case {
    const char* text;
    LanguageId language;
    const char* shown;
  };
  // A phrase id is looked up even when the note's language differs from the account's. Of the
  // texts with a comma, "4,12" gives phrase 29309, while "12,345", "123,4" and "7," come back
  // unchanged, as does the empty text.
  const std::vector<Case> cases{
      {"812", LanguageId::Spanish, "<812>"},        {"hola", LanguageId::Spanish, "<29309>"},
      {"hello", LanguageId::English, "hello"},      {"4,12", LanguageId::English, "<29309>"},
      {"12,345", LanguageId::English, "12,345"},    {"123,4", LanguageId::English, "123,4"},
      {"7,", LanguageId::English, "7,"},            {"", LanguageId::English, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(QuibInfo::ShownText(c.text, c.language), c.shown);
  }
}

}  // namespace
