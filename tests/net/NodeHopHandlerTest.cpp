// A node drain ("ndg") against two scripted game servers (same port, two loopback addresses):
// the progress screen shows, the client logs in again on the named node and loads the default
// world level there, once however many drains arrived; over TLS the new node must be trusted.
#include "net/handlers/NodeHopHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "engine/TcpSocket.h"
#include "net/connection/FakeServerManager.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/NetworkEventID.h"
#include "support/FaultHttpServer.h"
#include "support/FrameWaits.h"
#include "support/ScriptedGameServer.h"
#include "support/client/GameNodes.h"
#include "support/client/NetHarness.h"
#include "world/RoomManager.h"

namespace {

using namespace std::string_literals;

struct DrainCase {
  const char* name;
  bool secure;
  bool secondTrusted;
};

void RunDrain(const DrainCase& c, const TestCertificates& trusted, const TestCertificates& untrusted) {
  auto tls = [&](bool secure, const TestCertificates& cert) {
    return secure ? std::optional(cert.server()) : std::nullopt;
  };
  ScriptedGameServer first(tls(c.secure, trusted));
  ScriptedGameServer second(tls(c.secure, c.secondTrusted ? trusted : untrusted), 0x7F000002, first.port());
  TestSupport::ScriptWorldNode(first, "keyA");
  TestSupport::ScriptWorldNode(second, "keyB");
  if (c.secure) {
    Engine::TcpSocket::SetExtraTrustedCa(trusted.caFile());
    Engine::TcpSocket::SetResolver([](const std::string& host, std::string&) {
      return std::vector<std::string>{host == "lb-b.gs.test" ? "127.0.0.2" : "127.0.0.1"};
    });
  }
  FaultHttpServer web;
  TestSupport::NetHarness net{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  auto* loading = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
  loading->InitInternal();
  loading->Init();  // listens for the screen's "OnLoadingUIOpened"
  LoadingManager::SetQueueMessages(false);
  RoomManager::LevelLoads().clear();
  int screens = 0;
  MessageCallback<Message> onScreen([&](Message&) { ++screens; });
  CoreMessageManager::AddListener("OnLoadingUIOpen", onScreen);

  KVRTServerEnvironment environment;
  const std::string firstHost = c.secure ? "a.gs.test" : "127.0.0.1";
  ASSERT_TRUE(TestSupport::LogInToNode(net, web, environment, firstHost, first.port(), c.secure))
      << net.t().log().Dump();
  auto until = [&](const std::function<bool()>& done) { return TestSupport::UntilServed(net, done); };

  const std::string secondHost = c.secure ? "b.gs.test" : "127.0.0.2";
  first.Send("%xt%ndg%-1%" + secondHost + "%\0"s + "%xt%ndg%-1%" + secondHost + "%\0"s);
  ASSERT_TRUE(until([&] { return screens == 2; })) << "each drain shows the progress screen";
  EXPECT_EQ(net.server().ServerIP(), firstHost)
      << "the move waits until the screen has appeared";
  EXPECT_EQ(net.t().log().Count("Unable to add listener for"), 1u) << net.t().log().Dump();
  CoreMessageManager::SendMessage(CoreEventID::OnLoadingUIOpened);
  const bool loggedInThere = until([&] { return TestSupport::NodeReceived(second, "AUTH-1") && !RoomManager::LevelLoads().empty(); });
  EXPECT_EQ(loggedInThere, c.secondTrusted) << net.t().log().Dump();
  EXPECT_EQ(net.server().ServerIP(), secondHost);
  if (c.secondTrusted) {
    net.t().Frames(10);
    EXPECT_EQ(RoomManager::LevelLoads(), std::vector<std::string>{"1446"});
  } else {
    EXPECT_FALSE(TestSupport::NodeReceived(second, "AUTH-1")) << "no session is sent to an unverified node";
    EXPECT_TRUE(RoomManager::LevelLoads().empty());
  }
  CoreMessageManager::RemoveListener("OnLoadingUIOpen", onScreen);
  CoreMessageManager::RemoveListener(NetworkEventID::OnSwitchServer, &Xt::NodeHopHandler::OnSwitchServer);
  RoomManager::LevelLoads().clear();
  loading->MOnDestroy();
  loading->DeinitInternal();
  Engine::TcpSocket::SetResolver(nullptr);
  Engine::TcpSocket::SetExtraTrustedCa("");
}

TEST(NodeHopHandlerTest, TwoDrainsMoveToTheNamedNodeAndLoadTheWorldOnce) {
  TestCertificates nodes("*.gs.test");
  TestCertificates selfSigned("*.gs.test", false);
  ASSERT_TRUE(nodes.ok() && selfSigned.ok());
  const DrainCase cases[] = {
      {"plain, by address", false, true},
      {"TLS, the new node verified", true, true},
      {"TLS, the new node untrusted", true, false},
  };
  for (const DrainCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDrain(c, nodes, selfSigned);
  }
}

}  // namespace
