// The pack manager with the recording server and pack replies routed as lines: look-ups answered
// from fresh records or asked of the server, the feed cap, feed entries changing the own pack,
// removal of the local player, and replies about packs it does not hold.
#include "social/PackManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "social/PackEventManager.h"
#include "social/PackFeedInfo.h"
#include "model/PackInfo.h"
#include "model/PackMemberInfo.h"
#include "support/client/NetHarness.h"
#include "util/DateTime.h"

namespace {

using PackLines = std::vector<std::string>;

// The fields of a record for pack 58 without any reply header. The tests put it behind "#ps" and
// "#pg" headers, so both kinds of reply carry the same pack.
const std::string kPackRecord58 =
    "58%3%1%Owner%2%0%Moss Hunters%1%12%1700000000000%Hello%i1%ip%ic1%ic2%sh%shc%shp%spc1%spc2";

// The number ends up in the chat text, which is also what the entry's ToString returns, so a test
// can tell which entries are still in the feed.
std::string PackChatEntry(int i) { return "packChat%kit%2%1700000000000%line " + std::to_string(i); }

class PackManagerTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The loading manager is set up before the managers under test and removed after them. Each
    // manager gets InitInternal first and MStart second.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    PackManager::Clear();
    me_ = LogInAs("me");
    packs_ = Engine::GameObject::Create("PackManager")->AddComponent<PackManager>();
    packs_->InitInternal();
    packs_->MStart();
    events_ = Engine::GameObject::Create("PackEventManager")->AddComponent<PackEventManager>();
    events_->InitInternal();
    events_->MStart();
    // Records the ids of these four messages in the order they are heard, so a test can check
    // their sequence as well as their number.
    for (const char* key : {"PackFeedList", "PackFeedInfo", "Network.#pk", "Network.#pl"})
      CoreMessageManager::AddListener<IMessage>(key, MessageCallback<IMessage>([this](IMessage& m) {
                                                  heard_.push_back(m.EventId());
                                                }));
  }
  void TearDown() override {
    // Managers go down in the reverse order of their creation, each with MOnDestroy, then
    // DeinitInternal, then its object. The casts give both pointers one type, which the braced
    // list of the loop needs.
    for (ManagerBase* m : {static_cast<ManagerBase*>(events_), static_cast<ManagerBase*>(packs_)}) {
      m->MOnDestroy();
      m->DeinitInternal();
      Engine::Object::DestroyImmediate(m->gameObject());
    }
    PackManager::Clear();
    // The cap is static and one test lowers it to 20, so it is put back here for the tests that
    // follow.
    PackManager::MaxFeedEntries = 75;
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // Splits the line into fields and hands it to the router directly. The handlers have run when
  // this returns, which lets the tests look at the results on the next line without waiting.
  static void Arrive(const std::string& line) { Xt::XtRouter::OnStringMessage(XtReader::Split(line)); }
  // Does not empty the record: each call lists everything sent since the test began, the earlier
  // requests included.
  PackLines Sent() {
    PackLines out;
    for (const auto& r : net_.Sent()) {
      std::string line = r.command;
      for (const auto& p : r.parameters) line += " " + p;
      out.push_back(line);
    }
    return out;
  }
  // Makes a pack the player's own without any server reply. Its lastUpdate is not set, so the
  // record counts as stale from the start.
  std::shared_ptr<PackInfo> OwnPack(int32_t packId) {
    auto own = std::make_shared<PackInfo>();
    own->packId = packId;
    own->memberCount = 2;
    PackManager::AssignPack(own);
    return own;
  }

  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  PackManager* packs_ = nullptr;
  PackEventManager* events_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  PackLines heard_;
};

TEST_F(PackManagerTest, LookUpsAnswerFromFreshRecordsAndAskForStaleOnes) {
  const auto own = OwnPack(57);
  std::vector<std::shared_ptr<PackInfo>> answers;
  const auto keep = [&answers](std::shared_ptr<PackInfo> pack) { answers.push_back(std::move(pack)); };
  // True means that the callback was answered from a held record; false means that a request went
  // out and the answer comes later.
  EXPECT_TRUE(PackManager::GetPackInfo(57, keep)) << "the own pack, even when stale";
  EXPECT_TRUE(Sent().empty());

  Arrive("#ps%-1%1%" + kPackRecord58);  // caches pack 58
  const auto cached = PackManager::GetPack(58);
  ASSERT_NE(cached, nullptr);
  EXPECT_TRUE(PackManager::GetPackInfo(58, keep));
  // 45 seconds is past the limit of 30, so the held record no longer answers. Two answers have
  // arrived by now, for pack 57 and for the fresh 58; the third call is waiting for its reply.
  cached->lastUpdate = DateTime::Now() - TimeSpan::FromSeconds(45);
  EXPECT_FALSE(PackManager::GetPackInfo(58, keep));
  EXPECT_EQ(Sent(), PackLines{"#pg 58"});
  ASSERT_EQ(answers.size(), 2u);

  // The reply in the no-such-pack form reaches the waiting callback as an invalid pack, while the
  // record already held for 58 stays the same object.
  Arrive("#pg%-1%0%58");  // no such pack any more: answered, not cached
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_FALSE(answers.back()->IsValid());
  EXPECT_EQ(PackManager::GetPack(58), cached);
  Arrive("#pg%-1%" + kPackRecord58);
  EXPECT_EQ(answers.size(), 3u) << "the one-shot listener is gone";

  Arrive("#pm%-1%99%0");
  EXPECT_EQ(log_.Count("wtf"), 1u) << "members of a pack not held";
}

TEST_F(PackManagerTest, TheFeedKeepsTheNewestEntries) {
  // An own pack is needed first, because feed entries are ignored without one.
  OwnPack(57);
  PackManager::MaxFeedEntries = 20;
  std::string list = "#fl%-1%25";
  for (int i = 0; i < 25; ++i) list += "%" + PackChatEntry(i);
  Arrive(list);
  ASSERT_EQ(PackManager::Feed().size(), 20u);
  EXPECT_EQ(PackManager::Feed().front()->ToString(), "line 5");
  Arrive("#fi%-1%" + PackChatEntry(25));
  EXPECT_EQ(PackManager::Feed().size(), 20u);
  EXPECT_EQ(PackManager::Feed().front()->ToString(), "line 6");
  // The list posts one message for all its entries and the single entry posts one; dropping old
  // entries posts none of these.
  EXPECT_EQ(heard_, (PackLines{"PackFeedList", "PackFeedInfo"}));
}

TEST_F(PackManagerTest, FeedEntriesChangeTheOwnPackAndAKickOfThePlayerEndsIt) {
  const auto own = OwnPack(57);
  // The user record exists before the join, so the test can see that joining changes both sides:
  // the member table of the pack and the PackId of the user.
  UserInfo::Create("kit", UserNameStatus::Moderated, 5);
  Arrive("#fi%-1%packJoin%kit%2%1700000000000%uuid-1%9001%0%1%14");
  ASSERT_NE(own->GetMemberByName("kit"), nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("kit")->PackId, 57);
  // A rename by a member leaves the new name waiting for moderation. The next entry has an empty
  // user name, which stands for the moderators, and their name counts as moderated at once.
  Arrive("#fi%-1%packRename%kit%2%1700000000000%Old%New");
  EXPECT_EQ(own->name, "New");
  EXPECT_EQ(own->nameStatus, PackNameStatus::NEEDS_MODERATION);
  Arrive("#fi%-1%packRename%%2%1700000000000%New%Newer");
  EXPECT_EQ(own->nameStatus, PackNameStatus::MODERATED);
  Arrive("#fi%-1%packLock%kit%2%1700000000000%1");
  EXPECT_TRUE(own->locked);
  // The last two fields are the old and the new role. Going from 1 to 2 makes kit the owner, so
  // the owner's name on the pack has to follow.
  Arrive("#fi%-1%packRoleChange%kit%2%1700000000000%1%2");
  EXPECT_EQ(own->ownerUserName, "kit");
  Arrive("#fi%-1%packKick%kit%2%1700000000000");
  EXPECT_EQ(own->GetMemberByName("kit"), nullptr);
  EXPECT_TRUE(PackManager::inPack());

  heard_.clear();
  // The same entry type that merely removed kit ends the whole pack when it names the local
  // player: own pack, feed and PackId are all reset. The "#pk" message is heard before the feed
  // message.
  Arrive("#fi%-1%packKick%me%2%1700000000000");
  EXPECT_FALSE(PackManager::inPack());
  EXPECT_TRUE(PackManager::Feed().empty());
  EXPECT_EQ(me_->PackId, 0);
  EXPECT_EQ(heard_, (PackLines{"Network.#pk", "PackFeedInfo"}));
  Arrive("#fi%-1%packChat%kit%2%1700000000000%late");
  EXPECT_TRUE(PackManager::Feed().empty()) << "no own pack: the entry is ignored";
}

}  // namespace
