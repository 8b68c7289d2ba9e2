// Mail-note requests as the connection manager receives them: the inbox fetched once per log-in
// and again after a connection loss, the per-recipient limits, the note text rules and what a
// refused note leaves behind.
#include "net/requests/QuibXtHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "engine/GameObject.h"
#include "net/replies/NetworkEventID.h"
#include "social/BuddyInfo.h"
#include "social/BuddyManager.h"
#include "social/QuibManager.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;
using Kind = QuibInfo::QuibMessageType;

// Calls the mail-note request functions directly and checks what reaches the recorded connection,
// what is answered locally and what is logged. The handler keeps its state in statics, so the
// per-recipient counts are reset before and after each test, and Init runs before the manager
// starts. A note over the limit returns false and posts a failure, which lands in sendAnswers_; a
// note the connection entry refuses returns false without that post.
class QuibXtHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QuibXtHandler::Init();
    QuibXtHandler::ResetMessagedPlayers();
    BuddyManager::Clear();
    quibs_ = Engine::GameObject::Create("QuibManager")->AddComponent<QuibManager>();
    quibs_->InitInternal();
    quibs_->MStart();
    CoreMessageManager::AddListener(NetworkEventID::OnQuibSend, MessageCallback<Message>([this](Message& m) {
                                      sendAnswers_.push_back(m.GetParam<bool>("success"));
                                    }));
  }
  void TearDown() override {
    // The reverse of SetUp. quibs_ belongs to the game object destroyed below, so its own shutdown
    // has to run first.
    quibs_->MOnDestroy();
    quibs_->DeinitInternal();
    Engine::Object::DestroyImmediate(quibs_->gameObject());
    BuddyManager::Clear();
    QuibXtHandler::ResetMessagedPlayers();
  }
  static void MakeBuddy(const std::string& name) {
    // Only the name is set; that is enough for the recipient to get the higher buddy limit.
    auto buddy = std::make_shared<BuddyInfo>();
    buddy->userName = name;
    BuddyManager::AddBuddy(buddy);
  }
  // How many of `count` notes to `recipient` went out.
  int32_t SendNotes(const std::string& recipient, int32_t count) {
    int32_t accepted = 0;
    for (int32_t i = 0; i < count; ++i)
      if (QuibXtHandler::RequestSendQuib(recipient, "c1", "s1", Kind::LIMITED, "hi", -1)) ++accepted;
    return accepted;
  }
  Strings Commands() {
    Strings out;
    for (const SentRequest& sent : net_.real().requests) out.push_back(sent.command);
    return out;
  }

  TestSupport::NetHarness net_;
  QuibManager* quibs_ = nullptr;
  std::vector<bool> sendAnswers_;
};

TEST_F(QuibXtHandlerTest, InboxIsFetchedOncePerLogInAndAgainAfterAConnectionLoss) {
  QuibXtHandler::RequestQuibList();
  QuibXtHandler::RequestQuibList();
  EXPECT_EQ(Commands(), (Strings{"el"}));

  // The loss alone, with no new log-in, makes the handler ask again.
  CoreMessageManager::SendMessage(NetworkEventID::OnSfsConnectionLost);
  QuibXtHandler::RequestQuibList();
  EXPECT_EQ(Commands(), (Strings{"el", "el"}));
}

TEST_F(QuibXtHandlerTest, AnInboxRequestTheEntryRefusedIsAskedForAgain) {
  net_.SetOnline(true, false);
  QuibXtHandler::RequestQuibList();
  // Had the refused request set the flag, the next call would be taken for a repeat and the inbox
  // would not be fetched.
  EXPECT_FALSE(QuibXtHandler::HasRequestedQuibList);
  net_.SetOnline(true, true);
  QuibXtHandler::RequestQuibList();
  EXPECT_EQ(Commands(), (Strings{"el"}));
}

TEST_F(QuibXtHandlerTest, TheSixthNoteToANonBuddyAndTheTwentySixthToABuddyAreRefused) {
  MakeBuddy("Pip");
  EXPECT_EQ(SendNotes("Bo", 6), 5);
  EXPECT_EQ(SendNotes("Pip", 26), 25);
  EXPECT_EQ(sendAnswers_, (std::vector<bool>{false, false})) << "each refusal posts a local failure";
  // 5 to Bo and 25 to Pip; the two notes over the limit do not reach the connection.
  EXPECT_EQ(net_.real().requests.size(), 30u);
  EXPECT_EQ(QuibXtHandler::MessagedCount("Bo"), 5);

  QuibXtHandler::ResetMessagedPlayers();
  EXPECT_TRUE(QuibXtHandler::RequestSendQuib("Bo", "c1", "s1", Kind::LIMITED, "again", -1)) << "a new log-in";
}

TEST_F(QuibXtHandlerTest, ANoteTheEntryRefusesIsNotCountedAndItsTextIsNotLogged) {
  net_.SetOnline(false, false);
  EXPECT_FALSE(QuibXtHandler::RequestSendQuib("Bo", "c1", "s1", Kind::LIMITED, "my secret words", -1));
  EXPECT_EQ(QuibXtHandler::MessagedCount("Bo"), 0);
  EXPECT_TRUE(sendAnswers_.empty()) << "the limit did not refuse it";
  // The command stays readable while its five parameters, recipient and text among them, are
  // masked.
  EXPECT_TRUE(net_.t().log().Contains("Cmd: es Params: ***, ***, ***, ***, ***")) << net_.t().log().Dump();
  EXPECT_FALSE(net_.t().log().Contains("secret"));
  EXPECT_FALSE(net_.t().log().Contains("Bo"));

  net_.SetOnline(true, true);
  EXPECT_EQ(SendNotes("Bo", 6), 5) << "the refused note used none of the five";
}

TEST_F(QuibXtHandlerTest, NoteTextAndKindOnTheWire) {
  struct Case {
    const char* name;
    Kind kind;
    const char* text;
    // In wire order: recipient, card, stamp, kind, text.
    Strings parameters;
  };
  // Phrase texts go out as kind 0, as the VUZE and BUBBLE cases show, while typed text keeps its
  // kind. '%' separates fields on the wire, so it is removed first and only then is the text
  // tested for being empty: "%%" becomes "" and then 29309.
  const std::vector<Case> cases{
      {"typed text as given", Kind::LIMITED, " hi there ", {"Ann", "c7", "s9", "1", " hi there "}},
      {"empty text is the default phrase of kind 0", Kind::BUDDY, "", {"Ann", "c7", "s9", "0", "29309"}},
      {"a '%' is dropped", Kind::LIMITED, "50% off%", {"Ann", "c7", "s9", "1", "50 off"}},
      {"text of '%' alone is empty text", Kind::VUZE, "%%", {"Ann", "c7", "s9", "0", "29309"}},
      {"a phrase id", Kind::BUBBLE, "1234", {"Ann", "c7", "s9", "0", "1234"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net_.Sent().clear();
    // Without this the cases would add up toward Ann's limit of five, and a sixth case would be
    // refused.
    QuibXtHandler::ResetMessagedPlayers();
    EXPECT_TRUE(QuibXtHandler::RequestSendQuib("Ann", "c7", "s9", c.kind, c.text, 3));
    ASSERT_EQ(net_.Sent().size(), 1u);
    EXPECT_EQ(net_.Sent()[0].command, "es");
    EXPECT_EQ(net_.Sent()[0].parameters, c.parameters);
  }
}

TEST_F(QuibXtHandlerTest, ReadDeleteAndBuddyAnswerParameters) {
  QuibXtHandler::RequestQuibRead(41);
  // The ids go out as a count and one parameter joined by '%': {4, 9} becomes "2" and "4%9". An
  // empty list is still sent, as "0" and "".
  QuibXtHandler::RequestDeleteQuibs({4, 9});
  QuibXtHandler::RequestDeleteQuibs({});
  QuibXtHandler::RequestBuddyQuib(7, false);
  QuibXtHandler::RequestBuddyQuib(7, true);
  ASSERT_EQ(net_.Sent().size(), 5u);
  const std::vector<std::pair<std::string, Strings>> expected{
      {"er", {"41"}}, {"ed", {"2", "4%9"}}, {"ed", {"0", ""}}, {"eb", {"7", "0"}}, {"eb", {"7", "1"}}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(net_.Sent()[i].command, expected[i].first);
    EXPECT_EQ(net_.Sent()[i].parameters, expected[i].second);
    EXPECT_TRUE(net_.Sent()[i].toWorldExtension);
    EXPECT_FALSE(net_.Sent()[i].toSubRoom);
  }
}

}  // namespace
