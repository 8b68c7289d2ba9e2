/*
 * Feeds room replies to the router as ready-split field lists and checks what follows from them:
 * posted messages, player and HUD state, log lines and further requests. The fixture builds a
 * small set of levels and one den, records success and failure messages as short strings, and
 * reads outgoing requests from the network harness. Many tests first request a join, so that they
 * can see whether the reply ends the pending join or keeps it for a retry. Much of the state
 * involved is static, so the fixture's destructor, and in places the test itself, must put it back
 * before the next test runs.
 */
#include "net/handlers/room/RoomHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalSettingsEnums.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/DenChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/RoomJoinMessage.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/replies/XtRouter.h"
#include "net/replies/room/GenericItemInfoMessage.h"
#include "net/replies/room/RoomJoinFailedMessage.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "net/requests/DenRoomXtHandler.h"
#include "net/requests/RoomXtHandler.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "support/client/NetHarness.h"
#include "ui/hud/UI_HUD.h"
#include "util/InvariantNumber.h"
#include "world/RoomManager.h"

namespace {

using Fields = std::vector<std::string>;

// Level names are written with slashes, while room names use dots: "world/village" is joined as
// "world.village#2" when the shard is 2. Joins look levels up by id, so a level a test needs must
// be cached here first.
void AddLevel(LevelChartData& chart, const char* id, const char* name, ELevelType type) {
  auto level = std::make_shared<LevelDef>();
  level->defID = id;
  level->defName = name;
  level->levelType = type;
  chart.CacheDef(level);
}

// The harness member is built before the constructor body runs and destroyed after the destructor
// body, so both bodies can rely on a live runtime. Listeners and hooks capture the fixture, which
// is why the popup hook and the ItemDefs hooks are taken down again in the destructor.
class RoomHandlerTest : public ::testing::Test {
 protected:
  RoomHandlerTest() {
    loading = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading->InitInternal();
    // With queueing off, a message reaches its listeners during the send, so the tests can check
    // results straight after a reply without running frames.
    LoadingManager::SetQueueMessages(false);
    UserInfo::Me::SetUser(UserInfo::Create("bo", UserNameStatus::Moderated, 1));
    UserInfo::Me::Shard = 2;
    auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
    levels->SetInstance();
    AddLevel(*levels, "1446", "world/village", ELevelType::WORLD);
    AddLevel(*levels, "18713", "tut/start", ELevelType::TUTORIAL);
    AddLevel(*levels, "700", "forest/glade", ELevelType::WORLD);
    AddLevel(*levels, "500", "dens/cosy", ELevelType::DEN);
    AddLevel(*levels, "600", "packs/hideout", ELevelType::HIDEOUT);
    AddLevel(*levels, "35194", "dens/preview", ELevelType::DEN);
    AddLevel(*levels, "28929", "dens/epic", ELevelType::DEN);
    auto* dens = Engine::GameObject::Create("dens")->AddComponent<DenChartData>();
    dens->SetInstance();
    // Den 42 points to level 500 and has name id 9001. The preview and epic den joins are expected
    // to resolve to this level instead of the one named in their reply.
    auto den = std::make_shared<DenDef>();
    den->defID = "42";
    den->levelRef = "500";
    den->localizedName = "9001";
    dens->CacheDef(den);
    net.server().Init();  // the connection manager follows the joins
    net.SetOnline(true, true);
    hud = Engine::GameObject::Create("UI_HUD")->AddComponent<UI_HUD>();
    // The text hooks return the id itself in brackets, so an expected string shows which text was
    // looked up. With arguments they are appended after colons: id 28956 with "alice" becomes
    // "[28956:alice]".
    ItemDefs::Hooks().localizedString = [](std::string_view id) { return "[" + std::string(id) + "]"; };
    ItemDefs::Hooks().localizedFormat = [](std::string_view id, const std::vector<std::string>& args) {
      std::string out = "[" + std::string(id);
      for (const std::string& a : args) out += ":" + a;
      return out + "]";
    };
    Xt::RoomHandler::queuePopupOK = [this](const std::string& text) { popups.push_back(text); };
    CoreMessageManager::AddListener<RoomJoinSuccessMessage>(
        "Network.rj.success", MessageCallback<RoomJoinSuccessMessage>([this](RoomJoinSuccessMessage& m) {
          // A success is recorded as level id, display name, name id in brackets, then room name.
          // Messages without a level are skipped, which keeps the joins faked by SetPreviousRoom
          // out of the list.
          if (m.LevelDef) successes.push_back(m.LevelDef->defID + " " + m.DisplayName + " [" + m.DisplayNameDefId + "] " + m.RoomName());
        }));
    CoreMessageManager::AddListener<RoomJoinFailedMessage>(
        "Network.rj.fail", MessageCallback<RoomJoinFailedMessage>([this](RoomJoinFailedMessage& m) {
          // A dash stands for an absent optional, so "- 17102" is a failure with a text id but no
          // message, and "A -" is one with a message but no text id.
          failures.push_back(m.ErrorMessage.value_or("-") + " " + m.ErrorDefId.value_or("-"));
        }));
  }
  // These values are static and outlive the fixture. A preview den id, a pack or a wishing well
  // override left behind would change the outcome of later tests.
  ~RoomHandlerTest() override {
    loading->DeinitInternal();
    Xt::RoomHandler::queuePopupOK = nullptr;
    ItemDefs::ResetHooks();
    PackManager::Clear();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    DenRoomXtHandler::DEN_PREVIEW_ROOM_DEF_ID = 0;
    RoomWishingWellProgressMessage::ApplyOverride(false, 0);
  }
  static void Reply(Fields fields) { Xt::XtRouter::OnStringMessage(std::make_shared<const Fields>(std::move(fields))); }
  // Builds a successful ten-field join reply. The "1" after the two leading fields marks success,
  // and the "3" near the end becomes the player's avatar inventory id. The name id defaults to
  // "0", which leaves the plain display name in use.
  static Fields Joined(const char* roomName, const char* levelId, const char* displayName, const char* defId = "0") {
    return {"rj", "0", "1", roomName, levelId, "17", displayName, defId, "3", "0"};
  }
  // Flattens each recorded request to the command and its parameters, separated by single spaces.
  // An empty parameter therefore shows up as two spaces in a row.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const SentRequest& r : net.Sent()) {
      std::string line = r.command;
      for (const std::string& p : r.parameters) line += " " + p;
      out.push_back(line);
    }
    return out;
  }
  // A room the player was in, as the connection manager records it after two joins.
  void SetPreviousRoom(const char* name) {
    // The order matters: the named room is joined first, and the join of "now#1" then turns it
    // into the previous room. The level is null because only the room name in the raw reply is of
    // interest here.
    for (const char* room : {name, "now#1"})
      CoreMessageManager::SendMessage(
          "Network.rj.success",
          RoomJoinSuccessMessage(nullptr, "", "", std::make_shared<const RoomJoinMessage>(std::make_shared<const Fields>(
                                                      Fields{"rj", "0", "1", room, "700", "5", "", "0", "3", "0"}))));
  }

  TestSupport::NetHarness net;
  LoadingManager* loading = nullptr;
  UI_HUD* hud = nullptr;
  std::vector<std::string> successes;
  std::vector<std::string> failures;
  std::vector<std::string> popups;
};

TEST_F(RoomHandlerTest, ASuccessfulJoinSetsShardAvatarAndTheHudName) {
  struct Case {
    Fields reply;
    int32_t shard;
    const char* success;
    const char* hudName;
  };
  // The shard comes from the number after "#", so "forest.glade#5" gives 5, and a name without one
  // gives -1. In the eleven-field reply the extra field wins: its "9" overrides the "#5" in the
  // name. A name id of "555" makes the HUD show the localized text, while an empty id or "0"
  // leaves "Glade".
  const Case cases[] = {
      {Joined("forest.glade#5", "700", "Glade"), 5, "700 Glade [0] forest.glade#5", "Glade"},
      {Joined("forest.glade", "700", "Glade", "555"), -1, "700 Glade [555] forest.glade", "[555]"},
      {{"rj", "0", "1", "forest.glade#5", "700", "17", "Glade", "", "3", "9", "0"}, 9, "700 Glade [] forest.glade#5",
       "Glade"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.success);
    successes.clear();
    // Leaves a join pending, so that the check after the reply proves the success cleared it.
    RoomXtHandler::RequestJoinRoom("forest.glade#2", false, false);
    Reply(c.reply);
    EXPECT_EQ(successes, std::vector<std::string>{c.success});
    EXPECT_EQ(UserInfo::Me::Shard, c.shard);
    EXPECT_EQ(UserInfo::Me::AvatarInvId, 3);
    EXPECT_EQ(hud->RoomName(), c.hudName);
    EXPECT_FALSE(RoomXtHandler::IsJoinPending());
  }
  EXPECT_TRUE(failures.empty());
}

// Calling ListenForJoins twice must still record one level load per join, or the list would hold
// "500" twice. Listening also installs the callback through which the router asks for the current
// level type, and stopping removes it.
TEST_F(RoomHandlerTest, TheRoomManagerFollowsTheJoins) {
  RoomManager::ListenForJoins();
  RoomManager::ListenForJoins();  // listens once
  Reply(Joined("dens.cosy#2", "500", "Den"));
  EXPECT_EQ(RoomManager::LevelLoads(), std::vector<std::string>{"500"});
  EXPECT_EQ(RoomManager::currentLevelID, std::optional<std::string>("500"));
  EXPECT_EQ(RoomManager::CurrentRoomName, "dens.cosy#2");
  ASSERT_NE(Xt::RouteSeams::currentLevelType, nullptr);
  EXPECT_EQ(Xt::RouteSeams::currentLevelType(), 2) << "the router sees the den level";
  // "SSJ" brings its own text id, 18666. "A" is posted without one, and the room manager then
  // records the general 17102.
  Reply({"rj", "0", "0", "SSJ"});
  Reply({"rj", "0", "0", "A"});
  EXPECT_EQ(RoomManager::JoinFailures(), (std::vector<std::string>{"18666", "17102"}));
  RoomManager::StopListeningForJoins();
  EXPECT_EQ(Xt::RouteSeams::currentLevelType, nullptr);
  // The fixture does not reset the room manager, so its level, lists and room name are cleared by
  // hand.
  RoomManager::SetCurrentLevel(nullptr);
  RoomManager::LevelLoads().clear();
  RoomManager::JoinFailures().clear();
  RoomManager::CurrentRoomName.clear();
}

// The reply itself reports success, but level 999 is not in the chart. The join then ends as a
// failure with no server message and the general text 17102, and it must not stay pending, since
// that would block the next request.
TEST_F(RoomHandlerTest, AnUnknownLevelFailsTheJoin) {
  RoomXtHandler::RequestJoinRoom("x#1", false, false);
  Reply(Joined("x#1", "999", "X"));
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(failures, std::vector<std::string>{"- 17102"});
  EXPECT_TRUE(net.t().log().Contains("Error loading level def for room join! levelDefID=999"));
  EXPECT_FALSE(RoomXtHandler::IsJoinPending());
}

// Three rooms whose names are not taken from the reply. Level 35194 uses the preview den id, 42,
// and so becomes level 500 with name 9001. In "epic|42,dana#3" the den id stands between the bar
// and the comma and the owner between the comma and "#". Both drop the reply's name id, whereas
// the hideout keeps its level and "0" and shows the pack's name.
TEST_F(RoomHandlerTest, DenPreviewEpicDenAndHideoutNames) {
  DenRoomXtHandler::DEN_PREVIEW_ROOM_DEF_ID = 42;
  auto pack = std::make_shared<PackInfo>();
  pack->name = "Wolves";
  pack->nameStatus = PackNameStatus::MODERATED;
  PackManager::AssignPack(pack);
  Reply(Joined("preview#1", "35194", "Preview", "77"));
  Reply(Joined("epic|42,dana#3", "28929", "Epic", "78"));
  Reply(Joined("hideout_9", "600", "Hideout"));
  EXPECT_EQ(successes, (std::vector<std::string>{"500 [9001] [] preview#1", "500 [28957:dana] [] epic|42,dana#3",
                                                 "600 [45103:Wolves] [0] hideout_9"}));
  EXPECT_EQ(hud->RoomName(), "[45103:Wolves]");
}

TEST_F(RoomHandlerTest, DenOwnersByName) {
  // The player's own den, in other letter case: no avatar asked.
  Reply(Joined("denbo#2", "500", "BO"));
  EXPECT_EQ(hud->RoomName(), "[21145]");
  // A known owner.
  UserInfo::Create("alice", UserNameStatus::Moderated, 5);
  Reply(Joined("denalice#2", "500", "alice"));
  EXPECT_EQ(hud->RoomName(), "[28956:alice]");
  EXPECT_EQ(hud->currentDenOwnerUsername, "alice");
  EXPECT_TRUE(Sent().empty());
  // An unknown owner: the HUD shows the name until the avatar answer names the owner.
  Reply(Joined("dencarl#2", "500", "carl"));
  EXPECT_EQ(Sent(), std::vector<std::string>{"ag carl 0"});
  EXPECT_EQ(hud->RoomName(), "carl");
  // The user has to exist before the answer is posted, because the HUD text is rebuilt from the
  // known user while the message is being handled.
  UserInfo::Create("carl", UserNameStatus::Moderated, 6);
  CoreMessageManager::SendMessage("Network.ag", XtMessage(std::make_shared<const Fields>(Fields{"ag", "0", "carl"})));
  EXPECT_EQ(hud->RoomName(), "[28956:carl]");
  EXPECT_EQ(hud->currentDenOwnerUsername, "carl");
  // Puts an unrelated name on the HUD, so that a listener still waiting for carl would be noticed
  // when it overwrote the name on the second answer.
  hud->SetRoomName("elsewhere", "");
  CoreMessageManager::SendMessage("Network.ag", XtMessage(std::make_shared<const Fields>(Fields{"ag", "0", "carl"})));
  EXPECT_EQ(hud->RoomName(), "elsewhere") << "the listener heard one answer only";
  // The third entry still says "carl" because the success was posted before the avatar answer
  // came, and the later answer changes the HUD alone.
  EXPECT_EQ(successes, (std::vector<std::string>{"500 [21145] [0] denbo#2", "500 [28956:alice] [0] denalice#2",
                                                 "500 carl [0] dencarl#2"}));
}

TEST_F(RoomHandlerTest, FailureCodesChooseTheTextToShow) {
  struct Case {
    Fields reply;
    const char* failure;
    std::vector<std::string> popups;
  };
  // For "LC" the number after the code picks an inner text, which is localized and then placed in
  // text 44497: "2" gives "[44497:[27433]]". That failure carries no text id of its own. An "N"
  // whose address is the word "null" counts as an ordinary failure with 17102 and starts no server
  // switch.
  const Case cases[] = {
      {{"rj", "0", "0", "SSJ"}, "SSJ 18666", {}},
      {{"rj", "0", "0", "This room is currently full"}, "This room is currently full 17101", {}},
      {{"rj", "0", "0", "HWL"}, "HWL 45191", {}},
      {{"rj", "0", "0", "P"}, "P 43898", {}},
      {{"rj", "0", "0", "BSJ"}, "BSJ 17102", {}},
      {{"rj", "0", "0", "what"}, "what 17102", {}},
      {{"rj", "0", "0", "A"}, "A -", {}},
      {{"rj", "0", "0", "LC", "2"}, "LC -", {"[44497:[27433]]"}},
      {{"rj", "0", "0", "LC", "6"}, "LC -", {"[44497:[39857]]"}},
      {{"rj", "0", "0", "N", "null"}, "- 17102", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    failures.clear();
    popups.clear();
    RoomXtHandler::RequestJoinRoom("plaza#2", false, false);
    Reply(c.reply);
    EXPECT_EQ(failures, std::vector<std::string>{c.failure});
    EXPECT_EQ(popups, c.popups);
    EXPECT_FALSE(RoomXtHandler::IsJoinPending());
  }
  EXPECT_EQ(net.real().serverHost, "") << "no address, no switch";
}

// This code is not reported as a failure. The handler asks for level 1446 on the player's current
// shard, 2, and the new room takes over as the pending join.
TEST_F(RoomHandlerTest, DefaultLevelAgainAfterDPFM) {
  RoomXtHandler::RequestJoinRoom("plaza#2", false, false);
  // Drops the original request, so that the list shows just what the reply itself caused.
  net.Sent().clear();
  Reply({"rj", "0", "0", "DPFM"});
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{"rj world.village#2 0"});
  EXPECT_EQ(RoomXtHandler::joinRoomName, "world.village#2");
}

// An "N" reply with an address posts no failure and leaves the pending name as it is, including
// "@n1". The retry waits for the switch message and sends the name without that ending. The second
// switch message sends nothing, so the handler listens for one switch at a time.
TEST_F(RoomHandlerTest, ANodeSwitchKeepsTheJoinForItsRetry) {
  RoomXtHandler::RequestJoinRoom("plaza#2@n1", false, false);
  net.Sent().clear();
  Reply({"rj", "0", "0", "N", "10.1.2.3"});
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(RoomXtHandler::joinRoomName, "plaza#2@n1");
  CoreMessageManager::SendMessage("Network.OnSwitchServer");
  EXPECT_EQ(Sent(), std::vector<std::string>{"rj plaza#2 0"});
  EXPECT_FALSE(RoomXtHandler::IsJoinPending());
  CoreMessageManager::SendMessage("Network.OnSwitchServer");
  EXPECT_EQ(Sent().size(), 1u) << "one retry per switch";
}

TEST_F(RoomHandlerTest, TheRetryFollowsTheKindOfJoin) {
  struct Case {
    const char* pending;
    RoomJoinType type;
    const char* previous;
    std::vector<std::string> sent;
  };
  // A pending name lets the join type choose the command: Den repeats "dj" with the name, Hideout
  // sends "hj" and None sends "rj". With no pending name the type is ignored and the previous
  // room's name decides: "hideout_7" gives "hj", "denbob" gives "dj" with an empty first
  // parameter, and other names give "rjtl". Cases without a previous room stand first because
  // nothing here erases one already recorded.
  const Case cases[] = {
      {"", RoomJoinType::None, nullptr, {"rjtl"}},
      {"denalice", RoomJoinType::Den, nullptr, {"dj denalice 0 0 -1"}},
      {"hideout_3", RoomJoinType::Hideout, "plaza#1", {"hj"}},
      {"", RoomJoinType::Hideout, "plaza#1", {"rjtl"}},  // nothing pending: the previous room decides
      {"", RoomJoinType::None, "hideout_7", {"hj"}},
      {"", RoomJoinType::None, "denbob", {"dj  0 0 -1"}},
      {"", RoomJoinType::None, "beach#2", {"rjtl"}},
      {"plaza#4", RoomJoinType::None, "beach#2", {"rj plaza#4 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pending) + "/" + (c.previous ? c.previous : ""));
    if (c.previous) SetPreviousRoom(c.previous);
    RoomXtHandler::joinRoomName = c.pending;
    RoomXtHandler::roomJoinType = c.type;
    net.Sent().clear();
    // Calls the handler directly, since no "N" reply has been received here to make it listen for
    // the switch.
    Xt::RoomHandler::OnSwitchServer(*std::make_shared<Message>("Network.OnSwitchServer"));
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_FALSE(RoomXtHandler::IsJoinPending());
    EXPECT_EQ(RoomXtHandler::roomJoinType, RoomJoinType::None);
  }
}

// A "1" leads to a join of level 18713. Tutorial rooms end in "|tutorial" and the user name where
// world rooms have a shard, so each player gets a room name of their own.
TEST_F(RoomHandlerTest, TutorialJoinOnSuccessOnly) {
  Reply({"rjt", "0", "0"});
  EXPECT_TRUE(Sent().empty());
  Reply({"rjt", "0", "1"});
  EXPECT_EQ(Sent(), std::vector<std::string>{"rj tut.start|tutorialbo 0"});
}

TEST_F(RoomHandlerTest, WishingWellAndTrickOrTreat) {
  std::vector<std::string> wells;
  CoreMessageManager::AddListener<RoomWishingWellProgressMessage>(
      MessageCallback<RoomWishingWellProgressMessage>([&](RoomWishingWellProgressMessage& m) {
        wells.push_back(Invariant::ToString(m.Completion) + (m.WellRevealed() ? " revealed" : ""));
      }));
  Reply({"wp", "0", "1.0"});
  Reply({"wp", "0", "0.99"});
  // The override replaces the value from the reply, so the "1.0" that follows is seen as 0.25 and
  // the well is not revealed. On the production tier the same reply turns the override off and its
  // own value counts again.
  RoomWishingWellProgressMessage::ApplyOverride(true, 0.25f);
  Reply({"wp", "0", "1.0"});
  EXPECT_TRUE(RoomWishingWellProgressMessage::useDebugOverride);
  net.network().serverTier = ServerTier::PROD;
  Reply({"wp", "0", "1.0"});
  EXPECT_FALSE(RoomWishingWellProgressMessage::useDebugOverride) << "production switches the override off";
  EXPECT_EQ(wells, (std::vector<std::string>{"1 revealed", "0.99", "0.25", "1 revealed"}));

  std::vector<int64_t> totals;
  CoreMessageManager::AddListener<RoomTrickOrTreatMessage>(
      MessageCallback<RoomTrickOrTreatMessage>([&](RoomTrickOrTreatMessage& m) {
        totals.push_back(m.WasTreat ? m.TotalCandy() : -m.TotalCandy());
      }));
  Reply({"rttr", "0", "1", "5", "3"});
  // 2147483647 + 1 does not fit in 32 bits, so the total has to be added up in 64. The listener
  // negates it because this reply is not a treat.
  Reply({"rttr", "0", "0", "2147483647", "1"});
  EXPECT_EQ(totals, (std::vector<int64_t>{8, -2147483648}));
}

TEST_F(RoomHandlerTest, RoomObjectRepliesArePostedAsRead) {
  std::vector<std::string> seen;
  CoreMessageManager::AddListener<RoomItemCreateMessage>(MessageCallback<RoomItemCreateMessage>(
      [&](RoomItemCreateMessage& m) { seen.push_back("ric " + m.UUID + " " + m.ObjectDefId); }));
  // The last argument ties the listener to one item, so the use of "u-1" must not reach it.
  CoreMessageManager::AddListener<RoomItemUseMessage>(
      MessageCallback<RoomItemUseMessage>([&](RoomItemUseMessage& m) { seen.push_back("riu " + m.ItemUUID); }),
      "u-2");
  CoreMessageManager::AddListener<RoomPaintseedTreeMessage>(MessageCallback<RoomPaintseedTreeMessage>(
      [&](RoomPaintseedTreeMessage& m) { seen.push_back(m.AvailableToHarvest ? "rpta yes" : "rpta no"); }));
  CoreMessageManager::AddListener<RoomDailyInteractableMessage>(MessageCallback<RoomDailyInteractableMessage>(
      [&](RoomDailyInteractableMessage& m) { seen.push_back(m.InteractableAvailable ? "rdia yes" : "rdia no"); }));
  Reply({"ric", "0", "u-1", "3300"});
  Reply({"riu", "0", "u-1"});  // another item's listener
  Reply({"riu", "0", "u-2"});
  // Availability is not parsed as a number: "0" means no, while "yes" is accepted just as "1" is.
  Reply({"rpta", "0", "0"});
  Reply({"rpta", "0", "yes"});
  Reply({"rdia", "0", "1"});
  EXPECT_EQ(seen, (std::vector<std::string>{"ric u-1 3300", "riu u-2", "rpta no", "rpta yes", "rdia yes"}));
}

// An item that can't be built is still announced, with a null item, so listeners have to check for
// null. Type 3 is known by name and logged as DenRoom, while 77 has no name and is logged as the
// number.
TEST_F(RoomHandlerTest, GenericItemInfoOfAnUnknownTypeIsStillPosted) {
  std::vector<std::string> seen;
  CoreMessageManager::AddListener<GenericItemInfoMessage>(MessageCallback<GenericItemInfoMessage>(
      [&](GenericItemInfoMessage& m) { seen.push_back(std::string(m.Item ? "item" : "none") + (m.IsMine() ? " mine" : "")); }));
  UserInfo::Me::DbUserId = 44;
  Reply({"gii", "44", "44", "3", "junk"});
  Reply({"gii", "0", "12", "77"});
  EXPECT_EQ(seen, (std::vector<std::string>{"none mine", "none"}));
  EXPECT_TRUE(net.t().log().Contains(
      "Unable to parse item from trade generic item info message, since it's an invalid type! Type: DenRoom"));
  EXPECT_TRUE(net.t().log().Contains("invalid type! Type: 77"));
  // The fixture does not restore this id, so the test does.
  UserInfo::Me::DbUserId = 0;
}

TEST_F(RoomHandlerTest, ShortOrNonNumericRepliesFailInTheReader) {
  struct Case {
    Fields reply;
    bool format;
  };
  // A missing field gives XtReadError and a field that is present but not a number gives
  // FormatError. The shard counts as well: "plaza#x" has enough fields but fails on its suffix.
  const Case cases[] = {
      {{"rj", "0", "1", "plaza#1", "700"}, false},
      {{"rj", "0", "1", "plaza#1", "700", "x", "P", "0", "3", "0"}, true},
      {{"rj", "0", "1", "plaza#x", "700", "5", "P", "0", "3", "0"}, true},
      {{"rj", "0", "0", "LC", "two"}, true},
      {{"rj", "0", "0", "N"}, false},
      {{"rttr", "0", "1", "five", "3"}, true},
      {{"wp", "0"}, false},
      {{"gii", "0", "12"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.size());
    if (c.format) EXPECT_THROW(Reply(c.reply), Invariant::FormatError);
    else EXPECT_THROW(Reply(c.reply), XtReadError);
  }
  // The exception must come before anything is posted, so a half-read reply reaches neither the
  // success nor the failure listeners.
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(failures.empty());
}

}  // namespace
