// Room chat going out: the public message text and type the connection manager receives, the
// trade remapping, blank and '%' handling, and the mention rewrite over the avatars registered
// in the room with the notice for each mention removed.
#include "net/ChatXtHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/ModelFixture.h"
#include "model/UserInfoMe.h"
#include "net/replies/social/ChatMessages.h"
#include "net/requests/ChatType.h"
#include "social/TradeManager.h"
#include "support/client/NetHarness.h"
#include "actors/AvatarManager.h"

namespace {

using Sent = std::vector<std::pair<std::string, int32_t>>;
using Lines = std::vector<std::string>;

// Sends room chat through the static ChatXtHandler and reads the public messages that reach the
// recording connection as pairs of text and number. The text ends in '%' and the chat type, so one
// string shows both what was said and how it was classified. Mentions are resolved against the
// avatars that Enter registers, and each one removed adds a line to notices_ through the
// showNotice hook. The hook, the current trade and the avatar registry are static and are reset in
// TearDown. The offline test at the end uses no fixture and sets up its own harness.
class ChatXtHandlerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    texts_["69720"] = "That player can't be mentioned";
    LogInAs("me");
    ChatXtHandler::showNotice = [this](const std::string& text, float seconds) {
      notices_.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
    };
  }
  void TearDown() override {
    ChatXtHandler::showNotice = nullptr;
    // A trade left over from one test would turn typed chat in the next from type 0 into type 15.
    TradeManager::Reset();
    AvatarManager::ClearRegistry();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // An avatar in the room: its user with a server id and name status, playing an avatar shown
  // under `avatarName`.
  void Enter(const std::string& userName, int32_t serverId, UserNameStatus status, const std::string& avatarName) {
    auto* actor = Engine::GameObject::Create("Avatar" + userName)->AddComponent<ActorBase>();
    actor->userInfo = UserInfo::Create(userName, status, serverId);
    actor->userInfo->CurrentAvInfo = AvatarInfo::CreateEmptyAvatarInfo(avatarName);
    AvatarManager::Register(actor);
  }
  // Returns the recorded list itself and not a copy, so tests can clear it between cases.
  Sent& Messages() { return net_.real().messages; }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  Lines notices_;
};

TEST_F(ChatXtHandlerTest, SendersWriteTextAndTypeAsOnePublicMessage) {
  ChatXtHandler::SendEmote("123");
  ChatXtHandler::SendEmote("123", "x");
  // Empty data still writes the '|', giving "123|%2", whereas leaving the data out gives "123%2".
  // The receiver can tell the two apart.
  ChatXtHandler::SendEmote("123", "");
  ChatXtHandler::ClearActiveEmote();
  ChatXtHandler::ClearPersistentEmote();
  // No host and ClearHostPvp write the same message, "0%12".
  ChatXtHandler::SendHostPvp(std::nullopt);
  ChatXtHandler::SendHostPvp("900");
  ChatXtHandler::ClearHostPvp();
  ChatXtHandler::SendBubbleChatMessage("4455");
  // Send passes the text on untouched, blanks at both ends included.
  ChatXtHandler::Send(" hi ", ChatType::Safe);
  EXPECT_EQ(Messages(), (Sent{{"123%2", -2},
                              {"123|x%2", -2},
                              {"123|%2", -2},
                              {"-1%2", -2},
                              {"-2%2", -2},
                              {"0%12", -2},
                              {"900%12", -2},
                              {"0%12", -2},
                              {"4455%1", -2},
                              {" hi %0", -2}}));
  EXPECT_TRUE(net_.Sent().empty()) << "chat is no extension request";
}

TEST_F(ChatXtHandlerTest, BlankTextIsDroppedAndAPercentSignNeverShiftsTheFields) {
  struct Case {
    const char* text;
    Sent sent;
  };
  // '%' separates the fields of a message, so typed ones are taken out: "a%0%b" goes out as
  // "a0b%0" and its inner 0 cannot be taken for the type. The blank check has to count what is
  // left after that, since " % " sends nothing.
  const Case cases[] = {
      {"   ", {}},
      {"", {}},
      {"\t\n", {}},
      {"%", {}},
      {" % ", {}},
      {"50% off", {{"50 off%0", -2}}},
      {"a%0%b", {{"a0b%0", -2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Messages().clear();
    ChatXtHandler::SendTypedChatMessage(c.text);
    EXPECT_EQ(Messages(), c.sent);
  }
  Messages().clear();
  // The explicit length of 11 keeps the NUL and the four letters after it; built from the literal
  // alone, the string would end at "secret".
  ChatXtHandler::SendTypedChatMessage(std::string("secret\0text", 11));
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(log_.Contains("Refused a message with a NUL character"));
  EXPECT_FALSE(log_.Contains("50") || log_.Contains("secret")) << "no chat text is logged";
}

TEST_F(ChatXtHandlerTest, ATradeTurnsTypedChatAndPhrasesIntoTheirTradeKinds) {
  // An empty trade is enough, since it is its presence that changes the types: typed chat goes
  // from 0 to 15 and phrases from 1 to 16, while emotes stay at 2.
  TradeManager::currentTrade = std::make_shared<TradeInfo>();
  ChatXtHandler::SendTypedChatMessage("deal?");
  ChatXtHandler::SendBubbleChatMessage("4455");
  ChatXtHandler::SendEmote("123");
  EXPECT_EQ(Messages(), (Sent{{"deal?%15", -2}, {"4455%16", -2}, {"123%2", -2}}));
}

TEST_F(ChatXtHandlerTest, MentionsNameOnlyApprovedPlayersPresent) {
  Enter("bo", 12, UserNameStatus::Moderated, "Bo");
  Enter("roamer", 14, UserNameStatus::NewRoamling, "Roam");
  Enter("pip", 77, UserNameStatus::Moderated, "Pip Squeak");
  // Two avatars share one shown name, so "@Twin" cannot be tied to a single id and is removed.
  Enter("twin1", 30, UserNameStatus::Moderated, "Twin");
  Enter("twin2", 31, UserNameStatus::Moderated, "Twin");
  struct Case {
    const char* text;
    const char* sent;
    int32_t notices;
  };
  // A name is matched with its blanks taken out: "@PipSqueak" finds Pip Squeak, while "@Pip" alone
  // finds nobody. Each removed mention gives its own notice, so "@Gone hi @Gone" gives two. When a
  // mention was the whole text, nothing is left to send, but the notice still appears.
  const Case cases[] = {
      {"hey @Bo!", "hey @12!%0", 0},
      {"Bo, hi @Bo", "Bo, hi @12%0", 0},
      {"hey @Roam!", "hey !%0", 1},
      {"hi @PipSqueak", "hi @77%0", 0},
      {"hi @Pip", "hi %0", 1},
      {"@Twin look", " look%0", 1},
      {"@Gone hi @Gone", " hi %0", 2},
      {"@Gone", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Messages().clear();
    notices_.clear();
    ChatXtHandler::SendTypedChatMessage(c.text);
    // An empty expected text stands for no message at all, not for a message with empty text.
    EXPECT_EQ(Messages(), (*c.sent ? Sent{{c.sent, -2}} : Sent{}));
    // Builds as many copies of the notice as the case expects; the 4 at the end is its duration in
    // seconds.
    EXPECT_EQ(notices_, Lines(static_cast<size_t>(c.notices), "That player can't be mentioned 4"));
  }
}

TEST_F(ChatXtHandlerTest, WithNameBarsShowingUserNamesTheAccountNameIsTheKey) {
  AddDef("19938", {.kind = InventoryType::UserVar});
  UserInfo::Me::SetUserVar("19938", 8, false, true);  // bit 3 of the settings
  ASSERT_TRUE(UserInfo::Me::BarIsUserName());
  // The account name and the shown name differ on purpose. "@bo" becomes "@12", while "@ShinyBo",
  // which would match by avatar name, is removed with one notice and leaves a trailing blank.
  Enter("bo", 12, UserNameStatus::Moderated, "Shiny Bo");
  ChatXtHandler::SendTypedChatMessage("@bo @ShinyBo");
  EXPECT_EQ(Messages(), (Sent{{"@12 %0", -2}}));
  EXPECT_EQ(notices_.size(), 1u);
}

TEST(ChatXtHandlerOfflineTest, OfflineChatComesBackAsTypedChatOfTheLocalPlayer) {
  TestSupport::NetHarness net(true, 1.0 / 60.0, TestSupport::NetHarness::Server::Live);
  auto* loading = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
  loading->InitInternal();
  UserInfo::Me::SetUser(UserInfo::Create("me", UserNameStatus::Moderated, 9));
  // From here on chat goes to the fake server, which is marked as connected by hand because the
  // test makes no login.
  net.network().SetServerMode(ServerMode::FakeServer);
  net.fakeServer().isConnected = true;
  Lines chats;
  CoreMessageManager::AddListener<IMessage>("Network.uct", MessageCallback<IMessage>([&](IMessage& m) {
                                              const auto& chat = static_cast<ChatTypedMessage&>(m);
                                              chats.push_back(chat.TypedMessage + " #" + chat.GetTag());
                                            }));
  ChatXtHandler::SendTypedChatMessage("hi");
  // The fake server is updated by hand once per frame. The loop stops at the first reply and gives
  // up after five frames, so a missing reply fails the size check below and does not hang the
  // test.
  for (int i = 0; i < 5 && chats.empty(); ++i) {
    net.t().Frames(1);
    net.fakeServer().MUpdate();
  }
  ASSERT_EQ(chats.size(), 1u);
  // The tag 9 is the server id given to the local player above, which shows that the reply names
  // the sender.
  EXPECT_EQ(chats[0], "hi #9");
  loading->DeinitInternal();
  // No fixture cleans up here, so the static player and user registry are reset by hand for the
  // tests that follow.
  UserInfo::Me::SetUser(nullptr);
  UserInfo::Clear();
}

}  // namespace
