// Mail-note and pack traffic over a real socket: the scripted game server on 127.0.0.1 sees the
// note and the signed invitation as written on the wire (a '%' of the note dropped, the names of
// the invitation as fields of their own), and its pushes reach the bus through the connection
// manager's per-frame delivery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/connection/HMACUtils.h"
#include "net/replies/social/PackMessages.h"
#include "net/replies/social/QuibMessages.h"
#include "net/requests/PackXtHandler.h"
#include "net/requests/QuibXtHandler.h"
#include "model/QuibInfo.h"
#include "support/client/WireSession.h"

namespace {

using namespace std::string_literals;

// Runs the mail and pack senders and their handlers against a scripted server over a real socket,
// so the text on the wire is checked as well as the parameters. A test logs in through wire_,
// sends requests, waits with Until for the server to hold the frames, then lets the server push
// lines and waits for the listeners. The signature, the unread count, the messaged players and the
// loading manager outlive a test, so SetUp and TearDown both deal with them.
class MailPackWireTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // A fixed signature makes the last field of the signed invitation a known text that a whole
    // frame can be compared with.
    HMACUtils::SetSignatureForTesting("c2ln");
    QuibXtHandler::ResetMessagedPlayers();
    UserInfo::Me::NumUnreadQuibs = 0;
    LogInAs("me");
  }
  void TearDown() override {
    HMACUtils::ResetForTesting();
    QuibXtHandler::ResetMessagedPlayers();
    UserInfo::Me::NumUnreadQuibs = 0;
    loading_->DeinitInternal();
    // The manager is shut down first and its game object destroyed after it, both before the base
    // fixture takes down the model state.
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  bool Until(const std::function<bool()>& done) { return wire_.Until(done); }

  TestSupport::WireSession wire_;
  LoadingManager* loading_ = nullptr;
};

TEST_F(MailPackWireTest, NoteAndInvitationGoOutAsFieldsAndPushesComeIn) {
  // All three listeners append to this one vector, so its final content proves the order of
  // delivery across different keys.
  std::vector<std::string> order;
  CoreMessageManager::AddListener<QuibPushXtMessage>(
      "Network.ep", [&](QuibPushXtMessage& m) { order.push_back("ep " + m.Quib->Text); });
  CoreMessageManager::AddListener("Network.cu", [&](Message& m) {
    order.push_back("cu " + std::to_string(m.GetParam<int32_t>("currencyBalance")));
  });
  CoreMessageManager::AddListener<PackGemTreeMessage>("Network.#pgt",
                                                      [&](PackGemTreeMessage&) { order.push_back("#pgt"); });
  ASSERT_TRUE(wire_.LogIn("me"));

  EXPECT_TRUE(QuibXtHandler::RequestSendQuib("Bo", "c1", "s1", QuibInfo::QuibMessageType::LIMITED, "50% off", 2));
  PackXtHandler::InviteToJoinMyPack({"kit", "moss"});
  // Sending is not finished when the calls return, hence the wait. The note and the invitation are
  // frames 1 and 2, so three frames must have arrived before they are indexed.
  ASSERT_TRUE(Until([&] { return wire_.server().Frames().size() >= 3; }));
  EXPECT_EQ(wire_.server().Frames()[1], "%xt%o%es%-1%Bo%c1%s1%1%50 off%");
  // The names leave the sender joined as kit%moss in a single parameter; since '%' also separates
  // fields, the server sees two fields after the count 2.
  EXPECT_EQ(wire_.server().Frames()[2], "%xt%o%#i%-1%2%kit%moss%c2ln%");

  // The s suffix makes a std::string that keeps the closing NUL of the frame; a plain literal
  // would be cut off at it.
  wire_.server().Send("%xt%ep%-1%4%Bo%c1%s1%0%see you%1%2%0%2%0%1700000000000%\0"s);
  wire_.server().Send("%xt%#pgt%-1%0%15%240%\0"s);
  ASSERT_TRUE(Until([&] { return order.size() >= 3; }));
  // Two pushes give three entries, because the gem tree reply also announces the new balance, 240,
  // ahead of its own message.
  EXPECT_EQ(order, (std::vector<std::string>{"ep see you", "cu 240", "#pgt"}));
  EXPECT_EQ(UserInfo::Me::NumUnreadQuibs, 1);
}

}  // namespace
