// Numbered-item requests and replies over a real socket: the scripted game server on 127.0.0.1
// receives the list request as written on the wire; a reply with text in a number field is
// logged with its code and dropped at the delivery point, and the connection carries the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/connection/SmartFoxClient.h"
#include "net/replies/explorer/MintMessages.h"
#include "net/requests/MintXtHandler.h"
#include "support/FrameWaits.h"
#include "support/ScriptedGameServer.h"
#include "support/client/NetHarness.h"

namespace {

using namespace std::string_literals;

// Runs the client against a scripted server over a real socket. The fixture scripts the key
// handshake and logs in on the model side; the test then connects, feeds the login reply and pumps
// frames through Until.
class ExplorerWireTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    LoadingManager::SetQueueMessages(false);
    LogInAs("me");
    environment_.sfsURL = "127.0.0.1";
    environment_.sfsPort = server_.port();
    net_.network().SetConfig(environment_);
    // The s literal matters here: it takes the length from the literal, so the closing \0 that
    // ends the message stays in the string. Converting a plain C string would stop at that byte
    // and drop it.
    server_.Answer("<msg t='sys'><body action='rndK' r='-1'></body></msg>",
                   "<msg t='sys'><body action='rndK' r='-1'><k>key1</k></body></msg>\0"s);
  }
  void TearDown() override {
    RealServerManager::onLoginParamsReceived = nullptr;
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // The server manager is updated before each check, so a condition sees what that frame received.
  // Wait through this helper, since done() alone would not move the connection on.
  bool Until(const std::function<bool()>& done) {
    return RunFramesUntil(net_.t(), [&] {
      net_.server().MUpdate();
      return done();
    });
  }

  // Members are destroyed in reverse order, so the socket server and the environment outlive net_,
  // whose network manager still points at the environment.
  ScriptedGameServer server_;
  KVRTServerEnvironment environment_;  // the network manager keeps a pointer to it
  TestSupport::NetHarness net_{false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live};
  LoadingManager* loading_ = nullptr;
};

TEST_F(ExplorerWireTest, AMalformedListIsDroppedAndTheConnectionCarriesTheNext) {
  std::vector<std::string> uuids;
  CoreMessageManager::AddListener<IMessage>("Network.mil", MessageCallback<IMessage>([&](IMessage& m) {
                                              for (const auto& e : static_cast<MintGetItemListMessage&>(m).mintEntries)
                                                uuids.push_back(e.uuid);
                                            }));
  RealServerManager::onLoginParamsReceived = [](const std::string&) {};
  net_.server().Connect();
  ASSERT_TRUE(Until([&] { return net_.server().IsConnected(); }));
  server_.Send(R"({"t":"xt","b":{"o":{"_cmd":"login","status":1,"params":{"userId":7,"userName":"me"}}}})"s + '\0');
  ASSERT_TRUE(Until([&] { return net_.server().IsLoggedIn(); }));

  MintXtHandler::GetMintItemList(812, 3);
  // Index 1 is read next, so at least two frames must have arrived; the list request is the
  // second.
  ASSERT_TRUE(Until([&] { return server_.Frames().size() >= 2; }));
  EXPECT_EQ(server_.Frames()[1], "%xt%o%mil%-1%812%3%");

  // The text "lots" stands where the good reply below has the number 9. Both travel in order on
  // one connection, so once u2 has arrived, the bad reply has been handled too, and a list of
  // exactly u2 shows that u1 was dropped.
  server_.Send("%xt%mil%-1%1%812%lots%1%new%u1%1%\0"s);
  server_.Send("%xt%mil%-1%1%812%9%1%new%u2%0%\0"s);
  ASSERT_TRUE(Until([&] { return !uuids.empty(); }));
  EXPECT_EQ(uuids, std::vector<std::string>{"u2"});
  EXPECT_TRUE(net_.server().IsConnected());
  EXPECT_EQ(log_.Count("Reply mil failed: ", Engine::LogLevel::Error), 1u) << log_.Dump();
}

}  // namespace
