// Buddy and chat traffic over a real socket: the scripted game server on 127.0.0.1 receives a
// buddy request as written on the wire, and its buddy list and relayed chat reach the buddy
// table and the bus through the connection manager's per-frame delivery.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/ModelFixture.h"
#include "net/replies/social/ChatMessages.h"
#include "net/requests/BuddyXtHandler.h"
#include "social/BuddyManager.h"
#include "support/client/WireSession.h"
#include "actors/AvatarManager.h"

namespace {

using namespace std::string_literals;

// Runs the whole path over a socket: a request call becomes a frame at the scripted server, and
// lines sent back end up in the buddy table and on the message bus. Delivery takes time in both
// directions, so the test waits on conditions with Until instead of checking at once. The loading
// and buddy managers are started before the wire log-in and taken down in reverse order.
class SocialWireTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    BuddyManager::Clear();
    buddies_ = Engine::GameObject::Create("BuddyManager")->AddComponent<BuddyManager>();
    buddies_->InitInternal();
    buddies_->MStart();
    LogInAs("me");
  }
  void TearDown() override {
    AvatarManager::ClearRegistry();
    buddies_->MOnDestroy();
    buddies_->DeinitInternal();
    Engine::Object::DestroyImmediate(buddies_->gameObject());
    BuddyManager::Clear();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  TestSupport::WireSession wire_;
  LoadingManager* loading_ = nullptr;
  BuddyManager* buddies_ = nullptr;
};

TEST_F(SocialWireTest, ABuddyRequestGoesOutAndTheBuddyListAndChatComeIn) {
  auto* bo = Engine::GameObject::Create("AvatarBo")->AddComponent<ActorBase>();
  bo->userInfo = UserInfo::Create("bo", UserNameStatus::Moderated, 12);
  // The chat's "@12" is shown with this name, "Bo", not with the user name "bo"; 12 is the number
  // given to UserInfo::Create above.
  bo->userInfo->CurrentAvInfo = AvatarInfo::CreateEmptyAvatarInfo("Bo");
  AvatarManager::Register(bo);
  std::vector<std::string> chats;
  CoreMessageManager::AddListener<IMessage>("Network.uct", MessageCallback<IMessage>([&](IMessage& m) {
                                              // The cast relies on "Network.uct" carrying
                                              // ChatTypedMessage payloads.
                                              const auto& chat = static_cast<ChatTypedMessage&>(m);
                                              chats.push_back(chat.GetTag() + ": " + chat.TypedMessage);
                                            }));
  ASSERT_TRUE(wire_.LogIn("me"));

  BuddyXtHandler::RequestBuddyAdd("pip");
  // The log-in accounts for the first frame, so the buddy request is the second.
  ASSERT_TRUE(wire_.Until([&] { return wire_.server().Frames().size() >= 2; }));
  EXPECT_EQ(wire_.server().Frames()[1], "%xt%o%ba%-1%pip%");

  // The s suffix keeps the closing zero byte, which a plain literal would lose on conversion to
  // std::string.
  wire_.server().Send("%xt%bul%-1%1%pip%2%Pip%5000000000%2%300026%0%\0"s);
  wire_.server().Send("%xt%uc%1%7%go @12%15%\0"s);
  // The chat was sent after the list, so once it is heard the list has been handled and needs no
  // wait of its own.
  ASSERT_TRUE(wire_.Until([&] { return !chats.empty(); }));
  EXPECT_TRUE(BuddyManager::IsBuddy("pip"));
  EXPECT_EQ(chats, std::vector<std::string>{"7: go @Bo"});
}

}  // namespace
