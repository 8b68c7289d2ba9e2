// Pack replies routed as lines: the pack, member, invitation and feed records they carry, the
// keys and tags they are posted under, the balance sent before the gem tree, and replies that
// cannot be read.
#include "net/handlers/PackHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messaging/Message.h"
#include "net/replies/social/PackMessages.h"
#include "net/requests/PackXtHandler.h"
#include "net/social/SocialReplyFixture.h"
#include "social/PackFeedInfo.h"
#include "model/PackInfo.h"
#include "social/PackJoinRequestInfo.h"
#include "social/PackManager.h"
#include "model/PackMemberInfo.h"
#include "support/ScopedTimeZone.h"

namespace {

// Created 2023-11-14 22:13:20 UTC.
const std::string kPack57 =
    "57%3%1%Owner%2%0%Moss Hunters%1%12%1700000000000%Hello pack%i1%ip%ic1%ic2%sh%shc%shp%spc1%spc2";
// A member record has nine fields: name, name status, uuid, database id, pack id, role, online
// flag, last online time in milliseconds and level. Tests join it to other fields with '%', so it
// must neither start nor end with one.
const std::string kMemberKit = "kit%2%uuid-1%9001%57%1%1%1699999999000%14";

// The own pack in PackManager is static and decides how invitation and feed records are read. It
// is cleared before and after each test so that a pack joined in one cannot change the parsing in
// the next.
class PackHandlerTest : public socialtest::SocialReplyTest {
 protected:
  void SetUp() override {
    SocialReplyTest::SetUp();
    PackManager::Clear();
  }
  void TearDown() override {
    PackManager::Clear();
    SocialReplyTest::TearDown();
  }
  // Makes the player a member of a pack of which only the id is set. That is enough for the
  // readers, which take the pack id from here when the record has none.
  static void JoinOwnPack(int32_t packId) {
    auto own = std::make_shared<PackInfo>();
    own->packId = packId;
    PackManager::AssignPack(own);
  }
};

TEST_F(PackHandlerTest, APackRecordReadsTwentyFieldsAndKeepsItsCreationTimeLocal) {
  Keep<PackGetMessage>("Network.#pg");
  struct Case {
    const char* zone;
    int32_t hour;
  };
  // The same instant is read in two zones: 22:13 in UTC0 and 17:13 in EST5, five hours behind.
  // With UTC alone a time left unconverted would pass; the second zone tells the two apart.
  for (const Case& c : {Case{"UTC0", 22}, Case{"EST5", 17}}) {
    SCOPED_TRACE(c.zone);
    // The zone has to be in force before the line arrives and until the checks are done, which is
    // why it lives in the loop body.
    TestSupport::ScopedTimeZone zone(c.zone);
    Arrive("#pg%-1%" + kPack57);
    const auto* got = Last<PackGetMessage>();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->GetTag(), "57");
    const PackInfo& pack = *got->Pack;
    EXPECT_EQ(pack.createdTime.Hour(), c.hour);
    EXPECT_EQ(pack.createdTime.Minute(), 13);
    EXPECT_EQ(pack.createdTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(pack.alpha, 3);
    EXPECT_TRUE(pack.locked);
    EXPECT_EQ(pack.ownerUserName, "Owner");
    EXPECT_EQ(pack.ownerUserNameStatus, 2);
    EXPECT_EQ(pack.name, "Moss Hunters");
    EXPECT_EQ(pack.nameStatus, PackNameStatus::MODERATED);
    EXPECT_EQ(pack.memberCount, 12);
    EXPECT_EQ(pack.announcement, "Hello pack");
    EXPECT_EQ(pack.crest, (PackCrestInfo{"i1", "ip", "ic1", "ic2", "sh", "shc", "shp", "spc1", "spc2"}));
    // None of the twenty fields is an update time; reading a full record sets it on the client.
    EXPECT_NE(pack.lastUpdate, DateTime());
  }

  // The announcement is empty here. The two '%' in a row still count as a field, so the crest ids
  // after it keep their places.
  Arrive("#pg%-1%57%3%0%Owner%2%0%Moss%0%12%1700000000000%%i1%ip%ic1%ic2%sh%shc%shp%spc1%spc2");
  EXPECT_EQ(Last<PackGetMessage>()->Pack->nameStatus, PackNameStatus::NEEDS_MODERATION);
  EXPECT_FALSE(Last<PackGetMessage>()->Pack->locked);

  // A record that starts with "0" is the short form: only the pack id follows. The first field
  // therefore decides whether two or twenty fields are taken.
  Arrive("#pg%-1%0%57");
  const PackInfo& bare = *Last<PackGetMessage>()->Pack;
  EXPECT_EQ(bare.packId, 57);
  EXPECT_EQ(bare.name, "");
  EXPECT_EQ(bare.lastUpdate, DateTime()) << "a two-field record sets nothing else";
  EXPECT_EQ(Last<PackGetMessage>()->GetTag(), "57");
}

TEST_F(PackHandlerTest, CreateAndJoinCarryTheMemberAndThePack) {
  Keep<PackCreateMessage>("Network.#pc");
  Keep<PackJoinMessage>("Network.#pj");
  // A leading 1 means success, and the nine member fields and twenty pack fields follow directly.
  // The pack can only be found if the member reader takes exactly its nine.
  Arrive("#pc%-1%1%" + kMemberKit + "%" + kPack57);
  const auto* created = Last<PackCreateMessage>();
  ASSERT_NE(created, nullptr);
  ASSERT_TRUE(created->Member && created->Pack);
  EXPECT_EQ(created->Member->userName, "kit");
  EXPECT_EQ(created->Member->userNameStatus, UserNameStatus::Moderated);
  EXPECT_EQ(created->Member->uuid, "uuid-1");
  EXPECT_EQ(created->Member->dbUserId, "9001");
  EXPECT_EQ(created->Member->packId, 57);
  EXPECT_EQ(created->Member->role, 1);
  EXPECT_TRUE(created->Member->online);
  EXPECT_EQ(created->Member->lastOnlineTime, 1699999999000);
  EXPECT_EQ(created->Member->level, 14);
  EXPECT_EQ(created->Pack->name, "Moss Hunters");

  // After a leading 0 the next field is a response code instead of a member: -2 becomes
  // ERROR_NAME_TAKEN and Member stays null.
  Arrive("#pc%-1%0%-2");
  ASSERT_NE(Last<PackCreateMessage>(), nullptr);
  EXPECT_FALSE(Last<PackCreateMessage>()->Success);
  EXPECT_EQ(Last<PackCreateMessage>()->Response, PackResponse::ERROR_NAME_TAKEN);
  EXPECT_EQ(Last<PackCreateMessage>()->Member, nullptr);

  Arrive("#pj%-1%1%" + kMemberKit + "%0");
  ASSERT_NE(Last<PackJoinMessage>(), nullptr);
  EXPECT_NE(Last<PackJoinMessage>()->Member, nullptr);
  EXPECT_EQ(Last<PackJoinMessage>()->Pack, nullptr) << "a \"0\" after the member: no pack";
  Arrive("#pj%-1%1%" + kMemberKit + "%" + kPack57);
  ASSERT_NE(Last<PackJoinMessage>()->Pack, nullptr);
  EXPECT_EQ(Last<PackJoinMessage>()->Pack->packId, 57);
  // Each reply adds its key once, in order of arrival, including the failed create and the join
  // without a pack.
  EXPECT_EQ(posts_, (std::vector<std::string>{"Network.#pc", "Network.#pc", "Network.#pj", "Network.#pj"}));
}

TEST_F(PackHandlerTest, MembersSearchAndTheSmallReplies) {
  Keep<PackMembersMessage>("Network.#pm");
  // The pack id comes first and gives the tag, then the count 2 and nine fields per member. In the
  // second member the seventh field is 0, hence not online.
  Arrive("#pm%-1%57%2%" + kMemberKit + "%moss%1%uuid-2%9002%57%0%0%0%3");
  ASSERT_NE(Last<PackMembersMessage>(), nullptr);
  EXPECT_EQ(Last<PackMembersMessage>()->GetTag(), "57");
  ASSERT_EQ(Last<PackMembersMessage>()->Members.size(), 2u);
  EXPECT_EQ(Last<PackMembersMessage>()->Members[1]->userName, "moss");
  EXPECT_FALSE(Last<PackMembersMessage>()->Members[1]->online);

  Keep<PackSearchMessage>("Network.#ps");
  // A short record (0, 58) and a full one stand in the same list. That works because each record
  // tells by its first field how long it is, so the second starts in the right place.
  Arrive("#ps%-1%2%0%58%" + kPack57);
  ASSERT_NE(Last<PackSearchMessage>(), nullptr);
  ASSERT_EQ(Last<PackSearchMessage>()->Packs.size(), 2u);
  EXPECT_EQ(Last<PackSearchMessage>()->Packs[0]->packId, 58);
  EXPECT_EQ(Last<PackSearchMessage>()->Packs[1]->packId, 57);

  Keep<PackRenameFailMessage>("Network.#pr");
  // The message holds a failure, so the flag is turned round: only "1" counts as a success, and a
  // text such as "yes" is a failure instead of an error.
  for (const auto& [field, failure] : std::vector<std::pair<std::string, bool>>{{"1", false}, {"0", true}, {"yes", true}}) {
    SCOPED_TRACE(field);
    Arrive("#pr%-1%" + field);
    ASSERT_NE(Last<PackRenameFailMessage>(), nullptr);
    EXPECT_EQ(Last<PackRenameFailMessage>()->Failure, failure);
  }

  Keep<PackStatusBuyMessage>("Network.#sb");
  Arrive("#sb%-1%1%30");
  EXPECT_EQ(Last<PackStatusBuyMessage>()->DaysOnSubscription, 30);
  // A refused purchase ends after its 0; the number of days is read only when the flag is 1.
  Arrive("#sb%-1%0");
  EXPECT_FALSE(Last<PackStatusBuyMessage>()->Success);

  Keep<PackLootAvailableMessage>("Network.#pla");
  // The second field is 2 on purpose: a test for "not zero" would wrongly report a gem tree.
  Arrive("#pla%-1%1%2");
  EXPECT_TRUE(Last<PackLootAvailableMessage>()->LootAvailable);
  EXPECT_FALSE(Last<PackLootAvailableMessage>()->GemTreeAvailable) << "true only for \"1\"";

  Keep<PackNameCheckMessage>("Network.#pcn");
  Arrive("#pcn%-1%-4");
  EXPECT_EQ(Last<PackNameCheckMessage>()->Response, PackResponse::ERROR_FILTER_FAILED);

  Keep<PackRoleChangeMessage>("PackRoleChangeMessage");
  Arrive("#prc%-1%kit%2");
  ASSERT_NE(Last<PackRoleChangeMessage>(), nullptr) << "posted by type";
  EXPECT_EQ(Last<PackRoleChangeMessage>()->Username, "kit");
  EXPECT_EQ(Last<PackRoleChangeMessage>()->Reason, 2);
}

TEST_F(PackHandlerTest, GemTreeSendsTheBalanceFirst) {
  // Both listeners write here, so a single comparison covers the order and the values. A listener
  // to "#pgt" can count on the balance of 240 having been announced already.
  std::vector<std::string> order;
  CoreMessageManager::AddListener("Network.cu", [&](Message& m) {
    order.push_back("cu " + std::to_string(m.GetParam<int32_t>("currencyBalance")) + " " +
                    std::to_string(static_cast<int32_t>(m.GetParam<CurrencyType>("currencyType"))));
  });
  CoreMessageManager::AddListener<PackGemTreeMessage>(
      "Network.#pgt", [&](PackGemTreeMessage& m) { order.push_back("#pgt " + std::to_string(m.AmountGiven)); });
  Arrive("#pgt%-1%1%15%240");
  EXPECT_EQ(order, (std::vector<std::string>{"cu 240 1", "#pgt 15"}));
}

TEST_F(PackHandlerTest, PointUpdateNotesThePlayersValuesBefore) {
  const auto me = UserInfo::Create("me", UserNameStatus::Moderated, 1);
  UserInfo::Me::SetUser(me);
  // These are the values from before the reply: level 4 with 30 of 100 points. They differ from
  // all those in the line, so new and previous fields cannot be mixed up unnoticed.
  me->level = 4;
  UserInfo::Me::PointsTowardNext = 30;
  UserInfo::Me::PointsNeededForNext = 100;
  Keep<PackPointUpdateMessage>("Network.#pp");
  // Level, total, points toward the next level and points needed come first; then a count of 2 and
  // pairs of def id and points, pp1 with 40 and pp2 with 60.
  Arrive("#pp%-1%5%900%10%150%2%pp1%40%pp2%60");
  const auto* update = Last<PackPointUpdateMessage>();
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->Level, 5);
  EXPECT_EQ(update->TotalPoints, 900);
  EXPECT_EQ(update->PointsTowardNext, 10);
  EXPECT_EQ(update->PointsNeeded, 150);
  EXPECT_EQ(update->EarnedXp, (std::vector<int32_t>{40, 60}));
  // A def id that cannot be looked up leaves a null entry instead of being skipped, which keeps
  // PointDefs the same length as EarnedXp, index for index. Code that walks the defs must expect
  // null.
  EXPECT_EQ(update->PointDefs, (std::vector<std::shared_ptr<PackPointsDef>>{nullptr, nullptr})) << "no chart";
  EXPECT_EQ(update->PreviousLevel, 4);
  EXPECT_EQ(update->PreviousPointsTowardNext, 30);
  EXPECT_EQ(update->PreviousPointsNeeded, 100);

  Arrive("#pp%-1%5%900%10%150%0");
  EXPECT_TRUE(Last<PackPointUpdateMessage>()->PointDefs.empty());
  EXPECT_TRUE(Last<PackPointUpdateMessage>()->EarnedXp.empty());
  // These counters are static and survive the test, so they go back to 0 for the ones that follow.
  UserInfo::Me::PointsTowardNext = UserInfo::Me::PointsNeededForNext = 0;
}

// The same reply has two layouts. Without an own pack it is pack id, time, inviter and status;
// with one it is time, user, status, other user and status, and the pack id is the player's own. A
// time of 0 marks a removal in both and ends the record early.
TEST_F(PackHandlerTest, InvitationRecordsDependOnWhetherThePlayerHasAPack) {
  Keep<PackInviteInfoMessage>("Network.#ii");
  Keep<PackInviteListMessage>("Network.#il");
  struct Case {
    const char* name;
    int32_t ownPack;  // 0: no pack
    std::string fields;
    bool remove, invite;
    int32_t packId;
    const char* user;
    const char* other;
  };
  // Two cases show the difference: "57%0" without a pack withdraws the invitation to pack 57,
  // while "0%moss" in pack 40 removes the entry of moss for pack 40. An empty other user needs no
  // status field after it, and the record is then not an invitation.
  const std::vector<Case> cases{
      {"no pack: an invitation with the inviter", 0, "57%1700000000000%kit%2", false, true, 57, "", "kit"},
      {"no pack: time 0 is a withdrawal", 0, "57%0", true, false, 57, "", ""},
      {"no pack: an empty other user", 0, "57%1700000000000%", false, false, 57, "", ""},
      {"in a pack: time 0 reads two fields", 40, "0%moss", true, false, 40, "moss", ""},
      {"in a pack: a request to join", 40, "1700000000000%moss%1%", false, false, 40, "moss", ""},
      {"in a pack: an invitation sent by a member", 40, "1700000000000%moss%1%kit%2", false, true, 40, "moss",
       "kit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the pack of the case before, so that a case with ownPack 0 really runs without one.
    PackManager::Clear();
    if (c.ownPack) JoinOwnPack(c.ownPack);
    Arrive("#ii%-1%" + c.fields);
    const auto* got = Last<PackInviteInfoMessage>();
    ASSERT_NE(got, nullptr);
    ASSERT_NE(got->info, nullptr);
    EXPECT_EQ(got->IsRemove(), c.remove);
    EXPECT_EQ(got->info->IsInvite(), c.invite);
    EXPECT_EQ(got->info->packId, c.packId);
    // Either user may be null, depending on the layout and on where the record ended; the cases
    // write that as an empty name.
    EXPECT_EQ(got->info->user ? got->info->user->userName : "", c.user);
    EXPECT_EQ(got->info->otherUser ? got->info->otherUser->userName : "", c.other);
    // Without this the null check of the next case could pass on the message left over from this
    // one.
    last_.reset();
  }

  PackManager::Clear();
  // The bad time takes up its field and ends the first record there, so the second one starts at
  // 58 and is read normally. The list still has both entries.
  Arrive("#il%-1%2%57%soon%58%0");
  ASSERT_NE(Last<PackInviteListMessage>(), nullptr);
  ASSERT_EQ(Last<PackInviteListMessage>()->requests.size(), 2u);
  EXPECT_EQ(Last<PackInviteListMessage>()->requests[1]->packId, 58);
  EXPECT_TRUE(log_.Contains("ParseForUser ts=soon")) << "a time that is no number ends the record, logged";
}

TEST_F(PackHandlerTest, FeedEntriesReadTheFieldsOfTheirType) {
  Keep<PackFeedListMessage>("Network.#fl");
  // The feed entries contain no pack id, so the invitation's 57 can only come from this own pack.
  JoinOwnPack(57);
  // Each entry starts with type, name, status and time; the type decides how many fields follow:
  // five for the join, one for the chat, the other user for the invitation and two for the role
  // change. One field too many or too few would shift all later entries.
  Arrive("#fl%-1%4%packJoin%kit%2%1700000000000%uuid-1%9001%0%1%14%packChat%kit%2%1700000000000%hello"
         "%packInvite%moss%2%1700000000000%%packRoleChange%kit%2%later%0%1");
  const auto* list = Last<PackFeedListMessage>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->feed.size(), 4u);
  // The list holds base pointers, so the cast proves that the type name chose the right class; the
  // same goes for the other three entries.
  const auto* join = dynamic_cast<const PackFeedJoin*>(list->feed[0].get());
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->dbUserId, "9001");
  EXPECT_EQ(join->level, 14);
  EXPECT_EQ(join->localizationDefId, "43231");
  const auto* chat = dynamic_cast<const PackFeedChat*>(list->feed[1].get());
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->Message, "hello");
  EXPECT_FALSE(chat->IsBubbleChat);
  const auto* invite = dynamic_cast<const PackFeedInvite*>(list->feed[2].get());
  ASSERT_NE(invite, nullptr);
  ASSERT_NE(invite->info, nullptr);
  EXPECT_FALSE(invite->info->IsInvite()) << "an empty other user: a request to join";
  EXPECT_EQ(invite->info->packId, 57);
  const auto* role = dynamic_cast<const PackFeedRoleChange*>(list->feed[3].get());
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->newRole, PackRole::LEADER);
  // A time that is no number becomes MinValue and is logged, but unlike in an invitation record
  // the fields after it are still read, as the new role shows.
  EXPECT_EQ(role->ts, DateTime::MinValue());
  EXPECT_TRUE(log_.Contains("Invalid PackFeedInfo time data=later"));

  Keep<PackFeedInfoMessage>("Network.#fi");
  PackManager::Clear();
  // With the own pack cleared, the entry is still posted with its class, but info stays null.
  // Users of a PackFeedInvite have to check it.
  Arrive("#fi%-1%packInviteAccept%moss%2%1700000000000");
  ASSERT_NE(Last<PackFeedInfoMessage>(), nullptr);
  const auto* accepted = dynamic_cast<const PackFeedInvite*>(Last<PackFeedInfoMessage>()->feed.get());
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->info, nullptr) << "without an own pack nothing more is read";
  Arrive("#fi%-1%packDelete%moss%2%1700000000000");
  // The optional id stays unset for this type, so it must be tested before it is used.
  EXPECT_FALSE(Last<PackFeedInfoMessage>()->feed->localizationDefId.has_value());
}

TEST_F(PackHandlerTest, RepliesThatCannotBeReadPostNothing) {
  Keep<PackGetMessage>("Network.#pg");
  Keep<PackJoinMessage>("Network.#pj");
  Keep<PackMembersMessage>("Network.#pm");
  Keep<PackFeedListMessage>("Network.#fl");
  Keep<PackInviteInfoMessage>("Network.#ii");
  Keep<PackPointUpdateMessage>("Network.#pp");
  // Most lines end too early, two have a number that cannot be used. In the last, the count of 1
  // promises a pair but only pp1 is there. The "#ii" line is read in the layout without an own
  // pack, since SetUp has cleared it.
  const std::vector<std::string> lines{
      "#pg%-1%57%3%1%Owner%2%0%Moss%1%12%1700000000000%hi%i1%ip%ic1%ic2%sh%shc%shp%spc1",  // one crest id short
      "#pg%-1%0",                                                                          // no id after the "0"
      "#pg%-1%57%three%1%Owner%2%0%Moss%1%12%1700000000000%hi%i1%ip%ic1%ic2%sh%shc%shp%spc1%spc2",
      "#pg%-1%57%3%1%Owner%2%0%Moss%1%12%99999999999999999%hi%i1%ip%ic1%ic2%sh%shc%shp%spc1%spc2",  // past year 9999
      "#pj%-1%1%" + kMemberKit,                                                            // nothing after the member
      "#pm%-1%57%2%" + kMemberKit,                                                         // one member of two
      "#fl%-1%1%packJoin%kit%2%1700000000000%uuid-1%9001%0%1",                             // no level
      "#ii%-1%57%1700000000000%kit",                                                       // no status after a name
      "#pp%-1%5%900%10%150%1%pp1",                                                         // no points earned
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_ANY_THROW(Arrive(line));
  }
  // All six keys were kept before the loop, so a message posted from a half-read line would be
  // listed here.
  EXPECT_TRUE(posts_.empty());
}

}  // namespace
