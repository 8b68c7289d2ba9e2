// Buddy replies arriving as lines through the router: the fields each payload reads (optional
// trailing fields, "1"-only and any-but-"0" flags, crests of one or nine elements), the key each
// is posted under, the buddy table and user registry they change, and that a reply cut short
// posts and registers nothing.
#include "net/handlers/social/BuddyHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "net/replies/XtRouter.h"
#include "net/replies/social/BuddyMessages.h"
#include "social/BuddyInfo.h"
#include "social/BuddyManager.h"
#include "support/client/NetHarness.h"

namespace {

using Lines = std::vector<std::string>;

// Feeds buddy reply lines through the router and checks both the message that comes out and the
// state left behind. Receive splits a line into fields, listens on one key while the router
// handles it, and hands back a copy of the payload. The tests then ask the static BuddyManager and
// UserInfo lookups what the reply changed. Because that state is static, the buddy table is
// cleared before the manager is built and again after it is destroyed. Within a test it carries
// over from one reply to the next, and several tests build on that order.
class BuddyRepliesTest : public modeltest::ModelTest {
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
    // Undoes SetUp in reverse: the buddy manager goes first, then the loading manager it was
    // created after, and the model fixture last.
    buddies_->MOnDestroy();
    buddies_->DeinitInternal();
    Engine::Object::DestroyImmediate(buddies_->gameObject());
    BuddyManager::Clear();
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    ModelTest::TearDown();
  }
  // The last payload posted under `key` by the reply `line`; none when nothing was posted.
  template <class M>
  std::shared_ptr<M> Receive(const std::string& key, const std::string& line) {
    std::shared_ptr<M> caught;
    // The cast is unchecked, so M must be the type that is posted under this key. The payload is
    // copied because the listener gets it by reference and the test reads it after the router has
    // returned.
    MessageCallback<IMessage> listener([&caught](IMessage& m) { caught = std::make_shared<M>(static_cast<M&>(m)); });
    CoreMessageManager::AddListener<IMessage>(key, listener);
    Xt::XtRouter::OnStringMessage(XtReader::Split(line));
    CoreMessageManager::RemoveListener<IMessage>(key, listener);
    return caught;
  }

  // As a member, the harness exists before SetUp runs and outlives TearDown, so both managers are
  // created and destroyed while it is in place.
  TestSupport::NetHarness net_;
  LoadingManager* loading_ = nullptr;
  BuddyManager* buddies_ = nullptr;
};

TEST_F(BuddyRepliesTest, TheBuddyListReadsOnlineThenOfflineBuddiesAndReplacesTheTable) {
  // A buddy from before the reply tells replacing apart from merging: "old" has to be gone
  // afterwards.
  BuddyManager::AddBuddy(std::make_shared<BuddyInfo>(UserInfo::Create("old", UserNameStatus::Moderated), OnlineStatus::ONLINE));
  // Each group starts with its count. The online entry has six fields: name, name status 2, avatar
  // name, avatar id, account type 2 and user id. The offline entry has four, with no avatar name
  // or id, which is why zed's avatar name is empty below.
  const auto list = Receive<BuddyListMessage>(
      "Network.OnBuddyList", "bul%-1%1%pip%2%Pip Squeak%5000000000%2%300026%1%zed%1%1%300027");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->OnlineBuddies.size(), 1u);
  ASSERT_EQ(list->OfflineBuddies.size(), 1u);
  const BuddyInfo& pip = *list->OnlineBuddies[0];
  EXPECT_EQ(pip.userName, "pip");
  EXPECT_EQ(pip.onlineStatus, OnlineStatus::ONLINE);
  EXPECT_EQ(pip.currentAvatarName, "Pip Squeak");
  // 5000000000 is more than 32 bits can hold (at most 4294967295), so this fails if the id is read
  // into a narrower type.
  EXPECT_EQ(pip.currentAvatarDbId, 5000000000);
  EXPECT_EQ(pip.dbUserId, "300026");
  const BuddyInfo& zed = *list->OfflineBuddies[0];
  EXPECT_EQ(zed.userName, "zed");
  EXPECT_EQ(zed.onlineStatus, OnlineStatus::OFFLINE_ACTIVE);
  EXPECT_EQ(zed.dbUserId, "300027");
  EXPECT_EQ(zed.currentAvatarName, "");
  const auto registered = UserInfo::GetByUserName("pip");
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->userNameStatus, UserNameStatus::Moderated);
  EXPECT_EQ(registered->accountType, AccountType::PremiumMember);
  EXPECT_EQ(UserInfo::GetByUserName("zed")->accountType, AccountType::NonMember);
  EXPECT_TRUE(BuddyManager::IsBuddy("pip"));
  EXPECT_TRUE(BuddyManager::IsBuddy("zed"));
  EXPECT_FALSE(BuddyManager::IsBuddy("old"));
  EXPECT_TRUE(BuddyManager::IsBuddy("Pip")) << "buddy names compare in lower case";

  // Two zero counts form a complete reply: the message is still posted, with both lists empty, and
  // the table is emptied, so pip is no longer a buddy.
  const auto none = Receive<BuddyListMessage>("Network.OnBuddyList", "bul%-1%0%0");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->OnlineBuddies.empty());
  EXPECT_TRUE(none->OfflineBuddies.empty());
  EXPECT_FALSE(BuddyManager::IsBuddy("pip"));
}

TEST_F(BuddyRepliesTest, ABuddyListCutShortRegistersNobodyAndKeepsTheTable) {
  BuddyManager::AddBuddy(std::make_shared<BuddyInfo>(UserInfo::Create("old", UserNameStatus::Moderated), OnlineStatus::ONLINE));
  // The first line lacks zed's user id, the second has "fifty" where a number belongs, and the
  // third announces two online buddies but holds one. In the first and third, pip's own entry is
  // complete and pip is still not registered, so nothing may be stored until the whole reply has
  // been read.
  for (const char* line : {"bul%-1%1%pip%2%Pip%50%2%300026%1%zed%1%1", "bul%-1%1%pip%2%Pip%fifty%2%300026%0",
                           "bul%-1%2%pip%2%Pip%50%2%300026%0"}) {
    SCOPED_TRACE(line);
    std::shared_ptr<BuddyListMessage> list;
    EXPECT_ANY_THROW(list = Receive<BuddyListMessage>("Network.OnBuddyList", line));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(UserInfo::GetByUserName("pip"), nullptr);
    // "old" is added once, before the loop, so it has to survive all three failed replies in turn.
    EXPECT_TRUE(BuddyManager::IsBuddy("old"));
  }
}

TEST_F(BuddyRepliesTest, OptionalTrailingFieldsAndFlagForms) {
  // With no field after the name, the status falls back to NewRoamling; the longer line below
  // gives 2, which reads as Moderated.
  auto add = Receive<BuddyAddMessage>("Network.OnBuddyAdd", "ba%-1%1%pip");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->Flag, BuddyAddFlag::SEND_SUCCESS);
  EXPECT_EQ(add->UserNameStatus, UserNameStatus::NewRoamling);
  add = Receive<BuddyAddMessage>("Network.OnBuddyAdd", "ba%-1%2%pip%2");
  EXPECT_EQ(add->Flag, BuddyAddFlag::FAILED_FULL);
  EXPECT_EQ(add->UserNameStatus, UserNameStatus::Moderated);

  auto request = Receive<BuddyAddRequestMessage>("Network.OnBuddyAddRequest", "bar%-1%ann");
  EXPECT_EQ(request->UserNameStatus, UserNameStatus::NewRoamling);
  // An explicit "0" reads as GuestRoamling while a missing field reads as NewRoamling, so absence
  // must not be treated as zero.
  request = Receive<BuddyAddRequestMessage>("Network.OnBuddyAddRequest", "bar%-1%ann%0");
  EXPECT_EQ(request->UserNameStatus, UserNameStatus::GuestRoamling);

  auto room = Receive<BuddyRoomMessage>("Network.br", "br%-1%forest#3%1446%Forest%500%0");
  EXPECT_EQ(room->Language, LanguageId::English);
  EXPECT_FALSE(room->IsMinigame);
  // The fields are room name, 1500, display name, its definition id 501, the minigame flag and the
  // language. The language may be missing, as in the line before, and is then English; here 3
  // gives French.
  room = Receive<BuddyRoomMessage>("Network.br", "br%-1%race#3%1500%Race%501%2%3");
  EXPECT_EQ(room->Language, LanguageId::French);
  EXPECT_TRUE(room->IsMinigame) << "any but \"0\"";
  EXPECT_EQ(room->RoomName, "race#3");
  EXPECT_EQ(room->RoomDisplayNameDefId, "501");

  // When the status is "0" the room name stays empty, even though the line carries forest#3.
  auto join = Receive<BuddyRoomJoinMessage>("Network.brj", "brj%-1%0%forest#3");
  EXPECT_FALSE(join->Status);
  EXPECT_EQ(join->RoomName, "");
  join = Receive<BuddyRoomJoinMessage>("Network.brj", "brj%-1%1%forest#3");
  EXPECT_EQ(join->RoomName, "forest#3");

  // The same "2" counts as true in a block reply and as false in an unblock reply, so the two
  // flags cannot share one reading rule.
  const auto block = Receive<UserBlockMessage>("Network.OnUserBlock", "bb%-1%zed%2%2");
  EXPECT_TRUE(block->Status);
  const auto unblock = Receive<UserUnblockMessage>("Network.OnUserUnblock", "bu%-1%zed%2");
  EXPECT_FALSE(unblock->Status) << "only \"1\"";

  // After the name and its status 2 come the online flag 1, the change flag 2 (USERNAME_CHANGE)
  // and the new name.
  const auto status = Receive<BuddyStatusMessage>("Network.OnBuddyStatus", "bs%-1%pip%2%1%2%pip2");
  EXPECT_TRUE(status->IsOnline);
  EXPECT_EQ(status->Flag, BuddyStatusFlag::USERNAME_CHANGE);
  EXPECT_EQ(status->NewUsername, "pip2");
  const auto favourite = Receive<FavoriteAddMessage>("FavoriteAddMessage", "bfa%-1%3%pip%2");
  EXPECT_TRUE(favourite->Success);
  const auto unfavourite = Receive<FavoriteRemoveMessage>("FavoriteRemoveMessage", "bfr%-1%0%pip");
  EXPECT_FALSE(unfavourite->Success);
}

TEST_F(BuddyRepliesTest, PackCrestsTakeOneOrNineElements) {
  // Three buddies follow the count. The crests of pip and ann are a lone "0", while zed's takes
  // nine fields. A reader that took the wrong number of fields for a crest would misread the next
  // name, so finding "ann" at index 2 also proves the step over zed's crest.
  const auto list =
      Receive<BuddyPackListMessage>("Network.b#l", "b#l%-1%3%pip%4%0%zed%7%1%2%3%4%5%6%7%8%9%ann%1%0");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Buddies.size(), 3u);
  EXPECT_EQ(list->Buddies[0].name, "pip");
  EXPECT_EQ(list->Buddies[0].level, 4);
  EXPECT_FALSE(list->Buddies[0].crest.has_value());
  EXPECT_EQ(list->Buddies[1].name, "zed");
  ASSERT_TRUE(list->Buddies[1].crest.has_value());
  // Each crest element holds its own position as its value, so checking 1, 5 and 9 pins the first,
  // a middle and the last field.
  EXPECT_EQ(list->Buddies[1].crest->iconDefId, "1");
  EXPECT_EQ(list->Buddies[1].crest->shapeDefId, "5");
  EXPECT_EQ(list->Buddies[1].crest->shapePatternColor2DefId, "9");
  EXPECT_EQ(list->Buddies[2].name, "ann");
  EXPECT_FALSE(list->Buddies[2].crest.has_value()) << "a crest-less buddy may end the reply";
  // The crest starts with "1" but has eight elements, one short of nine, so reading it fails.
  EXPECT_ANY_THROW(Receive<BuddyPackListMessage>("Network.b#l", "b#l%-1%1%zed%7%1%2%3%4%5%6%7%8"));
}

TEST_F(BuddyRepliesTest, ListsAndFriendPoints) {
  const auto blocked = Receive<BlockListMessage>("Network.OnBlocklist", "bll%-1%2%zed%2%ann%1");
  ASSERT_EQ(blocked->BlockedUsers.size(), 2u);
  EXPECT_EQ(blocked->BlockedUsers[1].userName, "ann");
  EXPECT_EQ(blocked->BlockedUsers[1].status, UserNameStatus::NewRoamling);
  const auto favourites = Receive<FavoriteListMessage>("FavoriteListMessage", "bfl%-1%1%pip%2");
  ASSERT_EQ(favourites->Users.size(), 1u);
  EXPECT_EQ(favourites->Users[0].userName, "pip");
  // Two point counts come first, 3 sendable and 1 claimable, followed by two lists that each carry
  // their own length: 2 for ids 11 and 12, then 1 for id 13.
  const auto status = Receive<FriendPointStatusMessage>("FriendPointStatusMessage", "fpst%-1%3%1%2%11%12%1%13");
  EXPECT_EQ(status->sendablePoints, 3);
  EXPECT_EQ(status->claimablePoints, 1);
  EXPECT_EQ(status->outstandingUUIDs, (Lines{"11", "12"}));
  EXPECT_EQ(status->claimableUUIDs, (Lines{"13"}));
  EXPECT_EQ(Receive<FriendPointClaimMessage>("FriendPointClaimMessage", "fpc%-1%4")->newClaimablePointCount, 4);
  EXPECT_EQ(Receive<FriendPointSendMessage>("FriendPointSendMessage", "fps%-1%2")->newSendablePointCount, 2);
  // The first list announces two ids and the line ends after one, so the reply throws.
  EXPECT_ANY_THROW(Receive<FriendPointStatusMessage>("FriendPointStatusMessage", "fpst%-1%3%1%2%11"));
}

TEST_F(BuddyRepliesTest, ConfirmLogInRenameAndRemovalKeepTheTable) {
  // The confirm reply holds the name, online flag 1, name status 2 and the user id. It adds pip to
  // the table, and the replies below work on that entry.
  const auto confirm = Receive<BuddyAddConfirmMessage>("Network.OnBuddyAddConfirm", "bac%-1%pip%1%2%300026");
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->IsOnline);
  EXPECT_EQ(confirm->DbUserId, "300026");
  ASSERT_TRUE(BuddyManager::IsBuddy("pip"));
  EXPECT_TRUE(BuddyManager::GetBuddyByUserName("pip")->IsOnline());
  // Change flag 1 with online "0" takes the existing entry offline. The line ends in a separator,
  // so the new name is present but empty.
  Receive<BuddyStatusMessage>("Network.OnBuddyStatus", "bs%-1%pip%2%0%1%");
  EXPECT_FALSE(BuddyManager::GetBuddyByUserName("pip")->IsOnline());
  // Kept from before the rename, to show that the registry holds the same user under the new name
  // and not a fresh one.
  const auto user = UserInfo::GetByUserName("pip");
  // The line says online "1", but with change flag 2 just the name is applied: the entry moves
  // from pip to pip2 and stays offline, as the reply before left it.
  Receive<BuddyStatusMessage>("Network.OnBuddyStatus", "bs%-1%pip%2%1%2%pip2");
  EXPECT_FALSE(BuddyManager::IsBuddy("pip"));
  ASSERT_TRUE(BuddyManager::IsBuddy("pip2"));
  EXPECT_EQ(BuddyManager::GetBuddyByUserName("pip2")->userName, "pip2");
  EXPECT_FALSE(BuddyManager::GetBuddyByUserName("pip2")->IsOnline()) << "a rename is no log-in";
  EXPECT_EQ(UserInfo::GetByUserName("pip2"), user);
  EXPECT_EQ(UserInfo::GetByUserName("pip"), nullptr);
  ASSERT_NE(Receive<BuddyRemoveMessage>("Network.OnBuddyRemove", "bd%-1%pip2"), nullptr);
  EXPECT_FALSE(BuddyManager::IsBuddy("pip2"));
  // The user id is missing, so the confirm throws before ann gets into the table.
  EXPECT_ANY_THROW(Receive<BuddyAddConfirmMessage>("Network.OnBuddyAddConfirm", "bac%-1%ann%1%2"));
  EXPECT_FALSE(BuddyManager::IsBuddy("ann"));
}

}  // namespace
