// The pack records: the crest's text form both ways, the no-such-pack form, staleness, the two
// member tables, roles and name rules, and the texts of the feed entries.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/ModelFixture.h"
#include "net/wire/XtReader.h"
#include "model/PackCrestInfo.h"
#include "social/PackFeedInfo.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "model/PackMemberInfo.h"
#include "util/DateTime.h"

namespace {

using PackTexts = std::vector<std::string>;

// Parses one feed entry straight from its fields, without a router or a manager, so the entry
// changes no pack.
std::shared_ptr<PackFeedInfo> PackFeedOf(const std::string& fields) {
  XtReader reader(XtReader::Split(fields));
  return PackFeedInfo::Parse(reader);
}

class PackRecordsTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Some feed texts depend on whether the player has a pack, so the static pack state is cleared
    // before and after each test.
    PackManager::Clear();
    LogInAs("me");
  }
  void TearDown() override {
    PackManager::Clear();
    ModelTest::TearDown();
  }
};

TEST_F(PackRecordsTest, TheCrestTextFormReadsBackAndRefusesShortTexts) {
  // Nine different values, so that two fields swapped on writing or reading would show up in the
  // comparison.
  PackCrestInfo crest{"11", "12", "13", "14", "15", "16", "17", "18", "19"};
  EXPECT_EQ(crest.PackCrestInfoToString(), "11,12,13,14,15,16,17,18,19");
  EXPECT_EQ(PackCrestInfo::FromText("11,12,13,14,15,16,17,18,19"), crest);
  EXPECT_EQ(PackCrestInfo::FromText("11,12,13,14,15,16,17,18,19,20"), crest) << "a tenth field is ignored";
  for (const char* bad : {"7", "1,2,3", ""}) {
    SCOPED_TRACE(bad);
    // The failure line is reached only if the text was accepted. Catching by hand, and not with
    // EXPECT_THROW, lets the test check the wording of the error too.
    try {
      PackCrestInfo::FromText(bad);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "PackCrestInfoString is not valid");
    }
  }
  // Without a colour list every colour is "0".
  crest.RandomizeCrestInfo("no-such-list");
  // Each field held a number from 11 to 19 before, so a "0" here must have been written by the
  // call and is not a leftover.
  for (const std::string* colour : {&crest.iconPatternColor1DefId, &crest.iconPatternColor2DefId, &crest.shapeColorDefId,
                                    &crest.shapePatternColor1DefId, &crest.shapePatternColor2DefId})
    EXPECT_EQ(*colour, "0");
}

TEST_F(PackRecordsTest, TheNoSuchPackFormIsInvalidAndARecordGoesStaleAfterThirtySeconds) {
  // A leading 0 says that no such pack exists, and just the id follows. The reader must stop after
  // these two fields, or whatever comes next in the same reply would be read from the wrong place.
  XtReader reader(XtReader::Split("0%58%next"));
  const auto pack = PackInfo::Read(reader);
  EXPECT_EQ(pack->packId, 58);
  EXPECT_EQ(pack->MemberCount(), 0);
  EXPECT_FALSE(pack->IsValid());
  EXPECT_TRUE(pack->NeedsUpdate()) << "never read";
  EXPECT_EQ(reader.ReadString(), "next") << "two fields taken";

  // 29 and 31 seconds lie on either side of the limit of 30, with a second to spare for the time
  // that passes between setting the stamp and checking it.
  pack->lastUpdate = DateTime::Now() - TimeSpan::FromSeconds(29);
  EXPECT_FALSE(pack->NeedsUpdate());
  pack->lastUpdate = DateTime::Now() - TimeSpan::FromSeconds(31);
  EXPECT_TRUE(pack->NeedsUpdate());

  // While a name waits for moderation the pack cannot be renamed; once a new name is demanded it
  // can.
  pack->nameStatus = PackNameStatus::NEEDS_MODERATION;
  EXPECT_FALSE(pack->CanRename());
  pack->nameStatus = PackNameStatus::NEEDS_NEW_NAME;
  EXPECT_TRUE(pack->CanRename());
}

TEST_F(PackRecordsTest, MembersAreKeptByUuidAndByNameAndRanksCompare) {
  PackInfo pack;
  // With both member tables empty, the count falls back to the number sent by the server. As soon
  // as members are held, their real number wins: 2 below, no longer 7.
  pack.memberCount = 7;
  EXPECT_EQ(pack.MemberCount(), 7) << "the server's count until members are loaded";
  auto kit = PackMemberInfo::Create("kit", UserNameStatus::Moderated, "uuid-1", "9001", 57, PackRole::LEADER,
                                              3, true);
  auto moss = PackMemberInfo::Create("moss", UserNameStatus::Moderated, "uuid-2", "9002", 57, PackRole::LEADER,
                                               1, false);
  // One call files the member in both tables, which is why the look-up by name further down works
  // without a step of its own.
  pack.SetMemberByUUID("uuid-1", kit);
  pack.SetMemberByUUID("uuid-2", moss);
  EXPECT_EQ(pack.MemberCount(), 2);
  EXPECT_EQ(pack.GetMemberByName("kit"), kit);
  EXPECT_EQ(pack.GetMemberByUUID("uuid-2"), moss);
  EXPECT_FALSE(pack.RemoveByName("nobody"));
  EXPECT_EQ(pack.MemberCount(), 2);
  // Removing by name has to clear the uuid table too, or the two tables would disagree about who
  // is in the pack.
  EXPECT_TRUE(pack.RemoveByName("kit"));
  EXPECT_EQ(pack.GetMemberByUUID("uuid-1"), nullptr);
  // Both are leaders, and the comparison is strict: with equal ranks neither is higher.
  EXPECT_FALSE(kit->IsHigherRank(*moss));
  EXPECT_FALSE(moss->IsHigherRank(*kit));
  EXPECT_TRUE(moss->CanAccept());
  // The role is stored as a plain integer, hence the cast. Kit has left the pack but the test
  // still owns the record, so ranks can be compared without the pack.
  moss->role = static_cast<int32_t>(PackRole::MEMBER);
  EXPECT_FALSE(moss->IsAdmin());
  EXPECT_TRUE(kit->IsHigherRank(*moss));
}

TEST_F(PackRecordsTest, FeedEntriesShowTheTextOfTheirKind) {
  // Maps text ids to templates: {0} takes the name of the user and {1} the name of the role. An
  // entry without a user name takes "The moderators" for {0}.
  texts_ = {{"43232", "{0} is now {1}"}, {"43224", "{0} stepped down to {1}"}, {"43229", "{0} renamed the pack"},
            {"46955", "The moderators"}, {"43231", "{0} joined"},         {"45854", "Name approved"},
            {"43235", "{0} locked the pack"}};
  const std::string head = "%kit%2%1700000000000";
  // The two role changes both end at role 1 but come from different sides: 0 to 1 is a rise and
  // reads "is now", 2 to 1 is a step down and uses the other template.
  struct Case {
    std::string fields;
    std::string text;
  } cases[] = {
      {"packRoleChange" + head + "%0%1", "kit is now LEADER"},
      {"packRoleChange" + head + "%2%1", "kit stepped down to LEADER"},
      {"packRename%%2%1700000000000%Old%New", "The moderators renamed the pack"},
      {"packRename" + head + "%Old%New", "kit renamed the pack"},
      {"packJoin" + head + "%uuid-1%9001%0%1%14", "kit joined"},
      {"packModerate" + head + "%1", "Name approved"},
      {"packLock" + head + "%1", "kit locked the pack"},
      {"packChat" + head + "%hello", "hello"},
      {"packInvite" + head, "null info"},  // without an own pack
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(PackFeedOf(c.fields)->ToString(), c.text);
  }
  // Entries without a text of their own are still kept, and ToString falls back to a dump of the
  // fields. The search with start 0 tests for a prefix, so the time value and what follows it are
  // left open.
  for (const char* type : {"packDelete", "packWhatever"}) {
    SCOPED_TRACE(type);
    const auto entry = PackFeedOf(std::string(type) + head);
    EXPECT_FALSE(entry->localizationDefId.has_value()) << "kept, no text id";
    EXPECT_EQ(entry->ToString().rfind("{ feedType:" + std::string(type) + ", username:kit, ts:", 0), 0u);
  }
}

}  // namespace
