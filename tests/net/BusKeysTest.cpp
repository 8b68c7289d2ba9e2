// Bus keys of the network layer: tagged posts of user-keyed payloads, keys by class name and the
// key values other subsystems listen for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/EventID.h"
#include "net/replies/EventParams.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/SystemMessages.h"
#include "net/replies/UsernameXtMessage.h"
#include "net/replies/social/BuddyMessages.h"
#include "support/client/NetHarness.h"

namespace {

// The third field is the user name, which the payload exposes as Username and the bus uses as its
// tag.
std::shared_ptr<UsernameXtMessage> AvatarGet(const std::string& user) {
  return std::make_shared<UsernameXtMessage>(
      std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"ag", "1", user}));
}

class BusKeysTest : public ::testing::Test {
 protected:
  TestSupport::NetHarness net_;
};

TEST_F(BusKeysTest, TaggedPostsReachTheirTagAndUntaggedListeners) {
  std::vector<std::string> bob, all;
  MessageCallback<UsernameXtMessage> onBob([&](UsernameXtMessage& m) { bob.push_back(m.Username); });
  MessageCallback<UsernameXtMessage> onAll([&](UsernameXtMessage& m) { all.push_back(m.Username); });
  CoreMessageManager::AddListener<UsernameXtMessage>(NetworkEventID::OnAvatarGet, onBob, "bob");
  CoreMessageManager::AddListener<UsernameXtMessage>(NetworkEventID::OnAvatarGet, onAll);
  // The posts use the literal key while the listeners use the constant, so this also shows that
  // the two are equal. Each tag comes from the payload itself, not from the caller.
  for (const char* user : {"ann", "bob", "cy"}) CoreMessageManager::SendTaggedMessage("Network.ag", *AvatarGet(user));
  // This payload names bob too, but it is posted without a tag, so only the untagged listener gets
  // it.
  CoreMessageManager::SendMessage("Network.ag", *AvatarGet("bob"));
  EXPECT_EQ(bob, std::vector<std::string>{"bob"}) << "only bob's tagged post";
  EXPECT_EQ(all, (std::vector<std::string>{"ann", "bob", "cy", "bob"}));
  // The payload is kept in a variable because the key is written onto the object that was sent.
  const auto sent = AvatarGet("dee");
  CoreMessageManager::SendTaggedMessage(NetworkEventID::OnAvatarGet, *sent);
  EXPECT_EQ(sent->EventId(), "Network.ag") << "the bus stamps the key";
}

TEST_F(BusKeysTest, ByClassKeysAreFullClassNames) {
  // Payloads posted by class: the key is the class's full name, namespace included.
  Xt::ErrorXtMessage error(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"err", "-1", "7"}));
  FavoriteListMessage favorites(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"bfl", "-1", "0"}));
  CoreMessageManager::SendMessage(error);
  CoreMessageManager::SendMessage(favorites);
  // The namespace is joined with a dot, not with the C++ double colon, and a class outside any
  // namespace has its bare name.
  EXPECT_EQ(error.EventId(), "Xt.ErrorXtMessage");
  EXPECT_EQ(favorites.EventId(), "FavoriteListMessage");
}

TEST(NetworkKeyValuesTest, KeysOtherSubsystemsListenFor) {
  // Keys are matched by their exact text, so each value is part of the contract with its
  // listeners, spelling included. Changing a constant alone would leave a listener that uses the
  // literal text waiting without any error.
  struct Case {
    std::string_view constant;
    const char* value;
  } cases[] = {
      {NetworkEventID::OnAvatarUpdateNode, "Network.au.node"},
      {NetworkEventID::OnBlockList, "Network.OnBlocklist"},
      {NetworkEventID::OnColorCloudUse, "Netowrk.dccu"},
      {NetworkEventID::GiftList, "Nework.gl"},
      {NetworkEventID::OnTreasureHuntError, "Network.jerr"},
      {NetworkEventID::OnAirdropRedeemSuccess, "airdropRedeem"},
      {NetworkEventID::OnCurrencyUpdate, "Network.cu"},
      {EventID::OnBuddyList, "OnBuddyListReceived"},
      {EventID::OnCurrencyUpdated, "OnCurrencyUpdate"},
      {EventID::OnLogin, "OnLogin"},
      {EventID::OnPetLevelUP, "OnPetLevelUp"},
      {EventParams::EnvironmentType, "enviroType"},
      {EventParams::CurrencyBalance, "currencyBalance"},
      {EventParams::EnviornmentalEffect, "environmentalEffect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.constant, c.value);
  }
}

}  // namespace
