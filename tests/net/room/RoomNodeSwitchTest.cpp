// A join the server sends to another game-server node: the client leaves the first scripted
// server, logs in to the second (same port, another loopback address) and joins there again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "engine/TcpSocket.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/requests/RoomXtHandler.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/ScriptedGameServer.h"
#include "support/client/GameNodes.h"
#include "support/client/NetHarness.h"

namespace {

using namespace std::string_literals;

// How the two nodes are reached: in the clear by address, or over TLS by name (resolved to the
// two loopback addresses) with the certificates each node serves.
struct NodeSwitchCase {
  // The name labels the case in failure output. The certificates are null for plain connections,
  // and joinsSecond says whether the repeated join should reach the second node.
  const char* name;
  bool secure;
  const TestCertificates* firstCert;
  const TestCertificates* secondCert;
  bool joinsSecond;
};

// Plays one switch from login to the join on the second node. The trusted certificates are used
// for secure cases alone, and both nodes are scripted before the client connects.
void RunNodeSwitch(const NodeSwitchCase& c, const TestCertificates* trusted) {
  auto tls = [](const TestCertificates* cert) {
    return cert ? std::optional(cert->server()) : std::nullopt;
  };
  ScriptedGameServer first(tls(c.firstCert));
  // The switch reply names a host without a port, so the second node must listen on the first
  // one's port at the other loopback address.
  ScriptedGameServer second(tls(c.secondCert), 0x7F000002, first.port());
  TestSupport::ScriptWorldNode(first, "keyA");
  TestSupport::ScriptWorldNode(second, "keyB");
  if (c.secure) {
    Engine::TcpSocket::SetExtraTrustedCa(trusted->caFile());
    Engine::TcpSocket::SetResolver([](const std::string& host, std::string&) {
      // A secure connection dials the name with the load balancer's "lb-" in front.
      return std::vector<std::string>{host == "lb-b.gs.test" ? "127.0.0.2" : "127.0.0.1"};
    });
  }
  const std::string firstHost = c.secure ? "a.gs.test" : "127.0.0.1";
  const std::string secondHost = c.secure ? "b.gs.test" : "127.0.0.2";
  FaultHttpServer web;
  TestSupport::NetHarness net{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  auto* loading = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
  loading->InitInternal();
  LoadingManager::SetQueueMessages(false);
  auto* levels = Engine::GameObject::Create("levels")->AddComponent<LevelChartData>();
  levels->SetInstance();
  auto plaza = std::make_shared<LevelDef>();
  plaza->defID = "700";
  plaza->defName = "plaza";
  levels->CacheDef(plaza);
  std::vector<std::string> joined;
  CoreMessageManager::AddListener<RoomJoinSuccessMessage>(
      "Network.rj.success",
      MessageCallback<RoomJoinSuccessMessage>([&](RoomJoinSuccessMessage& m) { joined.push_back(m.RoomName()); }));

  KVRTServerEnvironment environment;
  ASSERT_TRUE(TestSupport::LogInToNode(net, web, environment, firstHost, first.port(), c.secure))
      << net.t().log().Dump();
  // Runs the client and the servers until the condition holds, and returns false if it never does.
  // The untrusted case relies on that false result.
  auto until = [&](const std::function<bool()>& done) { return TestSupport::UntilServed(net, done); };
  auto HasFrame = [](const ScriptedGameServer& node, const std::string& text) {
    return TestSupport::NodeReceived(node, text);
  };

  RoomXtHandler::RequestJoinRoom("plaza#1", false, false);
  ASSERT_TRUE(until([&] { return HasFrame(first, "%rj%-1%plaza#1%0%"); }));
  // The s suffix keeps the zero byte that ends the frame, which a plain C string would lose.
  first.Send("%xt%rj%-1%0%N%" + secondHost + "%\0"s);
  const bool rejoined = until([&] { return HasFrame(second, "%rj%-1%plaza#1%0%"); });
  EXPECT_EQ(rejoined, c.joinsSecond) << net.t().log().Dump();
  // The target host is already changed when the connection is attempted, so this holds even where
  // the second node is refused.
  EXPECT_EQ(net.server().ServerIP(), secondHost);
  // Being sent to another node is not a successful join, so nothing may be posted until the second
  // node accepts it.
  EXPECT_TRUE(joined.empty());
  if (c.joinsSecond) {
    EXPECT_TRUE(HasFrame(second, "AUTH-1")) << "the same session logs in to the new node";
    second.Send("%xt%rj%-1%1%plaza#1%700%23%Plaza%0%3%0%\0"s);
    ASSERT_TRUE(until([&] { return !joined.empty(); }));
    EXPECT_EQ(joined, std::vector<std::string>{"plaza#1"});
    // The 23 in the join reply is the room number that later room requests carry, which is why
    // "%wp%23%" is expected on the second node.
    RoomXtHandler::RequestWishingWellStatus();
    EXPECT_TRUE(until([&] { return HasFrame(second, "%wp%23%"); })) << "requests go to the joined room";
  } else {
    EXPECT_FALSE(HasFrame(second, "AUTH-1")) << "no session is sent to an unverified node";
  }
  EXPECT_FALSE(HasFrame(first, "%wp%"));
  loading->DeinitInternal();
  // The resolver and the extra CA are static socket settings and would otherwise affect later
  // tests.
  Engine::TcpSocket::SetResolver(nullptr);
  Engine::TcpSocket::SetExtraTrustedCa("");
}

TEST(RoomNodeSwitchTest, TheJoinIsRepeatedOnTheNodeTheServerNames) {
  TestCertificates nodes("*.gs.test");
  // Carries the same host name as the good certificates but is not covered by the CA file the
  // client is given, so the refusal comes from missing trust and not from a name mismatch.
  TestCertificates selfSigned("*.gs.test", false);
  ASSERT_TRUE(nodes.ok() && selfSigned.ok());
  const NodeSwitchCase cases[] = {
      {"plain, by address", false, nullptr, nullptr, true},
      {"TLS, both nodes verified", true, &nodes, &nodes, true},
      {"TLS, the second node untrusted", true, &nodes, &selfSigned, false},
  };
  for (const NodeSwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The good set is the trusted one in each case, so the untrusted case differs only in what the
    // second node serves.
    RunNodeSwitch(c, &nodes);
  }
}

}  // namespace
