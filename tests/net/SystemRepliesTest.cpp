// The system, achievement and mission replies routed as lines through the router and, where a
// reply is bad, through the connection manager's delivery point: what the local account and the
// registry hold afterwards, what reaches the bus, and that a bad reply is dropped whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/ErrorChartData.h"
#include "data/features/InterfaceDefs.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/handlers/ErrorHandler.h"
#include "net/replies/SystemMessages.h"
#include "net/replies/XtRouter.h"
#include "net/replies/achievement/AchievementMessages.h"
#include "support/RemoteEventParams.h"
#include "support/client/NetHarness.h"
#include "util/InvariantNumber.h"

namespace {

using Strings = std::vector<std::string>;

// Gives id, progress, times completed, reward state and completion time, as in
// "100:3:1:collected:1700000000123". The time is the raw tick count since the epoch, so it can be
// compared with the number in the reply.
std::string Describe(const Achievement& a) {
  return a.defID + ":" + Invariant::ToString(a.progress) + ":" + Invariant::ToString(a.timesCompleted) + ":" +
         (a.collectedAward ? "collected" : "open") + ":" +
         Invariant::ToString(static_cast<int64_t>(a.completedTs.time_since_epoch().count()));
}

// What a posted payload tells, after its key (and its tag).
std::string Details(IMessage& m) {
  // Picks the text by the payload's real type, through dynamic_cast. A payload that matches
  // nothing here, or holds an empty list, gives an empty string, so its post shows as the bare
  // key.
  std::string out;
  auto add = [&out](const std::string& part) { out += " " + part; };
  // Named parameters are read just for "Network.zs", as another plain message need not have them;
  // "Network.zg", for instance, is expected as its key alone.
  if (auto* plain = dynamic_cast<Message*>(&m); plain && m.EventId() == "Network.zs")
    add(plain->GetParam<std::string>("defID") + "=" + Invariant::ToString(plain->GetParam<int32_t>("value")));
  if (auto* e = dynamic_cast<Xt::ErrorXtMessage*>(&m)) add(e->ErrorDefId);
  if (auto* r = dynamic_cast<RateLimiterStatusMessage*>(&m))
    add(std::string(r->Success ? "ok" : "no") + (r->Active ? " active " : " idle ") + Invariant::ToString(r->DefId) +
        " " + Invariant::ToString(r->amount) + " " + Invariant::ToString(r->startTimeStamp) + "-" +
        Invariant::ToString(r->endTimeStamp));
  if (auto* d = dynamic_cast<GetDebugFlagsMessage*>(&m))
    for (const auto& [name, on] : d->serverDebugFlags) add(name + (on ? "=on" : "=off"));
  if (auto* g = dynamic_cast<UserVarGetMessage*>(&m)) add(g->Username + " " + Invariant::ToString(g->Value));
  if (auto* l = dynamic_cast<AchievementListMessage*>(&m))
    for (const auto& [id, a] : l->Achievements) add(Describe(a));
  if (auto* u = dynamic_cast<AchievementUpdateMessage*>(&m))
    for (const auto& a : u->Achievements) add(Describe(a));
  if (auto* c = dynamic_cast<AchievementCollectMessage*>(&m)) add(c->DefId + (c->Success ? " ok" : " no"));
  if (auto* a = dynamic_cast<MissionActiveateMessage*>(&m)) add(a->ActiveMissionDefId + (a->Success ? " ok" : " no"));
  if (auto* c = dynamic_cast<MissionClaimRewardMessage*>(&m)) add(c->MissionDefId + (c->Claimed ? " claimed" : " no"));
  if (auto* p = dynamic_cast<MissionUpdateProgressMessage*>(&m))
    add(p->MissionDefId + "/" + p->TaskDefId + "=" + Invariant::ToString(p->Progress));
  if (auto* s = dynamic_cast<CollectionSubmitMessage*>(&m)) add(s->CollectionDefId);
  if (auto* s = dynamic_cast<CollectionCompletionStatusMessage*>(&m)) {
    for (const std::string& id : s->CompletedCollections) add("done:" + id);
    for (const auto& [id, items] : s->CollectionItemHistory) {
      std::string line = id + "[";
      // The comma after the last item stays, so the items "1" and "2" of 701 read "701[1,2,]" and
      // an empty history would read "701[]".
      for (const std::string& item : items) line += item + ",";
      add(line + "]");
    }
  }
  return out;
}

// Fixture for all the reply tests: it logs in a local account, defines two user variables and
// turns each post on the listed keys into one line of text, in order of arrival.
class SystemReplyFixture : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // With holding off, a reply is handled as soon as it arrives. One test turns it on to show
    // that user variables are not held even then.
    LoadingManager::SetQueueMessages(false);
    // These are the two user variables with a def. Tests use an id outside this pair, such as 999,
    // for the unknown case.
    for (const char* id : {"500", "501"}) AddDef(id, {.kind = InventoryType::UserVar});
    me_ = LogInAs("ann");
    // Missions, active mission and history cache are static and outlive a test, so each test
    // starts them from a known state.
    UserInfo::Me::Missions.clear();
    UserInfo::Me::ActiveMissionDefId = "-1";
    UserInfo::Me::InvalidateCollectionItemHistoryCache();
    for (const char* key : {"Network.zg", "Network.zs", "UserVarGetMessage", "Xt.ErrorXtMessage", "Network.pems",
                            "GetDebugFlagsMessage", "Network.qli", "Network.qu", "Network.qc",
                            "MissionActiveateMessage", "MissionClaimRewardMessage", "MissionUpdateProgressMessage",
                            "CollectionSubmitMessage", "CollectionCompletionStatusMessage"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) {
                                                  // A tagged post gets "#" and its tag after the key,
                                                  // so a value for player Bo reads
                                                  // "UserVarGetMessage#Bo Bo 4": key, tag, then the
                                                  // details.
                                                  std::string line = m.EventId();
                                                  if (auto* t = dynamic_cast<ITaggedMessage*>(&m)) line += "#" + t->GetTag();
                                                  posts_.push_back(line + Details(m));
                                                }));
  }
  // Undoes SetUp in reverse: account state first, then the loading manager, and the base fixture
  // last, since the others were set up on top of it.
  void TearDown() override {
    UserInfo::Me::Missions.clear();
    UserInfo::Me::InvalidateCollectionItemHistoryCache();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // Calls the router directly, so an error thrown for a bad reply would reach the test itself; bad
  // lines therefore go through Deliver.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  // Through the delivery point of the connection: a failure is logged there and goes no further.
  static void Deliver(const std::string& line) { RealServerManager::DeliverReply(XtReader::Split(line)); }
  // Returns the posts and leaves the list empty, so each check covers just what was posted since
  // the one before.
  Strings TakePosts() { return std::exchange(posts_, {}); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  Strings posts_;
};

class UserVarHandlerTest : public SystemReplyFixture {};

TEST_F(UserVarHandlerTest, TheListAndASetStoreTheServersValuesThenPostOnce) {
  LoadingManager::SetQueueMessages(true);
  // After the count of 2 come records of three fields: id, a text that is not used, and the value.
  // So 500 becomes 1 and 501 becomes 0.
  Arrive("zl%-1%2%500%anything%1%501%else%0");
  EXPECT_EQ(UserInfo::Me::GetUserVar("500"), 1);
  EXPECT_EQ(UserInfo::Me::GetUserVar("501"), 0);
  Arrive("zs%-1%500%7");
  EXPECT_EQ(UserInfo::Me::GetUserVar("500"), 7) << "never held, even during a load";
  EXPECT_TRUE(Xt::XtRouter::QueuedMessages().empty());
  EXPECT_EQ(TakePosts(), (Strings{"Network.zg", "Network.zs 500=7"}));
  EXPECT_TRUE(net_.Sent().empty()) << "nothing is sent back";

  // A value that differs from the 0 stored before, so the checks below would notice if a broken
  // reply wrote to 501.
  me_->SetUserVarLocal("501", 3);
  // Announces two records, but the second stops after its id. Records are stored as they are read,
  // so 500 already holds 9 when the error comes; the post comes after the whole list and is
  // therefore missing.
  Deliver("zl%-1%2%500%x%9%501");
  EXPECT_EQ(UserInfo::Me::GetUserVar("500"), 9) << "the entries before the gap are stored";
  EXPECT_EQ(UserInfo::Me::GetUserVar("501"), 3);
  // The value is not a number: the reply fails before anything is stored or posted.
  Deliver("zs%-1%501%many");
  EXPECT_EQ(UserInfo::Me::GetUserVar("501"), 3);
  EXPECT_TRUE(TakePosts().empty());
  EXPECT_EQ(log_.Count("Reply zl failed"), 1u) << log_.Dump();
  EXPECT_EQ(log_.Count("Reply zs failed"), 1u);
}

TEST_F(UserVarHandlerTest, AnotherPlayersVariableLandsOnAKnownRecordAndIsPostedTagged) {
  // Bo has a record before the reply comes, and Zed has none. The value for Zed is still posted,
  // but no record is made to hold it.
  const auto bo = UserInfo::Create("Bo", UserNameStatus::Moderated, 12);
  Arrive("zg%-1%Bo%500%4");
  Arrive("zg%-1%Zed%501%2");
  // Variable 999 has no def, so this reply gives a log line and no post, even though the player is
  // known.
  Arrive("zg%-1%Bo%999%5");
  EXPECT_EQ(bo->GetUserVarLocal("500"), 4);
  EXPECT_EQ(UserInfo::GetByUserName("Zed"), nullptr) << "an absent user is not created";
  EXPECT_EQ(TakePosts(), (Strings{"UserVarGetMessage#Bo Bo 4", "UserVarGetMessage#Zed Zed 2"}))
      << "a variable without a def is not posted";
  EXPECT_EQ(log_.Count("no user variable def 999"), 1u) << log_.Dump();
}

class ErrorHandlerTest : public SystemReplyFixture {};

TEST_F(ErrorHandlerTest, AKnownErrorQueuesItsTextsAndAnUnknownOneOnlyPosts) {
  auto* errors = Engine::GameObject::Create("errors")->AddComponent<ErrorChartData>();
  // Makes this chart the one in use while the replies are handled; it is taken out again below so
  // that later tests do not find it.
  errors->SetInstance();
  auto def = std::make_shared<ErrorDef>();
  def->defID = "9001";
  def->ErrorMessageDefID = "31";
  def->ErrorTitleDefID = "32";
  errors->CacheDef(def);
  // The error def holds ids of texts and not the texts themselves: 31 leads to the message and 32
  // to the title.
  texts_ = {{"31", "The pool is closed"}, {"32", "Sorry"}};
  Strings popups;
  // The hook is static and captures the local list by reference, so it has to be cleared before
  // this test returns.
  Xt::ErrorHandler::queuePopupOK = [&](const std::string& message, const std::string& title) {
    popups.push_back(title + ": " + message);
  };
  Arrive("err%-1%9001");
  // There is no def for 9002, so no popup is queued, but the error is posted like the known one
  // and the missing def is logged.
  Arrive("err%-1%9002");
  Xt::ErrorHandler::queuePopupOK = nullptr;
  errors->UnsetInstance();
  EXPECT_EQ(popups, Strings{"Sorry: The pool is closed"});
  EXPECT_EQ(TakePosts(), (Strings{"Xt.ErrorXtMessage 9001", "Xt.ErrorXtMessage 9002"}));
  EXPECT_EQ(log_.Count("no error def 9002"), 1u) << log_.Dump();
}

class SystemPayloadTest : public SystemReplyFixture {};

TEST_F(SystemPayloadTest, RateLimitsAndDebugFlags) {
  // The fields are success, active, def id, amount, start and end. With success at 0 the rest is
  // not taken over: the line says active, 77 and 3, yet the post shows idle and zeros.
  Arrive("rls%-1%0%1%77%3%10%20");
  Arrive("rls%-1%1%1%77%3%1700000000%1700003600");
  // Zero amounts and negative times are passed on as they are; "-5--1" is a start of -5 and an end
  // of -1.
  Arrive("rls%-1%1%0%78%0%-5%-1");
  Arrive(R"(dbg%-1%{"fastTrades":true,"noAds":false})");
  // An empty object is a valid answer that gives a post without flags, unlike a missing body,
  // which counts as a bad reply.
  Arrive("dbg%-1%{}");
  EXPECT_EQ(TakePosts(), (Strings{"Network.pems no idle 0 0 0-0", "Network.pems ok active 77 3 1700000000-1700003600",
                                  "Network.pems ok idle 78 0 -5--1", "GetDebugFlagsMessage fastTrades=on noAds=off",
                                  "GetDebugFlagsMessage"}));
}

TEST_F(SystemPayloadTest, BadRepliesAreDroppedAtTheDeliveryPoint) {
  // The lines cover a body of the wrong JSON type, a flag that is not a boolean, text that is not
  // JSON, missing fields and words where numbers belong.
  const char* bad[] = {
      "dbg%-1%[true]",  "dbg%-1%{\"a\":1}",         "dbg%-1%not json", "dbg%-1",
      "rls%-1%1%1%77",  "rls%-1%1%1%seven%3%1%2",   "err%-1",          "zg%-1%Bo%500",
      "zg%-1%Bo%500%x", "ndg%-1",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // Cleared for each line, because several share a reply key and their failures would add up in
    // the count.
    log_.Clear();
    Deliver(line);
    // The first field of the split line is the reply's key, so "rls%-1%1%1%77" must log "Reply rls
    // failed" once.
    EXPECT_EQ(log_.Count("Reply " + XtReader::Split(line)->front() + " failed"), 1u) << log_.Dump();
  }
  EXPECT_TRUE(TakePosts().empty());
}

class AchievementHandlerTest : public SystemReplyFixture {};

TEST_F(AchievementHandlerTest, ListsUpdatesAndCollections) {
  // Each record has five fields: id, progress, times completed, collected flag and time. The first
  // five describe 100 and the next five 101.
  Arrive("qli%-1%100%3%1%1%1700000000123%101%0%0%0%0");
  // A list without records is valid and still posts, with nothing after the key.
  Arrive("qli%-1");
  // An update may name the same achievement twice, and both entries are kept in order. The first
  // has "2" as its collected flag, which counts as not collected.
  Arrive("qu%-1%101%4%1%2%5%101%5%1%1%6");
  Arrive("qc%-1%1%100");
  Arrive("qc%-1%2%100");
  EXPECT_EQ(TakePosts(), (Strings{"Network.qli 100:3:1:collected:1700000000123 101:0:0:open:0", "Network.qli",
                                  "Network.qu 101:4:1:open:5 101:5:1:collected:6", "Network.qc 100 ok",
                                  "Network.qc 100 no"}))
      << "times are milliseconds; a reward is collected and a collection succeeds only for \"1\"";
}

// One bad record spoils the whole reply: in the cases where a good record comes first, that one is
// not posted either. A def id listed twice is an error in a list, though an update accepts it.
TEST_F(AchievementHandlerTest, ABrokenListIsDroppedWhole) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"qli%-1%100%3%1%1%5%100%4%1%1%6", "a def id listed twice"},
      {"qli%-1%100%3%1%1%5%101%0", "a record cut short"},
      {"qli%-1%100%three%1%1%5", "text in the progress"},
      {"qu%-1%100%3%1%1", "an update cut short"},
      {"qc%-1%1", "a collection without its def id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    log_.Clear();
    Deliver(c.line);
    // Looks for the general failure text and not a reply key, as the cases mix qli, qu and qc.
    EXPECT_EQ(log_.Count(" failed: "), 1u) << log_.Dump();
  }
  EXPECT_TRUE(TakePosts().empty());
}

class MissionHandlerTest : public SystemReplyFixture {};

TEST_F(MissionHandlerTest, TheAccountChangesOnlyOnSuccessAndEveryReplyPosts) {
  auto* analytics = Engine::GameObject::Create("RemoteAnalyticsManager")->AddComponent<RemoteAnalyticsManager>();
  analytics->InitInternal();
  analytics->MStart();
  net_.t().Frames(4);
  NetworkManager::SetSessionID(42);
  // Gives the account the mission with its task at 0, so the later checks have an entry to look up
  // and a value that must change.
  UserInfo::Me::SetMissionProgress("81000", "81001", 0);
  // Here the success flag comes before the mission id, while in the claim reply below it comes
  // after. A "0" leaves the active mission at "-1" but is still posted.
  Arrive("mia%-1%0%81000");
  EXPECT_EQ(UserInfo::Me::ActiveMissionDefId, "-1");
  // The flag need not be "1": "yes" counts as success too.
  Arrive("mia%-1%yes%81000");
  EXPECT_EQ(UserInfo::Me::ActiveMissionDefId, "81000");
  Arrive("micr%-1%81000%0");
  EXPECT_FALSE(UserInfo::Me::Missions.at("81000").prizeClaimed);
  Arrive("micr%-1%81000%1");
  EXPECT_TRUE(UserInfo::Me::Missions.at("81000").prizeClaimed);
  Arrive("miup%-1%81000%81001%3");
  EXPECT_EQ(UserInfo::Me::GetMissionTaskProgress("81000", "81001"), 3);
  Arrive("cs%-1%700");
  EXPECT_EQ(TakePosts(), (Strings{"MissionActiveateMessage 81000 no", "MissionActiveateMessage 81000 ok",
                                  "MissionClaimRewardMessage 81000 no", "MissionClaimRewardMessage 81000 claimed",
                                  "MissionUpdateProgressMessage 81000/81001=3", "CollectionSubmitMessage 700"}));
  const auto& events = net_.t().remoteAnalytics().events;
  ASSERT_FALSE(events.empty());
  // The progress reply was the last to record an analytics event; the collection reply after it
  // added none, so the last entry is the one to check.
  const Engine::RemoteAnalyticsEvent& progressed = events.back();
  EXPECT_EQ(progressed.name, "mission_progressed");
  EXPECT_EQ(TestSupport::RemoteText(progressed, "mission_def_id"), "81000");
  EXPECT_EQ(TestSupport::RemoteText(progressed, "mission_task_def_id"), "81001");
  EXPECT_NE(TestSupport::RemoteParam(progressed, "session_id"), nullptr) << "with the player's ids";
  // The component is shut down before its object is destroyed, in the reverse order of its start
  // above.
  analytics->MOnDestroy();
  analytics->DeinitInternal();
  Engine::Object::DestroyImmediate(analytics->gameObject());
}

TEST_F(MissionHandlerTest, TheCompletionStatusIsCachedAndABrokenOneChangesNothing) {
  // Read from the left: one completed collection, 700; two histories, for 701 and 702; then two
  // items for 701, which are 1 and 2, and one item for 702, which is 3.
  Arrive("ccs%-1%1%700%2%701%702%2%1%2%1%3");
  // Stops the test if the cache is empty, since the next check dereferences the optional.
  ASSERT_TRUE(UserInfo::Me::CollectionItemHistoryCache().has_value());
  const UserInfo::Me::CollectionHistory expected{{"701", {"1", "2"}}, {"702", {"3"}}};
  EXPECT_EQ(*UserInfo::Me::CollectionItemHistoryCache(), expected)
      << "both collection ids come before the items of the first";
  // No completed collections and no histories: the cache is replaced and not merged, so it now
  // holds an empty history, which is not the same as holding none.
  Arrive("ccs%-1%0%0");
  EXPECT_EQ(*UserInfo::Me::CollectionItemHistoryCache(), UserInfo::Me::CollectionHistory{});
  EXPECT_EQ(TakePosts(), (Strings{"CollectionCompletionStatusMessage done:700 701[1,2,] 702[3,]",
                                  "CollectionCompletionStatusMessage"}));

  // Fills the cache again, as an empty one would not show whether a broken reply had cleared it.
  UserInfo::Me::UpdateCollectionItemHistoryCache(expected);
  // The first line lists 701 twice, the second announces two items but brings one, and the third
  // has a word where the count belongs. All three must fail before the cache is touched.
  for (const char* line : {"ccs%-1%0%2%701%701%1%5%1%6", "ccs%-1%0%1%701%2%5", "ccs%-1%one%0"}) {
    SCOPED_TRACE(line);
    Deliver(line);
    EXPECT_EQ(*UserInfo::Me::CollectionItemHistoryCache(), expected);
  }
  // The log is not cleared inside the loop, so the three failures are counted together.
  EXPECT_EQ(log_.Count("Reply ccs failed"), 3u) << log_.Dump();
  EXPECT_TRUE(TakePosts().empty());
}

}  // namespace
