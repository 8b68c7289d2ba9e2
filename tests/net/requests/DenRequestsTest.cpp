// The den item and den room senders against the recording server: the command and parameters
// that go out, the join notices posted and the player state changed on the way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "dens/DenManager.h"
#include "model/UserInfoMe.h"
#include "net/connection/SentRequest.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/requests/DenJoinRequestedMessage.h"
#include "net/requests/DenRoomXtHandler.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;

class DenRequestsTest : public ::testing::Test {
 protected:
  DenRequestsTest() : net_(true, 0.0) {}

  // The one request sent since the last call, as its command followed by its parameters.
  Strings TakeOne() {
    EXPECT_EQ(net_.Sent().size(), 1u);
    if (net_.Sent().empty()) return {};
    const SentRequest& r = net_.Sent().front();
    EXPECT_TRUE(r.toWorldExtension);
    EXPECT_TRUE(r.restartKeepAlive);
    Strings out{r.command};
    out.insert(out.end(), r.parameters.begin(), r.parameters.end());
    net_.Sent().clear();
    return out;
  }

  TestSupport::NetHarness net_;
};

TEST_F(DenRequestsTest, SendersWriteTheirParametersInOrder) {
  struct Case {
    const char* name;
    std::function<void()> send;
    Strings sent;
  };
  const Case cases[] = {
      {"one den item", [] { DenItemXtHandler::RecycleDenAccessory(5); }, {"dir", "1", "5"}},
      {"den items", [] { DenItemXtHandler::RecycleDenAccessories({5, 6}); }, {"dir", "2", "5%6"}},
      {"all den items", [] { DenItemXtHandler::RecycleAllDenAccessories(); }, {"dira"}},
      {"den rooms", [] { DenItemXtHandler::RecycleDenRooms({31}); }, {"drr", "1", "31"}},
      {"den music list", [] { DenItemXtHandler::RecycleDenAudio(std::vector<int32_t>{7, 8, 9}); },
       {"dmr", "3", "7%8%9"}},
      {"one hot-spot item", [] { DenItemXtHandler::RecycleHotspotItem(4); }, {"dor", "1", "4"}},
      {"hot-spot buy", [] { DenItemXtHandler::BuyHotspotItem("501", 2, false); }, {"dob", "501", "2"}},
      {"hot-spot buy debug", [] { DenItemXtHandler::BuyHotspotItem("501", 2, true); }, {"dob", "501", "2", "1"}},
      {"gift", [] { DenItemXtHandler::RequestGiftStationAddGift(12, 2, 99, "c1", "c2"); },
       {"gsag", "12", "2", "99", "c1", "c2"}},
      {"empty hot spot", [] { DenRoomXtHandler::ClearHotspotState("300"); }, {"dos", "1", "300", "0"}},
      {"hot spots", [] { DenRoomXtHandler::SetHotspotStates({{"302", 9}, {"300", 4}}); },
       {"dos", "2", "302", "9", "300", "4"}},
      {"den music", [] { DenRoomXtHandler::ClearDenAudio(); }, {"dms", "0"}},
      {"perch", [] { DenRoomXtHandler::RequestPetPerchRemove("ann", true, false); }, {"ddr", "ann", "1", "0"}},
      {"privacy", [] { DenRoomXtHandler::RequestDenPrivacySet(PrivacySetting::Public); }, {"dps", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    EXPECT_EQ(TakeOne(), c.sent);
  }
  EXPECT_EQ(UserInfo::Me::DenPrivacy, PrivacySetting::Public);
  UserInfo::Me::DenPrivacy = PrivacySetting::Private;
}

TEST_F(DenRequestsTest, JoinsPostTheRoomName) {
  Strings posted;
  CoreMessageManager::AddListener<DenJoinRequestedMessage>(
      "Network.dj",
      MessageCallback<DenJoinRequestedMessage>([&](DenJoinRequestedMessage& m) { posted.push_back(m.DenRoomName); }));
  DenRoomXtHandler::RequestJoinDenByUserName("alice", -1, false, false);
  EXPECT_EQ(TakeOne(), (Strings{"dj", "denalice", "0", "0", "-1"}));
  DenRoomXtHandler::RequestJoinEpicDen("bo");
  EXPECT_EQ(TakeOne(), (Strings{"dhj", "bo"}));
  EXPECT_EQ(posted, (Strings{"denalice", "epicDenbo"}));
}

TEST_F(DenRequestsTest, ChangeDenAndEcoCreditsSetTheirStateFirst) {
  DenManager::IsChangingDen = false;
  DenRoomXtHandler::RequestChangeDen(31);
  EXPECT_TRUE(DenManager::IsChangingDen);
  EXPECT_EQ(TakeOne(), (Strings{"dc", "31"}));
  DenManager::IsChangingDen = false;
  UserInfo::Me::UnredeemedEcoCredits = 12.5;
  DenRoomXtHandler::RedeemEcoCredits();
  EXPECT_EQ(UserInfo::Me::UnredeemedEcoCredits, 0);
  EXPECT_EQ(TakeOne(), Strings{"dEr"});
}

}  // namespace
