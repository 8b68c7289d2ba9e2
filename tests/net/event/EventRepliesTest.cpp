// Seasonal event, treasure-hunt, likes and poll replies through the delivery point: the running
// hunts and the avatars' hunts afterwards, what reaches the bus, the request a started hunt
// sends, and replies cut short or malformed dropped without a change.
#include "net/handlers/event/TreasureHuntHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/TreasureHuntChartData.h"
#include "data/features/SocialEventDefs.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/ModelFixture.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/event/EventMessages.h"
#include "support/client/NetHarness.h"
#include "ui/account/UI_Window_Feedback.h"

namespace {

using Lines = std::vector<std::string>;
using Hunts = std::set<std::string>;

// Tests push raw reply lines in through Arrive, and the listeners set up here flatten each message
// into one string in posts_, so a single vector comparison checks which messages came out, their
// order and their contents. Hunt state is read back from the static set behind Running() and from
// the avatars of me_, while net_ holds the requests sent in answer.
class EventRepliesTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    hunts_ = Engine::GameObject::Create("hunts")->AddComponent<TreasureHuntChartData>();
    hunts_->SetInstance();
    // Only 500 and 501 are in the chart, which is what makes 999 an unknown hunt in the list test.
    for (const char* id : {"500", "501"}) {
      auto hunt = std::make_shared<TreasureHuntDef>();
      hunt->defID = id;
      hunts_->CacheDef(hunt);
    }
    me_ = LogInAs("me");
    // The set is static and outlives the fixture, so ids left by an earlier test would otherwise
    // show up in Running().
    UserInfo::Me::treasureHuntDefIdsCompletedToday.clear();
    for (std::string_view key : {NetworkEventID::OnTreasureHuntList, NetworkEventID::OnTreasureHuntStart,
                                 NetworkEventID::OnTreasureHuntCancel, NetworkEventID::OnTreasureHuntFinish,
                                 NetworkEventID::OnTreasureHuntError})
      CoreMessageManager::AddListener(key, MessageCallback<Message>([this](Message& m) { Record(m); }));
    // These payloads are typed classes without named parameters, so they are listened to as
    // IMessage and told apart by dynamic_cast in Payload.
    for (const char* key : {"GetGloam2025StatusMessage", "CreateNewLikeMasterpieceHashIdMessage",
                            "CreateNewLikeMasterblockHashIdMessage", "ShowcaseMasterItemsMessage"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) { Payload(m); }));
  }
  // Undoes SetUp in reverse: the chart goes first, the loading manager is deinitialised while its
  // object still exists, and the base fixture comes last.
  void TearDown() override {
    UserInfo::Me::treasureHuntDefIdsCompletedToday.clear();
    Engine::Object::DestroyImmediate(hunts_->gameObject());
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }

  // Builds "id", "id error" or "id flag defID", for example "Nework.jc true 500". Start and list
  // messages add nothing to their id.
  void Record(Message& m) {
    std::string line = m.EventId();
    if (m.EventId() == NetworkEventID::OnTreasureHuntError) line += " " + m.GetParam<std::string>("error");
    if (m.EventId() == NetworkEventID::OnTreasureHuntCancel || m.EventId() == NetworkEventID::OnTreasureHuntFinish) {
      line += m.GetParam<bool>("success") ? " true" : " false";
      // The hunt id is asked for only on success, because a failed finish such as jf%-1%0 names no
      // hunt.
      if (m.GetParam<bool>("success")) line += " " + m.GetParam<std::string>("defID");
    }
    posts_.push_back(line);
  }
  // Appends the fields of whichever payload type the cast finds. A payload without entries leaves
  // the bare event id, so an empty node list and an empty showcase can be told from filled ones.
  void Payload(IMessage& m) {
    std::string line = m.EventId();
    if (auto* status = dynamic_cast<GetGloam2025StatusMessage*>(&m)) {
      // std::to_string prints six decimals, so a progress of 0.5 appears as 0.500000 in the
      // expected text.
      for (const auto& n : status->nodes.nodes)
        line += " [" + std::to_string(n.id) + " " + n.nodeName + " " + std::to_string(n.progress) +
                (n.underAttack ? " attacked " : " calm ") + std::to_string(n.unlockTime) + "]";
    } else if (auto* painting = dynamic_cast<CreateNewLikeMasterpieceHashIdMessage*>(&m)) {
      line += " " + painting->newHashId;
    } else if (auto* build = dynamic_cast<CreateNewLikeMasterblockHashIdMessage*>(&m)) {
      line += " " + build->newHashId;
    } else if (auto* showcase = dynamic_cast<ShowcaseMasterItemsMessage*>(&m)) {
      for (const MasterItem& item : showcase->items)
        line += " [" + std::to_string(static_cast<int32_t>(item.itemType)) + " " + item.itemUUID + " " +
                item.creatorUsername + " " + item.likeUUID + "]";
    }
    posts_.push_back(line);
  }
  // A null hunt leaves the optional TreasureHuntID unset. The avatar is handed to me_, so the user
  // must be logged in before this is called.
  std::shared_ptr<AvatarInfo> AvatarOnHunt(int32_t invId, const char* hunt) {
    auto avatar = std::make_shared<AvatarInfo>();
    avatar->invId = invId;
    if (hunt) avatar->TreasureHuntID = hunt;
    return me_->AddAvatar(avatar);
  }
  // Goes through the delivery point, where a reply that cannot be read ends as a log line
  // containing " failed" and not as an exception in the test.
  static void Arrive(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // Despite its name, the set acts as the hunts under way: a list reply fills it, and a successful
  // cancel or finish takes the id out.
  static const Hunts& Running() { return UserInfo::Me::treasureHuntDefIdsCompletedToday; }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  TreasureHuntChartData* hunts_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  Lines posts_;
};

TEST_F(EventRepliesTest, HuntListKeepsKnownHuntsAndLogsTheOthers) {
  // Starting from 501 shows that the list replaces the set and does not add to it: of 500 and 999,
  // only 500 is known, so the result is exactly {500}.
  UserInfo::Me::treasureHuntDefIdsCompletedToday = {"501"};
  Arrive("jl%-1%500%999");
  EXPECT_EQ(Running(), Hunts{"500"});
  EXPECT_EQ(log_.Count("Received invalid treasureHuntDefID in Treasure Hunt list from server! huntDefID=999"), 1u)
      << log_.Dump();
  // A list without ids is valid. It empties the set and is still posted, which gives the second
  // entry in posts_.
  Arrive("jl%-1");
  EXPECT_TRUE(Running().empty());
  EXPECT_EQ(posts_, (Lines{"Nework.jl", "Nework.jl"}));
}

TEST_F(EventRepliesTest, AStartedHuntJoinsItsMinigame) {
  Arrive("js%-1%501");
  EXPECT_EQ(posts_, Lines{"Nework.js"});
  // An assertion that stops the test, because the lines below index the first sent request.
  ASSERT_EQ(net_.SentLines(), Lines{"mj 20979 0 0"});
  EXPECT_TRUE(net_.Sent()[0].toWorldExtension);
  EXPECT_FALSE(net_.Sent()[0].toSubRoom);
  EXPECT_TRUE(net_.Sent()[0].restartKeepAlive);
}

TEST_F(EventRepliesTest, CancelAndFinishEndTheHuntForTheSetAndTheAvatars) {
  // A failed cancel posts nothing, while a failed finish is posted with false. The two successful
  // finishes differ in what follows the hunt id: a lone 0, or 77 with three more fields. Both must
  // end the hunt.
  struct Case {
    const char* reply;
    Lines posted;
    bool ended;
  } cases[] = {
      {"jc%-1%0%500", {}, false},
      {"jc%-1%1%500", {"Nework.jc true 500"}, true},
      {"jf%-1%0", {"Nework.jf false"}, false},
      {"jf%-1%1%500%0", {"Nework.jf true 500"}, true},
      {"jf%-1%1%500%77%2%3%gold", {"Nework.jf true 500"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    posts_.clear();
    // Each case starts with a new user, so avatars from the case before cannot be counted. The set
    // is filled after the login, so nothing done by Clear or LogInAs can alter the starting state.
    UserInfo::Clear();
    me_ = LogInAs("me");
    UserInfo::Me::treasureHuntDefIdsCompletedToday = {"500", "501"};
    const auto onHunt = AvatarOnHunt(1, "500");
    const auto onOther = AvatarOnHunt(2, "501");
    Arrive(c.reply);
    EXPECT_EQ(posts_, c.posted);
    EXPECT_EQ(Running(), c.ended ? Hunts{"501"} : (Hunts{"500", "501"}));
    // Only the avatar on the named hunt is released; the one on 501 keeps its id in every case.
    EXPECT_EQ(onHunt->TreasureHuntID.has_value(), !c.ended);
    EXPECT_EQ(onOther->TreasureHuntID, std::optional<std::string>("501"));
  }
}

TEST_F(EventRepliesTest, BrokenHuntRepliesChangeNothing) {
  UserInfo::Me::treasureHuntDefIdsCompletedToday = {"500"};
  // In order: a cancel without its hunt id, a finish that stops after the id, text in a number
  // field, a finish lacking its last field, and an error without its text.
  for (const char* line : {"jc%-1%1", "jf%-1%1%500", "jf%-1%1%500%77%x%3%gold", "jf%-1%1%500%77%2%3", "jerr%-1"}) {
    SCOPED_TRACE(line);
    // Cleared per line so that a failure logged for an earlier line cannot satisfy the check for
    // this one.
    log_.Clear();
    Arrive(line);
    // The id 500 can be read from the broken finish replies, yet it must stay in the set, so a
    // handler has to read the whole reply before it changes anything.
    EXPECT_EQ(Running(), Hunts{"500"});
    EXPECT_TRUE(log_.Contains(" failed")) << log_.Dump();
  }
  EXPECT_TRUE(posts_.empty());
  // A complete error reply shows that the listeners work and that the silence above came from the
  // broken lines.
  Arrive("jerr%-1%busy");
  EXPECT_EQ(posts_, Lines{"Network.jerr busy"});
}

TEST_F(EventRepliesTest, EventStatusLikesAndShowcasePayloads) {
  // The second node gives only its name, so the other fields take their defaults: id 0, progress
  // 0, not under attack and unlock time 0.
  Arrive(R"(evirs%-1%{"nodes":[{"id":3,"nodeName":"Gate","progress":0.5,"underAttack":true,"unlockTime":1735689600000},{"nodeName":"Keep"}]})");
  Arrive(R"(evirs%-1%{"nodes":[]})");
  // A missing "nodes" key counts as an empty list and is posted like the line before.
  Arrive(R"(evirs%-1%{})");
  Arrive("lmh%-1%like-1");
  Arrive("lbh%-1%like-2");
  // The item count comes first, then four fields per item: type, item id, creator and like id. A
  // count of 0 is a complete reply.
  Arrive("lgs%-1%2%0%u-1%Bo%l-1%1%u-2%Cy%l-2");
  Arrive("lgs%-1%0");
  EXPECT_EQ(posts_, (Lines{"GetGloam2025StatusMessage [3 Gate 0.500000 attacked 1735689600000] [0 Keep 0.000000 calm 0]",
                           "GetGloam2025StatusMessage", "GetGloam2025StatusMessage",
                           "CreateNewLikeMasterpieceHashIdMessage like-1", "CreateNewLikeMasterblockHashIdMessage like-2",
                           "ShowcaseMasterItemsMessage [0 u-1 Bo l-1] [1 u-2 Cy l-2]", "ShowcaseMasterItemsMessage"}));
}

TEST_F(EventRepliesTest, MalformedStatusAndShortLikeRepliesAreDropped) {
  // The status lines cover cut-off JSON, a wrong type at the root, list, node and field level, and
  // numbers out of range: 4294967296 is 2^32, one more than 32 bits can hold, and 1e300 is a valid
  // double far above the largest float. The last two lines are an item without its like id and
  // text in place of the item type.
  for (const char* line : {"evirs%-1%{\"nodes\":[", "evirs%-1%[1]", "evirs%-1%{\"nodes\":[{\"id\":\"three\"}]}",
                           "evirs%-1%{\"nodes\":{}}", "evirs%-1%{\"nodes\":[7]}",
                           "evirs%-1%{\"nodes\":[{\"id\":1e300}]}", "evirs%-1%{\"nodes\":[{\"id\":4294967296}]}",
                           "evirs%-1%{\"nodes\":[{\"progress\":1e300}]}", "evirs%-1", "lmh%-1",
                           "lgs%-1%1%0%u-1%Bo", "lgs%-1%1%x%u-1%Bo%l-1"}) {
    SCOPED_TRACE(line);
    log_.Clear();
    Arrive(line);
    EXPECT_TRUE(log_.Contains(" failed")) << log_.Dump();
  }
  EXPECT_TRUE(posts_.empty());
}

TEST_F(EventRepliesTest, PollVoteReachesOnlyAnOpenFeedbackWindow) {
  Arrive("plg%-1%7001");
  // Constructing the window is enough to open it for replies. Vote 7001 came before that and must
  // be lost, not saved up for the next window, so only 7002 is loaded.
  UI_Window_Feedback window;
  Arrive("plg%-1%7002");
  EXPECT_EQ(window.loadedPolls, (std::vector<std::string>{"7002"}));
}

}  // namespace
