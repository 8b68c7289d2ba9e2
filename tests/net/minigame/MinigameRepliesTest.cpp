// Lobby and mini-game replies through the delivery point: what reaches the bus, what the
// invitation popup is given, the gem serial, and replies cut short or with text in a number field
// dropped without a change. (The microgame replies are tested with their windows, in
// ui/microgames.)
#include "net/handlers/minigame/MinigameHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/LobbyInfo.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/UI_Popup_GameInvite.h"
#include "model/ModelFixture.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/minigame/LobbyMessages.h"
#include "net/handlers/minigame/MicrogameHandler.h"
#include "net/requests/MinigameXtHandler.h"
#include "support/client/NetHarness.h"
#include "ui/account/UI_Window_Account_Register.h"

namespace {

using Lines = std::vector<std::string>;
using FieldsPtr = std::shared_ptr<const std::vector<std::string>>;

// The separator depends on whether anything has been collected yet: "mm", "-1" becomes "mm", then
// "mm%-1". Leading empty fields therefore leave no mark. The pointer is dereferenced unchecked, so
// it must not be null.
std::string Joined(const FieldsPtr& fields) {
  std::string out;
  for (const std::string& f : *fields) out += (out.empty() ? "" : "%") + f;
  return out;
}

// Each player adds a leading space, then name/status, as in " Bo/2 Cy/0". An empty lobby adds
// nothing, so the caller can append the result directly.
std::string Players(const LobbyInfo& lobby) {
  std::string out;
  for (const UsernameInfo& p : lobby.players)
    out += " " + p.userName + "/" + std::to_string(static_cast<int32_t>(p.status));
  return out;
}

// Turns what reaches the bus into text lines. Arrive feeds a raw reply to the delivery point, the
// listeners set in SetUp pass the resulting message to Record or Lobby, and the tests compare
// posts_ in order.
class MinigameRepliesTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // The texts the tests look for: the first is the message of a join refused with "cf", the
    // other two replace the inviter's name for invitation statuses 1 and 0.
    texts_ = {{"33373", "Game is full"}, {"2525", "A new player"}, {"20970", "A guest"}};
    MinigameXtHandler::Init();
    // The request state is static and outlives a test, so the wait flag, the gem state and the
    // open invitations are reset here and again in TearDown.
    MinigameXtHandler::waitingForMp = false;
    UI_Popup_GameInvite::CloseAll();
    Xt::MicrogameHandler::_lastStartedGameDefId.clear();
    // These keys carry a generic Message with named parameters and are written down by Record. The
    // lobby keys below carry typed messages instead and need the IMessage listener.
    for (std::string_view key : {NetworkEventID::OnMinigameJoin, NetworkEventID::OnMinigameStart,
                                 NetworkEventID::OnMinigameMessage, NetworkEventID::OnMinigameLeave,
                                 NetworkEventID::OnMinigamePayment, NetworkEventID::OnPvpInviteCancel})
      CoreMessageManager::AddListener(key, MessageCallback<Message>([this](Message& m) { Record(m); }));
    for (std::string_view key : {NetworkEventID::OnLobbyInfo, NetworkEventID::OnLobbyJoined,
                                 std::string_view("LobbyListMessage"), NetworkEventID::OnLobbyLeave,
                                 NetworkEventID::OnLobbyUpdate, NetworkEventID::OnLobbyCountdown,
                                 NetworkEventID::OnLobbyAbort})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Lobby(m); }));
  }
  void TearDown() override {
    MinigameXtHandler::Init();
    MinigameXtHandler::waitingForMp = false;
    UI_Popup_GameInvite::CloseAll();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  // The parameter type follows from the key: joins have a bool and a text, payments a bool,
  // invitation answers a text, and the rest the shared field list. A key added to the SetUp list
  // needs its branch here if it carries something else.
  void Record(Message& m) {
    const std::string& key = m.EventId();
    const auto success = [&] { return std::string(m.GetParam<bool>("success") ? " true" : " false"); };
    const auto text = [&] { return " [" + m.GetParam<std::string>("message") + "]"; };
    std::string line = key;
    if (key == NetworkEventID::OnMinigameJoin) line += success() + text();
    else if (key == NetworkEventID::OnMinigamePayment) line += success();
    else if (key == NetworkEventID::OnPvpInviteCancel) line += text();
    else line += " " + Joined(m.GetParam<FieldsPtr>("message"));
    posts_.push_back(line);
  }
  // Finds the payload type by trying casts. A message that matches none of them leaves just its
  // key, which is how "Network.la" gets its bare line.
  void Lobby(IMessage& m) {
    std::string line = m.EventId();
    if (auto* info = dynamic_cast<LobbyInfoMessage*>(&m)) {
      line += info->Success ? " ok" : " failed";
      // A failed reply has no lobby, so its line ends after the outcome.
      if (info->Lobby)
        line += " lobby " + std::to_string(info->Lobby->id) + " " + info->Lobby->miniGameDefId + " " +
                info->Lobby->owner.userName + " max " + std::to_string(info->Lobby->maxPlayers) +
                (info->Lobby->HasOption(LobbyInfo::LobbyOptions::PackOnly) ? " pack" : "") + Players(*info->Lobby);
    } else if (auto* list = dynamic_cast<LobbyListMessage*>(&m)) {
      for (const auto& lobby : list->Lobbies) line += " [" + std::to_string(lobby->id) + Players(*lobby) + "]";
    } else if (auto* update = dynamic_cast<LobbyUpdateMessage*>(&m)) {
      line += std::string(update->Joined ? " joined " : " left ") + update->UsernameInfo.userName + " owner " +
              update->NewOwnerUsernameInfo.userName;
    } else if (auto* countdown = dynamic_cast<LobbyCountdownMessage*>(&m)) {
      line += " " + std::to_string(countdown->SecondsUntilStart) + " " + countdown->InitiatorUsername;
    } else if (auto* leave = dynamic_cast<LobbyLeaveMessage*>(&m)) {
      line += leave->Success ? " ok" : " failed";
    }
    posts_.push_back(line);
  }
  // Splits at the percent signs, so "li%-1%0" arrives as three fields: code, "-1" and the first
  // value.
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  Lines posts_;
};

TEST_F(MinigameRepliesTest, LobbyPayloads) {
  Arrive("li%-1%0");
  Arrive("li%-1%1%12%300%Bo%2%4%2");
  Arrive("lj%-1%1%12%300%Bo%2%4%0%Bo%2%Cy%0");
  Arrive("lir%-1%0");
  // Two lobbies in one reply, each with its own player count: lobby 12 ends with count 1 and the
  // pair Bo, 2; lobby 13 ends with count 0. The "lj" reply above has no such count, and its pairs
  // run to the end of the fields.
  Arrive("lir%-1%2%12%300%Bo%2%4%0%1%Bo%2%13%301%Cy%0%2%1%0");
  // A leave result of 2 is reported as failed.
  Arrive("ll%-1%2");
  Arrive("lu%-1%1%Cy%0%Bo%2");
  Arrive("lcd%-1%5%Bo");
  Arrive("la%-1");
  EXPECT_EQ(posts_, (Lines{"Network.li failed", "Network.li ok lobby 12 300 Bo max 4 pack",
                           "Network.lj ok lobby 12 300 Bo max 4 Bo/2 Cy/0", "LobbyListMessage",
                           "LobbyListMessage [12 Bo/2] [13]", "Network.ll failed", "Network.lu joined Cy owner Bo",
                           "Network.lcd 5 Bo", "Network.la"}));
}

TEST_F(MinigameRepliesTest, BrokenLobbyRepliesAreDroppedAndLogged) {
  // In turn: the options field is missing, the lobby id is text, two players are promised but one
  // is given, a player lacks a status, and the countdown is text. None may post a half-read lobby.
  for (const char* line : {"li%-1%1%12%300%Bo%2%4", "li%-1%1%x%300%Bo%2%4%0", "lir%-1%1%12%300%Bo%2%4%0%2%Bo%2",
                           "lj%-1%1%12%300%Bo%2%4%0%Cy", "lcd%-1%soon%Bo"}) {
    SCOPED_TRACE(line);
    log_.Clear();
    Arrive(line);
    EXPECT_TRUE(posts_.empty());
    // The reply code is cut out of the case itself, up to the first percent sign, so "lir%-1..."
    // must be logged as "Reply lir failed".
    EXPECT_TRUE(log_.Contains("Reply " + std::string(line).substr(0, std::string(line).find('%')) + " failed"))
        << log_.Dump();
  }
}

TEST_F(MinigameRepliesTest, JoinOutcomesAndGameMessages) {
  // The two refusals differ: "pf" posts an empty text, while "cf" posts the "Game is full" text.
  Arrive("mj%-1%pf");
  Arrive("mj%-1%cf");
  Arrive("mj%-1%1");
  // Set by hand so that the start reply has something to clear.
  MinigameXtHandler::waitingForMp = true;
  Arrive("ms%-1%300");
  EXPECT_FALSE(MinigameXtHandler::waitingForMp);
  Arrive("mm%-1%throw%5");
  Arrive("ml%-1%300");
  Arrive("mpc%-1%1");
  Arrive("mpc%-1%0");
  // A number other than 1, here 2, still posts a payment that failed. Text in this field is
  // another matter: the reply is then dropped, as the bad-reply test shows.
  Arrive("mpc%-1%2");
  EXPECT_EQ(posts_, (Lines{"Network.mj false []", "Network.mj false [Game is full]", "Network.mj true []",
                           "Network.ms ms%-1%300", "Network.mm mm%-1%throw%5", "Network.ml ml%-1%300",
                           "Network.mpc true", "Network.mpc false", "Network.mpc false"}));
}

TEST_F(MinigameRepliesTest, InvitationsShowTheInviterOrDeclineDuringRegistration) {
  struct Case {
    const char* status;
    // The inviter's status picks the shown name: 1 and 0 give general texts that hide the name,
    // while 2 and -1 show "Bo" itself.
    const char* shown;
  } cases[] = {{"1", "A new player"}, {"0", "A guest"}, {"2", "Bo"}, {"-1", "Bo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Closing the previous popup keeps the count at one per case, so index 0 below is the
    // invitation of this case.
    UI_Popup_GameInvite::CloseAll();
    MinigameXtHandler::waitingForMp = true;
    Arrive(std::string("mp%-1%300%0%Bo%") + c.status);
    ASSERT_EQ(UI_Popup_GameInvite::OpenInvitations().size(), 1u);
    EXPECT_EQ(UI_Popup_GameInvite::OpenInvitations()[0].gameDefId, "300");
    EXPECT_EQ(UI_Popup_GameInvite::OpenInvitations()[0].shownName, c.shown);
    EXPECT_FALSE(MinigameXtHandler::waitingForMp);
  }
  // Accepting sends 0 as the answer and declining sends 1. This is also the first line sent, so
  // showing the four invitations answered nothing.
  UI_Popup_GameInvite::Answer(true);
  EXPECT_EQ(net_.SentLines(), Lines{"mp 300 0"});

  UI_Popup_GameInvite::CloseAll();
  // An open registration window makes the handler decline at once with "mp 301 1" instead of
  // opening a popup.
  UI_Window_Account_Register registering;
  registering.IsOpen = true;
  MinigameXtHandler::waitingForMp = true;
  Arrive("mp%-1%301%0%Bo%2");
  EXPECT_EQ(net_.SentLines(), (Lines{"mp 300 0", "mp 301 1"}));
  EXPECT_TRUE(UI_Popup_GameInvite::OpenInvitations().empty());
  EXPECT_TRUE(MinigameXtHandler::waitingForMp) << "declined by itself: the wait is not touched";
  EXPECT_TRUE(posts_.empty());
}

// Fourth-field values 1 and 2 are answers to an invitation, unlike 0, which brings a new one. Each
// posts its number; the open popup is closed and the wait ended.
TEST_F(MinigameRepliesTest, OtherInvitationAnswersPostAndCloseThePopups) {
  UI_Popup_GameInvite::Open("300", "Bo");
  MinigameXtHandler::waitingForMp = true;
  Arrive("mp%-1%300%1");
  Arrive("mp%-1%300%2");
  EXPECT_EQ(posts_, (Lines{"Nework.mpic [1]", "Nework.mpic [2]"}));
  EXPECT_TRUE(UI_Popup_GameInvite::OpenInvitations().empty());
  EXPECT_FALSE(MinigameXtHandler::waitingForMp);
}

TEST_F(MinigameRepliesTest, BadGemAndPaymentRepliesKeepTheSerialAndPostNothing) {
  MinigameXtHandler::serialGems = 44;
  // Covers missing fields, text in number fields and 99999999999, which is beyond the 32-bit
  // maximum of 2147483647. Each must fail before it changes anything, so the serial stays at 44
  // through the loop.
  for (const char* line : {"mg%-1", "mg%-1%abc", "mg%-1%99999999999", "mpc%-1%yes", "mpc%-1", "mp%-1%300%0%Bo%x",
                           "mp%-1%300"}) {
    SCOPED_TRACE(line);
    log_.Clear();
    Arrive(line);
    EXPECT_EQ(MinigameXtHandler::serialGems, 44);
    EXPECT_TRUE(log_.Contains(" failed")) << log_.Dump();
  }
  EXPECT_TRUE(posts_.empty());
  EXPECT_TRUE(UI_Popup_GameInvite::OpenInvitations().empty());
  Arrive("mg%-1%45");
  EXPECT_EQ(MinigameXtHandler::serialGems, 45) << "no award waits: only stored";
  EXPECT_TRUE(net_.SentLines().empty());
}

// A running game hears its sub-commands through its route table, then its general handler.
class DartsGame : public MiniGameBase {
  KVRT_TYPE(DartsGame, MiniGameBase, "minigametest.DartsGame")

 public:
  DartsGame() = default;
  // Copies the base part alone, so a copy starts with an empty heard list.
  DartsGame(const DartsGame& other) : MiniGameBase(other) {}
  Lines heard;

  // The recorded size counts the whole reply, including code and "-1": "mm%-1%score%9" is heard as
  // "general score 4".
  void HandleMessage(const std::string& subCommand, const Fields& list) override {
    heard.push_back("general " + subCommand + " " + std::to_string(list.size()));
  }
  void HandleStartMessage(const Fields& list) override { heard.push_back("start " + std::to_string(list.size())); }
  void HandleLeaveMessage(const Fields& list) override { heard.push_back("leave " + std::to_string(list.size())); }
  void HandleMinigamePaymentMessage(bool success) override { heard.push_back(success ? "paid" : "not paid"); }

 protected:
  // Three kinds of table entry: one sub-command, which is routed; none, whose method is not
  // called; and two, which is reported in the log and not routed. Sub-command parameters begin at
  // list[3], after the code, "-1" and the sub-command.
  std::vector<MessageMethod> MinigameMessageMethods() override {
    return {{"OnThrow", {{"throw"}}, [this](const Fields& list) { heard.push_back("throw " + list[3]); }},
            {"Helper", {}, [this](const Fields&) { heard.push_back("helper"); }},
            {"OnTwice", {{"a"}, {"b"}}, [this](const Fields&) { heard.push_back("twice"); }}};
  }
};

TEST_F(MinigameRepliesTest, ARunningGameRoutesItsSubCommands) {
  DartsGame* game = Engine::GameObject::Create("darts")->AddComponent<DartsGame>();
  EXPECT_EQ(MiniGameBase::baseInstance, game) << "the live game from its creation";
  // The table is checked when the component is created: the complaint about OnTwice is logged
  // before Subscribe is called.
  EXPECT_TRUE(net_.t().log().Contains("MinigameMessage Method cannot have more than one attribute assigned"));
  Arrive("mm%-1%throw%5");
  EXPECT_TRUE(game->heard.empty()) << "not subscribed yet";
  game->Subscribe();
  Arrive("ms%-1%300");
  Arrive("mm%-1%throw%5");
  Arrive("mm%-1%score%9");
  Arrive("mm%-1%a");
  // Without a sub-command there is nothing to route, and the general handler is not called either,
  // so this reply leaves no line.
  Arrive("mm%-1");
  Arrive("mpc%-1%1");
  Arrive("ml%-1");
  game->Unsubscribe();
  Arrive("mm%-1%throw%6");
  // "throw" appears twice because the routed method runs first and the general handler follows.
  // "a" reaches the general handler alone, since its entry was refused. The throw sent after
  // Unsubscribe is absent.
  EXPECT_EQ(game->heard, (Lines{"start 3", "throw 5", "general throw 4", "general score 4", "general a 3", "paid",
                                "leave 2"}));
  Engine::Object::DestroyImmediate(game->gameObject());
  EXPECT_EQ(MiniGameBase::baseInstance, nullptr);
}

}  // namespace
