// Collection replies routed as lines: tables and lists, tags, the registry users that take the
// progress, the leaderboards, and replies that cannot be read.
#include "net/handlers/social/CollectionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/replies/social/CollectionMessages.h"
#include "net/social/SocialReplyFixture.h"

namespace {

// Feeds collection reply lines through the client's reply routing and checks both what is posted
// on the message bus and what ends up on registered users. A test names a bus key with Keep, hands
// a line to Arrive and reads the newest kept message back with Last; posts_ lists the kept posts.
// User tables go one step further and change the UserInfo registry, so those tests create their
// user before the line arrives. A line that cannot be read must throw out of Arrive and leave both
// sides as they were.
class CollectionHandlerTest : public socialtest::SocialReplyTest {
 protected:
  // Flattens the user's records to strings such as "c1:3", so one vector comparison checks ids and
  // amounts and also fails on a surplus record. The order is that of iterating the user's
  // collections, which the expected lists depend on.
  static std::vector<std::string> DefIds(const UserInfo& user) {
    std::vector<std::string> out;
    for (const auto& [defId, record] : user.collections) out.push_back(defId + ":" + std::to_string(record->amount));
    return out;
  }
};

TEST_F(CollectionHandlerTest, PackCollectionsAreATableTaggedWithThePack) {
  Keep<CollectionsForPackMessage>("Network.!gp");
  // With no record there is no pack id to take the tag from, so it comes out as "0" and the
  // message is still posted.
  Arrive("!gp%-1");
  ASSERT_NE(Last<CollectionsForPackMessage>(), nullptr);
  EXPECT_TRUE(Last<CollectionsForPackMessage>()->Collections.empty());
  EXPECT_EQ(Last<CollectionsForPackMessage>()->GetTag(), "0");

  // Records follow each other without a count, four fields each: pack, def id, amount, lifetime
  // amount. The second one, 57 c2 4 11, gives amount 4 and lifetime 11 under the key "c2".
  Arrive("!gp%-1%57%c1%3%10%57%c2%4%11");
  const auto* got = Last<CollectionsForPackMessage>();
  ASSERT_EQ(got->Collections.size(), 2u);
  EXPECT_EQ(got->Collections.at("c2").amount, 4);
  EXPECT_EQ(got->Collections.at("c2").lifetimeAmount, 11);
  // No field of the line holds a time, so a value other than 0 has to be set on the client while
  // the record is read.
  EXPECT_NE(got->Collections.at("c2").createdTs, 0);
  EXPECT_EQ(got->GetTag(), "57");
}

TEST_F(CollectionHandlerTest, UserCollectionsLandOnTheKnownUser) {
  Keep<CollectionsForUserMessage>("Network.!gu");
  // Bo has to be registered before the table arrives: the handler fills a user it finds and, as
  // the Zed line shows, does not register one itself.
  const auto bo = UserInfo::Create("Bo", UserNameStatus::Moderated);
  // Here a record has five fields, with user name and name status in front of def id, amount and
  // lifetime amount. The name also becomes the tag.
  Arrive("!gu%-1%Bo%2%c1%3%10%Bo%2%c2%4%11");
  ASSERT_NE(Last<CollectionsForUserMessage>(), nullptr);
  EXPECT_EQ(Last<CollectionsForUserMessage>()->GetTag(), "Bo");
  EXPECT_EQ(DefIds(*bo), (std::vector<std::string>{"c1:3", "c2:4"}));

  Arrive("!gu%-1%Zed%1%c9%1%1");
  ASSERT_NE(Last<CollectionsForUserMessage>(), nullptr) << "an unknown user's table is only posted";
  EXPECT_EQ(Last<CollectionsForUserMessage>()->UsernameInfo.userName, "Zed");
  EXPECT_EQ(UserInfo::GetByUserName("Zed"), nullptr);
  EXPECT_EQ(DefIds(*bo), (std::vector<std::string>{"c1:3", "c2:4"}));
}

TEST_F(CollectionHandlerTest, ProgressPushUpdatesOnlyKnownUsersAndPostsNothing) {
  Keep<CollectionUpdateForUserMessage>("CollectionUpdateForUserMessage");
  const auto bo = UserInfo::Create("Bo", UserNameStatus::Moderated);
  // Seeds Bo with c1:3. This reply's own post does not show in posts_, because only the update
  // message's type name is kept here.
  Arrive("!gu%-1%Bo%2%c1%3%10");
  // Three records for two users in one push. The amount replaces the stored one (c1 goes from 3 to
  // 7, not 10), c5 is added, and the Zed record between them is passed over without stopping the
  // read of the one after it.
  Arrive("!uu%-1%Bo%2%c1%7%20%Zed%1%c1%1%1%Bo%2%c5%1%1");
  EXPECT_EQ(DefIds(*bo), (std::vector<std::string>{"c1:7", "c5:1"}));
  EXPECT_EQ(UserInfo::GetByUserName("Zed"), nullptr);
  EXPECT_TRUE(posts_.empty());
}

TEST_F(CollectionHandlerTest, Leaderboards) {
  Keep<CollectionGetTopPacksMessage>("Network.!tp");
  // A count of 2 is followed by that many four-field packs, then a flag for the player's own pack.
  // The closing 0 means that none follows; in the next line a 1 there is followed by the record of
  // pack 60.
  Arrive("!tp%-1%2%57%c1%9%90%58%c1%8%80%0");
  ASSERT_NE(Last<CollectionGetTopPacksMessage>(), nullptr);
  ASSERT_EQ(Last<CollectionGetTopPacksMessage>()->TopPacks.size(), 2u);
  EXPECT_EQ(Last<CollectionGetTopPacksMessage>()->TopPacks[1].packId, 58);
  EXPECT_FALSE(Last<CollectionGetTopPacksMessage>()->MyPack.has_value());
  Arrive("!tp%-1%1%57%c1%9%90%1%60%c1%2%5");
  ASSERT_TRUE(Last<CollectionGetTopPacksMessage>()->MyPack.has_value());
  EXPECT_EQ(Last<CollectionGetTopPacksMessage>()->MyPack->packId, 60);

  Keep<CollectionGetTopAllTimePacksMessage>("CollectionGetTopAllTimePacksMessage");
  // No top packs (0), then the flag 1 and the own pack. The own pack is thus read even when the
  // list before it is empty.
  Arrive("!tpa%-1%0%1%60%c1%2%5");
  ASSERT_NE(Last<CollectionGetTopAllTimePacksMessage>(), nullptr) << "posted by type";
  EXPECT_EQ(Last<CollectionGetTopAllTimePacksMessage>()->MyPack->amount, 2);

  Keep<CollectionGetTopUsersMessage>("Network.!tu");
  // The users' board has no count: ten fields make two records of five, and the end of the line
  // ends the list.
  Arrive("!tu%-1%Bo%2%c1%3%10%Pip%2%c1%2%8");
  ASSERT_NE(Last<CollectionGetTopUsersMessage>(), nullptr);
  ASSERT_EQ(Last<CollectionGetTopUsersMessage>()->TopUsers.size(), 2u);
  EXPECT_EQ(Last<CollectionGetTopUsersMessage>()->TopUsers[1].usernameInfo.userName, "Pip");

  Keep<CollectionsForPackUsersMessage>("Network.!pu");
  Arrive("!pu%-1%Bo%2%c1%3%10");
  ASSERT_NE(Last<CollectionsForPackUsersMessage>(), nullptr);
  EXPECT_EQ(Last<CollectionsForPackUsersMessage>()->Collections.size(), 1u);
}

TEST_F(CollectionHandlerTest, RepliesThatCannotBeReadChangeNothing) {
  Keep<CollectionsForPackMessage>("Network.!gp");
  Keep<CollectionsForUserMessage>("Network.!gu");
  Keep<CollectionGetTopPacksMessage>("Network.!tp");
  const auto bo = UserInfo::Create("Bo", UserNameStatus::Moderated);
  // The repeated and the cut "!gu" lines both begin with a good record for Bo. He must not keep
  // even that one, so a table has to be read whole before any of it is stored.
  const std::vector<std::string> lines{
      "!gp%-1%57%c1%3%10%57%c1%4%11",      // a def id repeated
      "!gu%-1%Bo%2%c1%3%10%Bo%2%c1%5%12",  // a def id repeated: Bo keeps nothing of it
      "!gu%-1%Bo%2%c1%3",                  // cut inside a record
      "!gp%-1%57%c1%three%10",             // text in the amount
      "!tp%-1%2%57%c1%9%90",               // a top pack missing
      "!uu%-1%Bo%2%c1%7",                  // cut inside a record: nothing stored
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_ANY_THROW(Arrive(line));
  }
  // Checked once after the loop: all lines share the same Bo and the same list of posts, so a
  // leftover from an earlier line would still show here.
  EXPECT_TRUE(posts_.empty());
  EXPECT_TRUE(bo->collections.empty());
}

}  // namespace
