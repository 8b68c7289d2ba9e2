// The reply router on the route table: the table against the transcribed lists, routing, holding
// while the world loads and the pass over held replies, and failures at the two delivery points.
#include "net/replies/XtRouter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/LoadingManager.h"
#include "engine/GameObject.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "support/SourceTree.h"
#include "support/client/NetHarness.h"

namespace {

using Xt::ShouldQueue;
using Xt::XtRouter;

// The router takes shared const field lists, so a held reply can keep its fields without copying
// them.
std::shared_ptr<const XtRouter::Fields> Fields(std::vector<std::string> fields) {
  return std::make_shared<const XtRouter::Fields>(std::move(fields));
}

// The lists of tests/net/data/reply_routes.txt: key → codes.
std::vector<std::pair<std::string, std::vector<std::string>>> ReadRouteLists() {
  std::ifstream in(TestSupport::SourcePath("tests/net/data/reply_routes.txt"));
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  std::string line;
  while (std::getline(in, line)) {
    // Blank lines and lines that begin with # carry no list.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    // A line that opens with the word class has its key in the second word: "class K a b" gives
    // key K with codes a and b, while "raw a b" gives key raw.
    if (key == "class") words >> key;
    std::vector<std::string> codes;
    for (std::string code; words >> code;) codes.push_back(code);
    // Pairs in a vector keep the file's order and let a key occur on more than one line; a map
    // would merge or lose the later ones.
    lists.emplace_back(key, codes);
  }
  return lists;
}

// The harness is a member, so it stands before the constructor body makes the LoadingManager and
// goes only after the destructor body has destroyed it.
class XtRouterTest : public ::testing::Test {
 protected:
  XtRouterTest() {
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    UserInfo::Clear();
  }
  ~XtRouterTest() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    UserInfo::Clear();
  }
  // Gives a code of the table a handler that records its deliveries; rule and flag stay.
  void Observe(const std::string& code) {
    const XtRouter::MessageRouteInfo* route = XtRouter::FindRoute(code);
    // ASSERT leaves only this helper, not the test that called it; it keeps the null route from
    // being used below.
    ASSERT_NE(route, nullptr) << code;
    // Rule and flag are copied out first, because the pointer leads into the table entry that
    // AddRoute replaces.
    const auto rule = route->shouldQueue;
    const bool redundant = route->allowRedundant;
    // A raw route gets the field list itself, a typed one an XtMessage built from it, so the
    // observer goes in through the matching overload. Both record the code and the last field, as
    // in "ab:1".
    if (route->IsRaw()) {
      XtRouter::AddRoute(code, route->handlerClass,
                         [this](const XtRouter::FieldsPtr& f) { delivered_.push_back(f->at(0) + ":" + f->back()); },
                         rule, redundant);
    } else {
      XtRouter::AddRoute<XtMessage>(
          code, route->handlerClass,
          [this](const std::shared_ptr<XtMessage>& m) { delivered_.push_back(m->Params()[0] + ":" + m->Params().back()); },
          rule, redundant);
    }
  }
  // The "1" fills the sender slot, which typed payloads parse as a number. The last field tells
  // replies of the same code apart.
  void Arrive(const std::string& code, const std::string& last) { XtRouter::OnStringMessage(Fields({code, "1", last})); }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  std::vector<std::string> delivered_;
};

// The comparison runs both ways: every route must stand in a class list with the same class, form,
// rule and flag, and the count at the end finds listed codes that have no route.
TEST_F(XtRouterTest, TheTableEqualsTheTranscribedLists) {
  const auto lists = ReadRouteLists();
  std::map<std::string, XtRouter::ShouldQueuePredicate> rules{
      {"Never", &ShouldQueue::Never},
      {"InMenuLoginOrLoading", &ShouldQueue::InMenuLoginOrLoading},
      {"WhileLoadingUnlessInMenu", &ShouldQueue::WhileLoadingUnlessInMenu},
      {"WhileLoadingOrAvatarLoading", &ShouldQueue::WhileLoadingOrAvatarLoading},
      {"UntilHaveUser", &ShouldQueue::UntilHaveUser}};
  std::map<std::string, std::string> classOf;
  std::set<std::string> raw, redundant;
  std::map<std::string, XtRouter::ShouldQueuePredicate> ruleOf;
  std::vector<std::string> intervals;
  for (const auto& [key, codes] : lists) {
    if (key.rfind("Xt.", 0) == 0) {
      // emplace refuses a code that is already there, which shows a code listed under two classes
      // or twice under one.
      for (const std::string& c : codes) EXPECT_TRUE(classOf.emplace(c, key).second) << c << " listed twice";
    } else if (key == "raw") {
      raw.insert(codes.begin(), codes.end());
    } else if (key == "allowRedundant") {
      redundant.insert(codes.begin(), codes.end());
    } else if (key == "intervals") {
      intervals = codes;
    } else {
      // A key that is neither a class nor one of the words above must name a rule. The test stops
      // here otherwise, since rules[key] would insert a null predicate and compare routes against
      // it.
      ASSERT_TRUE(rules.count(key)) << key;
      for (const std::string& c : codes) ruleOf[c] = rules[key];
    }
  }
  size_t routes = 0;
  XtRouter::ForEachRoute([&](std::string_view code, const XtRouter::MessageRouteInfo& info) {
    ++routes;
    const std::string c(code);
    SCOPED_TRACE(c);
    // Inside the lambda ASSERT returns from this one call, so the walk goes on with the next
    // route. It also keeps classOf[c] below from inserting an empty entry, which would change the
    // size compared at the end.
    ASSERT_TRUE(classOf.count(c)) << "a route the lists lack";
    EXPECT_EQ(info.handlerClass, classOf[c]);
    EXPECT_EQ(info.IsRaw(), raw.count(c) == 1);
    // Rules are compared as function addresses. A code under no rule key must have WhileLoading,
    // which has no list of its own.
    EXPECT_EQ(info.shouldQueue, ruleOf.count(c) ? ruleOf[c] : &ShouldQueue::WhileLoading);
    EXPECT_EQ(info.allowRedundant, redundant.count(c) == 1);
    // The resend interval follows from the flag: a route that allows redundant requests has 0, the
    // others the common RedundantTime.
    EXPECT_EQ(NetworkManager::ResendInterval(c), info.allowRedundant ? 0.0f : NetworkManager::RedundantTime());
  });
  EXPECT_EQ(routes, classOf.size()) << "every listed code has a route";
  // An entry has the form code=seconds and is split at the equals sign. These codes have no reply
  // route, so their interval can't come from a route's flag.
  for (const std::string& entry : intervals) {
    const auto eq = entry.find('=');
    SCOPED_TRACE(entry);
    EXPECT_EQ(XtRouter::FindRoute(entry.substr(0, eq)), nullptr);
    EXPECT_EQ(NetworkManager::ResendInterval(entry.substr(0, eq)), std::stof(entry.substr(eq + 1)));
  }
}

TEST_F(XtRouterTest, AnUnroutedCodeLeavesNoTrace) {
  // Queueing is on, so a router that held a reply before looking for its route would show it in
  // the queue. The second call has no fields at all, not even a code.
  LoadingManager::SetQueueMessages(true);
  net_.t().log().Clear();
  XtRouter::OnStringMessage(Fields({"nope", "1", "x"}));
  XtRouter::OnStringMessage(Fields({}));
  EXPECT_TRUE(XtRouter::QueuedMessages().empty());
  EXPECT_TRUE(net_.t().log().Lines().empty()) << net_.t().log().Dump();
}

TEST_F(XtRouterTest, RepliesWaitForTheLoadInArrivalOrderButNeverRulesPass) {
  for (const char* code : {"ab", "ac", "br"}) Observe(code);
  LoadingManager::SetQueueMessages(true);
  Arrive("ab", "1");
  Arrive("ac", "2");
  Arrive("br", "3");
  Arrive("ab", "4");
  // "ab" and "ac" wait for the load, while the Never rule lets "br" through ahead of replies that
  // came before it.
  EXPECT_EQ(delivered_, std::vector<std::string>{"br:3"});
  XtRouter::DequeueMessages();
  EXPECT_EQ(delivered_, std::vector<std::string>{"br:3"}) << "still loading";
  EXPECT_EQ(XtRouter::QueuedMessages().size(), 3u);
  LoadingManager::SetQueueMessages(false);
  // The network manager's update runs the pass over held replies itself; no explicit
  // DequeueMessages is needed.
  net_.network().MUpdate();
  // "ab:4" comes after "ac:2", so the replies share one queue in order of arrival rather than one
  // for each code.
  EXPECT_EQ(delivered_, (std::vector<std::string>{"br:3", "ab:1", "ac:2", "ab:4"}));
  EXPECT_TRUE(XtRouter::QueuedMessages().empty());
}

TEST_F(XtRouterTest, APassDeliversWhatItsRuleLetsThroughAndKeepsTheRestInOrder) {
  for (const char* code : {"al", "ii", "dsb"}) Observe(code);
  LoadingManager::SetQueueMessages(true);
  Arrive("dsb", "0");
  Arrive("al", "1");
  Arrive("ii", "2");
  Arrive("dsb", "3");
  LoadingManager::SetQueueMessages(false);
  XtRouter::DequeueMessages();
  // Each held reply is asked by its own rule. "dsb" still waits for a user record, and "al" and
  // "ii" overtake the "dsb" that came first, so order holds only among replies that are let
  // through in the same pass.
  EXPECT_EQ(delivered_, (std::vector<std::string>{"al:1", "ii:2"})) << "no user record yet";
  ASSERT_EQ(XtRouter::QueuedMessages().size(), 2u);
  EXPECT_EQ(XtRouter::QueuedMessages()[0].data->back(), "0");
  EXPECT_EQ(XtRouter::QueuedMessages()[1].data->back(), "3");
  // Setting the player's record is what the rule of "dsb" waits for; the next pass then delivers
  // both in their old order.
  UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 1));
  XtRouter::DequeueMessages();
  EXPECT_EQ(delivered_, (std::vector<std::string>{"al:1", "ii:2", "dsb:0", "dsb:3"}));
}

TEST_F(XtRouterTest, LevelAndAvatarRules) {
  // The seam lambdas read these without a capture, so they need static storage; the test changes
  // the values and the rules see the change at once.
  static int32_t level = -1;
  static bool meshBuilding = true;
  Xt::RouteSeams::currentLevelType = [] { return level; };
  Xt::RouteSeams::localAvatarMeshBuilding = [] { return meshBuilding; };
  LoadingManager::SetQueueMessages(false);
  // Without a load, levels -1 and 20 hold replies under the first rule and levels -1 and 1 under
  // the third. During a load the second rule still lets replies through at level 20 but holds them
  // at level 7.
  struct Case {
    int32_t level;
    bool loading;
    bool menuLogin, unlessMenu, minigame;
  } cases[] = {
      {-1, false, true, false, true}, {20, false, true, false, false}, {1, false, false, false, true},
      {7, false, false, false, false}, {20, true, true, false, true},  {7, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.loading ? " loading" : ""));
    level = c.level;
    LoadingManager::SetQueueMessages(c.loading);
    EXPECT_EQ(ShouldQueue::InMenuLoginOrLoading(), c.menuLogin);
    EXPECT_EQ(ShouldQueue::WhileLoadingUnlessInMenu(), c.unlessMenu);
    EXPECT_EQ(ShouldQueue::InMinigameOrLoading(), c.minigame);
  }
  LoadingManager::SetQueueMessages(false);
  EXPECT_FALSE(ShouldQueue::WhileLoadingOrAvatarLoading()) << "no local avatar";
  // The avatar rule needs both a local avatar and a mesh still being built: creating the avatar
  // turns it true, and ending the build turns it false again.
  auto* avatar = Engine::GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  EXPECT_TRUE(ShouldQueue::WhileLoadingOrAvatarLoading());
  meshBuilding = false;
  EXPECT_FALSE(ShouldQueue::WhileLoadingOrAvatarLoading());
  Engine::Object::DestroyImmediate(avatar->gameObject());
}

TEST_F(XtRouterTest, AFailingHeldReplyIsDroppedAndTheOthersStayInOrder) {
  Observe("ab");
  // The exception text names only the code. The checks below can then tell whether the router
  // itself adds any reply field to the log.
  XtRouter::AddRoute("zz-fail", "Test", [](const XtRouter::FieldsPtr& f) { throw std::runtime_error("bad " + f->at(0)); },
                     &ShouldQueue::WhileLoading, false);
  XtRouter::AddRoute("zz-hold", "Test", [](const XtRouter::FieldsPtr&) {}, &ShouldQueue::UntilHaveUser, false);
  LoadingManager::SetQueueMessages(true);
  Arrive("zz-hold", "h1");
  Arrive("zz-fail", "secret-token");
  Arrive("ab", "1");
  Arrive("zz-hold", "h2");
  LoadingManager::SetQueueMessages(false);
  net_.network().MUpdate();
  // In one pass "h1" stays, the failing reply is removed, "ab" is delivered and "h2" stays. The
  // exception must not end the pass, or "ab" would never arrive.
  EXPECT_EQ(delivered_, std::vector<std::string>{"ab:1"});
  ASSERT_EQ(XtRouter::QueuedMessages().size(), 2u);
  EXPECT_EQ(XtRouter::QueuedMessages()[0].data->back(), "h1");
  EXPECT_EQ(XtRouter::QueuedMessages()[1].data->back(), "h2");
  EXPECT_EQ(net_.t().log().Count("Held reply failed: bad zz-fail"), 1u) << net_.t().log().Dump();
  EXPECT_FALSE(net_.t().log().Contains("secret-token"));
}

TEST_F(XtRouterTest, AFreshReplyThatFailsIsLoggedByCode) {
  LoadingManager::SetQueueMessages(false);
  // A typed route's payload reads the sender slot: "x" is no number.
  RealServerManager::DeliverReply(Fields({"ab", "x", "token-123"}));
  EXPECT_EQ(net_.t().log().Count("Reply ab failed: "), 1u) << net_.t().log().Dump();
  EXPECT_FALSE(net_.t().log().Contains("token-123"));
}

}  // namespace
