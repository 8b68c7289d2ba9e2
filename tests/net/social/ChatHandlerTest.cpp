// Room chat and announcements arriving as reply lines through the router: which tagged bus
// message each chat type becomes, the mention rewrite back to shown names, and what each kind of
// announcement queues, shows or posts, with the relog delay drawn once.
#include "net/handlers/social/ChatHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "model/AvatarInfo.h"
#include "model/ModelFixture.h"
#include "net/ChatXtHandler.h"
#include "net/replies/XtRouter.h"
#include "net/replies/social/ChatMessages.h"
#include "net/requests/ChatType.h"
#include "support/client/NetHarness.h"
#include "ui/framework/QueuedPopup.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

using Lines = std::vector<std::string>;

// Sends chat and announcement lines through the router and compares what comes out as text. SetUp
// puts listeners on five bus keys, and Record turns each message into one line in posts_.
// On-screen notices go into the same list, so their order relative to bus messages is checked too,
// while popups are collected separately so that a test can press their buttons. The notice and
// popup hooks, the relog delay and the avatar and room records are static, so they are set or
// cleared around each test.
class ChatHandlerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LogInAs("me");
    // Shown texts by id. The part of an announcement after '|' fills {0}: "9001|5" becomes "Party
    // at 5".
    texts_ = {{"21156", "Relog within {0} minutes"}, {"21054", "Server"},  {"20491", "OK"},
              {"17520", "Later"},                    {"21052", "Update in {0}"}, {"33321", "Update"},
              {"17580", "No"},                       {"21049", "Drain in {0}"},  {"4455", "Hello!"},
              {"9001", "Party at {0}"}};
    ChatXtHandler::showNotice = [this](const std::string& text, float seconds) {
      posts_.push_back("notice " + text + " " + std::to_string(static_cast<int>(seconds)));
    };
    Xt::ChatHandler::popupQueued = [this](const QueuedPopupPtr& popup) { popups_.push_back(popup); };
    // -100 is the value while no delay is held. Tests compare against it to see whether a delay
    // was drawn or given up.
    Xt::ChatHandler::relogDelay = -100.0f;
    for (const char* key : {"Network.uct", "Network.ucb", "Network.AvatarShowEmote", "Network.ucpvp", "Network.sa"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Record(m); }));
  }
  void TearDown() override {
    ChatXtHandler::showNotice = nullptr;
    Xt::ChatHandler::popupQueued = nullptr;
    AvatarManager::ClearRegistry();
    RoomManager::Teleports().clear();
    RoomManager::LevelLoads().clear();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // The casts are tried one after another and each match appends its part, so a tagged message
  // gets its tag before its contents. A message that matches none is recorded by its event id
  // alone.
  void Record(IMessage& m) {
    std::string line = m.EventId();
    if (const auto* tagged = dynamic_cast<const ITaggedMessage*>(&m)) line += "#" + tagged->GetTag();
    if (const auto* typed = dynamic_cast<const ChatTypedMessage*>(&m))
      line += " " + typed->TypedMessage + " type " + std::to_string(static_cast<int>(typed->ChatType));
    if (const auto* bubble = dynamic_cast<const ChatBubbleMessage*>(&m)) line += " " + bubble->GetMessage();
    // Missing data and present data are written differently, so an emote without data cannot pass
    // for one with empty data.
    if (const auto* emote = dynamic_cast<const ChatEmoteMessage*>(&m))
      line += " " + emote->EmoteDefId + (emote->OptionalData ? " data " + *emote->OptionalData : " no data");
    if (const auto* pvp = dynamic_cast<const ChatHostPvpMessage*>(&m))
      line += " " + pvp->MinigameDefId + (pvp->IsClear ? " clear" : "");
    if (const auto* sa = dynamic_cast<const SystemAnnouncementMessage*>(&m)) line += " " + sa->LocalizationDefId;
    posts_.push_back(std::move(line));
  }
  // Puts an avatar in the room. Incoming mentions carry the server id and are rewritten to the
  // avatar's name, so "@12" turns into "@Bo" after Enter("bo", 12, "Bo").
  void Enter(const std::string& userName, int32_t serverId, const std::string& avatarName) {
    auto* actor = Engine::GameObject::Create("Avatar" + userName)->AddComponent<ActorBase>();
    actor->userInfo = UserInfo::Create(userName, UserNameStatus::Moderated, serverId);
    actor->userInfo->CurrentAvInfo = AvatarInfo::CreateEmptyAvatarInfo(avatarName);
    AvatarManager::Register(actor);
  }
  // Time passes in frames, 60 to the second, and the count is cut to a whole number: half a second
  // is 30 frames.
  void Wait(float seconds) { net_.t().Frames(static_cast<int>(seconds * 60.0f)); }
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  Lines Popups() const {
    Lines out;
    for (const auto& p : popups_) {
      std::string line = p->windowId + ": " + p->title + " / " + p->message;
      for (const auto& b : p->buttons) line += " [" + b + "]";
      out.push_back(line);
    }
    return out;
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  Lines posts_;
  std::vector<QueuedPopupPtr> popups_;
};

TEST_F(ChatHandlerTest, EachChatTypeBecomesItsTaggedMessage) {
  Enter("bo", 12, "Bo");
  Enter("pip", 5, "Pip");
  // A mention of an id with no avatar is dropped, so "@5 and @9" leaves "@Pip and " with its
  // trailing space. Types 1 and 16 both look the phrase up by its id. An emote splits at the first
  // '|', so "12|x|y" is emote 12 with data "x|y". For type 12, "0" clears the host and another id
  // sets it. Types 7 and 17 post nothing.
  const std::pair<const char*, Lines> cases[] = {
      {"uc%1%7%go @12%15", {"Network.uct#7 go @Bo type 0"}},
      {"uc%1%7%deal%15", {"Network.uct#7 deal type 15"}},
      {"uc%1%7%@5 and @9%0%0", {"Network.uct#7 @Pip and  type 0"}},
      {"uc%1%7%4455%1", {"Network.ucb#7 Hello!"}},
      {"uc%1%7%4455%16", {"Network.ucb#7 Hello!"}},
      {"uc%1%7%12|x|y%2", {"Network.AvatarShowEmote#7 12 data x|y"}},
      {"uc%1%7%12%2", {"Network.AvatarShowEmote#7 12 no data"}},
      {"uc%1%7%0%12", {"Network.ucpvp#7 0 clear"}},
      {"uc%1%7%900%12", {"Network.ucpvp#7 900"}},
      {"uc%1%7%jump%7", {}},
      {"uc%1%7%x%17", {}},
  };
  for (const auto& [line, posted] : cases) {
    SCOPED_TRACE(line);
    posts_.clear();
    Arrive(line);
    EXPECT_EQ(posts_, posted);
  }
}

TEST_F(ChatHandlerTest, EmptyChatIsLoggedAndBadChatFailsInTheReader) {
  // Two separators in a row make the text field present but empty, which is logged and posts
  // nothing; it does not throw like the lines below.
  Arrive("uc%1%7%%0");
  EXPECT_TRUE(posts_.empty());
  EXPECT_TRUE(log_.Contains("HandleChatResponse received empty chat data!"));
  // The type is missing in the first line, the sender is not a number in the second, and the type
  // is not a number in the third.
  for (const char* line : {"uc%1%7%hi", "uc%1%x%hi%0", "uc%1%7%hi%zero"}) {
    SCOPED_TRACE(line);
    EXPECT_ANY_THROW(Arrive(line));
  }
  EXPECT_TRUE(posts_.empty());
  EXPECT_FALSE(log_.Contains("hi")) << "no chat text is logged";
}

TEST_F(ChatHandlerTest, PlainAnnouncementsArePopupsOrNotices) {
  // The last field chooses the form. With "1" the text becomes an OK popup and nothing is posted;
  // with "0" it becomes a four-second notice followed by a Network.sa message.
  Arrive("ua%Server restarting%1");
  Arrive("ua%Server restarting%0");
  // The notice shows the filled-in text, while the bus message carries the bare id 9001 without
  // its argument. In the next line "0" has no text of its own and is shown as it is.
  Arrive("ua%9001|5%0");
  Arrive("ua%0%0");
  EXPECT_EQ(Popups(), (Lines{"UI_Popup_OK:  / Server restarting"}));
  EXPECT_EQ(posts_, (Lines{"notice Server restarting 4", "Network.sa Server restarting", "notice Party at 5 4",
                           "Network.sa 9001", "notice 0 4", "Network.sa 0"}));
  EXPECT_ANY_THROW(Arrive("ua%Server restarting"));
}

TEST_F(ChatHandlerTest, AForcedReloginAsksAndYesLogsInAgainAtTheRelogLevel) {
  // Any value other than -100 works here: it shows that a forced relogin discards a delay drawn
  // earlier.
  Xt::ChatHandler::relogDelay = 12.0f;
  Arrive("ua%__FORCE_RELOGIN__|3%1");
  EXPECT_EQ(Xt::ChatHandler::relogDelay, -100.0f);
  EXPECT_EQ(NetworkManager::DisconnectReason, DisconnectReason::Manual);
  ASSERT_EQ(Popups(), (Lines{"UI_Popup_YesNo: Server / Relog within 3 minutes [OK] [Later]"}));
  // Switched off first, so that finding it on afterwards can be put down to the yes button.
  NetworkManager::SetAutoLogin(false);
  popups_[0]->onClosed("btn_yes");
  EXPECT_EQ(net_.real().disconnects, 1);
  EXPECT_TRUE(NetworkManager::GetAutoLogin());
  EXPECT_EQ(RoomManager::Teleports(), Lines{"1470 0"});
}

TEST_F(ChatHandlerTest, UpdateAnnouncementsWaitOneDelayDrawnOnceAndReuseIt) {
  // A fixed seed makes the drawn delay the same on every run.
  Engine::Random::InitState(42);
  Arrive("ua%21052|10%0");
  // Before a draw the value is -100, so zero or more means that this announcement drew one.
  ASSERT_GE(Xt::ChatHandler::relogDelay, 0.0f);
  const float delay = Xt::ChatHandler::relogDelay;
  EXPECT_LE(delay, 45.0f);
  // Stops half a second short of the delay; the one-second wait below then ends half a second past
  // it, which brackets the moment the popup appears.
  Wait(delay - 0.5f);
  EXPECT_TRUE(popups_.empty()) << "the popup waits for the delay";
  Wait(1.0f);
  ASSERT_EQ(Popups(), (Lines{"UI_Popup_YesNo: Server / Update in 10 [Update] [No]"}));
  popups_[0]->onClosed("btn_no");
  EXPECT_EQ(Xt::ChatHandler::relogDelay, delay) << "a refusal keeps the delay";

  popups_.clear();
  // There is no '|' part this time, so {0} is filled with nothing and the popup reads "Drain in ".
  Arrive("ua%21049%0");
  EXPECT_EQ(Xt::ChatHandler::relogDelay, delay) << "the next announcement waits the same delay";
  Wait(delay + 0.5f);
  ASSERT_EQ(Popups(), (Lines{"UI_Popup_YesNo: Server / Drain in  [OK] [No]"}));
  // Forgets earlier requests, so that the list below holds just what the yes button sends.
  net_.Sent().clear();
  popups_[0]->onClosed("btn_yes");
  EXPECT_EQ(net_.SentLines(), Lines{"nd"}) << "the drain node hop is asked for";
  EXPECT_EQ(Xt::ChatHandler::relogDelay, -100.0f);
}

}  // namespace
