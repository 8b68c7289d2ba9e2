/*
 * Runs the live server manager against a scripted server on the local machine and checks the
 * frames sent, the state kept and the messages posted. A test starts an action, then runs frames
 * until a bus line or a number of received frames shows that the answer has come. Connecting must
 * finish with a key before log-ins and room requests go out, so most tests begin with that step.
 * The room id and the log-in callback are static and shared by all managers, unlike the key, user
 * id and room names, which are asked of the manager itself.
 */
#include "net/connection/RealServerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalSettingsEnums.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "net/LoginStatus.h"
#include "net/connection/SmartFoxClient.h"
#include "net/replies/RoomJoinMessage.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/replies/XtRouter.h"
#include "support/FrameWaits.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"

namespace {

using namespace std::string_literals;
using Fields = std::vector<std::string>;

// Written without the zero byte that ends a frame, because a plain C string would stop there; the
// fixture appends it when it registers the answer.
constexpr const char* kKeyAnswer = "<msg t='sys'><body action='rndK' r='-1'><k>key1</k></body></msg>";
constexpr const char* kKeyRequest = "<msg t='sys'><body action='rndK' r='-1'></body></msg>";

// Records the connection manager's bus messages as "key param...".
class RealServerBusLog {
 public:
  // Callbacks are kept beside their keys because removal needs the same callback that was added.
  RealServerBusLog() {
    for (const char* key : {"Network.OnSfsConnected", "Network.OnSfsConnectionLost", "Network.OnSfsLogin",
                            "Network.OnSfsLogout", "OnLogin"}) {
      callbacks_.emplace_back(key, MessageCallback<Message>([this, key](Message& m) { Record(key, m); }));
      CoreMessageManager::AddListener(key, callbacks_.back().second);
    }
  }
  // The callbacks point to this log, so a post after its destruction would reach freed memory if
  // they stayed registered.
  ~RealServerBusLog() {
    for (auto& [key, callback] : callbacks_) CoreMessageManager::RemoveListener(key, callback);
  }
  std::vector<std::string> lines;

 private:
  // Parameters are read just for the keys known to carry them: a success flag gives
  // "Network.OnSfsLogin true", a log-in status its number, as in "OnLogin -15". The other keys are
  // recorded bare.
  void Record(const std::string& key, Message& m) {
    std::string line = key;
    if (key == "Network.OnSfsConnected" || key == "Network.OnSfsLogin")
      line += m.GetParam<bool>("success") ? " true" : " false";
    if (key == "OnLogin") line += " " + std::to_string(static_cast<int32_t>(m.GetParam<LoginStatus>("status")));
    lines.push_back(line);
  }
  std::vector<std::pair<std::string, MessageCallback<Message>>> callbacks_;
};

// Member order matters. The server comes first, so its port is known when the constructor fills
// the environment and it outlives the client side. The bus log comes last and is therefore
// unhooked before the network goes away.
class RealServerManagerTest : public ::testing::Test {
 protected:
  RealServerManagerTest() {
    LoadingManager::SetQueueMessages(false);
    environment_.sfsURL = "127.0.0.1";
    environment_.sfsPort = server_.port();
    net_.network().SetConfig(environment_);
    // Registered for all tests, so each connection that asks for a key gets "key1".
    server_.Answer(kKeyRequest, kKeyAnswer + "\0"s);
  }

  // Runs frames, each with the manager's update (the core would run it), until `done`.
  bool Until(const std::function<bool()>& done) {
    // The condition is checked after the manager's update, so it sees what arrived in the same
    // frame.
    return RunFramesUntil(net_.t(), [&] {
      net_.server().MUpdate();
      return done();
    });
  }
  // Looks through all lines so far, so an old line satisfies it at once. Clear the log before
  // waiting for the same message again.
  bool BusGets(const std::string& line) {
    return Until([&] { return std::find(bus_.lines.begin(), bus_.lines.end(), line) != bus_.lines.end(); });
  }
  // Counts all frames since the server started, the key request included: the first frame after
  // connecting is number 2.
  bool ServerGets(size_t n) {
    return Until([&] { return server_.Frames().size() >= n; });
  }
  bool ConnectWithKey() {
    net_.server().Connect();
    return BusGets("Network.OnSfsConnected true");
  }

  ScriptedGameServer server_;
  TestSupport::NetHarness net_{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  KVRTServerEnvironment environment_;
  RealServerBusLog bus_;
};

// A second Connect on a live connection answers before any frame runs and sends nothing. Losing
// the connection discards the key and sets the room to -1, so connecting again must ask anew,
// which makes two key requests in total.
TEST_F(RealServerManagerTest, ConnectAsksTheKeyOncePerConnection) {
  ASSERT_TRUE(ConnectWithKey());
  EXPECT_EQ(net_.server().HashKey(), std::optional<std::string>("key1"));
  EXPECT_TRUE(net_.server().IsConnected());
  bus_.lines.clear();
  net_.server().Connect();  // connected: answers from the kept key
  EXPECT_EQ(bus_.lines, std::vector<std::string>{"Network.OnSfsConnected true"});

  // The zero byte ends the frame in the middle of a tag, and the manager answers unreadable XML by
  // dropping the connection.
  server_.Send("<msg t='sys'><body action='apiOK'\0"s);  // malformed XML
  ASSERT_TRUE(BusGets("Network.OnSfsConnectionLost"));
  EXPECT_EQ(RealServerManager::RoomId, -1);
  EXPECT_FALSE(net_.server().IsConnected());
  EXPECT_FALSE(net_.server().HashKey().has_value());
  // Without this the first "connected" line would end the wait before the new connection exists.
  bus_.lines.clear();
  ASSERT_TRUE(ConnectWithKey());
  EXPECT_EQ(server_.Frames(), (std::vector<std::string>{kKeyRequest, kKeyRequest}));
}

// The client connects to the ingress address and names the real game server, gs-7.test, in its
// first frame. That frame must come before the key request, since the key is the game server's to
// give.
TEST_F(RealServerManagerTest, AnIngressIsToldTheGameServerFirst) {
  environment_.ingressURL = "127.0.0.1";
  environment_.sfsURL = "gs-7.test";
  net_.network().SetConfig(environment_);
  EXPECT_EQ(net_.server().ServerIP(), "127.0.0.1");
  ASSERT_TRUE(ConnectWithKey());
  EXPECT_EQ(server_.Frames(), (std::vector<std::string>{"%xt%a%sv%-1%gs-7.test%", kKeyRequest}));
}

TEST_F(RealServerManagerTest, AnObsoleteClientIsRefused) {
  // On this tier a version check goes out ahead of the key request. The refusal ends the attempt
  // there, so the check is the one frame the server sees.
  net_.network().serverTier = ServerTier::STAGE;
  server_.Answer("<msg t='sys'><body action='verChk'",
                 "<msg t='sys'><body action='apiKO' r='0'></body></msg>\0"s);
  std::vector<std::string> errors;
  // The reason text is handed to the client's own callbacks; the bus log records just the false.
  net_.server().client().onConnection.push_back(
      [&](bool ok, const std::string& error) { errors.push_back((ok ? "true " : "false ") + error); });
  net_.server().Connect();
  ASSERT_TRUE(BusGets("Network.OnSfsConnected false"));
  EXPECT_EQ(errors, std::vector<std::string>{"false API are obsolete, please upgrade"});
  EXPECT_EQ(server_.Frames(), std::vector<std::string>{"<msg t='sys'><body action='verChk' r='0'><ver v='165' /></body></msg>"});
}

// The first two calls must send nothing, the one for lack of a key, the other for lack of a name
// in the login zone. That the second frame received is the account log-in proves it. The account
// zone needs no name and sends both fields empty, whatever it was given.
TEST_F(RealServerManagerTest, ZoneLogInNeedsAKeyAndAName) {
  net_.server().Login(RealServerManager::ZONE_QXL_ACCOUNT, "", "", 0);  // no key yet: nothing
  ASSERT_TRUE(ConnectWithKey());
  net_.server().Login(RealServerManager::ZONE_QXL_LOGIN, "", "token", 42);  // no name: nothing
  net_.server().Login(RealServerManager::ZONE_QXL_ACCOUNT, "ignored", "ignored", 0);
  ASSERT_TRUE(ServerGets(2));
  EXPECT_EQ(server_.Frames()[1],
            "<msg t='sys'><body action='login' r='0'><login z='qxlAccountZone'><nick><![CDATA[]]></nick>"
            "<pword><![CDATA[]]></pword></login></body></msg>");
  EXPECT_FALSE(net_.server().IsWorldZone());
  // The id in this answer, 12, becomes the manager's user id.
  server_.Send("<msg t='sys'><body action='logOK' r='0'><login id='12' n='kid' /></body></msg>\0"s);
  ASSERT_TRUE(BusGets("Network.OnSfsLogin true"));
  EXPECT_TRUE(net_.server().IsLoggedIn());
  EXPECT_EQ(net_.server().UserID(), 12);
}

// Percent signs join the fields, so those inside a value are turned into underscores. "A%B%C" left
// as it is would make eleven fields out of nine.
TEST_F(RealServerManagerTest, WorldLogInNameJoinsNineFields) {
  EXPECT_EQ(RealServerManager::WorldLoginName("player1", 1, "5.2.1", "4", 1, "A%B%C", 42, "ad", "fp"),
            "player1%1%5.2.1%4%1%A_B_C%42%ad%fp");
}

TEST_F(RealServerManagerTest, JsonLogInAnswer) {
  ASSERT_TRUE(ConnectWithKey());
  std::string params;
  // The callback is static and refers to a local variable, so it is reset below before the test
  // ends.
  RealServerManager::onLoginParamsReceived = [&](const std::string& p) { params = p; };
  // The world answers in JSON where the zones above answer in XML. The user id is taken from the
  // params, which are also passed on as unchanged JSON text.
  server_.Send(R"({"t":"xt","b":{"o":{"_cmd":"login","status":1,"params":{"userId":77,"userName":"kid"}}}})"s + '\0');
  ASSERT_TRUE(Until([&] { return net_.server().IsLoggedIn(); }));
  RealServerManager::onLoginParamsReceived = nullptr;
  EXPECT_EQ(net_.server().UserID(), 77);
  EXPECT_EQ(params, R"({"userId":77,"userName":"kid"})");
  // A failure answer is passed on; the network manager then leaves the server.
  server_.Send(R"({"t":"xt","b":{"o":{"_cmd":"login","status":0,"statusId":-15}}})"s + '\0');
  ASSERT_TRUE(BusGets("OnLogin -15"));
  EXPECT_FALSE(net_.server().IsLoggedIn());
}

TEST_F(RealServerManagerTest, RequestsAndRepliesOnTheWire) {
  std::vector<Fields> routed;
  Xt::XtRouter::AddRoute("cc", "Test", [&](const Xt::XtRouter::FieldsPtr& f) { routed.push_back(*f); },
                         &Xt::ShouldQueue::Never);
  // The return value tells the caller that nothing went out; the frame list below confirms that
  // "none" was not kept for later.
  EXPECT_FALSE(net_.server().SetXtObject_Str("none", {"1"}, true, false, false));  // no room list yet: not sent
  // The network manager sets the initial room once the connection has its key.
  ASSERT_TRUE(ConnectWithKey());
  // The first flag picks the letter after "xt": o when true, a when false. The -1 is the room id
  // before any room is joined, and without parameters the frame ends right after it.
  EXPECT_TRUE(net_.server().SetXtObject_Str("cmd", {}, true, false, false));
  net_.server().SetXtObject_Str("acc", {"x"}, false, false, false);
  ASSERT_TRUE(ServerGets(3));
  EXPECT_EQ(server_.Frames(), (std::vector<std::string>{kKeyRequest, "%xt%o%cmd%-1%", "%xt%a%acc%-1%x%"}));

  // The closing percent sign ends the last field, so this line holds two empty fields after the 5.
  // They must survive, since handlers read fields by position.
  server_.Send("%xt%cc%5%%%\0"s);
  ASSERT_TRUE(Until([&] { return !routed.empty(); }));
  EXPECT_EQ(routed, std::vector<Fields>{Fields({"cc", "5", "", ""})});
}

TEST_F(RealServerManagerTest, AJoinedRoomBecomesTheCurrentOne) {
  ASSERT_TRUE(ConnectWithKey());
  net_.server().SetInitRoom();
  // Builds a successful join in which just the room name and its numeric id vary.
  auto join = [](const char* name, const char* issRoomId) {
    return std::make_shared<const RoomJoinMessage>(std::make_shared<const Fields>(
        Fields{"rj", "0", "1", name, "1000", issRoomId, "Den", "0", "3", "0"}));
  };
  // Built by the room manager for a local level switch: no reply, nothing changes.
  CoreMessageManager::SendMessage("Network.rj.success", RoomJoinSuccessMessage(nullptr, "", "", nullptr));
  EXPECT_EQ(RealServerManager::RoomId, -1);
  // Two joins in a row show the shift: plaza#4 becomes the previous room when den.1#2 arrives.
  // Requests then carry room id 23 where they carried -1.
  CoreMessageManager::SendMessage("Network.rj.success", RoomJoinSuccessMessage(nullptr, "", "", join("plaza#4", "17")));
  CoreMessageManager::SendMessage("Network.rj.success", RoomJoinSuccessMessage(nullptr, "", "", join("den.1#2", "23")));
  EXPECT_EQ(RealServerManager::RoomId, 23);
  EXPECT_EQ(net_.server().RoomName(), "den.1#2");
  EXPECT_EQ(net_.server().PreviousRoomName(), "plaza#4");
  net_.server().SetXtObject_Str("cmd", {}, true, false, false);
  ASSERT_TRUE(ServerGets(2));
  EXPECT_EQ(server_.Frames()[1], "%xt%o%cmd%23%");
}

// The third field decides the layout: "1" is followed by the room's data, "0" by an error code.
// With eleven elements the shard is the tenth, so 8 wins over the 4 in the name. With ten it comes
// from the name, and a name without "#" gives -1. A room id that is no number, or a success line
// cut short, throws.
TEST(RoomJoinMessageTest, SuccessAndFailureLayouts) {
  auto parse = [](Fields f) { return RoomJoinMessage(std::make_shared<const Fields>(std::move(f))); };
  const RoomJoinMessage withShard = parse({"rj", "0", "1", "plaza#4#x", "1000", "17", "Plaza", "555", "3", "8", "0"});
  EXPECT_TRUE(withShard.IsSuccess());
  EXPECT_EQ(withShard.RoomDefId, "1000");
  EXPECT_EQ(withShard.IssRoomId, 17);
  EXPECT_EQ(withShard.DisplayNameDefId, "555");
  EXPECT_EQ(withShard.AvatarInvId, 3);
  EXPECT_EQ(withShard.Shard, 8);
  EXPECT_EQ(parse({"rj", "0", "1", "plaza#4#x", "1000", "17", "Plaza", "555", "3", "0"}).Shard, 4)
      << "ten elements: the shard is read from the room name";
  EXPECT_EQ(parse({"rj", "0", "1", "plaza", "1000", "17", "Plaza", "555", "3", "0"}).Shard, -1);
  const RoomJoinMessage failed = parse({"rj", "0", "0", "N", "10.0.0.2"});
  EXPECT_FALSE(failed.IsSuccess());
  EXPECT_EQ(failed.ErrorMessage, std::optional<std::string>("N"));
  EXPECT_THROW(parse({"rj", "0", "1", "plaza", "1000", "x", "Plaza", "555", "3", "0"}), std::exception);
  EXPECT_THROW(parse({"rj", "0", "1", "plaza"}), std::exception);
}

// Connection and key are gone as soon as the call returns, before any frame runs. The logout
// message is waited for, so the test does not depend on the frame in which it comes.
TEST_F(RealServerManagerTest, DisconnectClearsTheKeyAndTellsTheBus) {
  ASSERT_TRUE(ConnectWithKey());
  net_.server().Disconnect();
  EXPECT_FALSE(net_.server().IsConnected());
  EXPECT_FALSE(net_.server().HashKey().has_value());
  ASSERT_TRUE(BusGets("Network.OnSfsLogout"));
}

}  // namespace
